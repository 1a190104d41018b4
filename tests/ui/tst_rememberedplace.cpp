/*
 * Checks that a book reopens at its remembered place after closing, restarting, moving, editing,
 * resetting or a blocked library folder. init writes a 3000-paragraph book into a fresh folder and
 * opens a window on it. openWindow waits for fileLoaded, for the session to finish opening, and
 * for turns to settle. restart closes the window, destroys it and builds a new one. The place is a
 * character offset from session()->place(), and verifyShowsPlace checks that the page on show
 * holds it. Some tests open a separate LibraryDatabase to read what the window stored.
 */
#include "bookshelfwidget.h"
#include "fileloader.h"
#include "fileprober.h"
#include "heldfilecheck.h"
#include "library.h"
#include "librarydatabase.h"
#include "readingsession.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QFontDialog>
#include <QSignalSpy>

using namespace WindowDriver;

// The window reopens a book where the reader left it, whatever happened in between.
class TestRememberedPlace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placeSurvivesARestart_data();
    void placeSurvivesARestart();
    void reopenedBookShowsItsPageFromTheFirstFrame();
    void shorterBookOpensAtItsLastPage();
    void aLastReadBookWhoseFileHangsLeavesTheWindowLive();
    void aLastReadBookThatIsGoneGivesWayToTheNewest();
    void resetForgetsPlacesAndBookmarksOnlyWhenAsked_data();
    void resetForgetsPlacesAndBookmarksOnlyWhenAsked();
    void unusableLibraryIsToldOnceAndReadingGoesOn();
    void readingTimeRunsWhileTheBookIsInFront();

private:
    void openWindow(const QString &startBook = QString());
    void restart(const QString &startBook = QString());
    ReadingSession *session() const { return m_window->findChild<ReadingSession *>(); }
    void verifyShowsPlace(qsizetype place);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    QString m_book;
};

namespace {

// The number is padded to five digits with zeros (7 becomes 00007), so every paragraph has the
// same length and the same count of paragraphs always gives the same offsets.
QString novel(int paragraphs)
{
    QString text;
    for (int p = 0; p < paragraphs; ++p)
        text += QStringLiteral("　　第%1段，潮水退去，石阶上留着昨夜的月光和一只迷路的螃蟹。\n")
                        .arg(p, 5, 10, QLatin1Char('0'));
    return text;
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // Truncate makes a rewrite replace the old content completely; only an open failure or a
    // failed write returns false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

}

void TestRememberedPlace::init()
{
    startAfresh();
    m_dir = std::make_unique<QTemporaryDir>();
    m_book = m_dir->filePath(QStringLiteral("潮汐.txt"));
    // 3000 paragraphs make a long book, so the turns in the tests land well inside it.
    QVERIFY(writeFile(m_book, novel(3000)));
    openWindow(m_book);
}

void TestRememberedPlace::cleanup()
{
    m_window.reset();
}

void TestRememberedPlace::openWindow(const QString &startBook)
{
    m_window = std::make_unique<MainWindow>();
    // With no start book, the window chooses what to open itself; tests that call restart()
    // without an argument depend on that choice.
    if (!startBook.isEmpty())
        m_window->openAtStart(startBook);
    // The spy is created before show, so a fileLoaded emitted once the window shows is caught.
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(20000));
    // Besides fileLoaded, the session's openingBook must be empty before the book counts as open.
    QTRY_VERIFY_WITH_TIMEOUT(session()->openingBook().isEmpty(), 10000);
    waitForTurns(*m_window);
}

// Closing the window writes the place; nothing else is waited for.
void TestRememberedPlace::restart(const QString &startBook)
{
    m_window->close();
    m_window.reset();
    openWindow(startBook);
}

void TestRememberedPlace::verifyShowsPlace(qsizetype place)
{
    const ReadingSession *reading = session();
    // File names are compared rather than full paths.
    QCOMPARE(QFileInfo(reading->book()).fileName(), QFileInfo(m_book).fileName());
    const PagedText &pages = reading->pages();
    const int page = pageWidget(*m_window)->restingPage();
    // The widget's resting page and the session's page must agree before the offset is checked.
    QCOMPARE(page, reading->page());
    // Example: if page 3 starts at offset 1200 and holds 400 characters, the place must lie
    // between 1200 and 1599.
    const qsizetype start = Paginator::offsetOfPage(pages, page);
    QVERIFY2(start <= place && place < start + pages[page].size(),
             qPrintable(QStringLiteral("page %1 from %2, place %3").arg(page).arg(start).arg(place)));
}

void TestRememberedPlace::placeSurvivesARestart_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("nothing") << "";
    QTest::newRow("zoom") << "zoom";
    QTest::newRow("full screen") << "full screen";
    QTest::newRow("font") << "font";
    QTest::newRow("moved file") << "move";
    QTest::newRow("text added at the end") << "append";
    QTest::newRow("killed without closing") << "kill";
}

void TestRememberedPlace::placeSurvivesARestart()
{
    QFETCH(QString, change);

    // Seven turns from the first page put the place past offset zero, which the next check
    // requires.
    for (int turn = 0; turn < 7; ++turn)
        QTest::keyClick(m_window.get(), Qt::Key_Right);
    waitForTurns(*m_window);
    const qsizetype place = session()->place();
    QVERIFY(place > 0);

    // Zoom, font and full screen each change how the page is laid out; every branch waits for the
    // session to be back in Reading before the place is checked.
    if (change == QLatin1String("zoom")) {
        m_window->onZoomIn();
        QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading, 10000);
    } else if (change == QLatin1String("font")) {
        onNextModal([](QWidget *modal) {
            auto *dialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(dialog);
            QFont font = dialog->currentFont();
            font.setPointSize(font.pointSize() + 5);
            dialog->setCurrentFont(font);
            dialog->accept();
        });
        // The dialog raises the font by 5 points; a larger page font afterwards shows the choice
        // was applied.
        const int size = pageWidget(*m_window)->textFont().pointSize();
        m_window->onChangeFont();
        QVERIFY(pageWidget(*m_window)->textFont().pointSize() > size);
        QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading, 10000);
    } else if (change == QLatin1String("full screen")) {
        m_window->onToggleFullscreen();
        QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading, 10000);
    }
    // The window is never closed here. A second database connection must see the place within
    // three save delays, and the still-open window is then checked as well.
    if (change == QLatin1String("kill")) {
        // The place is written a moment after the reader stops, not only at close: another
        // reader of the file finds it while the window is still open.
        LibraryDatabase other;
        other.open();
        QTRY_COMPARE_WITH_TIMEOUT(other.book(m_book).place, place, Library::SaveDelayMs * 3);
    } else if (change == QLatin1String("move")) {
        m_window->close();
        m_window.reset();
        const QString moved = m_dir->filePath(QStringLiteral("换了地方.txt"));
        QVERIFY(QFile::rename(m_book, moved));
        m_book = moved;
        openWindow(moved);
    } else {
        // Ten more paragraphs go on the end, and the first 3000 are unchanged, so the remembered
        // offset still points at the same text.
        if (change == QLatin1String("append"))
            QVERIFY(writeFile(m_book, novel(3000) + novel(10)));
        // restart() is given no start book, so the window picks the book to open itself.
        restart();
    }
    verifyShowsPlace(place);
}

// A book opens with a turn of the reader's page onto itself: the first frame painted already
// shows that page, not the first of the pages at hand.
void TestRememberedPlace::reopenedBookShowsItsPageFromTheFirstFrame()
{
    for (int turn = 0; turn < 7; ++turn)
        QTest::keyClick(m_window.get(), Qt::Key_Right);
    waitForTurns(*m_window);
    m_window->close();
    // Assigning the new window destroys the old one, which was closed just above.
    m_window = std::make_unique<MainWindow>();
    QImage firstFrame;
    // The frame is grabbed as soon as bookShown fires and must equal the settled page. Page number
    // 8 is the one-based page after seven turns.
    connect(session(), &ReadingSession::bookShown, this,
            [this, &firstFrame] { firstFrame = pageWidget(*m_window)->grab().toImage(); });
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(20000));
    waitForTurns(*m_window);
    QCOMPARE(session()->pageNumber(), 8);
    QVERIFY(!firstFrame.isNull());
    QCOMPARE(firstFrame, pageWidget(*m_window)->grab().toImage());
}

// Whether the book read last is still there is asked off the GUI thread: on a hung mount the
// window shows and stays live, and the book opens at its place once the answer comes.
void TestRememberedPlace::aLastReadBookWhoseFileHangsLeavesTheWindowLive()
{
    for (int turn = 0; turn < 5; ++turn)
        QTest::keyClick(m_window.get(), Qt::Key_Right);
    waitForTurns(*m_window);
    const qsizetype place = session()->place();
    m_window->close();
    m_window.reset();

    m_window = std::make_unique<MainWindow>();
    // The predicate picks the paths whose check is held: those with the book's file name.
    HeldFileCheck hung([stuck = m_book](const QString &path) {
        return QFileInfo(path).fileName() == QFileInfo(stuck).fileName();
    });
    m_window->findChild<BookshelfWidget *>()->fileProber()->setCheck(hung.check());
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // A 10 ms timer that still fires, and a repaint that returns, show the GUI thread is handling
    // events while the check is held. Meanwhile no book is opening and the session is Empty.
    QTimer tick;
    QSignalSpy ticked(&tick, &QTimer::timeout);
    tick.start(10);
    QVERIFY(ticked.wait());
    m_window->repaint();
    QVERIFY(session()->openingBook().isEmpty());
    QCOMPARE(session()->state(), ReadingSession::State::Empty);

    // Once the check is released, the load completes and the remembered place is shown.
    hung.letGo();
    QVERIFY(loaded.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(session()->openingBook().isEmpty(), 10000);
    waitForTurns(*m_window);
    verifyShowsPlace(place);
}

void TestRememberedPlace::aLastReadBookThatIsGoneGivesWayToTheNewest()
{
    const QString newest = m_dir->filePath(QStringLiteral("新书.txt"));
    QVERIFY(writeFile(newest, novel(50)));
    // Opening the new book first and the original second makes the original the last one read.
    m_window->openFromOutside(newest);
    QTRY_COMPARE_WITH_TIMEOUT(session()->book(), newest, 10000);
    m_window->openFromOutside(m_book);
    QTRY_COMPARE_WITH_TIMEOUT(session()->book(), m_book, 10000);
    m_window->close();
    m_window.reset();
    // With the last-read file deleted, the next start is expected to open the new book instead.
    QVERIFY(QFile::remove(m_book));

    openWindow();
    QCOMPARE(session()->book(), newest);
}

void TestRememberedPlace::shorterBookOpensAtItsLastPage()
{
    // End puts the place on the last page of the long book. The file is then cut to 40 paragraphs,
    // so the old offset lies past its end, and the reopened book is expected on its new last page.
    QTest::keyClick(m_window.get(), Qt::Key_End);
    waitForTurns(*m_window);
    m_window->close();
    m_window.reset();
    QVERIFY(writeFile(m_book, novel(40)));
    openWindow();
    QCOMPARE(QFileInfo(session()->book()).fileName(), QFileInfo(m_book).fileName());
    QCOMPARE(session()->page(), int(session()->pages().size()) - 1);
}

void TestRememberedPlace::resetForgetsPlacesAndBookmarksOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("forget");
    QTest::newRow("kept") << false;
    QTest::newRow("forgotten") << true;
}

// A reset empties the shelf; the books' places and bookmarks go only when the reader ticks
// the box for them. The place just turned to, still waiting to be written, is not lost.
void TestRememberedPlace::resetForgetsPlacesAndBookmarksOnlyWhenAsked()
{
    QFETCH(bool, forget);
    // A bookmark is added, so the reset's effect on bookmarks can be counted.
    m_window->findChild<Library *>()->addBookmark(m_book, 100, QStringLiteral("潮水退去"));
    QTest::keyClick(m_window.get(), Qt::Key_End);
    waitForTurns(*m_window);
    const qsizetype place = session()->place();
    QVERIFY(place > 0);
    // It starts true, so the check below passes only if the callback really saw an unticked box.
    bool tickedAtFirst = true;
    onNextModal([&tickedAtFirst, forget](QWidget *modal) {
        auto *question = qobject_cast<QMessageBox *>(modal);
        QVERIFY(question);
        QVERIFY(question->checkBox());
        QCOMPARE(question->checkBox()->text(), QStringLiteral("同时忘记所有书的阅读位置和书签"));
        tickedAtFirst = question->checkBox()->isChecked();
        question->checkBox()->setChecked(forget);
        question->button(QMessageBox::Yes)->click();
    });
    // The box shown after the question is answered Ok from a zero-delay timer, which fires only
    // once resetApplication has entered an event loop.
    QTimer::singleShot(0, [] { answerNextMessageBox(QMessageBox::Ok); });
    m_window->resetApplication();
    QVERIFY(!tickedAtFirst);
    // The shelf is emptied whichever way the box was ticked.
    QVERIFY(store().value(QStringLiteral("recentFiles")).toStringList().isEmpty());

    LibraryDatabase other;
    other.open();
    const BookRecord record = other.book(m_book);
    // With forget false, the record is still stored with its one bookmark; with forget true, both
    // are gone.
    QCOMPARE(record.isStored(), !forget);
    QCOMPARE(other.bookmarks(record.id).size(), forget ? 0 : 1);
    QVERIFY(!other.shelf().contains(m_book));
    if (forget) {
        // With places forgotten and the shelf empty, a fresh start does not come back to this book
        // and shows page 0.
        restart();
        QCOMPARE(session()->page(), 0);
        QVERIFY(session()->book() != m_book);
    } else {
        // Places kept: reopening the book shows the End place, which had not yet been written when
        // the reset ran.
        restart(m_book);
        verifyShowsPlace(place);
    }
}

// A file where the library's folder should be leaves the reader without memory.
void TestRememberedPlace::unusableLibraryIsToldOnceAndReadingGoesOn()
{
    m_window.reset();
    // A plain file is put where the library folder belongs, after its parent folder is made.
    QDir(LibraryDatabase::defaultFolder()).removeRecursively();
    QDir().mkpath(QFileInfo(LibraryDatabase::defaultFolder()).absolutePath());
    QFile blocker(LibraryDatabase::defaultFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    openWindow(m_book);
    // Counts the visible message boxes with the library notice's title. Exactly one must appear,
    // and no second one may follow the page turn below.
    const auto notices = [this] {
        int count = 0;
        for (const QMessageBox *box : m_window->findChildren<QMessageBox *>())
            count += box->isVisible() && box->windowTitle() == QStringLiteral("书库");
        return count;
    };
    QTRY_COMPARE(notices(), 1);
    // The reader comes back to the window from the notice, which keeps no keys of its own.
    QApplication::setActiveWindow(m_window.get());
    QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    QTest::keyClick(m_window.get(), Qt::Key_Right);
    waitForTurns(*m_window);
    // Reading goes on: Right still turns to page 1, counted from zero, despite the library
    // failure.
    QCOMPARE(session()->page(), 1);
    QTest::qWait(100);
    QCOMPARE(notices(), 1);
    // The blocking file is removed so the library folder can be made again later.
    QVERIFY(QFile::remove(LibraryDatabase::defaultFolder()));
}

// The reading page of the active window counts; the shelf does not.
void TestRememberedPlace::readingTimeRunsWhileTheBookIsInFront()
{
    auto *library = m_window->findChild<Library *>();
    // The shelf is shown and flushed first, so the baseline holds everything counted before the
    // reading page comes to the front.
    m_window->onToggleBookshelf();
    library->flush();
    const qint64 before = library->recordFor(m_book).readingSeconds;

    QElapsedTimer reading;
    reading.start();
    m_window->onReadPage();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // 1.5 s on the active reading page, then 1.5 s on the shelf, which must not count.
    QTest::qWait(1500);
    m_window->onToggleBookshelf();
    const qint64 readForSeconds = reading.elapsed() / 1000;
    QTest::qWait(1500);
    library->flush();

    const qint64 counted = library->recordFor(m_book).readingSeconds - before;
    // Example: if reading lasted 1.6 s, readForSeconds is 1, and the counted time must be 1 or 2.
    QVERIFY2(counted >= 1 && counted <= readForSeconds + 1,
             qPrintable(QStringLiteral("%1 s counted in %2 s of reading").arg(counted).arg(readForSeconds)));
}

LEXORIN_TEST_MAIN(TestRememberedPlace)
#include "tst_rememberedplace.moc"
