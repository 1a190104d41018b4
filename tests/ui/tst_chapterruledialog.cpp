/*
 * Checks the dialog that tries a chapter rule on a book's text and the controller that stores the
 * chosen rule and re-cuts an open book. Each test builds a dialog from a rule and text, changes it
 * through its named child widgets, and waits for the background trial to finish (isTried). Only
 * then does it read headingCount, the heading list, the count label and the OK button. The
 * controller test opens a real file through Library and ReadingSession and answers the modal
 * dialog from a zero-delay timer. It then checks the stored rule key, the new chapter count and
 * the unchanged reading place.
 */
#include "chapterrulecontroller.h"
#include "chapterruledialog.h"
#include "library.h"
#include "librarydatabase.h"
#include "readingsession.h"
#include "testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// A book's own chapter rule: the dialog tries what is chosen or typed on the book at once,
// and the controller keeps the rule chosen and cuts the book anew by it in place.
class TestChapterRuleDialog : public QObject
{
    Q_OBJECT

private slots:
    void triesTheRuleOnTheBook_data();
    void triesTheRuleOnTheBook();
    void aBrokenExpressionCannotBeChosen();
    void aSlowExpressionIsStoppedAndCannotBeChosen();
    void theChosenRuleIsKeptAndCutsTheBookInPlace();
    void picksAFamilyOfTheBookWithOneClick_data();
    void picksAFamilyOfTheBookWithOneClick();
};

namespace {

// Builds 30 chapters headed "第N章 灯塔", each followed by 12 identical prose lines. After chapters 1,
// 11 and 21 (chapter % 10 == 1) it adds a line holding only chapter / 10 + 1, that is 1, 2 and 3.
// So numbered-chapter rules find 30 headings and lone-number rules find 3.
QString book()
{
    QString text;
    for (int chapter = 1; chapter <= 30; ++chapter) {
        text += QStringLiteral("第%1章 灯塔\n").arg(chapter);
        if (chapter % 10 == 1)
            text += QStringLiteral("%1\n").arg(chapter / 10 + 1);
        text += QStringLiteral("　　风从海上来，灯在塔上亮，夜里的船一只只回到港口。\n").repeated(12);
    }
    return text;
}

// Looks a widget up by its object name, so the tests depend on the dialogs keeping these names. It
// yields null if no child matches.
template<typename T>
T *child(const QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

// Six identical prose lines, enough to put body text between headings without looking like a
// heading itself.
QString prose()
{
    return QStringLiteral("　　风从海上来，灯在塔上亮，夜里的船一只只回到港口。\n").repeated(6);
}

// A book whose chapters are headed by these lines, each with prose after it.
QString bookHeadedBy(const QStringList &headings)
{
    // The title line and blank line come before the first heading, so they sit outside the listed
    // headings.
    QString text = QStringLiteral("灯塔集\n\n");
    for (const QString &heading : headings)
        text += heading + u'\n' + prose() + u'\n';
    return text;
}

// Picks the combo entry whose item data is the kind's integer value, not its position, so the test
// does not depend on the order of the entries.
void chooseKind(ChapterRuleDialog &dialog, ChapterRule::Kind kind)
{
    auto *box = child<QComboBox>(dialog, "kindBox");
    box->setCurrentIndex(box->findData(int(kind)));
}

}

// Each row gives a kind, an optional typed expression and the heading count expected on book().
// "^第[12]\d章" matches chapters 10 to 29, giving 20. The English rule finds nothing in this text
// but is still a valid choice.
void TestChapterRuleDialog::triesTheRuleOnTheBook_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("headings");
    QTest::newRow("automatic") << int(ChapterRule::Kind::Automatic) << QString() << 30;
    QTest::newRow("numbered chapters") << int(ChapterRule::Kind::NumberedChapters) << QString() << 30;
    QTest::newRow("lone numbers") << int(ChapterRule::Kind::LoneNumbers) << QString() << 3;
    QTest::newRow("english chapters, none") << int(ChapterRule::Kind::EnglishChapters) << QString() << 0;
    QTest::newRow("own expression") << int(ChapterRule::Kind::Pattern) << QStringLiteral("^第[12]\\d章") << 20;
}

void TestChapterRuleDialog::triesTheRuleOnTheBook()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(int, headings);

    // The dialog starts from a default-constructed rule; the kind box then switches it, which
    // starts a new trial.
    const QString text = book();
    ChapterRuleDialog dialog(ChapterRule(), text);
    chooseKind(dialog, ChapterRule::Kind(kind));
    // Text is typed only for the expression row; the preset rows leave the edit untouched.
    if (!typed.isEmpty())
        child<QLineEdit>(dialog, "patternEdit")->setText(typed);
    // The trial runs asynchronously, so counts are read only once isTried turns true.
    QTRY_VERIFY(dialog.isTried());
    QCOMPARE(dialog.headingCount(), headings);
    QCOMPARE(child<QListWidget>(dialog, "headingList")->count(), headings);
    // With no headings the label must say "没有" rather than show the number 0.
    QVERIFY(child<QLabel>(dialog, "countLabel")->text().contains(headings ? QString::number(headings) : QStringLiteral("没有")));
    // OK stays enabled even when a rule finds zero headings: only a broken or stopped rule
    // disables it.
    QVERIFY(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(int(dialog.chosenRule().kind()), kind);
}

void TestChapterRuleDialog::aBrokenExpressionCannotBeChosen()
{
    const QString text = book();
    // Starting from the valid "^第" gives 30 headings. Appending "([" then leaves the expression
    // with an unclosed group and class.
    ChapterRuleDialog dialog(ChapterRule(ChapterRule::Kind::Pattern, QStringLiteral("^第")), text);
    QTRY_VERIFY(dialog.isTried());
    QCOMPARE(dialog.headingCount(), 30);
    QTest::keyClicks(child<QLineEdit>(dialog, "patternEdit"), QStringLiteral("(["));
    // No wait is needed here: the broken expression is rejected as soon as it is typed, and the
    // earlier headings are cleared.
    QVERIFY(!child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    QCOMPARE(child<QListWidget>(dialog, "headingList")->count(), 0);
    QVERIFY(child<QLabel>(dialog, "countLabel")->text().contains(QStringLiteral("有误")));
}

// "(\S+)+[章回]" tries every way of cutting a line of ideographs without 章 or 回: on every
// line of the book it would keep the dialog busy for minutes.
void TestChapterRuleDialog::aSlowExpressionIsStoppedAndCannotBeChosen()
{
    // Starts from the same working "^第" rule so that a finished trial is on screen before the slow
    // expression replaces it.
    const QString text = book();
    ChapterRuleDialog dialog(ChapterRule(ChapterRule::Kind::Pattern, QStringLiteral("^第")), text);
    QTRY_VERIFY(dialog.isTried());
    auto *ok = child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
    auto *edit = child<QLineEdit>(dialog, "patternEdit");
    // The pattern is rebuilt from empty in three steps. The two ideographs go in through insert,
    // the rest through simulated key clicks.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("(\\S+)+["));
    edit->insert(QStringLiteral("章回"));
    QTest::keyClicks(edit, QStringLiteral("]$"));
    // OK is disabled as soon as a new expression is being tried, before the trial has any result.
    QVERIFY(!ok->isEnabled());
    // The generous timeout covers the dialog's own cut-off. The trial is expected to end by being
    // stopped, not by finishing.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isTried(), 20000);
    QCOMPARE(child<QLabel>(dialog, "countLabel")->text(), QStringLiteral("这个规则太慢，已停止"));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(child<QListWidget>(dialog, "headingList")->count(), 0);
    // A stopped trial reports -1, which is distinct from 0 for a rule that ran and found no
    // heading.
    QCOMPARE(dialog.headingCount(), -1);
}

void TestChapterRuleDialog::theChosenRuleIsKeptAndCutsTheBookInPlace()
{
    // Writes book() as UTF-8 to a temporary file so the session opens a real file and the library
    // can key the stored rule by its path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lighthouse.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(book().toUtf8());
    file.close();

    Library library;
    QCOMPARE(library.database()->open(), LibraryDatabase::Status::Ready);
    // Registers the file in the library database with its fingerprint, so the chapter rule has a
    // record to be stored on.
    library.database()->bookFor(path, BookFingerprint::ofFile(path));
    ReadingSession session;
    // The library follows the session's loader, which is how the controller's action becomes
    // enabled once a book is open.
    library.follow(session.loader());
    QWidget window;
    ChapterRuleController controller(&library, &session, &window);
    // The action stays disabled until a book has finished opening.
    QVERIFY(!controller.action()->isEnabled());
    // A fixed font and page size give a paginated book whose middle page can be reached.
    session.setFormat({ QFont(QStringLiteral("Microsoft YaHei"), 14), QSize(480, 530) });
    session.open(path);
    QTRY_VERIFY(session.isComplete() && session.openingBook().isEmpty());
    QVERIFY(controller.action()->isEnabled());
    QCOMPARE(session.chapters().size(), size_t(30));
    // Moves to the middle page so the later check shows the place survives re-cutting, not just a
    // place at the start.
    session.goTo(int(session.pages().size()) / 2);
    const qsizetype place = session.place();

    // trigger() shows the dialog modally and blocks. This zero-delay timer fires inside that modal
    // loop, finds the dialog as the active modal widget, switches it to lone numbers and accepts
    // it.
    QTimer::singleShot(0, this, [] {
        auto *dialog = qobject_cast<ChapterRuleDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        chooseKind(*dialog, ChapterRule::Kind::LoneNumbers);
        dialog->accept();
    });
    controller.action()->trigger();

    // The rule is stored as a string key on the book's record, here "preset:lone-numbers".
    QCOMPARE(library.recordFor(path).chapterRule, QStringLiteral("preset:lone-numbers"));
    // Re-cutting is asynchronous: the chapter count falls from 30 to the 3 lone-number headings.
    QTRY_COMPARE(session.chapters().size(), size_t(3));
    QTRY_VERIFY(session.state() != ReadingSession::State::Recutting && session.isComplete());
    // The character position is unchanged by the new chapter cut.
    QCOMPARE(session.place(), place);
}

// Each row is a text, the exact list-item label of the family to tick, and the headings that
// family must yield in order. The labels show an example heading, then a full-width space and the
// count, here 4, 3, 4, 3 and 5.
void TestChapterRuleDialog::picksAFamilyOfTheBookWithOneClick_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("headings");

    // Only the first heading carries 第. The family still has to gather all four, the first one
    // included.
    const QStringList dropsDi{ "第一回　启程", "二回　渡河", "三回　夜泊", "四回　归来" };
    QTest::newRow("第 only on the first") << bookHeadedBy(dropsDi) << QStringLiteral("二回 …　4 个") << dropsDi;
    const QStringList spaced{ "一　灯塔", "二　归港", "三　雪夜" };
    QTest::newRow("numeral and a space") << bookHeadedBy(spaced) << QStringLiteral("二 …　3 个") << spaced;
    const QStringList dotted{ "1.灯塔", "2.归港", "3.雪夜", "4.集市" };
    QTest::newRow("number and a full stop") << bookHeadedBy(dotted) << QStringLiteral("2.…　4 个") << dotted;
    // Titles with no numbering, each followed by a blank line and 36 prose lines, so they stand
    // apart as lone lines.
    const QStringList lone{ "灯塔下的黄猫", "写给远方的朋友", "雪夜" };
    QString essays;
    for (const QString &title : lone)
        essays += title + QStringLiteral("\n\n") + prose().repeated(6) + u'\n';
    QTest::newRow("titles standing alone") << essays << QStringLiteral("独立标题行　3 个") << lone;

    // Sections numbered "（一）" under chapters numbered "一、": the reader wants the sections.
    QString nested;
    QStringList sections;
    // Three chapters "一、" hold 2, 2 and 1 sections "（一）/（二）". That gives 5 sections against 3
    // chapters, and the expected family is the sections.
    for (const QString &chapter : { QStringLiteral("一、春"), QStringLiteral("二、秋") }) {
        nested += chapter + u'\n' + prose();
        for (const QString &section : { QStringLiteral("（一）播种"), QStringLiteral("（二）发芽") }) {
            nested += section + u'\n' + prose();
            sections << section;
        }
    }
    nested += QStringLiteral("三、冬\n") + prose() + QStringLiteral("（一）落雪\n") + prose();
    sections << QStringLiteral("（一）落雪");
    QTest::newRow("the smaller of two forms") << nested << QStringLiteral("（二）…　5 个") << sections;
}

// The families the book has are listed with their count; ticking one is choosing it, and
// the headings it gives are tried at once.
void TestChapterRuleDialog::picksAFamilyOfTheBookWithOneClick()
{
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(QStringList, headings);

    // The dialog must be shown so the family list has geometry for visualItemRect and the mouse
    // click.
    ChapterRuleDialog dialog(ChapterRule(), text);
    dialog.show();
    auto *families = child<QListWidget>(dialog, "familyList");
    // The family list becomes enabled once the families of the text have been found, so its items
    // can be read only after that.
    QTRY_VERIFY(families->isEnabled());
    // An exact match must find one item; a missing or doubled family label fails here.
    const QList<QListWidgetItem *> found = families->findItems(family, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // The click makes the item current and the Space key ticks it. Ticking is what selects the
    // Families rule.
    QTest::mouseClick(families->viewport(), Qt::LeftButton, {}, families->visualItemRect(found.front()).center());
    QTest::keyClick(families, Qt::Key_Space);

    QCOMPARE(dialog.chosenRule().kind(), ChapterRule::Kind::Families);
    QTRY_VERIFY(dialog.isTried());
    QCOMPARE(dialog.headingCount(), headings.size());
    auto *list = child<QListWidget>(dialog, "headingList");
    QStringList titles;
    for (int row = 0; row < list->count(); ++row)
        titles << list->item(row)->text();
    QCOMPARE(titles, headings);
    QVERIFY(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
    // The chosen Families rule must survive a round trip through its stored key unchanged.
    QCOMPARE(ChapterRule::fromKey(dialog.chosenRule().key()), dialog.chosenRule());
}

LEXORIN_TEST_MAIN(TestChapterRuleDialog)
#include "tst_chapterruledialog.moc"
