/*
 * Checks BookSearch::findAll over a book given as pages: each result gives its page, its offset in
 * the pages joined, a one-line snippet with the match's place in it, and the chapter it falls in.
 * Matches ignore case, may run over a page break and stop when the cancel callback says so. When
 * given the line ends that ParagraphFinder reports as joined, a match may also cross those line
 * ends.
 */
#include "booksearch.h"
#include "paragraphfinder.h"
#include "testmain.h"

class TestBookSearch : public QObject
{
    Q_OBJECT

private slots:
    void findsEveryPlace_data();
    void findsEveryPlace();
    void namesTheChapterOfEachResult();
    void findsAMatchOverAPageBreak();
    void stopsWhenCancelled();
    void findsTextOverALineEndTheLayoutJoined_data();
    void findsTextOverALineEndTheLayoutJoined();
};

namespace {

// A hard-wrapped book: lines cut at a fixed width inside its sentences, one ending with the
// first part of a text and the next starting with the rest of it.
QString wrappedBook(const QString &filler, const QString &lineEnding, const QString &lineStarting)
{
    // Each line is Width characters and a newline, so line n starts at n * 61. Repeating the
    // filler Width / size + 1 times always leaves at least Width characters to cut from: a
    // 15-character filler repeated 5 times gives 75, cut to 60.
    constexpr qsizetype Width = 60;
    QString book;
    for (int line = 0; line < 12; ++line) {
        QString text = filler.repeated(int(Width / filler.size()) + 1).left(Width);
        if (line == 5)
            text = text.left(Width - lineEnding.size()) + lineEnding;
        else if (line == 6)
            text = lineStarting + text.mid(lineStarting.size());
        book += text + u'\n';
    }
    return book;
}

// The first and last pages open with chapter headings. The last page's 灯塔灯塔 holds 灯塔 twice, and 塔灯
// once across its middle.
const std::vector<QString> Pages = {
    QStringLiteral("第一章 灯塔\n风吹着 Lantern，lantern 亮着。\n"),
    QStringLiteral("灯塔下面没有船。\n"),
    QStringLiteral("第二章 港口\n港口的LANTERN灭了。灯塔灯塔\n"),
};

}

void TestBookSearch::findsEveryPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("pages");

    QTest::newRow("any case") << "lantern" << QList<int>{ 0, 0, 2 };
    QTest::newRow("two characters") << "灯塔" << QList<int>{ 0, 1, 2, 2 };
    QTest::newRow("not overlapping") << "塔灯" << QList<int>{ 2 };
    QTest::newRow("nowhere") << "渔船" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
}

void TestBookSearch::findsEveryPlace()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, pages);

    const QString book = Pages[0] + Pages[1] + Pages[2];
    const std::vector<SearchResult> results = BookSearch::findAll(Pages, {}, text);
    // Offsets count in the three pages joined, so each must land on the text in book, in any case,
    // and rise strictly from one result to the next.
    QCOMPARE(int(results.size()), pages.size());
    for (size_t i = 0; i < results.size(); ++i) {
        QCOMPARE(results[i].page, pages[int(i)]);
        QCOMPARE(book.mid(results[i].offset, text.size()).compare(text, Qt::CaseInsensitive), 0);
        QCOMPARE(results[i].snippet.mid(results[i].snippetMatch, text.size()).compare(text, Qt::CaseInsensitive), 0);
        QVERIFY(!results[i].snippet.contains(u'\n'));
        if (i > 0)
            QVERIFY(results[i].offset > results[i - 1].offset);
    }
}

void TestBookSearch::namesTheChapterOfEachResult()
{
    const QString book = Pages[0] + Pages[1] + Pages[2];
    const std::vector<Chapter> chapters = ChapterDetector::detect(book);
    QCOMPARE(int(chapters.size()), 2);
    const std::vector<SearchResult> results = BookSearch::findAll(Pages, chapters, QStringLiteral("灯塔"));
    QList<int> named;
    for (const SearchResult &result : results)
        named.append(result.chapter);
    QCOMPARE(named, (QList<int>{ 0, 0, 1, 1 }));
    // Before the first heading a result lies in no chapter.
    const std::vector<SearchResult> early = BookSearch::findAll(std::vector<QString>{ QStringLiteral("序 灯塔\n"), Pages[2] },
                                                                { Chapter{ 8, 5, QStringLiteral("第二章 港口") } },
                                                                QStringLiteral("灯塔"));
    // The first page is five characters long, so its 灯塔 at offset 2 comes before the only chapter
    // given, whose heading opens the second page. Chapter indexes count in the list passed in, so
    // the later match is in chapter 0.
    QCOMPARE(early.front().chapter, -1);
    QCOMPARE(early.back().chapter, 0);
}

void TestBookSearch::findsAMatchOverAPageBreak()
{
    // "Lantern" in the middle of a word split over the first two pages, and Cyrillic in capitals.
    const std::vector<QString> pages = { QStringLiteral("港口的Lan"), QStringLiteral("tern亮着 МАЯК\n"),
                                         QStringLiteral("маяк\n") };
    const std::vector<SearchResult> lantern = BookSearch::findAll(pages, {}, QStringLiteral("LANTERN"));
    QCOMPARE(lantern.size(), size_t(1));
    // The first page is 港口的Lan, so the match starts at offset 3 and on page 0, though it ends on
    // page 1; the snippet still shows the whole word.
    QCOMPARE(lantern.front().offset, 3);
    QCOMPARE(lantern.front().page, 0);
    QCOMPARE(lantern.front().snippet.mid(lantern.front().snippetMatch, 7), QStringLiteral("Lantern"));
    const std::vector<SearchResult> lighthouse = BookSearch::findAll(pages, {}, QStringLiteral("Маяк"));
    QCOMPARE(lighthouse.size(), size_t(2));
    QCOMPARE(lighthouse.back().page, 2);
}

void TestBookSearch::stopsWhenCancelled()
{
    QVERIFY(BookSearch::findAll(Pages, {}, QStringLiteral("灯塔"), [] { return true; }).empty());
}

void TestBookSearch::findsTextOverALineEndTheLayoutJoined_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // as the book holds it

    QTest::newRow("Chinese") << wrappedBook(QStringLiteral("风吹过海面，浪一层层地涌向礁石"), QStringLiteral("灯"),
                                            QStringLiteral("塔"))
                             << QStringLiteral("灯塔") << QStringLiteral("灯\n塔");
    QTest::newRow("Latin") << wrappedBook(QStringLiteral("the tide came in slowly over the rocks "),
                                          QStringLiteral(" an old"), QStringLiteral("Lantern "))
                           << QStringLiteral("old lantern") << QStringLiteral("old\nLantern");
}

// The book layout sets a hard-wrapped book's lines joined into paragraphs: what the page
// shows on one line is found, at the book's own offsets and with the length it takes there.
void TestBookSearch::findsTextOverALineEndTheLayoutJoined()
{
    QFETCH(QString, book);
    QFETCH(QString, text);
    QFETCH(QString, found);

    const std::vector<qsizetype> joins = ParagraphFinder(book).joinedLineEnds();
    QCOMPARE(joins.size(), size_t(11));
    // Two pages of half the book each: 12 lines of 61 characters make 732, so the second page
    // starts at 366. 灯\n塔 lies at 364 to 366 and old\nLantern at 362 to 372, so each match also
    // spans the page break while its page stays 0.
    const PagedText pages(book, { book.size() / 2, book.size() - book.size() / 2 });
    const std::vector<SearchResult> results = BookSearch::findAll(pages, {}, text, joins);
    QCOMPARE(results.size(), size_t(1));
    QCOMPARE(results.front().offset, book.indexOf(found));
    // The length is what the book holds, newline included: 3 for 灯\n塔, though 灯塔 is 2.
    QCOMPARE(results.front().length, found.size());
    QCOMPARE(results.front().page, 0);
    // Without the joins the newline keeps the text from matching, so the same search finds
    // nothing.
    QVERIFY(BookSearch::findAll(pages, {}, text).empty());
}

LEXORIN_TEST_MAIN(TestBookSearch)
#include "tst_booksearch.moc"
