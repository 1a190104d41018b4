/*
 * Each book in the corpus folder is a .txt file with a .json file of labels beside it. main walks
 * the books in name order and has measure compare each one with its labels. measure returns one
 * book's Figures, built from three Tallies and a wrapping count, and prints every miss or wrong
 * find through report as it goes. main adds those Figures into a running total and into a map
 * keyed by the label "form", then prints the total followed by each form in key order.
 */
#include "bookdecoder.h"
#include "linecleaner.h"
#include "paginator.h"
#include "paragraphfinder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>

// How well the structure of a labelled corpus of books is read: the headings the real program
// prints with --contents, the paragraphs found in the hard-wrapped books and the lines the
// built-in clean-up rules drop, each against what the book's author put there, as precision
// and recall, for all the books and for each form of book their labels name. The corpus is
// made by scripts/make-structure-corpus.py, into a temporary folder unless a folder is given.
namespace {

// Precision is right over found, and recall is right over expected.
struct Tally
{
    qsizetype right = 0;
    qsizetype found = 0;
    qsizetype expected = 0;

    // Counts the found items that are expected, each expected one matching once.
    void add(QStringList found, QStringList expected)
    {
        this->found += found.size();
        this->expected += expected.size();
        for (const QString &item : found) {
            // removeOne takes out only the first equal item, so found ["a", "a"] against expected
            // ["a"] gives right 1, found 2, expected 1.
            if (expected.removeOne(item))
                ++right;
        }
    }

    Tally &operator+=(const Tally &other)
    {
        right += other.right;
        found += other.found;
        expected += other.expected;
        return *this;
    }

    QString summary() const
    {
        const auto percent = [](qsizetype part, qsizetype whole) {
            // An empty whole reads as 100 %: a book with nothing found has no wrong finds. For
            // example, 3 right of 4 found prints "75.0".
            return QString::number(whole == 0 ? 100.0 : 100.0 * double(part) / double(whole), 'f', 1);
        };
        return QStringLiteral("precision %1 %, recall %2 % (%3 right of %4 found, %5 expected)")
                .arg(percent(right, found), percent(right, expected))
                .arg(right)
                .arg(found)
                .arg(expected);
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file yields empty bytes. For a .json file the labels then parse to an empty
    // object, so no headings or removals are expected and hardWrapped is false.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList printedContents(const QString &book)
{
    QProcess reader;
    // The program's output is "level<TAB>line<TAB>title" lines, so each heading is one string. If
    // the program fails to start or does not finish, its output is empty and no headings count as
    // found.
    reader.start(QStringLiteral(LEXORIN_BINARY), { QStringLiteral("--contents"), book });
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList labelledHeadings(const QJsonArray &headings)
{
    QStringList lines;
    for (const QJsonValue &heading : headings) {
        const QJsonArray fields = heading.toArray();
        // Each label [level, line, title] becomes the same tab-separated string the program
        // prints, so matching is plain string equality.
        lines << QStringLiteral("%1\t%2\t%3").arg(fields[0].toInt()).arg(fields[1].toInt()).arg(fields[2].toString());
    }
    return lines;
}

QStringList strings(const QJsonArray &array)
{
    QStringList list;
    // Numbers become their decimal text, so labelled line indices compare equal with the
    // QString::number indices measure produces.
    for (const QJsonValue &value : array)
        list << (value.isString() ? value.toString() : QString::number(value.toInt()));
    return list;
}

void report(QTextStream &out, const QString &book, const char *what, const QStringList &found, QStringList expected)
{
    QStringList missed = expected;
    QStringList wrong;
    for (const QString &item : found) {
        // The same one-to-one matching as Tally::add. What is left of expected was missed, and
        // found items without a partner were wrongly found.
        if (!missed.removeOne(item))
            wrong << item;
    }
    for (const QString &item : missed)
        out << book << ": " << what << " missed: " << QString(item).replace(u'\t', u' ') << '\n';
    for (const QString &item : wrong)
        out << book << ": " << what << " wrongly found: " << QString(item).replace(u'\t', u' ') << '\n';
}

bool generateCorpus(const QString &folder)
{
    const QString generator = QStringLiteral(LEXORIN_SOURCE_DIR "/scripts/make-structure-corpus.py");
    // Only an exit code of 0 counts as success; QProcess::execute returns a negative value when
    // python3 cannot start or crashes.
    return QProcess::execute(QStringLiteral("python3"), { generator, folder }) == 0;
}

// What was found right in some books.
struct Figures
{
    int books = 0;
    Tally headings;
    Tally paragraphs;
    Tally removed;
    // The number of books whose hard-wrapped judgement agrees with the label.
    int wrappingRight = 0;

    Figures &operator+=(const Figures &other)
    {
        books += other.books;
        headings += other.headings;
        paragraphs += other.paragraphs;
        removed += other.removed;
        wrappingRight += other.wrappingRight;
        return *this;
    }

    void print(QTextStream &out) const
    {
        out << "headings: " << headings.summary() << '\n';
        out << "paragraphs of hard-wrapped books: " << paragraphs.summary() << '\n';
        out << "hard wrapping judged right: " << wrappingRight << " of " << books << " books\n";
        // Dropped lines that no label expected.
        out << "lines removed by the built-in rules: " << removed.summary() << ", false removals "
            << removed.found - removed.right << '\n';
    }
};

// Measures one book against its labels, listing what was missed or wrongly found.
Figures measure(QTextStream &out, const QString &book, const QString &base, const QJsonObject &labels)
{
    // Built once with the built-in rules and shared by every book measured.
    static const LineCleaner cleaner;
    Figures figures;
    figures.books = 1;

    const QStringList foundHeadings = printedContents(base + QStringLiteral(".txt"));
    const QStringList expectedHeadings = labelledHeadings(labels[QStringLiteral("headings")].toArray());
    figures.headings.add(foundHeadings, expectedHeadings);
    report(out, book, "heading", foundHeadings, expectedHeadings);

    const QString text = BookDecoder::decode(readFile(base + QStringLiteral(".txt"))).text;
    const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
    std::vector<QStringView> kept;
    QStringList dropped;
    // The index counts the lines Paginator splits into, the same numbering the "removed" labels
    // use.
    for (size_t line = 0; line < lines.size(); ++line) {
        if (cleaner.droppingRule(lines[line]) >= 0)
            dropped << QString::number(line);
        else
            kept.push_back(lines[line]);
    }
    const QStringList expectedRemoved = strings(labels[QStringLiteral("removed")].toArray());
    figures.removed.add(dropped, expectedRemoved);
    report(out, book, "removed line", dropped, expectedRemoved);

    // Only the kept lines are given to the finder, so a dropped line can never be joined into a
    // paragraph.
    const ParagraphFinder finder(text, kept);
    const bool hardWrapped = labels[QStringLiteral("hardWrapped")].toBool();
    if (finder.isHardWrapped() == hardWrapped)
        ++figures.wrappingRight;
    else
        out << book << ": judged " << (hardWrapped ? "not hard-wrapped\n" : "hard-wrapped\n");
    // Paragraphs are scored only for books labelled hard-wrapped, whatever the finder judged.
    if (hardWrapped) {
        QStringList found;
        for (const TextRange &paragraph : finder.paragraphs())
            found << ParagraphFinder::textOf(text, paragraph);
        const QStringList expected = strings(labels[QStringLiteral("paragraphs")].toArray());
        figures.paragraphs.add(found, expected);
        report(out, book, "paragraph", found, expected);
    }
    return figures;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    // The temporary folder is deleted when main returns; a folder given on the command line is
    // left in place.
    QTemporaryDir temporary;
    QString folder = app.arguments().value(1);
    if (folder.isEmpty()) {
        folder = temporary.path();
        if (!generateCorpus(folder)) {
            out << "could not generate the corpus\n";
            return 1;
        }
    }

    // The books of each form apart, as well as all of them: the first books' figures stay
    // comparable with earlier runs whatever forms are added.
    Figures all;
    std::map<QString, Figures> byForm;
    const QStringList books = QDir(folder).entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name);
    for (const QString &book : books) {
        // chopped(4) strips ".txt", so base names both the book and its labels.
        const QString base = folder + u'/' + book.chopped(4);
        const QJsonObject labels = QJsonDocument::fromJson(readFile(base + QStringLiteral(".json"))).object();
        const Figures figures = measure(out, book, base, labels);
        all += figures;
        // A book without a "form" label is counted under the empty form.
        byForm[labels[QStringLiteral("form")].toString()] += figures;
    }
    out << books.size() << " books\n";
    all.print(out);
    for (const auto &[form, figures] : byForm) {
        out << "\n" << figures.books << " books of the form \"" << form << "\"\n";
        figures.print(out);
    }
    return 0;
}
