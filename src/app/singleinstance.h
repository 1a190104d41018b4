#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include <QLockFile>
#include <QObject>
#include <QString>

class HandOverMessage;
class QLocalServer;
class QLocalSocket;

// Keeps the reader to one window per settings location. The window that holds a lock file
// in the user's runtime folder is the one; it listens for later starts, which hand it the
// book they were asked to open and end. It listens on a name in the abstract socket
// namespace, derived from the folder and the key: a path in the folder may be longer than a
// socket address holds. Anyone can connect to such a name, or take it first, so both ends
// check that the other runs as the same user: nobody else can listen for the book or answer
// for the window. A lock left by a crashed window is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Running, // this start is the one window (it may not have been able to listen)
        HandedOver, // the running window took the book; this start should end
        Refused, // the running window answered that it cannot take what was sent
        Unreachable, // a window holds the lock but does not answer
    };
    Q_ENUM(Outcome)

    // The folder holds the lock and the socket; the key tells apart the windows of separate
    // settings locations.
    explicit SingleInstance(const QString &folder = runtimeFolder(), const QString &key = settingsKey(),
                            QObject *parent = nullptr);

    // The book is the one this start would open, or empty to only show the window.
    Outcome start(const QString &book);

    QString lockPath() const;
    QString socketName() const;
    // What the reader is told when the running window does not answer, or refuses the book.
    static QString unreachableMessage();
    static QString refusedMessage();

    // $XDG_RUNTIME_DIR where it is the user's own, else a private folder of the program's.
    static QString runtimeFolder();
    static QString settingsKey();

signals:
    // Another start asked for this book (possibly none: it only wants the window shown).
    void bookHandedOver(const QString &book);

private:
    enum class HandOver { Taken, Refused, NoWindow, NoAnswer };

    bool prepareFolder() const;
    HandOver handOver(const QString &book) const;
    bool listen();
    void receive();
    void read(QLocalSocket *socket, HandOverMessage *message);
    void answer(QLocalSocket *socket, char answer);

    QString m_folder;
    QString m_key;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};

#endif
