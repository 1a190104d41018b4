/*
 * Makes a frameless, translucent window behave like a decorated one by filtering the mouse events
 * that reach the window itself. A left press on a drag handle records where the pointer and the
 * window started; moves with the left button held shift the window by the pointer's offset, and
 * the release ends the drag. A double-click on the title bar toggles maximised. Full screen
 * remembers whether the window was maximised so it can give that state back. The hideable bars can
 * only be toggled in full screen and are shown again when it is left.
 */
#include "windowchrome.h"

#include "windowshadow.h"

#include <QAbstractButton>
#include <QMouseEvent>

WindowChrome::WindowChrome(QWidget *window, QWidget *frame, QWidget *titleBar,
                           QList<QWidget *> dragHandles, QAbstractButton *fullScreenButton)
    : QObject(window)
    , m_window(window)
    , m_titleBar(titleBar)
    , m_dragHandles(std::move(dragHandles))
    , m_fullScreenButton(fullScreenButton)
{
    // Without the system frame there is no title bar to drag by, which the filter supplies; the
    // translucent background lets the margin around the frame show the shadow.
    m_window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_window->setAttribute(Qt::WA_TranslucentBackground, true);
    new WindowShadow(frame);
    m_window->installEventFilter(this);
}

// Leaving full screen gives the window back the size, or the maximised state, it had.
void WindowChrome::toggleFullScreen()
{
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        // Recorded on the way in so that leaving can tell which state to restore.
        m_maximizedBeforeFullScreen = m_window->isMaximized();
        m_window->showFullScreen();
        m_fullScreenButton->setIcon(QIcon(QStringLiteral(":/icons/restore.svg")));
    } else {
        // Bars put away in full screen come back before the window leaves it, so the normal window
        // is never left without them.
        showBars(true);
        if (m_maximizedBeforeFullScreen)
            m_window->showMaximized();
        else
            m_window->showNormal();
        m_fullScreenButton->setIcon(QIcon(QStringLiteral(":/icons/fullscreen.svg")));
    }
}

void WindowChrome::toggleMaximized()
{
    // Ignored in full screen: the state kept for leaving full screen decides the size then.
    if (m_fullScreen)
        return;
    if (m_window->isMaximized())
        m_window->showNormal();
    else
        m_window->showMaximized();
}

void WindowChrome::setHideableBars(QList<QWidget *> bars)
{
    m_hideableBars = std::move(bars);
}

void WindowChrome::toggleBars()
{
    // The first bar's visibility stands for all of them; with no bars set, nothing happens.
    if (m_fullScreen && !m_hideableBars.isEmpty())
        showBars(m_hideableBars.constFirst()->isHidden());
}

void WindowChrome::showBars(bool shown)
{
    for (QWidget *bar : std::as_const(m_hideableBars))
        bar->setVisible(shown);
}

bool WindowChrome::isOn(const QWidget *handle, const QPoint &windowPosition) const
{
    // The point is mapped into the handle's own coordinates, so a handle nested at any depth is
    // tested against its own rectangle.
    return handle->rect().contains(handle->mapFrom(m_window, windowPosition));
}

bool WindowChrome::isDragHandle(const QPoint &windowPosition) const
{
    return std::any_of(m_dragHandles.cbegin(), m_dragHandles.cend(),
                       [&](const QWidget *handle) { return isOn(handle, windowPosition); });
}

bool WindowChrome::startDrag(const QPoint &windowPosition, const QPoint &globalPosition)
{
    if (!isDragHandle(windowPosition))
        return false;
    m_dragging = true;
    m_dragStart = globalPosition;
    // The frame geometry's corner is the position that move() places, so the drag moves the window
    // from where it really was.
    m_windowStart = m_window->frameGeometry().topLeft();
    return true;
}

// Presses that no child took reach the window; those on a handle start a drag, and the
// window then follows the pointer one to one.
bool WindowChrome::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        // Only a left press on a handle is taken from the window; every other press passes on.
        return press->button() == Qt::LeftButton
                && startDrag(press->position().toPoint(), press->globalPosition().toPoint());
    }
    case QEvent::MouseButtonDblClick: {
        auto *click = static_cast<QMouseEvent *>(event);
        if (click->button() != Qt::LeftButton || !isOn(m_titleBar, click->position().toPoint()))
            return false;
        // If the title bar is a handle, the double-click's first press has started a drag; ending
        // it keeps the window from following the pointer after the toggle.
        m_dragging = false;
        toggleMaximized();
        return true;
    }
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        // A move without the left button held does not drag, even if the release went unseen.
        if (!m_dragging || !(move->buttons() & Qt::LeftButton))
            return false;
        // With the press at (500,300) and the window at (100,50), the pointer at (520,310) moves
        // the window to (120,60).
        m_window->move(move->globalPosition().toPoint() - m_dragStart + m_windowStart);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *release = static_cast<QMouseEvent *>(event);
        if (release->button() != Qt::LeftButton || !m_dragging)
            return false;
        m_dragging = false;
        return true;
    }
    default:
        return false;
    }
}
