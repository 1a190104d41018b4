/*
 * Tests ChapterDetector::detect and HeadingFamilies::of on synthetic books built from repeated
 * prose paragraphs. Each data slot adds rows made of a text and the exact "title (level)" strings
 * expected from it, and compareHeadings checks both the list and where each heading sits in the
 * text. Positive rows use one line form throughout a book. Negative rows put the same forms inside
 * prose, short lists, page breaks or repeated labels, and expect nothing. Data slots must call
 * addBookColumns before adding rows, because the shared checks fetch the "text" and "expected"
 * columns by name.
 */
#include "chapterdetector.h"
#include "headingfamilies.h"
#include "paginator.h"
#include "testmain.h"

// Books whose chapters are known only from how the whole book uses a form of line, and
// books of prose that merely look like them.
class TestHeadingFamilies : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot ending in _data first and then runs the slot of the same name once
    // for every row it added.
    void findsUnitHeadings_data();
    void findsUnitHeadings();
    void findsChineseNumberHeadings_data();
    void findsChineseNumberHeadings();
    void findsEnumeratedHeadings_data();
    void findsEnumeratedHeadings();
    void findsParenthesisedHeadings_data();
    void findsParenthesisedHeadings();
    void findsNumberHeadings_data();
    void findsNumberHeadings();
    void findsNumberTitledHeadings_data();
    void findsNumberTitledHeadings();
    void findsTitleNumberedHeadings_data();
    void findsTitleNumberedHeadings();
    void findsMarkedHeadings_data();
    void findsMarkedHeadings();
    void findsPrefixedHeadings_data();
    void findsPrefixedHeadings();
    void findsStandaloneTitles_data();
    void findsStandaloneTitles();

    // This pair checks the family object itself rather than the detected chapters: its key, its
    // numbering, and how many headings it holds.
    void namesTheFamilyOfABook_data();
    void namesTheFamilyOfABook();
    // Has no data slot, so it runs once on a single text built inside it.
    void familiesComeMostHeadingsFirst();

    // These rows combine two heading forms, or an outer and an inner level, in one book, so some
    // expected headings sit at level 0.
    void findsBooksMixingTwoForms_data();
    void findsBooksMixingTwoForms();
    void listsATableOfContentsOnce_data();
    void listsATableOfContentsOnce();
    void leavesOutEndMarkers_data();
    void leavesOutEndMarkers();
    void leavesOutRunningHeads_data();
    void leavesOutRunningHeads();
    void findsNumberedChaptersBesideAKeywordHeading_data();
    void findsNumberedChaptersBesideAKeywordHeading();
    // Runs once; it checks only the title list, not offsets.
    void findsHeadingsAfterAPrefix();
};

namespace {

// Two different sentences, so neighbouring paragraphs are not identical. listsATableOfContentsOnce
// relies on every bookOf chapter opening with a River paragraph.
const QString River = QStringLiteral("河水绕过村子，一直流到很远的地方。");
const QString Wind = QStringLiteral("风从山口吹下来，吹得窗纸哗哗地响。");

// Returns one paragraph: an ideographic-space indent, the sentence repeated `sentences` times, and
// a newline. For example, prose(2) is the indent, River twice, then "\n".
QString prose(int sentences, const QString &sentence = River)
{
    return QStringLiteral("　　") + sentence.repeated(sentences) + u'\n';
}

// A book whose chapters open with these lines, each followed by two paragraphs of text;
// `between` goes after the heading and after its text ("\n" for blank lines around it).
QString bookOf(const QStringList &headings, const QString &between = QString())
{
    // Each chapter is the heading line, `between`, eight River sentences, seven Wind sentences,
    // then `between` again. With "\n", every heading after the first has a blank line on both
    // sides; with the default, the book has no blank lines at all.
    QString text;
    for (const QString &heading : headings)
        text += heading + u'\n' + between + prose(8) + prose(7, Wind) + between;
    return text;
}

// A collection of pieces long enough for titles standing alone.
QString collectionOf(const QStringList &titles)
{
    // Each piece is the title, a blank line, a 30-sentence paragraph, a blank line, a 25-sentence
    // paragraph, and a blank line. The pieces are far longer than bookOf's chapters, and each
    // title is set off by blank lines.
    QString text;
    for (const QString &title : titles)
        text += title + QStringLiteral("\n\n") + prose(30) + u'\n' + prose(25, Wind) + u'\n';
    return text;
}

// Converts each ASCII digit by its offset from u'０', so 12 becomes "１２". It is only called here
// with page numbers from 2 upward.
QString fullWidth(int number)
{
    QString digits = QString::number(number);
    for (QChar &digit : digits)
        digit = QChar(u'０' + digit.digitValue());
    return digits;
}

// A preface of pages, each headed with the preface's spaced-out title and the page number,
// before the title on even pages and after it on odd ones, as a converted book shows them.
QString prefaceWithRunningHeads(const QString &page, int pages)
{
    // The preface's own heading line comes first; only this line is expected to be detected.
    QString text = QStringLiteral("引言\n");
    // Page numbers run from 2 to pages + 1, so 24 pages are numbered 2 through 25.
    for (int number = 2; number < pages + 2; ++number) {
        // Odd numbers follow the spaced title and even numbers precede it. For example, 3 gives
        // the title then "３", while 4 gives "４" then the title.
        const QString head = number % 2 ? QStringLiteral("译　者　引　言%1") : QStringLiteral("%1译　者　引　言");
        // Each page is followed by its running head and a blank line. A page whose last line
        // breaks mid-sentence therefore has the head cutting into that sentence.
        text += page + u'\n' + head.arg(fullWidth(number)) + QStringLiteral("\n\n");
    }
    return text;
}

// Formats each chapter as "title (level)", so a whole book is compared with one QCOMPARE and a
// mismatch shows every title and level in the failure message.
QStringList headingsOf(const QString &text)
{
    QStringList found;
    for (const Chapter &chapter : ChapterDetector::detect(text))
        found << QStringLiteral("%1 (%2)").arg(chapter.title).arg(chapter.level);
    return found;
}

// Level 1 is what these rows expect for ordinary chapter headings. Rows whose expected titles
// differ, such as 卷, 部 or outer headings in mixed books, write "(0)" themselves.
QStringList sections(const QStringList &titles)
{
    QStringList expected;
    for (const QString &title : titles)
        expected << title + QStringLiteral(" (1)");
    return expected;
}

// These column names must match the QFETCH calls in compareHeadings and listsATableOfContentsOnce.
void addBookColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
}

// The headings detect() finds are exactly the expected ones, in order, each naming its
// whole line.
void compareHeadings()
{
    // QFETCH reads the current row's columns, so this works for any data slot that called
    // addBookColumns.
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(headingsOf(text), expected);
    // Runs detect a second time to check where each heading lies, not only what it is called.
    for (const Chapter &chapter : ChapterDetector::detect(text)) {
        // A heading must start at the start of a line: either at offset 0 or right after a
        // newline.
        QVERIFY(chapter.offset == 0 || text[chapter.offset - 1] == u'\n');
        // trimmed() drops surrounding whitespace, including the ideographic indent, so an indented
        // heading still matches its title even if its span covers the indent or the newline.
        QCOMPARE(text.mid(chapter.offset, chapter.length).trimmed(), chapter.title);
    }
}

}

// Rows of a numeral followed by a unit character with no 第 before it, plus prose where such lines
// occur without being headings.
void TestHeadingFamilies::findsUnitHeadings_data()
{
    addBookColumns();
    // Here the unit is followed by a colon and the title, with blank lines around each heading.
    const QStringList lectures{ QStringLiteral("一讲：开头"), QStringLiteral("二讲：中段"), QStringLiteral("三讲：结尾") };
    QTest::newRow("units after a colon, blank lines") << bookOf(lectures, QStringLiteral("\n")) << sections(lectures);
    // The same three 回 headings are tried with each separator between unit and title, giving two
    // rows.
    for (const QString &separator : { QStringLiteral("、"), QStringLiteral(".") }) {
        QStringList parted;
        for (const QString &numbered : { QStringLiteral("一回"), QStringLiteral("二回"), QStringLiteral("三回") })
            parted << numbered + separator + QStringLiteral("山门");
        QTest::newRow(qPrintable(QStringLiteral("units parted by %1").arg(separator))) << bookOf(parted) << sections(parted);
    }
    // One row for each of the fourteen unit characters in the string. Each row has three headings:
    // numeral, unit, ideographic space, title.
    for (const QChar unit : QStringLiteral("章回节節话話集篇讲講封幕卷部")) {
        // Only 卷 and 部 are expected at level 0; every other unit is expected at level 1.
        const int level = unit == u'卷' || unit == u'部' ? 0 : 1;
        QStringList headings;
        QStringList expected;
        for (const QString &numbered : { QStringLiteral("一%1　山门"), QStringLiteral("二%1　下山"), QStringLiteral("三%1　进城") }) {
            headings << numbered.arg(unit);
            expected << QStringLiteral("%1 (%2)").arg(headings.last()).arg(level);
        }
        QTest::newRow(qPrintable(QStringLiteral("unit %1").arg(unit))) << bookOf(headings) << expected;
    }

    // The same three numbered lines follow a line ending in a colon, and this block appears three
    // times inside prose. A consistent form recurring as a short run is expected to give no
    // headings.
    const QString trips = QStringLiteral("　　他一共去过三趟：\n一回 春天\n二回 夏天\n三回 秋天\n");
    QTest::newRow("lists of units inside the text")
            << prose(6) + trips + prose(5, Wind) + trips + prose(4) + trips + prose(3) << QStringList{};
    // Each 回 line starts a hard-wrapped line and continues the sentence after a comma, so the row
    // expects nothing.
    QTest::newRow("lines starting with a count of times")
            << QStringLiteral("　　他来过这里，前后一共\n三回，每回都带着一壶酒。\n") + prose(5)
                    + QStringLiteral("　　她哭过，算起来有\n四回，每回都在夜里。\n") + prose(5, Wind)
                    + QStringLiteral("　　门被敲响了\n五回，没有人去开。\n") + prose(5)
            << QStringList{};
}

void TestHeadingFamilies::findsUnitHeadings()
{
    compareHeadings();
}

// Rows where a bare Chinese numeral opens the line, sometimes followed by a title.
void TestHeadingFamilies::findsChineseNumberHeadings_data()
{
    addBookColumns();
    // Headings with an ideographic space and no blank lines anywhere.
    const QStringList wide{ QStringLiteral("一　灯塔"), QStringLiteral("二　海岸"), QStringLiteral("三　渔船"),
                            QStringLiteral("四　风暴") };
    QTest::newRow("ideographic space") << bookOf(wide) << sections(wide);
    // With an ASCII space the row adds blank lines around each heading.
    const QStringList narrow{ QStringLiteral("一 灯塔"), QStringLiteral("二 海岸"), QStringLiteral("三 渔船") };
    QTest::newRow("plain space, blank lines") << bookOf(narrow, QStringLiteral("\n")) << sections(narrow);
    // Headings indented like the paragraphs. The expected titles are the trimmed lines, so the
    // indent is not part of a title.
    const QStringList indented{ QStringLiteral("　　一　灯塔"), QStringLiteral("　　二　海岸"), QStringLiteral("　　三　渔船") };
    QStringList indentedTitles;
    for (const QString &heading : indented)
        indentedTitles << heading.trimmed() + QStringLiteral(" (1)");
    QTest::newRow("indented as the paragraphs are") << bookOf(indented) << indentedTitles;
    // A numeral alone on its line, set off by blank lines, five times.
    const QStringList alone{ QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                             QStringLiteral("五") };
    QTest::newRow("numeral alone") << bookOf(alone, QStringLiteral("\n")) << sections(alone);
    // Numbering starts at 九 and crosses 十 into 十一 to 十三, so a family need not start at 一 and must
    // read compound numerals.
    const QStringList pastTen{ QStringLiteral("九　雾"),   QStringLiteral("十　雨"),   QStringLiteral("十一　雪"),
                               QStringLiteral("十二　霜"), QStringLiteral("十三　晴") };
    QTest::newRow("past ten") << bookOf(pastTen) << sections(pastTen);

    // Wrapped lines begin with a numeral, a space and words that continue the previous line's
    // sentence; no headings are expected.
    QTest::newRow("hard-wrapped lines starting with a numeral")
            << prose(4) + QStringLiteral("　　那年冬天，村里来了\n一 个挑着担子的货郎\n走进村口，敲着小鼓。\n")
                    + prose(4, Wind) + QStringLiteral("　　过了几天，又来了\n二 个骑着毛驴的客人\n住进了祠堂。\n")
                    + prose(4) + QStringLiteral("　　开春以后，渡口停了\n三 条从下游来的船\n船上装满了盐。\n")
            << QStringList{};
    // The same run of lone numerals, each between blank lines, appears three times and restarts at
    // 一 each time; no headings are expected.
    const QString counting = QStringLiteral("　　他数道：\n\n一\n\n二\n\n三\n\n");
    QTest::newRow("counting in the text")
            << prose(5) + counting + prose(5, Wind) + counting + prose(5) << QStringList{};
}

void TestHeadingFamilies::findsChineseNumberHeadings()
{
    compareHeadings();
}

// Rows for a numeral followed by the enumeration comma 、.
void TestHeadingFamilies::findsEnumeratedHeadings_data()
{
    addBookColumns();
    const QStringList enumerated{ QStringLiteral("一、缘起"), QStringLiteral("二、远行"), QStringLiteral("三、归来") };
    QTest::newRow("enumerated") << bookOf(enumerated) << sections(enumerated);
    const QStringList numerals{ QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二") };
    const QStringList titles{ QStringLiteral("渡口"), QStringLiteral("老屋"), QStringLiteral("夜雨"), QStringLiteral("远行"),
                              QStringLiteral("石桥"), QStringLiteral("古井"), QStringLiteral("竹林"), QStringLiteral("晚钟"),
                              QStringLiteral("渔火"), QStringLiteral("山寺"), QStringLiteral("柳岸"), QStringLiteral("归舟") };
    // Pairs numerals[i] with titles[i]; both lists hold twelve entries, so the loop covers all of
    // them.
    QStringList twelve;
    for (qsizetype i = 0; i < numerals.size(); ++i)
        twelve << numerals[i] + QStringLiteral("、 ") + titles[i];
    QTest::newRow("twelve, space after the comma") << bookOf(twelve, QStringLiteral("\n")) << sections(twelve);

    // A short 、-numbered list placed three times among paragraphs; no headings are expected.
    const QString list = QStringLiteral("　　要带的东西：\n一、干粮\n二、雨伞\n三、地图\n");
    QTest::newRow("lists in several places")
            << prose(5) + list + prose(5, Wind) + list + prose(5) + list + prose(5, Wind) << QStringList{};
    // One 二、 line continues a sentence, and 一、 opens a line in mid-sentence; neither is expected
    // to be a heading.
    QTest::newRow("points of a sentence across lines")
            << prose(3) + QStringLiteral("　　他说了三点：一、要早起；\n二、要读书；三、要走路。\n") + prose(3, Wind)
                    + QStringLiteral("　　她只说了\n一、两句话\n就走了。\n") + prose(3)
            << QStringList{};
}

void TestHeadingFamilies::findsEnumeratedHeadings()
{
    compareHeadings();
}

// Rows for numbers inside full-width or ASCII parentheses.
void TestHeadingFamilies::findsParenthesisedHeadings_data()
{
    addBookColumns();
    const QStringList digits{ QStringLiteral("（1）清晨"), QStringLiteral("（2）正午"), QStringLiteral("（3）黄昏"),
                              QStringLiteral("（4）深夜") };
    QTest::newRow("digits and a title") << bookOf(digits) << sections(digits);
    // A parenthesised numeral alone on its line needs the blank lines that bookOf adds with "\n".
    const QStringList numerals{ QStringLiteral("（一）"), QStringLiteral("（二）"), QStringLiteral("（三）") };
    QTest::newRow("numerals alone") << bookOf(numerals, QStringLiteral("\n")) << sections(numerals);
    const QStringList halfWidth{ QStringLiteral("(1) 清晨"), QStringLiteral("(2) 正午"), QStringLiteral("(3) 黄昏") };
    QTest::newRow("half-width brackets") << bookOf(halfWidth) << sections(halfWidth);

    // The same parenthesised list appears three times inside prose; no headings are expected.
    const QString list = QStringLiteral("　　注意三件事：\n（1）带伞\n（2）早归\n（3）锁门\n");
    QTest::newRow("lists in several places")
            << prose(5) + list + prose(5, Wind) + list + prose(5) + list + prose(3) << QStringList{};
    // Each parenthesised line is a one-sentence note ending in 。 between paragraphs; such lines
    // are expected to give nothing.
    QTest::newRow("notes ending sentences")
            << prose(3) + QStringLiteral("（1）见前文。\n") + prose(3, Wind) + QStringLiteral("（2）同上。\n") + prose(3)
                    + QStringLiteral("（3）此说存疑。\n") + prose(3)
            << QStringList{};
}

void TestHeadingFamilies::findsParenthesisedHeadings()
{
    compareHeadings();
}

// Rows for lines that are only a number, or a label followed by a number.
void TestHeadingFamilies::findsNumberHeadings_data()
{
    addBookColumns();
    const QStringList padded{ QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04") };
    QTest::newRow("two digits, blank lines") << bookOf(padded, QStringLiteral("\n")) << sections(padded);
    // Every piece is numbered （1）, so the numbers never advance, and the row expects no headings.
    QTest::newRow("the same number before every piece")
            << bookOf({ QStringLiteral("（1）"), QStringLiteral("（1）"), QStringLiteral("（1）"), QStringLiteral("（1）") })
            << QStringList{};
    // Bare digits with no blank lines are still expected as headings when they count 1, 2, 3
    // across the book.
    const QStringList bare{ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") };
    QTest::newRow("no blank lines") << bookOf(bare) << sections(bare);
    // A label, a space, then the number.
    const QStringList mainText{ QStringLiteral("正文 1"), QStringLiteral("正文 2"), QStringLiteral("正文 3") };
    QTest::newRow("after 正文") << bookOf(mainText, QStringLiteral("\n")) << sections(mainText);

    // Consecutive numbers 12 to 14, each between blank lines. The line before each ends without
    // closing punctuation and the sentence continues after it, so they are not headings.
    QTest::newRow("page numbers between blank lines breaking sentences")
            << prose(5) + QStringLiteral("　　天刚亮的时候，他背着一只旧竹篓，沿着河岸一直往上游走，走到\n\n12\n\n"
                                         "石桥边上，看见一个老人坐在那里钓鱼，老人身边放着一只\n\n13\n\n"
                                         "空桶，桶里只有半桶河水，连一条小鱼也没有，他站着看了\n\n14\n\n"
                                         "很久，才开口问老人在等什么。\n")
                    + prose(5, Wind)
            << QStringList{};
    // Consecutive years open wrapped lines and are followed by more of the sentence; no headings
    // are expected.
    QTest::newRow("years starting hard-wrapped lines")
            << prose(3) + QStringLiteral("　　他生于江南一个小镇，\n1672年，他离开了家乡，\n1673年，他到了北方，\n"
                                         "1674年，他回到故里。\n")
                    + prose(3, Wind)
            << QStringList{};
}

void TestHeadingFamilies::findsNumberHeadings()
{
    compareHeadings();
}

// Rows for a number followed by a separator and a title.
void TestHeadingFamilies::findsNumberTitledHeadings_data()
{
    addBookColumns();
    const QStringList stops{ QStringLiteral("1.启程"), QStringLiteral("2.风浪"), QStringLiteral("3.靠岸"),
                             QStringLiteral("4.返航") };
    QTest::newRow("full stop") << bookOf(stops) << sections(stops);
    // The whole number and title sit between ● marks, and the expected title keeps them.
    const QStringList bulleted{ QStringLiteral("●1.启程●"), QStringLiteral("●2.风浪●"), QStringLiteral("●3.靠岸●") };
    QTest::newRow("between bullets") << bookOf(bulleted) << sections(bulleted);
    // With only a space after the number, the row adds blank lines around each heading.
    const QStringList spaced{ QStringLiteral("1 启程"), QStringLiteral("2 风浪"), QStringLiteral("3 靠岸") };
    QTest::newRow("space") << bookOf(spaced, QStringLiteral("\n")) << sections(spaced);
    // The count starts at 8 and grows to two digits, with a full-width comma and two spaces before
    // the title.
    const QStringList commas{ QStringLiteral("8、  远方"), QStringLiteral("9、  归途"), QStringLiteral("10、  尾声") };
    QTest::newRow("enumeration comma and spaces, from eight") << bookOf(commas) << sections(commas);
    // Full-width digits and a full-width full stop.
    const QStringList wide{ QStringLiteral("１．启程"), QStringLiteral("２．风浪"), QStringLiteral("３．靠岸") };
    QTest::newRow("full-width") << bookOf(wide) << sections(wide);

    // A numbered list of steps appears three times inside prose; no headings are expected.
    const QString steps = QStringLiteral("　　做法如下：\n1. 准备好材料\n2. 把米洗净\n3. 小火慢煮\n");
    QTest::newRow("steps in several places")
            << prose(4) + steps + prose(4, Wind) + steps + prose(4) + steps + prose(2) << QStringList{};
    // Years with a space after them open wrapped lines that continue a sentence; no headings are
    // expected.
    QTest::newRow("years starting hard-wrapped lines, spaced")
            << prose(3) + QStringLiteral("　　据村里的老人说，大约在\n1672 年秋天他离开了家乡\n往北走，一路上，到了\n"
                                         "1673 年他已经走到了边关\n又过了一冬，直到\n1674 年春天他才回来\n")
                    + prose(3, Wind)
            << QStringList{};
}

void TestHeadingFamilies::findsNumberTitledHeadings()
{
    compareHeadings();
}

// Rows where a shared title comes first and the number follows it.
void TestHeadingFamilies::findsTitleNumberedHeadings_data()
{
    addBookColumns();
    const QStringList numerals{ QStringLiteral("河灯一"), QStringLiteral("河灯二"), QStringLiteral("河灯三"),
                                QStringLiteral("河灯四") };
    QTest::newRow("numeral after the title") << bookOf(numerals) << sections(numerals);
    // Zero-padded digits after a space, set off by blank lines.
    const QStringList digits{ QStringLiteral("远山 01"), QStringLiteral("远山 02"), QStringLiteral("远山 03") };
    QTest::newRow("digits after the title") << bookOf(digits, QStringLiteral("\n")) << sections(digits);

    // Six consecutive lines of the same title with numbers 12 to 17, each splitting a sentence
    // across lines. These are expected to be taken as running heads, not chapters.
    QString paged = prose(3);
    for (int page = 12; page < 18; ++page)
        paged += QStringLiteral("　　河水绕过村子，一直流到很远的地方，那里有一座小庙，庙里\n河灯 %1\n"
                                "住着一个老和尚，他每天都到河边挑水。\n")
                         .arg(page);
    QTest::newRow("running head with a page number breaking sentences") << paged << QStringList{};
    // Four lines share their leading text, but their numerals run 三, 一, 五, 二 instead of counting
    // up, and the row expects no headings.
    QTest::newRow("days out of order")
            << QStringLiteral("星期三\n") + prose(5) + QStringLiteral("星期一\n") + prose(5, Wind)
                    + QStringLiteral("星期五\n") + prose(5) + QStringLiteral("星期二\n") + prose(5, Wind)
            << QStringList{};
}

void TestHeadingFamilies::findsTitleNumberedHeadings()
{
    compareHeadings();
}

// Rows for a mark symbol before or around the title.
void TestHeadingFamilies::findsMarkedHeadings_data()
{
    addBookColumns();
    const QStringList marked{ QStringLiteral("§ 山门"), QStringLiteral("§ 下山"), QStringLiteral("§ 进城"),
                                 QStringLiteral("§ 归来") };
    QTest::newRow("section sign") << bookOf(marked) << sections(marked);
    const QStringList dots{ QStringLiteral("●山门●"), QStringLiteral("●下山●"), QStringLiteral("●进城●") };
    QTest::newRow("bullets around, blank lines") << bookOf(dots, QStringLiteral("\n")) << sections(dots);

    // A bulleted list appears three times inside prose; no headings are expected.
    const QString bullets = QStringLiteral("　　出门要带：\n● 干粮\n● 雨伞\n● 地图\n");
    QTest::newRow("bullet lists in several places")
            << prose(6) + bullets + prose(6, Wind) + bullets + prose(6) + bullets + prose(2) << QStringList{};
    // The same line of symbols, between blank lines, separates long paragraphs; it carries no
    // title and the row expects nothing.
    QTest::newRow("scene breaks")
            << prose(10) + QStringLiteral("\n※※※\n\n") + prose(10, Wind) + QStringLiteral("\n※※※\n\n") + prose(10)
                    + QStringLiteral("\n※※※\n\n") + prose(10, Wind)
            << QStringList{};
    // An identical marked line repeats before each paragraph, so nothing distinguishes one
    // occurrence from the next, and no headings are expected.
    QTest::newRow("the same label again and again")
            << prose(14) + QStringLiteral("◆ 提示\n") + prose(14, Wind) + QStringLiteral("◆ 提示\n") + prose(14)
                    + QStringLiteral("◆ 提示\n") + prose(14, Wind) + QStringLiteral("◆ 提示\n") + prose(14)
            << QStringList{};
}

void TestHeadingFamilies::findsMarkedHeadings()
{
    compareHeadings();
}

// Rows where every heading starts with the same text followed by a varying title.
void TestHeadingFamilies::findsPrefixedHeadings_data()
{
    addBookColumns();
    const QStringList prefixed{ QStringLiteral("河灯集 渡口"), QStringLiteral("河灯集 老屋"),
                                QStringLiteral("河灯集 夜雨"), QStringLiteral("河灯集 远行") };
    QTest::newRow("the book's name before every title") << bookOf(prefixed) << sections(prefixed);

    // The whole line, prefix and title, is identical before every page, and the paragraph sentence
    // alternates with page % 2. Identical lines are expected to give no headings.
    QString headed;
    for (int page = 0; page < 5; ++page)
        headed += QStringLiteral("河灯集 渡口\n") + prose(12, page % 2 ? River : Wind);
    QTest::newRow("the same line at every page") << headed << QStringList{};
    // Two alternating prefixes before short lines inside prose; no headings are expected.
    QTest::newRow("lines of a play")
            << prose(3) + QStringLiteral("老张　来了\n李四　坐吧\n老张　好\n李四　喝茶\n老张　不了\n李四　那走吧\n")
                    + prose(3, Wind)
            << QStringList{};
}

void TestHeadingFamilies::findsPrefixedHeadings()
{
    compareHeadings();
}

// Rows for titles that stand alone without any numbering or mark.
void TestHeadingFamilies::findsStandaloneTitles_data()
{
    addBookColumns();
    const QStringList titles{ QStringLiteral("渡口"), QStringLiteral("老屋的门"), QStringLiteral("河边·夜"),
                              QStringLiteral("远山的雪") };
    // The book's opening line is not among the expected headings; only the four piece titles are.
    QTest::newRow("collection") << QStringLiteral("散文四篇\n\n") + collectionOf(titles) << sections(titles);

    // The English paragraph repeats one sentence twenty times, making each story long.
    const QString english = QStringLiteral("Nobody in the village had ever asked him why he kept it. ").repeated(20);
    QString stories;
    // Each title contains an abbreviation ending in a full stop, yet the row expects the full
    // title line.
    const QStringList englishTitles{ QStringLiteral("Mr. Hallam's Spare Key"), QStringLiteral("The Bells of St. Agnes"),
                                     QStringLiteral("Dr. Wren Goes Fishing") };
    for (const QString &title : englishTitles)
        stories += title + QStringLiteral("\n\n") + english + QStringLiteral("\n\n") + english + QStringLiteral("\n\n");
    QTest::newRow("english titles with Mr., St. and Dr.") << stories << sections(englishTitles);

    // Short lines between blank lines, separated by two-sentence paragraphs instead of
    // collectionOf's long pieces, so the row expects none of them.
    QString dialogue;
    for (const QString &line : { QStringLiteral("走吧"), QStringLiteral("好"), QStringLiteral("再等等"),
                                 QStringLiteral("不等了") })
        dialogue += prose(2) + u'\n' + line + QStringLiteral("\n\n");
    QTest::newRow("short dialogue lines between blank lines") << dialogue + prose(2) << QStringList{};
}

void TestHeadingFamilies::findsStandaloneTitles()
{
    compareHeadings();
}

// Each row names the family expected first for a book: its key, its numbering text, and how many
// headings it holds.
void TestHeadingFamilies::namesTheFamilyOfABook_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("numbering");
    // "key" is the family's name, with the shared text after a colon where there is one. For
    // example, "unit:回" or "title-numbered:河灯".
    QTest::addColumn<int>("headings");

    // Only the first heading has 第, yet all four are expected in one unit:回 family, and its
    // numbering text is 二回 rather than 第一回.
    QTest::newRow("unit after 第 once")
            << bookOf({ QStringLiteral("第一回　山门"), QStringLiteral("二回　下山"), QStringLiteral("三回　进城"),
                        QStringLiteral("四回　归来") })
            << QStringLiteral("unit:回") << QStringLiteral("二回") << 4;
    QTest::newRow("volume unit")
            << bookOf({ QStringLiteral("一卷　春"), QStringLiteral("二卷　夏"), QStringLiteral("三卷　秋") })
            << QStringLiteral("unit:卷") << QStringLiteral("二卷") << 3;
    QTest::newRow("chinese number")
            << bookOf({ QStringLiteral("一　灯塔"), QStringLiteral("二　海岸"), QStringLiteral("三　渔船") })
            << QStringLiteral("chinese-number") << QStringLiteral("二") << 3;
    QTest::newRow("enumerated")
            << bookOf({ QStringLiteral("一、缘起"), QStringLiteral("二、远行"), QStringLiteral("三、归来"),
                        QStringLiteral("四、尾声") })
            << QStringLiteral("enumerated") << QStringLiteral("二、") << 4;
    QTest::newRow("parenthesised")
            << bookOf({ QStringLiteral("（1）清晨"), QStringLiteral("（2）正午"), QStringLiteral("（3）黄昏") })
            << QStringLiteral("parenthesised") << QStringLiteral("（2）") << 3;
    QTest::newRow("number")
            << bookOf({ QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03") }, QStringLiteral("\n"))
            << QStringLiteral("number") << QStringLiteral("02") << 3;
    QTest::newRow("number titled")
            << bookOf({ QStringLiteral("1.启程"), QStringLiteral("2.风浪"), QStringLiteral("3.靠岸") })
            << QStringLiteral("number-titled") << QStringLiteral("2.") << 3;
    QTest::newRow("title numbered")
            << bookOf({ QStringLiteral("河灯一"), QStringLiteral("河灯二"), QStringLiteral("河灯三") })
            << QStringLiteral("title-numbered:河灯") << QStringLiteral("河灯") << 3;
    QTest::newRow("marked")
            << bookOf({ QStringLiteral("§ 山门"), QStringLiteral("§ 下山"), QStringLiteral("§ 进城") })
            << QStringLiteral("marked:§") << QStringLiteral("§") << 3;
    QTest::newRow("prefixed")
            << bookOf({ QStringLiteral("河灯集 渡口"), QStringLiteral("河灯集 老屋"), QStringLiteral("河灯集 夜雨") })
            << QStringLiteral("prefixed:河灯集") << QStringLiteral("河灯集") << 3;
    // The standalone family expects an empty numbering, since its titles share no leading text.
    QTest::newRow("standalone")
            << collectionOf({ QStringLiteral("渡口"), QStringLiteral("老屋"), QStringLiteral("夜雨"),
                              QStringLiteral("远行"), QStringLiteral("归来") })
            << QStringLiteral("standalone") << QString() << 5;
}

// The family a book's headings make is named the same way in every book, to be kept in a
// chapter rule, with the numbering its lines start with shown to the reader.
void TestHeadingFamilies::namesTheFamilyOfABook()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, numbering);
    QFETCH(int, headings);

    // The families are built from Paginator::paragraphsOf, not from the raw text. The offset check
    // below therefore needs each heading's offset to refer back to the original string.
    const std::vector<HeadingFamily> families = HeadingFamilies::of(Paginator::paragraphsOf(text));
    QVERIFY(!families.empty());
    // Only the first family is checked; familiesComeMostHeadingsFirst covers how families are
    // ordered.
    const HeadingFamily &family = families.front();
    QCOMPARE(family.key(), key);
    QCOMPARE(family.numbering, numbering);
    QCOMPARE(int(family.headings.size()), headings);
    for (const Chapter &heading : family.headings)
        QCOMPARE(text.mid(heading.offset, heading.length).trimmed(), heading.title);
}

// Sections numbered （1）, （2）… again in each of three chapters "一、…": the sections are
// the larger family.
void TestHeadingFamilies::familiesComeMostHeadingsFirst()
{
    // Three 一、 chapters each hold （1） to （3） sections, giving 9 parenthesised lines against 3
    // enumerated ones.
    QString text;
    for (const QString &chapter : { QStringLiteral("一、春"), QStringLiteral("二、夏"), QStringLiteral("三、秋") }) {
        text += chapter + u'\n' + prose(5);
        for (const QString &section : { QStringLiteral("（1）晨"), QStringLiteral("（2）午"), QStringLiteral("（3）夜") })
            text += section + u'\n' + prose(6, Wind);
    }

    const std::vector<HeadingFamily> families = HeadingFamilies::of(Paginator::paragraphsOf(text));
    QVERIFY(families.size() >= 2);
    // The family with 9 headings must come first, even though its form repeats 1 to 3 in every
    // chapter.
    QCOMPARE(families[0].key(), QStringLiteral("parenthesised"));
    QCOMPARE(int(families[0].headings.size()), 9);
    QCOMPARE(families[1].key(), QStringLiteral("enumerated"));
    // examples(2) is expected to return the first two heading titles of the family, in text order.
    QCOMPARE(families[1].examples(2), (QStringList{ QStringLiteral("一、春"), QStringLiteral("二、夏") }));
    // Checks the whole list, not just the first two families: heading counts never increase from
    // one family to the next.
    for (size_t i = 1; i < families.size(); ++i)
        QVERIFY(families[i - 1].headings.size() >= families[i].headings.size());
}

// Rows where two forms, or two levels, share a book, and the expected list interleaves them in
// text order.
void TestHeadingFamilies::findsBooksMixingTwoForms_data()
{
    addBookColumns();
    const QStringList hui{ QStringLiteral("第一回　山门"), QStringLiteral("二回　下山"), QStringLiteral("三回　进城"),
                           QStringLiteral("四回　归来") };
    QTest::newRow("第 dropped after the first") << bookOf(hui) << sections(hui);

    // Each volume heading is followed by a blank line and is expected at level 0, while the 一、
    // chapters restart at 一 in each volume and sit at level 1.
    QString volumes;
    QStringList volumeHeadings;
    for (const QString &volume : { QStringLiteral("第一卷 春"), QStringLiteral("第二卷 秋") }) {
        volumes += volume + QStringLiteral("\n\n");
        volumeHeadings << volume + QStringLiteral(" (0)");
        const QStringList chapters{ QStringLiteral("一、播种"), QStringLiteral("二、发芽"), QStringLiteral("三、开花") };
        volumes += bookOf(chapters);
        volumeHeadings << sections(chapters);
    }
    QTest::newRow("volumes of 一、 chapters starting again at 一") << volumes << volumeHeadings;

    // ++chapter keeps counting across parts, so the second part holds 3.晨 and 4.夜. Part headings
    // are at level 0 and numbered chapters at level 1.
    QString parts;
    QStringList partHeadings;
    int chapter = 0;
    for (const QString &part : { QStringLiteral("第一部 出发"), QStringLiteral("第二部 途中"), QStringLiteral("第三部 到达") }) {
        parts += part + u'\n';
        partHeadings << part + QStringLiteral(" (0)");
        QStringList chapters;
        for (const QString &title : { QStringLiteral("晨"), QStringLiteral("夜") })
            chapters << QStringLiteral("%1.%2").arg(++chapter).arg(title);
        parts += bookOf(chapters);
        partHeadings << sections(chapters);
    }
    QTest::newRow("parts of 1. chapters") << parts << partHeadings;

    // Here the 一、 lines are expected at level 0, above （1） sections that restart in each chapter.
    // The level follows nesting, not the form: elsewhere 一、 headings are at level 1.
    QString nested;
    QStringList nestedHeadings;
    for (const QString &chapter : { QStringLiteral("一、春"), QStringLiteral("二、夏"), QStringLiteral("三、秋") }) {
        nested += chapter + u'\n' + prose(3);
        nestedHeadings << chapter + QStringLiteral(" (0)");
        const QStringList times{ QStringLiteral("（1）晨"), QStringLiteral("（2）午"), QStringLiteral("（3）夜") };
        nested += bookOf(times);
        nestedHeadings << sections(times);
    }
    QTest::newRow("一、 chapters over （1） sections starting again") << nested << nestedHeadings;

    // Numbering continues from 河灯四 to a bare 五, 六, 七 in a different form, and all seven are
    // expected at level 1.
    const QStringList named{ QStringLiteral("河灯一"), QStringLiteral("河灯二"), QStringLiteral("河灯三"), QStringLiteral("河灯四") };
    const QStringList numbered{ QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七") };
    QTest::newRow("numbers going on in another form") << bookOf(named) + bookOf(numbered, QStringLiteral("\n"))
                                                      << sections(named) + sections(numbered);

    // A bare chapter over its first section in every volume is followed by no text, and is
    // no listing however often its title comes again.
    QString bareChapters;
    // In each volume, 第一章 is immediately followed by 第一节, and the expected list includes it both
    // times.
    QStringList bareHeadings;
    for (const QString &volume : { QStringLiteral("第一卷 春"), QStringLiteral("第二卷 秋") }) {
        bareChapters += volume + u'\n' + prose(2) + QStringLiteral("第一章\n第一节 上山\n") + prose(8) + QStringLiteral("第二节 下山\n") + prose(8);
        bareHeadings << volume + QStringLiteral(" (0)") << QStringLiteral("第一章 (1)") << QStringLiteral("第一节 上山 (1)")
               << QStringLiteral("第二节 下山 (1)");
    }
    QTest::newRow("a bare chapter over its sections in each volume") << bareChapters << bareHeadings;
}

void TestHeadingFamilies::findsBooksMixingTwoForms()
{
    compareHeadings();
}

// Rows where the chapter titles first appear as a list at the front, and only their occurrences in
// the body are expected.
void TestHeadingFamilies::listsATableOfContentsOnce_data()
{
    addBookColumns();
    const QStringList chapters{ QStringLiteral("一　灯塔"), QStringLiteral("二　海岸"), QStringLiteral("三　渔船"),
                                QStringLiteral("四　风暴"), QStringLiteral("五　沉船"), QStringLiteral("六　礁石"),
                                QStringLiteral("七　归港"), QStringLiteral("八　钓鱼的人") };
    // The contents are the chapter lines with no text between them.
    const QString contents = chapters.join(u'\n') + u'\n';
    QTest::newRow("contents in the chapters' form")
            << QStringLiteral("海边\n\n") + contents + bookOf(chapters) << sections(chapters);
    // Here the contents are separated by blank lines and followed by a paragraph that is not River
    // text. Neither 目录 nor that paragraph is expected as a heading.
    QTest::newRow("contents with blank lines, then a preface")
            << QStringLiteral("目录\n\n") + chapters.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n")
                    + QStringLiteral("　　这本书写了很多年，改了很多遍。\n") + prose(3) + bookOf(chapters)
            << sections(chapters);

    // With no 目录 line, 前言 after the contents is expected as a level-1 heading before the chapters.
    // Its prose(3) text starts with River, which satisfies the check in listsATableOfContentsOnce.
    QTest::newRow("contents in the chapters' form, then a foreword")
            << contents + QStringLiteral("前言\n") + prose(3) + bookOf(chapters)
            << QStringList{ QStringLiteral("前言 (1)") } + sections(chapters);

    // The same chapters with 、 in place of the ideographic space.
    QStringList enumerated = chapters;
    enumerated.replaceInStrings(QStringLiteral("　"), QStringLiteral("、"));
    QTest::newRow("contents of 一、 chapters")
            << enumerated.join(u'\n') + u'\n' + bookOf(enumerated) << sections(enumerated);

    const QStringList numbered{ QStringLiteral("第一章 灯塔"), QStringLiteral("第二章 海岸"), QStringLiteral("第三章 渔船"),
                                QStringLiteral("第四章 钓鱼的人") };
    QTest::newRow("contents of 第…章, then a preface")
            << QStringLiteral("目录\n") + numbered.join(u'\n') + u'\n'
                    + QStringLiteral("　　这本书写了很多年，改了很多遍。\n") + prose(3) + bookOf(numbered)
            << sections(numbered);
    QTest::newRow("contents of 第…章, then a foreword")
            << numbered.join(u'\n') + QStringLiteral("\n前言\n") + prose(3) + bookOf(numbered)
            << QStringList{ QStringLiteral("前言 (1)") } + sections(numbered);

    // Only the first entry carries 第, both in the contents and in the body.
    const QStringList hui{ QStringLiteral("第一回　山门"), QStringLiteral("二回　下山"), QStringLiteral("三回　进城"),
                           QStringLiteral("四回　归来") };
    QTest::newRow("contents of 第一回 then 二回")
            << QStringLiteral("目录\n") + hui.join(u'\n') + u'\n' + bookOf(hui) << sections(hui);
}

// A table of contents at the front lists the chapters once more; the chapters themselves
// are the headings, each found once, each before its text.
void TestHeadingFamilies::listsATableOfContentsOnce()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(headingsOf(text), expected);
    for (const Chapter &chapter : ChapterDetector::detect(text)) {
        // trimmed() drops the newline and the paragraph indent. A heading taken from the contents
        // would be followed by the next entry instead of River text, so this check tells the two
        // apart.
        const QString after = text.mid(chapter.offset + chapter.length).trimmed();
        QVERIFY2(after.startsWith(River), qPrintable(chapter.title));
    }
}

// Rows where a line closing each chapter repeats that chapter's number; only the opening headings
// are expected.
void TestHeadingFamilies::leavesOutEndMarkers_data()
{
    addBookColumns();
    const QStringList numbered{ QStringLiteral("第七章 渡口"), QStringLiteral("第八章 老屋"), QStringLiteral("第九章 夜雨") };
    QString bracketed;
    QString plain;
    for (const QString &heading : numbered) {
        // left(3) takes the 第…章 part of each heading, for example 第八章 from 第八章 老屋.
        const QString number = heading.left(3);
        // The bracketed marker sits on its own line between blank lines; the plain marker directly
        // follows the prose.
        bracketed += heading + u'\n' + prose(5) + QStringLiteral("\n（%1完）\n\n").arg(number);
        plain += heading + u'\n' + prose(5) + QStringLiteral("%1完\n").arg(number);
    }
    QTest::newRow("（第八章完）") << bracketed << sections(numbered);
    QTest::newRow("第八章完") << plain << sections(numbered);

    const QStringList family{ QStringLiteral("一　渡口"), QStringLiteral("二　老屋"), QStringLiteral("三　夜雨"),
                              QStringLiteral("四　远行") };
    QString ended;
    // Each chapter here is a 30-sentence paragraph closed by the same marker line between blank
    // lines.
    for (const QString &heading : family)
        ended += heading + u'\n' + prose(30) + QStringLiteral("\n本章完\n\n");
    QTest::newRow("本章完 after chapters of a family") << ended << sections(family);
}

void TestHeadingFamilies::leavesOutEndMarkers()
{
    compareHeadings();
}

// Rows where a running head interrupts the text at every page and must not become a heading.
void TestHeadingFamilies::leavesOutRunningHeads_data()
{
    addBookColumns();
    // Pages of a converted book: lines wrapped at a fixed width, a page ending mid-sentence.
    const QString wrapped = QStringLiteral("　　河水绕过村子，一直流到很远很远的地方，那里有一座小小的庙，庙里的老和尚每天清早都到河边挑水，\n");
    // Twenty full wrapped lines, then a line that breaks mid-sentence, so each page's text
    // continues after the running head.
    const QString page = wrapped.repeated(20) + QStringLiteral("　　他挑着水走回去的时候，总要在桥上站一会儿，看\n");
    const QStringList chapters{ QStringLiteral("一　渡口"), QStringLiteral("二　老屋"), QStringLiteral("三　夜雨") };

    // Each chapter holds four pages, each followed by a blank line, the book's title, and another
    // blank line; only the three chapters are expected.
    QString titled;
    for (const QString &chapter : chapters) {
        titled += chapter + u'\n';
        for (int i = 0; i < 4; ++i)
            titled += page + QStringLiteral("\n河灯集\n\n");
    }
    QTest::newRow("the book's title at every page") << titled << sections(chapters);

    const QStringList titles{ QStringLiteral("渡口"), QStringLiteral("老屋"), QStringLiteral("夜雨"), QStringLiteral("远行") };
    QString collection;
    // Each standalone title here is separated from the next by three pages carrying the same
    // running head, then a short closing paragraph.
    for (const QString &title : titles) {
        collection += title + QStringLiteral("\n\n");
        for (int i = 0; i < 3; ++i)
            collection += page + QStringLiteral("\n河灯集\n\n");
        collection += prose(3) + u'\n';
    }
    QTest::newRow("the book's title at every page of a collection") << collection << sections(titles);

    // Twenty-four pages numbered 2 to 25, with the number alternating sides of the title. Only 引言
    // and the chapters are expected.
    QTest::newRow("the preface's title with page numbers, at the head's either end")
            << prefaceWithRunningHeads(page, 24) + bookOf(chapters)
            << QStringList{ QStringLiteral("引言 (1)") } + sections(chapters);
}

void TestHeadingFamilies::leavesOutRunningHeads()
{
    compareHeadings();
}

// Rows where a single keyword line stands before or after numbered chapters, and no blank lines
// separate anything.
void TestHeadingFamilies::findsNumberedChaptersBesideAKeywordHeading_data()
{
    addBookColumns();
    const QStringList chapters{ QStringLiteral("一　渡口"), QStringLiteral("二　老屋"), QStringLiteral("三　夜雨"),
                                QStringLiteral("四　远行") };
    // 序幕 is expected at level 1, the same as the numbered chapters it precedes.
    QTest::newRow("序幕 before") << QStringLiteral("序幕\n") + prose(4) + bookOf(chapters)
                                 << QStringList{ QStringLiteral("序幕 (1)") } + sections(chapters);
    QTest::newRow("后记 after") << bookOf(chapters) + QStringLiteral("后记\n") + prose(2)
                                << sections(chapters) + QStringList{ QStringLiteral("后记 (1)") };
    // The baseline with no keyword lines: bookOf without `between` gives no blank lines.
    QTest::newRow("no blank lines at all") << bookOf(chapters) << sections(chapters);
    QTest::newRow("no blank lines, 序幕 and 后记")
            << QStringLiteral("序幕\n") + prose(4) + bookOf(chapters) + QStringLiteral("后记\n") + prose(2)
            << QStringList{ QStringLiteral("序幕 (1)") } + sections(chapters) + QStringList{ QStringLiteral("后记 (1)") };
}

void TestHeadingFamilies::findsNumberedChaptersBesideAKeywordHeading()
{
    compareHeadings();
}

void TestHeadingFamilies::findsHeadingsAfterAPrefix()
{
    // The first five lines place a heading form after other leading text and are expected whole.
    // The indented last line has 第三章 inside a sentence and is expected to be left out.
    const QString text = QStringLiteral("河灯集 相关内容 导言\n") + prose(4)
            + QStringLiteral("网友上传章节 第一章 渡口\n") + prose(4, Wind)
            + QStringLiteral("河灯2－夜航 第二回 老屋\n") + prose(4)
            + QStringLiteral("第一梦 白鹭 第01章\n") + prose(4, Wind)
            + QStringLiteral("第一梦 白鹭 第02章\n") + prose(4)
            + QStringLiteral("　　他说 第三章的内容很精彩\n") + prose(2);
    QCOMPARE(headingsOf(text), sections({ QStringLiteral("河灯集 相关内容 导言"), QStringLiteral("网友上传章节 第一章 渡口"),
                                          QStringLiteral("河灯2－夜航 第二回 老屋"), QStringLiteral("第一梦 白鹭 第01章"),
                                          QStringLiteral("第一梦 白鹭 第02章") }));
}

// The test class is declared in this source file with Q_OBJECT, so the moc output for it is
// included after this line.
LEXORIN_TEST_MAIN(TestHeadingFamilies)
#include "tst_headingfamilies.moc"
