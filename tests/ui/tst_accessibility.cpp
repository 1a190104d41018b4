#include "testmain.h"
#include "windowdriver.h"

#include <QAccessible>

using namespace WindowDriver;

// What a screen reader is told of the window: every control by a name in the interface's
// language, icon-only buttons included.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void controlsAreNamedInTheInterfaceLanguage_data();
    void controlsAreNamedInTheInterfaceLanguage();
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

    const QList<std::tuple<const char *, QString, QString>> controls{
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
    if (english)
        window.switchToChineseSimplified();
}

LEXORIN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
