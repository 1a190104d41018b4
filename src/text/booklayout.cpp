/*
 * Sets a book's paged text as positioned lines: paragraphs end at a "\n" that is not listed in
 * joinedLineEnds, body lines use the body typesetter, and headings are set centred in a larger
 * bold font. The PagedText overload of linesOfPage gathers the page's context: whether it
 * continues a paragraph, the rest of a paragraph that runs onto the next page, the headings on the
 * page and the page's joins. The view overload then walks the page's paragraphs, cleans them,
 * breaks them into lines and stacks the lines downward by y. Cleaning and joining replace
 * characters without changing the text's length, so every placed line's start and end are offsets
 * into the page's own text. joinedLineEnds must be sorted ascending, because it is searched with
 * lower_bound and binary_search.
 */
#include "booklayout.h"

#include "paginator.h"

#include <algorithm>
#include <cmath>

// The line height is the body font's height scaled by the lineSpacing percentage: a font height of
// 20 at 150 gives 30. Body lines are justified as the style says, but headings never are.
BookLayout::BookLayout(const QFont &font, const QSizeF &area, const TypesetStyle &style,
                       bool chaptersStartPages, const std::vector<CleanupRule> &cleanupRules)
    : m_style(style)
    , m_area(area)
    , m_chaptersStartPages(chaptersStartPages)
    , m_body(font, area.width(), style.justify)
    , m_heading(headingFontFor(font), area.width(), false)
    , m_lineHeight(m_body.metrics().height() * style.lineSpacing / 100.0)
    , m_cleaner(cleanupRules)
{
}

QFont BookLayout::headingFontFor(const QFont &font)
{
    // For example, a 10 pt reading font gives a 14 pt bold heading.
    QFont heading = font;
    heading.setPointSizeF(font.pointSizeF() * 1.4);
    heading.setBold(true);
    return heading;
}

bool BookLayout::isSpace(QChar c)
{
    // U+3000, the ideographic space, counts as a space, so full-width indents are trimmed the same
    // way ASCII spaces and tabs are.
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

// Chinese characters are joined straight on, words with a space.
bool BookLayout::isWide(QChar c)
{
    // Every code point from U+1100 upward counts as wide, and two wide characters around a line
    // end are joined with no space between them.
    return c.unicode() >= 0x1100;
}

bool BookLayout::isVisible(QStringView line) const
{
    // A line is shown only if something remains once its spaces are trimmed and no dropping rule
    // matches the untrimmed line.
    const Paragraph paragraph = trimmed(line, true);
    return paragraph.end > paragraph.start && m_cleaner.droppingRule(line) < 0;
}

BookLayout::Paragraph BookLayout::trimmed(QStringView line, bool trimEnd)
{
    // The result is a pair of offsets into line. With trimEnd false, trailing spaces stay, as they
    // must for a paragraph whose end lies on a later page.
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isSpace(line[start]))
        ++start;
    while (trimEnd && end > start && isSpace(line[end - 1]))
        --end;
    return { start, end };
}

bool BookLayout::isTitlePage(QStringView paragraph) const
{
    // Only a Volume-level heading becomes a title page, and only when chapters start pages.
    return m_chaptersStartPages && ChapterDetector::levelOf(paragraph) == Chapter::Volume;
}

qreal BookLayout::headingLineHeight() const
{
    // A heading row is 1.3 times the heading font's height, so headings get more leading than body
    // rows.
    return m_heading.metrics().height() * 1.3;
}

qreal BookLayout::paragraphSpace() const
{
    // Paragraph space is a percentage of the body line height: with a line height of 30 and a
    // spacing of 50, the space is 15.
    return m_lineHeight * m_style.paragraphSpacing / 100.0;
}

void BookLayout::addRunsOf(QStringView line, bool isHeading, std::vector<TextRun> &runs) const
{
    // A hidden line still yields one run of zero height, so every line of the text is accounted
    // for.
    if (!isVisible(line)) {
        runs.push_back({ line, 0.0, true, false });
        return;
    }
    const Paragraph paragraph = trimmed(line, true);
    QString storage;
    const QStringView text = cleaned(line.sliced(paragraph.start, paragraph.end - paragraph.start), storage);
    // A title-page heading is measured as a single run the height of the whole area.
    if (isHeading && isTitlePage(text)) {
        runs.push_back({ line, m_area.height(), true, true });
        return;
    }
    const std::vector<TypesetLine> lines = isHeading
            ? m_heading.linesOf(text, 0.0)
            : m_body.linesOf(text, m_style.indent * m_body.em());
    const int count = int(lines.size());
    for (int k = 0; k < count; ++k) {
        // Together the runs cover the whole line. The first run starts at 0, taking in the leading
        // spaces, and the last run reaches line.size(), taking in the trailing ones. Each typeset
        // start is shifted by paragraph.start because it counts from the trimmed text.
        const qsizetype from = k == 0 ? 0 : paragraph.start + lines[size_t(k)].start;
        const qsizetype to = k + 1 < count ? paragraph.start + lines[size_t(k) + 1].start : line.size();
        TextRun run{ line.sliced(from, to - from), m_lineHeight, k + 1 == count, false };
        if (isHeading) {
            run.height = headingLineHeight() + (k + 1 == count ? spaceBelowHeading() : 0.0);
            run.isHeading = k == 0 && m_chaptersStartPages;
            run.spaceBefore = k == 0 ? spaceAboveHeading() : 0.0;
            // The heading goes on with the first two lines of its text.
            run.keepWithNext = k == 0 ? count + 1 : 0;
        } else {
            run.spaceBefore = k == 0 ? paragraphSpace() : 0.0;
        }
        runs.push_back(run);
    }
}

std::vector<PlacedLine> BookLayout::linesOfPage(QStringView page, bool startsInsideLine,
                                                QStringView following, bool followingEndsLine,
                                                const std::vector<qsizetype> &headingStarts,
                                                const std::vector<qsizetype> &joinedLineEnds,
                                                QStringView preceding) const
{
    std::vector<PlacedLine> placedLines;
    qreal y = 0.0;
    // Each pass handles one paragraph, starting at offset at within the page.
    for (qsizetype at = 0; at < page.size();) {
        const qsizetype lineEnd = paragraphEnd(page, at, joinedLineEnds);
        const bool endsOnPage = lineEnd >= 0;
        const qsizetype end = endsOnPage ? lineEnd : page.size();
        QString joined;
        QStringView line = page.sliced(at, end - at);
        // A paragraph that runs past the page is typeset together with its continuation. Line
        // breaks and justification then match the next page, and lines that start beyond the page
        // are dropped below.
        if (!endsOnPage) {
            joined = line.toString() + following.toString();
            line = joined;
        }
        // complete decides whether trailing spaces are trimmed, and it is passed to linesOf, which
        // receives it only for body lines.
        const bool complete = endsOnPage || followingEndsLine;
        // A paragraph continued from the page before keeps its leading spaces, gets no indent or
        // space above, and is never a heading.
        const bool goesOn = at == 0 && startsInsideLine;
        if (goesOn || isVisible(line)) {
            const Paragraph paragraph = goesOn ? Paragraph{ 0, trimmed(line, complete).end }
                                               : trimmed(line, complete);
            QString storage;
            QString substitutes;
            const QStringView text = goesOn
                    ? cleanedGoingOn(preceding, line.first(paragraph.end), storage, substitutes)
                    : cleaned(line.sliced(paragraph.start, paragraph.end - paragraph.start), storage, &substitutes);
            const qsizetype offset = at + paragraph.start;
            const bool isHeading = !goesOn
                    && std::find(headingStarts.begin(), headingStarts.end(), at) != headingStarts.end();
            if (isHeading) {
                placeHeading(text, offset, y, placedLines);
            } else {
                const std::vector<TypesetLine> lines =
                        m_body.linesOf(text, goesOn ? 0.0 : m_style.indent * m_body.em(), complete);
                // Only lines that start on this page are placed. The last placed line may end
                // beyond page.size(), inside the joined text.
                for (size_t k = 0; k < lines.size() && offset + lines[k].start < page.size(); ++k) {
                    // Paragraph space goes only between paragraphs, never at the top of the page.
                    if (k == 0 && !goesOn && y > 0.0)
                        y += paragraphSpace();
                    placedLines.push_back(placed(m_body, text, lines[k], offset, y, m_lineHeight));
                    hideLineEnds(placedLines.back(), line, at);
                    hideUnset(placedLines.back(), text, offset);
                    showSubstitutes(placedLines.back(), substitutes, offset);
                    y += m_lineHeight;
                }
            }
        }
        // The loop steps past the paragraph's "\n", or stops once the paragraph runs off the page.
        at = endsOnPage ? lineEnd + 1 : page.size();
    }
    return placedLines;
}

std::vector<PlacedLine> BookLayout::linesOfPage(const std::vector<QString> &pages, int page,
                                                const std::vector<Chapter> &headings,
                                                const std::vector<qsizetype> &joinedLineEnds) const
{
    return linesOfPage(PagedText(pages), page, headings, joinedLineEnds);
}

std::vector<PlacedLine> BookLayout::linesOfPage(const PagedText &pages, int page,
                                                const std::vector<Chapter> &headings,
                                                const std::vector<qsizetype> &joinedLineEnds) const
{
    if (page < 0 || page >= pages.size())
        return {};
    const QStringView text = pages.page(page);
    const qsizetype pageStart = pages.startOf(page);
    // joinsIn returns the joined line ends in [from, to), rebased so that they are offsets into
    // the page that starts at from.
    const auto joinsIn = [&joinedLineEnds](qsizetype from, qsizetype to) {
        std::vector<qsizetype> joins;
        for (auto join = std::lower_bound(joinedLineEnds.begin(), joinedLineEnds.end(), from);
             join != joinedLineEnds.end() && *join < to; ++join)
            joins.push_back(*join - from);
        return joins;
    };
    // A page continues a paragraph when the page before does not end in "\n", or when its final
    // "\n" is a joined line end.
    const bool startsInsideLine = page > 0
            && (!pages.page(page - 1).endsWith(u'\n')
                || std::binary_search(joinedLineEnds.begin(), joinedLineEnds.end(), pageStart - 1));
    const std::vector<qsizetype> joins = joinsIn(pageStart, pageStart + text.size());
    QStringView following;
    bool followingEndsLine = true;
    // A "\n" at the end of the page ends the paragraph only if that "\n" is not a join.
    const bool endsParagraph = text.endsWith(u'\n') && (joins.empty() || joins.back() != text.size() - 1);
    if (!endsParagraph && page + 1 < pages.size()) {
        const QStringView next = pages.page(page + 1);
        const qsizetype nextStart = pageStart + text.size();
        const qsizetype lineEnd = paragraphEnd(next, 0, joinsIn(nextStart, nextStart + next.size()));
        following = lineEnd < 0 ? next : next.first(lineEnd);
        // Only the next page is searched. If the paragraph is still open there, it counts as ended
        // only when that next page is the last one.
        followingEndsLine = lineEnd >= 0 || page + 2 == pages.size();
    }
    std::vector<qsizetype> headingStarts;
    for (const Chapter &heading : headings) {
        // Passage-level chapters get no heading treatment here.
        if (heading.level != Chapter::Passage && heading.offset >= pageStart
            && heading.offset < pageStart + text.size())
            headingStarts.push_back(heading.offset - pageStart);
    }
    const QStringView preceding = startsInsideLine ? paragraphBefore(pages, page, joinedLineEnds) : QStringView();
    std::vector<PlacedLine> lines = linesOfPage(text, startsInsideLine, following, followingEndsLine,
                                                headingStarts, joins, preceding);
    // On facing pages, a page whose text runs on to the next page has its lines spread so that it
    // ends on the last row.
    if (m_facingPages && textRunsOnPast(pages, page, headings))
        endOnLastRow(lines);
    return lines;
}

// Whether the page after this one goes on with the text rather than starting a chapter.
bool BookLayout::textRunsOnPast(const PagedText &pages, int page, const std::vector<Chapter> &headings)
{
    // The last page has nothing after it to run on into.
    if (page + 1 >= pages.size())
        return false;
    const qsizetype next = pages.startOf(page + 1);
    return std::none_of(headings.begin(), headings.end(), [next](const Chapter &heading) {
        return heading.level != Chapter::Passage && heading.offset == next;
    });
}

// The last row of the grid is where a page of body lines alone ends. The gaps are scaled
// together, never below nothing and grown at most by what a page can have left over when its
// next line did not fit, so a page that cannot get there without a visible hole keeps its
// lines where they were set.
void BookLayout::endOnLastRow(std::vector<PlacedLine> &lines) const
{
    if (lines.size() < 2 || lines.back().heading)
        return;
    // The small epsilon stops a floating-point error from losing a row when the area height is an
    // exact multiple of the line height. For example, a height of 210 with a line height of 20
    // puts the last row at 200.
    const qreal lastRow = std::floor(m_area.height() / m_lineHeight + 1e-9) * m_lineHeight;
    const qreal change = lastRow - (lines.back().top + lines.back().height);
    std::vector<qreal> gaps(lines.size(), 0.0);
    qreal allGaps = 0.0;
    for (size_t k = 1; k < lines.size(); ++k) {
        gaps[k] = qMax(0.0, lines[k].top - (lines[k - 1].top + lines[k - 1].height));
        allGaps += gaps[k];
    }
    // Nothing moves when there is no change to make, no gap to scale, a shrink larger than all the
    // gaps together, or a growth larger than one line plus one paragraph space.
    if (qAbs(change) < 1e-9 || allGaps <= 0.0 || allGaps + change < 0.0
        || change > m_lineHeight + paragraphSpace())
        return;
    // For example, if the last line ends at 190 and the only gap is 10, then change is 10 and
    // stretch is 1. That gap doubles to 20, and every line after it moves down 10.
    const qreal stretch = change / allGaps;
    qreal shift = 0.0;
    for (size_t k = 1; k < lines.size(); ++k) {
        shift += gaps[k] * stretch;
        lines[k].top += shift;
    }
}

// The "\n" ending the paragraph that goes on at a place, or -1 where it goes on past the text.
qsizetype BookLayout::paragraphEnd(QStringView text, qsizetype at, const std::vector<qsizetype> &joinedLineEnds)
{
    // Any "\n" listed as joined is skipped, and the search goes on to the next one.
    qsizetype end = text.indexOf(u'\n', at);
    while (end >= 0 && std::binary_search(joinedLineEnds.begin(), joinedLineEnds.end(), end))
        end = text.indexOf(u'\n', end + 1);
    return end;
}

// A joined line end set as the space between two words is not drawn: it is no character
// of the text on the page.
void BookLayout::hideLineEnds(PlacedLine &placedLine, QStringView line, qsizetype lineOffset)
{
    // Line i sits at page offset i, while line begins at page offset lineOffset, so i - lineOffset
    // indexes into line.
    for (qsizetype i = placedLine.start; i < placedLine.end; ++i) {
        if (line[i - lineOffset] == u'\n')
            placedLine.x[size_t(i - placedLine.start)] = -1.0;
    }
}

QString BookLayout::settable(QStringView paragraph)
{
    QString shown = paragraph.toString();
    // Each "\n" is overwritten as it is handled, so searching again from at finds the next one.
    for (qsizetype at = shown.indexOf(u'\n'); at >= 0; at = shown.indexOf(u'\n', at)) {
        qsizetype start = at;
        while (start > 0 && isSpace(shown[start - 1]))
            --start;
        qsizetype end = at + 1;
        while (end < shown.size() && (isSpace(shown[end]) || shown[end] == u'\n'))
            ++end;
        // In "word \n  next", the space before the "\n" becomes the one space between the words,
        // and the "\n" and both spaces after it become zero-width spaces. Between two wide
        // characters, or at either end of the paragraph, every character in the span becomes a
        // zero-width space.
        const bool betweenWords = start > 0 && end < shown.size() && !isWide(shown[start - 1]) && !isWide(shown[end]);
        for (qsizetype i = start; i < end; ++i)
            shown[i] = i == start && betweenWords ? QChar(u' ') : QChar(Typesetter::ZeroWidthSpace);
    }
    return shown;
}

QStringView BookLayout::settable(QStringView paragraph, QString &storage)
{
    // The returned view points into either paragraph or storage, so storage must outlive it.
    if (!paragraph.contains(u'\n'))
        return paragraph;
    storage = settable(paragraph);
    return storage;
}

// What the span rules match is set as nothing, keeping the paragraph's length: the page's
// text stays the file's, so places and search hits do not move.
// A line a rule drops inside a paragraph joined across line ends is set as nothing too. A
// span's replacement takes the place of its first characters (as many as the span has), the
// rest of the span set as nothing; substitutes, when asked for, tells which characters are
// drawn instead of the page's.
QStringView BookLayout::cleaned(QStringView paragraph, QString &storage, QString *substitutes) const
{
    std::vector<LineCleaner::Span> spans = m_cleaner.spans(paragraph);
    if (paragraph.contains(u'\n')) {
        // The condition start <= size also checks the last line, which has no "\n" after it; the
        // loop then stops with start at size + 1. A dropped line's span stops short of its "\n",
        // which settable handles.
        for (qsizetype start = 0, end = 0; start <= paragraph.size(); start = end + 1) {
            end = paragraph.indexOf(u'\n', start);
            if (end < 0)
                end = paragraph.size();
            if (m_cleaner.droppingRule(paragraph.sliced(start, end - start)) >= 0)
                spans.push_back({ start, end, QString() });
        }
    }
    if (spans.empty())
        return settable(paragraph, storage);
    storage = settable(paragraph);
    for (const LineCleaner::Span &span : spans) {
        // A replacement longer than its span is cut to the span's length.
        const qsizetype replaced = qMin(span.replacement.size(), span.end - span.start);
        std::copy_n(span.replacement.begin(), replaced, storage.begin() + span.start);
        std::fill(storage.begin() + span.start + replaced, storage.begin() + span.end,
                  QChar(Typesetter::ZeroWidthSpace));
        if (substitutes && replaced > 0) {
            // substitutes is created only when needed, as a null character for each character of
            // the paragraph; a non-null entry marks a character drawn in place of the page's.
            if (substitutes->isEmpty())
                substitutes->fill(QChar(), paragraph.size());
            std::copy_n(span.replacement.begin(), replaced, substitutes->begin() + span.start);
        }
    }
    return storage;
}

// A paragraph going on from the page before is cleaned from its start, as it was measured:
// a rule anchored at the paragraph's start, or looking behind a match, sees the text it saw
// then. Only the part on the page is set.
QStringView BookLayout::cleanedGoingOn(QStringView preceding, QStringView line, QString &storage,
                                       QString &substitutes) const
{
    if (preceding.isEmpty())
        return cleaned(line, storage, &substitutes);
    const QString paragraph = preceding.toString() + line.toString();
    // The whole paragraph is cleaned from its first non-space character, as it was when measured.
    // The start is capped at preceding's length, so text on this page is never cut off even when
    // preceding is all spaces.
    const qsizetype start = qMin(trimmed(paragraph, false).start, preceding.size());
    QString cleanedStorage;
    QString paragraphSubstitutes;
    const QStringView whole = cleaned(QStringView(paragraph).sliced(start), cleanedStorage, &paragraphSubstitutes);
    // onPage is where this page's text begins within the cleaned paragraph.
    const qsizetype onPage = preceding.size() - start;
    storage = whole.sliced(onPage).toString();
    if (!paragraphSubstitutes.isEmpty())
        substitutes = paragraphSubstitutes.sliced(onPage);
    return storage;
}

// The text of the paragraph a page goes on with, on the pages before it.
QStringView BookLayout::paragraphBefore(const PagedText &pages, int page, const std::vector<qsizetype> &joinedLineEnds)
{
    const QStringView before = pages.text().first(pages.startOf(page));
    qsizetype lineEnd = before.lastIndexOf(u'\n');
    // Joined "\n"s are passed over. If no other "\n" is found, the paragraph began at the start of
    // the text, because lineEnd + 1 is then 0.
    while (lineEnd >= 0 && std::binary_search(joinedLineEnds.begin(), joinedLineEnds.end(), lineEnd))
        lineEnd = lineEnd > 0 ? before.lastIndexOf(u'\n', lineEnd - 1) : -1;
    return before.sliced(lineEnd + 1);
}

void BookLayout::showSubstitutes(PlacedLine &placedLine, const QString &substitutes, qsizetype offset)
{
    if (substitutes.isEmpty())
        return;
    // Offsets are clamped to substitutes because a line can reach past the characters recorded for
    // it.
    const qsizetype from = qBound(qsizetype(0), placedLine.start - offset, substitutes.size());
    const qsizetype to = qBound(from, placedLine.end - offset, substitutes.size());
    const QString shown = substitutes.sliced(from, to - from);
    // shown is set only when at least one of the line's characters is substituted. It is padded
    // with nulls to the line's length so that it lines up with x.
    if (std::any_of(shown.begin(), shown.end(), [](QChar c) { return !c.isNull(); }))
        placedLine.shown = shown.leftJustified(placedLine.end - placedLine.start, QChar());
}

// A character set as nothing is not drawn either.
void BookLayout::hideUnset(PlacedLine &placedLine, QStringView paragraph, qsizetype offset)
{
    for (qsizetype i = placedLine.start; i < placedLine.end; ++i) {
        const qsizetype at = i - offset;
        // The bounds check skips any offset that falls outside the set paragraph.
        if (at >= 0 && at < paragraph.size() && paragraph[at] == QChar(Typesetter::ZeroWidthSpace))
            placedLine.x[size_t(i - placedLine.start)] = -1.0;
    }
}

qreal BookLayout::advanceOf(const PlacedLine &line, QStringView page, qsizetype at) const
{
    // The width is measured with whichever typesetter set the line, heading or body.
    return (line.heading ? m_heading : m_body).advanceAt(page, at);
}

// A volume's title page holds its heading alone, a little above the middle.
void BookLayout::placeHeading(QStringView paragraph, qsizetype offset, qreal &y,
                              std::vector<PlacedLine> &lines) const
{
    const std::vector<TypesetLine> headingLines = m_heading.linesOf(paragraph, 0.0);
    const qreal height = headingLineHeight();
    const bool titlePage = isTitlePage(paragraph);
    // For example, with an area 600 high and one heading row of 40, 40% of the 560 left over puts
    // the heading at y 224.
    if (titlePage)
        y = qMax(0.0, (m_area.height() - height * qreal(headingLines.size())) * 0.4);
    else if (y > 0.0)
        y += spaceAboveHeading();
    for (const TypesetLine &line : headingLines) {
        PlacedLine placedLine = placed(m_heading, paragraph, line, offset, y, height);
        // Each heading line is centred on its own set width.
        placedLine.left = (m_area.width() - m_heading.widthOf(paragraph, line)) / 2;
        placedLine.heading = true;
        hideUnset(placedLine, paragraph, offset);
        lines.push_back(std::move(placedLine));
        y += height;
    }
    // A title page moves y to the bottom of the area, so any text after it lies below the page.
    y = titlePage ? m_area.height() : y + spaceBelowHeading();
}

PlacedLine BookLayout::placed(const Typesetter &typesetter, QStringView paragraph,
                              const TypesetLine &line, qsizetype offset, qreal top, qreal height) const
{
    const QFontMetricsF &metrics = typesetter.metrics();
    PlacedLine placedLine;
    placedLine.start = offset + line.start;
    placedLine.end = offset + line.end;
    placedLine.x = typesetter.positionsOf(paragraph, line, &placedLine.right);
    placedLine.top = top;
    placedLine.height = height;
    // The font's height is centred within the row: a row of 24 with a font height of 18 and an
    // ascent of 14 puts the baseline at 3 + 14 = 17.
    placedLine.baseline = (height - metrics.height()) / 2 + metrics.ascent();
    return placedLine;
}
