/*
 * Tests a store that keeps each book's reading state in an SQLite file: places, reading time,
 * encodings, bookmarks, cleanup rules and the places of earlier contents of a file. Every test
 * gets a fresh temporary folder from init, and folder() and libraryFile() derive the library's
 * paths from it. Inspector opens a connection of its own to the same file, so a test can check
 * what was really written, build a file of an older or newer schema, or hold a write lock.
 * exerciseWithoutMemory runs every call on a library that failed to open. main also serves as the
 * child writer that the crash test kills partway through its writes.
 */
#include "cleanuprules.h"
#include "linecleaner.h"
#include "filesizelimit.h"
#include "librarydatabase.h"
#include "testmain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTranslator>

#include <csignal>
#include <sys/resource.h>

// Each private slot is one test, run by QTest in order. The only state is m_dir, which init
// replaces before every test and every data row, so no test sees another test's library file.
class TestLibraryDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultFolderIsUnderTheUsersDataFolder();
    void remembersABookAcrossInstances();
    void savedPlaceStaysWithinTheText_data();
    void savedPlaceStaysWithinTheText();
    void findsABookUnderAnotherSpellingOfItsPath();
    void movedBookKeepsItsState();
    void copiedBookStartsAfresh();
    void changedBookKeepsItsPlaceWithinItsNewSize();
    void anAnchorIsKeptBesideThePlaceOfItsContent_data();
    void anAnchorIsKeptBesideThePlaceOfItsContent();
    void contentSeenBeforeBringsBackItsPlace();
    void onlyTheNewestContentsKeepTheirPlaces();
    void idsAreNeverGivenOutAgain();
    void aFileOfTheFirstVersionKeepsItsBooksAndBookmarks();
    void aFileOfVersionSixGainsCleanupRules();
    void cleanupRulesAreKeptForEveryBookOrForOne();
    void booksComeMostRecentFirst();
    void bookmarksAreAddedListedAndRemoved();
    void bookmarkForAnUnknownBookIsRefused();
    void removingABookForgetsItsBookmarks();
    void clearForgetsEverything();
    void damagedFileIsMovedAsideAndReplaced_data();
    void damagedFileIsMovedAsideAndReplaced();
    void newerFileIsLeftUntouched();
    void folderThatCannotBeCreatedMeansNoMemory();
    void noticesSpeakTheReadersLanguage_data();
    void noticesSpeakTheReadersLanguage();
    void fullDiskAtStartMeansNoMemory();
    void fullDiskDuringReadingIsReportedOnce();
    void twoInstancesShareOneFile();
    void bookIsFoundWhileAnotherInstanceHoldsTheLock();
    void writerKilledMidWriteLeavesTheFileSound();

private:
    // Same relative layout that the default path uses under the data home (see the first test),
    // placed inside this test's temporary folder.
    QString folder() const { return m_dir->filePath(QStringLiteral("data/Bookshelf/Lexorin")); }
    QString libraryFile() const { return folder() + QStringLiteral("/library.sqlite"); }
    QString writeBook(const QString &name, const QByteArray &bytes);
    BookRecord addBook(LibraryDatabase &library, const QString &name, const QByteArray &bytes);
    void fillLibrary(int bookCount);

    // Replaced by init; destroying the previous QTemporaryDir deletes the previous test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// 41 bytes long, so repeated(20) is 820 bytes, repeated(15) is 615 bytes, and a place of 400 fits
// in both but not in Text alone.
const QByteArray Text = QByteArrayLiteral("The lighthouse keeper counted the ships.\n");

// Runs SQL on the library file through a connection of its own, as a second program would.
class Inspector
{
public:
    // The open result is not checked here; a failed open shows up later as run returning false or
    // value returning an invalid QVariant. The connection name is fixed, so these tests use one
    // Inspector at a time and the destructor frees the name for the next one.
    explicit Inspector(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
        db.setDatabaseName(file);
        db.open();
    }
    ~Inspector() { QSqlDatabase::removeDatabase(Name); }

    // Yields the first column of the first row, or an invalid QVariant when the statement fails or
    // returns no row; toInt then gives 0 and toString an empty string, which fails any comparison
    // with a real value.
    QVariant value(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    bool run(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(Name));
        return query.exec(sql);
    }

private:
    static inline const QString Name = QStringLiteral("inspector");
};

// SQLite's integrity_check returns the single row "ok" for a sound file; any report of damage, or
// an empty string when nothing can be read, fails the comparisons with "ok".
QString integrityOf(const QString &file)
{
    return Inspector(file).value(QStringLiteral("PRAGMA integrity_check")).toString();
}

// An unreadable file gives an empty array, so a missing file never matches bytes saved earlier.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every call a caller might make, on a library that cannot remember: none may fail loudly
// or leave anything behind.
void exerciseWithoutMemory(LibraryDatabase &library, const QString &bookPath)
{
    // Even without a file, bookFor builds an unstored record whose path is canonical and whose
    // title is the file name without its extension ("tales" for tales.txt).
    const BookRecord record = library.bookFor(bookPath, BookFingerprint::ofFile(bookPath));
    QVERIFY(!record.isStored());
    QCOMPARE(record.path, LibraryDatabase::canonicalPath(bookPath));
    QCOMPARE(record.title, QStringLiteral("tales"));
    // Each writing call below must quietly do nothing. The ids 1 passed to the removals are
    // arbitrary, since nothing was ever stored.
    library.recordOpened(record.id);
    library.savePlace(record.id, 10, 20);
    library.addReadingTime(record.id, 60);
    library.setEncoding(record.id, QStringLiteral("GB18030"));
    library.setEncodingOverride(record.id, QStringLiteral("Big5"));
    // Bookmark id 0 means it was not stored.
    QCOMPARE(library.addBookmark(record.id, 5, QStringLiteral("ships")).id, 0);
    library.removeBookmark(1);
    library.removeBook(1);
    library.clear();
    // With nothing stored, every read comes back empty or unstored.
    QVERIFY(library.books().isEmpty());
    QVERIFY(library.bookmarks(1).isEmpty());
    QVERIFY(!library.lastReadBook().isStored());
    QVERIFY(!library.book(bookPath).isStored());
}

}

// QTest calls init before each test function and before each data row, so data-driven tests also
// start on an empty folder.
void TestLibraryDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

// An empty string on failure makes the later file and fingerprint calls fail instead of acting on
// some other path. The QFile closes when it goes out of scope, so the bytes are on disk before a
// fingerprint is taken.
QString TestLibraryDatabase::writeBook(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Writing over the same name replaces the file's bytes, so calling this twice with one name models
// an edited file at an unchanged path.
BookRecord TestLibraryDatabase::addBook(LibraryDatabase &library, const QString &name,
                                        const QByteArray &bytes)
{
    const QString path = writeBook(name, bytes);
    return library.bookFor(path, BookFingerprint::ofFile(path));
}

// Enough books that the file spans many pages, so that cutting it short loses some.
void TestLibraryDatabase::fillLibrary(int bookCount)
{
    // The library is destroyed on return, so the file is closed before a test damages it. The
    // paths do not exist on disk; each fingerprint is made from the book's number so that every
    // book is distinct.
    LibraryDatabase library(folder());
    QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
    for (int number = 0; number < bookCount; ++number) {
        const QString path = QStringLiteral("/books/harbour tales, volume %1.txt").arg(number);
        const BookRecord record =
            library.bookFor(path, BookFingerprint(number, QByteArray::number(number)));
        library.savePlace(record.id, number, bookCount);
    }
}

void TestLibraryDatabase::defaultFolderIsUnderTheUsersDataFolder()
{
    // main points XDG_DATA_HOME at a temporary folder, so the default-constructed library must
    // resolve its file beneath it.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    QVERIFY(!dataHome.isEmpty());
    QCOMPARE(LibraryDatabase().filePath(), dataHome + QStringLiteral("/Bookshelf/Lexorin/library.sqlite"));
}

void TestLibraryDatabase::remembersABookAcrossInstances()
{
    const QString path = writeBook(QStringLiteral("tales.txt"), Text);
    qint64 id = 0;
    {
        LibraryDatabase library(folder());
        QSignalSpy changes(&library, &LibraryDatabase::statusChanged);
        QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
        // A successful open emits statusChanged exactly once and leaves no message.
        QCOMPARE(changes.size(), 1);
        QVERIFY(library.statusMessage().isEmpty());

        const BookRecord record = library.bookFor(path, BookFingerprint::ofFile(path));
        QVERIFY(record.isStored());
        QCOMPARE(record.title, QStringLiteral("tales"));
        QVERIFY(record.addedAt.isValid());
        // A freshly added book has no last-read time until it is opened or a place is saved.
        QVERIFY(record.lastReadAt.isNull());
        id = record.id;
        // Two opens must count as 2. The reading times 90 and 30 add up to 120 while the -500 is
        // ignored, which is what the reopened record shows below.
        library.recordOpened(id);
        library.recordOpened(id);
        library.savePlace(id, 30, 40);
        library.addReadingTime(id, 90);
        library.addReadingTime(id, 30);
        library.addReadingTime(id, -500);
        library.setEncoding(id, QStringLiteral("GB18030"));
        library.setEncodingOverride(id, QStringLiteral("Big5"));
        library.setConversion(id, QStringLiteral("s2tw"));
        library.setChapterRule(id, QStringLiteral("pattern:^第.+章$"));
    }

    LibraryDatabase library(folder());
    QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
    const BookRecord record = library.book(path);
    QCOMPARE(record.id, id);
    // Stored under its canonical path, not the spelling passed in.
    QCOMPARE(record.path, QFileInfo(path).canonicalFilePath());
    QCOMPARE(record.fingerprint, BookFingerprint::ofFile(path));
    QCOMPARE(record.place, 30);
    QCOMPARE(record.textLength, 40);
    // 30 of 40 gives 0.75.
    QCOMPARE(record.progress(), 0.75);
    QCOMPARE(record.timesOpened, 2);
    QCOMPARE(record.readingSeconds, 120);
    QCOMPARE(record.encoding, QStringLiteral("GB18030"));
    QCOMPARE(record.encodingOverride, QStringLiteral("Big5"));
    QCOMPARE(record.conversion, QStringLiteral("s2tw"));
    QCOMPARE(record.chapterRule, QStringLiteral("pattern:^第.+章$"));
    QVERIFY(record.lastReadAt >= record.addedAt);
    QCOMPARE(library.lastReadBook().id, id);

    Inspector inspector(libraryFile());
    // The file carries the current schema version in user_version and is in write-ahead-log mode,
    // which lets readers in other connections proceed while one connection writes.
    QCOMPARE(inspector.value(QStringLiteral("PRAGMA user_version")).toInt(),
             LibraryDatabase::SchemaVersion);
    QCOMPARE(inspector.value(QStringLiteral("PRAGMA journal_mode")).toString(),
             QStringLiteral("wal"));
}

void TestLibraryDatabase::savedPlaceStaysWithinTheText_data()
{
    // The rows cover clamping: a place past the end is cut to the length (25 in 10 becomes 10), a
    // place before the start becomes 0, a negative length becomes 0 and takes the place to 0 with
    // it, and values past 4 GiB must survive as 64-bit numbers.
    QTest::addColumn<qint64>("place");
    QTest::addColumn<qint64>("textLength");
    QTest::addColumn<qint64>("savedPlace");
    QTest::addColumn<qint64>("savedLength");

    QTest::newRow("inside") << qint64(5) << qint64(10) << qint64(5) << qint64(10);
    QTest::newRow("at the end") << qint64(10) << qint64(10) << qint64(10) << qint64(10);
    QTest::newRow("beyond the end") << qint64(25) << qint64(10) << qint64(10) << qint64(10);
    QTest::newRow("before the start") << qint64(-3) << qint64(10) << qint64(0) << qint64(10);
    QTest::newRow("negative length") << qint64(4) << qint64(-10) << qint64(0) << qint64(0);
    QTest::newRow("past 4 GiB") << qint64(5'000'000'000) << qint64(6'000'000'000)
                                << qint64(5'000'000'000) << qint64(6'000'000'000);
}

void TestLibraryDatabase::savedPlaceStaysWithinTheText()
{
    QFETCH(qint64, place);
    QFETCH(qint64, textLength);
    QFETCH(qint64, savedPlace);
    QFETCH(qint64, savedLength);

    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    library.savePlace(record.id, place, textLength);

    const BookRecord saved = library.book(record.path);
    QCOMPARE(saved.place, savedPlace);
    QCOMPARE(saved.textLength, savedLength);
    // Progress must stay within 0 to 1 for every row, the zero-length row included.
    QVERIFY(saved.progress() >= 0.0 && saved.progress() <= 1.0);
}

void TestLibraryDatabase::findsABookUnderAnotherSpellingOfItsPath()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    // Two more spellings of one file: a path through "data/.." and a symbolic link. Both resolve
    // to the same canonical path, so lookups and bookFor must return the same id and add no second
    // book.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("tales.txt")),
                        m_dir->filePath(QStringLiteral("link.txt"))));

    for (const QString &spelling : { m_dir->filePath(QStringLiteral("data/../tales.txt")),
                                     m_dir->filePath(QStringLiteral("link.txt")) }) {
        QCOMPARE(library.book(spelling).id, record.id);
        QCOMPARE(library.bookFor(spelling, BookFingerprint::ofFile(spelling)).id, record.id);
    }
    QCOMPARE(library.books().size(), 1);
}

void TestLibraryDatabase::movedBookKeepsItsState()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    library.savePlace(record.id, 12, Text.size());
    library.addBookmark(record.id, 7, QStringLiteral("keeper"));
    const QString newPath = m_dir->filePath(QStringLiteral("renamed.txt"));
    // After the rename the old path is gone, so bookFor with the new path and the unchanged
    // fingerprint must find the record by its content and move it, taking its title from the new
    // name and keeping its place and bookmark.
    QVERIFY(QFile::rename(record.path, newPath));

    const BookRecord moved = library.bookFor(newPath, BookFingerprint::ofFile(newPath));
    QCOMPARE(moved.id, record.id);
    QCOMPARE(moved.path, QFileInfo(newPath).canonicalFilePath());
    QCOMPARE(moved.title, QStringLiteral("renamed"));
    QCOMPARE(moved.place, 12);
    QCOMPARE(library.bookmarks(moved.id).size(), 1);
    QCOMPARE(library.books().size(), 1);
    QVERIFY(!library.book(record.path).isStored());
    QCOMPARE(library.book(newPath).id, record.id);
}

// Two files with the same content, both present, are two books with places of their own.
void TestLibraryDatabase::copiedBookStartsAfresh()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord original = addBook(library, QStringLiteral("tales.txt"), Text);
    library.savePlace(original.id, 12, Text.size());

    // The original still exists at its own path, so a matching fingerprint alone does not make the
    // copy the same book.
    const BookRecord copy = addBook(library, QStringLiteral("copy.txt"), Text);
    QVERIFY(copy.isStored());
    QVERIFY(copy.id != original.id);
    QCOMPARE(copy.place, 0);
    QCOMPARE(library.book(original.path).place, 12);
}

void TestLibraryDatabase::changedBookKeepsItsPlaceWithinItsNewSize()
{
    LibraryDatabase library(folder());
    library.open();
    const QByteArray longText = Text.repeated(20);
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), longText);
    // A place of 400 in the 820-byte text.
    library.savePlace(record.id, 400, longText.size());
    library.addBookmark(record.id, 400, QStringLiteral("ships"));

    // Same path with new content: the record keeps its id, and the place of 400 still fits in 615
    // bytes, so it stays. The stored fingerprint follows the new content.
    const BookRecord edited = addBook(library, QStringLiteral("tales.txt"), Text.repeated(15));
    QCOMPARE(edited.id, record.id);
    QCOMPARE(edited.place, 400);
    QCOMPARE(edited.fingerprint, BookFingerprint::ofFile(record.path));

    // Cut to 41 bytes, the place of 400 is clamped to 41 and that clamped value is what gets
    // stored. placeWithin caps it further, to 30 here. The bookmark at 400 is not removed by the
    // change.
    const BookRecord shortened = addBook(library, QStringLiteral("tales.txt"), Text);
    QCOMPARE(shortened.id, record.id);
    QCOMPARE(shortened.place, Text.size());
    QCOMPARE(shortened.placeWithin(30), 30);
    QCOMPARE(shortened.progress(), 0.0);
    QCOMPARE(library.book(record.path).place, Text.size());
    QCOMPARE(library.bookmarks(record.id).size(), 1);
    QCOMPARE(library.books().size(), 1);
}

// A line start at or before the place is kept beside it, across instances, until the place
// moves without one or the file's content changes: then the bytes there are another text's.
void TestLibraryDatabase::anAnchorIsKeptBesideThePlaceOfItsContent_data()
{
    // The anchor's place must not lie after the saved place of 400: 380 and 400 are kept, 401 is
    // dropped.
    QTest::addColumn<qint64>("anchorPlace");
    QTest::addColumn<bool>("kept");
    QTest::newRow("before the place") << qint64(380) << true;
    QTest::newRow("at the place") << qint64(400) << true;
    QTest::newRow("after the place") << qint64(401) << false;
}

void TestLibraryDatabase::anAnchorIsKeptBesideThePlaceOfItsContent()
{
    QFETCH(qint64, anchorPlace);
    QFETCH(bool, kept);
    const QByteArray longText = Text.repeated(20);
    qint64 id = 0;
    {
        LibraryDatabase library(folder());
        library.open();
        const BookRecord record = addBook(library, QStringLiteral("tales.txt"), longText);
        id = record.id;
        QVERIFY(!record.anchor.isValid());
        // The anchor's byte is set 3 past its place (383 for 380), so the test can tell the two
        // fields apart after reopening.
        library.savePlace(record.id, 400, longText.size(), { anchorPlace + 3, anchorPlace });
    }
    LibraryDatabase library(folder());
    library.open();
    // A second instance reading the file, so the anchor must have been written to disk rather than
    // held in memory.
    const BookRecord reopened = library.book(m_dir->filePath(QStringLiteral("tales.txt")));
    QCOMPARE(reopened.anchor.isValid(), kept);
    if (kept) {
        QCOMPARE(reopened.anchor.byte, anchorPlace + 3);
        QCOMPARE(reopened.anchor.place, anchorPlace);
    }
    // A fresh anchor is saved, then the content changes to 615 bytes: the place of 400 survives
    // but the anchor does not, either in the returned record or in the stored one.
    library.savePlace(id, 400, longText.size(), { 10, 10 });
    const BookRecord edited = addBook(library, QStringLiteral("tales.txt"), Text.repeated(15));
    QCOMPARE(edited.place, 400);
    QVERIFY(!edited.anchor.isValid());
    QVERIFY(!library.book(edited.path).anchor.isValid());
}

// A file cut short for a moment, by a sync client or an editor saving it, is read with a
// place within its size; the whole file then returns to the place it had.
void TestLibraryDatabase::contentSeenBeforeBringsBackItsPlace()
{
    LibraryDatabase library(folder());
    library.open();
    const QByteArray whole = Text.repeated(20);
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), whole);
    library.savePlace(record.id, 400, whole.size());

    // Cut to 41 bytes, the place of 400 becomes 41; the reader then saves 10 for that short
    // content.
    const BookRecord cut = addBook(library, QStringLiteral("tales.txt"), Text);
    QCOMPARE(cut.place, Text.size());
    library.savePlace(record.id, 10, Text.size());

    // The 820-byte content has been seen before, so its own place of 400 and length of 820 come
    // back instead of the place of 10 carrying over. Going back to the short content brings back
    // its 10 in turn.
    const BookRecord back = addBook(library, QStringLiteral("tales.txt"), whole);
    QCOMPARE(back.id, record.id);
    QCOMPARE(back.place, 400);
    QCOMPARE(back.textLength, whole.size());
    QCOMPARE(library.book(record.path).place, 400);
    QCOMPARE(addBook(library, QStringLiteral("tales.txt"), Text).place, 10);
}

// A file rewritten again and again keeps the places of its newest earlier contents only,
// and leaves those of other books alone.
void TestLibraryDatabase::onlyTheNewestContentsKeepTheirPlaces()
{
    LibraryDatabase library(folder());
    library.open();
    // other.txt changes content once, so its first content's place is the one entry kept for it.
    const BookRecord other = addBook(library, QStringLiteral("other.txt"), Text);
    addBook(library, QStringLiteral("other.txt"), Text + Text);
    // Version n is Text repeated n + 2 times, with saved place n + 1, so every version has its own
    // content and its own place.
    const auto version = [](int number) { return Text.repeated(number + 2); };
    const int versions = LibraryDatabase::KeptContents + 5;
    qint64 id = 0;
    for (int number = 0; number < versions; ++number) {
        id = addBook(library, QStringLiteral("tales.txt"), version(number)).id;
        library.savePlace(id, number + 1, version(number).size());
    }
    const auto keptFor = [this](qint64 book) {
        return Inspector(libraryFile())
                .value(QStringLiteral("SELECT COUNT(*) FROM content_places WHERE book_id = %1").arg(book))
                .toInt();
    };
    // After KeptContents + 5 versions, only KeptContents earlier contents of this book remain, and
    // other.txt still has its single entry.
    QCOMPARE(keptFor(id), LibraryDatabase::KeptContents);
    QCOMPARE(keptFor(other.id), 1);

    // The second-newest version is among those kept, so its place, (versions - 2) + 1, comes back.
    const BookRecord recent = addBook(library, QStringLiteral("tales.txt"), version(versions - 2));
    QCOMPARE(recent.place, versions - 1);
    // Version 0 was dropped long ago, so no place of its own returns and the current place carries
    // over. Returning to it must not raise the count above KeptContents.
    const BookRecord oldest = addBook(library, QStringLiteral("tales.txt"), version(0));
    QCOMPARE(oldest.place, recent.place);
    QCOMPARE(keptFor(id), LibraryDatabase::KeptContents);
}

// A reset or a removal in one window must leave the ids another window holds pointing at
// nothing rather than at a book added later.
void TestLibraryDatabase::idsAreNeverGivenOutAgain()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord first = addBook(library, QStringLiteral("first.txt"), Text);
    const Bookmark mark = library.addBookmark(first.id, 3, QStringLiteral("ships"));
    // After clear, the next book and the next bookmark must get fresh ids even though the tables
    // are empty.
    library.clear();
    const BookRecord second = addBook(library, QStringLiteral("second.txt"), Text + Text);
    QVERIFY(second.id != first.id);
    // holdsBook checks the id and the path together, so an id from before the clear no longer
    // matches anything.
    QVERIFY(!library.holdsBook(first.id, first.path));
    QVERIFY(library.holdsBook(second.id, second.path));
    QVERIFY(library.addBookmark(second.id, 5, QStringLiteral("keeper")).id != mark.id);
    library.removeBook(second.id);
    // After a removal, the next id is still higher than every id handed out before.
    QVERIFY(addBook(library, QStringLiteral("third.txt"), Text).id > second.id);
}

void TestLibraryDatabase::aFileOfTheFirstVersionKeepsItsBooksAndBookmarks()
{
    QVERIFY(QDir().mkpath(folder()));
    {
        // Builds a schema version 1 file by hand, with one book (id 7, place 20) and one bookmark,
        // as an older release would have left it.
        Inspector first(libraryFile());
        QVERIFY(first.run(QStringLiteral(
            "CREATE TABLE books (id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE,"
            " title TEXT NOT NULL, file_size INTEGER NOT NULL, file_hash BLOB NOT NULL,"
            " place INTEGER NOT NULL DEFAULT 0, text_length INTEGER NOT NULL DEFAULT 0,"
            " encoding TEXT NOT NULL DEFAULT '', encoding_override TEXT NOT NULL DEFAULT '',"
            " times_opened INTEGER NOT NULL DEFAULT 0, added_at INTEGER NOT NULL,"
            " last_read_at INTEGER, reading_seconds INTEGER NOT NULL DEFAULT 0)")));
        QVERIFY(first.run(QStringLiteral(
            "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY,"
            " book_id INTEGER NOT NULL REFERENCES books (id) ON DELETE CASCADE,"
            " place INTEGER NOT NULL, snippet TEXT NOT NULL, created_at INTEGER NOT NULL)")));
        QVERIFY(first.run(QStringLiteral(
            "INSERT INTO books (id, path, title, file_size, file_hash, place, text_length,"
            " added_at) VALUES (7, '/books/tales.txt', 'tales', 41, x'00', 20, 41, 1)")));
        QVERIFY(first.run(QStringLiteral(
            "INSERT INTO bookmarks VALUES (3, 7, 20, 'ships', 1)")));
        QVERIFY(first.run(QStringLiteral("PRAGMA user_version = 1")));
    }
    LibraryDatabase library(folder());
    // Opening must migrate the file in place: the rows survive, columns added later read as empty,
    // and they can be written afterwards.
    QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
    // The shelf is the settings store's until the reader imports it; the books the file
    // knows are not put on it.
    QVERIFY(!library.holdsShelf());
    QVERIFY(library.shelf().isEmpty());
    const BookRecord record = library.book(QStringLiteral("/books/tales.txt"));
    QCOMPARE(record.id, 7);
    QCOMPARE(record.place, 20);
    QVERIFY(record.conversion.isEmpty());
    QVERIFY(record.chapterRule.isEmpty());
    library.setChapterRule(7, QStringLiteral("preset:lone-numbers"));
    QCOMPARE(library.book(QStringLiteral("/books/tales.txt")).chapterRule, QStringLiteral("preset:lone-numbers"));
    const QList<Bookmark> marks = library.bookmarks(7);
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().snippet, QStringLiteral("ships"));
    // The bookmark must still be removed along with its book after migration, as the cascading
    // foreign key in the old schema requires.
    library.removeBook(7);
    QVERIFY(library.bookmarks(7).isEmpty());
    QCOMPARE(integrityOf(libraryFile()), QStringLiteral("ok"));
}

void TestLibraryDatabase::aFileOfVersionSixGainsCleanupRules()
{
    qint64 id = 0;
    {
        LibraryDatabase library(folder());
        library.open();
        id = addBook(library, QStringLiteral("tales.txt"), Text).id;
        library.setChapterRule(id, QStringLiteral("preset:lone-numbers"));
    }
    {
        // Makes a current file look like version 6 by dropping the cleanup rule table and lowering
        // user_version.
        Inspector older(libraryFile());
        QVERIFY(older.run(QStringLiteral("DROP TABLE cleanup_rules")));
        QVERIFY(older.run(QStringLiteral("PRAGMA user_version = 6")));
    }
    LibraryDatabase library(folder());
    // The upgrade must recreate the table empty, keep the book's chapter rule, and raise
    // user_version to the current SchemaVersion.
    QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
    QCOMPARE(library.book(m_dir->filePath(QStringLiteral("tales.txt"))).chapterRule, QStringLiteral("preset:lone-numbers"));
    QVERIFY(library.cleanupRules(id).empty());
    // The outer false makes this rule the book's own rather than one for every book.
    const BookCleanupRule own{ { QStringLiteral("ads"), CleanupRule::Kind::PlainText, QStringLiteral("广告"),
                                 CleanupRule::Scope::Span, QString(), true },
                               false };
    library.setCleanupRules(id, { own });
    QCOMPARE(library.cleanupRules(id), std::vector<BookCleanupRule>{ own });
    QCOMPARE(Inspector(libraryFile()).value(QStringLiteral("PRAGMA user_version")).toInt(), LibraryDatabase::SchemaVersion);
    QCOMPARE(integrityOf(libraryFile()), QStringLiteral("ok"));
}

// The rules for every book are written with any book's list; a book's own stay with it.
void TestLibraryDatabase::cleanupRulesAreKeptForEveryBookOrForOne()
{
    LibraryDatabase library(folder());
    library.open();
    const qint64 first = addBook(library, QStringLiteral("first.txt"), Text).id;
    const qint64 second = addBook(library, QStringLiteral("second.txt"), Text + Text).id;
    // Builds a regular-expression rule whose name and pattern are the same string; forAllBooks
    // chooses between a shared rule and a book's own.
    const auto rule = [](const QString &pattern, bool forAllBooks, bool enabled = true) {
        return BookCleanupRule{ { pattern, CleanupRule::Kind::RegularExpression, pattern,
                                  CleanupRule::Scope::WholeLine, QString(), enabled },
                                forAllBooks };
    };
    // A copy of the first built-in rule, switched off for every book. Only the override is stored;
    // the built-in list itself stays in code.
    BookCleanupRule addressOff{ LineCleaner::builtInRules().front(), true };
    addressOff.rule.enabled = false;
    const BookCleanupRule everywhere = rule(QStringLiteral("^本书首发.*$"), true);
    const BookCleanupRule firstOnly = rule(QStringLiteral("^\\d+$"), false, false);
    library.setCleanupRules(first, { addressOff, everywhere, firstOnly });

    // withBuiltIns merges the stored list with the built-ins: the disabled override stays in first
    // position, the other built-in follows enabled, and the two stored custom rules come after,
    // four entries in all.
    std::vector<BookCleanupRule> ofFirst = CleanupRules::withBuiltIns(library.cleanupRules(first));
    QCOMPARE(ofFirst.size(), size_t(4));
    QVERIFY(!ofFirst[0].rule.enabled);
    QVERIFY(ofFirst[1].rule.enabled);
    QCOMPARE(ofFirst[1].rule.kind, CleanupRule::Kind::SpelledOutSiteLine);
    QCOMPARE(ofFirst[2], everywhere);
    QCOMPARE(ofFirst[3], firstOnly);
    // The second book sees only the shared rules, not the first book's own.
    QCOMPARE(library.cleanupRules(second), (std::vector<BookCleanupRule>{ addressOff, everywhere }));

    const BookCleanupRule secondOnly = rule(QStringLiteral("^完$"), false);
    // Setting the second book's list without the override removes it for every book, so the first
    // book's built-in is enabled again, while firstOnly stays with the first book.
    library.setCleanupRules(second, { everywhere, secondOnly });
    QCOMPARE(library.cleanupRules(first), (std::vector<BookCleanupRule>{ everywhere, firstOnly }));
    QVERIFY(CleanupRules::withBuiltIns(library.cleanupRules(first))[0].rule.enabled);

    // Removing a book or clearing the library drops only the book's own rules; the shared rule
    // remains.
    library.removeBook(first);
    QCOMPARE(library.cleanupRules(first), std::vector<BookCleanupRule>{ everywhere });
    library.clear();
    QCOMPARE(library.cleanupRules(second), std::vector<BookCleanupRule>{ everywhere });
}

void TestLibraryDatabase::booksComeMostRecentFirst()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord first = addBook(library, QStringLiteral("first.txt"), "first");
    const BookRecord second = addBook(library, QStringLiteral("second.txt"), "second");
    const BookRecord third = addBook(library, QStringLiteral("third.txt"), "third");
    // Id 0 means no book has been read yet; merely adding books does not count as reading.
    QCOMPARE(library.lastReadBook().id, 0);

    // The pauses give each step a distinct timestamp, so the ordering does not depend on ties.
    QTest::qWait(5);
    library.recordOpened(first.id);
    QTest::qWait(5);
    library.savePlace(second.id, 1, 6);
    QTest::qWait(5);
    const BookRecord added = addBook(library, QStringLiteral("added.txt"), "added");

    QList<qint64> order;
    for (const BookRecord &record : library.books())
        order.append(record.id);
    // The book added last is newer than any reading; the one never read nor added lately
    // comes last.
    QCOMPARE(order, (QList<qint64>{ added.id, second.id, first.id, third.id }));
    // Adding a book is not reading it, so the last-read book is the second one, whose place was
    // saved after the first was opened.
    QCOMPARE(library.lastReadBook().id, second.id);
}

void TestLibraryDatabase::bookmarksAreAddedListedAndRemoved()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    const BookRecord other = addBook(library, QStringLiteral("other.txt"), "other");

    const Bookmark late = library.addBookmark(record.id, 30, QStringLiteral("ships"));
    const Bookmark early = library.addBookmark(record.id, 4, QStringLiteral("灯塔守望人"));
    // MaxSnippetLength - 1 characters plus an emoji that takes two UTF-16 units makes
    // MaxSnippetLength + 1 units in all. Cutting at MaxSnippetLength would split the emoji, so the
    // cut falls one unit earlier.
    const QString longSnippet = QStringLiteral("夜").repeated(LibraryDatabase::MaxSnippetLength - 1)
        + QStringLiteral("😀");
    const Bookmark negative = library.addBookmark(record.id, -8, longSnippet);
    library.addBookmark(other.id, 1, QStringLiteral("elsewhere"));
    QVERIFY(late.id > 0 && early.id > 0 && negative.id > 0);

    // Bookmarks come ordered by place: the negative place clamped to 0, then 4, then 30.
    QList<Bookmark> marks = library.bookmarks(record.id);
    QCOMPARE(marks.size(), 3);
    QCOMPARE(marks.at(0).id, negative.id);
    QCOMPARE(marks.at(0).place, 0);
    // Cut before the emoji rather than through it.
    QCOMPARE(marks.at(0).snippet, longSnippet.left(LibraryDatabase::MaxSnippetLength - 1));
    QCOMPARE(marks.at(1).snippet, QStringLiteral("灯塔守望人"));
    QCOMPARE(marks.at(1).bookId, record.id);
    QVERIFY(marks.at(1).createdAt.isValid());
    QCOMPARE(marks.at(2).id, late.id);

    library.removeBookmark(early.id);
    marks = library.bookmarks(record.id);
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks.at(0).id, negative.id);
    QCOMPARE(marks.at(1).id, late.id);
    QCOMPARE(library.bookmarks(other.id).size(), 1);
}

void TestLibraryDatabase::bookmarkForAnUnknownBookIsRefused()
{
    LibraryDatabase library(folder());
    library.open();
    // A bookmark for a book that does not exist is refused with id 0, and the refusal is not
    // treated as a write failure: the status stays Ready.
    QCOMPARE(library.addBookmark(42, 3, QStringLiteral("nowhere")).id, 0);
    QVERIFY(library.bookmarks(42).isEmpty());
    QCOMPARE(library.status(), LibraryDatabase::Status::Ready);
}

void TestLibraryDatabase::removingABookForgetsItsBookmarks()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    const BookRecord kept = addBook(library, QStringLiteral("kept.txt"), "kept");
    library.addBookmark(record.id, 3, QStringLiteral("gone"));
    library.addBookmark(kept.id, 1, QStringLiteral("kept"));

    library.removeBook(record.id);
    QVERIFY(!library.book(record.path).isStored());
    QCOMPARE(library.books().size(), 1);
    QCOMPARE(library.bookmarks(kept.id).size(), 1);
    // Counted in the file itself, so the removed book's bookmark is truly deleted and not merely
    // hidden.
    QCOMPARE(Inspector(libraryFile()).value(QStringLiteral("SELECT COUNT(*) FROM bookmarks")).toInt(),
             1);

    // Opening it again starts from the beginning.
    const BookRecord again = library.bookFor(record.path, record.fingerprint);
    QVERIFY(again.isStored());
    QCOMPARE(again.place, 0);
    QVERIFY(library.bookmarks(again.id).isEmpty());
}

void TestLibraryDatabase::clearForgetsEverything()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    library.recordOpened(record.id);
    library.addBookmark(record.id, 3, QStringLiteral("ships"));

    library.clear();
    QVERIFY(library.books().isEmpty());
    QVERIFY(library.bookmarks(record.id).isEmpty());
    QVERIFY(!library.lastReadBook().isStored());
    // Clearing is not a failure, and the library stays writable afterwards.
    QCOMPARE(library.status(), LibraryDatabase::Status::Ready);
    QVERIFY(addBook(library, QStringLiteral("tales.txt"), Text).isStored());
}

void TestLibraryDatabase::damagedFileIsMovedAsideAndReplaced_data()
{
    // garbage is a file that was never SQLite, header cuts the file inside SQLite's 100-byte
    // header, half cuts it in half, and page overwrites bytes near its end.
    QTest::addColumn<QString>("damage");

    QTest::newRow("garbage bytes") << QStringLiteral("garbage");
    QTest::newRow("cut inside the header") << QStringLiteral("header");
    QTest::newRow("cut in half") << QStringLiteral("half");
    QTest::newRow("a page deep inside overwritten") << QStringLiteral("page");
}

void TestLibraryDatabase::damagedFileIsMovedAsideAndReplaced()
{
    QFETCH(QString, damage);

    if (damage == QLatin1String("garbage")) {
        QVERIFY(QDir().mkpath(folder()));
        QFile file(libraryFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes a run of hex digits with no SQLite header.
        for (int i = 0; i < 5000; ++i)
            file.write(QByteArray::number(i * 7919 % 65521, 16));
    } else {
        fillLibrary(300);
        QFile file(libraryFile());
        // 300 books take the file past eight 4096-byte pages, so cutting it or overwriting its
        // second-to-last page hits real data.
        QVERIFY(file.size() > 8 * 4096);
        if (damage == QLatin1String("page")) {
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(file.size() - 2 * 4096 + 100));
            // 3000 bytes of one fill value, starting 100 bytes into the second-to-last 4096-byte
            // page.
            file.write(QByteArray(3000, '\xA5'));
        } else {
            QVERIFY(file.resize(damage == QLatin1String("header") ? 50 : file.size() / 2));
        }
    }
    // Kept so the moved-aside copy can be compared with it byte for byte.
    const QByteArray damagedBytes = contentOf(libraryFile());

    LibraryDatabase library(folder());
    QSignalSpy changes(&library, &LibraryDatabase::statusChanged);
    library.open();
    // Damage deep inside the file shows only to the check that runs beside the start.
    QTRY_COMPARE(library.status(), LibraryDatabase::Status::Recovered);
    // The last status change reported is Recovered, and the library has a working file again.
    QCOMPARE(changes.last().first().value<LibraryDatabase::Status>(),
             LibraryDatabase::Status::Recovered);
    QVERIFY(library.hasMemory());

    const QFileInfo aside(library.damagedFilePath());
    // The damaged file keeps its name followed by ".damaged-", eight digits, a dash and six
    // digits, in the same folder, unchanged.
    QVERIFY(QRegularExpression(QStringLiteral("^library\\.sqlite\\.damaged-\\d{8}-\\d{6}$"))
                .match(aside.fileName())
                .hasMatch());
    QCOMPARE(aside.absolutePath(), QFileInfo(libraryFile()).absolutePath());
    QCOMPARE(contentOf(aside.filePath()), damagedBytes);
    // The message names the moved-aside file so the reader can find it.
    QVERIFY(library.statusMessage().contains(aside.fileName()));

    QVERIFY(library.books().isEmpty());
    QVERIFY(addBook(library, QStringLiteral("tales.txt"), Text).isStored());
    QCOMPARE(integrityOf(libraryFile()), QStringLiteral("ok"));

    // Only the start that found the damage reports it.
    LibraryDatabase next(folder());
    QSignalSpy nextChanges(&next, &LibraryDatabase::statusChanged);
    QCOMPARE(next.open(), LibraryDatabase::Status::Ready);
    QCOMPARE(next.books().size(), 1);
    // Gives any background check time to report; a later start must send only the single change
    // from its own open.
    QTest::qWait(200);
    QCOMPARE(nextChanges.size(), 1);
}

void TestLibraryDatabase::newerFileIsLeftUntouched()
{
    QVERIFY(QDir().mkpath(folder()));
    {
        Inspector newer(libraryFile());
        QVERIFY(newer.run(QStringLiteral("CREATE TABLE shelves (name TEXT)")));
        QVERIFY(newer.run(QStringLiteral("INSERT INTO shelves VALUES ('favourites')")));
        // A schema version one higher than this build knows.
        QVERIFY(newer.run(QStringLiteral("PRAGMA user_version = %1")
                              .arg(LibraryDatabase::SchemaVersion + 1)));
    }
    const QByteArray bytes = contentOf(libraryFile());
    const QString bookPath = writeBook(QStringLiteral("tales.txt"), Text);
    {
        LibraryDatabase library(folder());
        QSignalSpy changes(&library, &LibraryDatabase::statusChanged);
        // A newer file gets the NewerVersion status and no memory, and further calls send no more
        // status changes.
        QCOMPARE(library.open(), LibraryDatabase::Status::NewerVersion);
        QCOMPARE(changes.size(), 1);
        QVERIFY(!library.hasMemory());
        QVERIFY(!library.statusMessage().isEmpty());
        exerciseWithoutMemory(library, bookPath);
        QCOMPARE(changes.size(), 1);
    }
    // The file is left byte for byte as it was, with no log, shared-memory or moved-aside file
    // next to it.
    QCOMPARE(contentOf(libraryFile()), bytes);
    const QStringList files = QDir(folder()).entryList(QDir::Files);
    QCOMPARE(files, QStringList{ QStringLiteral("library.sqlite") });
}

// Permissions do not stop root, so the folder is made impossible instead: its parent is a
// plain file.
void TestLibraryDatabase::folderThatCannotBeCreatedMeansNoMemory()
{
    const QString blocker = writeBook(QStringLiteral("blocker"), "not a folder");
    const QString bookPath = writeBook(QStringLiteral("tales.txt"), Text);

    // Creating this folder fails because blocker is a plain file.
    LibraryDatabase library(blocker + QStringLiteral("/Bookshelf/Lexorin"));
    QSignalSpy changes(&library, &LibraryDatabase::statusChanged);
    QCOMPARE(library.open(), LibraryDatabase::Status::Unavailable);
    QCOMPARE(changes.size(), 1);
    QVERIFY(!library.hasMemory());
    QVERIFY(library.statusMessage().contains(QStringLiteral("library.sqlite")));
    exerciseWithoutMemory(library, bookPath);
    QCOMPARE(changes.size(), 1);
}

void TestLibraryDatabase::noticesSpeakTheReadersLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice");

    QTest::newRow("English") << QStringLiteral("en_US")
                             << QStringLiteral("Cannot open the library file \"%1\". Reading places "
                                               "will not be remembered this time.");
    QTest::newRow("Traditional Chinese") << QStringLiteral("zh_TW")
                                         << QStringLiteral("無法開啟書庫檔案「%1」，本次不會記住閱讀位置。");
}

void TestLibraryDatabase::noticesSpeakTheReadersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, notice);

    QTranslator translator;
    // The translation files are compiled into the test's resources.
    QVERIFY(translator.load(QStringLiteral(":/translations/lang_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    const QString blocked = writeBook(QStringLiteral("blocker"), "not a folder");
    LibraryDatabase library(blocked);
    // Opening logs a warning starting with "Cannot use the library"; QTest fails the test if that
    // expected message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot use the library")));
    library.open();
    const QString message = library.statusMessage();
    // The translator is removed before the comparison, so a failing check cannot leave later tests
    // translated.
    QCoreApplication::removeTranslator(&translator);

    // The notice must name the library file with native separators.
    QCOMPARE(message, notice.arg(QDir::toNativeSeparators(library.filePath())));
}

void TestLibraryDatabase::fullDiskAtStartMeansNoMemory()
{
    const QString bookPath = writeBook(QStringLiteral("tales.txt"), Text);
    QVERIFY(QDir().mkpath(folder()));

    LibraryDatabase library(folder());
    QSignalSpy changes(&library, &LibraryDatabase::statusChanged);
    {
        // The limit is in effect only within this scope, so the calls after it run without it and
        // must still do nothing.
        FileSizeLimit full(0);
        QCOMPARE(library.open(), LibraryDatabase::Status::Unavailable);
    }
    QCOMPARE(changes.size(), 1);
    exerciseWithoutMemory(library, bookPath);
    QCOMPARE(changes.size(), 1);
}

// A disk that fills up while the reader reads: each save fails, the reader hears of it once,
// what was saved before stays readable, and saving resumes once there is room again.
void TestLibraryDatabase::fullDiskDuringReadingIsReportedOnce()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    library.savePlace(record.id, 5, 100);
    QSignalSpy changes(&library, &LibraryDatabase::statusChanged);
    {
        const qint64 logSize = QFileInfo(libraryFile() + QStringLiteral("-wal")).size();
        // The limit sits 8 KiB above the larger of the current log size and 32 KiB; with a 20 KiB
        // log, for example, that is 40 KiB. Writing stops partway through the saves that follow.
        FileSizeLimit full(qMax<qint64>(logSize, 32 * 1024) + 8 * 1024);
        for (int place = 6; place < 60; ++place)
            library.savePlace(record.id, place, 100);
        library.addBookmark(record.id, 3, QStringLiteral("ships"));
    }
    // Dozens of failed writes produce a single status change, WriteFailed, with a message, and
    // reads still work.
    QCOMPARE(changes.size(), 1);
    QCOMPARE(library.status(), LibraryDatabase::Status::WriteFailed);
    QVERIFY(!library.statusMessage().isEmpty());
    QVERIFY(library.book(record.path).isStored());

    library.savePlace(record.id, 80, 100);
    // Once the limit is gone, saving works again, and the return to normal sends no further status
    // change.
    QCOMPARE(library.book(record.path).place, 80);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(integrityOf(libraryFile()), QStringLiteral("ok"));
}

void TestLibraryDatabase::twoInstancesShareOneFile()
{
    LibraryDatabase first(folder());
    // Two instances on one file, as two windows would have.
    LibraryDatabase second(folder());
    QCOMPARE(first.open(), LibraryDatabase::Status::Ready);
    QCOMPARE(second.open(), LibraryDatabase::Status::Ready);

    const QString path = writeBook(QStringLiteral("tales.txt"), Text);
    const BookRecord inFirst = first.bookFor(path, BookFingerprint::ofFile(path));
    const BookRecord inSecond = second.bookFor(path, BookFingerprint::ofFile(path));
    QCOMPARE(inSecond.id, inFirst.id);

    // Writes from the two interleave: 50 places from the first; from the second, 50 seconds of
    // reading and a bookmark at every tenth place, five in all. Each instance must see the other's
    // writes.
    for (int place = 1; place <= 50; ++place) {
        first.savePlace(inFirst.id, place, 100);
        second.addReadingTime(inFirst.id, 1);
        if (place % 10 == 0)
            second.addBookmark(inFirst.id, place, QStringLiteral("mark %1").arg(place));
    }
    QCOMPARE(second.book(path).place, 50);
    QCOMPARE(first.book(path).readingSeconds, 50);
    QCOMPARE(first.bookmarks(inFirst.id).size(), 5);

    addBook(second, QStringLiteral("other.txt"), "other");
    QCOMPARE(first.books().size(), 2);
    QCOMPARE(first.status(), LibraryDatabase::Status::Ready);
    QCOMPARE(second.status(), LibraryDatabase::Status::Ready);
    QCOMPARE(integrityOf(libraryFile()), QStringLiteral("ok"));
}

// Another window stuck in the middle of a write: after the busy timeout the library gives up
// writing, but still hands out what it knows.
void TestLibraryDatabase::bookIsFoundWhileAnotherInstanceHoldsTheLock()
{
    LibraryDatabase library(folder());
    library.open();
    const BookRecord record = addBook(library, QStringLiteral("tales.txt"), Text);
    library.savePlace(record.id, 12, Text.size());

    Inspector stuck(libraryFile());
    // BEGIN IMMEDIATE takes the file's write lock and holds it until the ROLLBACK below.
    QVERIFY(stuck.run(QStringLiteral("BEGIN IMMEDIATE")));
    // bookFor cannot write while the lock is held, so the status becomes WriteFailed, but the
    // stored record still comes back with its place of 12.
    const BookRecord found = library.bookFor(record.path, record.fingerprint);
    QCOMPARE(library.status(), LibraryDatabase::Status::WriteFailed);
    QCOMPARE(found.id, record.id);
    QCOMPARE(found.place, 12);
    QVERIFY(stuck.run(QStringLiteral("ROLLBACK")));

    // With the lock released, saving works again.
    library.savePlace(record.id, 20, Text.size());
    QCOMPARE(library.book(record.path).place, 20);
}

// The child (see main below) saves without pause until it is killed, in the middle of some
// write or other.
void TestLibraryDatabase::writerKilledMidWriteLeavesTheFileSound()
{
    const QString path = writeBook(QStringLiteral("tales.txt"), Text);
    // Each round reuses the file the previous killed writer left, and waits a little longer before
    // killing (50, 90 and 130 ms), so the kills land at different points in the writing.
    for (int round = 0; round < 3; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     { QStringLiteral("--keep-writing"), folder(), path });
        // The child prints only after its hundredth save, so there is data to check before it is
        // killed.
        QVERIFY(writer.waitForReadyRead(10000));
        QTest::qWait(50 + 40 * round);
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));

        // Checked before a library opens it, so any repair made by opening cannot hide damage.
        QCOMPARE(integrityOf(libraryFile()), QStringLiteral("ok"));
        LibraryDatabase library(folder());
        QCOMPARE(library.open(), LibraryDatabase::Status::Ready);
        const BookRecord record = library.book(path);
        // A place, bookmarks and extra books all prove that writes made before the kill survived.
        QVERIFY(record.place > 0);
        QVERIFY(!library.bookmarks(record.id).isEmpty());
        QVERIFY(library.books().size() > 1);
    }
}

namespace {

// Returns 1 only when the library fails to open; then the child never prints, and the parent's
// wait for output fails.
int keepWriting(const QString &folder, const QString &bookPath)
{
    LibraryDatabase library(folder);
    if (library.open() != LibraryDatabase::Status::Ready)
        return 1;
    const BookRecord record = library.bookFor(bookPath, BookFingerprint::ofFile(bookPath));
    // Never ends on its own; only the parent's kill stops it. Each save uses a length one past the
    // place, so the place is never clamped.
    for (qint64 place = 1;; ++place) {
        library.savePlace(record.id, place, place + 1);
        // A bookmark every 7 places and a new book every 11, so by place 100 every kind of write
        // has happened.
        if (place % 7 == 0)
            library.addBookmark(record.id, place, QStringLiteral("mark"));
        if (place % 11 == 0)
            library.bookFor(QStringLiteral("/books/volume %1.txt").arg(place),
                            BookFingerprint(place, QByteArray::number(place)));
        // The parent waits for this single line before it starts timing the kill.
        if (place == 100) {
            QTextStream(stdout) << "writing" << Qt::endl;
        }
    }
}

}

// As LEXORIN_TEST_MAIN, and besides that the writer the crash test kills.
int main(int argc, char *argv[])
{
    // Child mode for the crash test: four arguments with the flag run the writer under a
    // QCoreApplication and no tests.
    if (argc == 4 && qstrcmp(argv[1], "--keep-writing") == 0) {
        QCoreApplication app(argc, argv);
        return keepWriting(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    // Points the config and data homes at a temporary folder for the whole run, so no test touches
    // the user's files; the default-folder test relies on this.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", configHome.path().toLocal8Bit());
    // Offscreen by default, so QApplication starts without a display unless the environment
    // chooses otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestLibraryDatabase testObject;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&testObject, argc, argv);
}

#include "tst_librarydatabase.moc"
