/*
 * Tells assistive technology about the page widget as a read-only, multi-line text. Every text
 * query fetches the page's readableText afresh, so offsets always refer to what the page shows
 * now. segmentAt turns an offset and a boundary kind into a half-open range; textAtOffset,
 * textBeforeOffset and textAfterOffset step through those ranges, and slice both reports a range
 * and cuts it out. The caret is stored by the page widget and only clamped here, while selection,
 * geometry and attributes report nothing.
 */
#include "pageaccessible.h"

#include "pagewidget.h"

#include <QTextBoundaryFinder>

PageAccessible::PageAccessible(PageWidget *page)
    : QAccessibleWidget(page, QAccessible::EditableText)
{
}

QAccessibleInterface *PageAccessible::create(const QString &className, QObject *object)
{
    auto *page = qobject_cast<PageWidget *>(object);
    // qobject_cast would also accept subclasses, but the class name must be exactly PageWidget's;
    // for anything else null is returned so that other factories can answer.
    if (!page || className != QLatin1String(PageWidget::staticMetaObject.className()))
        return nullptr;
    return new PageAccessible(page);
}

PageWidget *PageAccessible::page() const
{
    return static_cast<PageWidget *>(widget());
}

void *PageAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The text interface is this object itself; every other interface type is left to the widget
    // base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PageAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The role is EditableText, but the state marks it read-only, so it is read as text and not
    // typed into.
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

// The page's text is read, not chosen from: there is never a selection.
void PageAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int PageAccessible::selectionCount() const
{
    return 0;
}

void PageAccessible::addSelection(int, int)
{
}

void PageAccessible::removeSelection(int)
{
}

void PageAccessible::setSelection(int, int, int)
{
}

int PageAccessible::cursorPosition() const
{
    // The stored caret may lie past a page that has since become shorter, so it is clamped to the
    // current length.
    return qMin(page()->readingCursor(), characterCount());
}

void PageAccessible::setCursorPosition(int position)
{
    // Example: position 500 on a 300-character page stores 300.
    page()->setReadingCursor(qBound(0, position, characterCount()));
}

QString PageAccessible::text(int startOffset, int endOffset) const
{
    const QString text = page()->readableText();
    const int start = qBound(0, startOffset, int(text.size()));
    // A negative end means the text's end; the end is never below the start, so text(4, 2) gives
    // an empty string rather than a negative length.
    const int end = endOffset < 0 ? int(text.size()) : qBound(start, endOffset, int(text.size()));
    return text.sliced(start, end - start);
}

int PageAccessible::characterCount() const
{
    return int(page()->readableText().size());
}

QString PageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int *startOffset, int *endOffset) const
{
    const QString text = page()->readableText();
    return slice(text, segmentAt(text, offset, boundaryType), startOffset, endOffset);
}

QString PageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    const QString text = page()->readableText();
    const int start = segmentAt(text, offset, boundaryType).first;
    if (start <= 0)
        return slice(text, { 0, 0 }, startOffset, endOffset);
    // The previous segment is the one holding the character just before this segment's start.
    return slice(text, segmentAt(text, start - 1, boundaryType), startOffset, endOffset);
}

QString PageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    const QString text = page()->readableText();
    const int end = segmentAt(text, offset, boundaryType).second;
    if (end >= text.size())
        return slice(text, { int(text.size()), int(text.size()) }, startOffset, endOffset);
    return slice(text, segmentAt(text, end, boundaryType), startOffset, endOffset);
}

// An offset at the text's end lies in no segment: it gives an empty one there.
std::pair<int, int> PageAccessible::segmentAt(const QString &text, int offset,
                                              QAccessible::TextBoundaryType boundaryType)
{
    const int size = int(text.size());
    // A negative offset also yields the empty segment at the end.
    if (offset < 0 || offset >= size)
        return { size, size };
    if (boundaryType == QAccessible::NoBoundary)
        return { 0, size };
    // Paragraphs are treated as lines.
    if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary)
        return lineAt(text, offset);
    // Character and any other boundary kind fall back to grapheme clusters, so a combined
    // character is never split.
    QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
    if (boundaryType == QAccessible::WordBoundary)
        finderType = QTextBoundaryFinder::Word;
    else if (boundaryType == QAccessible::SentenceBoundary)
        finderType = QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(finderType, text);
    finder.setPosition(offset);
    // Example: in "hello world" with word boundaries, offset 2 is not a boundary, so the start is
    // 0 and the next boundary gives 5. A missing previous boundary is returned as -1, and qMax
    // lifts it to 0.
    const int start = finder.isAtBoundary() ? offset : int(finder.toPreviousBoundary());
    finder.setPosition(offset);
    const int end = int(finder.toNextBoundary());
    return { qMax(start, 0), end < 0 ? size : end };
}

// Every line of the page, its line end with it.
std::pair<int, int> PageAccessible::lineAt(const QString &text, int offset)
{
    // Example: in "ab\ncd", offset 4 finds the newline at 2 and ends at the text's end, giving (3,
    // 5); offset 2, on the newline itself, gives (0, 3).
    const int start = int(text.lastIndexOf(u'\n', offset - 1)) + 1;
    const int lineEnd = int(text.indexOf(u'\n', offset));
    return { start, lineEnd < 0 ? int(text.size()) : lineEnd + 1 };
}

QString PageAccessible::slice(const QString &text, std::pair<int, int> segment, int *startOffset,
                              int *endOffset)
{
    *startOffset = segment.first;
    *endOffset = segment.second;
    // Every segment passed in comes from segmentAt or lies at 0 or the text's end, so it always
    // fits within the text.
    return text.sliced(segment.first, segment.second - segment.first);
}

// Where the characters lie on the page is not told: the reader does not point at them.
QRect PageAccessible::characterRect(int) const
{
    return {};
}

int PageAccessible::offsetAtPoint(const QPoint &) const
{
    // -1 means no character lies at the point.
    return -1;
}

void PageAccessible::scrollToSubstring(int, int)
{
}

QString PageAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    // No attributes are reported, over an empty run at the offset.
    return {};
}
