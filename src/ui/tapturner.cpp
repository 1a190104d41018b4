/*
 * Watches the page widget's mouse events through an event filter without ever consuming them. It
 * remembers where the left button went down, and forgets it on any other button, on a move as far
 * as a drag starts, or when the turner is switched off. A left release still near its press counts
 * as a tap, and the tap's horizontal position chooses back, forward or middle from the page's
 * width and whether it shows a spread.
 */
#include "tapturner.h"

#include "pagewidget.h"

#include <QApplication>
#include <QMouseEvent>

TapTurner::TapTurner(PageWidget *page)
    : QObject(page)
    , m_page(page)
{
    // The turner is parented to the page, so it goes when the page does.
    page->installEventFilter(this);
}

void TapTurner::setActive(bool active)
{
    m_active = active;
    // A press made before switching off cannot finish as a tap after switching on again.
    m_pressedAt.reset();
}

TapTurner::Zone TapTurner::zoneAt(qreal x, qreal width, bool spread)
{
    // A single page 900 wide gives outer parts of 300, so x below 300 turns back and x from 600
    // turns forward; as a spread each page is 450 wide, so only x below 150 or from 750 turns.
    const qreal outerPart = (spread ? width / 2 : width) / 3;
    if (x < outerPart)
        return Zone::Back;
    if (x >= width - outerPart)
        return Zone::Forward;
    return Zone::Middle;
}

// The events go on to the page and its parents: a click is also what leaves a menu or takes
// the focus.
bool TapTurner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_page || !m_active)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            press(mouse->position());
        else
            m_pressedAt.reset();
        break;
    }
    case QEvent::MouseMove:
        move(static_cast<QMouseEvent *>(event)->position());
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            release(mouse->position());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TapTurner::press(const QPointF &position)
{
    m_pressedAt = position;
}

void TapTurner::move(const QPointF &position)
{
    if (m_pressedAt && (position - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
        m_pressedAt.reset();
}

void TapTurner::release(const QPointF &position)
{
    // The release point is measured as well, so a press and a release far apart with no move event
    // between them is still no tap.
    move(position);
    // The press is cleared whether it counts or not, so one press gives at most one tap.
    if (std::exchange(m_pressedAt, std::nullopt))
        tapAt(position);
}

void TapTurner::tapAt(const QPointF &position)
{
    switch (zoneAt(position.x(), m_page->width(), m_page->showsSpread())) {
    case Zone::Back:
        emit turnRequested(false);
        break;
    case Zone::Forward:
        emit turnRequested(true);
        break;
    case Zone::Middle:
        emit middleTapped();
        break;
    }
}
