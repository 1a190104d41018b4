#ifndef TAPTURNER_H
#define TAPTURNER_H

#include <QObject>
#include <QPointF>

#include <optional>

class PageWidget;

// Turns a click or a tap on the page into a page turn: the left third of the page turns back,
// the right third forward; one on the middle third asks for the bars around the page. In a
// two-page spread each page's outer third turns, the left page's back and the right page's
// forward. A press that moves as far as a drag starts is no click. A tap reaches the page as
// the mouse click the platform makes of it.
class TapTurner : public QObject
{
    Q_OBJECT

public:
    explicit TapTurner(PageWidget *page);

    // Off, clicks on the page mean nothing again.
    void setActive(bool active);

signals:
    void turnRequested(bool forward);
    void middleTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Zone { Back, Middle, Forward };

    // Where a point across a page area of this width lies.
    static Zone zoneAt(qreal x, qreal width, bool spread);
    void press(const QPointF &position);
    void move(const QPointF &position);
    void release(const QPointF &position);
    void tapAt(const QPointF &position);

    PageWidget *m_page;
    bool m_active = true;
    // Where the left button went down, while it stays near there.
    std::optional<QPointF> m_pressedAt;
};

#endif
