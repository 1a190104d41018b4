/*
 * Reads and writes the page layout through Settings and pushes each stored value to the page
 * widget. Every setter stores first and then updates the widget or signals listeners. setLayout
 * goes through applyStored, which also re-sends the spread and click-to-turn states, so listeners
 * stay in step after any layout change.
 */
#include "layoutcontroller.h"

#include "mainmenu.h"
#include "pagewidget.h"
#include "preferencesdialog.h"
#include "readingsession.h"
#include "settings.h"

LayoutController::LayoutController(Settings &settings, PageWidget *pageWidget, QWidget *dialogParent)
    : QObject(dialogParent)
    , m_settings(settings)
    , m_pageWidget(pageWidget)
    , m_dialogParent(dialogParent)
{
}

bool LayoutController::isBookLayout() const
{
    return m_settings.typesetStyle().book;
}

void LayoutController::setBookLayout(bool on)
{
    TypesetStyle style = m_settings.typesetStyle();
    style.book = on;
    // Only the book flag changes; the stored margins are kept, and going through setLayout lets
    // bookLayoutChanged fire.
    setLayout(style, m_settings.margins());
}

void LayoutController::setLayout(const TypesetStyle &style, const QString &margins)
{
    const bool wasBook = isBookLayout();
    m_settings.setTypesetStyle(style);
    m_settings.setMargins(margins);
    applyStored();
    // Fires only when the flag flips: changing margins from narrow to wide inside the book layout
    // signals nothing here.
    if (wasBook != style.book)
        emit bookLayoutChanged(style.book);
}

bool LayoutController::isSpread() const
{
    return m_settings.spread();
}

void LayoutController::setSpread(bool on)
{
    m_settings.setSpread(on);
    m_pageWidget->setSpreadAllowed(on);
    emit spreadChanged(on);
}

bool LayoutController::tapToTurn() const
{
    return m_settings.tapToTurn();
}

void LayoutController::setTapToTurn(bool on)
{
    m_settings.setTapToTurn(on);
    emit tapToTurnChanged(on);
}

void LayoutController::connectSpread(MainMenu *menu, ReadingSession *session)
{
    menu->setSpread(isSpread());
    connect(menu, &MainMenu::spreadToggled, this, &LayoutController::setSpread);
    connect(this, &LayoutController::spreadChanged, menu, &MainMenu::setSpread);
    session->setPagesPerTurn(m_pageWidget->pagesShown());
    // The session's turn count is set once now and afterwards follows every change in how many
    // pages the widget shows.
    connect(m_pageWidget, &PageWidget::pagesShownChanged, session, &ReadingSession::setPagesPerTurn);
}

void LayoutController::applyStored()
{
    const TypesetStyle style = m_settings.typesetStyle();
    m_pageWidget->setTextMargin(marginFor(style, m_settings.margins()));
    m_pageWidget->setTypesetStyle(style);
    m_pageWidget->setSpreadAllowed(isSpread());
    emit spreadChanged(isSpread());
    emit tapToTurnChanged(tapToTurn());
}

// The original layout keeps the margin it always had.
int LayoutController::marginFor(const TypesetStyle &style, const QString &margins)
{
    if (!style.book)
        return PageWidget::TextMargin;
    if (margins == QLatin1String("narrow"))
        return 16;
    if (margins == QLatin1String("wide"))
        return 56;
    // In the book layout an unknown or empty margin name falls back to 32; outside it the name is
    // ignored.
    return 32;
}

void LayoutController::showPreferences()
{
    // The dialog is modal and lives only for exec, so its connections end with it. Each change it
    // signals reaches the setters above and is stored at once.
    PreferencesDialog dialog(m_settings.typesetStyle(), m_settings.margins(), m_pageWidget->textFont(),
                             m_dialogParent);
    dialog.setSpread(isSpread());
    dialog.setTapToTurn(tapToTurn());
    connect(&dialog, &PreferencesDialog::layoutChanged, this, &LayoutController::setLayout);
    connect(&dialog, &PreferencesDialog::spreadToggled, this, &LayoutController::setSpread);
    connect(&dialog, &PreferencesDialog::tapToTurnToggled, this, &LayoutController::setTapToTurn);
    dialog.exec();
}
