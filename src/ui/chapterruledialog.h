#ifndef CHAPTERRULEDIALOG_H
#define CHAPTERRULEDIALOG_H

#include "chapterrule.h"
#include "headingfamilies.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace Ui {
class ChapterRuleDialog;
}

// Chooses how the headings of the open book are found: automatically, by a named kind of
// heading line, by one or two of the families of heading lines found in the book (listed
// with their count and first lines, one click to use), or by a regular expression of the
// reader's own. Whatever is chosen or typed
// is tried at once on the book, on a worker thread: the dialog lists the headings it finds
// and counts them, and says what is wrong with an expression that cannot be used or that is
// too slow. A trial still running when the rule changes or the dialog closes is stopped,
// without waiting for it; the rule can be chosen once it is tried.
class ChapterRuleDialog : public QDialog
{
    Q_OBJECT

public:
    // The book's text with "\n" line ends; the trials run on a copy of it.
    ChapterRuleDialog(const ChapterRule &current, QStringView bookText, QWidget *parent = nullptr);
    ~ChapterRuleDialog() override;

    ChapterRule chosenRule() const;
    // Whether the rule chosen has been tried; how many headings it found, -1 when it could not.
    bool isTried() const { return m_tried; }
    int headingCount() const { return m_headingCount; }

private:
    using Trial = std::optional<std::vector<Chapter>>;

    void showKind();
    void tryRule();
    void showTrial();
    void findFamilies();
    void showFamilies();
    void useCheckedFamilies();
    QStringList checkedFamilies() const;
    static QString nameOf(const HeadingFamily &family);

    Ui::ChapterRuleDialog *ui;
    QString m_text;
    QFutureWatcher<Trial> m_trial;
    QFutureWatcher<std::vector<HeadingFamily>> m_familySearch;
    QStringList m_currentFamilies;
    bool m_tried = false;
    int m_headingCount = -1;
};

#endif
