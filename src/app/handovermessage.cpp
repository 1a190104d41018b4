/*
 * Writes and reads the hand-over message. encode builds the 9-byte header, with a zero-filled
 * length field that is then set big-endian, followed by the path. feed fills m_received up to the
 * header and hands it to readHeader. readHeader sets m_bookBytes or refuses. feed then fills up to
 * the full length and calls finish, which checks the path and makes the state final.
 */
#include "handovermessage.h"

#include <QtEndian>

#include <utility>

namespace {

constexpr char Mark[] = "LXHO";
// sizeof counts the terminating NUL, so MarkBytes is 4.
constexpr qsizetype MarkBytes = sizeof Mark - 1;
// The length follows the mark and the version byte: bytes 5 to 8 of the 9-byte header.
constexpr qsizetype LengthAt = MarkBytes + 1;

// The starting reader sends its book as an absolute path in UTF-8, which never holds a NUL.
bool isSentPath(QByteArrayView path)
{
    return path.isEmpty() || (path.isValidUtf8() && !path.contains('\0') && path.startsWith('/'));
}

}

QByteArray HandOverMessage::encode(const QString &book)
{
    const QByteArray path = book.toUtf8();
    QByteArray message = QByteArray(Mark) + Version + QByteArray(HeaderBytes - LengthAt, '\0') + path;
    qToBigEndian(quint32(path.size()), message.data() + LengthAt);
    return message;
}

// Takes no more than the message still lacks, so a claimed length is never read past.
HandOverMessage::State HandOverMessage::feed(QByteArrayView chunk)
{
    while (m_state == State::Incomplete && !chunk.isEmpty()) {
        // Until the header is read, m_bookBytes is -1 and only the 9 header bytes are wanted.
        const qsizetype expected = m_bookBytes < 0 ? HeaderBytes : HeaderBytes + m_bookBytes;
        // For example, with a length of 10 and 12 bytes held, a 20-byte chunk gives up 7 bytes and
        // the other 13 are dropped.
        const qsizetype taken = qMin(expected - m_received.size(), chunk.size());
        m_received.append(chunk.first(taken));
        chunk = chunk.sliced(taken);
        if (m_bookBytes < 0 && m_received.size() == HeaderBytes)
            readHeader();
        // A length of 0 completes as soon as the header is read, with an empty book.
        if (m_state == State::Incomplete && m_bookBytes >= 0 && m_received.size() == HeaderBytes + m_bookBytes)
            finish();
    }
    return m_state;
}

void HandOverMessage::readHeader()
{
    const quint32 length = qFromBigEndian<quint32>(m_received.constData() + LengthAt);
    // The length is checked before any path byte is kept, so at most MaxBytes plus the header is
    // ever stored.
    if (!m_received.startsWith(Mark) || m_received.at(MarkBytes) != Version || length > MaxBytes) {
        refuse();
        return;
    }
    m_bookBytes = qsizetype(length);
}

void HandOverMessage::finish()
{
    // exchange empties the buffer, so a finished message holds no received bytes.
    const QByteArray path = std::exchange(m_received, {}).sliced(HeaderBytes);
    if (!isSentPath(path)) {
        refuse();
        return;
    }
    m_book = QString::fromUtf8(path);
    m_state = State::Complete;
}

void HandOverMessage::refuse()
{
    m_received.clear();
    m_state = State::Refused;
}
