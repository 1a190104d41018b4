/*
 * Drives FileLoader on book files written to a fresh temporary folder for each test and watches
 * its signals with QSignalSpy. A load ends in fileLoaded with the pages and path, or in
 * loadFailed; on the way it may send loadProgress, anchorsFound, chaptersFound and lineEndsJoined,
 * and, when opened at a kept place, pagesCutAt before the rest. repaginate re-cuts given pages and
 * answers with pagesRecut. loadWhole loads a book from its start, giving the pages and anchors
 * that the tests opening at a place compare against.
 */
#include "fileloader.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QStringEncoder>

class TestFileLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadsAndDecodesBooks_data();
    void loadsAndDecodesBooks();
    void bookWithInvalidBytesStillOpens();
    void reportsBooksItCannotOpen_data();
    void reportsBooksItCannotOpen();
    void refusesFilesOverTheSizeLimit();
    void newerLoadSupersedesOlder();
    void recutKeepsTheText();
    void destroyingTheLoaderDuringALoadIsSafe();
    void aSlowChapterRuleLeavesHeadingsToDetection();
    void cutsAroundAPlaceAsFromTheStart_data();
    void cutsAroundAPlaceAsFromTheStart();
    void aBookChangedSinceItsPlaceWasKeptIsCutFromTheStart();
    void joinsTheLinesOfHardWrappedBooksInTheBookLayout_data();
    void joinsTheLinesOfHardWrappedBooksInTheBookLayout();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    struct WholeLoad
    {
        std::vector<QString> pages;
        std::vector<TextAnchor> anchors;
    };
    static WholeLoad loadWhole(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// One page format for every load here, so pages cut by FileLoader and by Paginator(Format) in the
// tests can be compared page by page.
const PageFormat Format{ QFont(QStringLiteral("Microsoft YaHei"), 14), QSize(480, 530) };

QString joined(const std::vector<QString> &pages)
{
    QString text;
    for (const QString &page : pages)
        text += page;
    return text;
}

QByteArray encoded(const QString &text, const char *encoding)
{
    QStringEncoder encoder(encoding);
    return encoder.encode(text);
}

// Chapters of lines in characters that GB18030, Big5 and Shift_JIS all hold, with CRLF line
// ends, long enough in each encoding for its head to be cut before the whole book.
QString largeBook(const QString &firstLine = QString())
{
    static const QString characters = QStringLiteral("山川日月人大中小天地水火木金土上下左右");
    QString text = firstLine;
    for (int chapter = 1; chapter <= 90; ++chapter) {
        text += QStringLiteral("第%1章　山水\r\n").arg(chapter);
        for (int line = 0; line < 60; ++line) {
            text += QStringLiteral("　　");
            const int length = 20 + (chapter * 7 + line * 13) % 90;
            for (int c = 0; c < length; ++c)
                text += characters[(chapter + line * 3 + c * c) % characters.size()];
            text += QStringLiteral("。\r\n");
        }
    }
    return text;
}

// The text the pages of a book join to.
QString textOfPages(QString bookText)
{
    // Line ends become LF and one more newline follows the end: a book ending in def\r\n gives
    // def\n\n.
    return bookText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
}

// Returns the last anchor, in list order, whose place is not past the given one, and a
// default-made TextAnchor if none is. The tests pass it with the place, so the loader has a kept
// line start at or before the place to decode from.
TextAnchor anchorBefore(const std::vector<TextAnchor> &anchors, qsizetype place)
{
    TextAnchor found;
    for (const TextAnchor &anchor : anchors) {
        if (anchor.place <= place)
            found = anchor;
    }
    return found;
}

}

void TestFileLoader::init()
{
    // A fresh folder for each test, so a file written by one test never shows in another.
    m_dir = std::make_unique<QTemporaryDir>();
}

QString TestFileLoader::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

TestFileLoader::WholeLoad TestFileLoader::loadWhole(const QString &path)
{
    FileLoader loader;
    QSignalSpy anchorsFound(&loader, &FileLoader::anchorsFound);
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    loader.loadFile(path, Format);
    // Gives an empty WholeLoad when the load does not finish within a minute or sent no anchors.
    // fileLoaded carries the pages first; anchorsFound carries the anchors second.
    if (!loaded.wait(60000) || anchorsFound.isEmpty())
        return {};
    return { loaded.first().first().value<PagedText>().pageTexts(),
             anchorsFound.first().at(1).value<std::vector<TextAnchor>>() };
}

void TestFileLoader::loadsAndDecodesBooks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // Thirty copies of a chapter with CRLF ends and ideographic spaces. Each encoding must decode
    // to the same text: mark dropped, line ends as LF and a final newline added.
    const QString book = QStringLiteral("　　第一章\r\n\r\n　　小猫看着海上的船。\r\n").repeated(30);
    QString expected = book;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected += u'\n';
    // The GBK row has no mark, and loadFile is given no encoding, so the loader must tell it from
    // the bytes alone.
    QTest::newRow("gbk") << encoded(book, "GBK") << expected;
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + encoded(book, "UTF-8") << expected;
    QTest::newRow("utf-16 be with mark") << QByteArray("\xFE\xFF") + encoded(book, "UTF-16BE")
                                         << expected;
}

void TestFileLoader::loadsAndDecodesBooks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    FileLoader loader;
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    QSignalSpy progress(&loader, &FileLoader::loadProgress);
    const QString path = writeFile(QStringLiteral("book.txt"), bytes);
    loader.loadFile(path, Format);

    QVERIFY(loaded.wait());
    QCOMPARE(loaded.first().at(1).toString(), path);
    QCOMPARE(joined(loaded.first().at(0).value<PagedText>().pageTexts()), text);
    QCOMPARE(progress.last().first().toInt(), 100);
}

// Bytes valid in no encoding are shown as well as they can be, never refused.
void TestFileLoader::bookWithInvalidBytesStillOpens()
{
    FileLoader loader;
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    // The literal is split after \x80 because a hex escape takes every hex digit that follows:
    // written as one piece, \x80def would be a single escape.
    loader.loadFile(writeFile(QStringLiteral("broken.txt"), "abc\xFF\xFE\x80" "def\n"), Format);

    QVERIFY(loaded.wait());
    const QString text = joined(loaded.first().at(0).value<PagedText>().pageTexts());
    QVERIFY(text.startsWith(QStringLiteral("abc")));
    // The file's own newline plus the one the pages always end with give the double newline.
    QVERIFY(text.endsWith(QStringLiteral("def\n\n")));
}

void TestFileLoader::reportsBooksItCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("isFolder");

    QTest::newRow("missing") << QStringLiteral("missing.txt") << false << false;
    QTest::newRow("empty") << QStringLiteral("empty.txt") << true << false;
    QTest::newRow("folder") << QStringLiteral("folder.txt") << false << true;
}

void TestFileLoader::reportsBooksItCannotOpen()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(bool, isFolder);

    QString path = m_dir->filePath(name);
    if (create)
        path = writeFile(name, {});
    if (isFolder)
        QVERIFY(QDir(m_dir->path()).mkdir(name));

    FileLoader loader;
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    QSignalSpy failed(&loader, &FileLoader::loadFailed);
    // QTest fails a test when an ignored message never arrives. The empty file must log one of the
    // two warnings; a missing path or a folder must log a Failed to read warning as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^(Cannot open|Failed to read) file:")));
    if (!create)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to read file:")));
    loader.loadFile(path, Format);

    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(0).toString(), path);
    QVERIFY(!failed.first().at(1).toString().isEmpty());
    QCOMPARE(loaded.count(), 0);
}

void TestFileLoader::refusesFilesOverTheSizeLimit()
{
    const QString path = m_dir->filePath(QStringLiteral("huge.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(FileLoader::MaxFileSize + 1)); // sparse: costs no disk
    file.close();

    FileLoader loader;
    QSignalSpy failed(&loader, &FileLoader::loadFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^File too large:")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to read file:")));
    loader.loadFile(path, Format);
    QVERIFY(failed.wait());
}

void TestFileLoader::newerLoadSupersedesOlder()
{
    // 50,000 lines make 300,000 bytes, so the first load is still running when the second is asked
    // for.
    const QString first = writeFile(QStringLiteral("first.txt"), QByteArray("first\n").repeated(50000));
    const QString second = writeFile(QStringLiteral("second.txt"), "second\n");

    FileLoader loader;
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    loader.loadFile(first, Format);
    loader.loadFile(second, Format);

    QVERIFY(loaded.wait());
    // The extra wait gives a late fileLoaded from the first load time to arrive, which would make
    // the count 2.
    QTest::qWait(200);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().at(1).toString(), second);
}

void TestFileLoader::recutKeepsTheText()
{
    const QString text = QStringLiteral("　　海上起风了，小船摇摇晃晃。\n\n").repeated(200);
    const std::vector<QString> pages = Paginator(Format).paginate(text);

    FileLoader loader;
    QSignalSpy recut(&loader, &FileLoader::pagesRecut);
    PageFormat larger = Format;
    // At 26 points each page holds less, so the re-cut must give more pages while their joined
    // text stays the same.
    larger.font.setPointSize(26);
    loader.repaginate(pages, QStringLiteral("book.txt"), larger);

    QVERIFY(recut.wait());
    const auto recutPages = recut.first().at(0).value<PagedText>().pageTexts();
    QVERIFY(recutPages.size() > pages.size());
    QCOMPARE(joined(recutPages), joined(pages));
}

void TestFileLoader::destroyingTheLoaderDuringALoadIsSafe()
{
    const QString path = writeFile(QStringLiteral("long.txt"),
                                   encoded(QStringLiteral("很长的一本书。\n").repeated(200000), "GBK"));
    bool emitted = false;
    {
        FileLoader loader;
        connect(&loader, &FileLoader::fileLoaded, this, [&emitted] { emitted = true; });
        loader.loadFile(path, Format);
        // The loader goes out of scope 20 ms into a 200,000-line load; the wait afterwards lets
        // any fileLoaded still on its way reach the lambda.
        QTest::qWait(20);
    }
    QTest::qWait(100);
    QVERIFY(!emitted);
}

// "^(\S+)+[章回]$" tries every way of cutting each short line of prose, which holds neither
// 章 nor 回: tried on every line, it would keep the loader busy for many minutes.
void TestFileLoader::aSlowChapterRuleLeavesHeadingsToDetection()
{
    const QString path = writeFile(QStringLiteral("slow.txt"), encoded(largeBook(), "UTF-8"));
    const QString other = writeFile(QStringLiteral("other.txt"), encoded(QStringLiteral("第一章　起风\n　　海上起风了。\n"), "UTF-8"));
    FileLoader loader;
    // Only slow.txt gets the pattern; every other path gets a default ChapterRule.
    loader.setChapterRules([&path](const QString &filePath) {
        return filePath == path ? ChapterRule::fromKey(QStringLiteral("pattern:^(\\S+)+[章回]$")) : ChapterRule();
    });
    QSignalSpy chapters(&loader, &FileLoader::chaptersFound);
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);

    loader.loadFile(path, Format);
    QVERIFY(loaded.wait(60000));
    const PagedText pages = loaded.first().first().value<PagedText>();
    const std::vector<Chapter> detected = ChapterDetector::detect(Paginator::paragraphsOfPages(pages.wholeText()));
    QCOMPARE(detected.size(), size_t(90));
    // The chapters the loader sends last must lie at the offsets that detection finds in the
    // paragraphs of the pages: 90 of them, one for each heading in largeBook.
    const auto found = chapters.last().at(1).value<std::vector<Chapter>>();
    QCOMPARE(found.size(), detected.size());
    for (size_t i = 0; i < found.size(); ++i)
        QCOMPARE(found[i].offset, detected[i].offset);

    // A load started afterwards must still finish, so the slow rule does not leave the loader
    // busy.
    loader.loadFile(other, Format);
    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.last().at(1).toString(), other);
}

// A book reopened at a page's start, in any multi-byte encoding, shows first the pages of
// the whole book's cut from that page on, decoded from the line start kept beside the place;
// the pages cut afterwards from the start are the whole book's. At the very start the head is
// cut first, at the very end the last page.
void TestFileLoader::cutsAroundAPlaceAsFromTheStart_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("mark");
    // share is the fraction of the book's pages before the place: 0.7 lands deep in the book, 0.0
    // at its start and 1.0 on the last page.
    QTest::addColumn<double>("share");
    const QByteArray encodings[] = { "UTF-8", "GB18030", "Big5", "Shift_JIS",
                                     "UTF-16LE", "UTF-16BE", "UTF-32LE" };
    for (const QByteArray &encoding : encodings)
        QTest::newRow(encoding + " deep in the book") << encoding << QByteArray() << 0.7;
    QTest::newRow("UTF-16BE with its mark") << QByteArray("UTF-16BE") << QByteArray("\xFE\xFF") << 0.4;
    QTest::newRow("UTF-8 with its mark") << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF") << 0.4;
    QTest::newRow("GB18030 at the start") << QByteArray("GB18030") << QByteArray() << 0.0;
    QTest::newRow("GB18030 at the last page") << QByteArray("GB18030") << QByteArray() << 1.0;
    QTest::newRow("UTF-32LE at the last page") << QByteArray("UTF-32LE") << QByteArray() << 1.0;
}

void TestFileLoader::cutsAroundAPlaceAsFromTheStart()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, mark);
    QFETCH(double, share);
    const QString text = largeBook();
    const QString path = writeFile(QStringLiteral("book.txt"), mark + encoded(text, encoding));
    const WholeLoad whole = loadWhole(path);
    QCOMPARE(joined(whole.pages), textOfPages(text));
    QVERIFY(whole.anchors.size() > 1);

    // With 100 pages, a share of 0.7 gives page 70 and 1.0 gives the last page, 99; 0.0 gives page
    // 0, whose offset is 0.
    const int page = share >= 1.0 ? int(whole.pages.size()) - 1 : int(whole.pages.size() * share);
    const qsizetype place = Paginator::offsetOfPage(whole.pages, page);
    FileLoader loader;
    QSignalSpy around(&loader, &FileLoader::pagesCutAt);
    QSignalSpy cut(&loader, &FileLoader::pagesCut);
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    // The opening place is the page's offset, the nearest anchor before it and the file's
    // fingerprint as it is now, so the fingerprint matches and the loader may start at the place.
    loader.loadFile(path, Format, {},
                    { place, anchorBefore(whole.anchors, place), BookFingerprint::ofFile(path) });
    QVERIFY(loaded.wait(60000));

    const bool fromStart = place == 0;
    QCOMPARE(around.count(), fromStart ? 0 : 1);
    auto first = fromStart ? cut.first().first().value<PagedText>().pageTexts()
                           : around.first().first().value<PagedText>().pageTexts();
    if (!fromStart) {
        // Pages cut back from the place come first, a stand-in for those before it: they hold
        // the text just before the place.
        const qsizetype offset = around.first().at(2).value<qsizetype>();
        // pagesCutAt carries the pages first. At index 2 it carries the offset where those pages
        // begin, and at index 3 the index of the page that starts at the place.
        const int placePage = around.first().at(3).toInt();
        QVERIFY(placePage > 0);
        const std::vector<QString> before(first.begin(), first.begin() + placePage);
        QCOMPARE(offset + joined(before).size(), place);
        QCOMPARE(joined(before), joined(whole.pages).mid(offset, place - offset));
        // With the earlier pages dropped, what is left must be whole-load pages from page on,
        // equal one for one.
        first.erase(first.begin(), first.begin() + placePage);
    }
    QVERIFY(!first.empty());
    // Only the text just after the place is cut before the first frame, however far before
    // it the kept line start lies.
    QVERIFY2(joined(first).size() < 32 * 1024, qPrintable(QString::number(joined(first).size())));
    QVERIFY(page + first.size() <= whole.pages.size());
    QVERIFY(std::equal(first.begin(), first.end(), whole.pages.begin() + page));
    QCOMPARE(loaded.first().first().value<PagedText>().pageTexts(), whole.pages);
}

void TestFileLoader::joinsTheLinesOfHardWrappedBooksInTheBookLayout_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<bool>("bookLayout");
    QTest::newRow("book layout, lf") << QStringLiteral("\n") << true;
    QTest::newRow("book layout, crlf") << QStringLiteral("\r\n") << true;
    QTest::newRow("original layout, crlf") << QStringLiteral("\r\n") << false;
}

// The lines of a hard-wrapped book are joined in the book layout only, told as the offsets
// of line ends in the text of the pages before the pages cut with them; a re-cut for the
// book layout joins the same ones.
void TestFileLoader::joinsTheLinesOfHardWrappedBooksInTheBookLayout()
{
    QFETCH(QString, lineEnd);
    QFETCH(bool, bookLayout);
    const QString paragraph = QStringLiteral("河水一夜之间涨到了柳树根下，老船夫把船拴得比平常更紧，"
                                             "又在岸边插了一根竹竿，每过一个时辰就去看一看水淹到了竹竿的哪一节，"
                                             "天亮的时候，水已经退了半尺。");
    QString text;
    // Twenty chapters, each a heading and then six copies of one paragraph cut into lines of at
    // most 32 characters.
    for (int chapter = 1; chapter <= 20; ++chapter) {
        text += QStringLiteral("第%1章 涨水").arg(chapter) + lineEnd;
        for (int i = 0; i < 6; ++i) {
            for (qsizetype at = 0; at < paragraph.size(); at += 32)
                text += paragraph.mid(at, 32) + lineEnd;
        }
    }
    const QString path = writeFile(QStringLiteral("wrapped.txt"), encoded(text, "GB18030"));
    PageFormat format = Format;
    format.style.book = bookLayout;

    FileLoader loader;
    QSignalSpy joinsTold(&loader, &FileLoader::lineEndsJoined);
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    loader.loadFile(path, format);
    QVERIFY(loaded.wait(60000));
    QVERIFY(!joinsTold.isEmpty());
    const auto joins = joinsTold.last().at(1).value<std::vector<qsizetype>>();
    const auto pages = loaded.first().first().value<PagedText>().pageTexts();
    const QString pagesText = textOfPages(text);
    QCOMPARE(joined(pages), pagesText);
    if (!bookLayout) {
        QVERIFY(joins.empty());
        return;
    }
    // Every paragraph has the line ends inside it joined.
    const qsizetype linesOfParagraph = (paragraph.size() + 31) / 32;
    // By ceiling division, a paragraph of 70 characters gives (70 + 31) / 32 = 3 lines and so 2
    // joins. Heading lines and paragraph ends are not joined, so that paragraph would give 20 * 6
    // * 2 = 240.
    QCOMPARE(joins.size(), size_t(20 * 6 * (linesOfParagraph - 1)));
    QVERIFY(std::is_sorted(joins.begin(), joins.end()));
    for (qsizetype join : joins)
        QCOMPARE(pagesText[join], u'\n');
    // Joined lines fill pages fuller, so the book cuts to fewer pages than the same text with
    // every line end kept.
    QVERIFY(pages.size() < Paginator(format).paginate(pagesText).size());

    QSignalSpy recut(&loader, &FileLoader::pagesRecut);
    joinsTold.clear();
    // The re-cut is handed pages cut without the book layout, from the text less the newline that
    // textOfPages adds. It must join the same line ends and give the same pages as the load.
    loader.repaginate(Paginator(Format).paginate(pagesText.chopped(1)), path, format);
    QVERIFY(recut.wait(60000));
    QCOMPARE(joinsTold.last().at(1).value<std::vector<qsizetype>>(), joins);
    QCOMPARE(recut.first().first().value<PagedText>().pageTexts(), pages);
}

// A file rewritten since its place was kept has other bytes at the kept line start: its
// fingerprint tells, and the book is cut from its start.
void TestFileLoader::aBookChangedSinceItsPlaceWasKeptIsCutFromTheStart()
{
    const QString path = writeFile(QStringLiteral("book.txt"), encoded(largeBook(), "GB18030"));
    const WholeLoad whole = loadWhole(path);
    const qsizetype place = Paginator::offsetOfPage(whole.pages, int(whole.pages.size() / 2));
    const OpeningPlace kept{ place, anchorBefore(whole.anchors, place), BookFingerprint::ofFile(path) };

    // A preface line before the first chapter moves every later byte, so the kept line start no
    // longer lies on the same bytes.
    const QString changed = largeBook(QStringLiteral("序　山水之间\r\n"));
    QVERIFY(!writeFile(QStringLiteral("book.txt"), encoded(changed, "GB18030")).isEmpty());
    FileLoader loader;
    QSignalSpy around(&loader, &FileLoader::pagesCutAt);
    QSignalSpy loaded(&loader, &FileLoader::fileLoaded);
    loader.loadFile(path, Format, {}, kept);
    QVERIFY(loaded.wait(60000));
    // No pagesCutAt is sent, and the pages hold the changed text.
    QVERIFY(around.isEmpty());
    QCOMPARE(joined(loaded.first().first().value<PagedText>().pageTexts()), textOfPages(changed));
}

LEXORIN_TEST_MAIN(TestFileLoader)

#include "tst_fileloader.moc"
