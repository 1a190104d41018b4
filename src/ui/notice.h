#ifndef NOTICE_H
#define NOTICE_H

#include <QFrame>

class QAction;
class QLabel;
class QTimer;
class QToolButton;

// A line of news laid over the bottom of a widget that goes away by itself: what the reader
// should know but need not answer. It may offer one thing to do about it, such as taking
// back what was just done.
class Notice : public QFrame
{
    Q_OBJECT

public:
    explicit Notice(QWidget *parent);

    void show(const QString &text);
    // The notice with a button for the action beside its text; the action's own text names it.
    void showWithAction(const QString &text, QAction *action);
    QString text() const;
    // The button of the action offered, hidden while none is.
    QToolButton *actionButton() const { return m_actionButton; }

    static constexpr int ShownMs = 6000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placeOverParent();

    QLabel *m_message;
    QToolButton *m_actionButton;
    QTimer *m_hideTimer;
};

#endif
