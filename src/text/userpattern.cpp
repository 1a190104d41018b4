#include "userpattern.h"

namespace {

// The settings PCRE2 takes only at the very start of a pattern. Of several match limits set
// there the last one counts: the bound goes after the reader's settings, and is the reader's
// own limit where that is lower.
const QRegularExpression LeadingSetting(QStringLiteral(
        "\\(\\*(?:UTF|UCP|NOTEMPTY|NOTEMPTY_ATSTART|NO_AUTO_POSSESS|NO_DOTSTAR_ANCHOR|NO_JIT|NO_START_OPT"
        "|CR|LF|CRLF|ANYCRLF|ANY|NUL|BSR_ANYCRLF|BSR_UNICODE|LIMIT_(?:DEPTH|HEAP|RECURSION)=\\d+"
        "|LIMIT_MATCH=(?<limit>\\d+))\\)"));

}

UserPattern::UserPattern(const QString &pattern, QRegularExpression::PatternOptions options)
    : m_pattern(pattern)
    , m_expression(limited(pattern), options)
{
}

QString UserPattern::limited(const QString &pattern)
{
    const auto settingAt = [&pattern](qsizetype offset) {
        return LeadingSetting.match(pattern, offset, QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchorAtOffsetMatchOption);
    };
    qsizetype settingsEnd = 0;
    qint64 limit = MatchLimit;
    for (QRegularExpressionMatch setting = settingAt(0); setting.hasMatch(); setting = settingAt(settingsEnd)) {
        settingsEnd = setting.capturedEnd();
        bool isNumber = false;
        const qint64 own = setting.captured(u"limit").toLongLong(&isNumber);
        if (isNumber)
            limit = qMin(limit, own);
    }
    return pattern.first(settingsEnd) + QStringLiteral("(*LIMIT_MATCH=%1)").arg(limit) + pattern.sliced(settingsEnd);
}

// Whether a match on the text that failed with an error, rather than finding nothing, was
// stopped for the work it took. QRegularExpression says no more than that there was an
// error: it marks the match object invalid. With the pattern compiled, the errors left are
// text that is not valid UTF-16, which PCRE2 refuses to look at and which no pattern is too
// slow for, and the limits on the work a match may do: the match limit set here, and the
// depth, heap and JIT stack limits, which a pattern reaches the same way, by backtracking
// too much.
bool UserPattern::errorIsALimit(QStringView text) const
{
    return m_expression.isValid() && text.isValidUtf16();
}

UserPattern::Outcome UserPattern::test(QStringView text) const
{
    const QRegularExpressionMatch found = m_expression.match(text);
    if (found.hasMatch())
        return Outcome::Match;
    return !found.isValid() && errorIsALimit(text) ? Outcome::TooSlow : Outcome::NoMatch;
}

// The iterator stops at a match that fails with an error as at the end of the matches; it
// tells them apart by the match it stopped at, which it holds as its own validity. After an
// empty match at the end of the text it looks once more past the end, which PCRE2 refuses as
// an error too: that is the end of the matches.
std::optional<std::vector<QRegularExpressionMatch>> UserPattern::matchesIn(QStringView text) const
{
    std::vector<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator found = m_expression.globalMatch(text);
    while (found.hasNext())
        matches.push_back(found.next());
    const bool endedPastText = !matches.empty() && matches.back().capturedLength() == 0
            && matches.back().capturedEnd() == text.size();
    if (!found.isValid() && !endedPastText && errorIsALimit(text))
        return std::nullopt;
    return matches;
}
