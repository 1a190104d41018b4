#ifndef TEXTFINDER_H
#define TEXTFINDER_H

#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <functional>
#include <vector>

// Finds a text in a book's text, literally, letters matching in either case (Unicode case
// folding: Latin, Greek, Cyrillic and the like; Chinese has no case). The book is searched as
// one text, so a match may run over a page break. Offsets are those of the text searched.
// A long search checks now and then whether it is still wanted.
//
// The line ends the book layout sets a hard-wrapped book across are searched as the page
// shows them: such a line end with the spaces around it is nothing between two Chinese
// characters and one space between words, so a match may run over it and is then longer in
// the text than the text looked for. Any other line end is a line end.
class TextFinder
{
public:
    using Cancelled = std::function<bool()>;

    struct Match
    {
        qsizetype offset = -1;
        // Found only after going round from the other end of the text.
        bool wrapped = false;
        bool isValid() const { return offset >= 0; }
    };

    // The joined line ends are the sorted offsets of their "\n" in the text searched.
    explicit TextFinder(const QString &query, std::vector<qsizetype> joinedLineEnds = {});

    QString query() const { return m_query; }
    qsizetype length() const { return m_query.size(); }
    // How much of the text a match found at an offset takes: the length looked for, and the
    // joined line ends it runs over with their spaces.
    qsizetype lengthAt(QStringView text, qsizetype at) const;

    // The first place a match may start that text added after the end could still complete:
    // the length looked for short of the end, before any spaces and line end the text ends
    // with, which a joined line end may take.
    qsizetype firstOpenStart(QStringView text) const;

    // The first match starting at or after from, or -1.
    qsizetype next(QStringView text, qsizetype from, const Cancelled &isCancelled = {}) const;
    // The last match starting before before, or -1.
    qsizetype previous(QStringView text, qsizetype before, const Cancelled &isCancelled = {}) const;
    // The same, going round to the start (or the end) when nothing lies that way.
    Match nextWrapping(QStringView text, qsizetype from) const;
    Match previousWrapping(QStringView text, qsizetype before) const;
    // Every match, none overlapping the one before; none at all when cancelled.
    std::vector<qsizetype> all(QStringView text, const Cancelled &isCancelled = {}) const;

private:
    // A stretch of the text as it is searched, each of its characters where it stands in the
    // text: runs of the text's own characters, the joined line ends between them left out or
    // set as one space.
    struct Searched
    {
        struct Run
        {
            qsizetype at;     // in the searched characters
            qsizetype origin; // in the text
            qsizetype length;
        };

        QStringView characters() const { return storage.isNull() ? view : QStringView(storage); }
        qsizetype originOf(qsizetype at) const;
        qsizetype originOfEnd(qsizetype end) const;
        qsizetype searchedBefore(qsizetype origin) const;

        QStringView view; // the text's own characters, where no joined line end lies among them
        QString storage;
        std::vector<Run> runs;
        qsizetype textEnd = 0;
    };
    struct JoinedLineEnd
    {
        qsizetype start; // the first of the spaces before it
        qsizetype end;   // past the spaces after it
        bool setAsSpace;
    };

    qsizetype indexIn(QStringView text, qsizetype from, qsizetype to,
                      const Cancelled &isCancelled) const;
    Searched searched(QStringView text, qsizetype from, qsizetype to, qsizetype beyond) const;
    JoinedLineEnd joinedLineEndAt(QStringView text, std::vector<qsizetype>::const_iterator join) const;
    std::vector<qsizetype>::const_iterator firstJoinFrom(QStringView text, qsizetype from) const;
    qsizetype endReaching(QStringView text, qsizetype to, qsizetype count) const;

    QString m_query;
    Qt::CaseSensitivity m_case;
    QStringMatcher m_matcher;
    std::vector<qsizetype> m_joinedLineEnds;
};

#endif
