/*
 * Lists every match of a text, found on a worker thread. search() clears the old rows, keeps the
 * chapters and text needed to describe the new ones, and starts BookSearch::findAll with copies of
 * its inputs and a fresh cancel flag. When the watcher reports finished, showResults turns each
 * result into a row on the GUI thread. Row numbers match m_results, which choose uses to send out
 * the chosen offset and length.
 */
#include "searchresultslist.h"

#include "scriptconverter.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtConcurrent>

SearchResultsList::SearchResultsList(QWidget *parent)
    : QWidget(parent)
    , m_status(new QLabel(this))
    , m_view(new QListView(this))
    , m_model(new QStringListModel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_view);
    m_status->setWordWrap(true);
    m_view->setModel(m_model);
    // Rows are single lines with no wrap, so the view need not measure each one.
    m_view->setUniformItemSizes(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    // Focusing the widget focuses the list, so Enter can pick a row at once.
    setFocusProxy(m_view);
    connect(&m_watcher, &QFutureWatcher<std::vector<SearchResult>>::finished, this,
            &SearchResultsList::showResults);
    connect(m_view, &QListView::clicked, this, &SearchResultsList::choose);
    connect(m_view, &QListView::activated, this, &SearchResultsList::choose);
}

// The running search stops at its next page; nothing waits for more than that.
SearchResultsList::~SearchResultsList()
{
    cancelRunning();
    m_watcher.waitForFinished();
}

void SearchResultsList::search(const PagedText &pages, const std::vector<Chapter> &chapters,
                               const std::vector<qsizetype> &joinedLineEnds, const QString &text, bool complete)
{
    cancelRunning();
    // Cleared at once: a click during the run finds no row, as choose checks the row against
    // m_results.
    m_results.clear();
    m_model->setStringList({});
    m_chapters = chapters;
    m_text = text;
    m_complete = complete;
    m_pagesSearched = pages.size();
    m_status->setText(tr("正在查找“%1”……").arg(text));
    // cancelRunning above has already set the old run's flag, so that run ends at its next page
    // while this one starts.
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    // The lambda holds its own copies of its inputs, so the worker reads nothing the GUI thread
    // may change.
    m_watcher.setFuture(QtConcurrent::run([pages, chapters, joinedLineEnds, text, cancelled] {
        return BookSearch::findAll(pages, chapters, text, joinedLineEnds,
                                   [&cancelled] { return cancelled->load(); });
    }));
}

void SearchResultsList::cancelRunning()
{
    if (m_cancelled)
        m_cancelled->store(true);
}

void SearchResultsList::showResults()
{
    // A run whose flag was set is not shown.
    if (m_cancelled && m_cancelled->load())
        return;
    m_results = m_watcher.result();
    QStringList rows;
    rows.reserve(qsizetype(m_results.size()));
    for (const SearchResult &result : m_results)
        rows.append(describe(result));
    m_model->setStringList(rows);
    m_status->setText(status());
    emit searchFinished();
}

QString SearchResultsList::status() const
{
    if (isSearching())
        return tr("正在查找“%1”……").arg(m_text);
    const QString found = tr("“%1”共找到 %2 处").arg(m_text).arg(m_results.size());
    if (m_complete)
        return found;
    // With 120 pages cut so far, a second line adds that only those 120 were searched.
    return found + u'\n' + tr("书还在分页，只查找了已分好的 %1 页。").arg(m_pagesSearched);
}

void SearchResultsList::setTextConversion(std::shared_ptr<const ScriptConverter> converter)
{
    m_conversion = std::move(converter);
}

QString SearchResultsList::describe(const SearchResult &result) const
{
    // Pages are counted from zero, so page 0 shows as 1.
    const QString page = tr("第 %1 页").arg(result.page + 1);
    // A negative chapter shows only the page.
    const QString where = result.chapter >= 0
            ? shown(m_chapters[size_t(result.chapter)].title) + QStringLiteral(" · ") + page
            : page;
    return where + QStringLiteral("　") + shown(result.snippet);
}

QString SearchResultsList::shown(const QString &bookText) const
{
    return m_conversion ? m_conversion->convert(bookText) : bookText;
}

void SearchResultsList::choose(const QModelIndex &index)
{
    // Ignores invalid indexes and rows past the end of m_results.
    if (!index.isValid() || size_t(index.row()) >= m_results.size())
        return;
    const SearchResult &result = m_results[size_t(index.row())];
    emit resultChosen(result.offset, result.length);
}
