#include "fileprober.h"
#include "heldfilecheck.h"
#include "testmain.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <memory>

// Looking at files on workers: answers come back on the asking thread and are kept, a file
// asked about twice while its check hangs is checked once, a file that hangs past the deadline
// is answered unreachable and holds up no other, and a prober may go while a check still hangs.
class TestFileProber : public QObject
{
    Q_OBJECT

private slots:
    void answersWhatTheFileIs_data();
    void answersWhatTheFileIs();
    void aHungFileIsCheckedOnce();
    void aFileHungPastTheDeadlineIsUnreachable();
    void hungFilesHoldUpNoOtherFile();
    void aProberMayGoWhileACheckHangs();

private:
    static FileProber::Facts fileThere(const QString &);
};

FileProber::Facts TestFileProber::fileThere(const QString &)
{
    FileProber::Facts facts;
    facts.exists = true;
    facts.isFile = true;
    return facts;
}

void TestFileProber::answersWhatTheFileIs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("isFile");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("openProblem");

    const QString none;
    const QString gone = QStringLiteral("文件不存在。");
    QTest::newRow("book") << "书.txt" << true << true << qint64(7) << true << none;
    QTest::newRow("folder") << "folder" << true << false << qint64(-2) << true
                            << QStringLiteral("这是一个文件夹，不是文件。");
    QTest::newRow("gone") << "gone.txt" << false << false << qint64(-1) << true << gone;
    QTest::newRow("gone with its folder") << "lost/gone.txt" << false << false << qint64(-1) << false << gone;
}

void TestFileProber::answersWhatTheFileIs()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, isFile);
    QFETCH(qint64, size);
    QFETCH(bool, folderExists);
    QFETCH(QString, openProblem);

    QTemporaryDir dir;
    QFile book(dir.filePath(QStringLiteral("书.txt")));
    QVERIFY(book.open(QIODevice::WriteOnly));
    book.write("abcdefg");
    book.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(name);

    FileProber prober;
    QVERIFY(!prober.known(path));
    Qt::HANDLE answeredOn = nullptr;
    FileProber::Facts answer;
    connect(&prober, &FileProber::probed, this, [&](const QString &probed, const FileProber::Facts &facts) {
        QCOMPARE(probed, path);
        answeredOn = QThread::currentThreadId();
        answer = facts;
    });
    prober.probe(path);
    QTRY_VERIFY(answeredOn);
    QCOMPARE(answeredOn, QThread::currentThreadId());
    QCOMPARE(answer.exists, exists);
    QCOMPARE(answer.isFile, isFile);
    if (size != -2)
        QCOMPARE(answer.size, size);
    QCOMPARE(answer.folderExists, folderExists);
    QCOMPARE(answer.canonicalPath.isEmpty(), !exists);
    QCOMPARE(answer.openProblem, openProblem);
    QVERIFY(prober.known(path));
    QCOMPARE(prober.known(path)->exists, exists);
}

void TestFileProber::aHungFileIsCheckedOnce()
{
    FileProber prober;
    HeldFileCheck hung(HeldFileCheck::everyPath, [](const QString &) {
        FileProber::Facts facts;
        facts.exists = true;
        return facts;
    });
    prober.setCheck(hung.check());
    QSignalSpy probed(&prober, &FileProber::probed);
    const QString path = QStringLiteral("/mnt/hung/book.txt");
    for (int ask = 0; ask < 5; ++ask)
        prober.probe(path);
    QTRY_COMPARE(hung.held(), 1);
    QVERIFY(!prober.known(path));

    hung.letGo();
    QVERIFY(probed.wait());
    QCOMPARE(probed.size(), 1);
    QVERIFY(prober.known(path)->exists);
    // Answered, the file is looked at anew when asked again.
    prober.probe(path);
    QTRY_COMPARE(hung.held(), 2);
}

// The deadline answers for the file; should the file system answer after all, that answer
// follows and replaces it.
void TestFileProber::aFileHungPastTheDeadlineIsUnreachable()
{
    FileProber prober;
    prober.setDeadline(std::chrono::milliseconds(100));
    HeldFileCheck hung(HeldFileCheck::everyPath, &TestFileProber::fileThere);
    prober.setCheck(hung.check());
    QSignalSpy probed(&prober, &FileProber::probed);
    const QString path = QStringLiteral("/mnt/hung/book.txt");
    prober.probe(path);

    QTRY_COMPARE(probed.size(), 1);
    const auto unreachable = probed.first().at(1).value<FileProber::Facts>();
    QVERIFY(!unreachable.reachable);
    QVERIFY(!unreachable.exists);
    QCOMPARE(unreachable.openProblem, QStringLiteral("无法访问这个文件：它所在的位置没有回应。"));
    QVERIFY(!prober.known(path)->reachable);
    QCOMPARE(hung.held(), 1);

    hung.letGo();
    QTRY_COMPARE(probed.size(), 2);
    QVERIFY(prober.known(path)->reachable);
    QVERIFY(prober.known(path)->exists);
}

// More hung files than there are workers: each is answered unreachable at its deadline, and a
// file asked about meanwhile still gets its real answer.
void TestFileProber::hungFilesHoldUpNoOtherFile()
{
    FileProber prober;
    prober.setDeadline(std::chrono::milliseconds(200));
    HeldFileCheck hung([](const QString &path) { return path.startsWith(QStringLiteral("/mnt/hung/")); },
                       &TestFileProber::fileThere);
    prober.setCheck(hung.check());
    QHash<QString, FileProber::Facts> answers;
    connect(&prober, &FileProber::probed, this, [&answers](const QString &path, const FileProber::Facts &facts) {
        answers.insert(path, facts);
    });
    const int hungFiles = 6;
    for (int file = 0; file < hungFiles; ++file)
        prober.probe(QStringLiteral("/mnt/hung/%1.txt").arg(file));
    QTRY_VERIFY(hung.held() >= 4);
    const QString healthy = QStringLiteral("/srv/books/book.txt");
    prober.probe(healthy);

    QTRY_VERIFY_WITH_TIMEOUT(answers.contains(healthy), 10000);
    QVERIFY(answers.value(healthy).reachable);
    QVERIFY(answers.value(healthy).exists);
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), hungFiles + 1, 10000);
    for (auto answer = answers.cbegin(); answer != answers.cend(); ++answer)
        QCOMPARE(answer->reachable, answer.key() == healthy);
    QCOMPARE(hung.held(), hungFiles);
}

void TestFileProber::aProberMayGoWhileACheckHangs()
{
    HeldFileCheck hung(HeldFileCheck::everyPath, [](const QString &) { return FileProber::Facts(); });
    const auto finished = std::make_shared<QSemaphore>();
    {
        FileProber prober;
        // Released when the worker lets go of its check, after it has dealt with the answer.
        const std::shared_ptr<void> done(nullptr, [finished](void *) { finished->release(); });
        prober.setCheck([held = hung.check(), done](const QString &path) { return held(path); });
        prober.probe(QStringLiteral("/mnt/hung/book.txt"));
        QTRY_COMPARE(hung.held(), 1);
    }
    hung.letGo();
    QVERIFY(finished->tryAcquire(1, 5000));
    // The answer has nowhere to go; delivering it would touch the prober that is gone.
    QCoreApplication::processEvents();
}

LEXORIN_TEST_MAIN(TestFileProber)
#include "tst_fileprober.moc"
