#ifndef CHAPTERRULE_H
#define CHAPTERRULE_H

#include "chapterdetector.h"
#include "userpattern.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// How a book's headings are found: automatically (ChapterDetector), by one of a few named
// kinds of heading line, by the families of heading lines found in the book that the reader
// picked (HeadingFamilies), or by a regular expression of the reader's own, which a line with
// its surrounding spaces trimmed must match somewhere. A line longer than a heading can be
// is never one. A book in which the rule finds no heading gets passages, as without a rule;
// one for which the expression is too slow has its headings found automatically.
// Kept as a short key: empty for automatic, "preset:<name>", "families:<key>|<key>" or
// "pattern:<expression>".
class ChapterRule
{
    Q_DECLARE_TR_FUNCTIONS(ChapterRule)

public:
    enum class Kind { Automatic, NumberedChapters, EnglishChapters, NumberedWithComma, LoneNumbers, Families, Pattern };

    ChapterRule() = default;
    explicit ChapterRule(Kind kind, const QString &pattern = QString());
    // The headings of these families (HeadingFamily::key) of the book.
    static ChapterRule ofFamilies(const QStringList &familyKeys);

    static ChapterRule fromKey(const QString &key);
    QString key() const;
    // The kinds a reader chooses from, Pattern last, and how each is named.
    static QList<Kind> kinds();
    static QString nameOf(Kind kind);

    Kind kind() const { return m_kind; }
    QStringList families() const { return m_families; }
    // The expression lines are matched with; empty for automatic detection.
    QString pattern() const;
    // Whether the rule can find headings: automatic, or an expression that compiles.
    bool isValid() const;
    QString error() const { return m_expression.errorString(); }

    // The headings the rule finds, or those found automatically when its expression is too
    // slow. Once isCancelled says so, it stops, finding none.
    std::vector<Chapter> headingsIn(const std::vector<QStringView> &lines,
                                    const UserPattern::CancelCheck &isCancelled = {}) const;
    // The headings the rule itself finds; nothing when its expression is too slow for one of
    // the lines, or when isCancelled stopped it.
    std::optional<std::vector<Chapter>> ownHeadingsIn(const std::vector<QStringView> &lines,
                                                      const UserPattern::CancelCheck &isCancelled = {}) const;
    // The contents of a book: the headings the rule finds (headingsIn), or passages where it
    // finds none (ChapterDetector::passagesOf). The one list the reader leads through a book
    // by, in the window and on the command line alike. Stopped by isCancelled, it is empty.
    std::vector<Chapter> contentsOf(const std::vector<QStringView> &lines,
                                    const UserPattern::CancelCheck &isCancelled = {}) const;

    bool operator==(const ChapterRule &other) const { return key() == other.key(); }
    bool operator!=(const ChapterRule &other) const { return !(*this == other); }

private:
    static QString presetPattern(Kind kind);
    static QString presetName(Kind kind);

    std::vector<Chapter> familyHeadingsIn(const std::vector<QStringView> &lines) const;

    Kind m_kind = Kind::Automatic;
    QString m_pattern; // the reader's own, for Pattern
    QStringList m_families;
    UserPattern m_expression;
};

#endif
