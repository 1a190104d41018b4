/*
 * Shows a form of facts about one book: name, location, size, encoding, progress, last reading and
 * reading time, each in a selectable label that wraps. The size starts as a placeholder and is
 * filled in when showFile is given the file's facts.
 */
#include "bookpropertiesdialog.h"

#include "localdates.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

BookPropertiesDialog::BookPropertiesDialog(const QString &filePath, const BookRecord &record,
                                           QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("书籍属性"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    // completeBaseName drops only the last extension, so "a.b.txt" shows as "a.b".
    addRow(form, tr("书名"), QFileInfo(filePath).completeBaseName());
    // The sample books live inside the program; their resource path means nothing to a reader.
    const bool sample = filePath.startsWith(u':');
    addRow(form, tr("位置"), sample ? tr("程序自带的示例书") : QDir::toNativeSeparators(filePath));
    // The label is kept so that showFile can replace the placeholder.
    m_size = addRow(form, tr("大小"), tr("正在查看……"));
    addRow(form, tr("编码"), record.encoding.isEmpty() ? tr("未知") : record.encoding);
    if (!record.encodingOverride.isEmpty())
        addRow(form, tr("指定编码"), record.encodingOverride);
    // Without a text length there is nothing to measure progress against. A progress of 0.426
    // shows as 43%.
    addRow(form, tr("进度"), record.textLength > 0 ? tr("%1%").arg(qRound(record.progress() * 100)) : tr("未读"));
    if (record.lastReadAt.isValid())
        addRow(form, tr("上次阅读"), LocalDates::shortDateTime(record.lastReadAt));
    if (record.readingSeconds > 0)
        addRow(form, tr("阅读时长"), readingTime(record.readingSeconds));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Wide enough that a path of a few folders fits on a line or two, and no taller than
    // the wrapped texts need at that width.
    setMinimumWidth(MinimumWidth);
    // The height is what the layout needs at this width once the labels wrap.
    resize(MinimumWidth, heightForWidth(MinimumWidth));
}

void BookPropertiesDialog::showFile(const FileProber::Facts &file)
{
    // When the file cannot be reached, the reason the prober gave is shown in place of a size.
    if (!file.reachable)
        m_size->setText(file.openProblem);
    else
        m_size->setText(file.exists ? QLocale().formattedDataSize(file.size) : tr("文件已不存在"));
}

QString BookPropertiesDialog::readingTime(qint64 seconds)
{
    // Seconds are cut down to whole minutes. 59 seconds reads as under a minute, and 3725 seconds
    // is 62 minutes, read as 1 hour 2 minutes.
    const qint64 minutes = seconds / 60;
    if (minutes == 0)
        return tr("不到 1 分钟");
    if (minutes < 60)
        return tr("%1 分钟").arg(minutes);
    return tr("%1 小时 %2 分钟").arg(minutes / 60).arg(minutes % 60);
}

QLabel *BookPropertiesDialog::addRow(QFormLayout *form, const QString &label, const QString &value)
{
    // Selectable and wrapping, so a long path can be copied and does not widen the dialog.
    auto *field = new QLabel(value, this);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    field->setWordWrap(true);
    form->addRow(label, field);
    return field;
}
