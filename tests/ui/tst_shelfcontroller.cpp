/*
 * Checks that a folder scan started from the main window runs while the window keeps handling
 * events, and that a scan can be cancelled without leaving anything behind. Each test builds a
 * tree of small text files with makeTree, starts a scan through the shelf controller's scanFolder
 * or addFolder, and watches its folderScanned and scanCancelled signals with spies. init builds
 * and shows a new window for every test, and cleanup destroys it. The controller, the scanner and
 * any progress dialog are therefore looked up afresh as children of the current window.
 */
#include "folderscanner.h"
#include "shelfcontroller.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QAbstractEventDispatcher>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>

#include <memory>

using namespace WindowDriver;

// Folders are scanned while the window goes on working: the call that starts a scan returns
// at once, and the scan ends through the scanner's signals, not inside a loop of its own.
class TestShelfController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scanReturnsAtOnceAndTheWindowStaysLive();
    void cancellingAScanAddsNothing();
    void aSlowScanShowsItsProgressSoonAndIsCancelled();
    void foldersAskedForDuringAScanAreScannedInTurn();

private:
    // Creates subfolders named 0 to folders-1 under folder, each with booksPerFolder files named
    // 0.txt onwards; for example, 40 and 10 give 400 files.
    void makeTree(const QString &folder, int folders, int booksPerFolder);
    ShelfController *shelf() const { return m_window->findChild<ShelfController *>(); }

    // One temporary directory serves every test of the object, so each test builds its tree under
    // a name of its own.
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestShelfController::init()
{
    // Runs before the window is constructed, so whatever it resets is in place when the window
    // starts.
    startAfresh();
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestShelfController::cleanup()
{
    // Dropping the window after each test makes the next test's findChild lookups land on a new
    // window's children.
    m_window.reset();
}

void TestShelfController::makeTree(const QString &folder, int folders, int booksPerFolder)
{
    for (int f = 0; f < folders; ++f) {
        const QString sub = m_dir.filePath(QStringLiteral("%1/%2").arg(folder).arg(f));
        QVERIFY(QDir().mkpath(sub));
        for (int b = 0; b < booksPerFolder; ++b) {
            QFile file(QStringLiteral("%1/%2.txt").arg(sub).arg(b));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("一行字\n");
        }
    }
}

// A nested loop would have run the whole scan, and its report, before scanFolder() returned.
void TestShelfController::scanReturnsAtOnceAndTheWindowStaysLive()
{
    // 40 folders of 10 books give the 400 files checked at the end.
    makeTree(QStringLiteral("tree"), 40, 10);
    QSignalSpy scanned(shelf(), &ShelfController::folderScanned);
    // Counts aboutToBlock on the event dispatcher: any event loop run inside scanFolder would wait
    // for events and raise the count.
    int loopsBefore = 0;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const auto counting = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                  [&loopsBefore] { ++loopsBefore; });

    shelf()->scanFolder(m_dir.filePath(QStringLiteral("tree")));
    // The count is read right after the call returns, before any of the later waits run the loop
    // themselves.
    const int loopsDuringCall = loopsBefore;

    QCOMPARE(loopsDuringCall, 0);
    QVERIFY(shelf()->isScanning());
    QCOMPARE(scanned.count(), 0);
    bool timerFired = false;
    // A zero timer fires only when the event loop runs, so its having fired by the end shows
    // events were handled while the scan went on.
    QTimer::singleShot(0, this, [&timerFired] { timerFired = true; });
    QVERIFY(scanned.wait(10000));
    // The lambda holds a reference to a local and stays connected while the test object lives, so
    // it is cut off before the function returns.
    disconnect(counting);
    QVERIFY(timerFired);
    QVERIFY(!shelf()->isScanning());
    // The first argument of the first emission is the list of files found.
    QCOMPARE(scanned.first().first().toStringList().size(), 400);
    QCOMPARE(m_window->findChild<QProgressDialog *>(), nullptr);
}

void TestShelfController::cancellingAScanAddsNothing()
{
    // 100 folders of 20 books give 2000 files, so the scan is still running when cancel is emitted
    // right after addFolder returns.
    makeTree(QStringLiteral("big"), 100, 20);
    const QStringList before = store().value(QStringLiteral("recentFiles")).toStringList();
    QSignalSpy cancelled(shelf(), &ShelfController::scanCancelled);
    QSignalSpy scanned(shelf(), &ShelfController::folderScanned);
    QString title;
    // Set up before cancelling, because the cancellation's message box is what records the title.
    answerNextMessageBox(QMessageBox::Ok, &title);

    shelf()->addFolder(m_dir.filePath(QStringLiteral("big")));
    auto *progress = m_window->findChild<QProgressDialog *>();
    QVERIFY(progress);
    emit progress->canceled();

    // QTRY, because the box comes through the event loop after the cancel.
    QTRY_COMPARE(title, QStringLiteral("扫描已取消"));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(scanned.count(), 0);
    QVERIFY(!shelf()->isScanning());
    QCOMPARE(store().value(QStringLiteral("recentFiles")).toStringList(), before);
}

// A scan held up on its first entry, as on a slow mount: its progress shows well before the
// dialog's own default of four seconds, and its cancel button ends it.
void TestShelfController::aSlowScanShowsItsProgressSoonAndIsCancelled()
{
    makeTree(QStringLiteral("slow"), 2, 3);
    // The hook and the guard each hold a copy of the pointer, so the semaphore lives until the
    // last of them is gone.
    const auto gate = std::make_shared<QSemaphore>();
    // The semaphore starts with no permits, so whatever calls the hook blocks until permits are
    // released.
    m_window->findChild<FolderScanner *>()->setEntryHook([gate] { gate->acquire(); });
    // Releases on every exit, including a failed check, so nothing is left blocked on the
    // semaphore.
    const auto letGo = qScopeGuard([gate] { gate->release(1000); });
    const QStringList before = store().value(QStringLiteral("recentFiles")).toStringList();
    QSignalSpy cancelled(shelf(), &ShelfController::scanCancelled);
    QSignalSpy scanned(shelf(), &ShelfController::folderScanned);

    shelf()->addFolder(m_dir.filePath(QStringLiteral("slow")));
    // The QPointer turns null once the dialog is deleted, which the check after the cancel relies
    // on.
    QPointer<QProgressDialog> progress = m_window->findChild<QProgressDialog *>();
    QVERIFY(progress);
    // 1500 ms is well under QProgressDialog's default minimum duration of four seconds.
    QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 1500);

    QString title;
    answerNextMessageBox(QMessageBox::Ok, &title);
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    cancel->click();
    QTRY_COMPARE(title, QStringLiteral("扫描已取消"));
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!shelf()->isScanning());
    QVERIFY(!progress);
    // Lets the held scan go on; the next check shows that it then reports no finished scan.
    gate->release(1000);
    QVERIFY(!scanned.wait(300));
    QCOMPARE(store().value(QStringLiteral("recentFiles")).toStringList(), before);
}

void TestShelfController::foldersAskedForDuringAScanAreScannedInTurn()
{
    // 5 folders of 3 books give 15 files; the second tree gives 2 folders of 2, that is 4.
    makeTree(QStringLiteral("first"), 5, 3);
    makeTree(QStringLiteral("second"), 2, 2);
    QSignalSpy scanned(shelf(), &ShelfController::folderScanned);

    shelf()->scanFolder(m_dir.filePath(QStringLiteral("first")));
    // Asked for while the first scan is still running.
    shelf()->scanFolder(m_dir.filePath(QStringLiteral("second")));

    QTRY_COMPARE_WITH_TIMEOUT(scanned.count(), 2, 10000);
    // Emissions come in the order the folders were asked for: 15 files first, then 4.
    QCOMPARE(scanned.at(0).first().toStringList().size(), 15);
    QCOMPARE(scanned.at(1).first().toStringList().size(), 4);
}

LEXORIN_TEST_MAIN(TestShelfController)
#include "tst_shelfcontroller.moc"
