/*
 * Tests BookshelfWidget on its own: how a path becomes a shelf title, the items or the lone hint
 * that setBooks builds, covers compared pixel for pixel with CoverPainter's drawings, the
 * bookSelected signal on clicks, and the grid's geometry. Whether a book's file exists is learned
 * through the widget's fileProber, whose check one test swaps for a HeldFileCheck that holds
 * answers back. Tests needing painting or geometry show the shelf first through showShelf; title
 * and item tests use a shelf that is never shown.
 */
#include "bookshelfwidget.h"
#include "coverpainter.h"
#include "fileprober.h"
#include "heldfilecheck.h"
#include "testmain.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QString HintText = QStringLiteral("暂无书籍\n点击打开按钮添加书籍");

// Two pairs share the title Harbour Lights, so a click must give back the full path and not the
// title; the last has dots in its name.
const QStringList ShelfBooks = {
    QStringLiteral("/home/reader/books/Harbour Lights.txt"),
    QStringLiteral(":/book/Harbour Lights.txt"),
    QStringLiteral(":/book/星灯童话集.txt"),
    QStringLiteral("/home/reader/other/Harbour Lights.txt"),
    QStringLiteral("C:/Books/Vol.1.Intro.txt"),
};

// Count 3 under /books gives /books/Book 1.txt to /books/Book 3.txt; the files need not exist.
QStringList numberedBooks(int count, const QString &folder = QStringLiteral("/books"))
{
    QStringList books;
    for (int number = 1; number <= count; ++number)
        books.append(QStringLiteral("%1/Book %2.txt").arg(folder).arg(number));
    return books;
}

// Books whose files are there, so their covers are not drawn as missing.
QStringList presentBooks(int count, const QTemporaryDir &dir)
{
    const QStringList books = numberedBooks(count, dir.path());
    for (const QString &path : books) {
        QFile file(path);
        // Writes one short line into each; a file that cannot be opened is skipped silently.
        if (file.open(QIODevice::WriteOnly))
            file.write("text\n");
    }
    return books;
}

void showShelf(BookshelfWidget &shelf, const QSize &size = QSize(580, 720))
{
    // Shown before it is resized, then awaited until exposed; a failing QVERIFY returns only from
    // this helper.
    shelf.show();
    shelf.resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(&shelf));
}

QImage iconImage(const QListWidgetItem *item)
{
    // Rendered at the cover's size and brought to ARGB32 like coverImage, so the two compare pixel
    // for pixel in one format.
    return item->icon()
        .pixmap(QSize(CoverPainter::CoverWidth, CoverPainter::CoverHeight))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

QImage coverImage(const QString &title, const QColor &color)
{
    return CoverPainter::generateCover(title, color)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

}

class TestBookshelfWidget : public QObject
{
    Q_OBJECT

private slots:
    void shelfTitle_data();
    void shelfTitle();
    void itemsFollowTheLatestBookList();
    void coverColourFollowsPosition_data();
    void coverColourFollowsPosition();
    void coverShowsProgressAndMissingFiles();
    void aHungFileLeavesTheShelfLive();
    void emptyListShowsOnlyTheHint();
    void clickOnBookEmitsItsExactPath_data();
    void clickOnBookEmitsItsExactPath();
    void clickOnHintEmitsNothing();
    void gridCellKeepsItsSizeAtEveryWidth_data();
    void gridCellKeepsItsSizeAtEveryWidth();
};

void TestBookshelfWidget::shelfTitle_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("expected");

    // Titles of up to 15 UTF-16 units stay whole; longer ones keep 12 units plus three dots, and
    // only the last suffix is removed.
    QTest::newRow("27 units cut to 12 plus dots")
        << QStringLiteral("/books/A very long book title here.txt")
        << QStringLiteral("A very long ...");
    QTest::newRow("exactly 15 units stay whole")
        << QStringLiteral("/books/Fifteen chars!!.txt") << QStringLiteral("Fifteen chars!!");
    QTest::newRow("16 units are cut")
        << QStringLiteral("Sixteen chars!!!.txt") << QStringLiteral("Sixteen char...");
    QTest::newRow("only the last suffix goes")
        << QStringLiteral("Vol.1.Intro.txt") << QStringLiteral("Vol.1.Intro");
    QTest::newRow("dot in a folder name")
        << QStringLiteral("/home/a.b/Novel.txt") << QStringLiteral("Novel");
    QTest::newRow("resource path")
        << QStringLiteral(":/book/Harbour Lights.txt") << QStringLiteral("Harbour Lights");
    QTest::newRow("Chinese") << QStringLiteral("/书库/星灯童话集第一卷夜航船与灯塔守望人.txt")
                             << QStringLiteral("星灯童话集第一卷夜航船与...");
    // Eleven units plus a two-unit surrogate pair would be split at unit 12, so the pair goes
    // whole; with ten units before it the pair ends at unit 12 and stays.
    QTest::newRow("surrogate pair across the cut")
        << QStringLiteral("Eleven char\U0001D510abcd.txt") << QStringLiteral("Eleven char...");
    QTest::newRow("surrogate pair before the cut") << QStringLiteral("Ten chars!\U0001D510xyzw.txt")
                                                   << QStringLiteral("Ten chars!\U0001D510...");
    QTest::newRow("hidden file keeps its dot") << QStringLiteral("/books/.hidden.txt") << QStringLiteral(".hidden");
}

void TestBookshelfWidget::shelfTitle()
{
    QFETCH(QString, filePath);
    QFETCH(QString, expected);

    QCOMPARE(BookshelfWidget::shelfTitle(filePath), expected);
}

void TestBookshelfWidget::itemsFollowTheLatestBookList()
{
    BookshelfWidget shelf;
    QCOMPARE(shelf.count(), 0);

    shelf.setBooks(numberedBooks(12));
    // The second list replaces the twelve items; it does not add to them.
    shelf.setBooks(ShelfBooks);

    QCOMPARE(shelf.count(), ShelfBooks.size());
    for (int row = 0; row < ShelfBooks.size(); ++row) {
        const QListWidgetItem *item = shelf.item(row);
        QCOMPARE(item->text(), BookshelfWidget::shelfTitle(ShelfBooks.at(row)));
        // The item keeps its exact path under Qt::UserRole, whatever its shortened title.
        QCOMPARE(item->data(Qt::UserRole).toString(), ShelfBooks.at(row));
        QCOMPARE(item->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
}

void TestBookshelfWidget::coverColourFollowsPosition_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("color");

    QTest::newRow("first") << 0 << QColor(135, 206, 235);
    QTest::newRow("second") << 1 << QColor(255, 182, 193);
    QTest::newRow("tenth") << 9 << QColor(240, 230, 140);
    // Colours repeat every ten positions, so row 10 gets row 0's colour.
    QTest::newRow("eleventh shares the first's colour") << 10 << QColor(135, 206, 235);
}

// The cover shown is exactly the one drawn for the item's title in its position's colour.
void TestBookshelfWidget::coverColourFollowsPosition()
{
    QFETCH(int, row);
    QFETCH(QColor, color);

    QTemporaryDir dir;
    BookshelfWidget shelf;
    showShelf(shelf);
    // Eleven present files, so no cover is drawn in the missing style.
    shelf.setBooks(presentBooks(11, dir));

    const QListWidgetItem *item = shelf.item(row);
    QCOMPARE(iconImage(item), coverImage(item->text(), color));
}

// A book read halfway shows a half-filled bar and says so; a book whose file is gone is
// greyed and marked, whatever its progress.
void TestBookshelfWidget::coverShowsProgressAndMissingFiles()
{
    QTemporaryDir dir;
    QStringList books = presentBooks(2, dir);
    books.append(dir.filePath(QStringLiteral("gone.txt")));
    BookshelfWidget shelf;
    showShelf(shelf);
    // The missing third book is given progress too, to show the missing style wins over it.
    shelf.setBooks(books, { { books[0], 0.5 }, { books[2], 0.25 } });

    const QColor first = CoverPainter::coverColor(0);
    const QImage halfRead = CoverPainter::withProgress(CoverPainter::generateCover(shelf.item(0)->text(), first), 0.5)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(iconImage(shelf.item(0)), halfRead);
    // Makes sure the progress bar really changes the cover.
    QVERIFY(halfRead != coverImage(shelf.item(0)->text(), first));
    QVERIFY(shelf.item(0)->toolTip().contains(QStringLiteral("50%")));
    QCOMPARE(iconImage(shelf.item(1)), coverImage(shelf.item(1)->text(), CoverPainter::coverColor(1)));

    // Waited for, because presence is learned through the prober; saturation 0 at (10, 10) means
    // the cover is grey.
    QTRY_VERIFY(iconImage(shelf.item(2)).pixelColor(10, 10).saturation() == 0);
    QVERIFY(shelf.item(2)->toolTip().contains(QStringLiteral("文件已不存在")));
}

// A file on a mount that hangs: the shelf keeps painting and the window's timers keep
// running; the cover is marked only when the answer comes.
void TestBookshelfWidget::aHungFileLeavesTheShelfLive()
{
    QTemporaryDir dir;
    const QStringList books = presentBooks(1, dir) << dir.filePath(QStringLiteral("gone.txt"));
    BookshelfWidget shelf;
    // Holds every check until letGo, like a mount that hangs.
    HeldFileCheck hung;
    shelf.fileProber()->setCheck(hung.check());
    const int count = int(books.size());
    showShelf(shelf);
    shelf.setBooks(books);
    // Painting the shelf starts the checks; the test waits until both are held.
    shelf.grab();
    QTRY_COMPARE(hung.held(), count);

    QTimer tick;
    QSignalSpy ticks(&tick, &QTimer::timeout);
    // A timer ticking every 10 ms shows the event loop still runs while the checks hang.
    tick.start(10);
    QVERIFY(ticks.wait());
    QVERIFY(!shelf.grab().isNull());
    // Before the answer the gone book's cover keeps its colour and its tooltip says nothing of a
    // missing file.
    QVERIFY(iconImage(shelf.item(1)).pixelColor(10, 10).saturation() > 0);
    QVERIFY(!shelf.item(1)->toolTip().contains(QStringLiteral("文件已不存在")));

    hung.letGo();
    // Once let go, only the gone book turns grey; the present one keeps its colour.
    QTRY_VERIFY(shelf.item(1)->toolTip().contains(QStringLiteral("文件已不存在")));
    QVERIFY(iconImage(shelf.item(1)).pixelColor(10, 10).saturation() == 0);
    QVERIFY(iconImage(shelf.item(0)).pixelColor(10, 10).saturation() > 0);
}

void TestBookshelfWidget::emptyListShowsOnlyTheHint()
{
    BookshelfWidget shelf;
    shelf.setBooks(ShelfBooks);
    // An empty list after a full one leaves a single hint: enabled but not selectable, with no
    // icon and no path.
    shelf.setBooks({});

    QCOMPARE(shelf.count(), 1);
    const QListWidgetItem *hint = shelf.item(0);
    QCOMPARE(hint->text(), HintText);
    QCOMPARE(hint->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(hint->font().pointSize(), 12);
    QCOMPARE(hint->flags(), Qt::ItemIsEnabled);
    QVERIFY(hint->icon().isNull());
    QVERIFY(!hint->data(Qt::UserRole).isValid());
}

void TestBookshelfWidget::clickOnBookEmitsItsExactPath_data()
{
    QTest::addColumn<int>("row");

    QTest::newRow("file on disk") << 0;
    QTest::newRow("sample book with the same title") << 1;
    QTest::newRow("Chinese sample book") << 2;
    QTest::newRow("same title in another folder") << 3;
    QTest::newRow("name with dots") << 4;
}

void TestBookshelfWidget::clickOnBookEmitsItsExactPath()
{
    QFETCH(int, row);

    BookshelfWidget shelf;
    showShelf(shelf);
    shelf.setBooks(ShelfBooks);
    QSignalSpy selected(&shelf, &BookshelfWidget::bookSelected);

    // The item's centre is taken in viewport coordinates, where the click must be sent.
    QTest::mouseClick(shelf.viewport(), Qt::LeftButton, {},
                      shelf.visualItemRect(shelf.item(row)).center());

    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toString(), ShelfBooks.at(row));
}

void TestBookshelfWidget::clickOnHintEmitsNothing()
{
    BookshelfWidget shelf;
    showShelf(shelf);
    shelf.setBooks({});
    QSignalSpy selected(&shelf, &BookshelfWidget::bookSelected);
    QSignalSpy clicked(&shelf, &QListWidget::itemClicked);

    QTest::mouseClick(shelf.viewport(), Qt::LeftButton, {},
                      shelf.visualItemRect(shelf.item(0)).center());

    // The hint is clicked like any item but carries no path, so no book is selected.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(selected.count(), 0);
}

void TestBookshelfWidget::gridCellKeepsItsSizeAtEveryWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");

    QTest::newRow("narrow") << 400 << 2;
    QTest::newRow("bookshelf page") << 580 << 3;
    QTest::newRow("wide") << 800 << 4;
}

// Covers sit on a fixed 185 x 250 grid, as many to a row as fit, whatever the titles' widths.
void TestBookshelfWidget::gridCellKeepsItsSizeAtEveryWidth()
{
    QFETCH(int, width);
    QFETCH(int, columns);

    BookshelfWidget shelf;
    // Shown at 320 wide first, so the grid must lay itself out again at the tested width.
    showShelf(shelf, QSize(320, 720));
    shelf.setBooks(numberedBooks(12));
    shelf.resize(width, 720);

    QCOMPARE(shelf.gridSize(), QSize(185, 250));
    const QRect first = shelf.visualItemRect(shelf.item(0));
    const QRect lastInRow = shelf.visualItemRect(shelf.item(columns - 1));
    const QRect nextRow = shelf.visualItemRect(shelf.item(columns));
    // Width 580 fits three 185-wide cells (555) but not four (740): the third cell lies 370 right
    // of the first, and the fourth starts the next row 250 lower.
    QCOMPARE(lastInRow.left() - first.left(), (columns - 1) * 185);
    QCOMPARE(lastInRow.top(), first.top());
    QCOMPARE(nextRow.left(), first.left());
    QCOMPARE(nextRow.top() - first.top(), 250);
}

LEXORIN_TEST_MAIN(TestBookshelfWidget)
#include "tst_bookshelfwidget.moc"
