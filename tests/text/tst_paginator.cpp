/*
 * Tests Paginator, which cuts a book's text into page strings that join back to the text with each
 * line end made "\n" plus a final "\n", while each page drawn by PageRenderer stays inside its
 * format's text area. Helpers in the unnamed namespace build sample, generated and chaptered books
 * and measure pages by laying them out or painting them into images and scanning for ink. Tests
 * cover line-end handling, paragraphs longer than a page, finding a place again after the pages
 * are recut in another font, agreement of the fast line breaker with Qt's text layout, headings
 * that start pages in a bold face, blank lines at page tops, and measuring on several threads with
 * copies of the font.
 */
#include "bookdecoder.h"
#include "chapterdetector.h"
#include "measuringfonts.h"
#include "pagerenderer.h"
#include "paginator.h"
#include "testmain.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QThreadPool>

class TestPaginator : public QObject
{
    Q_OBJECT

private slots:
    void pagesHoldTheWholeTextAndFitTheirArea_data();
    void pagesHoldTheWholeTextAndFitTheirArea();
    void lineEndsDoNotChangeThePages();
    void paragraphTallerThanAPageGoesOnOverPages_data();
    void paragraphTallerThanAPageGoesOnOverPages();
    void textEndingInALineBreakEndsWithAnEmptyParagraph();
    void offsetsFindTheReadersPlaceAfterARecut();
    void simpleLineBreakingAgreesWithTheTextLayout_data();
    void simpleLineBreakingAgreesWithTheTextLayout();
    void paragraphsSplitAtEveryKindOfLineEnd_data();
    void paragraphsSplitAtEveryKindOfLineEnd();
    void headingsStartPagesThatFitWhenDrawn_data();
    void headingsStartPagesThatFitWhenDrawn();
    void withoutChapterBreaksPagesAreCutAsWithoutHeadings();
    void headingIsDrawnInTheHeadingFont();
    void passagesStartNoPages();
    void pagesShowTextFromTheirTopAndNoneIsBlank_data();
    void pagesShowTextFromTheirTopAndNoneIsBlank();
    void threadsMeasureWithCopiesOfTheFont_data();
    void threadsMeasureWithCopiesOfTheFont();
};

namespace {

// The format most tests use: a 14-point reading font in a 480×530 text area.
const PageFormat ReadingFormat{ QFont(QStringLiteral("Microsoft YaHei"), 14), QSize(480, 530) };

QString sampleBook(const QString &name)
{
    // Sample books come from the Qt resource system; a missing one gives an empty string, which a
    // test's check for empty text catches.
    QFile file(QStringLiteral(":/book/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return BookDecoder::decode(file.readAll()).text;
}

// Paragraphs of every length, from empty lines to ones that fill several pages, mixing
// Chinese, English words and long unbreakable runs.
QString generatedBook()
{
    // A fixed seed makes every call return the same book, so runs and rows built from separate
    // calls agree.
    QRandomGenerator random(20261210);
    const QString chinese = QStringLiteral("春风吹过山谷，溪水唱着歌，小鹿在林间奔跑。");
    const QString english = QStringLiteral("the quick brown fox jumps over a lazy dog ");
    QString text;
    for (int i = 0; i < 400; ++i) {
        // Each of the five kinds is equally likely; bounded(a, b) excludes b, so kind 3 repeats
        // the 21-character sentence 40 to 79 times, 840 to 1659 characters with no indent, and
        // kind 4 is an address followed by 60 to 199 x's that cannot be broken.
        const int kind = random.bounded(5);
        if (kind == 0)
            text += QString();
        else if (kind == 1)
            text += english.repeated(random.bounded(1, 30));
        else if (kind == 2)
            text += QStringLiteral("　　") + chinese.repeated(random.bounded(1, 12));
        else if (kind == 3)
            text += chinese.repeated(random.bounded(40, 80));
        else
            text += QStringLiteral("https://example.org/") + QString(random.bounded(60, 200), u'x');
        // Each paragraph, the last included, ends with CRLF, so the book ends with a line break.
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString normalizedLineEnds(QString text)
{
    // CRLF goes first so it becomes a single "\n"; then lone CRs do. "a\r\r\nb" becomes "a\r\nb"
    // and then "a\n\nb", two line ends.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

int drawnHeight(const PageFormat &format, const QString &page)
{
    // Blank lines at the page's top are not drawn, nor are those after its text, which only
    // a page before a heading or the book's last one ends with.
    QString visible = page.sliced(PageRenderer::blankLinesAtTop(page));
    while (!visible.isEmpty() && visible.back().isSpace())
        visible.chop(1);
    // The 1×1 image only gives the painter a device, so boundingRect uses the font's metrics;
    // nothing is drawn.
    QImage canvas(1, 1, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    painter.setFont(format.font);
    const QRectF area(QPointF(0, 0), format.textArea);
    // Laid out with the paginator's own text option and rounded up, so a page over its area by a
    // fraction of a pixel fails.
    return qCeil(painter.boundingRect(area, visible, Paginator::textOption()).height());
}

void verifyPages(const std::vector<QString> &pages, const QString &text, const PageFormat &format)
{
    // Pages must join to the text with "\n" line ends plus one "\n", since every paragraph on a
    // page ends with one.
    QString joined;
    for (const QString &page : pages)
        joined += page;
    QCOMPARE(joined, normalizedLineEnds(text) + u'\n');
    for (size_t i = 0; i < pages.size(); ++i) {
        QVERIFY2(drawnHeight(format, pages[i]) <= format.textArea.height(),
                 qPrintable(QStringLiteral("page %1 is %2 px tall")
                                    .arg(i)
                                    .arg(drawnHeight(format, pages[i]))));
    }
}

// A novel of short chapters, so that headings fall anywhere on what would be a page, with
// volumes, blank lines around headings and a heading after a paragraph taller than a page.
QString bookWithChapters(const QString &title)
{
    // Fixed seed, so the book is the same on each call and rows built from it can be compared.
    QRandomGenerator random(1210);
    const QString sentence = QStringLiteral("雨停了，街上的人又多了起来。");
    QString text = QStringLiteral("楔子\r\n　　") + sentence + QStringLiteral("\r\n");
    for (int chapter = 1; chapter <= 40; ++chapter) {
        // A volume heading and a blank line come before chapters 1, 16 and 31, numbered 1 to 3 by
        // chapter / 15 + 1.
        if (chapter % 15 == 1)
            text += QStringLiteral("第%1卷 远行\r\n\r\n").arg(chapter / 15 + 1);
        text += QStringLiteral("第%1章 %2\r\n").arg(chapter).arg(title);
        // Every third chapter has a blank line after its heading.
        if (chapter % 3 == 0)
            text += QStringLiteral("\r\n");
        // Chapter 20 has one paragraph of 400 fourteen-character sentences, 5602 characters with
        // its indent, far taller than a page; the others have 0 to 11 paragraphs of 1 to 8
        // sentences.
        const int paragraphs = chapter == 20 ? 1 : random.bounded(0, 12);
        for (int p = 0; p < paragraphs; ++p) {
            const int length = chapter == 20 ? 400 : random.bounded(1, 9);
            text += QStringLiteral("　　") + sentence.repeated(length) + QStringLiteral("\r\n");
        }
    }
    // The epilogue has no final line break.
    return text + QStringLiteral("尾声\r\n　　完。");
}

// Where a page's ink begins when PageRenderer draws it, in pixels from the area's top.
int inkTop(const PageFormat &format, const QString &page, bool startsWithHeading)
{
    // Drawn into an image exactly the size of the text area on white, so any non-white pixel is
    // ink.
    QImage canvas(format.textArea, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(Qt::black);
    PageRenderer::draw(painter, canvas.rect(), page, format.font, startsWithHeading);
    painter.end();
    // The first row holding ink is the ink's top; a page that draws nothing gives the canvas
    // height.
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        if (std::any_of(row, row + canvas.width(), [](QRgb pixel) { return pixel != qRgb(255, 255, 255); }))
            return y;
    }
    return canvas.height();
}

// How far down a page's ink reaches when PageRenderer draws it, in pixels from the area's top.
// Text that overflows its area is clipped, so it is drawn in an area taller than the page's:
// laid out from the top, it is placed the same.
int inkDepth(const PageFormat &format, const QString &page, bool startsWithHeading)
{
    // Taller by 400 px, so ink that would run past the page's bottom is drawn and measured.
    QImage canvas(format.textArea + QSize(0, 400), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setPen(Qt::black);
    PageRenderer::draw(painter, canvas.rect(), page, format.font, startsWithHeading);
    painter.end();
    // Scans up from the bottom; y + 1 counts rows down to and including the lowest inked row, 0 if
    // there is no ink.
    for (int y = canvas.height() - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        if (std::any_of(row, row + canvas.width(), [](QRgb pixel) { return pixel != qRgb(255, 255, 255); }))
            return y + 1;
    }
    return 0;
}

}

void TestPaginator::pagesHoldTheWholeTextAndFitTheirArea_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PageFormat>("format");

    // A 20-point font in a 300×260 area, so lines wrap often and pages hold few of them.
    const PageFormat small{ QFont(QStringLiteral("Microsoft YaHei"), 20), QSize(300, 260) };
    QTest::newRow("chinese sample") << sampleBook(QStringLiteral("星灯童话集.txt")) << ReadingFormat;
    QTest::newRow("english sample") << sampleBook(QStringLiteral("A Pocketful of Weather.txt"))
                                    << ReadingFormat;
    QTest::newRow("generated, reading format") << generatedBook() << ReadingFormat;
    QTest::newRow("generated, large font, small area") << generatedBook() << small;
}

void TestPaginator::pagesHoldTheWholeTextAndFitTheirArea()
{
    QFETCH(QString, text);
    QFETCH(PageFormat, format);
    QVERIFY(!text.isEmpty());

    verifyPages(Paginator(format).paginate(text), text, format);
}

void TestPaginator::lineEndsDoNotChangeThePages()
{
    // Three copies of one book, differing only in whether line ends are CRLF, LF or CR.
    const QString crlf = generatedBook();
    QString lf = crlf;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString cr = crlf;
    cr.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));

    const Paginator paginator(ReadingFormat);
    const std::vector<QString> expected = paginator.paginate(crlf);
    QCOMPARE(paginator.paginate(lf), expected);
    QCOMPARE(paginator.paginate(cr), expected);
}

void TestPaginator::paragraphTallerThanAPageGoesOnOverPages_data()
{
    QTest::addColumn<QString>("paragraph");

    // 18000 characters of Chinese with punctuation between breaks.
    QTest::newRow("chinese") << QStringLiteral("很长的段落，").repeated(3000);
    QTest::newRow("english words") << QStringLiteral("a rather long paragraph ").repeated(2000);
    // 60000 letters with no break opportunity, so the paragraph must be split inside a word.
    QTest::newRow("one unbreakable word") << QString(60000, u'w');
    QTest::newRow("nul characters") << QString(60000, QChar(0));
    // Each character is a surrogate pair, two UTF-16 units a page must not cut between.
    QTest::newRow("surrogate pairs") << QStringLiteral("𠀀𠀁𠀂").repeated(10000);
}

// No line of a paragraph is cut off: one taller than a page goes on over the next pages,
// each starting at a wrapped line, and a paragraph on one line of a huge file is laid out
// piece by piece.
void TestPaginator::paragraphTallerThanAPageGoesOnOverPages()
{
    QFETCH(QString, paragraph);
    // Short paragraphs before and after let the test check where the long one begins and ends.
    const QString text = QStringLiteral("前言\n") + paragraph + QStringLiteral("\n后记");
    const std::vector<QString> pages = Paginator(ReadingFormat).paginate(text);

    QVERIFY(pages.size() > 3);
    // The long paragraph begins on the second page, leaving the first with only the opening
    // paragraph.
    QCOMPARE(pages.front(), QStringLiteral("前言\n"));
    QVERIFY(pages.back().endsWith(QStringLiteral("\n后记\n")));
    verifyPages(pages, text, ReadingFormat);
    for (const QString &page : pages)
        QVERIFY(!page.isEmpty() && !page.front().isLowSurrogate());
}

void TestPaginator::textEndingInALineBreakEndsWithAnEmptyParagraph()
{
    // The final line break leaves an empty last paragraph, and every paragraph adds its "\n": 一,
    // empty, 二, empty gives "一\n\n二\n\n".
    const std::vector<QString> pages = Paginator(ReadingFormat).paginate(u"一\n\n二\n");
    QCOMPARE(pages, std::vector<QString>{ QStringLiteral("一\n\n二\n\n") });
}

void TestPaginator::offsetsFindTheReadersPlaceAfterARecut()
{
    const QString text = generatedBook();
    const std::vector<QString> pages = Paginator(ReadingFormat).paginate(text);
    // Same area, larger font, so the recut needs more pages than the original.
    const PageFormat larger{ QFont(QStringLiteral("Microsoft YaHei"), 24), ReadingFormat.textArea };
    const QString textOfPages = Paginator::textOf(pages);
    // The recut is made from the pages' joined text rather than the original text.
    const std::vector<QString> recut = Paginator(larger).paginate(Paginator::paragraphsOfPages(textOfPages));
    QVERIFY(recut.size() > pages.size());

    const QString joined = normalizedLineEnds(text) + u'\n';
    // Checks the first, second, middle and last pages.
    for (int page : { 0, 1, int(pages.size()) / 2, int(pages.size()) - 1 }) {
        const qsizetype offset = Paginator::offsetOfPage(pages, page);
        // offsetOfPage counts characters in the pages before it, so the joined text at that offset
        // begins with the page.
        QVERIFY(joined.sliced(offset).startsWith(pages[page]));
        // The recut page found for the offset must start at or before it and end after it, so the
        // reader's place stays on screen.
        const int found = Paginator::pageAtOffset(recut, offset);
        const qsizetype start = Paginator::offsetOfPage(recut, found);
        QVERIFY(start <= offset);
        QVERIFY(offset < start + recut[found].size());
    }
}

void TestPaginator::simpleLineBreakingAgreesWithTheTextLayout_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("width");

    QTest::newRow("reading size") << 14 << 518;
    QTest::newRow("large, narrow") << 24 << 301;
    QTest::newRow("small, wide") << 9 << 1220;
    QTest::newRow("odd width") << 15 << 137;
    // The row gives this width as exactly six ideographs, so a line's last glyph ends right on the
    // edge where rounding decides the break.
    QTest::newRow("exactly six ideographs") << 15 << 120;
    QTest::newRow("smallest size") << 8 << 100;
    QTest::newRow("largest size") << 30 << 518;
}

// Lines worked out from glyph advances must break exactly where Qt's layout breaks them,
// or pages would overflow: every paragraph of the Chinese sample and of a generated novel.
void TestPaginator::simpleLineBreakingAgreesWithTheTextLayout()
{
    QFETCH(int, pointSize);
    QFETCH(int, width);
    // Only the width matters for line breaking; the height is unused here.
    const PageFormat format{ QFont(QStringLiteral("Microsoft YaHei"), pointSize), QSize(width, 600) };
    const Paginator paginator(format);
    // Fonts for the fast breaker are built once from the format's font and passed to each linesOf
    // call.
    const MeasuringFonts fonts(format.font);
    QString text = sampleBook(QStringLiteral("星灯童话集.txt")) + generatedBook();
    // Each line holds quotes, dashes, ellipses and brackets, whose break rules differ from plain
    // ideographs; repeated chapter + 1 times, it adds 210 paragraphs in all.
    for (int chapter = 0; chapter < 20; ++chapter)
        text += QStringLiteral("　　“你好！”她说：“今天——我们去海边吧……好吗？”（他点点头。）《星灯》第%1章。\n")
                        .arg(chapter)
                        .repeated(chapter + 1);

    int compared = 0;
    for (QStringView paragraph : Paginator::paragraphsOf(text)) {
        const auto simple = paginator.linesOf(fonts, paragraph);
        const auto laidOut = Paginator::laidOutLinesOf(paragraph, format.font, width);
        // Lines must agree in count, start offset and height; a width mismatch would move a break
        // and change page fill.
        QCOMPARE(simple.size(), laidOut.size());
        for (size_t i = 0; i < simple.size(); ++i) {
            QCOMPARE(simple[i].start, laidOut[i].start);
            QCOMPARE(simple[i].height, laidOut[i].height);
        }
        ++compared;
    }
    // Guards against passing with too few paragraphs compared, such as when a sample book fails to
    // load.
    QVERIFY(compared > 2000);
}

void TestPaginator::paragraphsSplitAtEveryKindOfLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paragraphs");

    // Empty text is still one empty paragraph.
    QTest::newRow("empty") << QString() << QStringList{ QString() };
    QTest::newRow("no line end") << QStringLiteral("一") << QStringList{ QStringLiteral("一") };
    QTest::newRow("lf") << QStringLiteral("一\n二\n") << QStringList{ QStringLiteral("一"), QStringLiteral("二"), QString() };
    QTest::newRow("crlf") << QStringLiteral("一\r\n\r\n二") << QStringList{ QStringLiteral("一"), QString(), QStringLiteral("二") };
    QTest::newRow("cr") << QStringLiteral("一\r二\r") << QStringList{ QStringLiteral("一"), QStringLiteral("二"), QString() };
    // A CR followed by CRLF is two line ends, not one.
    QTest::newRow("cr, cr lf") << QStringLiteral("一\r\r\n二") << QStringList{ QStringLiteral("一"), QString(), QStringLiteral("二") };
    // An LF then a CR is two line ends: only CR then LF pairs.
    QTest::newRow("lf, cr") << QStringLiteral("一\n\r二") << QStringList{ QStringLiteral("一"), QString(), QStringLiteral("二") };
    QTest::newRow("cr, cr at the end") << QStringLiteral("一\r\r") << QStringList{ QStringLiteral("一"), QString(), QString() };
    // LF, CRLF and CR are three line ends, making four empty paragraphs.
    QTest::newRow("only line ends") << QStringLiteral("\n\r\n\r") << QStringList{ QString(), QString(), QString(), QString() };
}

void TestPaginator::paragraphsSplitAtEveryKindOfLineEnd()
{
    QFETCH(QString, text);
    QFETCH(QStringList, paragraphs);

    QStringList found;
    for (QStringView paragraph : Paginator::paragraphsOf(text))
        found << paragraph.toString();
    QCOMPARE(found, paragraphs);

    // Made "\n" throughout, the text splits into the same paragraphs; a copy sharing it
    // keeps its own line ends.
    const QString kept = text;
    QString unified = text;
    Paginator::unifyLineEnds(unified);
    QVERIFY(!unified.contains(u'\r'));
    // The unified text splits at "\n" into the same paragraphs, so each line end became exactly
    // one "\n".
    QCOMPARE(unified.split(u'\n'), paragraphs);
    QCOMPARE(kept, text);
}

void TestPaginator::headingsStartPagesThatFitWhenDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PageFormat>("format");

    const QString title = QStringLiteral("夜雨");
    // A long title wraps onto several lines in the bold face in the narrower formats.
    const QString longTitle = QStringLiteral("在那遥远的地方有一座很高很高的山山上有一座庙");
    QTest::newRow("reading format") << bookWithChapters(title) << ReadingFormat;
    QTest::newRow("large font, small area")
            << bookWithChapters(title) << PageFormat{ QFont(QStringLiteral("Microsoft YaHei"), 20), QSize(300, 260) };
    QTest::newRow("headings wrapping in bold")
            << bookWithChapters(longTitle) << PageFormat{ QFont(QStringLiteral("Microsoft YaHei"), 24), QSize(310, 400) };
    // At 30 points in a 60-pixel area, a wrapped heading is taller than the page.
    QTest::newRow("headings taller than a page")
            << bookWithChapters(longTitle) << PageFormat{ QFont(QStringLiteral("Microsoft YaHei"), 30), QSize(200, 60) };
    QTest::newRow("chinese sample") << sampleBook(QStringLiteral("星灯童话集.txt")) << ReadingFormat;
    QString english = QStringLiteral("Prologue\n");
    for (int chapter = 1; chapter <= 12; ++chapter) {
        english += QStringLiteral("Chapter %1: The Long Road Over the Hills\n").arg(chapter);
        for (int paragraph = 0; paragraph < chapter * 4; ++paragraph)
            english += QStringLiteral("the lazy dog sleeps %1\n").arg(paragraph);
    }
    QTest::newRow("english, large font") << english << PageFormat{ QFont(QStringLiteral("Microsoft YaHei"), 22), QSize(330, 420) };
    // Lines exactly as wide as a heading in the regular font: in the bold face it takes two.
    const QFont font(QStringLiteral("DejaVu Sans"), 16);
    // One pixel wider than the widest heading in the regular face, so it fits on one line there.
    const int width = qCeil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Chapter 10: The Long Road Over the Hills"))) + 1;
    // A line's height from the layout sets the area to exactly ten lines.
    const int lineHeight = qRound(Paginator::laidOutLinesOf(u"x", font, width).front().height);
    QTest::newRow("english, heading as wide as a line") << english << PageFormat{ font, QSize(width, 10 * lineHeight) };
}

// Every heading begins a page, every page is drawn inside its area with its heading in bold,
// and the pages still join to the text, so offsets, search and the held place are unchanged.
void TestPaginator::headingsStartPagesThatFitWhenDrawn()
{
    QFETCH(QString, text);
    QFETCH(PageFormat, format);
    const std::vector<Chapter> headings = ChapterDetector::detect(text);
    // Ensures every row has enough headings detected for the checks below to mean something.
    QVERIFY(headings.size() > 3);

    const std::vector<QString> pages = Paginator(format).paginate(text, headings);
    // Headings add page breaks but no text, so the pages still join to the normalized text.
    QCOMPARE(Paginator::textOf(pages), normalizedLineEnds(text) + u'\n');
    for (const Chapter &heading : headings) {
        // Each heading's offset falls exactly at the start of a page, and that page is marked as
        // starting with a heading.
        const int page = Paginator::pageAtOffset(pages, heading.offset);
        QCOMPARE(Paginator::offsetOfPage(pages, page), heading.offset);
        QVERIFY(Paginator::startsWithHeading(pages, page, headings));
    }
    for (int page = 0; page < int(pages.size()); ++page) {
        // Pages are drawn with the heading flag they would get on screen, so a bold heading's
        // extra height is measured.
        const int depth = inkDepth(format, pages[size_t(page)], Paginator::startsWithHeading(pages, page, headings));
        QVERIFY2(depth <= format.textArea.height(),
                 qPrintable(QStringLiteral("page %1 reaches %2 px: %3").arg(page).arg(depth).arg(pages[size_t(page)])));
    }
}

void TestPaginator::withoutChapterBreaksPagesAreCutAsWithoutHeadings()
{
    const QString text = bookWithChapters(QStringLiteral("夜雨"));
    const std::vector<Chapter> headings = ChapterDetector::detect(text);
    PageFormat format = ReadingFormat;
    const std::vector<QString> plain = Paginator(format).paginate(text);
    // Headings start pages, so the chaptered cut has more pages than the plain one.
    QVERIFY(Paginator(format).paginate(text, headings).size() > plain.size());

    // With chapters not starting pages, the headings list is ignored and the pages match the plain
    // cut.
    format.chaptersStartPages = false;
    QCOMPARE(Paginator(format).paginate(text, headings), plain);
}

// The passages that stand in for the chapters of a book without headings start at a line of
// its text, which is neither a heading nor the start of a page.
void TestPaginator::passagesStartNoPages()
{
    QString text;
    // At least three passage lengths of text, so the detector gives three passages.
    while (text.size() < 3 * ChapterDetector::PassageLength)
        text += QStringLiteral("　　灯塔上的灯亮了一夜，船都平安地回了港。\n");
    const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
    const std::vector<Chapter> passages = ChapterDetector::passagesOf(lines);
    QCOMPARE(passages.size(), size_t(3));
    const std::vector<TextRun> pieces = Paginator::piecesOf(lines, passages);
    // Passages yield no heading pieces, so none is drawn bold or starts a page.
    QVERIFY(std::none_of(pieces.begin(), pieces.end(), [](const TextRun &piece) { return piece.isHeading; }));
    QCOMPARE(Paginator(ReadingFormat).paginate(text, passages), Paginator(ReadingFormat).paginate(text));
}

void TestPaginator::headingIsDrawnInTheHeadingFont()
{
    const QString page = QStringLiteral("第一章 出山\n　　他下了山。\n");
    // Draws the same page once as starting with a heading and once as not.
    const auto drawn = [&](bool startsWithHeading) {
        QImage canvas(ReadingFormat.textArea, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        PageRenderer::draw(painter, canvas.rect(), page, ReadingFormat.font, startsWithHeading);
        return canvas;
    };
    // Counts pixels darker than mid-gray between two rows.
    const auto darkPixels = [](const QImage &image, int fromRow, int toRow) {
        int dark = 0;
        for (int y = fromRow; y < toRow; ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    };
    const int lineHeight = QFontMetrics(ReadingFormat.font).height();
    const QImage regular = drawn(false);
    const QImage heading = drawn(true);
    // The bold heading must leave more than a quarter more ink in the first line's band than the
    // regular face.
    QVERIFY(darkPixels(heading, 0, lineHeight) > darkPixels(regular, 0, lineHeight) * 5 / 4);
    const int headingHeight = QFontMetrics(MeasuringFonts::headingFont(ReadingFormat.font)).height();
    // Below the heading's taller line, the heading page has as much ink as the regular page below
    // its first line: only the first line differs.
    QCOMPARE(darkPixels(heading, headingHeight, heading.height()), darkPixels(regular, lineHeight, regular.height()));
}

// Blank lines a page would begin with take no room and are not drawn, so every page's text
// starts at its top line; and no page is left with nothing to show.
void TestPaginator::pagesShowTextFromTheirTopAndNoneIsBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("chaptersStartPages");

    QString spaced;
    // Three blank lines follow each of 300 paragraphs, so pages often begin on blank lines.
    for (int p = 0; p < 300; ++p)
        spaced += QStringLiteral("The lamp was lit at dusk and the boats came in one by one, %1.\n\n\n\n").arg(p);
    QString chapters;
    for (int c = 1; c <= 30; ++c) {
        // Each chapter has a heading line, a subtitle, a blank line and 6 to 10 paragraphs, each
        // followed by a blank line, then 0 to 6 more blank lines before the next heading.
        chapters += QStringLiteral("CHAPTER %1.\nThe Harbour\n\n").arg(c);
        for (int p = 0; p < 6 + c % 5; ++p)
            chapters += QStringLiteral("The keeper counted the steps, one by one, up to the light.\n\n");
        chapters += QStringLiteral("\n").repeated(c % 7);
    }
    QTest::newRow("blank lines between paragraphs") << spaced << false;
    // 400 trailing blank lines, more than a page holds, must not give a blank last page.
    QTest::newRow("a book ending in many blank lines")
            << QStringLiteral("The last words of the book.\n").repeated(60) + QStringLiteral("\n").repeated(400) << false;
    QTest::newRow("blank lines before headings, chapters start pages") << chapters << true;
    QTest::newRow("blank lines before headings, chapters run on") << chapters << false;
}

void TestPaginator::pagesShowTextFromTheirTopAndNoneIsBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, chaptersStartPages);
    PageFormat format = ReadingFormat;
    format.chaptersStartPages = chaptersStartPages;
    const std::vector<Chapter> headings = chaptersStartPages ? ChapterDetector::detect(text) : std::vector<Chapter>{};
    const std::vector<QString> pages = Paginator(format).paginate(text, headings);
    verifyPages(pages, text, format);
    QVERIFY(pages.size() > 1);
    // The heading face's line spacing is the tallest first line a page can have, so ink starting
    // below it means blank lines were drawn at the top.
    const int lineHeight = qCeil(QFontMetricsF(MeasuringFonts::headingFont(format.font)).lineSpacing());
    for (size_t i = 0; i < pages.size(); ++i) {
        QVERIFY2(!PageRenderer::isBlank(pages[i]), qPrintable(QStringLiteral("page %1 is blank").arg(i)));
        const bool heading = Paginator::startsWithHeading(pages, int(i), headings);
        QVERIFY2(inkTop(format, pages[i], heading) < lineHeight,
                 qPrintable(QStringLiteral("page %1 begins %2 px down").arg(i).arg(inkTop(format, pages[i], heading))));
    }
}

void TestPaginator::threadsMeasureWithCopiesOfTheFont_data()
{
    QTest::addColumn<QFont>("font");

    // Fonts set by pixel size, by fractional point size, and with hinting and antialiasing
    // choices, so a copy must carry each kind of property.
    QFont pixelSized(QStringLiteral("Microsoft YaHei"));
    pixelSized.setPixelSize(23);
    QFont fractional(QStringLiteral("DejaVu Sans"));
    fractional.setPointSizeF(13.5);
    fractional.setItalic(true);
    QFont styled(QStringLiteral("DejaVu Serif"), 15, QFont::Bold, true);
    styled.setHintingPreference(QFont::PreferNoHinting);
    styled.setStyleStrategy(QFont::NoAntialias);
    QTest::newRow("reading font") << ReadingFormat.font;
    QTest::newRow("pixel size") << pixelSized;
    QTest::newRow("fractional size, italic") << fractional;
    QTest::newRow("bold italic, unhinted") << styled;
}

// Each measuring thread builds its own copy of the reading font; a copy that lost any of its
// properties would cut pages that no longer fit what the page widget draws.
void TestPaginator::threadsMeasureWithCopiesOfTheFont()
{
    QFETCH(QFont, font);
    const QFont copy = MeasuringFonts::detachedCopy(font);
    QCOMPARE(copy, font);
    QCOMPARE(copy.hintingPreference(), font.hintingPreference());
    // resolveMask records which properties were set explicitly; a copy losing it could resolve
    // them differently.
    QCOMPARE(copy.resolveMask(), font.resolveMask());

    const PageFormat format{ font, QSize(420, 500) };
    const QString text = generatedBook();
    // Three worker threads must cut the same pages as the single-threaded paginator.
    QThreadPool pool;
    pool.setMaxThreadCount(3);
    const std::vector<QString> pages = Paginator(format, &pool).paginate(text);
    QCOMPARE(pages, Paginator(format).paginate(text));
    verifyPages(pages, text, format);
}

LEXORIN_TEST_MAIN(TestPaginator)
#include "tst_paginator.moc"
