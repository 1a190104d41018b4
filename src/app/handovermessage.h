#ifndef HANDOVERMESSAGE_H
#define HANDOVERMESSAGE_H

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The book a second start hands to the running window: a four-byte mark, a version byte,
// the length of the path as four bytes (most significant first) and the path in UTF-8; a
// length of 0 hands over no book, only the wish to see the window. The length, not a
// separator, ends the path, so any character a file name may hold goes across. Read as it
// arrives in chunks; a message that is not of this form, or longer than any real hand-over,
// is refused before it can fill the window's memory.
class HandOverMessage
{
public:
    static constexpr qsizetype MaxBytes = 1024 * 1024;
    static constexpr qsizetype HeaderBytes = 9;
    static constexpr char Version = 1;
    // The window's answer: one byte once the message is complete or refused.
    static constexpr char Accepted = 'y';
    static constexpr char Refused = 'n';

    enum class State { Incomplete, Complete, Refused };

    static QByteArray encode(const QString &book);

    // Takes the next chunk; bytes after the message are ignored.
    State feed(QByteArrayView chunk);
    State state() const { return m_state; }
    // The book of a complete message; empty otherwise, and when only the window is asked for.
    QString book() const { return m_book; }

private:
    void readHeader();
    void finish();
    void refuse();

    QByteArray m_received;
    qsizetype m_bookBytes = -1;
    QString m_book;
    State m_state = State::Incomplete;
};

#endif
