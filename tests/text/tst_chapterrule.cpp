/*
 * Tests ChapterRule, a rule a book keeps for its heading lines: preset kinds, a reader's own
 * pattern and families of headings, each run over the paragraph views Paginator::paragraphsOf
 * gives. fromKey and key turn a rule into a string and back. When the rule's own matching fails or
 * does not finish, headingsIn gives the same headings as ChapterDetector::detect, and contentsOf
 * gives passages when nothing matches. A cancel check stops the matching.
 */
#include "chapterrule.h"
#include "paginator.h"
#include "testmain.h"

// A book's own chapter rule: each named kind finds its own headings and nothing else, a
// pattern of the reader's finds what it matches, and the rule survives being kept as a key.
class TestChapterRule : public QObject
{
    Q_OBJECT

private slots:
    void findsTheHeadingsOfItsKind_data();
    void findsTheHeadingsOfItsKind();
    void keepsAsAKey_data();
    void keepsAsAKey();
    void aBrokenPatternFindsNothing();
    void aBookWithoutMatchesGetsPassages();
    void aSlowPatternLeavesHeadingsToDetection();
    void stopsWhenCancelled();
};

namespace {

// One book holding every kind of heading line, with prose that starts like some of them.
const QString MixedBook = QStringLiteral(
        "第一章 渡口\n"
        "　　老船夫撑船三十年。\n"
        "第二回　涨水\n"
        "　　第三章里说过的事，今天又来了一遍，他在岸边站了很久，一直看着河水一点一点涨上来。\n"
        "Chapter 4 The Flood\n"
        "chapter IX\n"
        "The chapter 5 of his life was long.\n"
        "一、水退以后\n"
        "一，二，三，他数着。\n"
        "12\n"
        "１３\n"
        "12 boats came home.\n"
        "第十二章　一个比最长的标题还要长得多的句子，它其实是正文的一部分，而且一直说下去也不停下来\n");

}

void TestChapterRule::findsTheHeadingsOfItsKind_data()
{
    // Each row is a rule's key string and the titles, in order, it must find in MixedBook.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("titles");

    // The 第三章 mention inside prose and the too-long 第十二章 sentence are both left out.
    QTest::newRow("numbered chapters") << QStringLiteral("preset:numbered-chapters")
                                       << QStringList{ "第一章 渡口", "第二回　涨水" };
    QTest::newRow("english chapters") << QStringLiteral("preset:english-chapters")
                                      << QStringList{ "Chapter 4 The Flood", "chapter IX" };
    QTest::newRow("numbered with a comma") << QStringLiteral("preset:numbered-with-comma")
                                           << QStringList{ "一、水退以后" };
    // Lone numbers are ASCII or full-width digits alone on a line; "12 boats came home." is not
    // one.
    QTest::newRow("lone numbers") << QStringLiteral("preset:lone-numbers") << QStringList{ "12", "１３" };
    // A "pattern:" key holds a regular expression that need not match the whole line, as the next
    // row shows with Flood.
    QTest::newRow("own pattern") << QStringLiteral("pattern:^第.+[回]") << QStringList{ "第二回　涨水" };
    QTest::newRow("own pattern matching inside a line") << QStringLiteral("pattern:Flood|IX$")
                                                        << QStringList{ "Chapter 4 The Flood", "chapter IX" };
}

void TestChapterRule::findsTheHeadingsOfItsKind()
{
    QFETCH(QString, key);
    QFETCH(QStringList, titles);

    // paragraphsOf gives views into MixedBook, so heading offsets index the text itself.
    const std::vector<QStringView> lines = Paginator::paragraphsOf(MixedBook);
    const std::vector<Chapter> headings = ChapterRule::fromKey(key).headingsIn(lines);
    QStringList found;
    for (const Chapter &heading : headings) {
        found << heading.title;
        // Offsets are those of the heading lines in the text.
        QCOMPARE(MixedBook.mid(heading.offset, heading.length).trimmed(), heading.title);
        QVERIFY(heading.offset == 0 || MixedBook[heading.offset - 1] == u'\n');
    }
    QCOMPARE(found, titles);
}

void TestChapterRule::keepsAsAKey_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pattern");
    // Every kind from kinds() gets a row, each with the same pattern.
    for (ChapterRule::Kind kind : ChapterRule::kinds())
        QTest::addRow("kind %d", int(kind)) << int(kind) << QStringLiteral("^第.+卷:\\s*$");
}

void TestChapterRule::keepsAsAKey()
{
    QFETCH(int, kind);
    QFETCH(QString, pattern);
    // A Families rule is built from family strings rather than from a pattern.
    const ChapterRule rule = ChapterRule::Kind(kind) == ChapterRule::Kind::Families
            ? ChapterRule::ofFamilies({ QStringLiteral("unit:回"), QStringLiteral("prefixed:河上人家") })
            : ChapterRule(ChapterRule::Kind(kind), pattern);
    QVERIFY(rule.isValid());
    // Turning the rule into a key and back must keep its kind, pattern and families.
    const ChapterRule kept = ChapterRule::fromKey(rule.key());
    QCOMPARE(int(kept.kind()), kind);
    QCOMPARE(kept.pattern(), rule.pattern());
    QCOMPARE(kept.families(), rule.families());
    QVERIFY(!ChapterRule::nameOf(rule.kind()).isEmpty());
}

void TestChapterRule::aBrokenPatternFindsNothing()
{
    // An unbalanced parenthesis makes the pattern invalid, with an error text and no headings.
    const ChapterRule rule(ChapterRule::Kind::Pattern, QStringLiteral("^第(.+章"));
    QVERIFY(!rule.isValid());
    QVERIFY(!rule.error().isEmpty());
    QVERIFY(rule.headingsIn(Paginator::paragraphsOf(MixedBook)).empty());
    // A pattern rule with no pattern is invalid, and an unknown preset name gives an Automatic
    // rule.
    QVERIFY(!ChapterRule(ChapterRule::Kind::Pattern).isValid());
    QCOMPARE(int(ChapterRule::fromKey(QStringLiteral("preset:unknown")).kind()), int(ChapterRule::Kind::Automatic));
}

void TestChapterRule::aBookWithoutMatchesGetsPassages()
{
    // 2000 paragraphs with no lone number: contentsOf gives more than one passage instead of
    // headings.
    const QString text = QStringLiteral("　　河水慢慢退了，渡口又热闹起来。\n").repeated(2000);
    const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
    const std::vector<Chapter> contents = ChapterRule::fromKey(QStringLiteral("preset:lone-numbers")).contentsOf(lines);
    QVERIFY(contents.size() > 1);
    for (const Chapter &passage : contents)
        QCOMPARE(passage.level, int(Chapter::Passage));
}

// "(\S+)+[章回]$" tries every way of cutting a line of thirty ideographs without 章 or 回.
void TestChapterRule::aSlowPatternLeavesHeadingsToDetection()
{
    const QString text = QStringLiteral("第一章 渡口\n一二三四五六七八九十百千万丁七万丈三上下不与丐丑专且丕世丗丘丙\n"
                                        "第二章 涨水\n　　河水慢慢退了。\n");
    const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
    const ChapterRule rule = ChapterRule::fromKey(QStringLiteral("pattern:^(\\S+)+[章回]$"));
    QVERIFY(rule.isValid());

    // ownHeadingsIn gives up on this pattern, and headingsIn and contentsOf then give what detect
    // finds in the same lines.
    QVERIFY(!rule.ownHeadingsIn(lines));
    const std::vector<Chapter> detected = ChapterDetector::detect(lines);
    QCOMPARE(detected.size(), size_t(2));
    const std::vector<Chapter> headings = rule.headingsIn(lines);
    QCOMPARE(headings.size(), detected.size());
    for (size_t i = 0; i < headings.size(); ++i)
        QCOMPARE(headings[i].offset, detected[i].offset);
    QCOMPARE(rule.contentsOf(lines).size(), detected.size());
}

void TestChapterRule::stopsWhenCancelled()
{
    const std::vector<QStringView> lines = Paginator::paragraphsOf(MixedBook);
    const ChapterRule rule = ChapterRule::fromKey(QStringLiteral("pattern:^第"));
    // A cancel check that always answers true stops the rule at once, while without it the same
    // rule finds the 第 lines.
    const auto cancelled = [] { return true; };
    QVERIFY(!rule.ownHeadingsIn(lines, cancelled));
    QVERIFY(rule.headingsIn(lines, cancelled).empty());
    QVERIFY(!rule.headingsIn(lines).empty());
}

LEXORIN_TEST_MAIN(TestChapterRule)
#include "tst_chapterrule.moc"
