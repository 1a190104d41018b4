/*
 * Wires the table of contents into the window: a checkable button added to the left strip and a
 * contents page registered with the view stack under that button. The button clears the page's
 * filter, marks the session's current chapter and shows the page. Choosing an entry moves the
 * session to that chapter and returns to reading. The list is rebuilt whenever the session's
 * chapters or the conversion change.
 */
#include "contentscontroller.h"

#include "contentspage.h"
#include "conversioncontroller.h"
#include "pagepresenter.h"
#include "readingsession.h"
#include "viewstack.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QToolButton>

// addButton reads m_window, so m_window must be declared before m_button in the class, because
// members are built in declaration order and not in the order written here.
ContentsController::ContentsController(ReadingSession *session, ViewStack *views,
                                       ConversionController *conversion, PagePresenter *presenter,
                                       Strip strip, QWidget *window)
    : QObject(window)
    , m_session(session)
    , m_views(views)
    , m_conversion(conversion)
    , m_presenter(presenter)
    , m_window(window)
    , m_page(new ContentsPage(window))
    , m_button(addButton(strip))
{
    m_views->addView(ViewStack::Contents, m_page, m_button);
    connect(m_button, &QAbstractButton::clicked, this, &ContentsController::showContents);
    connect(m_page, &ContentsPage::chapterChosen, this, &ContentsController::openChapter);
    connect(m_session, &ReadingSession::chaptersChanged, this, &ContentsController::showChapters);
    connect(m_conversion, &ConversionController::conversionChanged, this, &ContentsController::showChapters);
}

// The button joins the left strip under the shelf's.
QAbstractButton *ContentsController::addButton(Strip strip)
{
    auto *button = new QToolButton(m_window);
    button->setObjectName(QStringLiteral("contentsButton"));
    QIcon icon(QStringLiteral(":/icons/contents.svg"));
    icon.addFile(QStringLiteral(":/icons/contents-hover.svg"), {}, QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    button->setIconSize(strip.above->iconSize());
    button->setCheckable(true);
    button->setToolTip(tr("目录"));
    button->setAccessibleName(tr("目录"));
    strip.buttons->addButton(button);
    // Inserting at the index after the shelf button puts the contents button right below it.
    strip.layout->insertWidget(strip.layout->indexOf(strip.above) + 1, button);
    return button;
}

void ContentsController::showContents()
{
    m_page->setFilter({});
    m_page->setCurrentChapter(m_session->currentChapter());
    m_views->show(ViewStack::Contents);
    m_page->setFocus(Qt::OtherFocusReason);
}

void ContentsController::retranslate()
{
    m_button->setToolTip(tr("目录"));
    m_button->setAccessibleName(tr("目录"));
}

void ContentsController::showChapters()
{
    // The titles go through the conversion controller before the page sees them, which is why a
    // conversion change also refills the list.
    m_page->setChapters(m_conversion->shownChapters(m_session->chapters()));
}

void ContentsController::openChapter(int chapter)
{
    m_session->goToChapter(chapter);
    m_presenter->showReadingPage();
    m_window->setFocus(Qt::OtherFocusReason);
}
