#ifndef FILEPROBER_H
#define FILEPROBER_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Looks at books' files on worker threads: on a network mount that hangs, asking whether a
// file is there blocks for as long as the mount does, and the window must keep working.
// Answers come back on the prober's thread; the last one for each path is kept, so a menu
// or a dialog can use what is known without waiting. A file that gives no answer within the
// deadline is answered unreachable; should its check return after all, that answer follows.
class FileProber : public QObject
{
    Q_OBJECT

public:
    struct Facts
    {
        bool exists = false;
        bool isFile = false;
        bool isFolder = false;
        qint64 size = -1;
        // Whether the folder holding the path is there.
        bool folderExists = false;
        // Empty when the file is not there.
        QString canonicalPath;
        // Why the path cannot be opened as a book; empty when it can.
        QString openProblem;
        // False when the file system gave no answer in time: then nothing is known of the
        // file, not even whether it is there.
        bool reachable = true;
    };
    using Check = std::function<Facts(const QString &path)>;

    static constexpr std::chrono::milliseconds AnswerDeadline = std::chrono::seconds(5);

    explicit FileProber(QObject *parent = nullptr);
    ~FileProber() override;

    // Tests put a check of their own in place of the file system's, and a shorter deadline.
    void setCheck(Check check);
    void setDeadline(std::chrono::milliseconds deadline);
    static Facts checkFile(const QString &path);

    // Asks about the file again; probed() answers by the deadline, which a check still queued
    // behind hung ones gets anew. A path whose check has not returned yet is not checked twice,
    // so a hung file ties up one worker only.
    void probe(const QString &path);
    using Answers = QHash<QString, Facts>;
    // Asks about every path; `answered` is called with the facts of all of them once the last
    // one has answered, after probed() for it.
    void probeAll(const QStringList &paths, std::function<void(const Answers &)> answered);
    std::optional<Facts> known(const QString &path) const;

signals:
    void probed(const QString &path, const FileProber::Facts &facts);

private:
    struct Mailbox;
    class RunningCheck;
    struct Batch
    {
        QSet<QString> waiting;
        Answers answers;
        std::function<void(const Answers &)> answered;
    };

    static Facts unreachableFacts();
    void startCheck(const QString &path);
    void awaitAnswer(const QString &path);
    void passDeadline(const QString &path, quint64 ticket);
    void takeCheckedAnswer(const QString &path, const Facts &facts);
    void deliver(const QString &path, const Facts &facts);
    void answerBatches(const QString &path, const Facts &facts);

    Check m_check;
    std::chrono::milliseconds m_deadline = AnswerDeadline;
    std::shared_ptr<Mailbox> m_mailbox;
    QHash<QString, std::shared_ptr<RunningCheck>> m_running;
    // The paths asked about and not answered yet, each with the ticket of its deadline.
    QHash<QString, quint64> m_awaited;
    quint64 m_lastTicket = 0;
    QHash<QString, Facts> m_known;
    QList<Batch> m_batches;
};

#endif
