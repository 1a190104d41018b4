/*
 * Tests LineCleaner, which reports the whole-line rule that would drop a line (droppingRule, or
 * -1), rewrites what span rules match (replaced), gives the ranges span rules cover (spans) and
 * counts per rule how many lines it hits (hits). Each slot ending in _data fills a QTest table,
 * and the slot of the same name runs once per row with the row's values fetched. The built-in
 * rules are checked against watermark lines and against prose that must survive. Hand-written
 * rules then exercise plain text against patterns, whole-line against span scope, captures in
 * replacements, overlapping and adjacent matches, patterns too slow to finish and rules that are
 * invalid.
 */
#include "linecleaner.h"
#include "testmain.h"

class TestLineCleaner : public QObject
{
    Q_OBJECT

private slots:
    void builtInRulesDropWatermarksOnly_data();
    void builtInRulesDropWatermarksOnly();
    void rulesTurnedOffDropNothing();
    void rulesWrittenByHand_data();
    void rulesWrittenByHand();
    void countsTheLinesEachRuleHits();
    void spansOfTheSpanRules();
    void matchesSideBySideAreSpansOfTheirOwn_data();
    void matchesSideBySideAreSpansOfTheirOwn();
    void aSlowPatternLeavesTheLine();
    void tellsAnInvalidRule_data();
    void tellsAnInvalidRule();
};

void TestLineCleaner::builtInRulesDropWatermarksOnly_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rule");

    // The rule column is the index in the built-in rules that the test expects to drop the line: 0
    // for an address standing alone, 1 for a site name spelt out with separators, -1 for a line
    // that must be kept.
    const int address = 0;
    const int spelled = 1;
    const int kept = -1;
    QTest::newRow("bare address") << QStringLiteral("www.example-books.net") << address;
    // Full-width and half-width letters mixed in one address must still be caught as an address.
    QTest::newRow("full-width letters among half-width") << QStringLiteral("wＷw．xiＡoshＵotxt.neｔ") << address;
    QTest::newRow("address with a path") << QStringLiteral("http://m.example.com/book/123.html") << address;
    QTest::newRow("in brackets, all full-width") << QStringLiteral("【ｗｗｗ．ｅｘａｍｐｌｅ．ｃｃ】") << address;
    // Leading and trailing ideographic spaces do not stop a match, and an address needs no www to
    // be one.
    QTest::newRow("indented, no www") << QStringLiteral("　　example.org　") << address;
    QTest::newRow("name spelt with dashes") << QStringLiteral("小-说-t-xt-天.堂") << spelled;
    QTest::newRow("name spelt with spaces") << QStringLiteral("书 包 网 txt小说上传分享") << spelled;
    QTest::newRow("name spelt with stars") << QStringLiteral("t*x*t*小*说*下*载") << spelled;

    // Any other words on the line keep it, since dropping it would lose the prose around the
    // address.
    QTest::newRow("words around an address") << QStringLiteral("更多好书请访问 www.example.com 谢谢") << kept;
    QTest::newRow("address in a sentence") << QStringLiteral("Visit www.example.com for more.") << kept;
    QTest::newRow("address in chinese prose") << QStringLiteral("他打开了www.example.com，看了一眼。") << kept;
    // Dotted words that only look like addresses (a name, a file name, an abbreviation, a city, a
    // number) must all be kept.
    QTest::newRow("name with a full stop") << QStringLiteral("Mr.Smith") << kept;
    QTest::newRow("file name") << QStringLiteral("notes.txt") << kept;
    QTest::newRow("abbreviation") << QStringLiteral("U.S.A.") << kept;
    QTest::newRow("city") << QStringLiteral("St.Louis") << kept;
    QTest::newRow("number") << QStringLiteral("3.14") << kept;
    // Single characters spaced or dashed for emphasis are ordinary text, even when they spell
    // words a watermark uses, as the row with commas shows.
    QTest::newRow("spaced for emphasis") << QStringLiteral("我 爱 你") << kept;
    QTest::newRow("dashes in prose") << QStringLiteral("I - am - here") << kept;
    QTest::newRow("the word novel") << QStringLiteral("小说") << kept;
    QTest::newRow("heading about novels") << QStringLiteral("第一章 小说家") << kept;
    QTest::newRow("end mark") << QStringLiteral("— 完 —") << kept;
    QTest::newRow("scene break") << QStringLiteral("* * *") << kept;
    QTest::newRow("numbers spaced") << QStringLiteral("一 二 三") << kept;
    QTest::newRow("spaced sentence naming a site") << QStringLiteral("t x t，小 说，下 载。") << kept;
    // A null line is neither dropped nor changed.
    QTest::newRow("empty") << QString() << kept;
}

// Zero false removals matter more than catching every watermark: a dropped line of the
// book is lost to the reader.
void TestLineCleaner::builtInRulesDropWatermarksOnly()
{
    QFETCH(QString, line);
    QFETCH(int, rule);
    // A default-built LineCleaner uses the built-in rules.
    QCOMPARE(LineCleaner().droppingRule(line), rule);
    // Even a line the built-in rules drop comes back whole from replaced: dropping is only
    // reported by droppingRule, never done by rewriting.
    QCOMPARE(LineCleaner().replaced(line), line);
}

void TestLineCleaner::rulesTurnedOffDropNothing()
{
    // Every built-in rule is copied and switched off, so the lines below, which rules 0 and 1 drop
    // when enabled, must now be kept.
    std::vector<CleanupRule> rules = LineCleaner::builtInRules();
    for (CleanupRule &rule : rules)
        rule.enabled = false;
    const LineCleaner cleaner(rules);
    QCOMPARE(cleaner.droppingRule(u"www.example.com"), -1);
    QCOMPARE(cleaner.droppingRule(u"小-说-t-xt-天.堂"), -1);
}

void TestLineCleaner::rulesWrittenByHand_data()
{
    QTest::addColumn<CleanupRule>("rule");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("replaced");

    using Kind = CleanupRule::Kind;
    using Scope = CleanupRule::Scope;
    // Fields in order as used throughout: a label, kind, text or pattern, scope, replacement and
    // enabled flag.
    const CleanupRule wholeText{ {}, Kind::PlainText, QStringLiteral("本章完"), Scope::WholeLine, {}, true };
    // A whole-line text rule matches a line that is the text once the surrounding ideographic
    // spaces are set aside; the line itself is returned unchanged.
    QTest::newRow("text, whole line") << wholeText << QStringLiteral("　　本章完　") << true << QStringLiteral("　　本章完　");
    QTest::newRow("text, only part of the line")
            << wholeText << QStringLiteral("他说本章完了。") << false << QStringLiteral("他说本章完了。");
    // A whole-line pattern must cover the whole line: "他在求票。" contains a match but starts with
    // other characters, so it is kept.
    const CleanupRule wholePattern{ {}, Kind::RegularExpression, QStringLiteral("求(票|收藏).*"), Scope::WholeLine, {}, true };
    QTest::newRow("pattern, whole line") << wholePattern << QStringLiteral("求票求收藏！") << true << QStringLiteral("求票求收藏！");
    QTest::newRow("pattern, inside a line")
            << wholePattern << QStringLiteral("他在求票。") << false << QStringLiteral("他在求票。");
    // Plain text is matched literally, brackets included, and its replacement is inserted as
    // written: "\1" stays a backslash and a digit, giving "他走了\1。".
    const CleanupRule spanText{ {}, Kind::PlainText, QStringLiteral("(本站首发)"), Scope::Span, QStringLiteral("\\1"), true };
    QTest::newRow("text, span with symbols")
            << spanText << QStringLiteral("他走了(本站首发)。") << false << QStringLiteral("他走了\\1。");
    // A pattern span replaces each match and fills in its capture: "3号" becomes "第3号" and "5号"
    // becomes "第5号".
    const CleanupRule spanPattern{ {}, Kind::RegularExpression, QStringLiteral("(\\d+)号"), Scope::Span, QStringLiteral("第\\1号"), true };
    QTest::newRow("pattern, span with a capture")
            << spanPattern << QStringLiteral("住在3号和5号") << false << QStringLiteral("住在第3号和第5号");
    CleanupRule off = spanPattern;
    off.enabled = false;
    QTest::newRow("turned off") << off << QStringLiteral("住在3号") << false << QStringLiteral("住在3号");
}

void TestLineCleaner::rulesWrittenByHand()
{
    QFETCH(CleanupRule, rule);
    QFETCH(QString, line);
    QFETCH(bool, dropped);
    QFETCH(QString, replaced);

    const LineCleaner cleaner({ rule });
    // The only rule has index 0, so a dropped line returns 0 and a kept one -1.
    QCOMPARE(cleaner.droppingRule(line) == 0, dropped);
    QCOMPARE(cleaner.replaced(line), replaced);
}

// A line two rules would drop counts for the first only, as only the first drops it.
void TestLineCleaner::countsTheLinesEachRuleHits()
{
    // Two rules are appended to the built-ins, which the expected vector shows as two, so they get
    // indices 2 and 3.
    std::vector<CleanupRule> rules = LineCleaner::builtInRules();
    rules.push_back({ {}, CleanupRule::Kind::PlainText, QStringLiteral("www.example.com"), CleanupRule::Scope::WholeLine, {}, true });
    rules.push_back({ {}, CleanupRule::Kind::PlainText, QStringLiteral("首发"), CleanupRule::Scope::Span, {}, true });
    const QStringList book{ QStringLiteral("www.example.com"), QStringLiteral("　　他走了。"), QStringLiteral("小-说-t-xt-天.堂"),
                            QStringLiteral("首发于此。"), QStringLiteral("首发首发"), QStringLiteral("ｗｗｗ．ｅｘａｍｐｌｅ．ｃｏｍ") };
    std::vector<QStringView> lines(book.begin(), book.end());
    // Traced: the half-width and full-width addresses are dropped by rule 0 before rule 2 is
    // reached, giving 2 and 0; the spelt name gives rule 1 its 1; both lines containing 首发 count
    // once each for rule 3, "首发首发" once despite two matches, giving 2.
    QCOMPARE(LineCleaner(rules).hits(lines).lines, (std::vector<int>{ 2, 1, 0, 2 }));
}

void TestLineCleaner::tellsAnInvalidRule_data()
{
    QTest::addColumn<CleanupRule>("rule");
    QTest::addColumn<bool>("valid");

    // A scope of {} takes the enum's first value; only the kind and pattern decide validity here:
    // a compiling pattern and a built-in rule pass, an unbalanced group or empty text fail.
    QTest::newRow("pattern") << CleanupRule{ {}, CleanupRule::Kind::RegularExpression, QStringLiteral("a+"), {}, {}, true } << true;
    QTest::newRow("broken pattern") << CleanupRule{ {}, CleanupRule::Kind::RegularExpression, QStringLiteral("(a"), {}, {}, true } << false;
    QTest::newRow("empty text") << CleanupRule{ {}, CleanupRule::Kind::PlainText, {}, {}, {}, true } << false;
    QTest::newRow("built in") << LineCleaner::builtInRules().front() << true;
}

void TestLineCleaner::tellsAnInvalidRule()
{
    QFETCH(CleanupRule, rule);
    QFETCH(bool, valid);
    QCOMPARE(LineCleaner::isValid(rule), valid);
    // A broken rule drops and changes nothing.
    QCOMPARE(LineCleaner({ rule }).replaced(u"aaa(a"), QStringLiteral("aaa(a"));
}

// Overlapping matches of two rules are one span; a rule turned off or dropping lines has none.
void TestLineCleaner::spansOfTheSpanRules()
{
    // In the line, 【 is at 2 and 】 at 6, so the brackets match is [2, 7) and holds the first plea
    // at [3, 6), merged into one span; the second plea is [10, 13); 她 is off and 他 drops lines, so
    // neither adds a span.
    const LineCleaner cleaner({
            { QStringLiteral("brackets"), CleanupRule::Kind::RegularExpression, QStringLiteral("【[^】]*】"),
              CleanupRule::Scope::Span, QString(), true },
            { QStringLiteral("plea"), CleanupRule::Kind::PlainText, QStringLiteral("求收藏"),
              CleanupRule::Scope::Span, QString(), true },
            { QStringLiteral("off"), CleanupRule::Kind::PlainText, QStringLiteral("她"),
              CleanupRule::Scope::Span, QString(), false },
            { QStringLiteral("line"), CleanupRule::Kind::PlainText, QStringLiteral("他"),
              CleanupRule::Scope::WholeLine, QString(), true },
    });
    const std::vector<LineCleaner::Span> spans = cleaner.spans(u"他说【求收藏】她走了求收藏");
    QCOMPARE(spans.size(), size_t(2));
    QCOMPARE(spans[0].start, 2);
    QCOMPARE(spans[0].end, 7);
    QCOMPARE(spans[1].start, 10);
    QCOMPARE(spans[1].end, 13);
    // Built-in rules only drop whole lines, so even a line they drop has no spans.
    QVERIFY(LineCleaner().spans(u"www.example.com").empty());
}

void TestLineCleaner::matchesSideBySideAreSpansOfTheirOwn_data()
{
    QTest::addColumn<CleanupRule>("rule");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<int>("spans");

    using Kind = CleanupRule::Kind;
    // Builds an enabled, unlabelled span rule.
    const auto span = [](Kind kind, const QString &pattern, const QString &replacement) {
        return CleanupRule{ {}, kind, pattern, CleanupRule::Scope::Span, replacement, true };
    };
    // Adjacent matches that touch but do not overlap stay separate, so three 哈 make three spans.
    QTest::newRow("text repeated") << span(Kind::PlainText, QStringLiteral("哈"), QStringLiteral("呵"))
                                   << QStringLiteral("他哈哈哈地笑了。") << QStringLiteral("他呵呵呵地笑了。") << 3;
    QTest::newRow("digits") << span(Kind::RegularExpression, QStringLiteral("\\d"), QStringLiteral("#"))
                            << QStringLiteral("电话1234号。") << QStringLiteral("电话####号。") << 4;
    // "a=" at [0, 2) and "b=" at [2, 4) touch; each is replaced by its capture, leaving "abc".
    QTest::newRow("pairs with a capture") << span(Kind::RegularExpression, QStringLiteral("(.)=") , QStringLiteral("\\1"))
                                          << QStringLiteral("a=b=c") << QStringLiteral("abc") << 2;
    // x* matches only the empty string here; empty matches make neither a span nor a replacement,
    // so "ab" is unchanged.
    QTest::newRow("empty matches") << span(Kind::RegularExpression, QStringLiteral("x*"), QStringLiteral("#"))
                                   << QStringLiteral("ab") << QStringLiteral("ab") << 0;
    // The empty matches before and after are ignored and "哈哈" is one match, so one span becomes
    // one 呵.
    QTest::newRow("empty and longer matches") << span(Kind::RegularExpression, QStringLiteral("哈*"), QStringLiteral("呵"))
                                              << QStringLiteral("他哈哈笑") << QStringLiteral("他呵笑") << 1;
}

// The page draws the spans, so the line they make is the line replaced.
void TestLineCleaner::matchesSideBySideAreSpansOfTheirOwn()
{
    QFETCH(CleanupRule, rule);
    QFETCH(QString, line);
    QFETCH(QString, replaced);
    QFETCH(int, spans);

    const LineCleaner cleaner({ rule });
    QCOMPARE(cleaner.replaced(line), replaced);
    QCOMPARE(int(cleaner.spans(line).size()), spans);
    const std::vector<QStringView> lines{ line };
    // A line counts once for the rule when at least one span of it was found.
    QCOMPARE(cleaner.hits(lines).lines.front(), spans > 0 ? 1 : 0);
}

// "(\S+)+[章回]" tries every way of cutting a line of thirty ideographs without 章 or 回; the
// rule stops there and the lines after are left to the other rules.
void TestLineCleaner::aSlowPatternLeavesTheLine()
{
    // Thirty ideographs, none of them 章 or 回.
    const QString slowLine = QStringLiteral("一二三四五六七八九十百千万丁七万丈三上下不与丐丑专且丕世丗丘丙");
    const QString slow = QStringLiteral("(\\S+)+[章回]");
    // Rule 0 drops lines and rule 1 marks spans with the slow pattern; rule 2 turns 丙 into 乙 and
    // still runs after both give up.
    const LineCleaner cleaner({
            { {}, CleanupRule::Kind::RegularExpression, slow, CleanupRule::Scope::WholeLine, {}, true },
            { {}, CleanupRule::Kind::RegularExpression, slow, CleanupRule::Scope::Span, {}, true },
            { {}, CleanupRule::Kind::PlainText, QStringLiteral("丙"), CleanupRule::Scope::Span, QStringLiteral("乙"), true },
    });
    // The whole-line rule gives up instead of dropping, so the line is kept.
    QCOMPARE(cleaner.droppingRule(slowLine), -1);
    // Only the last character, 丙, is changed; the slow span rule changes nothing.
    QCOMPARE(cleaner.replaced(slowLine), slowLine.chopped(1) + u'乙');

    const QStringList book{ QStringLiteral("第三回"), slowLine, QStringLiteral("甲丙") };
    const std::vector<QStringView> lines(book.begin(), book.end());
    const LineCleaner::Hits hits = cleaner.hits(lines);
    // "第三回" matches quickly and is dropped by rule 0, so rule 1 does not count it; the slow line
    // counts for no slow rule; 丙 occurs in two lines, giving rule 2 its 2.
    QCOMPARE(hits.lines, (std::vector<int>{ 1, 0, 2 }));
    // Each slow rule is flagged once one of its lines took too long; rule 2 never did.
    QCOMPARE(hits.tooSlow, (std::vector<bool>{ true, true, false }));
    // With a callback that always returns true, every count stays zero.
    QCOMPARE(cleaner.hits(lines, [] { return true; }).lines, (std::vector<int>{ 0, 0, 0 }));
}

LEXORIN_TEST_MAIN(TestLineCleaner)
#include "tst_linecleaner.moc"
