/*
 * Decides, for each line of a book, whether a whole-line rule drops it, and otherwise which spans
 * of it the span rules replace. The constructor builds one UserPattern per rule, at the same index
 * as the rule, so a rule's index reaches both its settings and its expression. droppingRule tries
 * the enabled whole-line rules in order on the trimmed line. The two built-in kinds use the
 * watermark tests in the anonymous namespace, which first reject long lines and lines with
 * sentence punctuation. spans gathers non-empty matches, sorts them and merges overlaps, replaced
 * splices the replacements in, and hits counts per rule while carrying tooSlow flags from line to
 * line.
 */
#include "linecleaner.h"

#include <algorithm>
#include <array>

namespace {

// Watermarks are short; a longer line is text whatever it holds.
constexpr qsizetype MaxWatermarkLength = 120;
// A sentence: no watermark has its punctuation.
constexpr QStringView ProseMarks = u"。，！？；“”‘’…」』";
// Of the pieces between the stray symbols, at least this share spell a letter or two.
constexpr double ShortPiecesInSpelledName = 0.5;

constexpr std::array<QStringView, 26> TopLevelDomains{ {
        u"com", u"net", u"org", u"cn", u"cc", u"info", u"top", u"xyz", u"me", u"tw", u"hk", u"io",
        u"co", u"biz", u"la", u"so", u"tv", u"vip", u"club", u"site", u"online", u"wang", u"us",
        u"uk", u"in", u"ws",
} };
// One of these anywhere in the joined letters of a spelled-out line is enough.
constexpr std::array<QStringView, 7> LatinSiteWords{ { u"txt", u"www", u"com", u"net", u"org", u"cn", u"http" } };
// Two of these, unlike one Latin word, are needed before a line counts as a spelled-out site name.
constexpr std::array<QStringView, 11> ChineseSiteWords{ {
        u"小说", u"天堂", u"书包", u"书屋", u"文学", u"下载", u"首发", u"上传", u"电子书", u"网站", u"书网",
} };

QString folded(QStringView line)
{
    return line.toString().normalized(QString::NormalizationForm_KC).toLower();
}

// Every character of a book's lines is asked about, most of them ideographs, which no mark is.
bool isProseMark(QChar c)
{
    // The marks lie between U+2018 and U+300F or at U+FF01 and above, so an ideograph (U+4E00 on)
    // falls in the gap and is rejected after two comparisons, without the search.
    if (c.unicode() < u'‘' || (c.unicode() > u'』' && c.unicode() < u'！'))
        return false;
    const char16_t *const end = ProseMarks.utf16() + ProseMarks.size();
    return std::find(ProseMarks.utf16(), end, c.unicode()) != end;
}

// No space comes after the ideographic one: a line of Chinese text is trimmed without asking
// Unicode about the characters at its ends.
bool isSpace(QChar c)
{
    // Characters above U+3000 are never spaces here, so QChar::isSpace is asked only of characters
    // at or below it.
    return c.unicode() <= u'\u3000' && c.isSpace();
}

// Returns a narrower view of the same characters, not a copy.
QStringView trimmedLine(QStringView line)
{
    while (!line.isEmpty() && isSpace(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && isSpace(line.back()))
        line.chop(1);
    return line;
}

// Most lines of a book are passed over on their length or on the full stop that ends them.
bool looksLikeWatermark(QStringView line)
{
    // The last character is tested before the whole line is scanned, because a line of prose
    // usually ends in one of the marks; an empty line is never a watermark.
    return !line.isEmpty() && line.size() <= MaxWatermarkLength && !isProseMark(line.back())
            && std::none_of(line.begin(), line.end(), isProseMark);
}

QStringView withoutOuterSymbols(QStringView text)
{
    while (!text.isEmpty() && !text.front().isLetterOrNumber())
        text = text.sliced(1);
    while (!text.isEmpty() && !text.back().isLetterOrNumber() && text.back() != u'/')
        text.chop(1);
    return text;
}

// Counts how many words of the list occur in the text, each word counted once however often it
// occurs.
template<size_t N>
int countContained(const QString &text, const std::array<QStringView, N> &words)
{
    return int(std::count_if(words.begin(), words.end(), [&text](QStringView word) { return text.contains(word); }));
}

// "www.example.net", "http://m.example.com/book/12.html", "【ｗｗｗ．ｅｘａｍｐｌｅ．ｃｃ】":
// the address alone, with at most brackets or symbols around it, on a trimmed line.
bool isWebAddress(QStringView line)
{
    // A dot, ASCII or fullwidth, is required before the line is folded and matched.
    if (!looksLikeWatermark(line) || (!line.contains(u'.') && !line.contains(u'．')))
        return false;
    // Compiled once. Every label allows only [a-z0-9-], so a line with Chinese words around the
    // address fails, and the last label must be letters only.
    static const QRegularExpression address(
            QStringLiteral("^(?<scheme>(?:https?|ftp)://)?(?:[a-z0-9-]+\\.)+(?<domain>[a-z]{2,})(?::\\d+)?(?:/\\S*)?$"));
    const QString text = folded(line);
    const QRegularExpressionMatch match = address.match(withoutOuterSymbols(text));
    if (!match.hasMatch())
        return false;
    const QStringView domain = match.capturedView(u"domain");
    return match.hasCaptured(u"scheme") || withoutOuterSymbols(text).startsWith(u"www.")
            || std::find(TopLevelDomains.begin(), TopLevelDomains.end(), domain) != TopLevelDomains.end();
}

// "小-说-t-xt-天.堂", "书 包 网 txt小说上传分享": the letters of a site's name pulled apart by
// symbols or spaces, so that no search for the name finds them.
bool isSpelledOutSiteName(QStringView line)
{
    // Splits the folded line into runs of letters and digits.
    if (!looksLikeWatermark(line))
        return false;
    const QString text = folded(line);
    QString letters;
    int pieces = 0;
    int shortPieces = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!text[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text[i].isLetterOrNumber())
            ++i;
        // The runs are joined with the symbols between them left out, so "小-说-t-xt-天.堂" gives
        // "小说txt天堂", which contains "txt".
        letters += QStringView(text).sliced(start, i - start);
        ++pieces;
        shortPieces += i - start <= 2 ? 1 : 0;
    }
    // Needs three runs or more, at least half of them one or two characters long: "书 包 网
    // txt小说上传分享" has four runs, three of them short, while "第一章" is a single run and fails.
    if (pieces < 3 || double(shortPieces) < ShortPiecesInSpelledName * pieces)
        return false;
    return countContained(letters, LatinSiteWords) > 0 || countContained(letters, ChineseSiteWords) >= 2;
}

}

// m_expressions gets exactly one entry per rule, so m_expressions[rule] exists for every rule
// index. A whole-line regular expression is anchored so it must cover the whole trimmed line, and
// plain text is escaped so its characters match literally. The built-in kinds get a default
// UserPattern, which matchesWholeLine never consults.
LineCleaner::LineCleaner(std::vector<CleanupRule> rules) : m_rules(std::move(rules))
{
    m_expressions.reserve(m_rules.size());
    for (const CleanupRule &rule : m_rules) {
        if (rule.kind == CleanupRule::Kind::RegularExpression)
            m_expressions.emplace_back(rule.scope == CleanupRule::Scope::WholeLine
                                               ? QRegularExpression::anchoredPattern(rule.pattern)
                                               : rule.pattern);
        else if (rule.kind == CleanupRule::Kind::PlainText)
            m_expressions.emplace_back(QRegularExpression::escape(rule.pattern));
        else
            m_expressions.emplace_back();
    }
}

// The two rules carry no pattern, so LineCleaner::isValid accepts them on their kind alone.
std::vector<CleanupRule> LineCleaner::builtInRules()
{
    return {
        { tr("只有网址的行"), CleanupRule::Kind::WebAddressLine, {},
          CleanupRule::Scope::WholeLine, {}, true },
        { tr("夹着杂乱符号的网站名"), CleanupRule::Kind::SpelledOutSiteLine, {},
          CleanupRule::Scope::WholeLine, {}, true },
    };
}

// A plain-text rule needs only a non-empty pattern, while a regular expression must also compile
// as a UserPattern.
bool LineCleaner::isValid(const CleanupRule &rule)
{
    if (rule.kind == CleanupRule::Kind::WebAddressLine || rule.kind == CleanupRule::Kind::SpelledOutSiteLine)
        return true;
    if (rule.pattern.isEmpty())
        return false;
    return rule.kind == CleanupRule::Kind::PlainText || UserPattern(rule.pattern).isValid();
}

int LineCleaner::droppingRule(QStringView line) const
{
    // The flags are fresh for each call, so a rule that is too slow here is skipped only for this
    // one line.
    std::vector<bool> tooSlow(m_rules.size(), false);
    return droppingRule(line, tooSlow);
}

// Rules marked too slow are passed over, and a rule found too slow for the line is marked.
int LineCleaner::droppingRule(QStringView line, std::vector<bool> &tooSlow) const
{
    // Trimmed once, so every rule sees the same text.
    const QStringView text = trimmedLine(line);
    for (size_t rule = 0; rule < m_rules.size(); ++rule) {
        if (!m_rules[rule].enabled || m_rules[rule].scope != CleanupRule::Scope::WholeLine || tooSlow[rule])
            continue;
        const UserPattern::Outcome outcome = matchesWholeLine(rule, text);
        if (outcome == UserPattern::Outcome::Match)
            return int(rule);
        // A rule already flagged was skipped above, so this assignment can set a flag but never
        // clear one.
        tooSlow[rule] = outcome == UserPattern::Outcome::TooSlow;
    }
    return -1;
}

// Static: it ignores the rule list and applies both built-in tests directly.
bool LineCleaner::isWatermarkLine(QStringView line)
{
    const QStringView text = trimmedLine(line);
    return isWebAddress(text) || isSpelledOutSiteName(text);
}

// The line is trimmed once for all the rules.
UserPattern::Outcome LineCleaner::matchesWholeLine(size_t rule, QStringView text) const
{
    bool matches = false;
    switch (m_rules[rule].kind) {
    case CleanupRule::Kind::WebAddressLine:
        matches = isWebAddress(text);
        break;
    case CleanupRule::Kind::SpelledOutSiteLine:
        matches = isSpelledOutSiteName(text);
        break;
    case CleanupRule::Kind::PlainText:
        // Compares with the raw pattern rather than the escaped expression. An empty line never
        // matches, so blank lines are never dropped.
        matches = !text.isEmpty() && text == m_rules[rule].pattern;
        break;
    case CleanupRule::Kind::RegularExpression:
        // Likewise, a pattern that can match nothing, such as ".*", does not drop blank lines.
        if (text.isEmpty() || !m_expressions[rule].isValid())
            return UserPattern::Outcome::NoMatch;
        // The outcome is passed on as it is, so TooSlow reaches the caller.
        return m_expressions[rule].test(text);
    }
    return matches ? UserPattern::Outcome::Match : UserPattern::Outcome::NoMatch;
}

bool LineCleaner::isSpanRule(size_t rule) const
{
    // Disabled rules, whole-line rules, rules with an empty pattern and rules whose expression did
    // not compile never produce spans.
    const CleanupRule &cleanup = m_rules[rule];
    return cleanup.enabled && cleanup.scope == CleanupRule::Scope::Span && !cleanup.pattern.isEmpty()
            && m_expressions[rule].isValid();
}

QString LineCleaner::replaced(QStringView line) const
{
    // The spans are sorted and do not overlap, so kept only moves forward: for "abcdef" and one
    // span [1,3) replaced by "X", the result is "a" + "X" + "def".
    QString text;
    qsizetype kept = 0;
    for (const Span &span : spans(line)) {
        text += line.sliced(kept, span.start - kept);
        text += span.replacement;
        kept = span.end;
    }
    text += line.sliced(kept);
    return text;
}

// A regular expression's replacement may name its groups, \1 to \9, as QString::replace takes them.
QString LineCleaner::replacementOf(const CleanupRule &rule, const QRegularExpressionMatch &match)
{
    // A plain-text rule's replacement is used as written, backslashes included.
    if (rule.kind != CleanupRule::Kind::RegularExpression || !rule.replacement.contains(u'\\'))
        return rule.replacement;
    QString replacement = rule.replacement;
    // \0 is the whole match, and a group the pattern lacks gives an empty string.
    for (int group = 9; group >= 0; --group)
        replacement.replace(QStringLiteral("\\%1").arg(group), match.captured(group));
    return replacement;
}

std::vector<LineCleaner::Span> LineCleaner::spans(QStringView line) const
{
    std::vector<Span> found;
    for (size_t rule = 0; rule < m_rules.size(); ++rule) {
        if (!isSpanRule(rule))
            continue;
        const std::optional<std::vector<QRegularExpressionMatch>> matches = m_expressions[rule].matchesIn(line);
        // A pattern too slow for the line adds no spans, so that rule leaves the line unchanged.
        if (!matches)
            continue;
        for (const QRegularExpressionMatch &match : *matches) {
            if (match.capturedLength() > 0)
                found.push_back({ match.capturedStart(), match.capturedEnd(), replacementOf(m_rules[rule], match) });
        }
    }
    // The sort is stable, so of two matches at the same start the earlier rule's match comes first
    // and keeps its replacement.
    std::stable_sort(found.begin(), found.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
    std::vector<Span> merged;
    for (Span &span : found) {
        // [2,5)→"A" and [4,8)→"B" become [2,8)→"A", while [2,5) and [5,8) stay apart because start
        // equals end.
        if (!merged.empty() && span.start < merged.back().end)
            merged.back().end = qMax(merged.back().end, span.end);
        else
            merged.push_back(std::move(span));
    }
    return merged;
}

// Whether a span rule changes the line: an empty match changes nothing.
UserPattern::Outcome LineCleaner::changes(size_t rule, QStringView line) const
{
    const std::optional<std::vector<QRegularExpressionMatch>> matches = m_expressions[rule].matchesIn(line);
    // A missing match list means the pattern ran too long on this line.
    if (!matches)
        return UserPattern::Outcome::TooSlow;
    const bool changing = std::any_of(matches->begin(), matches->end(), [](const QRegularExpressionMatch &match) {
        return match.capturedLength() > 0;
    });
    return changing ? UserPattern::Outcome::Match : UserPattern::Outcome::NoMatch;
}

LineCleaner::Hits LineCleaner::hits(const std::vector<QStringView> &lines, const UserPattern::CancelCheck &isCancelled) const
{
    Hits hits{ std::vector<int>(m_rules.size(), 0), std::vector<bool>(m_rules.size(), false) };
    for (QStringView line : lines) {
        // Checked before every line, so a cancelled count covers only the lines before it.
        if (UserPattern::isCancelled(isCancelled))
            break;
        const int dropping = droppingRule(line, hits.tooSlow);
        // A dropped line is counted for its first dropping rule only, and no span rule is tried on
        // it.
        if (dropping >= 0) {
            ++hits.lines[size_t(dropping)];
            continue;
        }
        for (size_t rule = 0; rule < m_rules.size(); ++rule) {
            if (!isSpanRule(rule) || hits.tooSlow[rule])
                continue;
            const UserPattern::Outcome outcome = changes(rule, line);
            hits.lines[rule] += outcome == UserPattern::Outcome::Match ? 1 : 0;
            // As in droppingRule, a flagged rule is skipped, so this assignment only ever raises a
            // flag.
            hits.tooSlow[rule] = outcome == UserPattern::Outcome::TooSlow;
        }
    }
    return hits;
}
