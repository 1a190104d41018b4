/*
 * Checks page turning and book loading in a main window that opens its startup book without being
 * told which. init builds the window and reads the page count N from the label of page 1. It
 * requires N above 20, then lets turns settle. Tests drive keys, the wheel, the next and jump
 * buttons, and onBookSelectedByPath. Each compares the page label, which counts from one, with
 * restingPage, which counts from zero. Books made by writeBook are GBK-encoded files in a
 * temporary folder that is new for each test.
 */
#include "fileloader.h"
#include "testmain.h"
#include "windowdriver.h"

#include <QInputDialog>
#include <QSignalSpy>
#include <QStringEncoder>

using namespace WindowDriver;

class TestReading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startupOpensTheNewestBookAtItsFirstPage();
    void pageKeysStopAtTheEnds();
    void homeAndEndTurnToTheEnds();
    void wheelTurnsOnlyOnMainlyVerticalMovement_data();
    void wheelTurnsOnlyOnMainlyVerticalMovement();
    void burstOfTurnsEndsOnTheLabelsPage();
    void jumpDialogOffersTheBooksPages();
    void jumpIsClampedWhenALoadShortensTheBookUnderTheDialog();
    void olderLoadIsDroppedForANewerOne();
    void failedLoadIsReportedAndTheTitleRestored();

private:
    QString writeBook(const QString &name, const QString &text);
    std::unique_ptr<MainWindow> openWindow();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // The startup book's total pages as read in init; every expected label is built from it.
    int m_pageCount = 0;
};

void TestReading::init()
{
    startAfresh();
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = openWindow();
    const QString label = pageLabel(*m_window);
    QRegularExpression pattern(QStringLiteral("^第 1 页/共 (\\d+) 页$"));
    const QRegularExpressionMatch match = pattern.match(label);
    QVERIFY2(match.hasMatch(), qPrintable(label));
    m_pageCount = match.captured(1).toInt();
    // More than 20 pages leaves room for the moves to pages 4, 6 and 7 without reaching the last
    // page.
    QVERIFY(m_pageCount > 20);
    waitForTurns(*m_window);
}

std::unique_ptr<MainWindow> TestReading::openWindow()
{
    auto window = std::make_unique<MainWindow>();
    // The spy is made before show, so the startup load's fileLoaded is not missed.
    QSignalSpy loaded(window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    window->show();
    if (!loaded.wait(10000))
        return window;
    return window;
}

QString TestReading::writeBook(const QString &name, const QString &text)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // The text is encoded as GBK rather than UTF-8. If the file cannot be opened, nothing is
    // written, but the path is still returned.
    QStringEncoder gbk("GBK");
    if (file.open(QIODevice::WriteOnly))
        file.write(gbk.encode(text));
    return path;
}

void TestReading::startupOpensTheNewestBookAtItsFirstPage()
{
    // With chapters running on, the first page also holds the first chapter's heading, which
    // the header names after the book.
    QVERIFY2(bookName(*m_window).startsWith(QStringLiteral("星灯童话集")), qPrintable(bookName(*m_window)));
    // restingPage is zero-based: 0 is the page labelled 1.
    QCOMPARE(pageWidget(*m_window)->restingPage(), 0);
    // The recent list holds the two bundled resource books, the one on show first.
    const QStringList books = store().value(QStringLiteral("recentFiles")).toStringList();
    QCOMPARE(books, QStringList({ QStringLiteral(":/book/星灯童话集.txt"),
                                  QStringLiteral(":/book/A Pocketful of Weather.txt") }));
}

void TestReading::pageKeysStopAtTheEnds()
{
    // On the first page, each backward key leaves the label at page 1.
    for (Qt::Key key : { Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp }) {
        QTest::keyClick(m_window.get(), key);
        QCOMPARE(pageLabel(*m_window), QStringLiteral("第 1 页/共 %1 页").arg(m_pageCount));
    }
    // Three forward keys from page 1 end on page 4.
    for (Qt::Key key : { Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown })
        QTest::keyClick(m_window.get(), key);
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 4 页/共 %1 页").arg(m_pageCount));

    // End goes to the last page, and the further Right key and next-button press both leave it
    // there.
    QTest::keyClick(m_window.get(), Qt::Key_End);
    QTest::keyClick(m_window.get(), Qt::Key_Right);
    child<QAbstractButton>(*m_window, "nextButton")->click();
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 %1 页/共 %1 页").arg(m_pageCount));
}

void TestReading::homeAndEndTurnToTheEnds()
{
    QTest::keyClick(m_window.get(), Qt::Key_End);
    QCOMPARE(pageWidget(*m_window)->restingPage(), m_pageCount - 1);
    QTest::keyClick(m_window.get(), Qt::Key_Home);
    QCOMPARE(pageWidget(*m_window)->restingPage(), 0);
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 1 页/共 %1 页").arg(m_pageCount));
}

void TestReading::wheelTurnsOnlyOnMainlyVerticalMovement_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("page");

    // Each row starts on page 2, after one Right key. A negative y turns forward and a positive y
    // turns back, so even a step of -1 turns. Rows that stay on page 2 have no vertical part, or a
    // horizontal part at least as large: (30, -60) turns, but (60, -60) does not.
    QTest::newRow("down") << QPoint(0, -120) << 3;
    QTest::newRow("up") << QPoint(0, 120) << 1;
    QTest::newRow("tiny step down") << QPoint(0, -1) << 3;
    QTest::newRow("horizontal") << QPoint(120, 0) << 2;
    QTest::newRow("diagonal, mainly vertical") << QPoint(30, -60) << 3;
    QTest::newRow("diagonal, even") << QPoint(60, -60) << 2;
    QTest::newRow("none") << QPoint(0, 0) << 2;
}

void TestReading::wheelTurnsOnlyOnMainlyVerticalMovement()
{
    QFETCH(QPoint, delta);
    QFETCH(int, page);

    QTest::keyClick(m_window.get(), Qt::Key_Right);
    wheelOver(pageWidget(*m_window), delta);
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 %1 页/共 %2 页").arg(page).arg(m_pageCount));
}

void TestReading::burstOfTurnsEndsOnTheLabelsPage()
{
    // Six forward presses and one back, from page 1, put the label on page 6 at once, while the
    // widget may still be turning. Only after waitForTurns does restingPage reach 5, the same page
    // counted from zero.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(m_window.get(), Qt::Key_PageDown);
    QTest::keyClick(m_window.get(), Qt::Key_PageUp);
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 6 页/共 %1 页").arg(m_pageCount));
    waitForTurns(*m_window);
    QCOMPARE(pageWidget(*m_window)->restingPage(), 5);
}

void TestReading::jumpDialogOffersTheBooksPages()
{
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    // The callback gets the modal dialog that the jump button opens. It copies out the range and
    // starting value, which are compared after click() returns, then jumps to page 7.
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        minimum = dialog->intMinimum();
        maximum = dialog->intMaximum();
        value = dialog->intValue();
        dialog->setIntValue(7);
        dialog->accept();
    });
    child<QAbstractButton>(*m_window, "jumpButton")->click();

    // The range runs from 1 to N, and the dialog starts on the current page, 1.
    QCOMPARE(minimum, 1);
    QCOMPARE(maximum, m_pageCount);
    QCOMPARE(value, 1);
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 7 页/共 %1 页").arg(m_pageCount));
    QCOMPARE(pageWidget(*m_window)->restingPage(), 6);
}

void TestReading::jumpIsClampedWhenALoadShortensTheBookUnderTheDialog()
{
    const QString shortBook = writeBook(QStringLiteral("短篇.txt"), QStringLiteral("只有一页。\n"));
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        // The long book's last page is chosen, then the one-page book is loaded while the dialog
        // is still open. After accept, the test expects the jump to land on the short book's only
        // page.
        dialog->setIntValue(m_pageCount);
        QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
        m_window->onBookSelectedByPath(shortBook);
        QVERIFY(loaded.wait());
        dialog->accept();
    });
    child<QAbstractButton>(*m_window, "jumpButton")->click();

    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 1 页/共 1 页"));
    waitForTurns(*m_window);
    QCOMPARE(pageWidget(*m_window)->restingPage(), 0);
}

void TestReading::olderLoadIsDroppedForANewerOne()
{
    const QString longBook = writeBook(QStringLiteral("长篇.txt"), QStringLiteral("很长的书。\n").repeated(100000));
    const QString shortBook = writeBook(QStringLiteral("短篇.txt"), QStringLiteral("短书。\n"));
    QSignalSpy loaded(m_window->findChild<FileLoader *>(), &FileLoader::fileLoaded);
    // The long book is selected first and the short one straight after it.
    m_window->onBookSelectedByPath(longBook);
    m_window->onBookSelectedByPath(shortBook);

    // After the first fileLoaded, 300 ms more gives a late emission time to arrive. Exactly one
    // emission, with the short book on show, means the long book's load never reported.
    QVERIFY(loaded.wait());
    QTest::qWait(300);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(bookOnShow(*m_window), QStringLiteral("短篇"));
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 1 页/共 1 页"));
}

void TestReading::failedLoadIsReportedAndTheTitleRestored()
{
    // Page 2 makes the header carry book and chapter joined by " · ", so it can be told apart from
    // a header naming only the book.
    QTest::keyClick(m_window.get(), Qt::Key_PageDown);
    QTRY_VERIFY(bookName(*m_window).contains(QStringLiteral(" · ")));
    const QString header = bookName(*m_window);
    // An empty file; the loader's warning for it is declared expected, so it does not fail the
    // test.
    const QString empty = writeBook(QStringLiteral("空.txt"), QString());
    QString title;
    QString text;
    // The box's title and text are captured into these strings when it is answered.
    answerNextMessageBox(QMessageBox::Ok, &title, &text);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Failed to read file:")));
    m_window->onBookSelectedByPath(empty);

    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, QStringLiteral("无法打开书籍"));
    QVERIFY2(text.contains(QStringLiteral("空.txt")), qPrintable(text));
    // After the failure, the earlier book's header and page 2 are still shown.
    QCOMPARE(bookName(*m_window), header);
    QCOMPARE(pageLabel(*m_window), QStringLiteral("第 2 页/共 %1 页").arg(m_pageCount));
}

LEXORIN_TEST_MAIN(TestReading)
#include "tst_reading.moc"
