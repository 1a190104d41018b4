/*
 * Checks searching in a generated book: the search bar's button and Enter, F3 and Shift+F3, and
 * the list of all results. init shows the search bar and opens a 120-paragraph book with the
 * search words in chosen paragraphs. It then cuts the text into m_pages with Paginator, using the
 * widget's font and text area, so pageOf can say which page any paragraph or word lies on.
 * search() types into the bar, fires it and returns an Outcome. A notice box is read through a 5
 * ms timer that runs while the modal box is up, and the turn's direction is read from the pixels
 * of the turning page.
 */
#include "fileloader.h"
#include "readingsession.h"
#include "searchresultslist.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

using namespace WindowDriver;

namespace {

enum class Trigger { Button, Enter };
enum class Turn { None, Forward, Backward };

// Where the search words of the generated book stand, by paragraph.
constexpr int EmberParagraph = 10;
// Three hits, so a repeated search visits all three before wrapping.
const QList<int> LanternParagraphs = { 20, 50, 90 };
constexpr int AbcParagraph = 40;
constexpr int SoloParagraph = 70;
// Holds no search word; its page lies between the second and third lantern.
constexpr int WordlessParagraph = 60;
constexpr int ParagraphCount = 120;

// The notice expected whenever a search runs past the end and starts again from the beginning.
const QString WrapNotice = QStringLiteral("已回到文档开头继续搜索");

}

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Turn)

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchFromAPage_data();
    void searchFromAPage();
    void repeatedSearchVisitsEveryHitThenWraps_data();
    void repeatedSearchVisitsEveryHitThenWraps();
    void theMatchIsHighlighted();
    void keysStepThroughMatchesOnTheSamePageAndWrapQuietly();
    void allResultsListEveryMatchAndOpenOne();
    void resultsOfABookStillBeingCutSaySo();
    void shiftEnterInTheBarFindsThePreviousMatch();
    void resultsInTheBookLayoutRunOverJoinedLineEnds();

private:
    // What one search showed: the notice box, if any, and the page turn it asked for.
    struct Outcome
    {
        // Window title and text of the notice box, both empty when none showed.
        QString title;
        QString notice;
        Turn turn = Turn::None;
    };

    static QStringList bookParagraphs();
    static void addTriggerRows(const char *name, const std::function<void(QTestData &)> &row);
    int pageOf(int paragraph, const QString &text = {}) const;
    QString label(int page) const;
    void goToPage(int page);
    Outcome search(const QString &text, Trigger trigger);
    void recordNotice();
    bool openBook(const QString &fileName, const QString &text);
    Turn runningTurn() const;

    QTemporaryDir m_dir;
    std::unique_ptr<MainWindow> m_window;
    // The pages as the test cuts them itself; init checks them against the window's first label.
    std::vector<QString> m_pages;
    // Fires every 5 ms while a search is triggered, to catch a notice box during its modal run.
    QTimer m_noticeWatch;
    Outcome m_outcome;
    // Set by recordNotice; if still false after the trigger returns, the turn is read then.
    bool m_noticeSeen = false;
};

// Plain paragraphs numbered in words that no search looks for, with the search words
// placed in a few of them; "abc" only ever in lower case.
QStringList TestSearch::bookParagraphs()
{
    QStringList paragraphs;
    for (int i = 0; i < ParagraphCount; ++i) {
        QString paragraph = QStringLiteral("第%1段。月光照在安静的小路上，风从山谷里吹来，树叶轻轻作响，"
                                           "远处的钟声一下一下地传过来。河水慢慢流过石桥，桥下的小船"
                                           "随着水波摇晃，船上的人早已睡着了。")
                                    .arg(i);
        // Each word is prepended, so it stands at the start of its paragraph.
        if (i == EmberParagraph)
            paragraph.prepend(QStringLiteral("炉中还有一点 Ember 的余光。"));
        if (LanternParagraphs.contains(i))
            paragraph.prepend(QStringLiteral("她提着 lantern 走过。"));
        if (i == AbcParagraph)
            paragraph.prepend(QStringLiteral("黑板上写着 abc 三个字母。"));
        if (i == SoloParagraph)
            paragraph.prepend(QStringLiteral("只有这里写着 solo。"));
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

void TestSearch::initTestCase()
{
    m_noticeWatch.setInterval(5);
    connect(&m_noticeWatch, &QTimer::timeout, this, &TestSearch::recordNotice);
}

void TestSearch::init()
{
    startAfresh();
    m_window = std::make_unique<MainWindow>();
    // The bar takes room from the page, so it is shown before the book is cut into pages.
    child<QAbstractButton>(*m_window, "toggleSearchButton")->click();
    auto *loader = m_window->findChild<FileLoader *>();
    QSignalSpy loaded(loader, &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(10000));

    const QString text = bookParagraphs().join(u'\n');
    QVERIFY(openBook(QStringLiteral("搜索练习.txt"), text));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(bookOnShow(*m_window), QStringLiteral("搜索练习"));

    PageWidget *widget = pageWidget(*m_window);
    // Cut with the same font and text area as the widget, so page indexes match the window's.
    m_pages = Paginator(PageFormat{ widget->textFont(), widget->textArea().size() }).paginate(text);
    QCOMPARE(pageLabel(*m_window), label(0));
    // Each word stands on a page of its own, in this order, and none on the first page.
    const QString lantern = QStringLiteral("lantern");
    // The page of the first paragraph, then of each word in book order. The check below requires
    // these to rise strictly, so no word is on page 0 or shares a page with another.
    const QList<int> pages = {
        pageOf(0),
        pageOf(EmberParagraph, QStringLiteral("ember")),
        pageOf(LanternParagraphs[0], lantern),
        pageOf(AbcParagraph, QStringLiteral("abc")),
        pageOf(LanternParagraphs[1], lantern),
        pageOf(WordlessParagraph),
        pageOf(SoloParagraph, QStringLiteral("solo")),
        pageOf(LanternParagraphs[2], lantern),
    };
    // adjacent_find with greater_equal finds the first pair in which a page is not below the next;
    // finding none means the list rises strictly.
    QVERIFY2(std::adjacent_find(pages.begin(), pages.end(), std::greater_equal<>()) == pages.end(),
             qPrintable(QDebug::toString(pages)));
    // solo's word and the start of its paragraph share a page, so going to that paragraph's page
    // puts the word on show.
    QCOMPARE(pageOf(SoloParagraph), pageOf(SoloParagraph, QStringLiteral("solo")));
    waitForTurns(*m_window);
}

void TestSearch::cleanup()
{
    m_noticeWatch.stop();
    m_window.reset();
}

// The page that holds the text where it stands in the paragraph, or the paragraph's start
// when the paragraph does not hold it: a paragraph may run on over a page break.
int TestSearch::pageOf(int paragraph, const QString &text) const
{
    const QStringList paragraphs = bookParagraphs();
    qsizetype offset = 0;
    // Each earlier paragraph adds its length plus one for the newline that joins them. Example:
    // with lengths 60 and 62 before paragraph 2, the offset is 124.
    for (int i = 0; i < paragraph; ++i)
        offset += paragraphs.at(i).size() + 1;
    const qsizetype inParagraph =
            paragraphs.at(paragraph).indexOf(text.trimmed(), 0, Qt::CaseInsensitive);
    offset += qMax(inParagraph, qsizetype(0));
    return Paginator::pageAtOffset(m_pages, offset);
}

QString TestSearch::label(int page) const
{
    // Takes a zero-based page and prints it counted from one, over the test's own page count.
    return QStringLiteral("第 %1 页/共 %2 页").arg(page + 1).arg(m_pages.size());
}

void TestSearch::goToPage(int page)
{
    // Steps forward from where the window is, so it expects the first page to be on show.
    for (int i = 0; i < page; ++i)
        QTest::keyClick(m_window.get(), Qt::Key_Right);
    QCOMPARE(pageLabel(*m_window), label(page));
    waitForTurns(*m_window);
}

TestSearch::Outcome TestSearch::search(const QString &text, Trigger trigger)
{
    auto *edit = child<QLineEdit>(*m_window, "searchEdit");
    edit->setText(text);
    m_outcome = {};
    m_noticeSeen = false;
    // A notice box blocks the click or Enter until it closes, so the watch runs across the trigger
    // and recordNotice closes the box.
    m_noticeWatch.start();
    if (trigger == Trigger::Button)
        child<QAbstractButton>(*m_window, "searchButton")->click();
    else
        QTest::keyClick(edit, Qt::Key_Return);
    m_noticeWatch.stop();
    // With no notice, any turn is still running when the trigger returns, and is read now.
    if (!m_noticeSeen)
        m_outcome.turn = runningTurn();
    return m_outcome;
}

// The notice box is modal: the turn asked for before it runs behind it, so it is read here.
void TestSearch::recordNotice()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // Any other modal widget, or none, is left for a later tick.
    if (!box || !box->isVisible())
        return;
    m_noticeWatch.stop();
    m_noticeSeen = true;
    m_outcome.title = box->windowTitle();
    m_outcome.notice = box->text();
    m_outcome.turn = runningTurn();
    // Ok closes the box so the blocked trigger can return.
    box->button(QMessageBox::Ok)->click();
}

// Well into a turn, the outgoing page's shaded strip lies on the side the sheet lifts from:
// the left for a forward turn, the right for a backward one. The strips are sampled in the
// top margin, where no text is drawn.
Turn TestSearch::runningTurn() const
{
    PageWidget *widget = pageWidget(*m_window);
    if (!widget->isTurning())
        return Turn::None;
    // A turn that ends, never reaches 0.2 within qWaitFor's wait, or is already past 0.8 gives
    // None, so the frame is only sampled mid-turn.
    const bool underway = QTest::qWaitFor(
            [widget] { return widget->flipProgress() >= 0.2f || !widget->isTurning(); });
    if (!underway || !widget->isTurning() || widget->flipProgress() > 0.8f)
        return Turn::None;
    const QImage frame = widget->grab().toImage();
    const int left = qGray(frame.pixel(10, 10));
    const int right = qGray(frame.pixel(frame.width() - 10, 10));
    if (left == right)
        return Turn::None;
    // Example: gray 90 on the left and 200 on the right means a darker left strip, a forward turn.
    return left < right ? Turn::Forward : Turn::Backward;
}

void TestSearch::addTriggerRows(const char *name, const std::function<void(QTestData &)> &row)
{
    // Each case becomes two rows, one per trigger; row then appends the case's other columns after
    // the trigger.
    row(QTest::addRow("%s, button", name) << Trigger::Button);
    row(QTest::addRow("%s, Enter", name) << Trigger::Enter);
}

void TestSearch::searchFromAPage_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<int>("fromParagraph");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("toParagraph");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<Turn>("turn");

    const auto rows = [](const char *name, int from, const QString &text, int to,
                         const QString &notice, Turn turn) {
        addTriggerRows(name, [=](QTestData &row) { row << from << text << to << notice << turn; });
    };
    // Case and surrounding white space do not matter: ABC and "  aBc \t" both find the lower-case
    // abc.
    rows("on a later page", 0, QStringLiteral("abc"), AbcParagraph, QString(), Turn::Forward);
    rows("in another case", 0, QStringLiteral("ABC"), AbcParagraph, QString(), Turn::Forward);
    rows("with spaces around", 0, QStringLiteral("  aBc \t"), AbcParagraph, QString(),
         Turn::Forward);
    // From the wordless page, ember lies only before it, so the search wraps, shows the notice and
    // turns backward.
    rows("only on an earlier page", WordlessParagraph, QStringLiteral("ember"), EmberParagraph,
         WrapNotice, Turn::Backward);
    // The search starts after the page on show, so solo, found only on that page, is reached by
    // wrapping. The notice shows and a backward turn plays, though the page stays the same.
    rows("only on the current page", SoloParagraph, QStringLiteral("SOLO"), SoloParagraph,
         WrapNotice, Turn::Backward);
    // White space alone gives no notice, no turn and no move.
    rows("white space only", WordlessParagraph, QStringLiteral(" \t  "), WordlessParagraph,
         QString(), Turn::None);
    // The not-found notice names the trimmed text, and the page stays.
    rows("nowhere", WordlessParagraph, QStringLiteral("  ember glow "), WordlessParagraph,
         QStringLiteral("未找到文本: ember glow"), Turn::None);
}

void TestSearch::searchFromAPage()
{
    QFETCH(Trigger, trigger);
    QFETCH(int, fromParagraph);
    QFETCH(QString, text);
    QFETCH(int, toParagraph);
    QFETCH(QString, notice);
    QFETCH(Turn, turn);

    goToPage(pageOf(fromParagraph));
    const Outcome outcome = search(text, trigger);

    QCOMPARE(outcome.notice, notice);
    if (!notice.isEmpty())
        QCOMPARE(outcome.title, QStringLiteral("搜索"));
    QCOMPARE(outcome.turn, turn);
    // The label is checked at once, before the turn ends; restingPage is checked once it has.
    QCOMPARE(pageLabel(*m_window), label(pageOf(toParagraph, text)));
    waitForTurns(*m_window);
    QCOMPARE(pageWidget(*m_window)->restingPage(), pageOf(toParagraph, text));
}

void TestSearch::repeatedSearchVisitsEveryHitThenWraps_data()
{
    QTest::addColumn<Trigger>("trigger");

    addTriggerRows("lantern", [](QTestData &) {});
}

void TestSearch::repeatedSearchVisitsEveryHitThenWraps()
{
    QFETCH(Trigger, trigger);

    // From page 0, each lantern hit is found in turn with a forward turn and no notice.
    for (int paragraph : LanternParagraphs) {
        const Outcome outcome = search(QStringLiteral("Lantern"), trigger);
        QCOMPARE(outcome.notice, QString());
        QCOMPARE(outcome.turn, Turn::Forward);
        QCOMPARE(pageLabel(*m_window), label(pageOf(paragraph, QStringLiteral("lantern"))));
        waitForTurns(*m_window);
    }

    // The fourth search wraps back to the first hit with the notice and a backward turn.
    const Outcome outcome = search(QStringLiteral("Lantern"), trigger);
    QCOMPARE(outcome.notice, WrapNotice);
    QCOMPARE(outcome.turn, Turn::Backward);
    const int firstHit = pageOf(LanternParagraphs.first(), QStringLiteral("lantern"));
    QCOMPARE(pageLabel(*m_window), label(firstHit));
    waitForTurns(*m_window);
    QCOMPARE(pageWidget(*m_window)->restingPage(), firstHit);
}

// The highlight sits on the page the search turned to, behind the word, inside the text area.
void TestSearch::theMatchIsHighlighted()
{
    QVERIFY(pageWidget(*m_window)->highlightRects().isEmpty());
    search(QStringLiteral("ABC"), Trigger::Enter);
    waitForTurns(*m_window);
    PageWidget *widget = pageWidget(*m_window);
    const QList<QRectF> rects = widget->highlightRects();
    QCOMPARE(rects.size(), 1);
    QVERIFY(QRectF(widget->textArea()).contains(rects.first()));
    const QImage page = widget->grab().toImage();
    const QPoint inside = rects.first().toRect().topLeft() + QPoint(1, 1);
    // A pixel just inside the highlight must differ from one 5 pixels right of the text area's
    // top-right corner, outside the text.
    QVERIFY(page.pixelColor(inside) != page.pixelColor(widget->textArea().topRight() + QPoint(5, 0)));

    // A search that finds nothing leaves nothing marked.
    search(QStringLiteral("ember glow"), Trigger::Enter);
    QVERIFY(widget->highlightRects().isEmpty());
}

// F3 goes on from the match on show, also to a later match on the same page; Shift+F3 goes
// back the same way; both wrap at the ends without a dialog.
void TestSearch::keysStepThroughMatchesOnTheSamePageAndWrapQuietly()
{
    const QString word = QStringLiteral("lantern");
    // Two hits on the first line in different cases, then 80 plain paragraphs and a last hit at
    // the end, so the first two share a page and the last lies on a later one.
    QString text = QStringLiteral("甲 lantern 乙，又一盏 LANTERN 丙。\n");
    for (int p = 0; p < 80; ++p)
        text += QStringLiteral("第%1段。月光照在安静的小路上，风从山谷里吹来，树叶轻轻作响。\n").arg(p);
    text += QStringLiteral("最后一盏 Lantern。\n");
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    QVERIFY(openBook(QStringLiteral("灯.txt"), text));
    QVERIFY(loaded.wait(10000));
    waitForTurns(*m_window);

    // Offsets of the first, second and last match in the text, compared with session->matchStart.
    const qsizetype first = text.indexOf(word, 0, Qt::CaseInsensitive);
    const qsizetype second = text.indexOf(word, first + 1, Qt::CaseInsensitive);
    const qsizetype last = text.lastIndexOf(word, -1, Qt::CaseInsensitive);
    child<QLineEdit>(*m_window, "searchEdit")->setText(word);
    auto *session = m_window->findChild<ReadingSession *>();
    QSignalSpy wrapped(session, &ReadingSession::searchWrapped);
    // Each press runs the notice watch for 20 ms and fails if a notice box showed, because key
    // searches wrap without one.
    const auto press = [this](QKeyCombination key) {
        m_noticeSeen = false;
        m_noticeWatch.start();
        QTest::keyClick(m_window.get(), key.key(), key.keyboardModifiers());
        QTest::qWait(20);
        m_noticeWatch.stop();
        QVERIFY(!m_noticeSeen);
    };

    // The first search starts after the page on show, as the search bar's does.
    const QList<std::tuple<QKeyCombination, qsizetype, int>> steps = {
        { Qt::Key_F3, last, 0 },          { Qt::Key_F3, first, 1 },
        { Qt::Key_F3, second, 1 },        { Qt::Key_F3, last, 1 },
        { Qt::SHIFT | Qt::Key_F3, second, 1 }, { Qt::SHIFT | Qt::Key_F3, first, 1 },
        { Qt::SHIFT | Qt::Key_F3, last, 2 },
    };
    // From page 0, F3 skips that page and finds last. It then wraps to first (1 wrap), moves to
    // second on the same page, and goes on to last. Shift+F3 goes back to second and then first,
    // then wraps to last (2 wraps).
    for (const auto &[key, match, wraps] : steps) {
        press(key);
        QCOMPARE(session->matchStart(), match);
        QCOMPARE(wrapped.count(), wraps);
        // Each match must lie on the page the session is on.
        QCOMPARE(session->pages()[session->page()].contains(QStringView(text).sliced(match, word.size())), true);
        waitForTurns(*m_window);
    }
}

void TestSearch::allResultsListEveryMatchAndOpenOne()
{
    child<QLineEdit>(*m_window, "searchEdit")->setText(QStringLiteral("LANTERN"));
    auto *list = m_window->findChild<SearchResultsList *>();
    QSignalSpy finished(list, &SearchResultsList::searchFinished);
    child<QAbstractButton>(*m_window, "allResultsButton")->click();
    // The list fills without blocking; searchFinished marks the end.
    QVERIFY(finished.wait(10000));
    QCOMPARE(child<QStackedWidget>(*m_window, "stackedWidget")->currentWidget(), list);

    const std::vector<SearchResult> &results = list->results();
    // One result per lantern paragraph, in book order. snippetMatch is the match's position in the
    // snippet, which shows the book's lower-case word though LANTERN was searched.
    QCOMPARE(int(results.size()), LanternParagraphs.size());
    QCOMPARE(list->status(), QStringLiteral("“LANTERN”共找到 3 处"));
    for (int i = 0; i < LanternParagraphs.size(); ++i) {
        QCOMPARE(results[i].page, pageOf(LanternParagraphs[i], QStringLiteral("lantern")));
        QCOMPARE(results[i].snippet.mid(results[i].snippetMatch, 7), QStringLiteral("lantern"));
    }

    // A book without headings names the passage each result lies in.
    auto *session = m_window->findChild<ReadingSession *>();
    QVERIFY(results[1].chapter >= 0);
    const QString passage = session->chapters()[size_t(results[1].chapter)].title;
    auto *view = list->findChild<QListView *>();
    const QModelIndex second = view->model()->index(1, 0);
    // The row text begins with the passage title and the result's page counted from one.
    QVERIFY(view->model()->data(second).toString().startsWith(
            passage + QStringLiteral(" · 第 %1 页").arg(results[1].page + 1)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    // Clicking the row returns the stack to index 0, the reading page, on the result's page and
    // match, with one highlight.
    QCOMPARE(child<QStackedWidget>(*m_window, "stackedWidget")->currentIndex(), 0);
    QCOMPARE(session->page(), results[1].page);
    QCOMPARE(session->matchStart(), results[1].offset);
    QCOMPARE(pageWidget(*m_window)->highlightRects().size(), 1);
}

void TestSearch::resultsOfABookStillBeingCutSaySo()
{
    SearchResultsList list;
    QSignalSpy finished(&list, &SearchResultsList::searchFinished);
    // The list searches only the test's pages; the expected status adds a line saying just
    // m_pages.size() pages were searched.
    list.search(m_pages, {}, {}, QStringLiteral("lantern"), false);
    QVERIFY(finished.wait(10000));
    QCOMPARE(int(list.results().size()), LanternParagraphs.size());
    QCOMPARE(list.status(), QStringLiteral("“lantern”共找到 3 处\n书还在分页，只查找了已分好的 %1 页。").arg(m_pages.size()));
}

void TestSearch::shiftEnterInTheBarFindsThePreviousMatch()
{
    // The wordless paragraph lies between the second and third lantern, so Shift+Enter goes back
    // to the second lantern and, pressed again, to the first.
    goToPage(pageOf(WordlessParagraph));
    auto *edit = child<QLineEdit>(*m_window, "searchEdit");
    edit->setText(QStringLiteral("lantern"));
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(pageLabel(*m_window), label(pageOf(LanternParagraphs[1], QStringLiteral("lantern"))));
    waitForTurns(*m_window);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(pageLabel(*m_window), label(pageOf(LanternParagraphs[0], QStringLiteral("lantern"))));
}

// The book layout sets a hard-wrapped book's lines joined: the list of results finds a text the
// page shows on one line across a joined line end, and the result chosen is marked whole.
void TestSearch::resultsInTheBookLayoutRunOverJoinedLineEnds()
{
    m_window.reset();
    // The layout value is stored before the new window is made, so that window starts in the book
    // layout.
    store().setValue(QStringLiteral("layout"), QStringLiteral("book"));
    m_window = std::make_unique<MainWindow>();
    auto *loader = m_window->findChild<FileLoader *>();
    QSignalSpy loaded(loader, &FileLoader::fileLoaded);
    m_window->show();
    QVERIFY(loaded.wait(10000));

    const QString paragraph = QStringLiteral("灯塔的光扫过海面，一圈又一圈，守塔人坐在窗前数着回港的渔船，"
                                             "数到第七只的时候，雾从南边漫了过来，他便起身去敲那口铜钟。");
    QString text;
    for (int p = 0; p < 40; ++p)
        text += paragraph.first(30) + u'\n' + paragraph.sliced(30) + u'\n';
    QVERIFY(openBook(QStringLiteral("折行.txt"), text));
    QVERIFY(loaded.wait(10000));
    auto *session = m_window->findChild<ReadingSession *>();
    // Searching waits until the session is complete and has recorded joined line ends.
    QTRY_VERIFY(session->isComplete() && !session->pageJoinedLineEnds().empty());

    // Characters 28 to 31 of the paragraph, which straddle the line end between 29 and 30.
    const QString across = paragraph.sliced(28, 4);
    child<QLineEdit>(*m_window, "searchEdit")->setText(across);
    auto *list = m_window->findChild<SearchResultsList *>();
    QSignalSpy finished(list, &SearchResultsList::searchFinished);
    child<QAbstractButton>(*m_window, "allResultsButton")->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(list->results().size(), size_t(40));
    const SearchResult result = list->results()[20];
    // Example: the match in the book's text is characters 28 and 29, the newline, then 30 and 31,
    // so five characters for a four-character query.
    QCOMPARE(session->pages().text().sliced(result.offset, result.length),
             paragraph.sliced(28, 2) + u'\n' + paragraph.sliced(30, 2));

    auto *view = list->findChild<QListView *>();
    const QModelIndex chosen = view->model()->index(20, 0);
    view->scrollTo(chosen);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(chosen).center());
    QCOMPARE(session->matchStart(), result.offset);
    QCOMPARE(session->matchLength(), result.length);
    // The click asks for a turn that may not have begun yet, so wait for the mark itself.
    QTRY_VERIFY(!pageWidget(*m_window)->highlightRects().isEmpty());
}

// Writes a book into the test's folder and asks the window to open it.
bool TestSearch::openBook(const QString &fileName, const QString &text)
{
    QFile file(m_dir.filePath(fileName));
    // The byte count must equal the UTF-8 size, so a partial write fails the call; close flushes
    // the file before the window opens it by path.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        return false;
    file.close();
    m_window->onBookSelectedByPath(file.fileName());
    return true;
}

LEXORIN_TEST_MAIN(TestSearch)
#include "tst_search.moc"
