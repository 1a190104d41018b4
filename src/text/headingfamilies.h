#ifndef HEADINGFAMILIES_H
#define HEADINGFAMILIES_H

#include "chapterdetector.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Lines of one form that a book may head its chapters with: a kind of numbering ("二回 …",
// "第一讲 …", "一　…", "一、…", "1.…", "（一）…", a number alone, "秦腔一") or of unnumbered title
// (after a mark such as "§", after a prefix the book repeats, or standing alone between
// blank lines).
struct HeadingFamily
{
    enum class Form {
        Unit,
        ChineseNumber,
        Enumerated,
        Parenthesised,
        Number,
        NumberTitled,
        TitleNumbered,
        Marked,
        Prefixed,
        Standalone
    };

    Form form = Form::Unit;
    // The unit of a Unit family ("回"), the title a TitleNumbered one repeats, the mark of a
    // Marked one ("§"), the prefix of a Prefixed one.
    QString mark;
    // The numbering one of its lines starts with ("二回", "一、", "1.", "（3）"), or the mark or
    // prefix; empty for titles standing alone.
    QString numbering;
    std::vector<Chapter> headings;
    // The number of each heading of a numbered family.
    std::vector<int> numbers;

    // Names the family the same way in every book, to be kept in a chapter rule.
    QString key() const;
    bool isNumbered() const { return form < Form::Marked; }
    // The titles of its first headings.
    QStringList examples(int count) const;
};

// Finds the families of heading lines a book has, on the evidence a reader uses: each line
// short, standing alone after the end of a paragraph (not in a list of its like) and
// followed by text; numbers that run in order through the book, where a skipped number or
// a new start at one in a new volume does not break the run; titles without numbers only
// where they recur at a chapter's distance and never as the same line again and again
// (a running head). A table of contents, a run of such lines with nothing between, is no
// family's evidence.
class HeadingFamilies
{
public:
    // The families found, those with most headings first.
    static std::vector<HeadingFamily> of(const std::vector<QStringView> &lines);

    // Fewer lines of a form than this are no evidence of chapters.
    static constexpr size_t MinimumHeadings = 3;
};

#endif
