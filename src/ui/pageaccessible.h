#ifndef PAGEACCESSIBLE_H
#define PAGEACCESSIBLE_H

#include <QAccessibleWidget>

#include <utility>

class PageWidget;

// What a screen reader is told of the reading page: a read-only text named like the page
// label, its text the page as it is drawn, which it reads by character, word, sentence or
// line. The reader's caret is kept by the page, so that a turn puts it back at the start.
class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PageAccessible(PageWidget *page);

    // Hands Qt the interface for every page widget.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                         int *startOffset, int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    using QAccessibleWidget::text;

private:
    PageWidget *page() const;
    // The stretch of the text a boundary of the given kind puts the offset in.
    static std::pair<int, int> segmentAt(const QString &text, int offset,
                                         QAccessible::TextBoundaryType boundaryType);
    static std::pair<int, int> lineAt(const QString &text, int offset);
    static QString slice(const QString &text, std::pair<int, int> segment, int *startOffset,
                         int *endOffset);
};

#endif
