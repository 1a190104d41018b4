#include "singleinstance.h"

#include "handovermessage.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 500;
constexpr int TransferTimeoutMs = 2000;
// A window that has just taken the lock needs a moment before it listens.
constexpr int WaitForListenerMs = 5000;
constexpr int RetryDelayMs = 50;

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0
        && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The user at the other end of a connection, from the kernel rather than from the socket
// file's owner, which says nothing of who listens on it.
bool peerIsThisUser(const QLocalSocket &socket)
{
    ucred credentials {};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &length) == 0
        && credentials.uid == ::geteuid();
}

}

SingleInstance::SingleInstance(const QString &folder, const QString &key, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_key(key)
    , m_lock(lockPath())
{
    // Only a dead holder makes the lock stale: a window busy for a while still holds it.
    m_lock.setStaleLockTime(0);
}

QString SingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Lexorin/run");
}

QString SingleInstance::settingsKey()
{
    const QByteArray location =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return QString::fromLatin1(QCryptographicHash::hash(location, QCryptographicHash::Sha256).toHex().left(16));
}

QString SingleInstance::lockPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("lexorin-%1.lock").arg(m_key));
}

// The user's id keeps apart the names of users who share the namespace; the folder and the
// key keep apart the windows of one user.
QString SingleInstance::socketName() const
{
    const QByteArray place = QFile::encodeName(m_folder) + '\0' + m_key.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(place, QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("lexorin-%1-%2").arg(::geteuid()).arg(QString::fromLatin1(digest));
}

QString SingleInstance::unreachableMessage()
{
    return tr("Lexorin 已在运行，但它的窗口没有响应。");
}

QString SingleInstance::refusedMessage()
{
    return tr("Lexorin 已在运行，但它的窗口没有接受这本书。");
}

// The folder is made private where this program made it; a folder that someone else owns or
// can look into is not used at all.
bool SingleInstance::prepareFolder() const
{
    if (!QFileInfo::exists(m_folder) && QDir().mkpath(m_folder))
        QFile::setPermissions(m_folder, OwnerOnly);
    return isPrivateFolder(m_folder);
}

SingleInstance::Outcome SingleInstance::start(const QString &book)
{
    if (!prepareFolder()) {
        qWarning("lexorin: %s is not a private folder; running without a single window",
                 qPrintable(m_folder));
        return Outcome::Running;
    }
    const QDeadlineTimer deadline(WaitForListenerMs);
    while (true) {
        if (m_lock.tryLock(0)) {
            listen();
            return Outcome::Running;
        }
        switch (handOver(book)) {
        case HandOver::Taken:
            return Outcome::HandedOver;
        case HandOver::Refused:
            return Outcome::Refused;
        case HandOver::NoAnswer:
            return m_lock.tryLock(0) && listen() ? Outcome::Running : Outcome::Unreachable;
        case HandOver::NoWindow:
            if (deadline.hasExpired())
                return Outcome::Unreachable;
            QThread::msleep(RetryDelayMs);
        }
    }
}

// The book goes over as one message; the running window answers with one byte once it has
// it, so a start never ends before its book is safely across.
SingleInstance::HandOver SingleInstance::handOver(const QString &book) const
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return HandOver::NoWindow;
    if (!peerIsThisUser(socket))
        return HandOver::NoAnswer;
    socket.write(HandOverMessage::encode(book));
    if (!socket.waitForBytesWritten(TransferTimeoutMs) || !socket.waitForReadyRead(TransferTimeoutMs))
        return HandOver::NoAnswer;
    char answer = 0;
    socket.getChar(&answer);
    switch (answer) {
    case HandOverMessage::Accepted:
        return HandOver::Taken;
    case HandOverMessage::Refused:
        return HandOver::Refused;
    default:
        return HandOver::NoAnswer;
    }
}

// An abstract name goes away with the socket that holds it, so a crashed window leaves
// nothing behind to clear.
bool SingleInstance::listen()
{
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::receive);
    if (m_server->listen(socketName()))
        return true;
    qWarning("lexorin: cannot listen for later starts: %s", qPrintable(m_server->errorString()));
    return false;
}

void SingleInstance::receive()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        auto *message = new HandOverMessage;
        connect(socket, &QObject::destroyed, socket, [message] { delete message; });
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, message] { read(socket, message); });
    }
}

// Once the message is answered, whatever else comes on the connection is passed over.
void SingleInstance::read(QLocalSocket *socket, HandOverMessage *message)
{
    const QByteArray chunk = socket->readAll();
    if (message->state() != HandOverMessage::State::Incomplete)
        return;
    switch (message->feed(chunk)) {
    case HandOverMessage::State::Incomplete:
        return;
    case HandOverMessage::State::Complete:
        answer(socket, HandOverMessage::Accepted);
        // The window may answer with a message box, whose event loop would delete this
        // socket under its own handler once the other start hangs up.
        QMetaObject::invokeMethod(this, [this, book = message->book()] { emit bookHandedOver(book); },
                                  Qt::QueuedConnection);
        return;
    case HandOverMessage::State::Refused:
        answer(socket, HandOverMessage::Refused);
        return;
    }
}

void SingleInstance::answer(QLocalSocket *socket, char answer)
{
    socket->write(&answer, 1);
    socket->disconnectFromServer();
}
