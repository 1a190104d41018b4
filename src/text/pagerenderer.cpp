/*
 * Draws one page of a book and finds the rectangles that cover a range of its characters, in two
 * ways. Plain page text is drawn with QPainter::drawText using Paginator's text option, with an
 * optional first line in the heading font. Lines already placed by BookLayout are drawn character
 * by character, each at its own x. Each rectsOf mirrors the draw beside it so that its rectangles
 * fall on the drawn glyphs. Offsets given to the plain-text rectsOf count from the start of
 * pageText, before any blank lines at the top are skipped.
 */
#include "pagerenderer.h"

#include "booklayout.h"
#include "measuringfonts.h"
#include "paginator.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

// The heading takes the height the paginator gave it, which is what drawText needs for it
// or up to a pixel more, so the text below can never be pushed past the area's bottom.
// Blank lines at the page's top are left out, as the paginator gave them no room.
void PageRenderer::draw(QPainter &painter, const QRectF &area, QStringView pageText,
                        const QFont &font, bool startsWithHeading)
{
    // Same skip as in rectsOf, so the two agree on where the text starts.
    const QStringView text = pageText.sliced(blankLinesAtTop(pageText));
    QRectF body = area;
    QStringView bodyText = text;
    if (startsWithHeading) {
        // The heading is the first line; with no line break the whole text is the heading and the
        // body stays empty.
        const qsizetype headingEnd = text.indexOf(u'\n');
        const QStringView heading = headingEnd < 0 ? text : text.first(headingEnd);
        const QFont headingFont = MeasuringFonts::headingFont(font);
        painter.setFont(headingFont);
        painter.drawText(area, heading.toString(), Paginator::textOption());
        // The body starts below the heading's height as the Paginator measures it, the same value
        // rectsOf uses.
        body.setTop(area.top()
                    + Paginator::heightOf(Paginator::laidOutLinesOf(heading, headingFont, area.width())));
        bodyText = headingEnd < 0 ? QStringView() : text.sliced(headingEnd + 1);
    }
    painter.setFont(font);
    painter.drawText(body, bodyText.toString(), Paginator::textOption());
}

QList<QRectF> PageRenderer::rectsOf(const QRectF &area, QStringView pageText, const QFont &font,
                                    bool startsWithHeading, qsizetype start, qsizetype length)
{
    const qsizetype blank = blankLinesAtTop(pageText);
    const QStringView text = pageText.sliced(blank);
    // A start inside the skipped blank lines becomes negative and is raised to zero in
    // rectsInBlock.
    start -= blank;
    const qsizetype end = start + length;
    if (!startsWithHeading)
        return rectsInBlock(area, text, font, start, end);
    const qsizetype headingEnd = text.indexOf(u'\n');
    const QStringView heading = headingEnd < 0 ? text : text.first(headingEnd);
    const QFont headingFont = MeasuringFonts::headingFont(font);
    // The range is clipped to the heading's length there, so only its part in the heading is
    // covered.
    QList<QRectF> rects = rectsInBlock(area, heading, headingFont, start, end);
    if (headingEnd < 0)
        return rects;
    QRectF body = area;
    body.setTop(area.top()
                + Paginator::heightOf(Paginator::laidOutLinesOf(heading, headingFont, area.width())));
    const qsizetype bodyStart = headingEnd + 1;
    // Offsets are moved to count from the body: with headingEnd 3, bodyStart is 4, so the range
    // [4,6) becomes [0,2) in the body and gives nothing in the heading.
    rects += rectsInBlock(body, text.sliced(bodyStart), font, start - bodyStart, end - bodyStart);
    return rects;
}

bool PageRenderer::isBlank(QStringView text)
{
    // True for an empty line, as all_of holds on no characters.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

qsizetype PageRenderer::blankLinesAtTop(QStringView pageText)
{
    // For "\n \nText", the empty line and " " are skipped, giving 3; a last line without "\n" is
    // never skipped, even if blank.
    qsizetype start = 0;
    for (;;) {
        const qsizetype lineEnd = pageText.indexOf(u'\n', start);
        if (lineEnd < 0 || !isBlank(pageText.sliced(start, lineEnd - start)))
            return start;
        start = lineEnd + 1;
    }
}

// Laid out the way QPainter::drawText lays out a text with line breaks: one layout, each
// "\n" a line separator, lines stacked at their height plus the font's leading.
QList<QRectF> PageRenderer::rectsInBlock(const QRectF &area, QStringView text, const QFont &font,
                                         qsizetype start, qsizetype end)
{
    // The range is clamped to the text, and an empty or inverted range gives no rectangles.
    start = qMax(start, qsizetype(0));
    end = qMin(end, text.size());
    if (start >= end)
        return {};
    QString laidOut = text.toString();
    // One layout with line separators, as drawText uses, so the lines wrap and stack as they were
    // drawn.
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    layout.setTextOption(Paginator::textOption());
    // A negative leading is treated as zero, so lines never overlap.
    const qreal leading = qMax(QFontMetricsF(font).leading(), 0.0);
    QList<QRectF> rects;
    qreal y = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0.0, y));
        y += line.height() + leading;
        // Intersects the requested range with this line's characters, skipping lines outside it.
        const qsizetype from = qMax(start, qsizetype(line.textStart()));
        const qsizetype to = qMin(end, qsizetype(line.textStart() + line.textLength()));
        if (from >= to)
            continue;
        const qreal left = line.cursorToX(int(from));
        const qreal right = line.cursorToX(int(to));
        // min and abs keep the width positive when the range's end lies left of its start, as in
        // right-to-left text.
        rects.append(QRectF(area.left() + qMin(left, right), area.top() + line.y(),
                            qAbs(right - left), line.height()));
    }
    layout.endLayout();
    return rects;
}

void PageRenderer::draw(QPainter &painter, const QRectF &area, QStringView pageText,
                        const BookLayout &layout, const std::vector<PlacedLine> &lines)
{
    for (const PlacedLine &line : lines) {
        painter.setFont(line.heading ? layout.headingFont() : layout.font());
        const qreal baseline = area.top() + line.top + line.baseline;
        // A line set with the next page's text runs past this page's end while a page cut
        // for the old format stands in during a re-cut; only this page's part is drawn.
        const qsizetype end = qMin(line.end, pageText.size());
        // A character with a negative x is not drawn.
        for (qsizetype i = line.start; i < end; ++i) {
            const qreal x = line.x[size_t(i - line.start)];
            if (x < 0.0)
                continue;
            // A surrogate pair is drawn as one glyph, but a high surrogate at the line's last
            // position is drawn alone.
            const qsizetype length = pageText[i].isHighSurrogate() && i + 1 < end ? 2 : 1;
            const qsizetype k = i - line.start;
            // A non-null entry in shown is drawn in place of the page's character.
            const QString glyph = k < line.shown.size() && !line.shown[k].isNull()
                    ? QString(line.shown[k])
                    : pageText.sliced(i, length).toString();
            painter.drawText(QPointF(area.left() + line.left + x, baseline), glyph);
        }
    }
}

QList<QRectF> PageRenderer::rectsOf(const QRectF &area, QStringView pageText, const BookLayout &layout,
                                    const std::vector<PlacedLine> &lines, qsizetype start,
                                    qsizetype length)
{
    QList<QRectF> rects;
    const qsizetype end = start + length;
    for (const PlacedLine &line : lines) {
        qreal left = -1.0;
        qreal right = -1.0;
        const qsizetype lineEnd = qMin(line.end, pageText.size());
        // One rectangle per line, from the first drawn character in the range to the end of the
        // last one's advance. Characters with a negative x are passed over, and a line with none
        // in range adds nothing.
        for (qsizetype i = qMax(start, line.start); i < qMin(end, lineEnd); ++i) {
            const qreal x = line.x[size_t(i - line.start)];
            if (x < 0.0)
                continue;
            if (left < 0.0)
                left = x;
            right = x + layout.advanceOf(line, pageText, i);
        }
        if (left >= 0.0)
            rects.append(QRectF(area.left() + line.left + left, area.top() + line.top, right - left,
                                line.height));
    }
    return rects;
}

QString PageRenderer::drawnText(QStringView pageText, const PlacedLine &line)
{
    // Rebuilds the text as the line shows it: characters that are not drawn are left out, and any
    // spaces among them become one space only between two characters that are not wide. So "hello
    // world" with its space hidden still reads "hello world", while "你 好" reads "你好".
    QString text;
    bool spaceSet = false;
    const qsizetype end = qMin(line.end, pageText.size());
    for (qsizetype i = line.start; i < end; ++i) {
        const qsizetype k = i - line.start;
        if (line.x[size_t(k)] < 0.0) {
            spaceSet = spaceSet || pageText[i].isSpace();
            continue;
        }
        const QChar c = k < line.shown.size() && !line.shown[k].isNull() ? line.shown[k] : pageText[i];
        if (std::exchange(spaceSet, false) && !text.isEmpty() && !BookLayout::isWide(text.back())
            && !BookLayout::isWide(c))
            text += u' ';
        text += c;
        // The low surrogate is appended with its high one and i moves past it.
        if (c.isHighSurrogate() && i + 1 < end && pageText[i + 1].isLowSurrogate())
            text += pageText[++i];
    }
    return text;
}
