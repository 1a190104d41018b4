/*
 * Edits a book's list of cleanup rules, and on a worker counts how many lines of the book each
 * rule hits. Every change to the list goes through changeRules, which ignores a list equal to the
 * current one, redraws the list and starts a fresh count through testRules. testRules records
 * which rules it counts, so isCounted can tell a count for the rules on show from an outdated one.
 * OK is enabled only when such a count exists and no rule was too slow. Rules can be imported from
 * a JSON file or exported to one, and m_chooseFile picks the file when it is set.
 */
#include "cleanuprulesdialog.h"
#include "ui_cleanuprulesdialog.h"

#include "cleanupruleeditor.h"
#include "cleanuprules.h"
#include "paginator.h"

#include <QFile>
#include <QPromise>
#include <QPushButton>
#include <QSaveFile>
#include <QtConcurrent>

#include <algorithm>
#include <numeric>

namespace {

// Each list item stores the index of its rule in m_rules under this role.
constexpr int RuleRole = Qt::UserRole;

// Keeps only the rules themselves for the worker, without the per-book fields.
std::vector<CleanupRule> plainRules(const std::vector<BookCleanupRule> &rules)
{
    std::vector<CleanupRule> plain;
    plain.reserve(rules.size());
    for (const BookCleanupRule &rule : rules)
        plain.push_back(rule.rule);
    return plain;
}

}

CleanupRulesDialog::CleanupRulesDialog(const std::vector<BookCleanupRule> &rules, const QString &bookText,
                                       bool bookLayout, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::CleanupRulesDialog)
    , m_rules(rules)
    , m_text(bookText)
{
    ui->setupUi(this);
    ui->layoutNote->setVisible(!bookLayout);
    connect(ui->ruleList, &QListWidget::itemChanged, this, &CleanupRulesDialog::takeCheckState);
    connect(ui->ruleList, &QListWidget::currentRowChanged, this, &CleanupRulesDialog::updateButtons);
    connect(ui->ruleList, &QListWidget::itemDoubleClicked, this, &CleanupRulesDialog::editRule);
    connect(ui->addButton, &QPushButton::clicked, this, &CleanupRulesDialog::addRule);
    connect(ui->editButton, &QPushButton::clicked, this, &CleanupRulesDialog::editRule);
    connect(ui->removeButton, &QPushButton::clicked, this, &CleanupRulesDialog::removeRule);
    connect(ui->testButton, &QPushButton::clicked, this, &CleanupRulesDialog::testRules);
    connect(ui->importButton, &QPushButton::clicked, this, &CleanupRulesDialog::importRules);
    connect(ui->exportButton, &QPushButton::clicked, this, &CleanupRulesDialog::exportRules);
    connect(&m_counting, &QFutureWatcher<LineCleaner::Hits>::finished, this, &CleanupRulesDialog::showCounts);
    // The list is shown at once; its labels gain their counts when the count comes back.
    showRules();
    testRules();
}

// The count running works on copies of its own and stops at its next line.
CleanupRulesDialog::~CleanupRulesDialog()
{
    m_counting.cancel();
    delete ui;
}

bool CleanupRulesDialog::isCounted() const
{
    // The count counts only when none is running, it was made for exactly the rules on show, and
    // it holds one entry per rule.
    return !m_counting.isRunning() && m_countedRules == m_rules && m_hits.size() == m_rules.size();
}

bool CleanupRulesDialog::canTake() const
{
    return isCounted() && firstTooSlowRule() < 0;
}

int CleanupRulesDialog::firstTooSlowRule() const
{
    // Gives the index of the first rule the count stopped as too slow, or -1 when none was
    // stopped.
    const auto slow = std::find(m_tooSlow.begin(), m_tooSlow.end(), true);
    return slow == m_tooSlow.end() ? -1 : int(slow - m_tooSlow.begin());
}

int CleanupRulesDialog::removedLines() const
{
    int removed = 0;
    // Only whole-line rules remove lines; the hits of other scopes change text but keep the line.
    // Checking both sizes keeps an outdated count from reading past either list.
    for (size_t rule = 0; rule < m_hits.size() && rule < m_rules.size(); ++rule) {
        if (m_rules[rule].rule.scope == CleanupRule::Scope::WholeLine)
            removed += m_hits[rule];
    }
    return removed;
}

// Counting a 40 MB book takes a moment, so it runs beside the dialog, on the text as it was
// when the dialog opened.
void CleanupRulesDialog::testRules()
{
    // Cancelling does not wait; the old worker stops at its next line and adds no result.
    m_counting.cancel();
    // Recording the rules now makes isCounted false until this count's result is taken in.
    m_countedRules = m_rules;
    m_hits.clear();
    m_tooSlow.clear();
    // The test button stays off until this count answers.
    ui->testButton->setEnabled(false);
    ui->countLabel->setText(tr("正在统计…"));
    updateButtons();
    // The text and the plain rules are captured by value, so the worker never reads the dialog's
    // members.
    m_counting.setFuture(QtConcurrent::run([text = m_text, rules = plainRules(m_rules)](QPromise<LineCleaner::Hits> &promise) {
        LineCleaner::Hits hits = LineCleaner(rules).hits(Paginator::paragraphsOf(text), [&promise] {
            return promise.isCanceled();
        });
        if (!promise.isCanceled())
            promise.addResult(std::move(hits));
    }));
}

void CleanupRulesDialog::showCounts()
{
    // A cancelled count, or one that added no result, leaves the dialog as testRules set it.
    if (m_counting.isCanceled() || m_counting.future().resultCount() == 0)
        return;
    const LineCleaner::Hits hits = m_counting.result();
    m_hits = hits.lines;
    m_tooSlow = hits.tooSlow;
    ui->testButton->setEnabled(true);
    // Lines changed but kept are all the hits minus the removed lines. For example, 50 hits of
    // which 12 come from whole-line rules read as 12 removed and 38 changed.
    const int changed = std::accumulate(m_hits.begin(), m_hits.end(), 0) - removedLines();
    const int tooSlow = firstTooSlowRule();
    ui->countLabel->setText(tooSlow >= 0 ? tr("这个规则太慢，已停止")
                                         : tr("清理规则从本书去掉了 %1 行，改动了 %2 行。").arg(removedLines()).arg(changed));
    showRules();
    // Selecting the slow rule puts it in front of the reader to edit or turn off.
    if (tooSlow >= 0)
        ui->ruleList->setCurrentRow(tooSlow);
    // Emitted only after the labels and buttons show the new count.
    emit counted();
}

void CleanupRulesDialog::showRules()
{
    // Signals are blocked so that setting each check does not call takeCheckState and start
    // another count.
    const QSignalBlocker blocker(ui->ruleList);
    const int current = ui->ruleList->currentRow();
    ui->ruleList->clear();
    for (size_t rule = 0; rule < m_rules.size(); ++rule) {
        auto *item = new QListWidgetItem(labelOf(rule), ui->ruleList);
        item->setData(RuleRole, int(rule));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_rules[rule].rule.enabled ? Qt::Checked : Qt::Unchecked);
    }
    // The selection stays on the same row, or moves to the last row when the list got shorter. An
    // empty list gives -1, meaning no selection.
    ui->ruleList->setCurrentRow(qMin(current, ui->ruleList->count() - 1));
    updateButtons();
}

QString CleanupRulesDialog::labelOf(size_t rule) const
{
    const BookCleanupRule &shown = m_rules[rule];
    const QString where = shown.rule.isBuiltIn() ? tr("内置") : shown.forAllBooks ? tr("所有书籍") : tr("本书");
    QString label = tr("%1（%2）").arg(shown.rule.name, where);
    // A count is shown only for an enabled rule that finished, and only when the count belongs to
    // the rules on show.
    if (shown.rule.enabled && isCounted() && !m_tooSlow[rule])
        label += tr("：%1 行").arg(m_hits[rule]);
    return label;
}

// Built-in rules are only turned on or off.
void CleanupRulesDialog::updateButtons()
{
    const int row = ui->ruleList->currentRow();
    const bool own = row >= 0 && !m_rules[size_t(row)].rule.isBuiltIn();
    ui->editButton->setEnabled(own);
    ui->removeButton->setEnabled(own);
    // OK follows canTake, so it is off while a count runs or after a rule was too slow.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(canTake());
}

void CleanupRulesDialog::takeCheckState(QListWidgetItem *item)
{
    std::vector<BookCleanupRule> rules = m_rules;
    // The rule's index comes from RuleRole. The change is made on a copy so that changeRules can
    // compare it with the current list.
    rules[size_t(item->data(RuleRole).toInt())].rule.enabled = item->checkState() == Qt::Checked;
    changeRules(std::move(rules));
}

void CleanupRulesDialog::addRule()
{
    BookCleanupRule fresh;
    // A new rule starts out applying to this book only; the editor can change that.
    fresh.forAllBooks = false;
    CleanupRuleEditor editor(fresh, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    std::vector<BookCleanupRule> rules = m_rules;
    rules.push_back(editor.rule());
    changeRules(std::move(rules));
    // Selects the rule just added, which changeRules put on the last row.
    ui->ruleList->setCurrentRow(ui->ruleList->count() - 1);
}

void CleanupRulesDialog::editRule()
{
    const int row = ui->ruleList->currentRow();
    // Double clicks also arrive here, so built-in rules are refused here as well as by the
    // disabled button.
    if (row < 0 || m_rules[size_t(row)].rule.isBuiltIn())
        return;
    CleanupRuleEditor editor(m_rules[size_t(row)], this);
    if (editor.exec() != QDialog::Accepted)
        return;
    std::vector<BookCleanupRule> rules = m_rules;
    rules[size_t(row)] = editor.rule();
    changeRules(std::move(rules));
}

void CleanupRulesDialog::removeRule()
{
    const int row = ui->ruleList->currentRow();
    if (row < 0 || m_rules[size_t(row)].rule.isBuiltIn())
        return;
    std::vector<BookCleanupRule> rules = m_rules;
    rules.erase(rules.begin() + row);
    changeRules(std::move(rules));
}

void CleanupRulesDialog::changeRules(std::vector<BookCleanupRule> rules)
{
    // An unchanged list starts no new count, so the current count and OK's state stand.
    if (rules == m_rules)
        return;
    m_rules = std::move(rules);
    // The old message is cleared first; an import sets its own message after the change.
    ui->messageLabel->clear();
    showRules();
    testRules();
}

// A file that is not a list of rules changes nothing.
void CleanupRulesDialog::importRules()
{
    const QString path = chosenFile(QFileDialog::AcceptOpen);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui->messageLabel->setText(tr("无法读取文件：%1").arg(file.errorString()));
        return;
    }
    QString error;
    // Nothing is changed unless the whole file reads as a list of rules.
    const std::optional<std::vector<BookCleanupRule>> read = CleanupRules::fromJson(file.readAll(), &error);
    if (!read) {
        ui->messageLabel->setText(tr("没有导入：%1").arg(error));
        return;
    }
    // The rules read are merged into the current ones by CleanupRules::merged. The message gives
    // how many were read, which may not be how many the list gained.
    changeRules(CleanupRules::merged(m_rules, *read));
    ui->messageLabel->setText(tr("导入了 %1 条规则。").arg(read->size()));
}

void CleanupRulesDialog::exportRules()
{
    const QString path = chosenFile(QFileDialog::AcceptSave);
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // QSaveFile replaces the target only when commit succeeds, so a failed write leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(CleanupRules::toJson(m_rules)) < 0 || !file.commit()) {
        ui->messageLabel->setText(tr("无法写入文件：%1").arg(file.errorString()));
        return;
    }
    ui->messageLabel->setText(tr("导出了 %1 条规则。").arg(m_rules.size()));
}

QString CleanupRulesDialog::chosenFile(QFileDialog::AcceptMode mode)
{
    // When m_chooseFile is set, it answers in place of the file dialogs.
    if (m_chooseFile)
        return m_chooseFile(mode);
    const QString filter = tr("JSON 文件 (*.json)");
    // An empty path from either dialog means the reader cancelled, and the callers then do
    // nothing.
    return mode == QFileDialog::AcceptSave
            ? QFileDialog::getSaveFileName(this, tr("导出清理规则"), tr("清理规则.json"), filter)
            : QFileDialog::getOpenFileName(this, tr("导入清理规则"), QString(), filter);
}
