/*
 * Keeps the bookmark of the page on show in step with the session and the library. Toggling asks
 * the library for a mark within the current page's span of offsets, then removes that mark or adds
 * one, and redraws the state. The list dialog builds its rows through rowOf, which takes chapter
 * titles and page numbers from the pages cut so far and falls back to the stored snippet past
 * them. m_lastAdded holds only the mark the last toggle made. A removal by toggle clears it, so
 * undo cannot take away anything else.
 */
#include "bookmarkcontroller.h"

#include "bookmarksdialog.h"
#include "library.h"
#include "notice.h"
#include "pagewidget.h"
#include "paginator.h"
#include "readingsession.h"

#include <QAction>

namespace {

// A snippet is cut to this many characters and starts up to SnippetLead characters before the
// mark's place, so the reader sees a little of what leads into it.
constexpr qsizetype SnippetLength = 40;
constexpr qsizetype SnippetLead = 8;

}

BookmarkController::BookmarkController(ReadingSession *session, Library *library,
                                       PageWidget *pageWidget, QAction *bookmarkAction,
                                       Notice *notice, QWidget *dialogParent)
    : QObject(dialogParent)
    , m_session(session)
    , m_library(library)
    , m_pageWidget(pageWidget)
    , m_bookmarkAction(bookmarkAction)
    , m_notice(notice)
    , m_undoAction(new QAction(this))
    , m_dialogParent(dialogParent)
{
    // The undo action goes to the notice with each new mark, and its trigger takes that mark away.
    connect(m_undoAction, &QAction::triggered, this, &BookmarkController::undoBookmark);
    // Each page turn or jump redraws whether the new page holds a mark.
    connect(m_session, &ReadingSession::positionChanged, this, &BookmarkController::showBookmarkState);
}

std::optional<Bookmark> BookmarkController::bookmarkOnPage() const
{
    // With no book open there are no pages to index.
    if (m_session->state() == ReadingSession::State::Empty)
        return std::nullopt;
    // The library is asked for a mark between the page's first offset and its end. For example, a
    // page starting at 1200 with 800 characters asks for 1200 to 2000.
    const qsizetype start = Paginator::offsetOfPage(m_session->pages(), m_session->page());
    const qsizetype pageLength = m_session->pages().at(m_session->page()).size();
    return m_library->bookmarkWithin(m_session->book(), start, start + pageLength);
}

// The action's own check follows the page, not the trigger.
void BookmarkController::toggleBookmark()
{
    if (m_session->state() == ReadingSession::State::Empty) {
        // The trigger has already flipped the checkable action, so it is turned back off.
        m_bookmarkAction->setChecked(false);
        return;
    }
    // A mark already on the page is removed rather than a second one added, which makes the action
    // a toggle.
    if (const std::optional<Bookmark> bookmark = bookmarkOnPage()) {
        m_library->removeBookmark(bookmark->id);
        // The mark undo would take away is gone, so undo has nothing left to do.
        m_lastAdded.reset();
        m_notice->show(tr("已删除书签"));
    } else {
        // The stored snippet is kept for when the place lies beyond the pages cut so far.
        m_lastAdded = m_library->addBookmark(m_session->book(), m_session->place(),
                                             Library::snippetOf(m_session->pages().at(m_session->page())))
                              .id;
        m_undoAction->setText(tr("撤销"));
        m_notice->showWithAction(tr("已添加书签"), m_undoAction);
    }
    // Sets the action's check from the library, which overrides the flip the trigger itself made.
    showBookmarkState();
}

// The reader may have turned on since the marking: the mark goes wherever it is.
void BookmarkController::undoBookmark()
{
    if (!m_lastAdded)
        return;
    // std::exchange clears m_lastAdded before the removal, so a second undo does nothing.
    m_library->removeBookmark(*std::exchange(m_lastAdded, std::nullopt));
    showBookmarkState();
}

void BookmarkController::showBookmarkState()
{
    const bool bookmarked = bookmarkOnPage().has_value();
    m_pageWidget->setBookmarked(bookmarked);
    m_bookmarkAction->setChecked(bookmarked);
}

// Page numbers are those of the pages cut so far in the current format.
BookmarksDialog::Row BookmarkController::rowOf(const Bookmark &bookmark) const
{
    const std::vector<Chapter> &chapters = m_session->chapters();
    const int chapter = ChapterDetector::chapterAt(chapters, bookmark.place);
    // chapterAt gives a negative index before the first heading, and such rows show no title. Page
    // numbers are shown counting from 1.
    return { chapter >= 0 ? chapters[chapter].title : QString(), textAround(bookmark.place, bookmark.snippet),
             Paginator::pageAtOffset(m_session->pages(), bookmark.place) + 1 };
}

// About forty characters from a little before the place on, on one line; the text stored with
// the bookmark where the place lies beyond the pages cut so far.
QString BookmarkController::textAround(qint64 place, const QString &stored) const
{
    const PagedText &pages = m_session->pages();
    // The offset of page pages.size() is the end of the last page cut, so a place at or past it
    // has no page text yet.
    if (pages.empty() || place >= Paginator::offsetOfPage(pages, int(pages.size())))
        return stored.left(SnippetLength);
    const int page = Paginator::pageAtOffset(pages, place);
    QString text = pages[page];
    // The next page is joined so that a place near the end of a page still gets a full snippet.
    if (page + 1 < int(pages.size()))
        text += pages[page + 1];
    // The snippet starts SnippetLead characters before the place. A place 100 characters into its
    // page starts at 92, and one 3 characters in starts at 0.
    const qsizetype from = qMax<qsizetype>(0, place - Paginator::offsetOfPage(pages, page) - SnippetLead);
    // Twice the length is taken before simplified() folds line breaks and runs of spaces, so that
    // about SnippetLength characters are left after the folding.
    return text.mid(from, SnippetLength * 2).simplified().left(SnippetLength);
}

void BookmarkController::showBookmarks()
{
    if (m_session->state() == ReadingSession::State::Empty)
        return;
    BookmarksDialog dialog(m_dialogParent);
    dialog.setBookmarks(m_library->bookmarks(m_session->book()),
                        [this](const Bookmark &bookmark) { return rowOf(bookmark); });
    // Choosing a row moves the session and removing a row deletes the mark from the library, both
    // while the dialog is still open.
    connect(&dialog, &BookmarksDialog::bookmarkChosen, m_session, &ReadingSession::goToPlace);
    connect(&dialog, &BookmarksDialog::bookmarkRemoved, m_library, &Library::removeBookmark);
    dialog.exec();
    // Once exec returns, the page may have moved or lost its mark, so the state is read again.
    showBookmarkState();
}
