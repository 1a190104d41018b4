#include "headingfamilies.h"

#include "headingnumbers.h"
#include "headingtext.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

using namespace HeadingText;

namespace {

// Lines longer than this are prose however they begin; not even trimmed.
constexpr qsizetype MaxUntrimmedLength = 3 * ChapterDetector::MaxHeadingLength;
constexpr qsizetype MaxStandaloneLength = 24;
constexpr qsizetype MaxLatinStandaloneLength = 60;
constexpr qsizetype MaxPrefixLength = 16;
constexpr qsizetype MaxDigits = 4;
constexpr qsizetype MaxNumerals = 6;
// Titles without numbers head pieces this long at least, by the median; titles after a
// mark or a prefix are surer, and may head shorter ones.
constexpr qsizetype MinimumPieceLength = 800;
constexpr qsizetype MinimumMarkedPieceLength = 200;
// The same unnumbered line this often is a running head, not a title; the same but for a page
// number, this often.
constexpr int RunningHeadRepeats = 3;
constexpr int NumberedRunningHeadRepeats = 10;

constexpr QStringView ChineseNumerals = u"〇零一二三四五六七八九十百千两";
constexpr QStringView NumberSeparators = u".．、";
constexpr QStringView UnitSeparators = u"：:、.．-－—·";
constexpr QStringView Quotes = u"“\"'‘「『—-(（";
constexpr QStringView LatinAbbreviations[] = { u"Mr", u"Mrs", u"Ms", u"Dr", u"St", u"Mt", u"Jr", u"Sr" };

using Form = HeadingFamily::Form;

// How a line is numbered, when it is.
struct Shape
{
    Form form;
    QChar mark; // the unit of a Unit line
    int number;
    qsizetype numberingLength;
};

bool isChineseNumeral(QChar c)
{
    return isOneOf(c, ChineseNumerals);
}

bool isUnit(QChar c)
{
    return isOneOf(c, ChapterMarks) || isOneOf(c, VolumeMarks);
}

qsizetype runEnd(QStringView text, qsizetype i, bool (*belongs)(QChar))
{
    while (i < text.size() && belongs(text[i]))
        ++i;
    return i;
}

bool isTitle(QStringView title)
{
    return !hasAnyOf(title, TitleBreakers) && !title.endsWith(u'：') && !title.endsWith(u':');
}

// "第一回 …" and "二回 …": a number and a unit, where only 第 lets the title follow unparted.
std::optional<Shape> unitShape(QStringView text, qsizetype numberStart, qsizetype numberEnd, int number)
{
    const QStringView afterNumber = skipSpaces(text.sliced(numberEnd));
    if (afterNumber.isEmpty() || !isUnit(afterNumber.front()))
        return std::nullopt;
    const QStringView title = afterNumber.sliced(1);
    const bool parted = title.isEmpty() || isSpace(title.front()) || isOneOf(title.front(), UnitSeparators);
    const bool headingOfItsOwn = numberStart > 0 ? ChapterDetector::levelOf(text) >= 0
                                                 : parted && isTitle(skipSpaces(title.sliced(parted && !title.isEmpty() ? 1 : 0)));
    if (!headingOfItsOwn)
        return std::nullopt;
    return Shape{ Form::Unit, afterNumber.front(), number, text.size() - title.size() };
}

// "1", "一", "1.…", "8、…", "1 …", "一　…", "一、…".
std::optional<Shape> bareNumberShape(QStringView text, qsizetype numberEnd, bool digits, int number)
{
    const QStringView rest = text.sliced(numberEnd);
    if (rest.isEmpty())
        return Shape{ digits ? Form::Number : Form::ChineseNumber, QChar(), number, numberEnd };
    const bool separated = isOneOf(rest.front(), NumberSeparators);
    if (!separated && !isSpace(rest.front()))
        return std::nullopt;
    const QStringView title = skipSpaces(rest.sliced(separated ? 1 : 0));
    if (title.isEmpty() || HeadingNumbers::isDigit(title.front()) || !isTitle(title))
        return std::nullopt;
    const Form form = digits ? Form::NumberTitled : separated ? Form::Enumerated : Form::ChineseNumber;
    return Shape{ form, QChar(), number, numberEnd + (separated ? 1 : 0) };
}

// "（一）…", "(3)…".
std::optional<Shape> parenthesisedShape(QStringView text)
{
    const bool digits = text.size() > 1 && HeadingNumbers::isDigit(text[1]);
    const qsizetype end = runEnd(text, 1, digits ? HeadingNumbers::isDigit : isChineseNumeral);
    if (end == 1 || end >= text.size() || (text[end] != u')' && text[end] != u'）'))
        return std::nullopt;
    if (!isTitle(text.sliced(end + 1)))
        return std::nullopt;
    return Shape{ Form::Parenthesised, QChar(), HeadingNumbers::valueOf(text.sliced(1, end - 1)), end + 1 };
}

std::optional<Shape> numberedShape(QStringView text)
{
    if (text.front() == u'(' || text.front() == u'（')
        return parenthesisedShape(text);
    const qsizetype numberStart = text.front() == u'第' ? skipSpaces(text.sliced(1)).data() - text.data() : 0;
    if (numberStart >= text.size())
        return std::nullopt;
    const bool digits = HeadingNumbers::isDigit(text[numberStart]);
    const qsizetype numberEnd = runEnd(text, numberStart, digits ? HeadingNumbers::isDigit : isChineseNumeral);
    if (numberEnd == numberStart || numberEnd - numberStart > (digits ? MaxDigits : MaxNumerals))
        return std::nullopt;
    const int number = HeadingNumbers::valueOf(text.sliced(numberStart, numberEnd - numberStart));
    if (std::optional<Shape> unit = unitShape(text, numberStart, numberEnd, number))
        return unit;
    return numberStart > 0 ? std::nullopt : bareNumberShape(text, numberEnd, digits, number);
}

// "秦腔一", "高卢战记 01": a title the book repeats with the number of each part after it.
std::optional<Shape> titleNumberedShape(QStringView text)
{
    const bool digits = HeadingNumbers::isDigit(text.back());
    qsizetype numberStart = text.size();
    while (numberStart > 0 && (digits ? HeadingNumbers::isDigit(text[numberStart - 1]) : isChineseNumeral(text[numberStart - 1])))
        --numberStart;
    const qsizetype numberLength = text.size() - numberStart;
    if (numberLength == 0 || numberLength > (digits ? MaxDigits : MaxNumerals))
        return std::nullopt;
    const QStringView title = trimmed(text.first(numberStart));
    if (title.size() < 2 || title.size() > MaxPrefixLength || !isTitle(title)
        || std::any_of(title.begin(), title.end(), HeadingNumbers::isDigit))
        return std::nullopt;
    return Shape{ Form::TitleNumbered, QChar(), HeadingNumbers::valueOf(text.sliced(numberStart)), numberStart };
}

// A line without its decoration: the bullets or marks around it ("●1.标题●", "§标题") and
// "正文" (the main text) before its number. The first mark is kept.
QStringView undecorated(QStringView text, QChar *mark)
{
    while (!text.isEmpty() && isOneOf(text.front(), Bullets)) {
        if (mark->isNull())
            *mark = text.front();
        text = skipSpaces(text.sliced(1));
    }
    while (!text.isEmpty() && isOneOf(text.back(), Bullets))
        text = trimmed(text.chopped(1));
    if (text.startsWith(u"正文") && text.size() > 2 && isSpace(text[2]))
        text = skipSpaces(text.sliced(2));
    return text;
}

// Titles that stand alone may hold the full stop of "Mr." or "St." but no sentence.
bool isLatinTitle(QStringView title)
{
    if (isOneOf(title.back(), TitleBreakers))
        return false;
    for (qsizetype i = title.indexOf(u'.'); i >= 0; i = title.indexOf(u'.', i + 1)) {
        qsizetype word = i;
        while (word > 0 && title[word - 1].isLetter())
            --word;
        const QStringView before = title.sliced(word, i - word);
        if (std::none_of(std::begin(LatinAbbreviations), std::end(LatinAbbreviations),
                         [before](QStringView abbreviation) { return before == abbreviation; }))
            return false;
    }
    return !hasAnyOf(title, u",;!?:");
}

// A paragraph of text ends, or a short line without a sentence in it (another heading).
bool endsParagraph(QStringView text)
{
    return isOneOf(text.back(), ParagraphEnds)
            || (text.size() <= ChapterDetector::MaxHeadingLength && !hasAnyOf(text, TitleBreakers));
}

struct Candidate
{
    size_t line;
    qsizetype offset;
    int number;
    size_t previousText; // the line of text before, or the number of lines
    size_t nextText;     // the line of text after, or the number of lines
};

struct Group
{
    Form form;
    QString mark;
    QString numbering;
    std::vector<Candidate> candidates;
};

class FamilyScan
{
public:
    explicit FamilyScan(const std::vector<QStringView> &lines) : m_lines(lines) { }

    std::vector<HeadingFamily> families()
    {
        qsizetype offset = 0;
        for (m_line = 0; m_line < m_lines.size(); ++m_line) {
            noteLine(offset);
            offset += m_lines[m_line].size() + 1;
        }
        std::vector<HeadingFamily> found;
        for (auto &[key, group] : m_groups) {
            if (std::optional<HeadingFamily> family = familyOf(group))
                found.push_back(std::move(*family));
        }
        std::stable_sort(found.begin(), found.end(), [](const HeadingFamily &a, const HeadingFamily &b) {
            return a.headings.size() > b.headings.size();
        });
        return found;
    }

private:
    void noteLine(qsizetype offset)
    {
        const QStringView line = m_lines[m_line];
        if (line.size() > MaxUntrimmedLength)
            return;
        const QStringView text = trimmed(line);
        if (text.isEmpty() || text.size() > ChapterDetector::MaxHeadingLength)
            return;
        QChar mark;
        const QStringView title = undecorated(text, &mark);
        if (title.isEmpty())
            return;
        if (const std::optional<Shape> shape = numberedShape(title)) {
            const QString unit = shape->form == Form::Unit ? QString(shape->mark) : QString();
            add(shape->form, unit, text.first(title.data() - text.data() + shape->numberingLength), offset,
                shape->number);
            return;
        }
        if (const std::optional<Shape> shape = titleNumberedShape(title)) {
            const QString repeated = trimmed(title.first(shape->numberingLength)).toString();
            add(Form::TitleNumbered, repeated, repeated, offset, shape->number);
            return;
        }
        if (!mark.isNull())
            add(Form::Marked, QString(mark), QString(mark), offset, 0);
        if (isStandalone(title))
            add(Form::Standalone, QString(), QString(), offset, 0);
        const QStringView prefix = prefixOf(title);
        if (!prefix.isEmpty())
            add(Form::Prefixed, prefix.toString(), prefix.toString(), offset, 0);
    }

    void add(Form form, const QString &mark, QStringView numbering, qsizetype offset, int number)
    {
        Group &group = m_groups[{ form, mark }];
        if (group.candidates.empty())
            group = { form, mark, QString(), {} };
        if (group.candidates.size() == 1)
            group.numbering = trimmed(numbering).toString();
        group.candidates.push_back({ m_line, offset, number, previousTextLine(m_line), nextTextLine(m_line) });
    }

    // A title standing alone: a blank line on each side and the text it heads after it.
    bool isStandalone(QStringView title) const
    {
        if ((m_line > 0 && !isBlank(m_lines[m_line - 1])) || m_line + 1 >= m_lines.size()
            || !isBlank(m_lines[m_line + 1]))
            return false;
        const bool cjk = isCjk(title);
        if (title.size() > (cjk ? MaxStandaloneLength : MaxLatinStandaloneLength) || !hasLetter(title)
            || isOneOf(title.front(), Quotes) || hasAnyOf(title, u"：:…") || !(cjk ? isTitle(title) : isLatinTitle(title)))
            return false;
        const size_t next = nextTextLine(m_line);
        return next < m_lines.size() && isProse(trimmed(m_lines[next]));
    }

    // "某书 导言": the first word of a title in Chinese set apart by a space, which a book
    // repeating its own name before every title shares between them.
    static QStringView prefixOf(QStringView title)
    {
        if (!isCjk(title.first(1)))
            return {};
        const qsizetype space = std::find_if(title.begin(), title.end(), [](QChar c) { return isSpace(c); }) - title.begin();
        if (space < 2 || space > MaxPrefixLength || space == title.size())
            return {};
        const QStringView prefix = title.first(space);
        return isTitle(prefix) && isTitle(skipSpaces(title.sliced(space))) ? prefix : QStringView();
    }

    size_t nextTextLine(size_t line) const
    {
        do
            ++line;
        while (line < m_lines.size() && isBlank(m_lines[line]));
        return line;
    }

    size_t previousTextLine(size_t line) const
    {
        while (line > 0 && isBlank(m_lines[line - 1]))
            --line;
        return line == 0 ? m_lines.size() : line - 1;
    }

    // Whether two candidates are neighbours in a list or a table of contents: lines of one
    // kind with no text between, counting on where they are numbered ("八　…" then "一　…"
    // ends a table of contents and starts the first chapter).
    static bool areListed(const Candidate &first, const Candidate &second, bool numbered)
    {
        return first.nextText == second.line && (!numbered || second.number == first.number + 1);
    }

    // The candidates that stand alone: after the end of a paragraph (a blank line on each
    // side does for a title), before text, and not in a list. The others count against them,
    // each list once however long.
    std::vector<Candidate> standingAlone(const Group &group, size_t *against) const
    {
        const std::vector<Candidate> &candidates = group.candidates;
        const bool numbered = group.form < Form::Marked;
        std::vector<Candidate> alone;
        *against = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Candidate &candidate = candidates[i];
            const bool listedAfter = i > 0 && areListed(candidates[i - 1], candidate, numbered);
            const bool listedBefore = i + 1 < candidates.size() && areListed(candidate, candidates[i + 1], numbered);
            const bool afterParagraph = group.form == Form::Standalone || candidate.previousText == m_lines.size()
                    || (i > 0 && candidates[i - 1].line == candidate.previousText)
                    || endsParagraph(trimmed(m_lines[candidate.previousText]));
            if (listedBefore || listedAfter)
                *against += listedAfter ? 0 : 1;
            else if (afterParagraph && candidate.nextText < m_lines.size())
                alone.push_back(candidate);
            else
                ++*against;
        }
        return alone;
    }

    // Numbers go up one at a time, now and then skipping one, and start again at one (or
    // nought) in a new volume.
    static bool isCountedUp(const std::vector<Candidate> &headings)
    {
        size_t inOrder = 0;
        for (size_t i = 1; i < headings.size(); ++i) {
            const int step = headings[i].number - headings[i - 1].number;
            const bool startsAgain = headings[i].number <= 1 && headings[i - 1].number > 1;
            if (step == 1 || step == 2 || startsAgain)
                ++inOrder;
        }
        return inOrder * 4 >= (headings.size() - 1) * 3;
    }

    // A running head without the page number and the spaces a conversion put in it
    // ("２译　者　引　言", "译　者　引　言３").
    QString withoutPageNumber(const Candidate &title) const
    {
        QString head = trimmed(m_lines[title.line]).toString();
        head.removeIf([](QChar c) { return isSpace(c) || HeadingNumbers::isDigit(c); });
        return head;
    }

    // Leaves out the lines repeated as running heads.
    std::vector<Candidate> withoutRunningHeads(std::vector<Candidate> titles) const
    {
        QHash<QStringView, int> repeats;
        QHash<QString, int> numberedRepeats;
        for (const Candidate &title : titles) {
            ++repeats[trimmed(m_lines[title.line])];
            ++numberedRepeats[withoutPageNumber(title)];
        }
        titles.erase(std::remove_if(titles.begin(), titles.end(),
                                    [&](const Candidate &title) {
                                        return repeats.value(trimmed(m_lines[title.line])) >= RunningHeadRepeats
                                                || numberedRepeats.value(withoutPageNumber(title))
                                                >= NumberedRunningHeadRepeats;
                                    }),
                     titles.end());
        return titles;
    }

    static bool areAChapterApart(const std::vector<Candidate> &titles, qsizetype minimumPiece)
    {
        std::vector<qsizetype> gaps;
        for (size_t i = 1; i < titles.size(); ++i)
            gaps.push_back(titles[i].offset - titles[i - 1].offset);
        std::nth_element(gaps.begin(), gaps.begin() + qsizetype(gaps.size() / 2), gaps.end());
        return gaps[gaps.size() / 2] >= minimumPiece;
    }

    std::optional<HeadingFamily> familyOf(const Group &group) const
    {
        const bool numbered = group.form < Form::Marked;
        size_t against = 0;
        std::vector<Candidate> headings = standingAlone(group, &against);
        if (headings.size() < HeadingFamilies::MinimumHeadings || headings.size() < against)
            return std::nullopt;
        if (!numbered)
            headings = withoutRunningHeads(std::move(headings));
        const qsizetype minimumPiece = group.form == Form::Standalone ? MinimumPieceLength : MinimumMarkedPieceLength;
        if (headings.size() < HeadingFamilies::MinimumHeadings
            || !(numbered ? isCountedUp(headings) : areAChapterApart(headings, minimumPiece)))
            return std::nullopt;
        const int level = group.form == Form::Unit && isOneOf(group.mark.front(), VolumeMarks) ? Chapter::Volume
                                                                                               : Chapter::Section;
        HeadingFamily family{ group.form, group.mark, group.numbering, {}, {} };
        family.headings.reserve(headings.size());
        for (const Candidate &heading : headings) {
            const QStringView line = m_lines[heading.line];
            family.headings.push_back({ heading.offset, line.size(), trimmed(line).toString(), level });
            if (numbered)
                family.numbers.push_back(heading.number);
        }
        return family;
    }

    const std::vector<QStringView> &m_lines;
    size_t m_line = 0;
    std::map<std::pair<Form, QString>, Group> m_groups;
};

}

QString HeadingFamily::key() const
{
    static const char *const names[] = { "unit",          "chinese-number", "enumerated", "parenthesised",
                                         "number",        "number-titled",  "title-numbered", "marked",
                                         "prefixed",      "standalone" };
    const QString name = QString::fromLatin1(names[int(form)]);
    return mark.isEmpty() ? name : name + u':' + mark;
}

QStringList HeadingFamily::examples(int count) const
{
    QStringList titles;
    for (size_t i = 0; i < headings.size() && titles.size() < count; ++i)
        titles << headings[i].title;
    return titles;
}

std::vector<HeadingFamily> HeadingFamilies::of(const std::vector<QStringView> &lines)
{
    return FamilyScan(lines).families();
}
