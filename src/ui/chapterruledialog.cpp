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
    ui->kindBox->setCurrentIndex(ui->kindBox->findData(int(current.kind())));
    ui->patternEdit->setText(current.pattern());
    connect(ui->kindBox, &QComboBox::currentIndexChanged, this, &ChapterRuleDialog::showKind);
    connect(ui->patternEdit, &QLineEdit::textChanged, this, &ChapterRuleDialog::tryRule);
    connect(&m_trial, &QFutureWatcher<Trial>::finished, this, &ChapterRuleDialog::showTrial);
    showKind();
}

// The trial running works on copies of its own and stops at its next line.
ChapterRuleDialog::~ChapterRuleDialog()
{
    m_trial.cancel();
    delete ui;
}

ChapterRule ChapterRuleDialog::chosenRule() const
{
    return ChapterRule(ChapterRule::Kind(ui->kindBox->currentData().toInt()), ui->patternEdit->text());
}

// A named kind shows its expression for the reader to start their own from.
void ChapterRuleDialog::showKind()
{
    const auto kind = ChapterRule::Kind(ui->kindBox->currentData().toInt());
    const bool own = kind == ChapterRule::Kind::Pattern;
    ui->patternEdit->setReadOnly(!own);
    if (!own)
        ui->patternEdit->setText(ChapterRule(kind).pattern());
    tryRule();
}

void ChapterRuleDialog::tryRule()
{
    m_trial.cancel();
    const ChapterRule rule = chosenRule();
    ui->headingList->clear();
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_headingCount = -1;
    m_tried = !rule.isValid();
    if (m_tried) {
        ui->countLabel->setText(rule.pattern().isEmpty() ? tr("请输入正则表达式。")
                                                         : tr("正则表达式有误：%1").arg(rule.error()));
        return;
    }
    ui->countLabel->setText(tr("正在查找章节标题…"));
    m_trial.setFuture(QtConcurrent::run([text = m_text, rule](QPromise<Trial> &promise) {
        const std::vector<QStringView> lines = Paginator::paragraphsOf(text);
        Trial headings = rule.ownHeadingsIn(lines, [&promise] { return promise.isCanceled(); });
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
    if (!headings) {
        ui->countLabel->setText(tr("这个规则太慢，已停止"));
        return;
    }
    m_headingCount = int(headings->size());
    ui->countLabel->setText(headings->empty() ? tr("没有找到章节标题，目录将按段落分节。")
                                              : tr("找到 %1 个章节标题。").arg(headings->size()));
    for (size_t i = 0; i < headings->size() && i < ListedHeadings; ++i)
        ui->headingList->addItem((*headings)[i].title);
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
}
