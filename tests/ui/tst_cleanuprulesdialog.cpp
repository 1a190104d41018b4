/*
 * Checks the clean-up rules dialog, its per-rule editor, and the controller that stores the chosen
 * rules for a book and re-lays it out in place. Dialogs are built from
 * CleanupRules::withBuiltIns({}) plus the reader's own rules and driven through named child
 * widgets. Modal editors are answered from zero-delay timers. Counting runs in the background:
 * tests wait on isCounted before reading hits, removedLines or the OK button. Import and export go
 * through an injected file chooser instead of a real file dialog. The last test accepts a new rule
 * on an open book and checks the stored rules, the reading place and that the removed line gets no
 * position on the page.
 */
#include "booklayout.h"
#include "cleanupruleeditor.h"
#include "cleanuprules.h"
#include "cleanuprulescontroller.h"
#include "cleanuprulesdialog.h"
#include "library.h"
#include "pagewidget.h"
#include "readingsession.h"
#include "testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

// The clean-up rules dialog: rules added, turned off, tested on the book, imported and
// exported; and the controller keeping what the reader chose and cutting the book anew by it
// in place.
class TestCleanupRulesDialog : public QObject
{
    Q_OBJECT

private slots:
    void theEditorRefusesARuleThatCannotWork_data();
    void theEditorRefusesARuleThatCannotWork();
    void countsWhatEachRuleHitsInTheBook();
    void aSlowRuleIsStoppedAndCannotBeTaken_data();
    void aSlowRuleIsStoppedAndCannotBeTaken();
    void builtInRulesAreOnlyTurnedOnOrOff();
    void rulesGoOutAndComeBackAsJson();
    void aMalformedFileChangesNothing_data();
    void aMalformedFileChangesNothing();
    void anAddedRuleClearsThePageAndKeepsThePlace();
};

namespace {

// Long enough to take three lines on the page.
const QString EndMark = QStringLiteral("（本章完。本书由渡口书社整理，仅供交流之用，请于下载后二十四小时内删除，喜欢本书请支持作者，求收藏求推荐）");

// Builds 20 parts of 10 prose lines, each ending with EndMark. Parts 4, 8, 12, 16 and 20 also get
// a web-address line. This gives 20 end marks, 5 address lines and 200 prose lines, each prose
// line holding "老人" once.
QString book()
{
    QString text;
    for (int part = 1; part <= 20; ++part) {
        text += QStringLiteral("　　河水涨了三尺，摆渡的老人把船拴在柳树下，坐在石阶上抽烟。\n").repeated(10);
        if (part % 4 == 0)
            text += QStringLiteral("www.example-books.net\n");
        text += EndMark + u'\n';
    }
    return text;
}

template<typename T>
T *child(const QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

// The OK button of any dialog whose button box carries the usual object name.
QPushButton *okButton(const QWidget &dialog)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

// Fills the editor the dialog opens next with a rule of the reader's and takes it.
void answerEditor(const QString &pattern, CleanupRule::Kind kind, CleanupRule::Scope scope)
{
    // The timer has no context object and fires once the editor's modal loop has started. This has
    // to be set up before the add or edit click that opens the editor, since that click blocks.
    QTimer::singleShot(0, [=] {
        auto *editor = qobject_cast<CleanupRuleEditor *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        auto *kindBox = child<QComboBox>(*editor, "kindBox");
        kindBox->setCurrentIndex(kindBox->findData(int(kind)));
        auto *scopeBox = child<QComboBox>(*editor, "scopeBox");
        scopeBox->setCurrentIndex(scopeBox->findData(int(scope)));
        child<QLineEdit>(*editor, "patternEdit")->setText(pattern);
        // A pattern the editor rejects would leave OK disabled, so this also checks that the rule
        // is accepted.
        QVERIFY(okButton(*editor)->isEnabled());
        okButton(*editor)->click();
    });
}

// A plain-text rule for the reader's own use. The pattern fills both the first and third members,
// and forAllBooks decides whether it applies only to this book.
BookCleanupRule ownRule(const QString &pattern, CleanupRule::Scope scope, bool forAllBooks)
{
    return { { pattern, CleanupRule::Kind::PlainText, pattern, scope, QString(), true }, forAllBooks };
}

}

// Rows give kind, pattern, whether OK should be enabled and a phrase the problem label must
// contain. An empty pattern is refused as plain text too. "(求收藏" is a broken expression but valid
// plain text, because plain text is never compiled.
void TestCleanupRulesDialog::theEditorRefusesARuleThatCannotWork_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("problem");
    QTest::newRow("plain text") << int(CleanupRule::Kind::PlainText) << QStringLiteral("求收藏") << true << QString();
    QTest::newRow("nothing to look for") << int(CleanupRule::Kind::PlainText) << QString() << false << QStringLiteral("请输入");
    QTest::newRow("expression") << int(CleanupRule::Kind::RegularExpression) << QStringLiteral("^（.*）$") << true << QString();
    QTest::newRow("broken expression") << int(CleanupRule::Kind::RegularExpression) << QStringLiteral("(求收藏")
                                       << false << QStringLiteral("有误");
    QTest::newRow("brackets as plain text") << int(CleanupRule::Kind::PlainText) << QStringLiteral("(求收藏") << true << QString();
}

void TestCleanupRulesDialog::theEditorRefusesARuleThatCannotWork()
{
    QFETCH(int, kind);
    QFETCH(QString, pattern);
    QFETCH(bool, usable);
    QFETCH(QString, problem);
    // The editor starts from an own rule "x" limited to this book. The kind box is switched by
    // item data, then the pattern is replaced.
    CleanupRuleEditor editor(ownRule(QStringLiteral("x"), CleanupRule::Scope::WholeLine, false));
    auto *kindBox = child<QComboBox>(editor, "kindBox");
    kindBox->setCurrentIndex(kindBox->findData(kind));
    child<QLineEdit>(editor, "patternEdit")->setText(pattern);
    QCOMPARE(okButton(editor)->isEnabled(), usable);
    const QString shown = child<QLabel>(editor, "problemLabel")->text();
    // A usable rule shows no problem text at all.
    QVERIFY(usable ? shown.isEmpty() : shown.contains(problem));
    QCOMPARE(int(editor.rule().rule.kind), kind);
    // Changing kind and pattern leaves the rule's for-all-books flag as it was.
    QVERIFY(!editor.rule().forAllBooks);
}

void TestCleanupRulesDialog::countsWhatEachRuleHitsInTheBook()
{
    // The two built-in rules count 5 and 0 on book(), so 5 lines would be removed.
    CleanupRulesDialog dialog(CleanupRules::withBuiltIns({}), book(), true);
    // The layout note is hidden when the dialog's third argument is true and shown when it is
    // false.
    QVERIFY(child<QLabel>(dialog, "layoutNote")->isHidden());
    QSignalSpy counted(&dialog, &CleanupRulesDialog::counted);
    QTRY_VERIFY(dialog.isCounted());
    QCOMPARE(dialog.hits(), (std::vector<int>{ 5, 0 }));
    QCOMPARE(dialog.removedLines(), 5);

    // Adds a whole-line rule for EndMark (20 hits) and a span rule for "老人" (200 hits, one per
    // prose line). Each editor answer is queued just before its add click.
    answerEditor(EndMark, CleanupRule::Kind::PlainText, CleanupRule::Scope::WholeLine);
    child<QPushButton>(dialog, "addButton")->click();
    answerEditor(QStringLiteral("老人"), CleanupRule::Kind::PlainText, CleanupRule::Scope::Span);
    child<QPushButton>(dialog, "addButton")->click();
    // Two built-ins plus two added rules. Added rules apply to this book only unless the reader
    // says otherwise.
    QCOMPARE(dialog.rules().size(), size_t(4));
    QVERIFY(!dialog.rules()[2].forAllBooks);
    QTRY_VERIFY(dialog.isCounted());
    QCOMPARE(dialog.hits(), (std::vector<int>{ 5, 0, 20, 200 }));
    // Only whole-line rules remove lines: 5 + 20 = 25. The 200 span hits cut text inside lines and
    // leave the count alone.
    QCOMPARE(dialog.removedLines(), 25);
    QVERIFY(child<QLabel>(dialog, "countLabel")->text().contains(QStringLiteral("25")));
    // Each list row shows its own hit count.
    QVERIFY(child<QListWidget>(dialog, "ruleList")->item(2)->text().contains(QStringLiteral("20")));

    // Unticking a row turns its rule off and starts a recount, which drops the first built-in's 5
    // lines: 25 − 5 = 20.
    child<QListWidget>(dialog, "ruleList")->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!dialog.rules()[0].rule.enabled);
    QTRY_VERIFY(dialog.isCounted());
    QCOMPARE(dialog.removedLines(), 20);
}

void TestCleanupRulesDialog::aSlowRuleIsStoppedAndCannotBeTaken_data()
{
    // The same slow expression is tried as a whole-line rule and as a span rule.
    QTest::addColumn<int>("scope");
    QTest::newRow("whole line") << int(CleanupRule::Scope::WholeLine);
    QTest::newRow("span") << int(CleanupRule::Scope::Span);
}

// "(\S+)+[章回]" tries every way of cutting the book's lines of prose, which hold neither
// 章 nor 回: counted on each line it would keep the dialog busy for minutes.
void TestCleanupRulesDialog::aSlowRuleIsStoppedAndCannotBeTaken()
{
    QFETCH(int, scope);
    std::vector<BookCleanupRule> rules = CleanupRules::withBuiltIns({});
    // The slow rule is appended after the two built-ins, so it is row 2.
    rules.push_back({ { QStringLiteral("slow"), CleanupRule::Kind::RegularExpression, QStringLiteral("(\\S+)+[章回]"),
                        CleanupRule::Scope(scope), QString(), true },
                      false });
    CleanupRulesDialog dialog(rules, book(), true);
    // OK is disabled from the start, while counting is still running.
    QVERIFY(!okButton(dialog)->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isCounted(), 20000);
    QCOMPARE(child<QLabel>(dialog, "countLabel")->text(), QStringLiteral("这个规则太慢，已停止"));
    // The stopped rule is made the current row so the reader sees which one it was.
    QCOMPARE(child<QListWidget>(dialog, "ruleList")->currentRow(), 2);
    QVERIFY(!okButton(dialog)->isEnabled());
    // Rules before the slow one keep their counts.
    QCOMPARE(dialog.hits()[0], 5);

    // Turning the slow rule off starts a recount that finishes, re-enables OK and shows the
    // built-ins' 5 lines again.
    child<QListWidget>(dialog, "ruleList")->item(2)->setCheckState(Qt::Unchecked);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isCounted(), 20000);
    QVERIFY(okButton(dialog)->isEnabled());
    QVERIFY(child<QLabel>(dialog, "countLabel")->text().contains(QStringLiteral("5")));
}

void TestCleanupRulesDialog::builtInRulesAreOnlyTurnedOnOrOff()
{
    std::vector<BookCleanupRule> rules = CleanupRules::withBuiltIns({});
    rules.push_back(ownRule(EndMark, CleanupRule::Scope::WholeLine, true));
    // With false as the third argument the layout note is shown. Rows 0 and 1 are built-ins, row 2
    // is the reader's own rule.
    CleanupRulesDialog dialog(rules, book(), false);
    QVERIFY(!child<QLabel>(dialog, "layoutNote")->isHidden());
    auto *list = child<QListWidget>(dialog, "ruleList");
    QCOMPARE(list->count(), 3);
    // Only the reader's own rule can be edited or removed; built-ins can only be ticked on or off.
    for (int row = 0; row < 3; ++row) {
        list->setCurrentRow(row);
        const bool own = row == 2;
        QCOMPARE(child<QPushButton>(dialog, "editButton")->isEnabled(), own);
        QCOMPARE(child<QPushButton>(dialog, "removeButton")->isEnabled(), own);
    }
    list->setCurrentRow(1);
    // The remove button is disabled on a built-in row, so the click does nothing and the rules
    // stay equal.
    child<QPushButton>(dialog, "removeButton")->click();
    QCOMPARE(dialog.rules(), rules);
    list->setCurrentRow(2);
    child<QPushButton>(dialog, "removeButton")->click();
    QCOMPARE(dialog.rules(), CleanupRules::withBuiltIns({}));
}

void TestCleanupRulesDialog::rulesGoOutAndComeBackAsJson()
{
    // The exported set mixes a disabled built-in, an own rule for all books and a disabled own
    // rule for this book only, so all three flags must round-trip.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.json"));
    std::vector<BookCleanupRule> rules = CleanupRules::withBuiltIns({});
    rules[1].rule.enabled = false;
    rules.push_back(ownRule(EndMark, CleanupRule::Scope::WholeLine, true));
    rules.push_back(ownRule(QStringLiteral("求收藏"), CleanupRule::Scope::Span, false));
    rules.back().rule.enabled = false;
    {
        // The exporting dialog is scoped so it is gone before the importing one reads the file.
        CleanupRulesDialog out(rules, book(), true);
        // The injected chooser stands in for the file dialog: it returns the path only for a save,
        // and an empty string otherwise.
        out.setFileChooser([&path](QFileDialog::AcceptMode mode) {
            return mode == QFileDialog::AcceptSave ? path : QString();
        });
        out.exportRules();
        // The message reports the 4 rules that were written.
        QVERIFY(child<QLabel>(out, "messageLabel")->text().contains(QStringLiteral("4")));
    }
    CleanupRulesDialog in(CleanupRules::withBuiltIns({}), book(), true);
    in.setFileChooser([&path](QFileDialog::AcceptMode mode) {
        return mode == QFileDialog::AcceptOpen ? path : QString();
    });
    in.importRules();
    QCOMPARE(in.rules(), rules);
    // Importing the same file a second time leaves the rules unchanged, with no duplicates.
    in.importRules();
    QCOMPARE(in.rules(), rules);
}

// Three inputs to reject: bytes that are not JSON, JSON without the clean-up rules header, and a
// valid header whose second rule is a broken expression.
void TestCleanupRulesDialog::aMalformedFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not json") << QByteArray("本章完");
    QTest::newRow("another kind of file") << QByteArray(R"({"chapters": []})");
    QTest::newRow("a broken expression")
            << QByteArray(R"({"lexorinCleanupRules": 1, "rules": [{"kind": "plainText", "pattern": "a"},)"
                          R"( {"kind": "regularExpression", "pattern": "[a"}]})");
}

void TestCleanupRulesDialog::aMalformedFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rules.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const std::vector<BookCleanupRule> rules = CleanupRules::withBuiltIns({});
    CleanupRulesDialog dialog(rules, book(), true);
    dialog.setFileChooser([&path](QFileDialog::AcceptMode) { return path; });
    dialog.importRules();
    // The whole file is refused, so even the valid first rule of the third case is not imported.
    QCOMPARE(dialog.rules(), rules);
    QVERIFY(child<QLabel>(dialog, "messageLabel")->text().contains(QStringLiteral("没有导入")));
}

void TestCleanupRulesDialog::anAddedRuleClearsThePageAndKeepsThePlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ferry.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(book().toUtf8());
    file.close();

    Library library;
    // Library::open returns an empty string when it succeeds.
    QCOMPARE(library.open(), QString());
    ReadingSession session;
    library.follow(session.loader());
    QWidget window;
    // The page widget is owned by the window. Its font and book style build the page format shared
    // with the session and with the check layout below.
    auto *pageWidget = new PageWidget(&window);
    TypesetStyle style;
    style.book = true;
    pageWidget->setTypesetStyle(style);
    CleanupRulesController controller(&library, &session, pageWidget, &window);
    // The action stays disabled until a book has finished opening.
    QVERIFY(!controller.action()->isEnabled());
    const PageFormat format(pageWidget->textFont(), QSize(480, 530), false, style);
    session.setFormat(format);
    session.open(path);
    QTRY_VERIFY(session.isComplete() && session.openingBook().isEmpty());
    QVERIFY(controller.action()->isEnabled());
    const int pagesBefore = session.pageCount();
    session.goTo(pagesBefore / 2);
    const qsizetype place = session.place();

    // trigger() blocks in the modal dialog. This timer queues the editor's answer, adds EndMark,
    // waits until its 20 hits are counted and accepts.
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<CleanupRulesDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answerEditor(EndMark, CleanupRule::Kind::PlainText, CleanupRule::Scope::WholeLine);
        child<QPushButton>(*dialog, "addButton")->click();
        QTRY_VERIFY(dialog->isCounted());
        QCOMPARE(dialog->hits().back(), 20);
        okButton(*dialog)->click();
    });
    controller.action()->trigger();

    // The stored rules for this book are the two built-ins plus the added EndMark rule, kept for
    // this book only.
    const std::vector<BookCleanupRule> kept = library.cleanupRules(path);
    QCOMPARE(kept.size(), size_t(3));
    QCOMPARE(kept.back().rule.pattern, EndMark);
    QVERIFY(!kept.back().forAllBooks);
    // Another path in the same folder gets only the built-ins, so the added rule is not shared.
    QVERIFY(library.cleanupRules(dir.filePath(QStringLiteral("other.txt"))).size() == 2);
    QTRY_VERIFY(session.state() != ReadingSession::State::Recutting && session.isComplete());
    QCOMPARE(session.place(), place);
    // Each EndMark takes three lines on the page, so removing 20 of them must lower the page
    // count.
    QVERIFY2(session.pageCount() < pagesBefore, qPrintable(QStringLiteral("%1 %2").arg(session.pageCount()).arg(pagesBefore)));

    // The page holding the place draws no end mark: its characters get no place on it.
    const BookLayout layout(format.font, QSizeF(format.textArea), style, false, CleanupRules::enabled(kept));
    const QStringView page = session.pages().page(session.page());
    const qsizetype mark = page.indexOf(EndMark);
    // The page text still contains EndMark. If this page lacks one, it must not be the book's last
    // page.
    QVERIFY(mark >= 0 || session.page() + 1 < session.pageCount());
    for (const PlacedLine &line : layout.linesOfPage(session.pages(), session.page(), session.pageHeadings())) {
        // Every character inside the EndMark span must have a negative x, meaning it is not placed
        // on the page. Characters outside the span are not checked.
        for (qsizetype i = line.start; i < line.end; ++i)
            QVERIFY(mark < 0 || i < mark || i >= mark + EndMark.size() || line.x[size_t(i - line.start)] < 0);
    }
}

LEXORIN_TEST_MAIN(TestCleanupRulesDialog)
#include "tst_cleanuprulesdialog.moc"
