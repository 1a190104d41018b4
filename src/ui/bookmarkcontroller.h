#ifndef BOOKMARKCONTROLLER_H
#define BOOKMARKCONTROLLER_H

#include "bookmark.h"
#include "bookmarksdialog.h"

#include <QObject>

#include <optional>

class Library;
class Notice;
class QAction;
class PageWidget;
class QWidget;
class ReadingSession;

// The bookmarks of the book on show: marks and unmarks the page, shows whether the page on
// show holds one (on the page and as the check of the marking action), tells of each mark
// made or taken away in the notice over the page, the making with a way to take it back, and
// lists them to go to or remove.
class BookmarkController : public QObject
{
    Q_OBJECT

public:
    BookmarkController(ReadingSession *session, Library *library, PageWidget *pageWidget,
                       QAction *bookmarkAction, Notice *notice, QWidget *dialogParent);

    void toggleBookmark();
    void showBookmarks();

private:
    // Takes away the bookmark the last marking made, if it is still there.
    void undoBookmark();
    void showBookmarkState();
    std::optional<Bookmark> bookmarkOnPage() const;
    BookmarksDialog::Row rowOf(const Bookmark &bookmark) const;
    QString textAround(qint64 place, const QString &stored) const;

    ReadingSession *m_session;
    Library *m_library;
    PageWidget *m_pageWidget;
    QAction *m_bookmarkAction;
    Notice *m_notice;
    QAction *m_undoAction;
    std::optional<qint64> m_lastAdded;
    QWidget *m_dialogParent;
};

#endif
