/*
 * Checks that BookLayout turns paginated text into placed lines the way a printed book sets them.
 * Each test builds a sample book, detects its headings with ChapterDetector, cuts it into pages
 * with Paginator, and asks BookLayout for each page's PlacedLine list. A PlacedLine's start and
 * end are offsets within its page, and its x array holds one entry per character, negative for a
 * character that is not drawn. Page offsets are added up to map those positions back to the whole
 * text. Some tests paint a page with PageRenderer into an image and read its pixels.
 */
#include "booklayout.h"
#include "chapterdetector.h"
#include "linecleaner.h"
#include "pagerenderer.h"
#include "paginator.h"
#include "paragraphfinder.h"
#include "testmain.h"

#include <QImage>
#include <QSet>
#include <QPainter>

#include <cmath>
#include <set>

// Pages cut in the book layout, checked on the lines each page draws: every character of the
// book's text is drawn once, on a page that holds it, and pages are filled the way a printed
// book fills them.
class TestBookLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the rows that the same-named test reads with QFETCH, and QTest runs
    // that test once per row.
    void pagesCoverTheText_data();
    void pagesCoverTheText();
    void pageEndsInsideParagraph();
    void headingNeverEndsPage_data();
    void headingNeverEndsPage();
    void volumeHeadingStandsAlone();
    void facingPagesEndOnOneRow_data();
    void facingPagesEndOnOneRow();
    void drawnLinesReachTheRightEdge();
    void highlightCoversWhatIsDrawn_data();
    void highlightCoversWhatIsDrawn();
    void settingsChangeThePage();
    void wrappedLinesAreJoined_data();
    void wrappedLinesAreJoined();
    void cleanupRulesLeaveTextOut_data();
    void cleanupRulesLeaveTextOut();
    void aReplacementIsDrawnInPlaceOfItsSpan_data();
    void aReplacementIsDrawnInPlaceOfItsSpan();
    void theLineDrawnIsTheLineReplaced_data();
    void theLineDrawnIsTheLineReplaced();
    void spanRulesSeeTheParagraphFromItsStart_data();
    void spanRulesSeeTheParagraphFromItsStart();

private:
    // These fixtures are shared by the tests: the sample book, a page format 320 px wide of a
    // chosen height, and a style with book setting on.
    static QString book();
    static PageFormat format(int height, bool chaptersStartPages, TypesetStyle style = bookStyle());
    static TypesetStyle bookStyle();
};

namespace {

// Made once the application has set up its font substitutions, as the page widget's is.
QFont font()
{
    // Every format in these tests uses this 14 pt font, so character widths and line heights are
    // the same from test to test.
    return QFont(QStringLiteral("Microsoft YaHei"), 14);
}

// Pages travel with the headings they were cut with, because linesOfPage needs both.
struct Cut
{
    // The pages in order. The tests check that, concatenated, they give the text back with one
    // newline added.
    std::vector<QString> pages;
    // Headings with offsets into the whole text, compared against Paginator::offsetOfPage in
    // facingPagesEndOnOneRow.
    std::vector<Chapter> headings;
};

// Headings are detected before cutting because paginate takes them, and the same list is kept for
// laying the pages out later.
Cut cut(const QString &text, const PageFormat &format)
{
    const std::vector<Chapter> headings = ChapterDetector::detect(text);
    return { Paginator(format).paginate(text, headings), headings };
}

// Drawn images are the text area plus 60 px each way, so this 30 px offset leaves an equal white
// margin on every side.
const QPoint Origin(30, 30);

QImage drawn(const QString &page, const PageFormat &format, const std::vector<PlacedLine> &lines)
{
    // The image is opaque RGB, filled white before drawing, so any pixel below the ink threshold
    // came from the text.
    QImage image(format.textArea + QSize(60, 60), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // No cleanup rules are passed to this layout, unlike the one in drawnOffsets.
    const BookLayout layout(format.font, QSizeF(format.textArea), format.style, format.chaptersStartPages);
    // The lines passed in must have been laid out with the same format, because the renderer takes
    // their positions as given.
    PageRenderer::draw(painter, QRectF(QRect(Origin, format.textArea)), page, layout, lines);
    return image;
}

// The rightmost column holding ink between two rows, or -1.
int rightmostInk(const QImage &image, int top, int bottom)
{
    // Columns are scanned from the right edge inward, and the rows in each are clamped to the
    // image. The first dark pixel ends the search. Example: in a 380 px wide image with ink at x
    // 349, thirty white columns are passed before 349 is returned.
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = qMax(top, 0); y < qMin(bottom, image.height()); ++y) {
            // The gray cut of 160 lets faint antialiased fringes count as blank.
            if (qGray(image.pixel(x, y)) < 160)
                return x;
        }
    }
    return -1;
}

// The offsets in the whole text of the characters drawn on its pages.
QSet<qsizetype> drawnOffsets(const Cut &cut, const PageFormat &format)
{
    // This layout, unlike the ones in drawn and linesOf, gets the format's cleanup rules, or
    // LineCleaner::builtInRules when the format sets none. Text those rules leave out therefore
    // shows up as offsets missing from the result.
    const BookLayout layout(format.font, QSizeF(format.textArea), format.style, format.chaptersStartPages,
                            format.cleanupRules.value_or(LineCleaner::builtInRules()));
    QSet<qsizetype> drawn;
    // Offset in the whole text of the current page's first character.
    qsizetype pageStart = 0;
    for (int page = 0; page < int(cut.pages.size()); ++page) {
        for (const PlacedLine &line : layout.linesOfPage(cut.pages, page, cut.headings)) {
            for (qsizetype i = line.start; i < line.end; ++i) {
                // x is indexed from the line's start, and a negative entry marks a character the
                // layout does not draw.
                if (line.x[size_t(i - line.start)] >= 0.0)
                    drawn.insert(pageStart + i);
            }
        }
        // Summing page lengths gives the next page's offset because the pages concatenate back to
        // the text.
        pageStart += cut.pages[size_t(page)].size();
    }
    return drawn;
}

// What a page's lines draw: the page's own characters, or what replaces them.
QString shownText(QStringView page, const std::vector<PlacedLine> &lines)
{
    // Each drawn character contributes the replacement at its index in line.shown when one is
    // there and not null, or else the page's own character. Indexes past the end of shown fall
    // back to the page. Example: for 她说（求收藏）好。 with （求收藏） replaced by ！, the first place draws ！
    // and the other four are not drawn, giving 她说！好。
    QString shown;
    for (const PlacedLine &line : lines) {
        for (qsizetype i = line.start; i < line.end; ++i) {
            const qsizetype k = i - line.start;
            if (line.x[size_t(k)] >= 0.0)
                shown += k < line.shown.size() && !line.shown[k].isNull() ? line.shown[k] : page[i];
        }
    }
    return shown;
}

// A new BookLayout is built on each call, so nothing carries from one page to the next beyond the
// pages and headings passed in.
std::vector<PlacedLine> linesOf(const Cut &cut, const PageFormat &format, int page)
{
    const BookLayout layout(format.font, QSizeF(format.textArea), format.style, format.chaptersStartPages);
    return layout.linesOfPage(cut.pages, page, cut.headings);
}

}

// Every TypesetStyle field other than book keeps its default. settingsChangeThePage takes those
// defaults as the normal spacing.
TypesetStyle TestBookLayout::bookStyle()
{
    TypesetStyle style;
    style.book = true;
    return style;
}

PageFormat TestBookLayout::format(int height, bool chaptersStartPages, TypesetStyle style)
{
    // The width stays at 320 px in every test, so only the height and the style vary.
    return { font(), QSize(320, height), chaptersStartPages, style };
}

// Chapters with paragraphs short and long, indented with ideographic spaces or not, blank
// lines between some, a watermark line, spaces at line ends.
QString TestBookLayout::book()
{
    // The counter n runs across the whole book, so each paragraph takes the next run of these
    // seven sentences in turn.
    const QStringList sentences = {
        QStringLiteral("雨下了整整一夜，到天亮才停。"), QStringLiteral("院子里的石榴树落了一地的花，红得像胭脂。"),
        QStringLiteral("她推开窗，说：「今年的花开得早——也谢得早……」"), QStringLiteral("没有人回答她。"),
        QStringLiteral("远处传来几声鸡叫，接着是挑水人的扁担吱呀吱呀地响过巷口。"),
        QStringLiteral("他用Qt 6写了一个阅读器，能读GB18030的书。"), QStringLiteral("《山居笔记》放在桌上。")
    };
    // The book opens with a volume heading and a blank line. volumeHeadingStandsAlone expects that
    // heading alone on its page when chapters start pages.
    QString text = QStringLiteral("第一卷 春\n\n");
    int n = 0;
    // Twelve chapters give enough text for several pages at every height the tests use.
    for (int chapter = 1; chapter <= 12; ++chapter) {
        text += QStringLiteral("第%1章 花开\n").arg(chapter);
        // Each chapter has 2 + chapter % 4 paragraphs, so 2 to 5: chapter 1 has 3 and chapter 4
        // has 2.
        for (int paragraph = 0; paragraph < 2 + chapter % 4; ++paragraph) {
            // Odd paragraphs are indented with two ideographic spaces and even ones with two ASCII
            // spaces. pagesCoverTheText expects neither kind to be drawn.
            text += paragraph % 2 ? QStringLiteral("　　") : QStringLiteral("  ");
            // A paragraph has 1 + (7·chapter + 3·paragraph) mod 9 sentences, between 1 and 9.
            // Chapter 5's second paragraph uses mod 60 instead: 35 + 3 = 38, so it gets 39
            // sentences and runs across pages.
            const int count = 1 + (chapter * 7 + paragraph * 3) % (chapter == 5 && paragraph == 1 ? 60 : 9);
            for (int s = 0; s < count; ++s)
                text += sentences[n++ % sentences.size()];
            // The second paragraph of each chapter ends with trailing spaces and two blank lines,
            // to check that neither is drawn.
            text += paragraph == 1 ? QStringLiteral("  \n\n\n") : QStringLiteral("\n");
        }
        // One watermark line comes after chapter 3, for the built-in cleanup rules to drop.
        if (chapter == 3)
            text += QStringLiteral("www.example.net\n");
        // A second volume heading follows chapter 6, making the two that volumeHeadingStandsAlone
        // counts.
        if (chapter == 6)
            text += QStringLiteral("第二卷 夏\n");
    }
    // The text ends without a newline. The tests expect the pages to join back to it with one
    // newline added.
    text += QStringLiteral("全书完");
    return text;
}

void TestBookLayout::pagesCoverTheText_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("chaptersStartPages");
    // Four heights, each with chapters starting pages and with chapters running on, for eight
    // rows.
    for (int height : { 180, 257, 400, 611 }) {
        QTest::addRow("%d px, chapters start pages", height) << height << true;
        QTest::addRow("%d px, chapters run on", height) << height << false;
    }
}

// The pages join back to the text, and the characters their lines draw are those of the
// text's paragraphs, each once, and nothing else: not the spaces around a paragraph, not
// blank or watermark lines. Every line lies inside the text area, and every page starts
// with a line at its top.
void TestBookLayout::pagesCoverTheText()
{
    QFETCH(int, height);
    QFETCH(bool, chaptersStartPages);
    const QString text = book();
    const PageFormat pageFormat = format(height, chaptersStartPages);
    const Cut pages = cut(text, pageFormat);
    // The book must fill several pages for breaks within and between paragraphs to come up.
    QVERIFY(pages.pages.size() > 3);
    QCOMPARE(Paginator::textOf(pages.pages), text + u'\n');

    // The expected set holds the offset of every character in a line that no rule drops, once
    // spaces are trimmed from both ends of the line.
    std::set<qsizetype> expected;
    // A default-constructed cleaner is used here, and only to tell whether a whole line is
    // dropped.
    const LineCleaner cleaner;
    qsizetype lineStart = 0;
    for (QStringView line : Paginator::paragraphsOf(text)) {
        qsizetype first = 0;
        qsizetype end = line.size();
        while (first < end && BookLayout::isSpace(line[first]))
            ++first;
        while (end > first && BookLayout::isSpace(line[end - 1]))
            --end;
        // A negative droppingRule means that no rule drops this line.
        if (cleaner.droppingRule(line) < 0) {
            for (qsizetype i = first; i < end; ++i)
                expected.insert(lineStart + i);
        }
        // The +1 skips the newline that paragraphsOf split on, so lineStart stays an offset into
        // text.
        lineStart += line.size() + 1;
    }
    std::set<qsizetype> drawn;
    for (int page = 0; page < int(pages.pages.size()); ++page) {
        const qsizetype pageStart = Paginator::offsetOfPage(pages.pages, page);
        const std::vector<PlacedLine> lines = linesOf(pages, pageFormat, page);
        // No page may be empty of lines. The page's text is printed if one is.
        QVERIFY2(!lines.empty(), qPrintable(pages.pages[size_t(page)]));
        // A page starts at the top unless it starts with a heading, which may be set lower down,
        // as a volume heading is.
        QVERIFY(lines.front().top == 0.0 || lines.front().heading);
        for (const PlacedLine &line : lines) {
            // The 1e-6 allows for rounding when line tops and heights are summed.
            QVERIFY2(line.top + line.height <= height + 1e-6,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(line.top).arg(line.height).arg(pages.pages[size_t(page)])));
            for (qsizetype i = line.start; i < line.end; ++i) {
                if (line.x[size_t(i - line.start)] >= 0.0)
                    QVERIFY2(drawn.insert(pageStart + i).second, qPrintable(text.mid(pageStart + i, 10)));
            }
        }
    }
    std::vector<qsizetype> missing;
    // set_difference needs sorted ranges, which std::set provides. Here missing holds the expected
    // offsets that were never drawn.
    std::set_difference(expected.begin(), expected.end(), drawn.begin(), drawn.end(), std::back_inserter(missing));
    std::vector<qsizetype> extra;
    // The extra list holds offsets that were drawn but are blank, indent, or dropped text.
    std::set_difference(drawn.begin(), drawn.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    // On failure, 20 characters from the first missing or extra offset are printed.
    QVERIFY2(missing.empty(), qPrintable(missing.empty() ? QString() : text.mid(missing.front(), 20)));
    QVERIFY2(extra.empty(), qPrintable(extra.empty() ? QString() : text.mid(extra.front(), 20)));
}

// With chapters running on at 257 px, each page that breaks inside a paragraph must be full and
// justified, and the next page must go on without an indent.
void TestBookLayout::pageEndsInsideParagraph()
{
    const PageFormat pageFormat = format(257, false);
    const Cut pages = cut(book(), pageFormat);
    int inside = 0;
    for (size_t page = 0; page + 1 < pages.pages.size(); ++page) {
        // A page ending in a newline breaks between paragraphs, so it is skipped.
        if (pages.pages[page].endsWith(u'\n'))
            continue;
        ++inside;
        // The last line before the break is stretched to the edge like any line but a
        // paragraph's last, and the next page goes on without an indent.
        const std::vector<PlacedLine> before = linesOf(pages, pageFormat, int(page));
        const std::vector<PlacedLine> after = linesOf(pages, pageFormat, int(page) + 1);
        // This layout is used only for its lineHeight.
        const BookLayout layout(font(), QSizeF(pageFormat.textArea), pageFormat.style, false);
        const PlacedLine &last = before.back();
        // The last line before a break inside a paragraph must end within half a pixel of the text
        // area's width.
        QVERIFY(qAbs(last.right - pageFormat.textArea.width()) < 0.5);
        // The next page must start at its first character, with x 0, and so carries no paragraph
        // indent.
        QCOMPARE(after.front().start, 0);
        QCOMPARE(after.front().x.front(), 0.0);
        // The room left under the last line must be less than one line height, so no further line
        // could have fit.
        const qreal spare = pageFormat.textArea.height() - (last.top + last.height);
        QVERIFY(spare < layout.lineHeight());
    }
    // At least one page must break inside a paragraph, or the checks above would never have run.
    QVERIFY(inside > 0);
}

void TestBookLayout::headingNeverEndsPage_data()
{
    QTest::addColumn<int>("height");
    // The rows run from 300 px to 636 px in 7 px steps, 49 heights in all, so a heading lands near
    // a page's foot at some of them.
    for (int height = 300; height < 640; height += 7)
        QTest::addRow("%d px", height) << height;
}

// With chapters running on, a heading that would be last on its page moves on to the next
// page with the first lines of its text.
void TestBookLayout::headingNeverEndsPage()
{
    QFETCH(int, height);
    const PageFormat pageFormat = format(height, false);
    const Cut pages = cut(book(), pageFormat);
    for (int page = 0; page < int(pages.pages.size()); ++page) {
        const std::vector<PlacedLine> lines = linesOf(pages, pageFormat, page);
        // lastHeading stays equal to lines.size() when the page has no heading.
        size_t lastHeading = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].heading)
                lastHeading = i;
        }
        // Pages with no heading, and the book's last page, have nothing to check.
        if (lastHeading == lines.size() || page + 1 == int(pages.pages.size()))
            continue;
        // The heading and at least two lines after it must be on the page. Example: a heading at
        // index 5 of 8 lines leaves 3 and passes, while one at index 6 leaves 2 and fails.
        QVERIFY2(lines.size() - lastHeading > 2, qPrintable(pages.pages[size_t(page)]));
    }
}

void TestBookLayout::facingPagesEndOnOneRow_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("chaptersStartPages");
    QTest::addColumn<int>("paragraphSpacing");
    // Three heights times three paragraph spacings times two chapter settings give eighteen rows.
    // A spacing of 0 gives pages without paragraph gaps.
    for (int height : { 257, 400, 611 }) {
        for (int spacing : { 30, 0, 100 }) {
            QTest::addRow("%d px, spacing %d, chapters start pages", height, spacing) << height << true << spacing;
            QTest::addRow("%d px, spacing %d, chapters run on", height, spacing) << height << false << spacing;
        }
    }
}

// Every page the text runs on past ends on the same row, the last one a page of body lines
// alone fills, so the last lines of facing pages line up; each page keeps its characters,
// its top and its line pitch inside paragraphs. A page before a chapter ends where it ends.
void TestBookLayout::facingPagesEndOnOneRow()
{
    QFETCH(int, height);
    QFETCH(bool, chaptersStartPages);
    QFETCH(int, paragraphSpacing);
    TypesetStyle style = bookStyle();
    style.paragraphSpacing = paragraphSpacing;
    const PageFormat pageFormat = format(height, chaptersStartPages, style);
    const Cut pages = cut(book(), pageFormat);
    // Both layouts take the same arguments and differ only in facing pages, so the characters on
    // each line must match between them.
    const BookLayout single(font(), QSizeF(pageFormat.textArea), style, chaptersStartPages);
    BookLayout facing(font(), QSizeF(pageFormat.textArea), style, chaptersStartPages);
    facing.setFacingPages(true);
    // The line pitch of the facing layout is the step from one row to the next.
    const qreal pitch = facing.lineHeight();
    // lastRow is the bottom of the last whole line that a page of body lines alone can hold.
    // Example: at 400 px with a pitch of 23, floor(17.39) = 17 lines end at 391.
    const qreal lastRow = std::floor(height / pitch) * pitch;
    int runningOn = 0;
    int withGaps = 0;
    int unevenBefore = 0;
    for (int page = 0; page + 1 < int(pages.pages.size()); ++page) {
        const qsizetype next = Paginator::offsetOfPage(pages.pages, page + 1);
        // Pages followed by a new chapter are skipped and end where they end.
        if (std::any_of(pages.headings.begin(), pages.headings.end(),
                        [next](const Chapter &heading) { return heading.offset == next; }))
            continue;
        ++runningOn;
        const std::vector<PlacedLine> set = single.linesOfPage(pages.pages, page, pages.headings);
        const std::vector<PlacedLine> lines = facing.linesOfPage(pages.pages, page, pages.headings);
        // Facing mode may move lines down but must keep each line's characters, so the line counts
        // and the start and end of every line agree.
        QCOMPARE(lines.size(), set.size());
        const QString context = pages.pages[size_t(page)].left(12);
        bool hasGaps = false;
        QCOMPARE(lines.front().top, set.front().top);
        for (size_t k = 0; k < lines.size(); ++k) {
            QCOMPARE(lines[k].start, set[k].start);
            QCOMPARE(lines[k].end, set[k].end);
            if (k == 0)
                continue;
            // Gaps can only open up, never overlap. Where the single layout set two lines one
            // pitch apart, the facing layout must keep that pitch too.
            const qreal gap = lines[k].top - (lines[k - 1].top + lines[k - 1].height);
            QVERIFY2(gap > -1e-6, qPrintable(context));
            if (set[k].top - (set[k - 1].top + set[k - 1].height) < 1e-9)
                QVERIFY2(qAbs(gap) < 1e-6, qPrintable(context));
            else
                hasGaps = true;
        }
        // A page of one paragraph has no gap to even out: it keeps its pitch.
        if (!hasGaps)
            continue;
        ++withGaps;
        // A page with paragraph gaps must, in facing mode, end exactly on lastRow.
        QVERIFY2(qAbs(lines.back().top + lines.back().height - lastRow) < 1e-6, qPrintable(context));
        // Counts the pages whose single layout ended more than half a pixel off lastRow, where
        // facing mode really moved lines.
        if (qAbs(set.back().top + set.back().height - lastRow) > 0.5)
            ++unevenBefore;
    }
    QVERIFY(runningOn > 0);
    QVERIFY(withGaps > 0);
    // With paragraph spacing, some page must have been uneven before, or the test would prove
    // nothing about facing mode.
    if (paragraphSpacing > 0)
        QVERIFY(unevenBefore > 0);
}

void TestBookLayout::volumeHeadingStandsAlone()
{
    // At 400 px with chapters starting pages, each volume heading must fill its page alone.
    const PageFormat pageFormat = format(400, true);
    const Cut pages = cut(book(), pageFormat);
    int volumes = 0;
    for (int page = 0; page < int(pages.pages.size()); ++page) {
        // Pages holding a volume heading are found by the character and space that both volume
        // headings in book() share.
        if (!pages.pages[size_t(page)].contains(QStringLiteral("卷 ")))
            continue;
        ++volumes;
        const std::vector<PlacedLine> lines = linesOf(pages, pageFormat, page);
        QCOMPARE(lines.size(), size_t(1));
        QVERIFY(lines.front().heading);
        // The lone heading is set well below the page top.
        QVERIFY(lines.front().top > 100);
    }
    // Exactly two volume headings are found, the two book() writes.
    QCOMPARE(volumes, 2);

    // Where chapters run on, a volume heading is set like a chapter's, with text after it.
    const PageFormat runOn = format(400, false);
    const Cut runOnPages = cut(book(), runOn);
    // With chapters running on, the first page carries the opening heading and more than three
    // lines after it.
    QVERIFY(linesOf(runOnPages, runOn, 0).size() > 3);
}

// On the drawn page, every line but a paragraph's last ends at the text area's right edge:
// its last character's ink lies within an em of it, and none lies beyond.
void TestBookLayout::drawnLinesReachTheRightEdge()
{
    const PageFormat pageFormat = format(400, false);
    const Cut pages = cut(book(), pageFormat);
    const BookLayout layout(pageFormat.font, QSizeF(pageFormat.textArea), pageFormat.style, false);
    // One ideograph's advance serves as an em, the margin allowed between a justified line's ink
    // and the edge.
    const int em = QFontMetrics(pageFormat.font).horizontalAdvance(QChar(0x4E2D));
    // The text area's right edge in image coordinates.
    const int right = Origin.x() + pageFormat.textArea.width();
    int stretched = 0;
    // Only the first six pages are drawn, to keep the pixel scans short.
    for (int page = 0; page < 6; ++page) {
        const std::vector<PlacedLine> lines = linesOf(pages, pageFormat, page);
        const QImage image = drawn(pages.pages[size_t(page)], pageFormat, lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            const PlacedLine &line = lines[i];
            // The top is rounded up and the bottom down, so rows belonging to neighbouring lines
            // are kept out of the scan.
            const int top = Origin.y() + qCeil(line.top);
            const int ink = rightmostInk(image, top, top + qFloor(line.height));
            QVERIFY(ink <= right);
            const QString &text = pages.pages[size_t(page)];
            // A line ends its paragraph when only blanks lie between its end and the next newline.
            // Without a later newline on the page it counts as a line broken mid-paragraph.
            const qsizetype lineEnd = text.indexOf(u'\n', line.end);
            const bool endsParagraph = lineEnd >= 0 && text.mid(line.end, lineEnd - line.end).trimmed().isEmpty();
            if (line.heading || endsParagraph)
                continue;
            ++stretched;
            QVERIFY2(ink > right - em, qPrintable(text.mid(line.start, line.end - line.start)));
        }
    }
    // More than twenty justified lines must have been checked.
    QVERIFY(stretched > 20);
}

void TestBookLayout::highlightCoversWhatIsDrawn_data()
{
    QTest::addColumn<bool>("inHeading");
    QTest::addColumn<int>("lines");
    QTest::newRow("in a line") << false << 1;
    QTest::newRow("across lines") << false << 3;
    // The heading row checks a highlight that falls inside a heading line.
    QTest::newRow("in a heading") << true << 1;
}

// Drawing the page again with other characters of the same width in the stretch changes
// pixels only inside the rectangles given for it.
void TestBookLayout::highlightCoversWhatIsDrawn()
{
    QFETCH(bool, inHeading);
    QFETCH(int, lines);
    const PageFormat pageFormat = format(400, false);
    const Cut pages = cut(book(), pageFormat);
    int page = 0;
    std::vector<PlacedLine> placed;
    size_t first = 0;
    // Pages are searched for one with a heading. The heading row takes a heading past the first
    // page, and the other rows need at least lines + 1 body lines after the heading. The QVERIFY
    // stops the search at the last page.
    for (;; ++page) {
        QVERIFY(page < int(pages.pages.size()));
        placed = linesOf(pages, pageFormat, page);
        const auto heading = std::find_if(placed.begin(), placed.end(),
                                          [](const PlacedLine &line) { return line.heading; });
        // By default the highlight starts on the line after the heading.
        first = size_t(heading - placed.begin()) + 1;
        if (inHeading && heading != placed.end() && page > 0) {
            first = size_t(heading - placed.begin());
            break;
        }
        if (!inHeading && heading != placed.end() && first + size_t(lines) < placed.size())
            break;
    }
    // The stretch starts one character into the chosen line. For one line it is 3 characters long;
    // otherwise it runs through the second character of the line lines - 1 below. Example: for
    // three lines starting at s0 and s2, it covers s0 + 1 up to s2 + 1.
    const qsizetype start = placed[first].start + 1;
    const qsizetype length = lines == 1 ? 3 : placed[first + size_t(lines) - 1].start + 2 - start;
    const QString text = pages.pages[size_t(page)];
    QString changed = text;
    // Only characters from U+4E00 up to U+9FFF are swapped for one fixed ideograph, so widths stay
    // the same and punctuation is left alone.
    for (int i = start; i < start + length; ++i) {
        if (changed[i].unicode() >= 0x4E00 && changed[i].unicode() < 0xA000)
            changed[i] = QChar(0x53E3);
    }
    // The stretch must have contained at least one ideograph, or both images would be the same.
    QVERIFY(changed != text);
    // Both drawings use the lines laid out for the original page, so only the glyphs differ.
    const QImage before = drawn(text, pageFormat, placed);
    const QImage after = drawn(changed, pageFormat, placed);
    const BookLayout layout(pageFormat.font, QSizeF(pageFormat.textArea), pageFormat.style, false);
    const QList<QRectF> rects = PageRenderer::rectsOf(QRectF(QRect(Origin, pageFormat.textArea)), text,
                                                      layout, placed, start, length);
    // rectsOf must give one rectangle for each line that the stretch touches.
    QCOMPARE(rects.size(), lines);
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            const bool inside = std::any_of(rects.begin(), rects.end(), [x, y](const QRectF &rect) {
                // A changed pixel counts as inside when its centre falls within a rectangle grown
                // by one pixel, which lets antialiased glyph edges spill a little.
                return rect.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5));
            });
            QVERIFY2(inside, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestBookLayout::cleanupRulesLeaveTextOut_data()
{
    QTest::addColumn<CleanupRule>("rule");
    QTest::addColumn<bool>("builtInsOn");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("shown");

    // This rule drops any whole line matching the regular expression.
    const CleanupRule endMark{ QStringLiteral("end"), CleanupRule::Kind::RegularExpression, QStringLiteral("本章完.*"),
                               CleanupRule::Scope::WholeLine, QString(), true };
    // This rule leaves out only the matched span, inside its line.
    const CleanupRule plea{ QStringLiteral("plea"), CleanupRule::Kind::PlainText, QStringLiteral("（求收藏）"),
                            CleanupRule::Scope::Span, QString(), true };
    // This copy of endMark is switched off, so its target must still be drawn.
    CleanupRule turnedOff = endMark;
    turnedOff.enabled = false;
    QTest::newRow("line dropped") << endMark << true << QStringLiteral("本章完（二）") << false;
    QTest::newRow("span left out") << plea << true << QStringLiteral("（求收藏）") << false;
    QTest::newRow("rule turned off") << turnedOff << true << QStringLiteral("本章完（二）") << true;
    // The plea rule has no effect on the watermark, so these two rows test only the built-in
    // rules, switched on and off.
    QTest::newRow("watermark, built-ins on") << plea << true << QStringLiteral("www.example.net") << false;
    QTest::newRow("watermark, built-ins off") << plea << false << QStringLiteral("www.example.net") << true;
}

// What a rule leaves out is not drawn, and the pages still join to the text, so every
// place stays where it was.
void TestBookLayout::cleanupRulesLeaveTextOut()
{
    QFETCH(CleanupRule, rule);
    QFETCH(bool, builtInsOn);
    QFETCH(QString, target);
    QFETCH(bool, shown);
    std::vector<CleanupRule> rules = LineCleaner::builtInRules();
    // The built-in rules are switched on or off together, and then the row's rule is added after
    // them.
    for (CleanupRule &builtIn : rules)
        builtIn.enabled = builtInsOn;
    rules.push_back(rule);
    PageFormat pageFormat = format(300, false);
    pageFormat.cleanupRules = rules;
    QString text = book();
    // Every copy of the sentence in the book gets the span appended and a new line after it. The
    // sentence recurs as the counter cycles, so the target appears several times.
    text.replace(QStringLiteral("没有人回答她。"), QStringLiteral("没有人回答她（求收藏）。\n本章完（二）"));
    const Cut pages = cut(text, pageFormat);
    // Leaving text out must not change the page strings, which still join to the text.
    QCOMPARE(Paginator::textOf(pages.pages), text + u'\n');
    const QSet<qsizetype> drawn = drawnOffsets(pages, pageFormat);
    int found = 0;
    // Every occurrence of the target is checked, character by character.
    for (qsizetype at = text.indexOf(target); at >= 0; at = text.indexOf(target, at + 1), ++found) {
        for (qsizetype i = at; i < at + target.size(); ++i)
            QCOMPARE(drawn.contains(i), shown);
        // The text around it is drawn whatever the rule.
        if (text[at - 1] != u'\n')
            QVERIFY(drawn.contains(at - 1));
    }
    QVERIFY(found > 0);
}

void TestBookLayout::aReplacementIsDrawnInPlaceOfItsSpan_data()
{
    QTest::addColumn<CleanupRule>("rule");
    QTest::addColumn<QString>("drawn");

    // The replacement is shorter than the span: it is drawn in the span's first place and the
    // other places are not drawn.
    QTest::newRow("plain text") << CleanupRule{ QStringLiteral("plea"), CleanupRule::Kind::PlainText, QStringLiteral("（求收藏）"),
                                                CleanupRule::Scope::Span, QStringLiteral("！"), true }
                                << QStringLiteral("她说！好。");
    // The replacement \1 refers back to the captured group, so the group's two characters fill the
    // span's first two places.
    QTest::newRow("expression with a group")
            << CleanupRule{ QStringLiteral("brackets"), CleanupRule::Kind::RegularExpression, QStringLiteral("（求(收藏)）"),
                            CleanupRule::Scope::Span, QStringLiteral("\\1"), true }
            << QStringLiteral("她说收藏好。");
    // A five-character replacement for a three-character span is cut to three characters, while
    // the brackets outside the match stay.
    QTest::newRow("longer replacement, cut to the span")
            << CleanupRule{ QStringLiteral("long"), CleanupRule::Kind::PlainText, QStringLiteral("求收藏"),
                            CleanupRule::Scope::Span, QStringLiteral("一二三四五"), true }
            << QStringLiteral("她说（一二三）好。");
}

// The page's text stays the file's; what replaces a span is drawn in its first characters'
// places, the rest of it not at all.
void TestBookLayout::aReplacementIsDrawnInPlaceOfItsSpan()
{
    QFETCH(CleanupRule, rule);
    QFETCH(QString, drawn);
    const QString page = QStringLiteral("她说（求收藏）好。\n");
    const PageFormat pageFormat = format(300, false);
    // The rule list holds only the row's rule.
    const BookLayout layout(pageFormat.font, QSizeF(pageFormat.textArea), pageFormat.style, false, { rule });
    // A single page with no headings, so the line is laid out on its own.
    const std::vector<PlacedLine> lines = layout.linesOfPage(std::vector<QString>{ page }, 0, {});
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(shownText(page, lines), drawn);
}

void TestBookLayout::theLineDrawnIsTheLineReplaced_data()
{
    QTest::addColumn<CleanupRule>("rule");
    QTest::addColumn<QString>("line");

    using Kind = CleanupRule::Kind;
    // Builds an enabled span rule with an empty name.
    const auto span = [](Kind kind, const QString &pattern, const QString &replacement) {
        return CleanupRule{ {}, kind, pattern, CleanupRule::Scope::Span, replacement, true };
    };
    // Matches that sit next to each other.
    QTest::newRow("text repeated") << span(Kind::PlainText, QStringLiteral("哈"), QStringLiteral("呵"))
                                   << QStringLiteral("他哈哈哈地笑了。");
    // Each digit is its own match.
    QTest::newRow("digits") << span(Kind::RegularExpression, QStringLiteral("\\d"), QStringLiteral("#"))
                            << QStringLiteral("电话1234号。");
    // The pattern can match an empty string anywhere. The expected text is whatever
    // LineCleaner::replaced makes of that.
    QTest::newRow("empty matches") << span(Kind::RegularExpression, QStringLiteral("x*"), QStringLiteral("#"))
                                   << QStringLiteral("电话1234号。");
    // An empty replacement removes each bracket, including two matches with only one character
    // between them.
    QTest::newRow("left out side by side") << span(Kind::RegularExpression, QStringLiteral("[（）]"), QString())
                                           << QStringLiteral("他（笑）了。");
}

// Matches side by side are each replaced where they stand.
void TestBookLayout::theLineDrawnIsTheLineReplaced()
{
    QFETCH(CleanupRule, rule);
    QFETCH(QString, line);
    const PageFormat pageFormat = format(300, false);
    const BookLayout layout(pageFormat.font, QSizeF(pageFormat.textArea), pageFormat.style, false, { rule });
    const QString page = line + u'\n';
    const std::vector<PlacedLine> lines = layout.linesOfPage(std::vector<QString>{ page }, 0, {});
    // The drawn text must equal the cleaner's replacement of the line without its newline, so the
    // layout and LineCleaner agree.
    QCOMPARE(shownText(page, lines), LineCleaner({ rule }).replaced(line));
}

void TestBookLayout::spanRulesSeeTheParagraphFromItsStart_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");

    // The ^ anchor matches only at the paragraph's start, not at the start of the second page.
    QTest::newRow("anchored at the start") << QStringLiteral("^他") << QString();
    // The lookbehind needs the full stop at the end of the first page to match the 他 that opens
    // the second.
    QTest::newRow("looking behind") << QStringLiteral("(?<=。)他") << QStringLiteral("她");
}

// A paragraph running on to the next page, that page starting with a sentence: the rules
// draw on each page what they left of the whole paragraph when it was measured.
void TestBookLayout::spanRulesSeeTheParagraphFromItsStart()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    const CleanupRule rule{ {}, CleanupRule::Kind::RegularExpression, pattern, CleanupRule::Scope::Span, replacement, true };
    // At a height of 40 px a page holds only a few lines, so one short paragraph spans pages.
    PageFormat pageFormat = format(40, false);
    pageFormat.cleanupRules = std::vector<CleanupRule>{ rule };
    QString paragraph;
    Cut pages;
    // The run of 走 grows until the second page starts with the second sentence's 他, giving up at
    // 59.
    for (int length = 1; length < 60 && (pages.pages.size() < 2 || !pages.pages[1].startsWith(u'他')); ++length) {
        paragraph = QStringLiteral("他") + QString(length, u'走') + QStringLiteral("。他坐下了，看着河水。");
        pages = cut(paragraph, pageFormat);
    }
    QVERIFY(pages.pages[1].startsWith(u'他'));

    const BookLayout layout(pageFormat.font, QSizeF(pageFormat.textArea), pageFormat.style, false, { rule });
    QString shown;
    // The pages' drawn text is collected in order, with no headings passed.
    for (int page = 0; page < int(pages.pages.size()); ++page)
        shown += shownText(pages.pages[size_t(page)], layout.linesOfPage(pages.pages, page, {}));
    // The result must equal the cleaner run on the whole paragraph at once. The ^ anchor must not
    // fire again on page two, and the lookbehind must see page one's full stop.
    QCOMPARE(shown, LineCleaner({ rule }).replaced(paragraph));
}

// Wider spacing takes more pages; narrower takes fewer.
void TestBookLayout::settingsChangeThePage()
{
    // Loose doubles line spacing and adds paragraph spacing. Tight takes away paragraph spacing
    // and the indent.
    TypesetStyle loose = bookStyle();
    loose.lineSpacing = 200;
    loose.paragraphSpacing = 100;
    TypesetStyle tight = bookStyle();
    tight.lineSpacing = 100;
    tight.paragraphSpacing = 0;
    tight.indent = 0;
    // The page count at the default style is the baseline for both comparisons.
    const size_t normal = cut(book(), format(400, false)).pages.size();
    QVERIFY(cut(book(), format(400, false, loose)).pages.size() > normal);
    QVERIFY(cut(book(), format(400, false, tight)).pages.size() < normal);
}

namespace {

// A book as an old editor saved it: each paragraph's lines as given, and where each paragraph
// starts once its leading spaces are passed.
struct WrappedBook
{
    // The file text, with paragraphs and their wrapped lines separated by single newlines.
    QString text;
    // Offsets of each paragraph's first character after its indent. Rows where lines are joined
    // expect each of these to start a laid-out line.
    std::vector<qsizetype> paragraphStarts;

    // A newline is added first unless this is the first paragraph. Then comes the indent, then the
    // start is recorded, then the lines are joined with newlines.
    void add(const QStringList &lines, const QString &indent = {})
    {
        if (!text.isEmpty())
            text += u'\n';
        text += indent;
        paragraphStarts.push_back(text.size());
        text += lines.join(u'\n');
    }
    // Followed by add's own newline, each call leaves one empty line. Example: "A", then a blank
    // line, then add of "B" gives "A\n\nB".
    void addBlankLine() { text += u'\n'; }
};

// Splits a paragraph into file lines. Without words it cuts fixed-width chunks; with words it
// breaks greedily at spaces.
QStringList wrappedAt(const QString &paragraph, int width, bool byWords)
{
    QStringList lines;
    if (!byWords) {
        for (qsizetype i = 0; i < paragraph.size(); i += width)
            lines << paragraph.mid(i, width);
        return lines;
    }
    QString line;
    for (const QString &word : paragraph.split(u' ')) {
        // The line is closed when the next word plus a space would exceed the width. A word longer
        // than the width still goes on a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            // Some editors leave the space the line broke at.
            lines << line + (lines.size() % 3 == 1 ? QStringLiteral(" ") : QString());
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last partial line is always added, even when it is short.
    return lines << line;
}

const QString ChineseStory = QStringLiteral(
        "渡口的老船夫每天天不亮就起来，先把船里的积水舀干净，再把缆绳从柳树上解下来，"
        "等着第一个过河的人。他撑了三十多年的船，河里哪一块石头在什么地方，他闭着眼睛也知道，"
        "可是今年春天的水涨得特别快，连他也不敢大意。");
const QString EnglishStory = QStringLiteral(
        "The ferryman rose before dawn every day, bailed the night's rain out of his boat, untied "
        "the rope from the willow and waited for the first traveller of the morning. He had poled "
        "across that river for thirty years and knew every stone in it, yet this spring the water "
        "rose so fast that even he went carefully.");

WrappedBook hardWrappedBook(bool english)
{
    WrappedBook book;
    const QString story = english ? EnglishStory : ChineseStory;
    // Each of the four chapters has a one-line heading and three paragraphs taking half, three
    // quarters and all of the story, wrapped at 30 characters for Chinese and 68 for English.
    for (int chapter = 1; chapter <= 4; ++chapter) {
        book.add({ english ? QStringLiteral("Chapter %1").arg(chapter) : QStringLiteral("第%1章 渡口").arg(chapter) });
        for (int paragraph = 0; paragraph < 3; ++paragraph) {
            const QString text = story.left(story.size() * (paragraph + 2) / 4);
            const QStringList lines = wrappedAt(text, english ? 68 : 30, english);
            const QString indent = english ? QString() : QStringLiteral("　　");
            // In chapter 3's last paragraph a watermark line sits after the first wrapped line,
            // and the rest of the paragraph is added without an indent.
            if (chapter == 3 && paragraph == 2) {
                // A site's watermark amid a paragraph's lines.
                book.add(lines.mid(0, 1), indent);
                book.add({ QStringLiteral("www.example.net") });
                book.add(lines.mid(1));
            } else {
                book.add(lines, indent);
            }
            // Two blank lines follow each chapter's second paragraph.
            if (paragraph == 1) {
                book.addBlankLine();
                book.addBlankLine();
            }
        }
        // A two-item numbered list, one line per item, appears after English chapter 2. Its items
        // must each still start a line.
        if (english && chapter == 2) {
            book.add({ QStringLiteral("1. Bail the boat before dawn.") });
            book.add({ QStringLiteral("2. Untie the rope from the willow.") });
        }
    }
    return book;
}

WrappedBook verseBook()
{
    WrappedBook book;
    // Twelve short lines, each its own paragraph, with no blank lines between them.
    for (int stanza = 0; stanza < 6; ++stanza) {
        book.add({ QStringLiteral("河水涨了，柳树绿了，") });
        book.add({ QStringLiteral("老船夫的船还在渡口。") });
    }
    return book;
}

}

void TestBookLayout::wrappedLinesAreJoined_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<qsizetype>>("paragraphStarts");
    QTest::addColumn<bool>("joined");

    const WrappedBook chinese = hardWrappedBook(false);
    // Hard-wrapped Chinese must have its lines joined.
    QTest::newRow("chinese, hard-wrapped") << chinese.text << chinese.paragraphStarts << true;
    const WrappedBook english = hardWrappedBook(true);
    QTest::newRow("english, hard-wrapped, with a list") << english.text << english.paragraphStarts << true;
    const WrappedBook verse = verseBook();
    // Verse must keep every line.
    QTest::newRow("verse") << verse.text << verse.paragraphStarts << false;
    // Written a paragraph a line, each line its own paragraph whatever its length.
    WrappedBook unwrapped;
    // Twelve one-line paragraphs of 31 to 108 characters. Their differing lengths must not be read
    // as wrapping.
    for (int paragraph = 0; paragraph < 12; ++paragraph)
        unwrapped.add({ ChineseStory.left(30 + paragraph * 7) + QStringLiteral("。") }, QStringLiteral("　　"));
    QTest::newRow("a paragraph a line") << unwrapped.text << unwrapped.paragraphStarts << false;
}

// A hard-wrapped book is set with its wrapped lines joined: every line on the page but a
// paragraph's last reaches the right edge, where the file's short lines would leave it
// ragged, while each paragraph of the file still starts a line. Verse and books written a
// paragraph a line keep every line of the file. The pages still join back to the text.
void TestBookLayout::wrappedLinesAreJoined()
{
    QFETCH(QString, text);
    QFETCH(std::vector<qsizetype>, paragraphStarts);
    QFETCH(bool, joined);

    // The file's lines, which ParagraphFinder and ChapterDetector both read.
    const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
    // joinedLineEnds gives the offsets of the newlines to join, and the list is empty when the
    // file is not hard-wrapped.
    const std::vector<qsizetype> joins = ParagraphFinder(text, lines).joinedLineEnds();
    QCOMPARE(!joins.empty(), joined);
    const PageFormat pageFormat = format(300, true);
    const std::vector<Chapter> headings = ChapterDetector::detect(lines);
    const std::vector<QString> pages = Paginator(pageFormat).paginate(
            ParagraphFinder::joinedLines(text, lines, joins), headings);
    QCOMPARE(Paginator::textOf(pages), text + u'\n');

    const BookLayout layout(pageFormat.font, QSizeF(pageFormat.textArea), pageFormat.style, true);
    // A line ends its paragraph when, after any spaces, the text ends or reaches a newline that is
    // not joined. binary_search requires joins to be in ascending order.
    const auto endsParagraph = [&](qsizetype end) {
        while (end < text.size() && BookLayout::isSpace(text[end]))
            ++end;
        return end == text.size() || (text[end] == u'\n' && !std::binary_search(joins.begin(), joins.end(), end));
    };
    std::set<qsizetype> lineStarts;
    int fullLines = 0;
    for (int page = 0; page < int(pages.size()); ++page) {
        const qsizetype pageStart = Paginator::offsetOfPage(pages, page);
        // The joins are passed to the layout so that it can set joined lines as one paragraph.
        for (const PlacedLine &line : layout.linesOfPage(pages, page, headings, joins)) {
            lineStarts.insert(pageStart + line.start);
            if (line.heading || endsParagraph(pageStart + line.end))
                continue;
            ++fullLines;
            QVERIFY2(qAbs(line.right - pageFormat.textArea.width()) < 0.5,
                     qPrintable(text.mid(pageStart + line.start, line.end - line.start)));
        }
    }
    // A hard-wrapped book must yield at least one justified line.
    QVERIFY(fullLines > 0 || !joined);
    const LineCleaner cleaner;
    for (qsizetype start : paragraphStarts) {
        // The file line on which each recorded paragraph starts.
        const QStringView line = QStringView(text).sliced(start).split(u'\n').front();
        // A watermark line is neither joined nor drawn.
        QVERIFY2(lineStarts.count(start) == (cleaner.droppingRule(line) < 0), qPrintable(text.mid(start, 20)));
    }
}

LEXORIN_TEST_MAIN(TestBookLayout)
#include "tst_booklayout.moc"
