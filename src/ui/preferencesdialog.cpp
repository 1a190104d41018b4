/*
 * A dialog for editing how pages are set: layout, margin preset, line and paragraph spacing,
 * indent and justification, plus spread and tap-to-turn switches. The constructor fills the boxes
 * from the given style and margins, then connects them. Each later edit to a layout box runs
 * onEdited, which updates the preview and emits layoutChanged with the style and margins read back
 * from the boxes. The two checkboxes forward only their own toggles.
 */
#include "preferencesdialog.h"
#include "ui_preferencesdialog.h"

#include "layoutcontroller.h"
#include "settings.h"

PreferencesDialog::PreferencesDialog(const TypesetStyle &style, const QString &margins,
                                     const QFont &font, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PreferencesDialog)
{
    ui->setupUi(this);
    // style() reads the book flag from the current item's data, so item 0 stands for the original
    // layout and item 1 for the book layout.
    ui->layoutBox->setItemData(0, false);
    ui->layoutBox->setItemData(1, true);
    // margins() returns the item data, so item i must sit at the same place as MarginNames entry
    // i.
    for (int i = 0; i < Settings::MarginNames.size(); ++i)
        ui->marginsBox->setItemData(i, Settings::MarginNames.at(i));
    ui->lineSpacingBox->setRange(Settings::MinimumLineSpacing, Settings::MaximumLineSpacing);
    ui->paragraphSpacingBox->setRange(0, Settings::MaximumParagraphSpacing);
    ui->indentBox->setRange(0.0, Settings::MaximumIndent);
    ui->preview->setTextFont(font);
    // Called before the connections below, so filling the boxes emits no layoutChanged.
    showLayout(style, margins);

    connect(ui->layoutBox, &QComboBox::currentIndexChanged, this, &PreferencesDialog::onEdited);
    connect(ui->marginsBox, &QComboBox::currentIndexChanged, this, &PreferencesDialog::onEdited);
    connect(ui->lineSpacingBox, &QSpinBox::valueChanged, this, &PreferencesDialog::onEdited);
    connect(ui->paragraphSpacingBox, &QSpinBox::valueChanged, this, &PreferencesDialog::onEdited);
    connect(ui->indentBox, &QDoubleSpinBox::valueChanged, this, &PreferencesDialog::onEdited);
    connect(ui->justifyBox, &QCheckBox::toggled, this, &PreferencesDialog::onEdited);
    connect(ui->spreadBox, &QCheckBox::toggled, this, &PreferencesDialog::spreadToggled);
    connect(ui->tapToTurnBox, &QCheckBox::toggled, this, &PreferencesDialog::tapToTurnToggled);
}

PreferencesDialog::~PreferencesDialog()
{
    delete ui;
}

void PreferencesDialog::showLayout(const TypesetStyle &style, const QString &margins)
{
    ui->layoutBox->setCurrentIndex(style.book ? 1 : 0);
    // An unknown margins name gives indexOf -1, which qMax turns into the first item.
    ui->marginsBox->setCurrentIndex(qMax(0, int(Settings::MarginNames.indexOf(margins))));
    ui->lineSpacingBox->setValue(style.lineSpacing);
    ui->paragraphSpacingBox->setValue(style.paragraphSpacing);
    ui->indentBox->setValue(style.indent);
    ui->justifyBox->setChecked(style.justify);
    enableBookSettings();
    ui->preview->setPageLayout(style, LayoutController::marginFor(style, margins));
}

TypesetStyle PreferencesDialog::style() const
{
    TypesetStyle style;
    style.book = ui->layoutBox->currentData().toBool();
    style.lineSpacing = ui->lineSpacingBox->value();
    style.paragraphSpacing = ui->paragraphSpacingBox->value();
    style.indent = ui->indentBox->value();
    style.justify = ui->justifyBox->isChecked();
    return style;
}

QString PreferencesDialog::margins() const
{
    return ui->marginsBox->currentData().toString();
}

void PreferencesDialog::setSpread(bool on)
{
    // Blocks toggled while the state is set from outside, so the change is not sent back as
    // spreadToggled.
    const QSignalBlocker quiet(ui->spreadBox);
    ui->spreadBox->setChecked(on);
}

bool PreferencesDialog::isSpread() const
{
    return ui->spreadBox->isChecked();
}

void PreferencesDialog::setTapToTurn(bool on)
{
    const QSignalBlocker quiet(ui->tapToTurnBox);
    ui->tapToTurnBox->setChecked(on);
}

void PreferencesDialog::onEdited()
{
    enableBookSettings();
    // The preview's margin comes from the style and preset together, as LayoutController computes
    // it.
    ui->preview->setPageLayout(style(), LayoutController::marginFor(style(), margins()));
    emit layoutChanged(style(), margins());
}

// The original layout sets pages as the file has them: the book layout's settings do not apply.
void PreferencesDialog::enableBookSettings()
{
    ui->bookSettings->setEnabled(ui->layoutBox->currentData().toBool());
}
