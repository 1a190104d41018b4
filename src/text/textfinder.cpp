#include "textfinder.h"

#include <algorithm>

namespace {

// How much text is searched between two checks whether the search is still wanted.
constexpr qsizetype Stretch = 1 << 20;

bool hasCase(const QString &text)
{
    return text.toLower() != text || text.toUpper() != text;
}

bool cancelled(const TextFinder::Cancelled &isCancelled)
{
    return isCancelled && isCancelled();
}

// As the book layout sets a joined line end: the spaces it takes with it, and the characters
// it is set as nothing between.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

bool isWide(QChar c)
{
    return c.unicode() >= 0x1100;
}

}

// A text without letters that have case (Chinese, digits) matches only itself under case
// folding, and matching it as it is runs several times faster than folding every character.
TextFinder::TextFinder(const QString &query, std::vector<qsizetype> joinedLineEnds)
    : m_query(query)
    , m_case(hasCase(query) ? Qt::CaseInsensitive : Qt::CaseSensitive)
    , m_matcher(query, m_case)
    , m_joinedLineEnds(std::move(joinedLineEnds))
{
}

qsizetype TextFinder::lengthAt(QStringView text, qsizetype at) const
{
    if (m_joinedLineEnds.empty() || m_query.isEmpty())
        return m_query.size();
    const Searched match = searched(text, at, at, m_query.size());
    return match.originOfEnd(qMin(m_query.size(), match.characters().size())) - at;
}

qsizetype TextFinder::firstOpenStart(QStringView text) const
{
    qsizetype end = text.size();
    while (!m_joinedLineEnds.empty() && end > 0 && (isSpace(text[end - 1]) || text[end - 1] == u'\n'))
        --end;
    return qMax<qsizetype>(0, end - m_query.size() + 1);
}

// The first match starting in [from, to), searched a stretch at a time.
qsizetype TextFinder::indexIn(QStringView text, qsizetype from, qsizetype to,
                              const Cancelled &isCancelled) const
{
    if (m_query.isEmpty())
        return -1;
    from = qMax<qsizetype>(from, 0);
    to = qMin(to, text.size() - m_query.size() + 1);
    while (from < to) {
        if (cancelled(isCancelled))
            return -1;
        const qsizetype stretchEnd = qMin(from + Stretch, to);
        // A match starting in the stretch may end after it.
        const Searched stretch = searched(text, from, stretchEnd, m_query.size() - 1);
        const qsizetype at = m_matcher.indexIn(stretch.characters());
        if (at >= 0) {
            const qsizetype origin = stretch.originOf(at);
            return origin < to ? origin : -1;
        }
        from = stretchEnd;
    }
    return -1;
}

// The characters of the text from `from` up to `to` as they are searched, and as many after
// them as a match starting before `to` may run on over. A joined line end is taken whole or
// not at all: the part of one that begins before `from` is left out.
TextFinder::Searched TextFinder::searched(QStringView text, qsizetype from, qsizetype to, qsizetype beyond) const
{
    Searched stretch;
    stretch.textEnd = endReaching(text, to, beyond);
    auto join = firstJoinFrom(text, from);
    qsizetype at = from;
    if (join != m_joinedLineEnds.begin() && joinedLineEndAt(text, join - 1).end > from)
        at = joinedLineEndAt(text, join - 1).end;
    if (join == m_joinedLineEnds.end() || *join >= stretch.textEnd) {
        at = qMin(at, stretch.textEnd);
        stretch.view = text.sliced(at, stretch.textEnd - at);
        stretch.runs.push_back({ 0, at, stretch.view.size() });
        return stretch;
    }
    stretch.storage.reserve(stretch.textEnd - at);
    while (at < stretch.textEnd) {
        const bool joinAhead = join != m_joinedLineEnds.end() && *join < stretch.textEnd;
        const JoinedLineEnd lineEnd = joinAhead ? joinedLineEndAt(text, join)
                                                : JoinedLineEnd{ stretch.textEnd, stretch.textEnd, false };
        if (lineEnd.start > at) {
            stretch.runs.push_back({ stretch.storage.size(), at, lineEnd.start - at });
            stretch.storage += text.sliced(at, lineEnd.start - at);
        }
        if (!joinAhead)
            break;
        if (lineEnd.setAsSpace) {
            stretch.runs.push_back({ stretch.storage.size(), lineEnd.start, 1 });
            stretch.storage += u' ';
        }
        at = lineEnd.end;
        ++join;
    }
    return stretch;
}

// The first joined line end whose spaces do not begin before `from`.
std::vector<qsizetype>::const_iterator TextFinder::firstJoinFrom(QStringView text, qsizetype from) const
{
    auto join = std::lower_bound(m_joinedLineEnds.begin(), m_joinedLineEnds.end(), from);
    if (join != m_joinedLineEnds.end() && joinedLineEndAt(text, join).start < from)
        ++join;
    return join;
}

// Where the text holds `count` searched characters after `to` (or ends), a joined line end
// that `to` lies in taken whole.
qsizetype TextFinder::endReaching(QStringView text, qsizetype to, qsizetype count) const
{
    auto join = std::lower_bound(m_joinedLineEnds.begin(), m_joinedLineEnds.end(), to);
    if (join != m_joinedLineEnds.begin())
        to = qMax(to, joinedLineEndAt(text, join - 1).end);
    if (join != m_joinedLineEnds.end() && joinedLineEndAt(text, join).start < to)
        to = joinedLineEndAt(text, join++).end;
    for (qsizetype counted = 0; counted < count && to < text.size();) {
        const JoinedLineEnd lineEnd = join != m_joinedLineEnds.end()
                ? joinedLineEndAt(text, join)
                : JoinedLineEnd{ text.size(), text.size(), false };
        const qsizetype plain = qMin(lineEnd.start - to, count - counted);
        counted += plain;
        to += plain;
        if (counted < count && to < text.size()) {
            counted += lineEnd.setAsSpace ? 1 : 0;
            to = lineEnd.end;
            ++join;
        }
    }
    return to;
}

// The joined line end with the spaces around it: one space between two words, nothing where
// a Chinese character stands on either side (or the text begins or ends). One past the text
// searched (in pages still being cut) is none yet.
TextFinder::JoinedLineEnd TextFinder::joinedLineEndAt(QStringView text,
                                                      std::vector<qsizetype>::const_iterator join) const
{
    if (*join >= text.size())
        return { text.size(), text.size(), false };
    qsizetype start = *join;
    while (start > 0 && isSpace(text[start - 1]))
        --start;
    qsizetype end = *join + 1;
    while (end < text.size() && isSpace(text[end]))
        ++end;
    const bool setAsSpace = start > 0 && end < text.size() && !isWide(text[start - 1]) && !isWide(text[end]);
    return { start, end, setAsSpace };
}

qsizetype TextFinder::Searched::originOf(qsizetype at) const
{
    const auto run = std::upper_bound(runs.begin(), runs.end(), at,
                                      [](qsizetype value, const Run &r) { return value < r.at; });
    if (run == runs.begin() || at >= characters().size())
        return textEnd;
    return (run - 1)->origin + (at - (run - 1)->at);
}

qsizetype TextFinder::Searched::originOfEnd(qsizetype end) const
{
    if (end <= 0)
        return originOf(0);
    return originOf(end - 1) + 1;
}

// How many of the characters searched stand before a place in the text.
qsizetype TextFinder::Searched::searchedBefore(qsizetype origin) const
{
    const auto run = std::lower_bound(runs.begin(), runs.end(), origin,
                                      [](const Run &r, qsizetype value) { return r.origin < value; });
    if (run == runs.begin())
        return 0;
    return (run - 1)->at + qMin(origin - (run - 1)->origin, (run - 1)->length);
}

qsizetype TextFinder::next(QStringView text, qsizetype from, const Cancelled &isCancelled) const
{
    return indexIn(text, from, text.size(), isCancelled);
}

qsizetype TextFinder::previous(QStringView text, qsizetype before, const Cancelled &isCancelled) const
{
    if (m_query.isEmpty())
        return -1;
    qsizetype to = qMin(before, text.size() - m_query.size() + 1);
    while (to > 0) {
        if (cancelled(isCancelled))
            return -1;
        const qsizetype from = qMax<qsizetype>(to - Stretch, 0);
        const Searched stretch = searched(text, from, to, m_query.size() - 1);
        const qsizetype startsBefore = stretch.searchedBefore(to);
        const qsizetype at = startsBefore > 0 ? stretch.characters().lastIndexOf(m_query, startsBefore - 1, m_case) : -1;
        if (at >= 0)
            return stretch.originOf(at);
        to = from;
    }
    return -1;
}

TextFinder::Match TextFinder::nextWrapping(QStringView text, qsizetype from) const
{
    const qsizetype at = next(text, from);
    if (at >= 0)
        return { at, false };
    const qsizetype round = indexIn(text, 0, from, {});
    return { round, round >= 0 };
}

TextFinder::Match TextFinder::previousWrapping(QStringView text, qsizetype before) const
{
    const qsizetype at = previous(text, before);
    if (at >= 0)
        return { at, false };
    qsizetype round = previous(text, text.size());
    if (round < before)
        round = -1;
    return { round, round >= 0 };
}

// Each stretch is set out for the search once, for all the matches in it.
std::vector<qsizetype> TextFinder::all(QStringView text, const Cancelled &isCancelled) const
{
    std::vector<qsizetype> matches;
    if (m_query.isEmpty())
        return matches;
    const qsizetype to = text.size() - m_query.size() + 1;
    for (qsizetype from = 0; from < to;) {
        if (cancelled(isCancelled))
            return {};
        const qsizetype stretchEnd = qMin(from + Stretch, to);
        const Searched stretch = searched(text, from, stretchEnd, m_query.size() - 1);
        const QStringView characters = stretch.characters();
        qsizetype lastEnd = from;
        for (qsizetype at = m_matcher.indexIn(characters); at >= 0 && stretch.originOf(at) < stretchEnd;
             at = m_matcher.indexIn(characters, at + m_query.size())) {
            matches.push_back(stretch.originOf(at));
            lastEnd = stretch.originOfEnd(at + m_query.size());
        }
        from = qMax(stretchEnd, lastEnd);
    }
    return matches;
}
