/*
 * Checks TextFinder, which finds a query in a QString without regard to letter case and gives the
 * match's UTF-16 offset, or -1 when there is none. next() searches at and after an offset,
 * previous() before it, all() lists every match, and the wrapping forms carry on from the other
 * end. PagedText supplies text bounded by pages for the page-break case. The joined() helper turns
 * a marked string into the text and the offsets of its joined line ends; these go to the
 * TextFinder constructor so a query can run over them. Texts longer than 1<<20 characters put
 * matches on and across a stretch's edge and test the callback that stops a search.
 */
#include "pagedtext.h"
#include "textfinder.h"
#include "testmain.h"

class TestTextFinder : public QObject
{
    Q_OBJECT

private slots:
    void lettersMatchInEitherCase_data();
    void lettersMatchInEitherCase();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void findsAMatchOverAPageBreak();
    void goesRoundTheText_data();
    void goesRoundTheText();
    void findsEveryMatchOnce();
    void stopsWhenNoLongerWanted();
    void findsTextOverAJoinedLineEnd_data();
    void findsTextOverAJoinedLineEnd();
    void findsTextOverJoinedLineEndsOnAStretchsEdge();
};

namespace {

// A text with its joined line ends marked "¶", as the book layout sets a hard-wrapped book;
// an unmarked "\n" ends a paragraph.
struct JoinedText
{
    // The marked text with each "¶" replaced by "\n", so every offset stays that of the marked
    // string.
    QString text;
    // Offsets of the "\n" characters that came from "¶", in rising order; any other "\n" stays a
    // paragraph end.
    std::vector<qsizetype> joinedLineEnds;
};

JoinedText joined(const QString &marked)
{
    JoinedText joinedText{ marked, {} };
    // Each "¶" is one UTF-16 unit replaced by one, so later offsets do not shift. Searching again
    // from at finds the next mark because the one at at is now "\n". For "远处的灯¶塔亮了" this gives the
    // text "远处的灯\n塔亮了" and joinedLineEnds {4}.
    for (qsizetype at = joinedText.text.indexOf(u'¶'); at >= 0; at = joinedText.text.indexOf(u'¶', at)) {
        joinedText.text[at] = u'\n';
        joinedText.joinedLineEnds.push_back(at);
    }
    return joinedText;
}

}

void TestTextFinder::lettersMatchInEitherCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<qsizetype>("found");

    // Each text holds the query at most once, so next from 0, previous from the end and all() must
    // agree on one offset or on none.
    QTest::newRow("Latin, lower finds upper") << "港口的LANTERN灭了" << "lantern" << qsizetype(3);
    QTest::newRow("Latin, upper finds mixed") << "风吹着 Lantern" << "LANTERN" << qsizetype(4);
    QTest::newRow("Latin with accents") << "au CAFÉ du port" << "café" << qsizetype(3);
    QTest::newRow("Greek") << "η ΘΆΛΑΣΣΑ ήταν ήρεμη" << "θάλασσα" << qsizetype(2);
    // The query's final "ς" must match the capital "Σ" at the end of the text.
    QTest::newRow("Greek final sigma") << "ΟΔΟΣ" << "οδος" << qsizetype(0);
    QTest::newRow("Cyrillic") << "Старый МАЯК у моря" << "маяк" << qsizetype(7);
    QTest::newRow("Chinese as it is") << "灯塔下面没有船" << "没有" << qsizetype(4);
    // Case is folded but nothing else is: a traditional character does not match its simplified
    // form, and a full-width letter does not match its ASCII one.
    QTest::newRow("traditional is another character") << "燈塔" << "灯塔" << qsizetype(-1);
    // The "12" at 1 is followed by "章", not "3", so the first match is at 6.
    QTest::newRow("digits") << "第12章 第123章" << "123" << qsizetype(6);
    QTest::newRow("full-width is another character") << "ＡＢＣ" << "abc" << qsizetype(-1);
}

void TestTextFinder::lettersMatchInEitherCase()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(qsizetype, found);
    const TextFinder finder(query);
    QCOMPARE(finder.next(text, 0), found);
    QCOMPARE(finder.previous(text, text.size()), found);
    QCOMPARE(finder.all(text).size(), size_t(found >= 0 ? 1 : 0));
}

void TestTextFinder::nextAndPrevious_data()
{
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("next");
    QTest::addColumn<qsizetype>("previous");

    // "ab" stands at 0, 3 and 8 of "ab ab x ab".
    QTest::newRow("at a match") << qsizetype(3) << qsizetype(3) << qsizetype(0);
    // previous() finds only matches that start before from. From 3 it gives 0 while next() gives 3
    // itself; from 4 it gives 3 while next() skips to 8.
    QTest::newRow("just after a match's start") << qsizetype(4) << qsizetype(8) << qsizetype(3);
    QTest::newRow("start") << qsizetype(0) << qsizetype(0) << qsizetype(-1);
    QTest::newRow("end") << qsizetype(10) << qsizetype(-1) << qsizetype(8);
    QTest::newRow("on the last match") << qsizetype(8) << qsizetype(8) << qsizetype(3);
    // Offsets out of range are clamped: from 50 acts as from the end (10), and from -4 acts as
    // from 0.
    QTest::newRow("beyond the end") << qsizetype(50) << qsizetype(-1) << qsizetype(8);
    QTest::newRow("before the start") << qsizetype(-4) << qsizetype(0) << qsizetype(-1);
}

void TestTextFinder::nextAndPrevious()
{
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, next);
    QFETCH(qsizetype, previous);
    const QString text = QStringLiteral("ab ab x ab");
    const TextFinder finder(QStringLiteral("AB"));
    QCOMPARE(finder.next(text, from), next);
    QCOMPARE(finder.previous(text, from), previous);
}

void TestTextFinder::findsAMatchOverAPageBreak()
{
    // "灯塔" starts on the last character of the first page and ends on the second.
    const PagedText pages(QStringLiteral("远处的灯\n塔亮了\n塔下无人"), { 4, 4, 4 });
    // The pages cover "远处的灯", "\n塔亮了" and "\n塔下无", 12 of the 13 characters. "灯\n塔" runs from 3 to
    // 5, so its first character is on page 0 and its last, 3 + 3 - 1 = 5, is on page 1.
    const TextFinder byLine(QStringLiteral("灯\n塔"));
    QCOMPARE(byLine.next(pages.text(), 0), 3);
    QCOMPARE(byLine.previous(pages.text(), pages.length()), 3);
    QCOMPARE(pages.pageAt(3), 0);
    QCOMPARE(pages.pageAt(3 + byLine.length() - 1), 1);
    // Over the next break, and only in the text the pages cover.
    const TextFinder across(QStringLiteral("了\n塔"));
    // "了\n塔" sits at 7 to 9. With pages {4, 4} only the first 8 characters are covered, so that
    // match runs past the text and is not found.
    QCOMPARE(across.next(pages.text(), 0), 7);
    const PagedText twoPages(pages.wholeText(), { 4, 4 });
    QCOMPARE(across.next(twoPages.text(), 0), -1);
}

void TestTextFinder::goesRoundTheText_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("found");
    QTest::addColumn<bool>("wrapped");

    // "雨" stands at 1 and 5 of "小雨 大风 雨停".
    QTest::newRow("forward, ahead") << true << qsizetype(2) << qsizetype(6) << false;
    // From 7 nothing lies ahead, so nextWrapping comes round to 1 and sets wrapped. In the same
    // way, previousWrapping from 1 finds nothing before it and comes round to the last match, at
    // 6.
    QTest::newRow("forward, round to the start") << true << qsizetype(7) << qsizetype(1) << true;
    QTest::newRow("forward, round to itself") << true << qsizetype(2) << qsizetype(6) << false;
    QTest::newRow("backward, behind") << false << qsizetype(6) << qsizetype(1) << false;
    QTest::newRow("backward, round to the end") << false << qsizetype(1) << qsizetype(6) << true;
}

void TestTextFinder::goesRoundTheText()
{
    QFETCH(bool, forward);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, found);
    QFETCH(bool, wrapped);
    const QString text = QStringLiteral("小雨 大风 雨停");
    const TextFinder finder(QStringLiteral("雨"));
    const TextFinder::Match match = forward ? finder.nextWrapping(text, from) : finder.previousWrapping(text, from);
    QCOMPARE(match.offset, found);
    QCOMPARE(match.wrapped, wrapped);
    // When nothing matches anywhere, both wrapping searches return a Match whose isValid() is
    // false, not a wrapped offset.
    QVERIFY(!TextFinder(QStringLiteral("雪")).nextWrapping(text, 3).isValid());
    QVERIFY(!TextFinder(QStringLiteral("雪")).previousWrapping(text, 3).isValid());
}

void TestTextFinder::findsEveryMatchOnce()
{
    // Longer than the stretch searched at once, with a match on a stretch's edge.
    QString text(3 << 20, u'水');
    // The four "Fo" pairs sit at the start, across the edge at 1<<20 (units 1048575 and 1048576),
    // exactly at 2<<20, and on the last two units. all() must neither miss nor repeat a match
    // split between two stretches.
    for (qsizetype at : { qsizetype(0), qsizetype((1 << 20) - 1), qsizetype(2 << 20), text.size() - 2 })
        text.replace(at, 2, QStringLiteral("Fo"));
    QCOMPARE(TextFinder(QStringLiteral("fO")).all(text),
             (std::vector<qsizetype>{ 0, (1 << 20) - 1, 2 << 20, text.size() - 2 }));
    // previous from (2<<20)-1 must reach back over a stretch edge to the match at (1<<20)-1.
    QCOMPARE(TextFinder(QStringLiteral("fO")).previous(text, (2 << 20) - 1), (1 << 20) - 1);
    // Matches do not overlap: in five "水" only the pairs at 0 and 2 count, so there are two.
    QCOMPARE(TextFinder(QStringLiteral("水水")).all(QStringLiteral("水水水水水")).size(), size_t(2));
    // An empty query finds nothing; it does not match at every offset.
    QVERIFY(TextFinder(QString()).all(text).empty());
    QCOMPARE(TextFinder(QString()).next(text, 0), -1);
}

void TestTextFinder::stopsWhenNoLongerWanted()
{
    const QString text = QString(4 << 20, u'山') + QStringLiteral("海");
    const TextFinder finder(QStringLiteral("海"));
    // Counts the calls to the stop callback, which asks to stop from its third call on.
    int asked = 0;
    const auto afterTwoStretches = [&asked] { return ++asked > 2; };
    // The only "海" is at the very end, past two stretches, so stopping on the third call gives -1.
    // asked being exactly 3 shows the search stops at the first true and asks no more.
    QCOMPARE(finder.next(text, 0, afterTwoStretches), -1);
    QCOMPARE(asked, 3);
    // A callback that wants to stop at once makes all() and previous() come back with nothing,
    // even previous from 1.
    QVERIFY(finder.all(text, [] { return true; }).empty());
    QCOMPARE(finder.previous(text, 1, [] { return true; }), -1);
    // Without a callback the same search reaches the last character, at 4<<20.
    QCOMPARE(finder.next(text, 0), text.size() - 1);
}

void TestTextFinder::findsTextOverAJoinedLineEnd_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("query");
    QTest::addColumn<qsizetype>("offset");
    QTest::addColumn<qsizetype>("length");

    // Offsets are those of the text after joined(). length is the span the match covers there,
    // which can differ from the query's length.
    QTest::newRow("Chinese word") << "远处的灯¶塔亮了" << "灯塔" << qsizetype(3) << qsizetype(3);
    QTest::newRow("Chinese, spaces around the join")
            << "远处的灯 ¶　　塔亮了" << "的灯塔亮" << qsizetype(2) << qsizetype(8);
    // Between Latin words the join stands for the query's space: "old\nlantern" covers 4 to 14, 11
    // units, the same as the query.
    QTest::newRow("Latin words, the join one space")
            << "the old¶lantern burned" << "old lantern" << qsizetype(4) << qsizetype(11);
    // A run of spaces around the join matches the query's one space: "OLD  \n Lantern" spans 4 to
    // 17, 14 units.
    QTest::newRow("Latin, spaces around the join as one")
            << "the OLD  ¶ Lantern" << "old lantern" << qsizetype(4) << qsizetype(14);
    // The join matches one space only, never two. It never counts as nothing inside a Latin word,
    // so "lan\ntern" is not "lantern".
    QTest::newRow("Latin, the join is no two spaces") << "the old¶lantern" << "old  lantern" << qsizetype(-1)
                                                        << qsizetype(0);
    QTest::newRow("a word broken at the join is two words") << "the lan¶tern" << "lantern" << qsizetype(-1)
                                                              << qsizetype(0);
    // Between a Chinese character and a Latin letter the join counts as nothing, so the match
    // spans 0 to 9, 10 units.
    QTest::newRow("Chinese before Latin, the join is nothing")
            << "灯塔¶Lantern" << "灯塔lantern" << qsizetype(0) << qsizetype(10);
    QTest::newRow("a match before the join keeps its length")
            << "远处的灯¶塔亮了" << "远处" << qsizetype(0) << qsizetype(2);
    QTest::newRow("after the join") << "远处的灯¶塔亮了" << "亮了" << qsizetype(6) << qsizetype(2);
    // A "\n" that was not joined ends a paragraph, and no query runs over it.
    QTest::newRow("not over a paragraph's end") << "远处的灯\n塔亮了" << "灯塔" << qsizetype(-1) << qsizetype(0);
    QTest::newRow("not over a paragraph's end after a join")
            << "远处¶的灯\n塔亮了" << "灯塔" << qsizetype(-1) << qsizetype(0);
    // A query that holds "\n" itself still matches a paragraph end literally: "灯\n塔" at 4, 3
    // units.
    QTest::newRow("a paragraph's end is still a line end") << "远处¶的灯\n塔亮了" << "灯\n塔" << qsizetype(4)
                                                             << qsizetype(3);
}

// Found the same from either side, and every match once, at the offsets of the text itself.
void TestTextFinder::findsTextOverAJoinedLineEnd()
{
    QFETCH(QString, marked);
    QFETCH(QString, query);
    QFETCH(qsizetype, offset);
    QFETCH(qsizetype, length);
    const JoinedText book = joined(marked);
    const TextFinder finder(query, book.joinedLineEnds);
    QCOMPARE(finder.next(book.text, 0), offset);
    QCOMPARE(finder.previous(book.text, book.text.size()), offset);
    QCOMPARE(finder.all(book.text), offset >= 0 ? std::vector<qsizetype>{ offset } : std::vector<qsizetype>{});
    if (offset >= 0) {
        // lengthAt gives the span in the joined text. next from offset + 1 and previous from
        // offset both failing shows the match is the only one.
        QCOMPARE(finder.lengthAt(book.text, offset), length);
        QCOMPARE(finder.next(book.text, offset + 1), -1);
        QCOMPARE(finder.previous(book.text, offset), -1);
    }
}

void TestTextFinder::findsTextOverJoinedLineEndsOnAStretchsEdge()
{
    // Longer than the stretch searched at once; "港口" broken by a joined line end before a
    // stretch's edge, on it and after it, and once where no line end was joined.
    QString marked(3 << 20, u'水');
    const qsizetype edge = 1 << 20;
    for (qsizetype at : { edge - 6, edge - 2, edge + 2, 2 * edge })
        marked.replace(at, 4, QStringLiteral("港¶　口"));
    // Overwriting the "¶" at 2 * edge + 1 before joined() makes it a paragraph end, so the fourth
    // copy is no match.
    marked[2 * edge + 1] = u'\n';
    const JoinedText book = joined(marked);

    const TextFinder finder(QStringLiteral("港口"), book.joinedLineEnds);
    QCOMPARE(finder.all(book.text), (std::vector<qsizetype>{ edge - 6, edge - 2, edge + 2 }));
    // From "港" to "口", edge - 2 to edge + 1 inclusive, is 4 units.
    QCOMPARE(finder.lengthAt(book.text, edge - 2), 4);
    // next from edge - 1 starts inside the match at edge - 2, so the first match at or after it is
    // the one at edge + 2.
    QCOMPARE(finder.next(book.text, edge - 1), edge + 2);
    QCOMPARE(finder.previous(book.text, book.text.size()), edge + 2);
    QCOMPARE(finder.previous(book.text, edge + 2), edge - 2);
    QCOMPARE(finder.previous(book.text, edge - 2), edge - 6);
}

LEXORIN_TEST_MAIN(TestTextFinder)
#include "tst_textfinder.moc"
