#include "chapterdetector.h"

#include "headingfamilies.h"
#include "headingnumbers.h"
#include "headingtext.h"
#include "linecleaner.h"
#include "paginator.h"

#include <QHash>

#include <algorithm>
#include <bitset>
#include <array>
#include <limits>

using namespace HeadingText;

namespace {

// Lines longer than this are prose however they begin; not even trimmed.
constexpr qsizetype MaxUntrimmedLength = 3 * ChapterDetector::MaxHeadingLength;
// This many headings or more, one after the other with nothing but blank lines between,
// are a table of contents rather than chapters.
constexpr size_t ContentsRunLength = 3;

constexpr QStringView ChineseDigits = u"0123456789０１２３４５６７８９"
                                      u"〇零一二三四五六七八九十百千万萬两兩壹贰貳叁參肆伍陆陸柒捌玖拾佰仟";
// What may stand between a heading's number and its title.
// Not a comma: "第三卷，头两卷…" is the start of a sentence.
constexpr QStringView TitleSeparators = u"：:、.．·・-－—–_|｜/（(【[「『《<〈“\"'‘";
// A line ending in one of these is a sentence or a clause, never a heading.
constexpr QStringView ClauseEnds = u"。，、；;,";
// A heading's title follows straight on its number only in a few books, and never with one
// of these common words, which make prose such as "第三章的内容" instead.
constexpr QStringView Particles = u"的了是在中里裡说說就也都还還和与與又被把这這那之时時";
constexpr QStringView SentencePunctuation = u"。，；！？!?;,";
constexpr std::array<QStringView, 14> EndMarks{ { u"完", u"终", u"終", u"完结", u"完結", u"结束", u"結束", u"终了",
                                                   u"（完）", u"(完)", u"全文完", u"全书完", u"全書完", u"（终）" } };
// The words a book may put before every heading ("网友上传章节 第八章 …") are no longer than this.
constexpr qsizetype MaxPrefixLength = 16;

struct Keyword
{
    QStringView text;
    int level;
    bool takesGluedTitle; // "番外之重逢": a title may follow without a separator
};

constexpr std::array<Keyword, 35> ChineseKeywords{ {
        { u"译者序", Chapter::Section, false },
        { u"譯者序", Chapter::Section, false },
        { u"自序", Chapter::Section, false },
        { u"代序", Chapter::Section, false },
        { u"附录", Chapter::Section, false },
        { u"致谢", Chapter::Section, false },
        { u"完本感言", Chapter::Section, false },
        { u"出版说明", Chapter::Section, false },
        { u"出版說明", Chapter::Section, false },
        { u"作者简介", Chapter::Section, false },
        { u"作者簡介", Chapter::Section, false },
        { u"译后记", Chapter::Section, false },
        { u"譯後記", Chapter::Section, false },
        { u"译序", Chapter::Section, false },
        { u"譯序", Chapter::Section, false },
        { u"导言", Chapter::Section, false },
        { u"導言", Chapter::Section, false },
        { u"プロローグ", Chapter::Section, false },
        { u"エピローグ", Chapter::Section, false },
        { u"序章", Chapter::Section, false },
        { u"序言", Chapter::Section, false },
        { u"序幕", Chapter::Section, false },
        { u"楔子", Chapter::Section, false },
        { u"引子", Chapter::Section, false },
        { u"引言", Chapter::Section, false },
        { u"前言", Chapter::Section, false },
        { u"尾声", Chapter::Section, false },
        { u"尾聲", Chapter::Section, false },
        { u"后记", Chapter::Section, false },
        { u"後記", Chapter::Section, false },
        { u"后序", Chapter::Section, false },
        { u"终章", Chapter::Section, false },
        { u"終章", Chapter::Section, false },
        { u"番外", Chapter::Section, true },
        { u"序", Chapter::Section, false },
} };

constexpr std::array<Keyword, 6> EnglishKeywords{ {
        { u"prologue", Chapter::Section, false },
        { u"epilogue", Chapter::Section, false },
        { u"preface", Chapter::Section, false },
        { u"foreword", Chapter::Section, false },
        { u"afterword", Chapter::Section, false },
        { u"interlude", Chapter::Section, false },
} };

struct NumberedWord
{
    QStringView text;
    int level;
};

constexpr std::array<NumberedWord, 4> EnglishNumberedWords{ {
        { u"chapter", Chapter::Section },
        { u"part", Chapter::Volume },
        { u"book", Chapter::Volume },
        { u"volume", Chapter::Volume },
} };

constexpr std::array<QStringView, 28> NumberWords{ {
        u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine", u"ten",
        u"eleven", u"twelve", u"thirteen", u"fourteen", u"fifteen", u"sixteen", u"seventeen",
        u"eighteen", u"nineteen", u"twenty", u"thirty", u"forty", u"fifty", u"sixty",
        u"seventy", u"eighty", u"ninety", u"hundred",
} };

// What follows a heading's number or keyword: nothing, or a title after a separator.
bool isSeparatedTitle(QStringView rest)
{
    if (rest.isEmpty())
        return true;
    return (isSpace(rest.front()) || isOneOf(rest.front(), TitleSeparators))
            && !isOneOf(rest.back(), ClauseEnds);
}

bool hasSentencePunctuation(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isOneOf(c, SentencePunctuation); });
}

// A title straight after the number ("第一章风起云涌") reads as a heading only when it
// looks nothing like the rest of a sentence.
bool isGluedTitle(QStringView rest)
{
    return !isOneOf(rest.front(), Particles) && !hasSentencePunctuation(rest);
}

// "第八章完": the end of a chapter, not its start.
bool isEndMark(QStringView rest)
{
    return std::any_of(EndMarks.begin(), EndMarks.end(), [rest](QStringView mark) { return rest == mark; });
}

int numberedChineseHeading(QStringView line)
{
    qsizetype i = 1; // past 第
    while (i < line.size() && isSpace(line[i]))
        ++i;
    const qsizetype digits = i;
    while (i < line.size() && isOneOf(line[i], ChineseDigits))
        ++i;
    if (i == digits)
        return -1;
    while (i < line.size() && isSpace(line[i]))
        ++i;
    if (i == line.size())
        return -1;
    const int level = isOneOf(line[i], ChapterMarks) ? Chapter::Section
            : isOneOf(line[i], VolumeMarks)         ? Chapter::Volume
                                                    : -1;
    const QStringView rest = line.sliced(i + 1);
    if (level < 0 || !(isSeparatedTitle(rest) || isGluedTitle(rest)) || isEndMark(trimmed(rest)))
        return -1;
    return level;
}

// "卷一 风起": a volume named by its number after the word.
int volumeFirstHeading(QStringView line)
{
    qsizetype i = 1; // past 卷
    while (i < line.size() && isOneOf(line[i], ChineseDigits))
        ++i;
    return i > 1 && isSeparatedTitle(line.sliced(i)) ? int(Chapter::Volume) : -1;
}

int keywordHeading(QStringView line)
{
    for (const Keyword &keyword : ChineseKeywords) {
        if (!line.startsWith(keyword.text))
            continue;
        const QStringView rest = line.sliced(keyword.text.size());
        if (isSeparatedTitle(rest) || (keyword.takesGluedTitle && !hasSentencePunctuation(rest)))
            return keyword.level;
        return -1;
    }
    return -1;
}

// Where the heading may begin after a few words set apart by a space: past the space at or
// after `from`, or -1.
qsizetype afterPrefixWord(QStringView line, qsizetype from)
{
    const qsizetype end = qMin(line.size(), MaxPrefixLength + 1);
    qsizetype space = from;
    while (space < end && !isSpace(line[space]))
        ++space;
    if (space < 2 || space >= end || hasSentencePunctuation(line.first(space)))
        return -1;
    return skipSpaces(line.sliced(space)).data() - line.data();
}

// "网友上传章节 第八章 标题", "书名2－卷名 第一回 标题", "书名 相关内容 导言": a numbered
// heading or a keyword after a few words set apart by spaces.
int prefixedHeading(QStringView line)
{
    for (qsizetype start = afterPrefixWord(line, 0); start > 0 && start < line.size();
         start = afterPrefixWord(line, start)) {
        const QStringView rest = line.sliced(start);
        const int level = rest.startsWith(u'第') ? numberedChineseHeading(rest) : keywordHeading(rest);
        if (level >= 0)
            return level;
    }
    return -1;
}

// Whether a line that starts like no heading may still be one after a prefix: most lines
// of a book are passed over without a space near their start.
bool mayBePrefixedHeading(QStringView line)
{
    for (qsizetype start = afterPrefixWord(line, 0); start > 0 && start < line.size();
         start = afterPrefixWord(line, start)) {
        if (ChapterDetector::mayStartHeading(line[start]))
            return true;
    }
    return false;
}

int chineseHeading(QStringView line)
{
    // Some books put "正文" (the main text) before the first heading or every heading.
    if (line.startsWith(u"正文") && line.size() > 2 && isSpace(line[2]))
        line = skipSpaces(line.sliced(2));
    if (line.isEmpty())
        return -1;
    const int level = line.front() == u'第' ? numberedChineseHeading(line)
            : line.front() == u'卷'         ? volumeFirstHeading(line)
                                            : keywordHeading(line);
    return level >= 0 ? level : prefixedHeading(line);
}

QStringView leadingWord(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 0x80)
        ++i;
    return text.first(i);
}

bool isNumberWord(QStringView word)
{
    return std::any_of(NumberWords.begin(), NumberWords.end(), [word](QStringView number) {
        return word.compare(number, Qt::CaseInsensitive) == 0;
    });
}

// "XII" or "xii", not a word such as "Did" that happens to be spelt with the same letters.
bool isRomanNumeral(QStringView word)
{
    const auto allOf = [word](QStringView letters) {
        return std::all_of(word.begin(), word.end(), [letters](QChar c) { return letters.contains(c); });
    };
    return !word.isEmpty() && (allOf(u"IVXLCDM") || allOf(u"ivxlcdm"));
}

// The length of "12", "XII", "Twelve" or "Twenty-One" at the start of the text, or 0.
qsizetype englishNumberLength(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80)
        ++i;
    if (i > 0)
        return i;
    const QStringView word = leadingWord(text);
    if (isRomanNumeral(word))
        return word.size();
    if (!isNumberWord(word))
        return 0;
    const QStringView after = text.sliced(word.size());
    if (after.size() > 1 && (after.front() == u'-' || after.front() == u' ')) {
        const QStringView second = leadingWord(after.sliced(1));
        if (isNumberWord(second))
            return word.size() + 1 + second.size();
    }
    return word.size();
}

// After an English heading's number: nothing, a separator and a title, or a capitalised
// title ("Chapter 3 The Storm", not "Chapter 3 was the best one.").
bool isEnglishTitle(QStringView rest)
{
    if (rest.isEmpty() || rest == u".")
        return true;
    if (isSpace(rest.front())) {
        const QStringView title = skipSpaces(rest);
        if (!title.isEmpty() && title.front().isLower())
            return false;
        return !isOneOf(rest.back(), u".,;:");
    }
    return isOneOf(rest.front(), u":.-–—") && !isOneOf(rest.back(), u".,;");
}

int englishHeading(QStringView line)
{
    for (const NumberedWord &word : EnglishNumberedWords) {
        if (!line.startsWith(word.text, Qt::CaseInsensitive) || line.size() <= word.text.size()
            || !isSpace(line[word.text.size()]))
            continue;
        const QStringView numbered = skipSpaces(line.sliced(word.text.size()));
        const qsizetype number = englishNumberLength(numbered);
        if (number == 0 || !isEnglishTitle(numbered.sliced(number)))
            return -1;
        return word.level;
    }
    for (const Keyword &keyword : EnglishKeywords) {
        if (line.startsWith(keyword.text, Qt::CaseInsensitive))
            return isEnglishTitle(line.sliced(keyword.text.size())) ? keyword.level : -1;
    }
    return -1;
}

constexpr QStringView Openings = u"[(【〖（「『";
constexpr QStringView Closings = u"])】〗）」』";
constexpr QStringView Digits = u"0123456789０１２３４５６７８９";
constexpr QStringView ChineseNumerals = u"〇零一二三四五六七八九十百千两";
constexpr QStringView Quotes = u"“\"'‘「『—-(（";

constexpr qsizetype PassageNameLength = 16;
constexpr qsizetype LatinPassageNameLength = 24;

bool isOneOfDigits(QChar c)
{
    return isOneOf(c, Digits);
}

qsizetype digitsAt(QStringView text, qsizetype i = 0)
{
    const qsizetype start = i;
    while (i < text.size() && isOneOfDigits(text[i]))
        ++i;
    return i - start;
}

// "第6集团军　155英里　10个步兵师": a row of a table whose first cell starts like a heading.
bool isTableRow(QStringView line)
{
    int numberCells = 0;
    for (qsizetype i = 1; i < line.size(); ++i) {
        if (isSpace(line[i - 1]) && !isSpace(line[i]) && isOneOfDigits(line[i]))
            ++numberCells;
    }
    return numberCells >= 2;
}

// "[(第2章 了解自己)]" → "第2章 了解自己": the pairs of brackets around a whole line.
QStringView withoutEnclosingBrackets(QStringView line)
{
    while (line.size() > 2) {
        const qsizetype opening = Openings.indexOf(line.front());
        if (opening < 0 || line.back() != Closings[opening])
            break;
        line = trimmed(line.sliced(1, line.size() - 2));
    }
    return line;
}

// "一　醇贤亲王的一生" after an index such as "[1]": a number and a title.
bool isNumberedTitle(QStringView text)
{
    qsizetype i = digitsAt(text);
    while (i < text.size() && isOneOf(text[i], ChineseNumerals))
        ++i;
    if (i == 0 || i == text.size())
        return false;
    const QStringView title = skipSpaces(text.sliced(i + (isOneOf(text[i], TitleSeparators) ? 1 : 0)));
    const bool setApart = title.size() < text.size() - i; // by a space or a separator
    return setApart && !title.isEmpty() && !hasAnyOf(title, TitleBreakers);
}

int undecoratedLevel(QStringView line)
{
    return line.front().unicode() < 0x80 ? englishHeading(line) : chineseHeading(line);
}

// A heading dressed up: after a bullet ("●第二章"), inside brackets, after the book's name
// in 《》 or after an index in brackets ("[1]一　标题").
int decoratedLevel(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (isOneOf(line[i], Bullets) || isSpace(line[i])))
        ++i;
    line = line.sliced(i);
    if (line.size() > 2 && (line.front() == u'[' || line.front() == u'【') && digitsAt(line, 1) > 0) {
        const qsizetype close = 1 + digitsAt(line, 1);
        if (close < line.size() && (line[close] == u']' || line[close] == u'】')) {
            const QStringView rest = skipSpaces(line.sliced(close + 1));
            if (rest.isEmpty())
                return -1;
            const int level = undecoratedLevel(rest);
            return level >= 0 ? level : isNumberedTitle(rest) ? int(Chapter::Section) : -1;
        }
    }
    if (line.startsWith(u'《')) {
        const qsizetype close = line.indexOf(u'》');
        if (close > 0)
            line = skipSpaces(line.sliced(close + 1));
    }
    line = withoutEnclosingBrackets(line);
    return line.isEmpty() ? -1 : undecoratedLevel(line);
}

bool isBareHeading(QStringView title)
{
    if (title.endsWith(u'.'))
        title.chop(1);
    if (title.front().unicode() >= 0x80) {
        const bool numbered = title.front() == u'第' && !hasAnyOf(title, u" 　")
                && (isOneOf(title.back(), ChapterMarks) || isOneOf(title.back(), VolumeMarks));
        return numbered || std::any_of(ChineseKeywords.begin(), ChineseKeywords.end(),
                                       [title](const Keyword &keyword) { return keyword.text == title; });
    }
    for (const NumberedWord &word : EnglishNumberedWords) {
        if (title.startsWith(word.text, Qt::CaseInsensitive) && title.size() > word.text.size()) {
            const QStringView number = skipSpaces(title.sliced(word.text.size()));
            return englishNumberLength(number) == number.size();
        }
    }
    return std::any_of(EnglishKeywords.begin(), EnglishKeywords.end(), [title](const Keyword &keyword) {
        return title.compare(keyword.text, Qt::CaseInsensitive) == 0;
    });
}

// The title after a bare "CHAPTER I.": short, capitalised, no sentence, not indented as the
// book's paragraphs are while the heading is not, and not a site's name a download put there.
bool isTitleLine(QStringView line, QStringView heading)
{
    const QStringView text = trimmed(line);
    return !text.isEmpty() && text.size() <= ChapterDetector::MaxHeadingLength && hasLetter(text)
            && !(isSpace(line.front()) && !isSpace(heading.front())) && !text.front().isLower()
            && !isOneOf(text.front(), Quotes) && !hasAnyOf(text, TitleBreakers)
            && ChapterDetector::levelOf(text) < 0 && !LineCleaner::isWatermarkLine(text);
}

bool isKeywordHeading(QStringView title)
{
    return std::any_of(ChineseKeywords.begin(), ChineseKeywords.end(),
                       [title](const Keyword &keyword) { return title.startsWith(keyword.text); })
            || std::any_of(EnglishKeywords.begin(), EnglishKeywords.end(), [title](const Keyword &keyword) {
                   return title.startsWith(keyword.text, Qt::CaseInsensitive);
               });
}

// Builds the list of the headings a line shows by itself, leaving out a heading repeated on
// the next line and the runs of headings a table of contents makes.
class BookScan
{
public:
    explicit BookScan(const std::vector<QStringView> &lines) : m_lines(lines) { }

    std::vector<Chapter> chapters()
    {
        qsizetype offset = 0;
        for (m_line = 0; m_line < m_lines.size(); ++m_line) {
            addLine(m_lines[m_line], offset);
            offset += m_lines[m_line].size() + 1;
        }
        closeRun();
        withoutListedAgain();
        return std::move(m_chapters);
    }

    // A passage starts at the first line of text after every PassageLength characters.
    static std::vector<Chapter> passagesOf(const std::vector<QStringView> &lines)
    {
        std::vector<Chapter> passages;
        qsizetype offset = 0;
        qsizetype nextPassage = 0;
        for (QStringView line : lines) {
            const QStringView text = trimmed(line);
            if (offset >= nextPassage && !text.isEmpty()) {
                passages.push_back({ offset, 0, passageName(text), Chapter::Passage });
                nextPassage = offset + ChapterDetector::PassageLength;
            }
            offset += line.size() + 1;
        }
        return passages;
    }

private:
    void addLine(QStringView line, qsizetype offset)
    {
        const QStringView text = skipSpaces(line);
        if (text.isEmpty())
            return;
        if (m_line == m_titleLine)
            return;
        const bool mayBeHeading = text.size() <= MaxUntrimmedLength
                && (ChapterDetector::mayStartHeading(text.front()) || mayBePrefixedHeading(text));
        const QStringView title = mayBeHeading ? trimmed(text) : QStringView();
        const int level = !title.isEmpty() && title.size() <= ChapterDetector::MaxHeadingLength
                ? ChapterDetector::levelOf(title)
                : -1;
        if (level < 0) {
            // Before the book's text begins, a short line between two headings ("目录", a
            // chapter's sections) does not end a table of contents.
            m_seenProse = m_seenProse || isProse(trimmed(text));
            if (m_seenProse || ++m_linesAfterHeading > 1)
                closeRun();
            return;
        }
        m_linesAfterHeading = 0;
        if (m_runStart < m_chapters.size() && m_lastHeading == title)
            return;
        m_lastHeading = title;
        m_chapters.push_back({ offset, line.size(), titleWithTitleLine(line, title), level });
    }

    QString titleWithTitleLine(QStringView line, QStringView title)
    {
        if (!isBareHeading(title))
            return title.toString();
        for (size_t next = m_line + 1; next < m_lines.size() && next <= m_line + 2; ++next) {
            if (skipSpaces(m_lines[next]).isEmpty())
                continue;
            if (!isTitleLine(m_lines[next], line))
                break;
            m_titleLine = next;
            return title.toString() + u' ' + trimmed(m_lines[next]).toString();
        }
        return title.toString();
    }

    // A long run of headings lists the chapters; only its last one, followed by text, may be
    // a chapter of its own, with the volume it opens.
    void closeRun()
    {
        if (m_chapters.size() - m_runStart >= ContentsRunLength) {
            const auto last = m_chapters.end() - 1;
            const bool opensVolume = last->level == Chapter::Section && (last - 1)->level == Chapter::Volume;
            m_chapters.erase(m_chapters.begin() + qsizetype(m_runStart), opensVolume ? last - 1 : last);
            m_listEnds.push_back(m_chapters.size() - 1);
        }
        m_runStart = m_chapters.size();
    }

    // The last line of a table of contents followed by a preface is no chapter when the
    // chapter it names comes again later.
    void withoutListedAgain()
    {
        for (auto end = m_listEnds.rbegin(); end != m_listEnds.rend(); ++end) {
            const auto listed = m_chapters.begin() + qsizetype(*end);
            const bool comesAgain = std::any_of(listed + 1, m_chapters.end(), [&listed](const Chapter &chapter) {
                return chapter.title == listed->title;
            });
            if (comesAgain)
                m_chapters.erase(listed);
        }
    }

    // The passage's first words: whole words where words are spaced.
    static QString passageName(QStringView text)
    {
        const bool spaced = !isCjk(text.first(qMin(text.size(), PassageNameLength)));
        qsizetype end = spaced ? LatinPassageNameLength : PassageNameLength;
        if (text.size() <= end)
            return text.toString();
        if (spaced) {
            const qsizetype space = text.first(end + 1).lastIndexOf(u' ');
            if (space > 0)
                end = space;
        }
        return trimmed(text.first(end)).toString() + u'…';
    }

    const std::vector<QStringView> &m_lines;
    size_t m_line = 0;
    std::vector<Chapter> m_chapters;
    size_t m_runStart = 0;
    std::vector<size_t> m_listEnds;
    QStringView m_lastHeading;
    size_t m_titleLine = size_t(-1);
    bool m_seenProse = false;
    int m_linesAfterHeading = 0;
};

// Whether a family numbers on where another leaves off ("秦腔二十" then "二十一"): its
// first line's number follows that of the other's line before it.
bool continues(const HeadingFamily &later, const HeadingFamily &earlier)
{
    if (!later.isNumbered() || !earlier.isNumbered() || later.headings.empty())
        return false;
    const qsizetype start = later.headings.front().offset;
    const auto before = std::lower_bound(earlier.headings.begin(), earlier.headings.end(), start,
                                         [](const Chapter &heading, qsizetype at) { return heading.offset < at; });
    if (before == earlier.headings.begin())
        return false;
    const int previous = earlier.numbers[size_t(before - earlier.headings.begin()) - 1];
    return later.numbers.front() == previous + 1;
}

// The families of lines the book heads its chapters with besides the lines that are
// headings by themselves: where those number two chapters or more, only the same numbering
// without its 第 ("二回 …" after "第一回 …"); otherwise the book's most common family, with
// any family that numbers on where it leaves off.
std::vector<const HeadingFamily *> familiesToAdd(const std::vector<Chapter> &headings,
                                                 const std::vector<HeadingFamily> &families)
{
    const auto numberedSections = std::count_if(headings.begin(), headings.end(), [](const Chapter &heading) {
        return heading.level == Chapter::Section && !isKeywordHeading(heading.title);
    });
    std::vector<const HeadingFamily *> chosen;
    for (const HeadingFamily &family : families) {
        if (numberedSections >= 2 && family.form != HeadingFamily::Form::Unit)
            continue;
        chosen.push_back(&family);
        if (numberedSections < 2)
            break;
    }
    if (numberedSections < 2 && !chosen.empty()) {
        for (const HeadingFamily &family : families) {
            if (&family != chosen.front() && continues(family, *chosen.front()))
                chosen.push_back(&family);
        }
    }
    return chosen;
}

// Whether the family's lines head volumes of the chapters: each is followed by chapters
// before the next, and the chapters' numbers start again after it ("一、春" over "（1）晨"…).
bool encloses(const HeadingFamily &outer, const HeadingFamily &chapters)
{
    if (!outer.isNumbered() || outer.headings.size() >= chapters.headings.size() || outer.headings.size() < 2)
        return false;
    size_t restarted = 0;
    size_t chapter = 0;
    for (size_t volume = 0; volume < outer.headings.size(); ++volume) {
        while (chapter < chapters.headings.size() && chapters.headings[chapter].offset < outer.headings[volume].offset)
            ++chapter;
        const qsizetype nextVolume = volume + 1 < outer.headings.size() ? outer.headings[volume + 1].offset
                                                                        : std::numeric_limits<qsizetype>::max();
        if (chapter < chapters.headings.size() && chapters.headings[chapter].offset < nextVolume
            && chapters.numbers[chapter] <= 1)
            ++restarted;
    }
    return restarted * 4 >= outer.headings.size() * 3;
}

// The volumes a numbered family of chapters is grouped in, as a family of their own.
const HeadingFamily *volumesOver(const HeadingFamily &chapters, const std::vector<HeadingFamily> &families)
{
    if (!chapters.isNumbered())
        return nullptr;
    const auto volumes = std::find_if(families.begin(), families.end(), [&chapters](const HeadingFamily &family) {
        return &family != &chapters && encloses(family, chapters);
    });
    return volumes == families.end() ? nullptr : &*volumes;
}

// The headings with the family's other lines among them. Its lines that are headings by
// themselves were judged with the rest ("第一回" in a table of contents stays out).
std::vector<Chapter> withFamily(const std::vector<Chapter> &headings, const HeadingFamily &family)
{
    std::vector<Chapter> all;
    all.reserve(headings.size() + family.headings.size());
    std::copy_if(family.headings.begin(), family.headings.end(), std::back_inserter(all),
                 [](const Chapter &heading) { return ChapterDetector::levelOf(heading.title) < 0; });
    const auto ownLines = all.size();
    all.insert(all.end(), headings.begin(), headings.end());
    std::inplace_merge(all.begin(), all.begin() + qsizetype(ownLines), all.end(),
                       [](const Chapter &a, const Chapter &b) { return a.offset < b.offset; });
    return all;
}

// The headings listed before the chapters they name, as a table of contents in the book's
// own form does ("第一回　山门" then "二回　下山", the rest found as a family): another heading
// follows with no text between, only short lines such as the rest of the list, and the same
// title comes again later with its text after it. A bare
// "第一章" over "第一节" in every volume is never followed by text, and stays.
std::vector<Chapter> withoutListings(std::vector<Chapter> headings, const std::vector<QStringView> &lines)
{
    std::vector<bool> followedByText(headings.size(), true);
    size_t next = 0;
    qsizetype offset = 0;
    bool afterHeading = false;
    for (QStringView line : lines) {
        while (next < headings.size() && headings[next].offset < offset)
            ++next;
        if (next < headings.size() && headings[next].offset == offset) {
            if (afterHeading)
                followedByText[next - 1] = false;
            afterHeading = true;
        } else if (!isBlank(line) && isProse(trimmed(line))) {
            afterHeading = false;
        }
        offset += line.size() + 1;
    }
    QHash<QString, size_t> lastWithText;
    for (size_t i = 0; i < headings.size(); ++i) {
        if (followedByText[i])
            lastWithText.insert(headings[i].title, i);
    }
    std::vector<Chapter> kept;
    kept.reserve(headings.size());
    for (size_t i = 0; i < headings.size(); ++i) {
        const auto later = lastWithText.constFind(headings[i].title);
        if (followedByText[i] || later == lastWithText.cend() || *later < i)
            kept.push_back(std::move(headings[i]));
    }
    return kept;
}

}

std::vector<Chapter> ChapterDetector::detect(QStringView text)
{
    return detect(Paginator::paragraphsOf(text));
}

std::vector<Chapter> ChapterDetector::detect(const std::vector<QStringView> &lines)
{
    std::vector<Chapter> headings = BookScan(lines).chapters();
    const std::vector<HeadingFamily> families = HeadingFamilies::of(lines);
    for (const HeadingFamily *family : familiesToAdd(headings, families)) {
        headings = withFamily(headings, *family);
        if (const HeadingFamily *volumes = volumesOver(*family, families)) {
            HeadingFamily asVolumes = *volumes;
            for (Chapter &volume : asVolumes.headings)
                volume.level = Chapter::Volume;
            headings = withFamily(headings, asVolumes);
        }
    }
    return withoutListings(std::move(headings), lines);
}

std::vector<Chapter> ChapterDetector::passagesOf(const std::vector<QStringView> &lines)
{
    return BookScan::passagesOf(lines);
}

int ChapterDetector::levelOf(QStringView trimmedLine)
{
    if (trimmedLine.isEmpty() || isTableRow(trimmedLine))
        return -1;
    return decoratedLevel(trimmedLine);
}

bool ChapterDetector::mayStartHeading(QChar first)
{
    if (first.unicode() < 0x80)
        return first.isLetter() || first == u'[' || first == u'(';
    // Asked of nearly every line of a long book: a table answers at once.
    static const std::bitset<0x10000> headingStarts = [] {
        std::bitset<0x10000> starts;
        for (QStringView set : { QStringView(u"第正卷序楔引前尾后後番终終完プエ【〖（《出作译譯导導自代附致"), Bullets }) {
            for (QChar c : set)
                starts.set(c.unicode());
        }
        return starts;
    }();
    return headingStarts.test(first.unicode());
}

int ChapterDetector::chapterAt(const std::vector<Chapter> &chapters, qsizetype offset)
{
    const auto after = std::upper_bound(chapters.begin(), chapters.end(), offset,
                                        [](qsizetype at, const Chapter &chapter) { return at < chapter.offset; });
    return int(after - chapters.begin()) - 1;
}

bool ChapterDetector::isInHeading(const std::vector<Chapter> &chapters, qsizetype offset)
{
    const int index = chapterAt(chapters, offset);
    return index >= 0 && offset < chapters[size_t(index)].offset + chapters[size_t(index)].length;
}
