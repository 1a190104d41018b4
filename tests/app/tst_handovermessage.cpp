/*
 * Tests HandOverMessage, which reads a book's path from bytes that arrive in chunks. feed returns
 * Incomplete until the whole message has come and then returns Complete, after which book() gives
 * the path. Messages made by encode and messages made by hand are read whole and split at any
 * byte. A wrong mark, version, length, encoding, a NUL or a relative path leaves the message
 * Refused with no book, and it stays Refused.
 */
#include "handovermessage.h"
#include "testmain.h"

#include <QtEndian>

class TestHandOverMessage : public QObject
{
    Q_OBJECT

private slots:
    void readsTheBookFromChunks_data();
    void readsTheBookFromChunks();
    void refusesWhatNoRealStartSends_data();
    void refusesWhatNoRealStartSends();
    void aRefusedMessageStaysRefused();
};

using Chunks = QList<QByteArray>;

namespace {

// A message put together byte by byte, as a start of another version, or a stranger, might.
QByteArray handMade(QByteArrayView mark, char version, quint32 length, QByteArrayView path)
{
    // The layout built here is the mark, one version byte, a four-byte length and then the path
    // bytes.
    QByteArray bytes = mark.toByteArray() + version + QByteArray(4, '\0') + path.toByteArray();
    // The length goes big-endian into the four bytes after the mark and version; with a four-byte
    // mark those are bytes 5 to 8, and a length of 6 is written as 00 00 00 06.
    qToBigEndian(length, bytes.data() + mark.size() + 1);
    return bytes;
}

}

void TestHandOverMessage::readsTheBookFromChunks_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QString>("book");

    const QString book = QStringLiteral("/书/第一卷.txt");
    const QByteArray encoded = HandOverMessage::encode(book);
    QTest::newRow("one chunk") << Chunks{ encoded } << book;
    // Reading this the same way as encode's output pins down the layout: 6 is the byte count of
    // /a.txt.
    QTest::newRow("made by hand") << Chunks{ handMade("LXHO", 1, 6, "/a.txt") } << QStringLiteral("/a.txt");
    // Cuts after 3 and 7 bytes, so both the mark and the length arrive in parts.
    QTest::newRow("the header split between chunks")
        << Chunks{ encoded.left(3), encoded.mid(3, 4), encoded.mid(7) } << book;
    // With a nine-byte header, the path's first 书 takes bytes 10 to 12 in UTF-8, and these cuts
    // split it across three chunks.
    QTest::newRow("a character split between chunks")
        << Chunks{ encoded.left(11), encoded.mid(11, 1), encoded.mid(12) } << book;
    // A second message right behind the first is not read: the first book is the one given.
    QTest::newRow("bytes after the message") << Chunks{ encoded + HandOverMessage::encode(QStringLiteral("/b.txt")) }
                                             << book;
    const QString newline = QStringLiteral("/books/first line\nsecond line.txt");
    QTest::newRow("a name with a newline") << Chunks{ HandOverMessage::encode(newline) } << newline;
    QString deep;
    // Fifteen levels of a slash plus 85 three-byte characters come to 3840 bytes.
    for (int level = 0; level < 15; ++level)
        deep += QLatin1Char('/') + QString(85, u'书');
    QTest::newRow("a long name") << Chunks{ HandOverMessage::encode(deep) } << deep;
    // An empty path is a valid message and means no book.
    QTest::newRow("no book: only show the window") << Chunks{ HandOverMessage::encode(QString()) } << QString();
}

void TestHandOverMessage::readsTheBookFromChunks()
{
    QFETCH(Chunks, chunks);
    QFETCH(QString, book);
    HandOverMessage message;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        // Every chunk but the last leaves the message Incomplete.
        const auto expected = i + 1 < chunks.size() ? HandOverMessage::State::Incomplete
                                                    : HandOverMessage::State::Complete;
        QCOMPARE(message.feed(chunks.at(i)), expected);
    }
    QCOMPARE(message.book(), book);
}

void TestHandOverMessage::refusesWhatNoRealStartSends_data()
{
    QTest::addColumn<Chunks>("chunks");

    // Plain paths, one per line, carry no mark, so they are refused.
    QTest::newRow("paths a line each, ended by a NUL") << Chunks{ QByteArray("/b/a.txt\n/b/b.txt\0", 18) };
    QTest::newRow("another mark") << Chunks{ handMade("LXHX", 1, 6, "/a.txt") };
    QTest::newRow("another version") << Chunks{ handMade("LXHO", 2, 6, "/a.txt") };
    // Refused from the header alone, before any path byte is fed.
    QTest::newRow("a length over the limit, before the path comes")
        << Chunks{ handMade("LXHO", 1, HandOverMessage::MaxBytes + 1, {}) };
    QTest::newRow("a length of four gigabytes") << Chunks{ handMade("LXHO", 1, 0xffffffff, "/a.txt") };
    QTest::newRow("not UTF-8") << Chunks{ handMade("LXHO", 1, 6, "/\xff\xfe.txt") };
    // The length of 8 includes the NUL, so the path is read whole and refused for containing it.
    QTest::newRow("a NUL in the path") << Chunks{ handMade("LXHO", 1, 8, QByteArrayView("/a\0b.txt", 8)) };
    QTest::newRow("a relative path") << Chunks{ HandOverMessage::encode(QStringLiteral("books/a.txt")) };
}

void TestHandOverMessage::refusesWhatNoRealStartSends()
{
    QFETCH(Chunks, chunks);
    HandOverMessage message;
    for (const QByteArray &chunk : chunks)
        message.feed(chunk);
    QCOMPARE(message.state(), HandOverMessage::State::Refused);
    QVERIFY(message.book().isEmpty());
}

void TestHandOverMessage::aRefusedMessageStaysRefused()
{
    HandOverMessage message;
    message.feed(handMade("LXHO", 2, 6, "/a.txt"));
    // Even a well-formed message fed after a refusal is refused.
    QCOMPARE(message.feed(HandOverMessage::encode(QStringLiteral("/b/a.txt"))), HandOverMessage::State::Refused);
}

LEXORIN_TEST_MAIN(TestHandOverMessage)
#include "tst_handovermessage.moc"
