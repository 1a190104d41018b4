#ifndef USERPATTERN_H
#define USERPATTERN_H

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

// A regular expression a reader wrote, run so that it cannot hang the reader: every match
// stops after a bounded amount of backtracking, and a pattern that needs more than that on
// a text is told apart as too slow for it rather than taken for one that does not match.
// Patterns like "(\S+)+章" backtrack exponentially on a line without a match; the bound
// stops them within a couple of milliseconds, while the rules readers write need a small
// share of it even on lines many thousands of characters long.
class UserPattern
{
public:
    // Asked between lines of a long job: true to stop.
    using CancelCheck = std::function<bool()>;
    enum class Outcome { NoMatch, Match, TooSlow };

    // How much backtracking one match may take, in PCRE2's count of match steps.
    static constexpr int MatchLimit = 100000;

    UserPattern() = default;
    explicit UserPattern(const QString &pattern,
                         QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);

    // The pattern as the reader wrote it.
    QString pattern() const { return m_pattern; }
    bool isValid() const { return m_expression.isValid(); }
    QString errorString() const { return m_expression.errorString(); }

    // Whether the pattern matches somewhere in the text.
    Outcome test(QStringView text) const;
    // Every match in the text, in order; nothing when one of them was too slow.
    std::optional<std::vector<QRegularExpressionMatch>> matchesIn(QStringView text) const;

    static bool isCancelled(const CancelCheck &check) { return check && check(); }

private:
    static QString limited(const QString &pattern);
    bool errorIsALimit(QStringView text) const;

    QString m_pattern;
    QRegularExpression m_expression;
};

#endif
