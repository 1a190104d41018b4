/*
 * Runs the built program with each help and version option, under an environment that has no
 * display, and checks that it exits normally with code zero, prints the expected start on standard
 * output and writes nothing to standard error.
 */
#include "testmain.h"
#include "version.h"

#include <QProcess>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
};

// On a server, or over ssh without forwarding, there is no window system to reach: the
// real program is asked there, as a packager or an administrator would ask it.
void TestCommandLine::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("printed");

    // Literal concatenation builds the expected version line from the version macro; help is
    // checked only by the start of its text.
    const QByteArray version = "lexorin " LEXORIN_VERSION "\n";
    QTest::newRow("--version") << QStringLiteral("--version") << version;
    QTest::newRow("-v") << QStringLiteral("-v") << version;
    QTest::newRow("--help") << QStringLiteral("--help") << QByteArray("Usage: ");
    QTest::newRow("-h") << QStringLiteral("-h") << QByteArray("Usage: ");
}

void TestCommandLine::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, printed);
    QTemporaryDir home;
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and the xcb platform forced, any attempt to reach a window
    // system would fail.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The runtime, config and data folders point into a temporary folder, so the run touches none
    // of the user's own files.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral(LEXORIN_BINARY), { option });
    // Waits at most ten seconds.
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), 0);
    const QByteArray output = reader.readAllStandardOutput();
    // On a mismatch the output itself is shown.
    QVERIFY2(output.startsWith(printed), output.constData());
    QVERIFY(reader.readAllStandardError().isEmpty());
}

LEXORIN_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
