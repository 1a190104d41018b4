/*
 * Lays a wrapped message, with an optional action button, along the bottom of its parent and hides
 * it again after ShownMs milliseconds. Each show places the frame anew and restarts the timer, and
 * a filter on the parent places it again whenever the parent is resized while the notice is
 * visible. The timer, a press on the frame or a trigger of the button hides it.
 */
#include "notice.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int Margin = 12;

}

Notice::Notice(QWidget *parent)
    : QFrame(parent)
    , m_message(new QLabel(this))
    , m_actionButton(new QToolButton(this))
    , m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("notice"));
    // The object name scopes these rules to this frame and its own label and button, so they do
    // not reach the parent's other widgets.
    setStyleSheet(QStringLiteral("QFrame#notice { background: rgba(40, 44, 52, 220); border-radius: 6px; }"
                                 " QFrame#notice QLabel { color: white; background: transparent; }"
                                 " QFrame#notice QToolButton { color: rgb(140, 190, 255); background: transparent;"
                                 " border: none; font-weight: bold; }"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_actionButton);
    m_actionButton->setCursor(Qt::PointingHandCursor);
    m_actionButton->hide();
    // Choosing the offered action also dismisses the notice.
    connect(m_actionButton, &QToolButton::triggered, this, &QWidget::hide);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(ShownMs);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    // The parent must not be null: it is dereferenced here and in placeOverParent.
    parent->installEventFilter(this);
    hide();
}

void Notice::show(const QString &text)
{
    showWithAction(text, nullptr);
}

void Notice::showWithAction(const QString &text, QAction *action)
{
    m_message->setText(text);
    // With no action the button keeps its earlier default action, only hidden.
    if (action)
        m_actionButton->setDefaultAction(action);
    m_actionButton->setVisible(action != nullptr);
    placeOverParent();
    QFrame::show();
    // Raising keeps the notice above sibling widgets that also cover the parent.
    raise();
    m_hideTimer->start();
}

QString Notice::text() const
{
    return m_message->text();
}

void Notice::placeOverParent()
{
    // Example: in a parent 800 by 600 the frame is 776 wide; if the wrapped text needs 40 pixels,
    // it lies at y = 600 - 40 - 12 = 548.
    const int width = parentWidget()->width() - 2 * Margin;
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    setGeometry(Margin, parentWidget()->height() - height - Margin, width, height);
}

bool Notice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        placeOverParent();
    return QFrame::eventFilter(watched, event);
}

// A click beside the button dismisses it.
void Notice::mousePressEvent(QMouseEvent *)
{
    hide();
}
