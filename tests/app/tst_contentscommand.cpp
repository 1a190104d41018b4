/*
 * Tests the --contents command of the built program, which runs without a window system. Each test
 * writes a book into a temporary folder in a chosen encoding and line end, may store a chapter
 * rule or an encoding for it in the library database, runs the program and compares its standard
 * output. Each output row holds a number, a zero-based line and a title, separated by tabs. In the
 * rows tested, the number is 0 for a volume, 1 for a chapter and 2 for a passage. One test also
 * opens the same book in a ReadingSession, checks that its chapters format to the same text, and
 * checks that one step to the next chapter lands on the expected entry.
 */
#include "contentscommand.h"
#include "library.h"
#include "librarydatabase.h"
#include "readingsession.h"
#include "testmain.h"

#include <QProcess>
#include <QStringEncoder>

class TestContentsCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsTheContentsWithoutAWindow_data();
    void printsTheContentsWithoutAWindow();
    void followsTheBooksOwnChapterRule();
    void readsTheBookInTheEncodingTheReaderChose();
    void printsTheContentsTheWindowLeadsBy_data();
    void printsTheContentsTheWindowLeadsBy();
    void saysWhyItCannot_data();
    void saysWhyItCannot();

private:
    QProcess *runReader(const QStringList &arguments);
    QString writeBook(const QString &name, const QString &text, const QByteArray &encoding = "UTF-8",
                      const QString &lineEnd = QStringLiteral("\n"));

    // Every book the tests write lives here; the folder is removed when the test object goes.
    QTemporaryDir m_dir;
};

// The real program, with no window system to reach: a window, or only an application object
// that needs one, would make it fail.
QProcess *TestContentsCommand::runReader(const QStringList &arguments)
{
    // Parented to the test object so it is deleted with it; the caller reads its output once it
    // has finished.
    auto *process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(LEXORIN_BINARY), arguments);
    // The result of the wait is left to the caller's checks of exit status and code.
    process->waitForFinished(10000);
    return process;
}

QString TestContentsCommand::writeBook(const QString &name, const QString &text, const QByteArray &encoding,
                                       const QString &lineEnd)
{
    QFile book(m_dir.filePath(name));
    // An empty path tells the caller the book could not be written, and both callers check for it.
    if (!book.open(QIODevice::WriteOnly))
        return {};
    QStringEncoder encoder(encoding.constData());
    // Newlines are replaced by the chosen line end before encoding, so one text yields CRLF or CR
    // books in any encoding the encoder knows by name.
    book.write(encoder.encode(QString(text).replace(u'\n', lineEnd)));
    return book.fileName();
}

void TestContentsCommand::printsTheContentsWithoutAWindow_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString chaptered = QStringLiteral("长河\n\n第一卷 源头\n第一章 雪山\n　　冰化成了水。\n\n"
                                             "第二章 溪流\n　　水流下山。\n");
    const QString contents = QStringLiteral("0\t2\t第一卷 源头\n1\t3\t第一章 雪山\n1\t6\t第二章 溪流\n");
    QTest::newRow("gb18030, crlf") << QByteArray("GB18030") << QStringLiteral("\r\n") << chaptered << contents;
    QTest::newRow("utf-8, cr") << QByteArray("UTF-8") << QStringLiteral("\r") << chaptered << contents;
    QTest::newRow("title line after the heading")
            << QByteArray("UTF-8") << QStringLiteral("\n")
            << QStringLiteral("CHAPTER I.\nTHE OLD HOUSE\n\nIt was cold.\n")
            << QStringLiteral("1\t0\tCHAPTER I. THE OLD HOUSE\n");
    QTest::newRow("no headings: passages")
            << QByteArray("UTF-8") << QStringLiteral("\n") << QStringLiteral("\n\nRain fell on the roof.\n")
            << QStringLiteral("2\t2\tRain fell on the roof.\n");
}

void TestContentsCommand::printsTheContentsWithoutAWindow()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, lineEnd);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString book = writeBook(QStringLiteral("book.txt"), text, encoding, lineEnd);
    QVERIFY(!book.isEmpty());

    QProcess *reader = runReader({ QStringLiteral("--contents"), book });
    QCOMPARE(reader->exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader->readAllStandardOutput()), expected);
}

// The rule the reader chose for a book in the library is the one the contents are found by.
void TestContentsCommand::followsTheBooksOwnChapterRule()
{
    QFile book(m_dir.filePath(QStringLiteral("numbered.txt")));
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write(QStringLiteral("第一章 雪山\n1\n　　冰化成了水。\n2\n　　水流下山。\n").toUtf8());
    book.close();
    {
        LibraryDatabase library;
        QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
        // The record comes from the path together with the file's fingerprint, and its id is what
        // the rule is stored under.
        const BookRecord record = library.bookFor(book.fileName(), BookFingerprint::ofFile(book.fileName()));
        library.setChapterRule(record.id, QStringLiteral("preset:lone-numbers"));
    }
    QProcess *reader = runReader({ QStringLiteral("--contents"), book.fileName() });
    QCOMPARE(reader->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader->readAllStandardOutput()), QStringLiteral("1\t1\t1\n1\t3\t2\n"));
}

// A book the detector takes for another encoding is read in the one the reader reopened it in:
// a short text of Chinese characters in EUC-KR reads as GB18030 to the detector.
void TestContentsCommand::readsTheBookInTheEncodingTheReaderChose()
{
    QFile book(m_dir.filePath(QStringLiteral("hanja.txt")));
    QVERIFY(book.open(QIODevice::WriteOnly));
    QStringEncoder korean("EUC-KR");
    book.write(korean.encode(QStringLiteral("第一章 雪山\n　　雪化成水，水流下山，山下村人起。\n"
                                            "第二章 溪流\n　　溪水過石，石上有一大魚。\n")));
    book.close();
    {
        LibraryDatabase library;
        QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
        const BookRecord record = library.bookFor(book.fileName(), BookFingerprint::ofFile(book.fileName()));
        // The stored override is what the command must use in place of the detector's guess.
        library.setEncodingOverride(record.id, QStringLiteral("EUC-KR"));
    }
    QProcess *reader = runReader({ QStringLiteral("--contents"), book.fileName() });
    QCOMPARE(reader->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader->readAllStandardOutput()),
             QStringLiteral("1\t0\t第一章 雪山\n1\t2\t第二章 溪流\n"));
}

namespace {

// A body long enough for pages of its own, every line as long as the others.
QString rainyDays(int from, int days)
{
    // Day numbers are padded to three digits so every line is the same length: day 7 reads 007.
    QString text;
    for (int day = from; day < from + days; ++day)
        text += QStringLiteral("　　雨下到第%1天，河水漫过了渡口的石阶。\n").arg(day, 3, 10, QLatin1Char('0'));
    return text;
}

}

// The window's contents page, its chapter keys, its header and its search results all lead
// through a book by the session's chapters; the command prints those very entries, at the
// same lines, whether the book has headings, has none (passages stand in for them), or has a
// chapter rule of the reader's own. From the front matter "]" goes to the first entry after it.
void TestContentsCommand::printsTheContentsTheWindowLeadsBy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("lineEnd");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("firstAfterFrontMatter");

    const QString frontMatter = QStringLiteral("长河\n作者：林下\n　　写给夏天的河。\n\n");
    QTest::newRow("headings after front matter, gb18030, crlf")
            << frontMatter + QStringLiteral("第一卷 源头\n第一章 雪山\n") + rainyDays(1, 40)
                    + QStringLiteral("第二章 溪流\n") + rainyDays(41, 40)
            << QByteArray("GB18030") << QStringLiteral("\r\n") << QString()
            << QStringLiteral("0\t4\t第一卷 源头\n1\t5\t第一章 雪山\n1\t46\t第二章 溪流\n")
            << QStringLiteral("第一卷 源头");
    QTest::newRow("no headings: passages")
            << rainyDays(0, 1000) << QByteArray("UTF-8") << QStringLiteral("\n") << QString()
            << QStringLiteral("2\t0\t雨下到第000天，河水漫过了渡口…\n2\t435\t雨下到第435天，河水漫过了渡口…\n"
                              "2\t870\t雨下到第870天，河水漫过了渡口…\n")
            << QStringLiteral("雨下到第435天，河水漫过了渡口…");
    QTest::newRow("own rule")
            << frontMatter + QStringLiteral("第一章 雪山\n1\n") + rainyDays(1, 40) + QStringLiteral("2\n")
                    + rainyDays(41, 40)
            << QByteArray("UTF-8") << QStringLiteral("\n") << QStringLiteral("preset:lone-numbers")
            << QStringLiteral("1\t5\t1\n1\t46\t2\n") << QStringLiteral("1");
    QTest::newRow("own rule finding no heading: passages")
            << QStringLiteral("第一章 雪山\n") + rainyDays(0, 1000) << QByteArray("UTF-8") << QStringLiteral("\n")
            << QStringLiteral("preset:english-chapters")
            << QStringLiteral("2\t0\t第一章 雪山\n2\t436\t雨下到第435天，河水漫过了渡口…\n"
                              "2\t871\t雨下到第870天，河水漫过了渡口…\n")
            << QStringLiteral("雨下到第435天，河水漫过了渡口…");
}

void TestContentsCommand::printsTheContentsTheWindowLeadsBy()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, lineEnd);
    QFETCH(QString, rule);
    QFETCH(QString, printed);
    QFETCH(QString, firstAfterFrontMatter);

    // The data tag names the file, so each row writes a book of its own.
    const QString path = writeBook(QStringLiteral("%1.txt").arg(QTest::currentDataTag()), text, encoding, lineEnd);
    QVERIFY(!path.isEmpty());
    // Only rows with a rule touch the database, and the scope closes it before the run.
    if (!rule.isEmpty()) {
        LibraryDatabase library;
        QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
        library.setChapterRule(library.bookFor(path, BookFingerprint::ofFile(path)).id, rule);
    }
    QProcess *reader = runReader({ QStringLiteral("--contents"), path });
    QCOMPARE(reader->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader->readAllStandardOutput()), printed);

    // The book opened as the window opens it.
    Library library;
    // An empty result from open means the library is ready.
    QVERIFY(library.open().isEmpty());
    ReadingSession session;
    library.follow(session.loader());
    // The font and page size are given before the book opens, as the window gives them.
    session.setFormat({ QFont(QStringLiteral("Microsoft YaHei"), 14), QSize(480, 530) });
    const BookRecord record = library.recordFor(path);
    // The book opens at the place and in the encoding stored for it, as the window opens it.
    session.open(path, record.place, record.encodingOverride.toLatin1());
    // Waits up to twenty seconds until no book is still opening and the session is complete.
    QTRY_VERIFY_WITH_TIMEOUT(session.openingBook().isEmpty() && session.isComplete(), 20000);
    const QString textOfPages = session.pages().text().toString();
    for (const Chapter &chapter : session.chapters())
        QVERIFY(chapter.offset == 0 || textOfPages.at(chapter.offset - 1) == u'\n');
    // The session's own chapters, formatted against the paragraphs of the pages' text, must give
    // exactly what the command printed.
    QCOMPARE(ContentsCommand::format(Paginator::paragraphsOfPages(textOfPages), session.chapters()), printed);

    QCOMPARE(session.page(), 0);
    // From page 0, one step to the next chapter must land on the expected entry and put the place
    // at that entry's offset.
    session.nextChapter();
    const int chapter = session.currentChapter();
    QVERIFY(chapter >= 0);
    QCOMPARE(session.chapters()[size_t(chapter)].title, firstAfterFrontMatter);
    QCOMPARE(session.place(), session.chapters()[size_t(chapter)].offset);
}

void TestContentsCommand::saysWhyItCannot_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    // Files that cannot be read end with code 1 and a missing file name with code 2; every case
    // writes nothing to standard output and a message to standard error.
    QTest::newRow("missing file") << QStringList{ QStringLiteral("--contents"), m_dir.filePath(QStringLiteral("none.txt")) } << 1;
    QFile empty(m_dir.filePath(QStringLiteral("empty.txt")));
    // Opening for writing creates the file with no bytes.
    QVERIFY(empty.open(QIODevice::WriteOnly));
    QTest::newRow("empty file") << QStringList{ QStringLiteral("--contents"), empty.fileName() } << 1;
    QTest::newRow("a folder") << QStringList{ QStringLiteral("--contents"), m_dir.path() } << 1;
    QTest::newRow("no file named") << QStringList{ QStringLiteral("--contents") } << 2;
}

void TestContentsCommand::saysWhyItCannot()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    QProcess *reader = runReader(arguments);
    QCOMPARE(reader->exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader->exitCode(), exitCode);
    QVERIFY(reader->readAllStandardOutput().isEmpty());
    QVERIFY(reader->readAllStandardError().contains("lexorin: "));
}

LEXORIN_TEST_MAIN(TestContentsCommand)
#include "tst_contentscommand.moc"
