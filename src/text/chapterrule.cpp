/*
 * Turns a reader's choice of heading rule into a book's list of chapters, and stores that choice
 * as a short key. A rule is built from a kind, from a key (fromKey) or from family keys, and key()
 * writes it back with the same prefixes fromKey reads. contentsOf calls headingsIn, which uses
 * ChapterDetector::detect for automatic rules and for expressions too slow to finish. Where no
 * heading is found, contentsOf returns passages instead. Offsets count each line end as one
 * character, as in ChapterDetector.
 */
#include "chapterrule.h"

#include "headingfamilies.h"
#include "textlogging.h"

#include <algorithm>

#include <QDebug>

namespace {

const QString PresetPrefix = QStringLiteral("preset:");
const QString PatternPrefix = QStringLiteral("pattern:");
const QString FamiliesPrefix = QStringLiteral("families:");
// Joins family keys in a families key; fromKey splits on it with SkipEmptyParts, so empty keys are
// dropped.
constexpr QChar FamilySeparator = u'|';

// The body of a character class, put inside [%1] by presetPattern: two digit ranges, ASCII and
// full-width, then the Chinese numerals.
constexpr QStringView Numerals = u"0-9０-９零〇一二三四五六七八九十百千万两";

bool isSpace(QChar c)
{
    // Only space, tab and the ideographic space U+3000 count; other whitespace is left on a
    // trimmed line.
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

QStringView trimmed(QStringView line)
{
    while (!line.isEmpty() && isSpace(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && isSpace(line.back()))
        line.chop(1);
    return line;
}

}

// Only a Pattern rule keeps its text. A preset's expression comes from presetPattern through
// pattern(), so every kind but Automatic and Families gets a compiled expression here.
ChapterRule::ChapterRule(Kind kind, const QString &pattern)
    : m_kind(kind)
    , m_pattern(kind == Kind::Pattern ? pattern : QString())
{
    if (m_kind != Kind::Automatic && m_kind != Kind::Families)
        m_expression = UserPattern(this->pattern(), QRegularExpression::UseUnicodePropertiesOption);
}

// A Families rule with an empty list is not valid (isValid).
ChapterRule ChapterRule::ofFamilies(const QStringList &familyKeys)
{
    ChapterRule rule(Kind::Families);
    rule.m_families = familyKeys;
    return rule;
}

QList<ChapterRule::Kind> ChapterRule::kinds()
{
    return { Kind::Automatic, Kind::NumberedChapters, Kind::EnglishChapters, Kind::NumberedWithComma,
             Kind::LoneNumbers, Kind::Families, Kind::Pattern };
}

QString ChapterRule::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Automatic:
        return tr("自动识别");
    case Kind::NumberedChapters:
        return tr("“第…章”“第…回”“第…节”");
    case Kind::EnglishChapters:
        return tr("“Chapter N”");
    case Kind::NumberedWithComma:
        return tr("“一、”开头的行");
    case Kind::LoneNumbers:
        return tr("只有数字的行");
    case Kind::Families:
        return tr("书中找到的标题形式");
    case Kind::Pattern:
        return tr("正则表达式");
    }
    return {};
}

// The names kept in the key, which stay the same whatever the interface language.
QString ChapterRule::presetName(Kind kind)
{
    switch (kind) {
    case Kind::NumberedChapters:
        return QStringLiteral("numbered-chapters");
    case Kind::EnglishChapters:
        return QStringLiteral("english-chapters");
    case Kind::NumberedWithComma:
        return QStringLiteral("numbered-with-comma");
    case Kind::LoneNumbers:
        return QStringLiteral("lone-numbers");
    case Kind::Automatic:
    case Kind::Families:
    case Kind::Pattern:
        break;
    }
    return {};
}

QString ChapterRule::presetPattern(Kind kind)
{
    const QString numerals = Numerals.toString();
    switch (kind) {
    case Kind::NumberedChapters:
        // Prose that starts like a heading ("第三章里说过的事，…") goes on into a sentence.
        return QStringLiteral("^第[%1]+[章回节節](?!.*[，。！？；,.!?;])").arg(numerals);
    case Kind::EnglishChapters:
        return QStringLiteral("(?i)^chapter\\s+([0-9]+|[ivxlcdm]+)\\b");
    case Kind::NumberedWithComma:
        return QStringLiteral("^[%1]+、\\S").arg(numerals);
    case Kind::LoneNumbers:
        return QStringLiteral("^[0-9０-９]+$");
    case Kind::Automatic:
    case Kind::Families:
    case Kind::Pattern:
        break;
    }
    return {};
}

// A preset name no kind has, and any other key, including an empty one, gives the automatic rule.
ChapterRule ChapterRule::fromKey(const QString &key)
{
    if (key.startsWith(PatternPrefix))
        return ChapterRule(Kind::Pattern, key.mid(PatternPrefix.size()));
    if (key.startsWith(FamiliesPrefix))
        return ofFamilies(key.mid(FamiliesPrefix.size()).split(FamilySeparator, Qt::SkipEmptyParts));
    if (key.startsWith(PresetPrefix)) {
        const QString name = key.mid(PresetPrefix.size());
        for (Kind kind : kinds()) {
            // presetName is empty for Automatic, Families and Pattern, so "preset:" with an empty
            // name matches none of them.
            if (!presetName(kind).isEmpty() && presetName(kind) == name)
                return ChapterRule(kind);
        }
    }
    return ChapterRule();
}

QString ChapterRule::key() const
{
    switch (m_kind) {
    case Kind::Automatic:
        return QString();
    case Kind::Pattern:
        return PatternPrefix + m_pattern;
    case Kind::Families:
        return FamiliesPrefix + m_families.join(FamilySeparator);
    // The four presets, each written as "preset:" and its fixed name.
    default:
        return PresetPrefix + presetName(m_kind);
    }
}

QString ChapterRule::pattern() const
{
    return m_kind == Kind::Pattern ? m_pattern : presetPattern(m_kind);
}

bool ChapterRule::isValid() const
{
    if (m_kind == Kind::Families)
        return !m_families.isEmpty();
    // A Pattern rule with an empty expression is invalid even though it compiles.
    return m_kind == Kind::Automatic || (m_expression.isValid() && !m_expression.pattern().isEmpty());
}

std::vector<Chapter> ChapterRule::headingsIn(const std::vector<QStringView> &lines,
                                             const UserPattern::CancelCheck &isCancelled) const
{
    if (m_kind == Kind::Automatic)
        return ChapterDetector::detect(lines);
    std::optional<std::vector<Chapter>> headings = ownHeadingsIn(lines, isCancelled);
    if (headings)
        return std::move(*headings);
    // ownHeadingsIn gives nothing both when cancelled and when too slow. Checking cancellation
    // first means a cancelled search returns empty instead of starting automatic detection.
    if (UserPattern::isCancelled(isCancelled))
        return {};
    qCWarning(lcText) << "Chapter rule too slow, finding headings automatically:" << m_pattern;
    return ChapterDetector::detect(lines);
}

std::optional<std::vector<Chapter>> ChapterRule::ownHeadingsIn(const std::vector<QStringView> &lines,
                                                                const UserPattern::CancelCheck &isCancelled) const
{
    if (m_kind == Kind::Automatic)
        return ChapterDetector::detect(lines);
    if (m_kind == Kind::Families)
        return familyHeadingsIn(lines);
    std::vector<Chapter> headings;
    // An invalid rule finds no headings, so contentsOf gives the book passages.
    if (!isValid())
        return headings;
    qsizetype offset = 0;
    // Lines "ab" and "第一章" start at offsets 0 and 3: each line adds its size plus one for its line
    // end.
    for (QStringView line : lines) {
        if (UserPattern::isCancelled(isCancelled))
            return std::nullopt;
        const QStringView title = trimmed(line);
        // A line is tested in its trimmed form. It is skipped when that is empty or longer than
        // MaxHeadingLength (40), so a long line is never matched.
        if (!title.isEmpty() && title.size() <= ChapterDetector::MaxHeadingLength) {
            const UserPattern::Outcome outcome = m_expression.test(title);
            if (outcome == UserPattern::Outcome::TooSlow)
                return std::nullopt;
            if (outcome == UserPattern::Outcome::Match)
                headings.push_back({ offset, line.size(), title.toString(), Chapter::Section });
        }
        offset += line.size() + 1;
    }
    return headings;
}

// The chosen families' headings in the order of the book, a line two of them share once.
std::vector<Chapter> ChapterRule::familyHeadingsIn(const std::vector<QStringView> &lines) const
{
    std::vector<Chapter> headings;
    // Scans the whole book for families again on each call; the chosen keys only filter the
    // result.
    for (const HeadingFamily &family : HeadingFamilies::of(lines)) {
        if (m_families.contains(family.key()))
            headings.insert(headings.end(), family.headings.begin(), family.headings.end());
    }
    const auto byOffset = [](const Chapter &a, const Chapter &b) { return a.offset < b.offset; };
    // The stable sort keeps lines with equal offsets in the order the families came in, largest
    // family first. unique then keeps the first family's copy of a shared line.
    std::stable_sort(headings.begin(), headings.end(), byOffset);
    headings.erase(std::unique(headings.begin(), headings.end(),
                               [](const Chapter &a, const Chapter &b) { return a.offset == b.offset; }),
                   headings.end());
    return headings;
}

std::vector<Chapter> ChapterRule::contentsOf(const std::vector<QStringView> &lines,
                                             const UserPattern::CancelCheck &isCancelled) const
{
    std::vector<Chapter> headings = headingsIn(lines, isCancelled);
    // A cancelled search returns empty, not passages.
    if (headings.empty() && !UserPattern::isCancelled(isCancelled))
        return ChapterDetector::passagesOf(lines);
    return headings;
}
