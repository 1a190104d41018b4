/*
 * Drives the reader window through its contents page, the chapter keys and the book header, and
 * checks where each action leaves the reading session. init turns on the setting for chapters
 * starting pages, then opens a generated book of three volume headings and 60 chapters, so each
 * test begins on the first volume heading. The helpers find the contents page, its list and the
 * session as children of the window, and pageOfChapter turns a chapter's offset into the page the
 * session should show. One test builds a ContentsPage without a window to check how its filter
 * matches numbers written in different numerals.
 */
#include "contentspage.h"
#include "fileloader.h"
#include "readingsession.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace WindowDriver;

namespace {

// Counts chapter headings only; the three volume headings come on top, so the contents list holds
// 63 entries.
constexpr int ChapterCount = 60;

QString chapterTitle(int chapter)
{
    // %1 is used twice, so each title carries its chapter number in the heading and again in the
    // text after it.
    return QStringLiteral("第%1章 灯塔守夜人的第%1个夜晚").arg(chapter);
}

// Volumes of numbered chapters, each a few pages long.
QString chapteredBook()
{
    QString text;
    for (int c = 1; c <= ChapterCount; ++c) {
        // True for chapters 1, 21 and 41, which get volumes 1, 2 and 3 (integer division: 41 / 20
        // + 1 = 3). Each volume heading takes the index just before its first chapter in the
        // session's list, so chapter 45 sits at index 47.
        if (c % 20 == 1)
            text += QStringLiteral("第%1卷 海上\n").arg(c / 20 + 1);
        text += chapterTitle(c) + u'\n';
        // Twenty indented passages per chapter give each chapter pages of its own.
        for (int p = 0; p < 20; ++p)
            text += QStringLiteral("　　第%1章第%2段，风从海上来，灯在塔上亮，夜里的船一只只回到港口。\n").arg(c).arg(p);
    }
    return text;
}

}

// The contents page, the chapter keys and the header, driven through the window.
class TestContents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filterNarrowsTheList_data();
    void filterNarrowsTheList();
    void filterFindsNumbersInAnyNumerals_data();
    void filterFindsNumbersInAnyNumerals();
    void enterOpensTheChapterOnTheReadingPage();
    void clickOpensTheChapterAndMarksItNextTime();
    void bracketKeysStepThroughChaptersAndTheHeaderFollows();
    void bookWithoutHeadingsIsLedThroughByPassages();
    void chaptersCanRunOn();
    void chaptersRunOnUnlessChosen();

private:
    void openBook(const QString &name, const QString &text);
    QAction *chaptersOption() const;
    void showContents();
    ContentsPage *contents() const;
    QListView *list() const;
    QModelIndex entry(int chapter) const;
    ReadingSession *session() const;
    int pageOfChapter(int chapter) const;

    // One folder serves every test function; openBook writes each book into it by name, so a
    // second book with the same name replaces the file.
    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

// These books are read with chapters starting pages, the reader's choice.
void TestContents::init()
{
    startAfresh();
    // Written before the window is built, so the window starts with chapters starting pages.
    store().setValue(QStringLiteral("chaptersStartPage"), true);
    m_window = std::make_unique<MainWindow>();
    // The window loads a book of its own when shown; waiting for that load first keeps its
    // fileLoaded from being taken for the book opened next.
    auto *loader = m_window->findChild<FileLoader *>();
    QSignalSpy loaded(loader, &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(10000));
    openBook(QStringLiteral("守夜人.txt"), chapteredBook());
}

void TestContents::cleanup()
{
    m_window.reset();
}

void TestContents::openBook(const QString &name, const QString &text)
{
    // The text is written as UTF-8 and opened by path; the test goes on only after fileLoaded has
    // fired and waitForTurns has returned.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->onBookSelectedByPath(path);
    QVERIFY(loaded.wait(10000));
    waitForTurns(*m_window);
}

void TestContents::showContents()
{
    child<QAbstractButton>(*m_window, "contentsButton")->click();
    // Confirms the button really switched the stack to the contents page before later lookups act
    // on its list.
    QCOMPARE(child<QStackedWidget>(*m_window, "stackedWidget")->currentWidget(), contents());
}

ContentsPage *TestContents::contents() const
{
    return m_window->findChild<ContentsPage *>();
}

QListView *TestContents::list() const
{
    return contents()->findChild<QListView *>();
}

// The list's entry of a chapter, while the filter keeps every chapter.
QModelIndex TestContents::entry(int chapter) const
{
    // Rows match session chapters one to one, volume headings included, only while the filter is
    // empty; after filtering, shownChapters gives the indexes instead.
    return list()->model()->index(chapter, 0);
}

ReadingSession *TestContents::session() const
{
    return m_window->findChild<ReadingSession *>();
}

int TestContents::pageOfChapter(int chapter) const
{
    // Maps the chapter's offset to the page holding it in the session's current pages, so the
    // answer changes when the book is cut anew.
    return Paginator::pageAtOffset(session()->pages(), session()->chapters()[chapter].offset);
}

void TestContents::filterNarrowsTheList_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("titles");

    // Among chapters 1 to 60, only chapter 45 has these two digits together.
    QTest::newRow("a number") << "45" << QStringList{ chapterTitle(45) };
    // 第5 matches chapter 5 and chapters 50 to 59, but not 15 or 25, where the 5 follows another
    // digit rather than 第. Results come in book order.
    QTest::newRow("a number in several") << "第5" << QStringList{ chapterTitle(5), chapterTitle(50),
                                                                   chapterTitle(51), chapterTitle(52),
                                                                   chapterTitle(53), chapterTitle(54),
                                                                   chapterTitle(55), chapterTitle(56),
                                                                   chapterTitle(57), chapterTitle(58),
                                                                   chapterTitle(59) };
    // Only the three volume headings contain this word.
    QTest::newRow("a volume word") << "海上" << QStringList{ "第1卷 海上", "第2卷 海上", "第3卷 海上" };
    // A word found in no title leaves the list empty.
    QTest::newRow("nothing") << "山谷" << QStringList();
}

void TestContents::filterNarrowsTheList()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, titles);

    showContents();
    QCOMPARE(list()->model()->rowCount(), ChapterCount + 3);
    // shownChapters is read right after setText, so the filter is expected to apply without
    // waiting.
    contents()->findChild<QLineEdit *>()->setText(filter);
    QStringList shown;
    // shownChapters yields indexes into session()->chapters(), turned into titles here for the
    // comparison.
    for (int chapter : contents()->shownChapters())
        shown.append(session()->chapters()[chapter].title);
    QCOMPARE(shown, titles);
}

void TestContents::filterFindsNumbersInAnyNumerals_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("titles");

    // Four spellings of one hundred and twenty: Chinese numerals with units, ASCII digits,
    // full-width digits, and Chinese digits read one by one with 〇.
    const QStringList hundredAndTwenty{ "第一百二十章 归港", "第120章 雾", "第１２０章 潮", "第一二〇回 风" };
    QTest::newRow("digits") << "120" << hundredAndTwenty;
    QTest::newRow("chinese numerals") << "一百二十" << hundredAndTwenty;
    QTest::newRow("full-width digits") << "１２０" << hundredAndTwenty;
    QTest::newRow("digit by digit") << "一二〇" << hundredAndTwenty;
    // Matching goes by value, not by text: 十二 finds twelve in either numeral system, yet not 120
    // written in Chinese.
    QTest::newRow("twelve") << "十二" << QStringList{ "第十二章 灯", "第12章 塔" };
    // Plain digits also match as part of a longer number, so 12 finds 第120章. The other spellings
    // of 120 stay out.
    QTest::newRow("twelve in digits, and as a part of 120") << "12" << QStringList{ "第120章 雾", "第十二章 灯", "第12章 塔" };
    QTest::newRow("a word") << "雾" << QStringList{ "第120章 雾" };
}

void TestContents::filterFindsNumbersInAnyNumerals()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, titles);

    std::vector<Chapter> chapters;
    // The order here is the chapter order, which the expected lists follow; for 12, the 120 title
    // comes before 十二.
    for (const char *title : { "第一百二十章 归港", "第120章 雾", "第１２０章 潮", "第十二章 灯", "第12章 塔", "第一二〇回 风" })
        chapters.push_back({ qsizetype(chapters.size()) * 100, 10, QString::fromUtf8(title) });
    ContentsPage page;
    page.setChapters(chapters);
    page.setFilter(filter);
    QStringList shown;
    for (int chapter : page.shownChapters())
        shown.append(chapters[chapter].title);
    QCOMPARE(shown, titles);
}

void TestContents::enterOpensTheChapterOnTheReadingPage()
{
    showContents();
    auto *filter = contents()->findChild<QLineEdit *>();
    // Typed key by key, unlike filterNarrowsTheList, so the line edit's own key handling feeds the
    // filter.
    QTest::keyClicks(filter, QStringLiteral("45"));
    // With 45 typed, one match is left, and Return opens it.
    QTest::keyClick(filter, Qt::Key_Return);
    // Stack index 0 is the reading page.
    QVERIFY(child<QStackedWidget>(*m_window, "stackedWidget")->currentIndex() == 0);
    const int chapter = 45 + 2; // after two volume headings
    QCOMPARE(session()->chapters()[chapter].title, chapterTitle(45));
    QCOMPARE(session()->page(), pageOfChapter(chapter));
    QCOMPARE(session()->currentChapter(), chapter);
    // The label counts pages from one and the session from zero: page() 10 shows as 第 11 页 before
    // the slash.
    QCOMPARE(pageLabel(*m_window).section(u'/', 0, 0), QStringLiteral("第 %1 页").arg(session()->page() + 1));
}

void TestContents::clickOpensTheChapterAndMarksItNextTime()
{
    showContents();
    // Row 30 is a chapter, not a volume heading; volumes sit at rows 0, 21 and 42.
    const int chapter = 30;
    const QModelIndex item = entry(chapter);
    // Scrolled into view first, so the click lands inside the row's visible rectangle.
    list()->scrollTo(item);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(item).center());
    QCOMPARE(session()->page(), pageOfChapter(chapter));
    waitForTurns(*m_window);

    // Reopened, the contents page selects the current chapter, keeps it in view and starts with an
    // empty filter.
    showContents();
    QCOMPARE(list()->currentIndex().row(), chapter);
    QVERIFY(list()->viewport()->rect().contains(list()->visualRect(list()->currentIndex())));
    QVERIFY(contents()->findChild<QLineEdit *>()->text().isEmpty());
}

void TestContents::bracketKeysStepThroughChaptersAndTheHeaderFollows()
{
    // The book opens on its first volume's heading.
    QCOMPARE(bookName(*m_window), QStringLiteral("守夜人 · 第1卷 海上"));
    // From the volume heading at index 0, ] moves to index 1, the first chapter.
    QTest::keyClick(m_window.get(), Qt::Key_BracketRight);
    QCOMPARE(session()->page(), pageOfChapter(1));
    // The header is the file name without .txt, a middle dot, and the current chapter's title.
    QVERIFY(bookName(*m_window).startsWith(QStringLiteral("守夜人 · 第1章")));
    QTest::keyClick(m_window.get(), Qt::Key_BracketRight);
    // Right turns one page, which leaves the reader inside chapter 2, past its first page.
    QTest::keyClick(m_window.get(), Qt::Key_Right);
    QCOMPARE(session()->currentChapter(), 2);
    // Inside a chapter, "[" goes back to its start first, then to the chapter before.
    QTest::keyClick(m_window.get(), Qt::Key_BracketLeft);
    QCOMPARE(session()->page(), pageOfChapter(2));
    QTest::keyClick(m_window.get(), Qt::Key_BracketLeft);
    QCOMPARE(session()->page(), pageOfChapter(1));

    // The header never grows past the room it has: a long title is elided.
    auto *header = child<QLabel>(*m_window, "bookName");
    // Measured in the label's own font against the window width, so a long title left whole would
    // fail.
    QVERIFY(header->fontMetrics().horizontalAdvance(header->text()) <= m_window->width());
}

// Passages of the text stand in for the chapters of a book without headings: listed on the
// contents page, stepped through by the chapter keys and named in the header.
void TestContents::bookWithoutHeadingsIsLedThroughByPassages()
{
    QString text;
    // 1200 paragraphs and no heading lines, enough text for at least three passages.
    for (int p = 0; p < 1200; ++p)
        text += QStringLiteral("　　第%1段，风从海上来，灯在塔上亮。\n").arg(p);
    openBook(QStringLiteral("无章.txt"), text);
    const std::vector<Chapter> passages = session()->chapters();
    QVERIFY(passages.size() >= 3);
    QVERIFY(std::all_of(passages.begin(), passages.end(),
                        [](const Chapter &passage) { return passage.level == Chapter::Passage; }));
    // The first passage is named by its opening line, without the full-width indent spaces.
    QCOMPARE(bookName(*m_window), QStringLiteral("无章 · 第0段，风从海上来，灯在塔上亮。"));

    showContents();
    QVERIFY(list()->isVisible());
    // Each passage gets a row, and no volume headings are added.
    QCOMPARE(list()->model()->rowCount(), int(passages.size()));
    const QModelIndex second = entry(1);
    QCOMPARE(second.data().toString(), passages[1].title);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(second).center());
    QCOMPARE(session()->page(), pageOfChapter(1));
    waitForTurns(*m_window);
    // After the click, the header names the chosen passage.
    QCOMPARE(bookName(*m_window), QStringLiteral("无章 · ") + passages[1].title);

    QTest::keyClick(m_window.get(), Qt::Key_BracketRight);
    QCOMPARE(session()->page(), pageOfChapter(2));
    QCOMPARE(session()->currentChapter(), 2);
    QTest::keyClick(m_window.get(), Qt::Key_BracketLeft);
    QCOMPARE(session()->page(), pageOfChapter(1));
}

// Turning the option off cuts the book anew with headings running on, at the reader's place;
// the choice is kept for the next start.
void TestContents::chaptersCanRunOn()
{
    const int chapter = 10;
    // From index 0, ten presses of ] reach index 10.
    for (int c = 0; c < chapter; ++c)
        QTest::keyClick(m_window.get(), Qt::Key_BracketRight);
    QCOMPARE(session()->currentChapter(), chapter);
    // The page count while chapters start pages; running on must need fewer.
    const int startingPages = session()->pageCount();

    // The option is found by its text in the window's first QMenu, the same lookup chaptersOption
    // makes.
    QMenu *menu = m_window->findChild<QMenu *>();
    const QList<QAction *> actions = menu->actions();
    const auto option = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
        return action->text() == QStringLiteral("章节另起一页");
    });
    QVERIFY(option != actions.end());
    QVERIFY((*option)->isChecked());
    (*option)->trigger();
    QVERIFY(!(*option)->isChecked());
    // The session goes back to Reading once the book has been cut anew.
    QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading, 10000);
    QVERIFY(session()->pageCount() < startingPages);
    // The reader stays in the same chapter across the new cut.
    QCOMPARE(session()->currentChapter(), chapter);
    // With chapters running on, the session records no page headings.
    QVERIFY(session()->pageHeadings().empty());
    QCOMPARE(store().value(QStringLiteral("chaptersStartPage")), QVariant(false));

    // The saved choice must carry over into a freshly built window.
    m_window = std::make_unique<MainWindow>();
    QVERIFY(!chaptersOption()->isChecked());
    QVERIFY(!session()->format().chaptersStartPages);
}

// A reader who never chose it reads chapters running on: no page breaks, no bold headings.
void TestContents::chaptersRunOnUnlessChosen()
{
    // The window from init goes first; after startAfresh, the checks below expect the option to be
    // off.
    m_window.reset();
    startAfresh();
    m_window = std::make_unique<MainWindow>();
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(10000));
    QVERIFY(!chaptersOption()->isChecked());
    QVERIFY(!session()->format().chaptersStartPages);
    openBook(QStringLiteral("守夜人.txt"), chapteredBook());
    QVERIFY(session()->pageHeadings().empty());

    // Turning it on is stored at once, and the book is cut again, this time with headings.
    chaptersOption()->trigger();
    QCOMPARE(store().value(QStringLiteral("chaptersStartPage")), QVariant(true));
    QTRY_VERIFY_WITH_TIMEOUT(session()->state() == ReadingSession::State::Reading
                                     && !session()->pageHeadings().empty(), 10000);
}

QAction *TestContents::chaptersOption() const
{
    const QList<QAction *> actions = m_window->findChild<QMenu *>()->actions();
    const auto option = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
        return action->text() == QStringLiteral("章节另起一页");
    });
    // Null when no action in that menu has this text.
    return option == actions.end() ? nullptr : *option;
}

LEXORIN_TEST_MAIN(TestContents)
#include "tst_contents.moc"
