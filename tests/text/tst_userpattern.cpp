/*
 * Checks that UserPattern runs a reader's regular expression under a bound on backtracking. test()
 * tells a match, no match and a search stopped as too slow apart. matchesIn() gives every match in
 * order, or no list at all once any step is too slow. pattern() keeps the text as written even
 * when it does not compile. The slow cases use lineWithoutHeadingMark(), on which "(\S+)+[章回]"
 * tries every split.
 */
#include "userpattern.h"
#include "testmain.h"

// A reader's pattern that backtracks without end is stopped and told apart from one that
// does not match; the settings a reader may start a pattern with neither break it nor lift
// the bound.
class TestUserPattern : public QObject
{
    Q_OBJECT

private slots:
    void tellsMatchNoMatchAndTooSlow_data();
    void tellsMatchNoMatchAndTooSlow();
    void findsEveryMatchOrNone_data();
    void findsEveryMatchOrNone();
    void keepsThePatternAsWritten();
};

Q_DECLARE_METATYPE(UserPattern::Outcome)

namespace {

// Thirty ideographs with neither 章 nor 回: "(\S+)+[章回]" tries every way of cutting them.
QString lineWithoutHeadingMark()
{
    // Takes 30 consecutive UTF-16 code units, counting up from "一".
    QString line;
    for (char16_t c = u'一'; line.size() < 30; ++c)
        line += QChar(c);
    return line;
}

}

void TestUserPattern::tellsMatchNoMatchAndTooSlow_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<UserPattern::Outcome>("outcome");

    using Outcome = UserPattern::Outcome;
    const QString plain = lineWithoutHeadingMark();
    // The slow pattern ends at once where it matches, so the bound only shows when the search
    // fails.
    QTest::newRow("slow pattern, a match") << QStringLiteral("(\\S+)+[章回]") << QStringLiteral("第三章") << Outcome::Match;
    QTest::newRow("slow pattern, no match") << QStringLiteral("(\\S+)+[章回]") << plain << Outcome::TooSlow;
    // A pattern that fails fast stays NoMatch. A lazy pattern over 9,000 characters plus "章" still
    // matches, so length alone does not reach the bound.
    QTest::newRow("ordinary pattern, no match") << QStringLiteral("^第.*[章回]$") << plain << Outcome::NoMatch;
    QTest::newRow("ordinary pattern, a long line") << QStringLiteral("\\S+?[章回]") << plain.repeated(300) + u'章'
                                                   << Outcome::Match;
    // PCRE2, which QRegularExpression uses, reads options like these only at the start of a
    // pattern. These rows check that a reader's own options are kept, that a higher match limit
    // does not raise the bound, and that a lower one is honoured even where "章" would match.
    QTest::newRow("setting of the reader's kept first") << QStringLiteral("(*UCP)(*UTF)(\\S+)+[章回]") << plain
                                                        << Outcome::TooSlow;
    QTest::newRow("reader's higher limit") << QStringLiteral("(*LIMIT_MATCH=1000000000)(\\S+)+[章回]") << plain
                                           << Outcome::TooSlow;
    QTest::newRow("reader's lower limit") << QStringLiteral("(*LIMIT_MATCH=1)\\S+?章") << plain + u'章'
                                          << Outcome::TooSlow;
    QTest::newRow("verb at the start") << QStringLiteral("(*COMMIT)一二") << QStringLiteral("一二三") << Outcome::Match;
    // A lone high surrogate is not valid UTF-16; the search reports NoMatch, not TooSlow.
    QTest::newRow("text that is not UTF-16") << QStringLiteral("(\\S+)+[章回]") << QStringLiteral("一") + QChar(0xd800)
                                             << Outcome::NoMatch;
}

void TestUserPattern::tellsMatchNoMatchAndTooSlow()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(UserPattern::Outcome, outcome);

    const UserPattern userPattern(pattern);
    // Puts the compile error into the failure message.
    QVERIFY2(userPattern.isValid(), qPrintable(userPattern.errorString()));
    QCOMPARE(userPattern.test(text), outcome);
}

void TestUserPattern::findsEveryMatchOrNone_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooSlow");
    QTest::addColumn<QStringList>("matches");

    QTest::newRow("matches side by side") << QStringLiteral("\\d") << QStringLiteral("电话1234号")
                                          << false << QStringList{ "1", "2", "3", "4" };
    QTest::newRow("none") << QStringLiteral("\\d") << QStringLiteral("电话") << false << QStringList();
    // "哈*" matches empty at 0, then "哈哈" at 1, then empty again at 3, the end of the text.
    QTest::newRow("empty, at the end too") << QStringLiteral("哈*") << QStringLiteral("他哈哈") << false
                                           << QStringList{ "", "哈哈", "" };
    QTest::newRow("too slow at the start") << QStringLiteral("(\\S+)+[章回]") << lineWithoutHeadingMark() << true
                                           << QStringList();
    // "^x" matches first, but the slow branch later makes the whole result empty, not just the
    // matches found so far.
    QTest::newRow("too slow after a match") << QStringLiteral("^x|(\\S+)+[章回]") << u'x' + lineWithoutHeadingMark()
                                            << true << QStringList();
}

void TestUserPattern::findsEveryMatchOrNone()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, tooSlow);
    QFETCH(QStringList, matches);

    const std::optional<std::vector<QRegularExpressionMatch>> found = UserPattern(pattern).matchesIn(text);
    // An empty optional means too slow; an empty list means no match.
    QCOMPARE(!found, tooSlow);
    if (!found)
        return;
    QStringList captured;
    for (const QRegularExpressionMatch &match : *found)
        captured << match.captured();
    QCOMPARE(captured, matches);
}

void TestUserPattern::keepsThePatternAsWritten()
{
    // The unclosed group fails to compile, yet pattern() still returns the text with its leading
    // "(*UTF)".
    const UserPattern broken(QStringLiteral("(*UTF)(a"));
    QCOMPARE(broken.pattern(), QStringLiteral("(*UTF)(a"));
    QVERIFY(!broken.isValid());
    QVERIFY(!broken.errorString().isEmpty());
}

LEXORIN_TEST_MAIN(TestUserPattern)
#include "tst_userpattern.moc"
