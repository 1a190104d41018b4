/*
 * Tests how the reader builds its shelf of books: scanning folders, opening files through the file
 * dialog, picking from the shelf, and books handed over at start. Each test begins afresh with a
 * new window and a new temporary folder that makeFile fills. The window is shown only when keys
 * must reach it. Dialogs are answered ahead of time: the file dialog by chooseInNextFileDialog,
 * message boxes by answerNextMessageBox. Results are read from the header, the page label, the
 * stacked widget's current page and the saved recentFiles list, which holds two books before each
 * test adds its own.
 */
#include "bookshelfwidget.h"
#include "shelfcontroller.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QFileDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace WindowDriver;

class TestLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void scanFindsTextFilesDepthFirstAndSurvivesLinkCycles();
    void scanAddsNewBooksOnceAndAlwaysReportsTheCount();
    void scanOfAFolderWithoutBooksChangesNothing();
    void openingANewBookPutsItFirst();
    void openingAListedBookOnlyShowsItsName();
    void twoSpellingsOfOnePathAreTwoBooks();
    void shelfPicksOpenBooksAndIgnoreVanishedOnes();
    void bookSelectedByIndexChecksItsBounds();
    void bookHandedOverAtStartOpensFirst_data();
    void bookHandedOverAtStartOpensFirst();
    void pathsThatAreNoBooksAreReportedNotAdded_data();
    void pathsThatAreNoBooksAreReportedNotAdded();
    void cancelledScanSaysSoAndHowManyItHadFound();

private:
    void makeFile(const QString &relativePath);
    void chooseInNextFileDialog(const QString &path);
    void showWindow();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestLibrary::init()
{
    startAfresh();
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<MainWindow>();
}

// Keys reach the window only once it is shown and in front.
void TestLibrary::showWindow()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestLibrary::makeFile(const QString &relativePath)
{
    const QString path = m_dir->filePath(relativePath);
    // Parent folders are made first, so paths such as sub/deeper/d.txt can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every file holds the same short line; only names and places matter here.
    file.write("text\n");
}

void TestLibrary::chooseInNextFileDialog(const QString &path)
{
    // The next modal widget must be a file dialog; it is given the path and accepted.
    onNextModal([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
}

void TestLibrary::scanFindsTextFilesDepthFirstAndSurvivesLinkCycles()
{
    // Only a .txt suffix counts, in any letter case. x.txt.bak, a file named txt and anything
    // hidden, file or folder, are left out.
    for (const char *name : { "a.txt", "B.TXT", "sub/c.txt", "sub/deeper/d.txt", "x.txt.bak",
                              "x.Txt", "archive.tar.txt", "txt", ".hidden.txt",
                              ".hidden/e.txt" })
        makeFile(QString::fromLatin1(name));
    // A link from sub back to the root makes a cycle; the scan must still end and list each file
    // once.
    QVERIFY(QFile::link(m_dir->path(), m_dir->filePath(QStringLiteral("sub/back-to-top"))));

    auto *shelf = m_window->findChild<ShelfController *>();
    QSignalSpy scanned(shelf, &ShelfController::folderScanned);
    shelf->scanFolder(m_dir->path());
    QVERIFY(scanned.wait());
    // The first argument of folderScanned is the list of files found.
    const QStringList found = scanned.first().first().toStringList();

    const QString root = QDir(m_dir->path()).absolutePath() + u'/';
    QStringList expected{ root + "a.txt", root + "B.TXT", root + "sub/c.txt",
                          root + "sub/deeper/d.txt", root + "x.Txt", root + "archive.tar.txt" };
    // The set comparison ignores order, and the size check catches any duplicates.
    QCOMPARE(QSet<QString>(found.begin(), found.end()), QSet<QString>(expected.begin(), expected.end()));
    QCOMPARE(found.size(), expected.size());
    // Depth first: a folder's files stand together, where the folder was met.
    const qsizetype c = found.indexOf(root + "sub/c.txt");
    const qsizetype d = found.indexOf(root + "sub/deeper/d.txt");
    // Adjacent indexes show that sub's file and its deeper folder's file were listed together.
    QVERIFY(qAbs(c - d) == 1);
}

void TestLibrary::scanAddsNewBooksOnceAndAlwaysReportsTheCount()
{
    for (const char *name : { "a.txt", "B.TXT", "sub/c.txt" })
        makeFile(QString::fromLatin1(name));
    // Taken before scanning, so the count check holds whatever the store starts with.
    const int before = store().value(QStringLiteral("recentFiles")).toStringList().size();

    // Two rounds over the same folder: the box reports 3 each time, but the shelf grows by 3 only
    // once.
    for (int round = 0; round < 2; ++round) {
        chooseInNextFileDialog(m_dir->path());
        QString title;
        QString text;
        QTimer::singleShot(0, [&] { answerNextMessageBox(QMessageBox::Ok, &title, &text); });
        m_window->onOpenFolder();
        QTRY_COMPARE(title, QStringLiteral("扫描完成"));
        QCOMPARE(text, QStringLiteral("共找到 3 个文本文件"));
        QCOMPARE(bookName(*m_window), QStringLiteral("Quorvane - 共有 %1 本书").arg(before + 3));
    }
}

void TestLibrary::scanOfAFolderWithoutBooksChangesNothing()
{
    // A .md file is not one the scan picks up.
    makeFile(QStringLiteral("notes.md"));
    const QString title = bookName(*m_window);
    chooseInNextFileDialog(m_dir->path());
    QString boxTitle;
    QString text;
    QTimer::singleShot(0, [&] { answerNextMessageBox(QMessageBox::Ok, &boxTitle, &text); });
    m_window->onOpenFolder();

    QTRY_COMPARE(boxTitle, QStringLiteral("扫描结果"));
    QCOMPARE(text, QStringLiteral("未找到任何文本文件"));
    // The header, which shows the shelf count, stays as it was.
    QCOMPARE(bookName(*m_window), title);
}

void TestLibrary::openingANewBookPutsItFirst()
{
    makeFile(QStringLiteral("new book.txt"));
    const QString path = m_dir->filePath(QStringLiteral("new book.txt"));
    chooseInNextFileDialog(path);
    m_window->onOpenFile();

    // Two listed books plus the new one; the header shows the shelf count while the book loads.
    QCOMPARE(bookName(*m_window), QStringLiteral("Quorvane - 共有 3 本书"));
    // Checked at once, before the load has finished.
    QCOMPARE(pageLabel(*m_window), QStringLiteral("加载中..."));
    m_window->close();
    // A newly opened book goes to the front of the saved list.
    QCOMPARE(store().value(QStringLiteral("recentFiles")).toStringList().first(), path);
}

void TestLibrary::openingAListedBookOnlyShowsItsName()
{
    makeFile(QStringLiteral("My.Book.txt"));
    const QString path = m_dir->filePath(QStringLiteral("My.Book.txt"));
    chooseInNextFileDialog(path);
    m_window->onOpenFile();
    chooseInNextFileDialog(path);
    m_window->onOpenFile();

    // Only .txt is removed, so My.Book keeps its inner dot.
    QCOMPARE(bookOnShow(*m_window), QStringLiteral("My.Book"));
    m_window->close();
    const QStringList books = store().value(QStringLiteral("recentFiles")).toStringList();
    // Opening it twice leaves one entry and three books in all.
    QCOMPARE(books.count(path), 1);
    QCOMPARE(books.size(), 3);
}

void TestLibrary::twoSpellingsOfOnePathAreTwoBooks()
{
    makeFile(QStringLiteral("shelf/book.txt"));
    // alias links to shelf, so both paths reach the same file.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("shelf")), m_dir->filePath(QStringLiteral("alias"))));
    const QString path = m_dir->filePath(QStringLiteral("shelf/book.txt"));
    const QString otherSpelling = m_dir->filePath(QStringLiteral("alias/book.txt"));
    chooseInNextFileDialog(path);
    m_window->onOpenFile();
    QTest::qWait(50);
    chooseInNextFileDialog(otherSpelling);
    m_window->onOpenFile();
    m_window->close();

    const QStringList books = store().value(QStringLiteral("recentFiles")).toStringList();
    // Paths are compared as written: the two spellings plus the two listed books make four.
    QCOMPARE(books.size(), 4);
}

void TestLibrary::shelfPicksOpenBooksAndIgnoreVanishedOnes()
{
    auto *stack = child<QStackedWidget>(*m_window, "stackedWidget");
    showWindow();
    // B shows the shelf, page 1 of the stack.
    QTest::keyClick(m_window.get(), Qt::Key_B);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(bookName(*m_window), QStringLiteral("Quorvane - 共有 2 本书"));

    QString question;
    // Answering No to the question about the missing file keeps the shelf shown.
    answerNextMessageBox(QMessageBox::No, nullptr, &question);
    m_window->onBookSelectedByPath(m_dir->filePath(QStringLiteral("gone.txt")));
    QTRY_VERIFY(question.contains(QStringLiteral("gone.txt")));
    QCOMPARE(stack->currentIndex(), 1);

    // Emitted as if a book were picked on the shelf; the reading page must follow.
    emit m_window->findChild<BookshelfWidget *>()->bookSelected(
            QStringLiteral(":/book/A Pocketful of Weather.txt"));
    QTRY_COMPARE(stack->currentIndex(), 0);
    QCOMPARE(bookOnShow(*m_window), QStringLiteral("A Pocketful of Weather"));
}

void TestLibrary::bookSelectedByIndexChecksItsBounds()
{
    auto *stack = child<QStackedWidget>(*m_window, "stackedWidget");
    showWindow();
    QTest::keyClick(m_window.get(), Qt::Key_B);
    // With two books listed, -1 and 2 are out of range and leave the shelf shown.
    for (int index : { -1, 2 }) {
        m_window->onBookSelectedByIndex(index);
        QCOMPARE(stack->currentIndex(), 1);
    }
    // Index 1 is the second listed book, the one in the resources.
    m_window->onBookSelectedByIndex(1);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(bookOnShow(*m_window), QStringLiteral("A Pocketful of Weather"));
}

void TestLibrary::bookHandedOverAtStartOpensFirst_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("books");
    QTest::addColumn<QString>("title");
    // A new path adds a third book; an already listed one keeps the count at two.
    QTest::newRow("new book") << QStringLiteral("handed over.txt") << 3 << QStringLiteral("handed over");
    QTest::newRow("listed book") << QStringLiteral(":/book/A Pocketful of Weather.txt") << 2
                                 << QStringLiteral("A Pocketful of Weather");
    // Only the last suffix goes: a numbered chapter file keeps its whole name.
    QTest::newRow("dots in the name") << QStringLiteral("1.序章.txt") << 3 << QStringLiteral("1.序章");
}

void TestLibrary::bookHandedOverAtStartOpensFirst()
{
    QFETCH(QString, path);
    QFETCH(int, books);
    QFETCH(QString, title);
    if (!path.startsWith(u':')) {
        makeFile(path);
        // Resource paths beginning with : are used as they are; other paths are made in the
        // temporary folder.
        path = m_dir->filePath(path);
    }
    // Called before show, in the order of a start from the command line.
    m_window->openAtStart(path);
    m_window->show();
    QTRY_COMPARE(bookOnShow(*m_window), title);
    QTRY_COMPARE(pageLabel(*m_window).left(5), QStringLiteral("第 1 页"));
    m_window->close();
    const QStringList saved = store().value("recentFiles").toStringList();
    QCOMPARE(saved.size(), books);
    QVERIFY(saved.contains(path));
}

// A folder or a file that cannot be read, named on the command line: the reader is told why,
// and the path never joins the shelf.
void TestLibrary::pathsThatAreNoBooksAreReportedNotAdded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("这是一个文件夹，不是文件。");
    QTest::newRow("an unreadable file") << QStringLiteral("unreadable") << QStringLiteral("没有读取这个文件的权限。");
}

void TestLibrary::pathsThatAreNoBooksAreReportedNotAdded()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // One base name serves both rows: as a folder, or with .txt as a file.
    QString path = m_dir->filePath(QStringLiteral("书"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        path += QStringLiteral(".txt");
        makeFile(QStringLiteral("书.txt"));
        // With only the owner's write permission, reading the file should fail.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        // Some users can read any file whatever its permissions; the case cannot be made then, and
        // the row is skipped.
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions");
    }
    m_window->openAtStart(path);
    QString text;
    // Armed after openAtStart and before show, in time for the box that reports the path.
    answerNextMessageBox(QMessageBox::Ok, nullptr, &text);
    m_window->show();
    // The box names the path with native separators.
    QTRY_VERIFY(text.contains(QDir::toNativeSeparators(path)));
    QVERIFY2(text.contains(reason), qPrintable(text));
    m_window->close();
    QVERIFY(!store().value("recentFiles").toStringList().contains(path));
}

void TestLibrary::cancelledScanSaysSoAndHowManyItHadFound()
{
    // 2000 files in 100 folders keep the scan running long enough to be cancelled.
    for (int folder = 0; folder < 100; ++folder) {
        for (int book = 0; book < 20; ++book)
            makeFile(QStringLiteral("%1/%2.txt").arg(folder).arg(book));
    }
    const QStringList before = store().value(QStringLiteral("recentFiles")).toStringList();
    chooseInNextFileDialog(m_dir->path());
    // The reader cancels as soon as the scan has begun.
    QTimer cancelling;
    // Polled from the event loop until the progress dialog exists; it is cancelled once, and the
    // timer stops.
    connect(&cancelling, &QTimer::timeout, this, [this, &cancelling] {
        if (auto *progress = m_window->findChild<QProgressDialog *>()) {
            cancelling.stop();
            emit progress->canceled();
        }
    });
    cancelling.start(0);
    QString title;
    QString text;
    QTimer::singleShot(0, [&] { answerNextMessageBox(QMessageBox::Ok, &title, &text); });
    m_window->onOpenFolder();
    QTRY_COMPARE(title, QStringLiteral("扫描已取消"));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("找到的 \\d+ 个文本文件"))), qPrintable(text));
    // A cancelled scan adds none of the files it had found.
    QCOMPARE(store().value(QStringLiteral("recentFiles")).toStringList(), before);
}

LEXORIN_TEST_MAIN(TestLibrary)
#include "tst_library.moc"
