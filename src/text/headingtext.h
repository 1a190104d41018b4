#ifndef HEADINGTEXT_H
#define HEADINGTEXT_H

#include "chapterdetector.h"

#include <QChar>
#include <QStringView>

#include <algorithm>

// What the heading finders share: the marks headings are written with and the few string
// tests they ask of nearly every line of a book, kept cheap.
namespace HeadingText {

constexpr QStringView ChapterMarks = u"章回节節话話集篇讲講封幕";
constexpr QStringView VolumeMarks = u"卷部";
constexpr QStringView Bullets = u"●○◎◉◆◇■□★☆▲△▼▽►▶※•§";
// Any of these in a line makes it a sentence rather than a title.
constexpr QStringView TitleBreakers = u"。，；！？、.,;!?";
// A paragraph of text ends in one of these.
constexpr QStringView ParagraphEnds = u"。！？!?.…”」』\"'";

// QChar::isSpace() with the byte-order mark, without a table lookup for ideographs: asked of
// the first characters of nearly every line.
inline bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u == u' ' || (u >= u'\t' && u <= u'\r');
    if (u < 0x3000)
        return u == 0x85 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029
                || u == 0x202F || u == 0x205F;
    return u == 0x3000 || u == 0xFEFF;
}

// A plain search: QStringView::contains(QChar) goes through the general substring search,
// which costs far more on every line of a long book.
inline bool isOneOf(QChar c, QStringView set)
{
    const char16_t *const end = set.utf16() + set.size();
    return std::find(set.utf16(), end, c.unicode()) != end;
}

inline bool hasAnyOf(QStringView text, QStringView set)
{
    return std::any_of(text.begin(), text.end(), [set](QChar c) { return isOneOf(c, set); });
}

inline QStringView skipSpaces(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.sliced(i);
}

inline QStringView trimmed(QStringView line)
{
    line = skipSpaces(line);
    qsizetype end = line.size();
    while (end > 0 && isSpace(line[end - 1]))
        --end;
    return line.first(end);
}

inline bool isBlank(QStringView line)
{
    return skipSpaces(line).isEmpty();
}

inline bool hasLetter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// A line that ends a paragraph of text, or is too long to be anything else.
inline bool isProse(QStringView text)
{
    return text.size() > ChapterDetector::MaxHeadingLength || isOneOf(text.back(), ParagraphEnds);
}

inline bool isCjk(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
}

}

#endif
