/*
 * Finds every match of a text in a book's text and turns each into a result with its offset, page,
 * chapter and a snippet around it. Every overload ends in the one taking joined line ends: the
 * page-list form wraps its pages in a PagedText first. Chapters are tracked with one index that
 * moves forward as matches come.
 */
#include "booksearch.h"

#include "textfinder.h"

std::vector<SearchResult> BookSearch::findAll(const PagedText &pages, const std::vector<Chapter> &chapters,
                                              const QString &text,
                                              const std::function<bool()> &isCancelled)
{
    return findAll(pages, chapters, text, {}, isCancelled);
}

std::vector<SearchResult> BookSearch::findAll(const PagedText &pages, const std::vector<Chapter> &chapters,
                                              const QString &text, const std::vector<qsizetype> &joinedLineEnds,
                                              const std::function<bool()> &isCancelled)
{
    std::vector<SearchResult> results;
    const QStringView book = pages.text();
    const TextFinder finder(text, joinedLineEnds);
    // -1 stays until some chapter offset lies at or before a match, so matches before the first
    // heading keep chapter -1.
    int chapter = -1;
    for (qsizetype at : finder.all(book, isCancelled)) {
        // The finder gives the length, since a match over a joined line end may take a different
        // amount of the book's text than the searched text.
        SearchResult result = resultAt(book, at, finder.lengthAt(book, at));
        result.offset = at;
        result.page = pages.pageAt(at);
        // Matches come in book order, so the chapter only ever moves on.
        while (chapter + 1 < int(chapters.size()) && chapters[size_t(chapter + 1)].offset <= at)
            ++chapter;
        result.chapter = chapter;
        results.push_back(std::move(result));
    }
    return results;
}

std::vector<SearchResult> BookSearch::findAll(const std::vector<QString> &pages,
                                              const std::vector<Chapter> &chapters,
                                              const QString &text,
                                              const std::function<bool()> &isCancelled)
{
    return findAll(PagedText(pages), chapters, text, isCancelled);
}

// The text around the match, cut to some context either side, line ends shown as spaces.
SearchResult BookSearch::resultAt(QStringView text, qsizetype at, qsizetype length)
{
    // Example: a match of length 3 at offset 5 in a 100-character text gives from 0, to 22 and
    // snippetMatch 5; both ends are clamped to the text.
    const qsizetype from = qMax(qsizetype(0), at - SnippetContext);
    const qsizetype to = qMin(text.size(), at + length + SnippetContext);
    SearchResult result;
    // Line ends become spaces one for one, so the snippet keeps its length and snippetMatch still
    // points at the match.
    result.snippet = text.sliced(from, to - from).toString().replace(u'\n', u' ');
    result.snippetMatch = at - from;
    result.length = length;
    return result;
}
