#include "fileprober.h"

#include "bookfilereader.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QTimer>

namespace {

// The workers looking at files at once. A check that hangs past its deadline gives up its
// place, so hung files never hold up the answers for the others.
constexpr int ProbeThreads = 4;

// Apart from the global pool, so a hung mount never holds up the loader's work.
class ProbePool : public QThreadPool
{
public:
    ProbePool() { setMaxThreadCount(ProbeThreads); }
};

// Never destroyed: destroying a pool waits for its workers, and one stuck on a hung mount
// would keep the program from ever ending.
QThreadPool *probePool()
{
    static ProbePool *const pool = new ProbePool;
    return pool;
}

}

// Where a worker leaves its answer. The prober may be gone by the time a hung check returns;
// the worker then drops the answer instead of posting it to a dead object.
struct FileProber::Mailbox
{
    QMutex mutex;
    FileProber *prober = nullptr;
};

// A check on its way through the pool. One that has started and not returned by its deadline
// gives up its place among the pool's workers: the pool may then run one thread more, until
// the check returns and takes its place back. Once its prober is gone, a check still queued
// is not run at all, and one running gives up its place at once, as no deadline will pass
// for it any more.
class FileProber::RunningCheck
{
public:
    // On the worker: whether the check is still wanted.
    bool begin()
    {
        const QMutexLocker locker(&m_mutex);
        m_started = !m_abandoned;
        return m_started;
    }
    // On the worker, once the file system has answered.
    void end()
    {
        const QMutexLocker locker(&m_mutex);
        m_ended = true;
        if (m_placeGivenUp)
            probePool()->reserveThread();
    }
    bool hasStarted() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_started;
    }
    void giveUpPlace()
    {
        const QMutexLocker locker(&m_mutex);
        giveUpPlaceLocked();
    }
    void abandon()
    {
        const QMutexLocker locker(&m_mutex);
        m_abandoned = true;
        giveUpPlaceLocked();
    }

private:
    void giveUpPlaceLocked()
    {
        if (!m_started || m_ended || m_placeGivenUp)
            return;
        m_placeGivenUp = true;
        probePool()->releaseThread();
    }

    mutable QMutex m_mutex;
    bool m_started = false;
    bool m_ended = false;
    bool m_placeGivenUp = false;
    bool m_abandoned = false;
};

FileProber::FileProber(QObject *parent)
    : QObject(parent)
    , m_check(&FileProber::checkFile)
    , m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->prober = this;
}

FileProber::~FileProber()
{
    {
        const QMutexLocker locker(&m_mailbox->mutex);
        m_mailbox->prober = nullptr;
    }
    for (const std::shared_ptr<RunningCheck> &running : std::as_const(m_running))
        running->abandon();
}

void FileProber::setCheck(Check check)
{
    m_check = std::move(check);
}

void FileProber::setDeadline(std::chrono::milliseconds deadline)
{
    m_deadline = deadline;
}

FileProber::Facts FileProber::checkFile(const QString &path)
{
    const QFileInfo info(path);
    Facts facts;
    facts.exists = info.exists();
    facts.isFile = info.isFile();
    facts.isFolder = info.isDir();
    facts.size = facts.exists ? info.size() : -1;
    facts.folderExists = info.absoluteDir().exists();
    facts.canonicalPath = info.canonicalFilePath();
    facts.openProblem = BookFileReader::whyNotOpenable(info);
    return facts;
}

FileProber::Facts FileProber::unreachableFacts()
{
    Facts facts;
    facts.reachable = false;
    facts.openProblem = tr("无法访问这个文件：它所在的位置没有回应。");
    return facts;
}

void FileProber::probe(const QString &path)
{
    if (!m_awaited.contains(path))
        awaitAnswer(path);
    if (!m_running.contains(path))
        startCheck(path);
}

void FileProber::startCheck(const QString &path)
{
    const auto running = std::make_shared<RunningCheck>();
    m_running.insert(path, running);
    probePool()->start([check = m_check, mailbox = m_mailbox, running, path] {
        if (!running->begin())
            return;
        const Facts facts = check(path);
        running->end();
        const QMutexLocker locker(&mailbox->mutex);
        // Posted while the prober is known to live: its destruction discards the event.
        if (FileProber *prober = mailbox->prober)
            QMetaObject::invokeMethod(prober, [prober, path, facts] { prober->takeCheckedAnswer(path, facts); },
                                      Qt::QueuedConnection);
    });
}

// The ticket tells this deadline from one set for the same path later, once an answer has
// come in between.
void FileProber::awaitAnswer(const QString &path)
{
    const quint64 ticket = ++m_lastTicket;
    m_awaited.insert(path, ticket);
    QTimer::singleShot(m_deadline, this, [this, path, ticket] { passDeadline(path, ticket); });
}

// A check still queued has not asked the file yet: it waits behind hung checks, which give up
// their places at their own deadlines, and gets a deadline of its own once more.
void FileProber::passDeadline(const QString &path, quint64 ticket)
{
    if (m_awaited.value(path) != ticket)
        return;
    const std::shared_ptr<RunningCheck> running = m_running.value(path);
    if (running && !running->hasStarted()) {
        awaitAnswer(path);
        return;
    }
    if (running)
        running->giveUpPlace();
    deliver(path, unreachableFacts());
}

void FileProber::takeCheckedAnswer(const QString &path, const Facts &facts)
{
    m_running.remove(path);
    deliver(path, facts);
}

void FileProber::probeAll(const QStringList &paths, std::function<void(const Answers &)> answered)
{
    if (paths.isEmpty()) {
        answered({});
        return;
    }
    m_batches.append({ QSet<QString>(paths.cbegin(), paths.cend()), {}, std::move(answered) });
    for (const QString &path : paths)
        probe(path);
}

std::optional<FileProber::Facts> FileProber::known(const QString &path) const
{
    const auto found = m_known.constFind(path);
    return found == m_known.cend() ? std::nullopt : std::optional(*found);
}

void FileProber::deliver(const QString &path, const Facts &facts)
{
    m_awaited.remove(path);
    m_known.insert(path, facts);
    emit probed(path, facts);
    answerBatches(path, facts);
}

// The batches answered in full are taken out before they are told: what they are told may
// start new ones.
void FileProber::answerBatches(const QString &path, const Facts &facts)
{
    QList<Batch> complete;
    for (auto batch = m_batches.begin(); batch != m_batches.end();) {
        if (batch->waiting.remove(path))
            batch->answers.insert(path, facts);
        if (batch->waiting.isEmpty()) {
            complete.append(std::move(*batch));
            batch = m_batches.erase(batch);
        } else {
            ++batch;
        }
    }
    for (const Batch &batch : std::as_const(complete))
        batch.answered(batch.answers);
}
