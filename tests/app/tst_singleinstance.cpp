#include "handovermessage.h"
#include "singleinstance.h"
#include "testmain.h"

#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <thread>

using Outcome = SingleInstance::Outcome;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aSecondStartHandsItsBookOver();
    void aHandOverAnsweredWithADialogOutlivesTheSecondStart();
    void withNoWindowRunningTheStartIsTheWindow();
    void aSocketLeftByACrashDoesNotBlockTheStart();
    void aWindowThatDoesNotAnswerIsReportedUnreachable();
    void anotherUsersListenerHearsNoBooks();
    void aFloodIsCutOffWithoutAHandOver();
    void theWindowRefusesWhatNoStartSends_data();
    void theWindowRefusesWhatNoStartSends();
    void separateSettingsLocationsHaveSeparateWindows();
    void theProgramStartsDespiteAnUnknownOption();
    void aSecondProgramHandsOverAndEndsAtOnce_data();
    void aSecondProgramHandsOverAndEndsAtOnce();
    void aSecondProgramHandsOverTheBookTheWindowWouldOpen_data();
    void aSecondProgramHandsOverTheBookTheWindowWouldOpen();
    void aSecondProgramNotTakenEndsWithAWordNotABox_data();
    void aSecondProgramNotTakenEndsWithAWordNotABox();
    void twoProgramsStartedTogetherLeaveOneWindow();

private:
    SingleInstance *instance(const QString &key = QStringLiteral("k"));
    SingleInstance *readersWindow();
    QProcess *startReader(const QStringList &arguments);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_runtimeFolder;
};

namespace {

// The address of a name in the abstract namespace: a NUL, then the name, unterminated.
socklen_t abstractAddress(const QString &name, sockaddr_un &address)
{
    const QByteArray bytes = QFile::encodeName(name);
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
}

}

// Each test gets a private folder of its own, as the user's runtime folder is. The readers
// started here keep their settings in it too, and so do the windows made here, so that a
// window made here is the one a reader started here looks for.
void TestSingleInstance::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_runtimeFolder = m_folder->path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->filePath(QStringLiteral("config"))));
}

// The windows and their lock files go before their folder does.
void TestSingleInstance::cleanup()
{
    for (QProcess *reader : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        reader->kill();
        reader->waitForFinished();
    }
    qDeleteAll(children());
    m_folder.reset();
}

SingleInstance *TestSingleInstance::instance(const QString &key)
{
    return new SingleInstance(m_folder->path(), key, this);
}

// What a reader started here sees as the window.
SingleInstance *TestSingleInstance::readersWindow()
{
    return new SingleInstance(m_runtimeFolder, SingleInstance::settingsKey(), this);
}

void TestSingleInstance::aSecondStartHandsItsBookOver()
{
    SingleInstance *running = instance();
    QCOMPARE(running->start({}), Outcome::Running);
    QSignalSpy handed(running, &SingleInstance::bookHandedOver);

    // The second start blocks while it waits for the answer, so it runs on its own thread.
    const QString book = QStringLiteral("/books/第一卷 two words.txt");
    Outcome second = Outcome::Running;
    std::thread secondStart([&] { second = SingleInstance(m_folder->path(), QStringLiteral("k")).start(book); });
    QTRY_COMPARE(handed.count(), 1);
    secondStart.join();
    QCOMPARE(second, Outcome::HandedOver);
    QCOMPARE(handed.first().first().toString(), book);
}

// The window answers a book it cannot open with a message box, whose event loop runs while
// the second start ends and its connection goes away.
void TestSingleInstance::aHandOverAnsweredWithADialogOutlivesTheSecondStart()
{
    SingleInstance *running = instance();
    QCOMPARE(running->start({}), Outcome::Running);
    std::atomic<bool> secondEnded = false;
    connect(running, &SingleInstance::bookHandedOver, this, [&] {
        QEventLoop box;
        QTimer::singleShot(3000, &box, &QEventLoop::quit);
        QTimer poll;
        connect(&poll, &QTimer::timeout, &box, [&] {
            if (secondEnded)
                QTimer::singleShot(200, &box, &QEventLoop::quit);
        });
        poll.start(20);
        box.exec();
    });
    QSignalSpy handed(running, &SingleInstance::bookHandedOver);

    std::thread second([&] {
        SingleInstance(m_folder->path(), QStringLiteral("k")).start(QStringLiteral("/books/missing.txt"));
        secondEnded = true;
    });
    QTRY_COMPARE(handed.count(), 1);
    second.join();
    QTest::qWait(100);
}

void TestSingleInstance::withNoWindowRunningTheStartIsTheWindow()
{
    SingleInstance *start = instance();
    QCOMPARE(start->start(QStringLiteral("/books/a.txt")), Outcome::Running);
    QVERIFY(QFileInfo::exists(start->lockPath()));
}

// A crashed window's socket is closed by the kernel, as here; nobody answers on its name.
void TestSingleInstance::aSocketLeftByACrashDoesNotBlockTheStart()
{
    SingleInstance *start = instance();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address;
    const socklen_t length = abstractAddress(start->socketName(), address);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), length), 0);
    QCOMPARE(::listen(fd, 4), 0);
    ::close(fd);

    QCOMPARE(start->start({}), Outcome::Running);
    QSignalSpy handed(start, &SingleInstance::bookHandedOver);
    Outcome second = Outcome::Running;
    std::thread secondStart([&] { second = SingleInstance(m_folder->path(), QStringLiteral("k")).start({}); });
    QTRY_COMPARE(handed.count(), 1);
    secondStart.join();
    QCOMPARE(second, Outcome::HandedOver);
}

// A window stopped or hung holds the lock without answering: a second window on the same
// library is worse than a word that the first does not answer.
void TestSingleInstance::aWindowThatDoesNotAnswerIsReportedUnreachable()
{
    SingleInstance *start = instance();
    QLockFile held(start->lockPath());
    QVERIFY(held.tryLock(0));
    QLocalServer silent;
    silent.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QVERIFY(silent.listen(start->socketName()));

    Outcome second = Outcome::Running;
    std::thread secondStart([&] { second = start->start(QStringLiteral("/books/a.txt")); });
    while (!silent.waitForNewConnection(50)) { }
    secondStart.join();
    QCOMPARE(second, Outcome::Unreachable);
}

// Someone else listening where the window should be never gets the books. As root the
// listener runs as another user at the window's own name, which anyone may take first,
// while the lock is held as by a window that hung; otherwise it takes the shared name
// earlier versions used, and the start simply becomes the window.
void TestSingleInstance::anotherUsersListenerHearsNoBooks()
{
    SingleInstance *start = instance();
    const bool root = ::geteuid() == 0;
    const QString path = QDir::tempPath() + QStringLiteral("/lexorin-") + qEnvironmentVariable("USER");
    int heard[2];
    QCOMPARE(::pipe(heard), 0);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    socklen_t length = sizeof address;
    if (root) {
        length = abstractAddress(start->socketName(), address);
    } else {
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        ::unlink(address.sun_path);
    }
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), length), 0);
    if (!root)
        ::chmod(address.sun_path, 0777);
    const pid_t squatter = ::fork();
    if (squatter == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        ::listen(fd, 4);
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            char buffer[4096];
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got > 0 && ::write(heard[1], buffer, size_t(got)) < 0)
                ::_exit(1);
            if (::write(client, "1", 1) < 0)
                ::_exit(1);
            ::close(client);
        }
    }
    ::close(fd);
    ::close(heard[1]);
    QLockFile held(start->lockPath());
    if (root)
        QVERIFY(held.tryLock(0));
    QTest::qWait(100);

    const Outcome outcome = start->start(QStringLiteral("/home/someone/private.txt"));
    ::kill(squatter, SIGKILL);
    ::waitpid(squatter, nullptr, 0);
    char buffer[64];
    const ssize_t got = ::read(heard[0], buffer, sizeof buffer);
    ::close(heard[0]);
    if (!root)
        ::unlink(address.sun_path);
    QCOMPARE(outcome, root ? Outcome::Unreachable : Outcome::Running);
    QCOMPARE(got, ssize_t(0));
}

void TestSingleInstance::aFloodIsCutOffWithoutAHandOver()
{
    SingleInstance *running = instance();
    QCOMPARE(running->start({}), Outcome::Running);
    QSignalSpy handed(running, &SingleInstance::bookHandedOver);

    std::atomic<bool> cutOff = false;
    std::thread flood([&] {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(running->socketName());
        if (!socket.waitForConnected(2000))
            return;
        const QByteArray chunk(64 * 1024, 'x');
        for (qsizetype sent = 0; sent <= 4 * HandOverMessage::MaxBytes && socket.state() == QLocalSocket::ConnectedState;
             sent += chunk.size()) {
            socket.write(chunk);
            socket.waitForBytesWritten(2000);
        }
        cutOff = socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(2000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(cutOff, 15000);
    flood.join();
    QTest::qWait(50);
    QCOMPARE(handed.count(), 0);
}

// The window answers a message no start of this version sends with a refusal, not with
// silence nor with a hand-over of whatever it made of the bytes.
void TestSingleInstance::theWindowRefusesWhatNoStartSends_data()
{
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("paths a line each, ended by a NUL") << QByteArray("/b/a.txt\n/b/b.txt\0", 18);
    // The length is the header's last four bytes.
    QByteArray oversized = HandOverMessage::encode({});
    qToBigEndian(quint32(HandOverMessage::MaxBytes + 1), oversized.data() + HandOverMessage::HeaderBytes - 4);
    QTest::newRow("a length over the limit") << oversized;
}

void TestSingleInstance::theWindowRefusesWhatNoStartSends()
{
    QFETCH(QByteArray, sent);
    SingleInstance *running = instance();
    QCOMPARE(running->start({}), Outcome::Running);
    QSignalSpy handed(running, &SingleInstance::bookHandedOver);

    QByteArray answer;
    std::atomic<bool> done = false;
    std::thread stranger([&] {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(running->socketName());
        if (socket.waitForConnected(2000) && socket.write(sent) == sent.size() && socket.waitForReadyRead(2000))
            answer = socket.readAll();
        done = true;
    });
    QTRY_VERIFY(done);
    stranger.join();
    QCOMPARE(answer, QByteArray(1, HandOverMessage::Refused));
    QTest::qWait(50);
    QCOMPARE(handed.count(), 0);
}

void TestSingleInstance::separateSettingsLocationsHaveSeparateWindows()
{
    QCOMPARE(instance(QStringLiteral("one"))->start({}), Outcome::Running);
    QCOMPARE(instance(QStringLiteral("two"))->start({}), Outcome::Running);
}

QProcess *TestSingleInstance::startReader(const QStringList &arguments)
{
    auto *process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeFolder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder->filePath(QStringLiteral("data")));
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(LEXORIN_BINARY), arguments);
    return process;
}

void TestSingleInstance::theProgramStartsDespiteAnUnknownOption()
{
    QProcess *reader = startReader({ QStringLiteral("--foo") });
    QVERIFY(reader->waitForStarted());
    QVERIFY(!reader->waitForFinished(1500));
    QVERIFY(reader->readAllStandardError().contains("Unknown option 'foo'"));
    reader->kill();
    reader->waitForFinished();
}

// A socket's address holds at most 107 bytes of path; the runtime folder may be longer.
void TestSingleInstance::aSecondProgramHandsOverAndEndsAtOnce_data()
{
    QTest::addColumn<QString>("runtimeFolderName");

    QTest::newRow("the test's folder") << QString();
    QTest::newRow("a folder longer than a socket address") << QString(110, QLatin1Char('r'));
}

void TestSingleInstance::aSecondProgramHandsOverAndEndsAtOnce()
{
    QFETCH(QString, runtimeFolderName);
    if (!runtimeFolderName.isEmpty()) {
        m_runtimeFolder = m_folder->filePath(runtimeFolderName);
        QVERIFY(QDir().mkpath(m_runtimeFolder));
        QVERIFY(QFile::setPermissions(m_runtimeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QProcess *first = startReader({});
    QVERIFY(first->waitForStarted());
    QTest::qWait(1500);
    QCOMPARE(first->state(), QProcess::Running);

    QProcess *second = startReader({ QStringLiteral("missing-book.txt") });
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    first->kill();
    first->waitForFinished();
}

// The window opens one book, the first the command line names, so that is what goes over,
// whatever characters its name holds and however many more are named.
void TestSingleInstance::aSecondProgramHandsOverTheBookTheWindowWouldOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("book");

    const QString newline = QStringLiteral("/books/first line\nsecond line.txt");
    QTest::newRow("a name with a newline") << QStringList{ newline } << newline;
    QString deep;
    for (int level = 0; level < 15; ++level)
        deep += QLatin1Char('/') + QString(85, u'书');
    QTest::newRow("a long name") << QStringList{ deep } << deep;
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many.append(QStringLiteral("/books/%1.txt").arg(i));
    QTest::newRow("300 books") << many << many.first();
    QTest::newRow("no book: only show the window") << QStringList() << QString();
}

void TestSingleInstance::aSecondProgramHandsOverTheBookTheWindowWouldOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, book);
    SingleInstance *window = readersWindow();
    QCOMPARE(window->start({}), Outcome::Running);
    QSignalSpy handed(window, &SingleInstance::bookHandedOver);

    QProcess *second = startReader(arguments);
    QTRY_COMPARE_WITH_TIMEOUT(handed.count(), 1, 10000);
    QCOMPARE(handed.first().first().toString(), book);
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 10000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
}

// Whoever started the second program, a desktop or a script, may be waiting for it to end:
// it says why on its error output and ends, rather than wait on a box nobody may see.
void TestSingleInstance::aSecondProgramNotTakenEndsWithAWordNotABox_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("said");

    QTest::newRow("the window refuses the book") << QByteArray(1, HandOverMessage::Refused)
                                                 << SingleInstance::refusedMessage();
    QTest::newRow("the window does not answer") << QByteArray() << SingleInstance::unreachableMessage();
}

void TestSingleInstance::aSecondProgramNotTakenEndsWithAWordNotABox()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, said);
    const SingleInstance *window = readersWindow();
    QLockFile held(window->lockPath());
    QVERIFY(held.tryLock(0));
    QLocalServer listener;
    listener.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QVERIFY(listener.listen(window->socketName()));
    connect(&listener, &QLocalServer::newConnection, this, [&listener, answer] {
        QLocalSocket *start = listener.nextPendingConnection();
        connect(start, &QLocalSocket::readyRead, start, [start, answer] {
            start->readAll();
            start->write(answer);
        });
    });

    QProcess *second = startReader({ QStringLiteral("/books/a.txt") });
    QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 15000);
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 1);
    QVERIFY(QString::fromUtf8(second->readAllStandardError()).contains(said));
}

void TestSingleInstance::twoProgramsStartedTogetherLeaveOneWindow()
{
    QProcess *first = startReader({});
    QTest::qWait(10);
    QProcess *second = startReader({});
    QVERIFY(first->waitForStarted());
    QVERIFY(second->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning, 8000);
    QProcess *ended = first->state() == QProcess::NotRunning ? first : second;
    QProcess *window = ended == first ? second : first;
    QCOMPARE(ended->exitCode(), 0);
    QVERIFY(!window->waitForFinished(1000));
    window->kill();
    window->waitForFinished();
}

LEXORIN_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
