/*
 * Checks what Qt's accessibility interfaces report for the main window and the reading page. This
 * covers each control's accessible name in Simplified Chinese and in English, the page's text as
 * drawn under each layout option, and reading it by word, sentence, line and character. It also
 * checks how the page's text and name follow page turns. textOf() and wholeText() read through the
 * QAccessibleTextInterface a screen reader queries. The window tests wait for the first file to
 * load before acting, and init() calls startAfresh() before each test.
 */
#include "fileloader.h"
#include "readingsession.h"
#include "scriptconverter.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QSignalSpy>

#include <memory>

using namespace WindowDriver;

namespace {

// Returns null when the widget has no accessible interface or that interface offers no text.
QAccessibleTextInterface *textOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

QString wholeText(QWidget *widget)
{
    QAccessibleTextInterface *text = textOf(widget);
    // A placeholder string instead of null lets a QCOMPARE fail with readable text rather than
    // crash.
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

}

// What a screen reader is told of the window: every control by a name in the interface's
// language, icon-only buttons included, and the reading page as the text it shows. Qt's
// headless platform never switches accessibility on, so the events that tell a listening
// screen reader of a turn are not seen here; what the reader asks for after one is.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void controlsAreNamedInTheInterfaceLanguage_data();
    void controlsAreNamedInTheInterfaceLanguage();
    void pageReadsAsDrawn_data();
    void pageReadsAsDrawn();
    void pageReadsByBoundaries_data();
    void pageReadsByBoundaries();
    void turnReadsTheNewPageFromItsStart();
    void pageIsNamedAsTheLabelAtEveryTurn();
    void focusedPageStillTurnsWithTheKeys();
};

void TestAccessibility::init()
{
    startAfresh();
}

void TestAccessibility::controlsAreNamedInTheInterfaceLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    // Each entry holds the object name, the Simplified Chinese name and the English name.
    const QList<std::tuple<const char *, QString, QString>> controls{
        { "LOGO", QStringLiteral("Quorvane"), QStringLiteral("Quorvane") },
        { "readButton", QStringLiteral("阅读页面"), QStringLiteral("Reading Page") },
        { "bookshelfButton", QStringLiteral("书架"), QStringLiteral("Bookshelf") },
        { "contentsButton", QStringLiteral("目录"), QStringLiteral("Contents") },
        { "openButton", QStringLiteral("打开书籍文件"), QStringLiteral("Open book file") },
        { "openFolderButton", QStringLiteral("打开文件夹"), QStringLiteral("Open folder") },
        { "menuButton", QStringLiteral("菜单"), QStringLiteral("Menu") },
        { "toggleSearchButton", QStringLiteral("显示或隐藏搜索栏"), QStringLiteral("Show or hide the search bar") },
        { "minimizeButton", QStringLiteral("缩小窗口"), QStringLiteral("Minimize Window") },
        { "fullscreenButton", QStringLiteral("全屏窗口"), QStringLiteral("Fullscreen Window") },
        { "closeButton", QStringLiteral("关闭程序"), QStringLiteral("Exit Program") },
        { "searchEdit", QStringLiteral("搜索框"), QStringLiteral("Search Box") },
        { "jumpButton", QStringLiteral("跳转页"), QStringLiteral("Jump to Page") },
        { "textColorButton", QStringLiteral("文字颜色"), QStringLiteral("Text Color") },
        { "fontButton", QStringLiteral("字体"), QStringLiteral("Font") },
        { "zoomInButton", QStringLiteral("放大字体"), QStringLiteral("Zoom In Font") },
        { "zoomOutButton", QStringLiteral("缩小字体"), QStringLiteral("Zoom Out Font") },
        { "colorButton", QStringLiteral("主题设置"), QStringLiteral("Theme Settings") },
        { "prevButton", QStringLiteral("上一页"), QStringLiteral("Previous Page") },
        { "nextButton", QStringLiteral("下一页"), QStringLiteral("Next Page") },
        { "chapterFilter", QStringLiteral("查找章节"), QStringLiteral("Find a chapter") },
        { "chapterList", QStringLiteral("章节列表"), QStringLiteral("Chapter list") },
    };
    // Each control gives two rows, one per language.
    for (const auto &[control, chinese, english] : controls) {
        QTest::addRow("%s", control) << false << QString::fromLatin1(control) << chinese;
        QTest::addRow("%s in English", control) << true << QString::fromLatin1(control) << english;
    }
}

// The names are asked for as a screen reader asks: through the control's accessible interface.
void TestAccessibility::controlsAreNamedInTheInterfaceLanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, control);
    QFETCH(QString, name);

    MainWindow window;
    if (english)
        window.switchToEnglish();
    QWidget *widget = child(window, control.toLatin1().constData());
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // Puts the interface back into Simplified Chinese once the English name is checked.
    if (english)
        window.switchToChineseSimplified();
}

void TestAccessibility::pageReadsAsDrawn_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("bookLayout");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<bool>("spread");
    QTest::addColumn<std::vector<qsizetype>>("joinedLineEnds");
    QTest::addColumn<QString>("read");

    const QString none = QStringLiteral("none");
    // Blank lines at the top of a page are not drawn, so they are not read; the rest is read with
    // its "\n" line ends.
    QTest::newRow("blank lines over the text are not drawn")
            << QStringList{ QStringLiteral("\n \n第一章\n猫在灯塔上睡觉。\n") } << false << none << false
            << std::vector<qsizetype>{} << QStringLiteral("第一章\n猫在灯塔上睡觉。\n");
    // The accessible text is in the converted script, here "s2t", not the stored text.
    QTest::newRow("in the script shown")
            << QStringList{ QStringLiteral("灯塔上的猫") } << false << QStringLiteral("s2t") << false
            << std::vector<qsizetype>{} << QStringLiteral("燈塔上的貓");
    // In book layout the second line is not drawn, so it is not read.
    QTest::newRow("book layout leaves out a watermark line")
            << QStringList{ QStringLiteral("猫在灯塔上。\nwww.example.com\n狗在船上。") } << true << none
            << false << std::vector<qsizetype>{} << QStringLiteral("猫在灯塔上。\n狗在船上。");
    // In book layout the joined line end at 11 is read as a space between words, and the one at 3,
    // between Chinese characters, as nothing.
    QTest::newRow("book layout joins a wrapped line of words with a space")
            << QStringList{ QStringLiteral("The cat sat\non the lamp.") } << true << none << false
            << std::vector<qsizetype>{ 11 } << QStringLiteral("The cat sat on the lamp.");
    QTest::newRow("book layout joins a wrapped line of Chinese straight on")
            << QStringList{ QStringLiteral("猫在灯\n塔上。") } << true << none << false
            << std::vector<qsizetype>{ 3 } << QStringLiteral("猫在灯塔上。");
    // With a spread allowed, both pages are read, joined by "\n".
    QTest::newRow("a spread reads both pages")
            << QStringList{ QStringLiteral("左页。"), QStringLiteral("右页。") } << false << none << true
            << std::vector<qsizetype>{} << QStringLiteral("左页。\n右页。");
}

void TestAccessibility::pageReadsAsDrawn()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, bookLayout);
    QFETCH(QString, conversion);
    QFETCH(bool, spread);
    QFETCH(std::vector<qsizetype>, joinedLineEnds);
    QFETCH(QString, read);

    PageWidget page;
    page.resize(1000, 700);
    TypesetStyle style;
    style.book = bookLayout;
    page.setTypesetStyle(style);
    page.setSpreadAllowed(spread);
    page.setTextConversion(std::make_shared<const ScriptConverter>(ScriptConverter::fromKey(conversion)));
    page.setJoinedLineEnds(joinedLineEnds);
    page.setPages(PagedText(std::vector<QString>(pages.begin(), pages.end())));

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&page);
    QVERIFY(accessible->textInterface());
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().focusable);
    QCOMPARE(wholeText(&page), read);
    // characterCount counts UTF-16 units, so it must equal the expected text's length.
    QCOMPARE(accessible->textInterface()->characterCount(), read.size());
}

void TestAccessibility::pageReadsByBoundaries_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("start");

    // The page: "The cat sleeps. The dog wakes.\n猫睡了。狗醒了。"
    QTest::newRow("word at") << "at" << QAccessible::WordBoundary << 5 << "cat" << 4;
    // On the page, "The cat sleeps." runs 0 to 14, "The dog wakes." 16 to 29, "\n" is 30 and
    // "猫睡了。狗醒了。" runs 31 to 38, 39 units in all. The word after "cat" is the single space at 7.
    QTest::newRow("word after") << "after" << QAccessible::WordBoundary << 5 << " " << 7;
    // A sentence takes its trailing space or "\n" with it: 16 to 30 at offset 20, and 0 to 15
    // before it.
    QTest::newRow("sentence at") << "at" << QAccessible::SentenceBoundary << 20 << "The dog wakes.\n" << 16;
    QTest::newRow("sentence before") << "before" << QAccessible::SentenceBoundary << 20 << "The cat sleeps. " << 0;
    QTest::newRow("Chinese sentence at") << "at" << QAccessible::SentenceBoundary << 36 << "狗醒了。" << 35;
    // A line includes its "\n", so the first runs 0 to 30 and the next starts at 31. Before the
    // first line there is nothing, reported as 0 to 0.
    QTest::newRow("line at") << "at" << QAccessible::LineBoundary << 3 << "The cat sleeps. The dog wakes.\n" << 0;
    QTest::newRow("line after") << "after" << QAccessible::LineBoundary << 3 << "猫睡了。狗醒了。" << 31;
    QTest::newRow("nothing before the first line") << "before" << QAccessible::LineBoundary << 3 << "" << 0;
    QTest::newRow("character at") << "at" << QAccessible::CharBoundary << 31 << "猫" << 31;
    // At offset 39, the end, nothing is read, and start and end are both 39.
    QTest::newRow("nothing at the end") << "at" << QAccessible::WordBoundary << 39 << "" << 39;
}

void TestAccessibility::pageReadsByBoundaries()
{
    QFETCH(QString, how);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    QFETCH(QString, read);
    QFETCH(int, start);

    PageWidget page;
    page.resize(800, 600);
    page.setPages(PagedText({ QStringLiteral("The cat sleeps. The dog wakes.\n猫睡了。狗醒了。") }));
    QAccessibleTextInterface *text = textOf(&page);
    QVERIFY(text);
    int from = -1;
    int to = -1;
    const QString found = how == QLatin1String("at") ? text->textAtOffset(offset, boundary, &from, &to)
            : how == QLatin1String("before")         ? text->textBeforeOffset(offset, boundary, &from, &to)
                                                     : text->textAfterOffset(offset, boundary, &from, &to);
    QCOMPARE(found, read);
    QCOMPARE(from, start);
    // End offsets are exclusive: end minus start equals the length of the text read.
    QCOMPARE(to, start + read.size());
}

// The text is that of the page the turns end on from the moment they are asked for, read from
// its start.
void TestAccessibility::turnReadsTheNewPageFromItsStart()
{
    PageWidget page;
    page.resize(800, 600);
    page.setPages(PagedText({ QStringLiteral("甲页"), QStringLiteral("乙页"), QStringLiteral("丙页") }));
    QAccessibleTextInterface *text = textOf(&page);
    QVERIFY(text);
    // The cursor is moved off 0 so that its reset after the turns can be seen.
    text->setCursorPosition(1);
    QCOMPARE(text->cursorPosition(), 1);

    // Two turns are asked for in a row. While the second is still running, the text is already
    // that of page 2 with the cursor back at 0, and page 1 is never read.
    page.flipToPage(1, true);
    page.flipToPage(2, true);
    QVERIFY(page.isTurning());
    QCOMPARE(wholeText(&page), QStringLiteral("丙页"));
    QCOMPARE(text->cursorPosition(), 0);
}

void TestAccessibility::pageIsNamedAsTheLabelAtEveryTurn()
{
    MainWindow window;
    // The spy is made before show() and waits up to 10 s for the first file to load.
    QSignalSpy loaded(window.findChild<FileLoader *>(), &FileLoader::fileLoaded);
    window.show();
    QVERIFY(loaded.wait(10000));
    waitForTurns(window);
    PageWidget *page = pageWidget(window);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(page);
    QVERIFY(pageLabel(window).startsWith(QStringLiteral("第 1 页/共 ")));
    QCOMPARE(accessible->text(QAccessible::Name), pageLabel(window));
    const auto *session = window.findChild<ReadingSession *>();
    // Blank lines at a page's top are not read, so what is read must be a non-empty end of the
    // session's current page, not all of it.
    const auto readsTheSessionsPage = [&] {
        const QString shown = wholeText(page);
        return !shown.isEmpty() && session->pages().page(session->page()).endsWith(shown);
    };
    QVERIFY(readsTheSessionsPage());
    const QString firstPage = wholeText(page);

    // After a turn, the page's accessible name follows the label and its text follows the new
    // page.
    window.onNextPage();
    QVERIFY(pageLabel(window).startsWith(QStringLiteral("第 2 页/共 ")));
    QCOMPARE(accessible->text(QAccessible::Name), pageLabel(window));
    QVERIFY(wholeText(page) != firstPage);
    QVERIFY(readsTheSessionsPage());

    // Switching the language renames the page in English without a turn.
    window.switchToEnglish();
    QVERIFY(pageLabel(window).startsWith(QStringLiteral("Page 2/")));
    QCOMPARE(accessible->text(QAccessible::Name), pageLabel(window));
    window.switchToChineseSimplified();
}

// A click gives the page focus, where a screen reader reads it; the keys that turn pages are
// the window's shortcuts, which the page lets through.
void TestAccessibility::focusedPageStillTurnsWithTheKeys()
{
    MainWindow window;
    QSignalSpy loaded(window.findChild<FileLoader *>(), &FileLoader::fileLoaded);
    window.show();
    // The window must be active for the key clicks to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(loaded.wait(10000));
    waitForTurns(window);
    PageWidget *page = pageWidget(window);
    // QTRY_VERIFY retries because focus and turns land only after the events are processed.
    QTest::mouseClick(page, Qt::LeftButton);
    QTRY_VERIFY(page->hasFocus());
    QVERIFY(pageLabel(window).startsWith(QStringLiteral("第 1 页/共 ")));

    // Right arrow and Space each turn one page forward, and the page keeps focus throughout.
    QTest::keyClick(page, Qt::Key_Right);
    QTRY_VERIFY(pageLabel(window).startsWith(QStringLiteral("第 2 页/共 ")));
    QTest::keyClick(page, Qt::Key_Space);
    QTRY_VERIFY(pageLabel(window).startsWith(QStringLiteral("第 3 页/共 ")));
    QVERIFY(page->hasFocus());
}

LEXORIN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
