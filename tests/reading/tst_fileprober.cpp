#include "fileprober.h"
#include "heldfilecheck.h"
#include "testmain.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <memory>

// Looking at files on workers: answers come back on the asking thread and are kept, a file
// asked about twice while its check hangs is checked once, and a prober may go while a check
// still hangs.
class TestFileProber : public QObject
{
    Q_OBJECT

private slots:
    void answersWhatTheFileIs_data();
    void answersWhatTheFileIs();
    void aHungFileIsCheckedOnce();
    void aProberMayGoWhileACheckHangs();
};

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
