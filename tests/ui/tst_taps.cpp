/*
 * Opens a generated book in a real main window and checks what mouse clicks and touch taps on the
 * reading page do. openWindow writes the book once per test directory, opens it, waits for it to
 * load, resizes the window and waits with waitForCut until the pages are cut for the new page
 * area. startAt then settles on a given page before a click or tap lands at a share of the page's
 * width. The checks read the session's page, the page widget's resting page, whether both bars are
 * hidden and, when the page area grows, whether the reader's place still lies on the current page.
 * Settings are written to the store before a window is opened, and one test reopens a window to
 * see that the switch was remembered.
 */
#include "fileloader.h"
#include "mainmenu.h"
#include "paginator.h"
#include "readingsession.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace WindowDriver;

namespace {

// The narrow size shows one page and the wide one a spread, as the data-driven test checks right
// after opening.
const QSize NarrowWindow(700, 800);
const QSize WideWindow(1400, 800);
// Index 10 leaves room for a spread to turn back two pages to 8.
constexpr int StartPage = 10;

}

// Clicks and taps on the reading page: the sides turn it, the middle puts the bars around
// it away while the window is full screen, a drag does neither, and a remembered switch makes
// clicks on the page mean nothing.
class TestTaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aClickOrTapActsByWhereItLands_data();
    void aClickOrTapActsByWhereItLands();
    void aDragTurnsNothingWhereAClickTurns();
    void theMiddleOfAFullScreenPageTogglesTheBars();
    void theSwitchIsRememberedAcrossANewWindow();

private:
    void openWindow(const QSize &size);
    void enterFullScreen();
    void waitForCut();
    void startAt(int page);
    QPoint pointAcross(qreal across) const;
    void click(qreal across);
    void tap(qreal across);
    bool barsHidden() const;
    bool holdsPlace(qsizetype place) const;
    void setSwitchInPreferences(bool on, bool *shownBefore);
    ReadingSession *session() const { return m_window->findChild<ReadingSession *>(); }
    PageWidget *page() const { return pageWidget(*m_window); }

    // Qt Test registers the device but leaves it to the test to delete.
    std::unique_ptr<QPointingDevice> m_touchScreen;
    // Recreated in init, so each test writes its own copy of the book.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestTaps::initTestCase()
{
    m_touchScreen.reset(QTest::createTouchDevice());
}

void TestTaps::init()
{
    startAfresh();
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestTaps::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void TestTaps::openWindow(const QSize &size)
{
    // Within one test the file already exists on the second call, so a reopened window shows the
    // same book and the same pages.
    const QString path = m_dir->filePath(QStringLiteral("河岸.txt"));
    if (!QFile::exists(path)) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 900 paragraphs, each numbered in four zero-padded digits (p = 7 gives 0007), so no two
        // paragraphs are alike.
        for (int p = 0; p < 900; ++p)
            file.write(QStringLiteral("　　第%1段，渡船靠岸时，岸边的柳树正抽出新芽，卖茶的老人把炉火拨旺。\n")
                               .arg(p, 4, 10, QLatin1Char('0'))
                               .toUtf8());
    }
    m_window = std::make_unique<MainWindow>();
    m_window->openAtStart(path);
    // The spy is made before the window is shown and waited on afterwards, so a load that finishes
    // while the window shows is still caught.
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(loaded.wait(20000));
    // Resized only after loading; waitForCut then waits for the pages to be cut again for the new
    // area.
    m_window->resize(size);
    waitForCut();
}

void TestTaps::enterFullScreen()
{
    QTest::keyClick(m_window.get(), Qt::Key_F11);
    QTRY_VERIFY(m_window->isFullScreen());
    // Also waits for the size to reach the screen's geometry, because the full-screen state and
    // the new size arrive separately.
    QTRY_COMPARE(m_window->size(), m_window->screen()->geometry().size());
    waitForCut();
}

// Cut whole for the page area now on show, and at rest.
void TestTaps::waitForCut()
{
    // All three must hold: the session is reading, its cut is complete, and the text area the
    // pages were cut for equals the widget's present one; right after a resize the last check
    // fails until a new cut lands.
    QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading && session()->isComplete()
                                     && session()->pagesFormat().textArea == page()->textArea().size(),
                             20000);
    waitForTurns(*m_window);
}

void TestTaps::startAt(int index)
{
    // Waits for the turn to settle before checking the page, so the click that follows lands on a
    // page at rest.
    session()->goTo(index);
    waitForTurns(*m_window);
    QCOMPARE(session()->page(), index);
}

// A point at a share of the page area's width, halfway down.
QPoint TestTaps::pointAcross(qreal across) const
{
    // A width of 700 and a share of 0.1 give x = 70; y is half the height.
    return QPoint(qRound(page()->width() * across), page()->height() / 2);
}

void TestTaps::click(qreal across)
{
    QTest::mouseClick(page(), Qt::LeftButton, {}, pointAcross(across));
}

void TestTaps::tap(qreal across)
{
    const QPoint point = pointAcross(across);
    // Press and release at the same point with the same touch id make a tap with no movement,
    // given in the page's own coordinates.
    QTest::touchEvent(m_window.get(), m_touchScreen.get()).press(0, point, page());
    QTest::touchEvent(m_window.get(), m_touchScreen.get()).release(0, point, page());
}

bool TestTaps::barsHidden() const
{
    // Counts the bars as put away only when both the toolbar and the strip are hidden.
    const bool toolbarHidden = child(*m_window, "footer_menu")->isHidden();
    const bool stripHidden = child(*m_window, "frame_menu")->isHidden();
    return toolbarHidden && stripHidden;
}

bool TestTaps::holdsPlace(qsizetype place) const
{
    const ReadingSession *reading = session();
    // The current page covers the offsets from start up to start plus its size; a start of 5000
    // and a size of 300 cover places 5000 to 5299.
    const qsizetype start = Paginator::offsetOfPage(reading->pages(), reading->page());
    return start <= place && place < start + reading->pages().at(reading->page()).size();
}

void TestTaps::aClickOrTapActsByWhereItLands_data()
{
    QTest::addColumn<bool>("spread");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<qreal>("across");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<bool>("barsPutAway");

    // Each row gives spread, full screen, switch, touch, share of width, page after and bars put
    // away. The edge rows at 0.32/0.35 and 0.65/0.68 sit on either side of the thirds at 1/3 and
    // 2/3.
    QTest::newRow("left third") << false << false << true << false << 0.1 << 9 << false;
    QTest::newRow("left third, near its edge") << false << false << true << false << 0.32 << 9 << false;
    QTest::newRow("middle third, near its left edge") << false << false << true << false << 0.35 << 10 << false;
    QTest::newRow("middle") << false << false << true << false << 0.5 << 10 << false;
    QTest::newRow("middle third, near its right edge") << false << false << true << false << 0.65 << 10 << false;
    QTest::newRow("right third, near its edge") << false << false << true << false << 0.68 << 11 << false;
    QTest::newRow("right third") << false << false << true << false << 0.9 << 11 << false;
    QTest::newRow("full screen, left third") << false << true << true << false << 0.1 << 9 << false;
    QTest::newRow("full screen, middle") << false << true << true << false << 0.5 << 10 << true;
    QTest::newRow("full screen, right third") << false << true << true << false << 0.9 << 11 << false;
    QTest::newRow("tap on the left third") << false << false << true << true << 0.1 << 9 << false;
    QTest::newRow("tap on the right third") << false << false << true << true << 0.9 << 11 << false;
    QTest::newRow("switch off, left third") << false << false << false << false << 0.1 << 10 << false;
    QTest::newRow("switch off, right third") << false << false << false << false << 0.9 << 10 << false;
    QTest::newRow("switch off, tap on the right third") << false << false << false << true << 0.9 << 10 << false;
    QTest::newRow("switch off, full screen, middle") << false << true << false << false << 0.5 << 10 << false;
    // In a spread a turn moves two pages (10 to 8 or 12), and clicks on either page's inner part
    // (0.3, 0.7) do nothing.
    QTest::newRow("spread, left page's left part") << true << false << true << false << 0.1 << 8 << false;
    QTest::newRow("spread, left page's inner part") << true << false << true << false << 0.3 << 10 << false;
    QTest::newRow("spread, right page's inner part") << true << false << true << false << 0.7 << 10 << false;
    QTest::newRow("spread, right page's right part") << true << false << true << false << 0.9 << 12 << false;
    QTest::newRow("spread, tap on the right page's right part") << true << false << true << true << 0.9 << 12 << false;
    QTest::newRow("spread, switch off, left page's left part") << true << false << false << false << 0.1 << 10 << false;
}

// The page is left at rest on the tenth page (index 10) before the click. Putting the bars
// away gives the page more room, which cuts the book anew at the reader's place: there it is
// the place that must hold, not the page's number.
void TestTaps::aClickOrTapActsByWhereItLands()
{
    QFETCH(bool, spread);
    QFETCH(bool, fullScreen);
    QFETCH(bool, switchOn);
    QFETCH(bool, touch);
    QFETCH(qreal, across);
    QFETCH(int, pageAfter);
    QFETCH(bool, barsPutAway);

    store().setValue(QStringLiteral("spread"), spread);
    // Only "off" is written; the rows with the switch on rely on the default, which the
    // preferences test finds checked after a fresh start.
    if (!switchOn)
        store().setValue(QStringLiteral("tapToTurn"), false);
    openWindow(spread ? WideWindow : NarrowWindow);
    QCOMPARE(page()->showsSpread(), spread);
    if (fullScreen)
        enterFullScreen();
    startAt(StartPage);
    // The place is kept so that, when the bars go away and the book is cut again, the test can
    // check it is still on show.
    const qsizetype place = session()->place();

    if (touch)
        tap(across);
    else
        click(across);
    waitForTurns(*m_window);

    QCOMPARE(barsHidden(), barsPutAway);
    if (barsPutAway) {
        waitForCut();
        QVERIFY(holdsPlace(place));
    } else {
        QCOMPARE(session()->page(), pageAfter);
        // Checks both the session's page and the page the widget came to rest on, so a turn that
        // is still under way does not pass.
        QCOMPARE(page()->restingPage(), pageAfter);
    }
}

// The pointer goes down on the right third and is let go a little to the left; a plain
// click there then turns.
void TestTaps::aDragTurnsNothingWhereAClickTurns()
{
    openWindow(NarrowWindow);
    startAt(StartPage);
    const QPoint from = pointAcross(0.9);
    // Three times the drag distance, so the move surely counts as a drag and not a click.
    const QPoint to = from - QPoint(3 * QApplication::startDragDistance(), 0);
    QTest::mousePress(page(), Qt::LeftButton, {}, from);
    QTest::mouseMove(page(), to);
    QTest::mouseRelease(page(), Qt::LeftButton, {}, to);
    waitForTurns(*m_window);
    // The drag leaves the page as it was, while the plain click below turns it.
    QCOMPARE(session()->page(), StartPage);

    click(0.9);
    waitForTurns(*m_window);
    QCOMPARE(session()->page(), StartPage + 1);
}

// Clicks on the middle put the toolbar and the strip away and bring them back; leaving full
// screen brings them back as well, and from then on the middle does nothing.
void TestTaps::theMiddleOfAFullScreenPageTogglesTheBars()
{
    openWindow(NarrowWindow);
    enterFullScreen();
    click(0.5);
    QVERIFY(barsHidden());
    click(0.5);
    QVERIFY(!barsHidden());
    click(0.5);
    QVERIFY(barsHidden());

    // Escape leaves full screen; the bars are then expected back without another click.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isFullScreen());
    QVERIFY(child(*m_window, "footer_menu")->isVisible());
    QVERIFY(child(*m_window, "frame_menu")->isVisible());
    // Outside full screen, a click on the middle leaves the toolbar shown.
    click(0.5);
    QVERIFY(child(*m_window, "footer_menu")->isVisible());
}

// Sets the switch in the preferences dialog; tells what the dialog showed before.
void TestTaps::setSwitchInPreferences(bool on, bool *shownBefore)
{
    bool done = false;
    // Registered before the action is triggered, because the dialog appears during trigger(), and
    // done must already be set once that call returns.
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        QVERIFY(dialog);
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("tapToTurnBox"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("点击页面两侧翻页"));
        *shownBefore = box->isChecked();
        box->setChecked(on);
        done = true;
        // The dialog is rejected, yet the later checks show the switch took effect, so the change
        // holds without the dialog being accepted.
        dialog->reject();
    });
    // Finds the preferences entry among the main menu's actions by its text.
    for (QAction *action : m_window->findChild<MainMenu *>()->actions()) {
        if (action->text() == QStringLiteral("偏好设置…"))
            action->trigger();
    }
    QVERIFY(done);
}

void TestTaps::theSwitchIsRememberedAcrossANewWindow()
{
    openWindow(NarrowWindow);
    bool shown = false;
    // The dialog first shows the switch on, which is the default after a fresh start.
    setSwitchInPreferences(false, &shown);
    QVERIFY(shown);
    startAt(StartPage);
    click(0.9);
    waitForTurns(*m_window);
    QCOMPARE(session()->page(), StartPage);
    // The next openWindow replaces m_window with a new window on the same book.
    m_window->close();

    openWindow(NarrowWindow);
    startAt(StartPage);
    click(0.9);
    waitForTurns(*m_window);
    // The new window also ignores the side click, so the switch turned off earlier was remembered.
    QCOMPARE(session()->page(), StartPage);
    setSwitchInPreferences(true, &shown);
    // The dialog shows the switch off, as the store kept it.
    QVERIFY(!shown);
    click(0.9);
    waitForTurns(*m_window);
    QCOMPARE(session()->page(), StartPage + 1);
    // Turning the switch back on is written to the store as well.
    QCOMPARE(store().value(QStringLiteral("tapToTurn")).toBool(), true);
}

LEXORIN_TEST_MAIN(TestTaps)
#include "tst_taps.moc"
