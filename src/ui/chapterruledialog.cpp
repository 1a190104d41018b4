/*
 * Lets the reader choose a chapter rule and see at once what it finds. The constructor fills the
 * kinds, starts a search for heading families on a worker and tries the rule shown. Every change
 * of kind, expression or ticked family goes through tryRule, which cancels the earlier trial,
 * clears the list, disables OK and starts a new trial on copies of the text and rule. showTrial
 * fills the list and enables OK only for a trial that finished without being cancelled. When the
 * family search returns, it retries a families rule, because that rule is read from the ticked
 * entries of the family list.
 */
#include "chapterruledialog.h"
#include "ui_chapterruledialog.h"

#include "paginator.h"

#include <QPromise>
#include <QPushButton>
#include <QtConcurrent>

namespace {

// More headings than this are counted but not all listed.
constexpr int ListedHeadings = 2000;

}

ChapterRuleDialog::ChapterRuleDialog(const ChapterRule &current, QStringView bookText, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ChapterRuleDialog)
    , m_text(bookText.toString())
{
    ui->setupUi(this);
    for (ChapterRule::Kind kind : ChapterRule::kinds())
        ui->kindBox->addItem(ChapterRule::nameOf(kind), int(kind));
    // This runs before the box is connected, so it starts no trial; showKind below does that.
    ui->kindBox->setCurrentIndex(ui->kindBox->findData(int(current.kind())));
    ui->patternEdit->setText(current.pattern());
    // Kept so that the families found later can be ticked the way the current rule has them.
    m_currentFamilies = current.families();
    connect(ui->kindBox, &QComboBox::currentIndexChanged, this, &ChapterRuleDialog::showKind);
    connect(ui->patternEdit, &QLineEdit::textChanged, this, &ChapterRuleDialog::tryRule);
    connect(&m_trial, &QFutureWatcher<Trial>::finished, this, &ChapterRuleDialog::showTrial);
    connect(&m_familySearch, &QFutureWatcher<std::vector<HeadingFamily>>::finished, this,
            &ChapterRuleDialog::showFamilies);
    connect(ui->familyList, &QListWidget::itemChanged, this, &ChapterRuleDialog::useCheckedFamilies);
    findFamilies();
    showKind();
}

// The trial running works on copies of its own and stops at its next line.
ChapterRuleDialog::~ChapterRuleDialog()
{
    // Cancelling does not wait. A worker still running stops at its next line and adds no result.
    m_trial.cancel();
    m_familySearch.cancel();
    delete ui;
}

ChapterRule ChapterRuleDialog::chosenRule() const
{
    const auto kind = ChapterRule::Kind(ui->kindBox->currentData().toInt());
    // A families rule is built from the keys ticked in the list, not from the pattern edit.
    if (kind == ChapterRule::Kind::Families)
        return ChapterRule::ofFamilies(checkedFamilies());
    return ChapterRule(kind, ui->patternEdit->text());
}

// A named kind shows its expression for the reader to start their own from.
void ChapterRuleDialog::showKind()
{
    const auto kind = ChapterRule::Kind(ui->kindBox->currentData().toInt());
    const bool own = kind == ChapterRule::Kind::Pattern;
    // Only the reader's own kind can be typed in. For a named kind, setText fires textChanged and
    // so a trial, which the tryRule call below cancels and starts again.
    ui->patternEdit->setReadOnly(!own);
    if (!own)
        ui->patternEdit->setText(ChapterRule(kind).pattern());
    tryRule();
}

void ChapterRuleDialog::tryRule()
{
    // The earlier trial is cancelled so that its result can never be shown for the new rule.
    m_trial.cancel();
    const ChapterRule rule = chosenRule();
    ui->headingList->clear();
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_headingCount = -1;
    // A rule that cannot be used counts as tried, with a count of -1, so isTried says nothing more
    // will come. A usable rule is tried only once its result arrives.
    m_tried = !rule.isValid();
    if (m_tried) {
        // The messages tell apart three cases: no family ticked, an empty expression, and an
        // expression that does not compile.
        ui->countLabel->setText(rule.kind() == ChapterRule::Kind::Families ? tr("请在上面勾选标题形式。")
                                        : rule.pattern().isEmpty()          ? tr("请输入正则表达式。")
                                                                            : tr("正则表达式有误：%1").arg(rule.error()));
        return;
    }
    ui->countLabel->setText(tr("正在查找章节标题…"));
    // Text and rule are captured by value, so the worker never touches the dialog.
    m_trial.setFuture(QtConcurrent::run([text = m_text, rule](QPromise<Trial> &promise) {
        const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
        // The check lets the trial stop at the next line once the future is cancelled.
        Trial headings = rule.ownHeadingsIn(lines, [&promise] { return promise.isCanceled(); });
        // A cancelled trial adds no result, which showTrial takes as nothing to show.
        if (!promise.isCanceled())
            promise.addResult(std::move(headings));
    }));
}

void ChapterRuleDialog::showTrial()
{
    if (m_trial.isCanceled() || m_trial.future().resultCount() == 0)
        return;
    const Trial headings = m_trial.result();
    m_tried = true;
    // An empty result means the rule needed more backtracking than allowed. It counts as tried,
    // but OK stays disabled and the count stays at -1.
    if (!headings) {
        ui->countLabel->setText(tr("这个规则太慢，已停止"));
        return;
    }
    m_headingCount = int(headings->size());
    ui->countLabel->setText(headings->empty() ? tr("没有找到章节标题，目录将按段落分节。")
                                              : tr("找到 %1 个章节标题。").arg(headings->size()));
    // Only the first ListedHeadings headings are listed, though the label counts them all.
    for (size_t i = 0; i < headings->size() && i < ListedHeadings; ++i)
        ui->headingList->addItem((*headings)[i].title);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}

// The families are found on a copy of the text, as the trials are.
void ChapterRuleDialog::findFamilies()
{
    ui->familyList->addItem(tr("正在查找标题形式…"));
    ui->familyList->setEnabled(false);
    m_familySearch.setFuture(QtConcurrent::run([text = m_text] {
        return HeadingFamilies::of(Paginator::paragraphsOf(text));
    }));
}

void ChapterRuleDialog::showFamilies()
{
    if (m_familySearch.isCanceled())
        return;
    const std::vector<HeadingFamily> families = m_familySearch.result();
    // Signals are blocked while the list is refilled, so setting each check does not call
    // useCheckedFamilies and start trials.
    const QSignalBlocker blocker(ui->familyList);
    ui->familyList->clear();
    for (const HeadingFamily &family : families) {
        auto *item = new QListWidgetItem(nameOf(family), ui->familyList);
        item->setData(Qt::UserRole, family.key());
        item->setToolTip(family.examples(3).join(u'\n'));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_currentFamilies.contains(family.key()) ? Qt::Checked : Qt::Unchecked);
    }
    if (families.empty())
        ui->familyList->addItem(tr("没有找到成组的标题行。"));
    ui->familyList->setEnabled(!families.empty());
    // Only a families rule depends on this list, so only that rule is tried again now that the
    // list is filled.
    if (ChapterRule::Kind(ui->kindBox->currentData().toInt()) == ChapterRule::Kind::Families)
        tryRule();
}

// "二回 …　120 个", "一、…　35 个", "独立标题行　28 个".
QString ChapterRuleDialog::nameOf(const HeadingFamily &family)
{
    const QString count = tr("%1 个").arg(family.headings.size());
    if (family.form == HeadingFamily::Form::Standalone)
        return tr("独立标题行") + u'\u3000' + count;
    // A numbering that ends in a separator such as "、" takes the ellipsis right after it, as in
    // "一、…". Any other numbering gets a space first, as in "二回 …". U+3000 is the ideographic space
    // before the count.
    const bool endsInSeparator = !family.numbering.isEmpty() && QStringView(u"、.．:：）)").contains(family.numbering.back());
    const QString ellipsis = endsInSeparator ? QStringLiteral("…") : QStringLiteral(" …");
    return family.numbering + ellipsis + u'\u3000' + count;
}

QStringList ChapterRuleDialog::checkedFamilies() const
{
    QStringList keys;
    for (int row = 0; row < ui->familyList->count(); ++row) {
        const QListWidgetItem *item = ui->familyList->item(row);
        if (item->checkState() == Qt::Checked)
            keys << item->data(Qt::UserRole).toString();
    }
    return keys;
}

// Ticking a family is choosing it: the rule becomes the families ticked, tried at once.
void ChapterRuleDialog::useCheckedFamilies()
{
    const int families = ui->kindBox->findData(int(ChapterRule::Kind::Families));
    // Changing the kind fires currentIndexChanged, and showKind then tries the rule. Only when the
    // kind is already families is tryRule called here.
    if (ui->kindBox->currentIndex() != families)
        ui->kindBox->setCurrentIndex(families);
    else
        tryRule();
}
