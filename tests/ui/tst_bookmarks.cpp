/*
 * Tests bookmarks and encoding choice by driving a whole MainWindow. init writes a new
 * two-thousand-paragraph UTF-8 book into a new temporary directory and opens it at start. Each
 * test turns pages with keys and then checks the page widget's ribbon, the notice, the session's
 * place, and the rows read straight from LibraryDatabase. Dialogs are answered through
 * onNextModal, armed before the key or command that opens them. The page's context menu is worked
 * by a polling timer that finds the popup and clicks an item. cleanup drops the window, so every
 * test begins with a window made in init.
 */
#include "bookmarksdialog.h"
#include "encodingdialog.h"
#include "fileloader.h"
#include "library.h"
#include "librarydatabase.h"
#include "mainmenu.h"
#include "notice.h"
#include "readeractions.h"
#include "readingsession.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

using namespace WindowDriver;

// Bookmarks on the reading page, and reopening a book in an encoding of the reader's choice.
class TestBookmarks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ctrlDTogglesTheRibbonOfThePage();
    void ctrlDIsToldAndItsBookmarkCanBeUndone();
    void bookmarkStaysOnItsTextAcrossAZoom();
    void listJumpsToABookmarkAndDeletesOne();
    void listNamesTheChapterAndTheTextAroundThePlace();
    void chosenEncodingKeepsThePlaceAndIsRemembered();
    void pageMenuAndMainMenuHoldTheBookCommands();

private:
    void openWindow();
    void turn(Qt::Key key, int times = 1);
    // Reads the page widget's own state, not its pixels; ribbonPainted looks at the pixels.
    bool ribbonShown() const { return pageWidget(*m_window)->isBookmarked(); }
    bool ribbonPainted() const;
    Notice *notice() const { return m_window->findChild<Notice *>(); }
    ReadingSession *session() const { return m_window->findChild<ReadingSession *>(); }
    QList<Bookmark> storedBookmarks() const;
    void chooseEncoding(const QByteArray &encoding);
    QString detectedEncodingShown();
    QAction *command(ReaderActions::Command command) const;
    QStringList chooseFromPageMenu(ReaderActions::Command chosen);

    // Replaced in each init, so every test gets its own directory and a newly written book.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Reset in cleanup, and replaced by openWindow when a test reopens the book as after a
    // restart.
    std::unique_ptr<MainWindow> m_window;
    QString m_book;
};

void TestBookmarks::init()
{
    startAfresh();
    m_dir = std::make_unique<QTemporaryDir>();
    m_book = m_dir->filePath(QStringLiteral("灯塔.txt"));
    QFile file(m_book);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The number is padded to five digits, so p = 42 gives 第00042段 and every paragraph has the
    // same length.
    for (int p = 0; p < 2000; ++p)
        file.write(QStringLiteral("　　第%1段，守塔人数着台阶，一级一级往上走。\n").arg(p, 5, 10, QLatin1Char('0')).toUtf8());
    file.close();
    openWindow();
}

void TestBookmarks::cleanup()
{
    m_window.reset();
}

void TestBookmarks::openWindow()
{
    m_window = std::make_unique<MainWindow>();
    // The book is given before the window shows, and the spy is made before show so a fileLoaded
    // sent while showing is caught.
    m_window->openAtStart(m_book);
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(20000));
    // fileLoaded alone is not enough: the test waits until no book is still opening and every turn
    // has settled, so it begins on a resting page.
    QTRY_VERIFY_WITH_TIMEOUT(session()->openingBook().isEmpty(), 10000);
    waitForTurns(*m_window);
}

void TestBookmarks::turn(Qt::Key key, int times)
{
    // Sends every key first and waits once for all the turns to settle.
    for (int i = 0; i < times; ++i)
        QTest::keyClick(m_window.get(), key);
    waitForTurns(*m_window);
}

QList<Bookmark> TestBookmarks::storedBookmarks() const
{
    // Uses a database connection of its own, so it sees what was written, not what the widgets
    // show; bookmarks are found by the id of the book's row for m_book.
    LibraryDatabase database;
    database.open();
    return database.bookmarks(database.book(m_book).id);
}

void TestBookmarks::chooseEncoding(const QByteArray &encoding)
{
    // Armed before the menu command, because the dialog opens modally and the handler runs inside
    // it; a failing QVERIFY here returns only from the lambda.
    onNextModal([encoding](QWidget *modal) {
        auto *dialog = qobject_cast<EncodingDialog *>(modal);
        QVERIFY(dialog);
        dialog->choose(encoding);
        QCOMPARE(dialog->chosenEncoding(), encoding);
        dialog->accept();
    });
    chooseFromPageMenu(ReaderActions::ChooseEncoding);
}

QString TestBookmarks::detectedEncodingShown()
{
    QString shown;
    // The label text is copied before reject, so the dialog closes without changing the encoding.
    onNextModal([&shown](QWidget *modal) {
        auto *dialog = qobject_cast<EncodingDialog *>(modal);
        QVERIFY(dialog);
        shown = dialog->findChild<QLabel *>("detectedLabel")->text();
        dialog->reject();
    });
    chooseFromPageMenu(ReaderActions::ChooseEncoding);
    return shown;
}

QAction *TestBookmarks::command(ReaderActions::Command command) const
{
    return m_window->findChild<ReaderActions *>()->action(command);
}

// Right-clicks the middle of the page and clicks the command's item in the menu that opens;
// returns the menu's items.
QStringList TestBookmarks::chooseFromPageMenu(ReaderActions::Command chosen)
{
    QStringList items;
    QAction *action = command(chosen);
    // The timer is started before the right-click is sent, so it is already polling every 5 ms
    // while the page opens its menu.
    auto *timer = new QTimer(this);
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, timer, [timer, action, &items] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Ticks that come before the menu is up do nothing; the first tick that finds it visible
        // stops the timer, records the item texts and clicks the wanted action's centre.
        if (!menu || !menu->isVisible())
            return;
        timer->deleteLater();
        timer->stop();
        for (const QAction *item : menu->actions())
            items.append(item->text());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
    timer->start();
    PageWidget *page = pageWidget(*m_window);
    const QPoint middle = page->rect().center();
    // A Mouse-reason context menu event at the page's centre, given in page and screen coordinates
    // and sent straight to the page widget.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, middle, page->mapToGlobal(middle));
    QApplication::sendEvent(page, &rightClick);
    // items is filled by the timer through its reference; the tests that use it expect it filled
    // once sendEvent has returned.
    return items;
}

void TestBookmarks::ctrlDTogglesTheRibbonOfThePage()
{
    // Three turns, so the mark is not made on the first page.
    turn(Qt::Key_Right, 3);
    QVERIFY(!ribbonShown());
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(ribbonShown());
    const QList<Bookmark> stored = storedBookmarks();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.front().place, session()->place());
    QVERIFY(stored.front().snippet.startsWith(QStringLiteral("第")));

    // Turning away and back shows the ribbon belongs to the marked page, not to the last page
    // shown.
    turn(Qt::Key_Right);
    QVERIFY(!ribbonShown());
    turn(Qt::Key_Left);
    QVERIFY(ribbonShown());
    // Toggling again through the page menu removes the row from the database as well as the
    // ribbon.
    chooseFromPageMenu(ReaderActions::ToggleBookmark);
    QVERIFY(!ribbonShown());
    QVERIFY(storedBookmarks().isEmpty());
}

// The ribbon's red, somewhere in the page's top right corner.
bool TestBookmarks::ribbonPainted() const
{
    PageWidget *page = pageWidget(*m_window);
    const QImage image = page->grab().toImage();
    // Scans the top 30 rows of the rightmost 90 columns; a pixel such as (200, 40, 40) counts as
    // the ribbon's red, (200, 120, 120) does not.
    for (int y = 0; y < 30; ++y) {
        for (int x = image.width() - 90; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90)
                return true;
        }
    }
    return false;
}

// Marking a page is told with a way to take it back, which works after a turn too; unmarking
// is told without one.
void TestBookmarks::ctrlDIsToldAndItsBookmarkCanBeUndone()
{
    turn(Qt::Key_Right, 3);
    QVERIFY(!ribbonPainted());
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(ribbonShown());
    QVERIFY(ribbonPainted());
    QVERIFY(notice()->isVisible());
    QCOMPARE(notice()->text(), QStringLiteral("已添加书签"));
    QToolButton *undo = notice()->actionButton();
    QVERIFY(undo->isVisible());
    QCOMPARE(undo->text(), QStringLiteral("撤销"));

    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(storedBookmarks().isEmpty());
    QVERIFY(!ribbonShown());
    QVERIFY(!ribbonPainted());
    QVERIFY(!notice()->isVisible());

    // Marks, turns, then undoes from the notice: the undo removes the mark made on the page before
    // the turn.
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    turn(Qt::Key_Right);
    notice()->actionButton()->click();
    QVERIFY(storedBookmarks().isEmpty());
    turn(Qt::Key_Left);
    QVERIFY(!ribbonShown());

    // Two toggles on one page leave nothing stored, and the second notice, for the removal, offers
    // no undo.
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(storedBookmarks().isEmpty());
    QVERIFY(!ribbonShown());
    QVERIFY(notice()->isVisible());
    QCOMPARE(notice()->text(), QStringLiteral("已删除书签"));
    QVERIFY(!notice()->actionButton()->isVisible());
}

// After a zoom the page holding the marked text carries the ribbon; a restart keeps it.
void TestBookmarks::bookmarkStaysOnItsTextAcrossAZoom()
{
    turn(Qt::Key_Right, 5);
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    // Two zooms cut the book anew; waiting for the Reading state makes the new pages exist before
    // the ribbon is asked about.
    m_window->onZoomIn();
    m_window->onZoomIn();
    QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading, 10000);
    QVERIFY(ribbonShown());
    // A new window over the same database shows whether the mark was stored.
    m_window->close();
    openWindow();
    QVERIFY(ribbonShown());
}

void TestBookmarks::listJumpsToABookmarkAndDeletesOne()
{
    // Turns 2, then 3 more, marking pages 2 and 5 counted from 0; the list's second column shows
    // them from 1, as 3 and 6.
    for (const int steps : { 2, 3 }) {
        turn(Qt::Key_Right, steps);
        QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    }
    turn(Qt::Key_Home);
    QCOMPARE(session()->page(), 0);

    QStringList pagesListed;
    onNextModal([&pagesListed](QWidget *modal) {
        auto *list = modal->findChild<QTreeWidget *>();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            pagesListed.append(list->topLevelItem(row)->text(1));
        // Selecting the second row and pressing Go jumps to page 5, which carries its ribbon.
        list->setCurrentItem(list->topLevelItem(1));
        modal->findChild<QPushButton *>(QStringLiteral("goButton"))->click();
    });
    QTest::keyClick(m_window.get(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(pagesListed, QStringList({ "3", "6" }));
    waitForTurns(*m_window);
    QCOMPARE(session()->page(), 5);
    QVERIFY(ribbonShown());

    // Removes the second row, the mark of the page shown, then rejects: the removal stands
    // although the dialog is cancelled, so one bookmark is left and the ribbon is gone.
    onNextModal([](QWidget *modal) {
        auto *list = modal->findChild<QTreeWidget *>();
        list->setCurrentItem(list->topLevelItem(1));
        modal->findChild<QPushButton *>(QStringLiteral("removeButton"))->click();
        QCOMPARE(list->topLevelItemCount(), 1);
        static_cast<QDialog *>(modal)->reject();
    });
    chooseFromPageMenu(ReaderActions::ShowBookmarks);
    QVERIFY(!ribbonShown());
    QCOMPARE(storedBookmarks().size(), 1);
}

// A row names the chapter the bookmark lies in and shows about forty characters from its place,
// whole.
void TestBookmarks::listNamesTheChapterAndTheTextAroundThePlace()
{
    const QString path = m_dir->filePath(QStringLiteral("夜航.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three chapters, each a heading line followed by 300 paragraphs that name their chapter.
    for (int chapter = 1; chapter <= 3; ++chapter) {
        file.write(QStringLiteral("第%1章 夜航%1\n").arg(chapter).toUtf8());
        for (int p = 0; p < 300; ++p)
            file.write(QStringLiteral("　　船在第%1章的第%2段里，沿着海岸线慢慢向北，雾气贴着水面。\n").arg(chapter).arg(p).toUtf8());
    }
    file.close();
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->onBookSelectedByPath(path);
    QVERIFY(loaded.wait(20000));
    waitForTurns(*m_window);
    // The key ] and two turns land within chapter 2, which the row must then name.
    turn(Qt::Key_BracketRight);
    turn(Qt::Key_Right, 2);
    QTest::keyClick(m_window.get(), Qt::Key_D, Qt::ControlModifier);
    // Simplified, so whitespace differences between the page and the row's one-line text do not
    // matter.
    const QString onPage = session()->pages().at(session()->page()).simplified();

    QString row;
    bool shownWhole = false;
    onNextModal([&row, &shownWhole](QWidget *modal) {
        auto *list = modal->findChild<QTreeWidget *>();
        QCOMPARE(list->topLevelItemCount(), 1);
        row = list->topLevelItem(0)->text(0);
        // Whole means the first column is at least as wide as the row's text in the list's font.
        shownWhole = list->columnWidth(0) >= list->fontMetrics().horizontalAdvance(row);
        static_cast<QDialog *>(modal)->reject();
    });
    QTest::keyClick(m_window.get(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY2(row.contains(QStringLiteral("第2章 夜航2")), qPrintable(row));
    // The chapter stands before 】 and the text from the place after it; 36 to 44 characters stand
    // for about forty.
    const QString text = row.section(QStringLiteral("】"), 1);
    QVERIFY2(text.size() >= 36 && text.size() <= 44, qPrintable(text));
    QVERIFY2(onPage.contains(text), qPrintable(text));
    QVERIFY(shownWhole);
}

// Reopened in the encoding it is written in, the book shows the same page; in another, other
// text, and that choice holds for the next start.
void TestBookmarks::chosenEncodingKeepsThePlaceAndIsRemembered()
{
    turn(Qt::Key_Right, 4);
    const qsizetype place = session()->place();
    const QString pageText = session()->pages().at(session()->page());

    // UTF-8 is what the file is written in, so the place and the page's text come back unchanged.
    chooseEncoding("UTF-8");
    QTRY_VERIFY_WITH_TIMEOUT(session()->openingBook().isEmpty(), 10000);
    QCOMPARE(session()->encoding(), QByteArray("UTF-8"));
    QCOMPARE(session()->place(), place);
    QCOMPARE(session()->pages().at(session()->page()), pageText);

    // In windows-1252 the UTF-8 bytes of the Chinese text read as other characters, so 守塔人 cannot
    // appear; after the restart the choice is read back from the database.
    chooseEncoding("windows-1252");
    QTRY_VERIFY_WITH_TIMEOUT(session()->openingBook().isEmpty(), 10000);
    QVERIFY(!session()->pages().front().contains(QStringLiteral("守塔人")));
    m_window->close();
    openWindow();
    QCOMPARE(session()->encoding(), QByteArray("windows-1252"));
    QVERIFY(!session()->pages().front().contains(QStringLiteral("守塔人")));
    // Detection's finding is still named while the reader's own choice is in force.
    QVERIFY2(detectedEncodingShown().contains(QStringLiteral("UTF-8")), qPrintable(detectedEncodingShown()));

    // An empty choice drops the override: the text decodes as detected again and the book's row
    // keeps an empty override.
    chooseEncoding(QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(session()->openingBook().isEmpty(), 10000);
    QVERIFY(session()->pages().at(session()->page()).contains(QStringLiteral("守塔人")));
    LibraryDatabase database;
    database.open();
    QCOMPARE(database.book(m_book).encodingOverride, QString());
}

LEXORIN_TEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"

// The row of buttons under the page is gone: its commands are in the page's menu, checked
// where the page holds a mark, and after the main menu's own items, keys and all.
void TestBookmarks::pageMenuAndMainMenuHoldTheBookCommands()
{
    // The three command texts are checked literally, and the old buttons' names must find no
    // child.
    const QStringList expected{ command(ReaderActions::ToggleBookmark)->text(),
                                command(ReaderActions::ShowBookmarks)->text(),
                                command(ReaderActions::ChooseEncoding)->text() };
    QCOMPARE(expected, QStringList({ "书签", "书签列表", "编码…" }));
    for (const char *name : { "bookmarkButton", "bookmarksButton", "encodingButton" })
        QVERIFY2(!child(*m_window, name), name);

    turn(Qt::Key_Right, 2);
    // The menu's items, in order, are exactly the three commands; marking through the menu also
    // checks the action, and turning to an unmarked page unchecks it.
    QCOMPARE(chooseFromPageMenu(ReaderActions::ToggleBookmark), expected);
    QVERIFY(ribbonShown());
    QVERIFY(command(ReaderActions::ToggleBookmark)->isChecked());
    turn(Qt::Key_Right);
    QVERIFY(!command(ReaderActions::ToggleBookmark)->isChecked());

    auto *mainMenu = m_window->findChild<MainMenu *>();
    QVERIFY(mainMenu);
    const QList<QAction *> items = mainMenu->actions();
    // The main menu ends with the same QAction objects, compared as pointers, with Ctrl+D on the
    // first and Ctrl+E on the last.
    QCOMPARE(items.mid(items.size() - 3), QList<QAction *>({ command(ReaderActions::ToggleBookmark),
                                                             command(ReaderActions::ShowBookmarks),
                                                             command(ReaderActions::ChooseEncoding) }));
    QCOMPARE(items.back()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QCOMPARE(items.at(items.size() - 3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
}
