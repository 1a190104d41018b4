#ifndef HELDFILECHECK_H
#define HELDFILECHECK_H

#include "fileprober.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>

// A FileProber check that hangs on the chosen paths, as one on a stuck network mount does,
// until the test lets it go. Going out of scope lets it go too, so a failed test never
// leaves a worker stuck for the rest of the run.
class HeldFileCheck
{
public:
    using Chooser = std::function<bool(const QString &path)>;

    explicit HeldFileCheck(Chooser holds = everyPath, FileProber::Check answer = &FileProber::checkFile)
        : m_gate(std::make_shared<Gate>())
        , m_holds(std::move(holds))
        , m_answer(std::move(answer))
    {
    }
    ~HeldFileCheck() { letGo(); }
    HeldFileCheck(const HeldFileCheck &) = delete;
    HeldFileCheck &operator=(const HeldFileCheck &) = delete;

    static bool everyPath(const QString &) { return true; }

    // The check to give FileProber::setCheck. It shares the gate rather than pointing at this
    // object, which may be gone by the time a worker gets round to it.
    FileProber::Check check() const
    {
        return [gate = m_gate, holds = m_holds, answer = m_answer](const QString &path) {
            if (holds(path))
                gate->passThrough();
            return answer(path);
        };
    }

    // How many checks reached the gate, whether still held or let go since.
    int held() const { return m_gate->arrived.load(); }

    // Lets through the checks waiting and every one that comes later.
    void letGo() { m_gate->open(); }

private:
    struct Gate
    {
        void passThrough()
        {
            ++arrived;
            const QMutexLocker locker(&mutex);
            while (closed)
                opened.wait(&mutex);
        }
        void open()
        {
            const QMutexLocker locker(&mutex);
            closed = false;
            opened.wakeAll();
        }

        std::atomic<int> arrived{ 0 };
        QMutex mutex;
        QWaitCondition opened;
        bool closed = true;
    };

    std::shared_ptr<Gate> m_gate;
    Chooser m_holds;
    FileProber::Check m_answer;
};

#endif
