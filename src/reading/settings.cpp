/*
 * Holds the reader's preferences in memory, read once from a QSettings store by the constructor,
 * where each value is checked, clamped or replaced by its default, and written back as soon as a
 * setter changes it. Setters swap in the new value with std::exchange and call write only when it
 * differs from the old one, so an unchanged value never touches the store. Each write opens a
 * fresh store and save syncs it, reporting the first access error through writeFailed. Colours
 * read from the store go through colorValue, which rejects damaged ones before any QColor member
 * reads them.
 */
#include "settings.h"

#include "scriptconverter.h"
#include "readinglogging.h"

#include <QSettings>

#include <QDebug>

#include <cstring>
#include <utility>
#include <type_traits>

namespace {

// These two names pick the store that every store() call opens, so each read and write lands in
// the same place.
const QString Organization = QStringLiteral("Bookshelf");
const QString Application = QStringLiteral("Lexorin");

namespace Key {
const QString RecentFiles = QStringLiteral("recentFiles");
const QString FontSize = QStringLiteral("fontSize");
const QString BackgroundColor = QStringLiteral("bgColor");
const QString TextColor = QStringLiteral("textColor");
const QString FontFamily = QStringLiteral("textFontFamily");
const QString TextFontSize = QStringLiteral("textFontSize");
const QString Geometry = QStringLiteral("geometry");
const QString WindowState = QStringLiteral("windowState");
const QString FullScreen = QStringLiteral("isFullscreen");
const QString SearchBarVisible = QStringLiteral("isSearchBarVisible");
const QString Language = QStringLiteral("language");
const QString Conversion = QStringLiteral("conversion");
const QString ChaptersStartPage = QStringLiteral("chaptersStartPage");
const QString ShelfOrder = QStringLiteral("shelfOrder");
const QString RemovedSampleBooks = QStringLiteral("removedSampleBooks");
const QString Theme = QStringLiteral("theme");
const QString Layout = QStringLiteral("layout");
const QString LineSpacing = QStringLiteral("lineSpacing");
const QString ParagraphSpacing = QStringLiteral("paragraphSpacing");
const QString Indent = QStringLiteral("indent");
const QString Margins = QStringLiteral("margins");
const QString Justify = QStringLiteral("justify");
const QString Spread = QStringLiteral("spread");
const QString TapToTurn = QStringLiteral("tapToTurn");
}

// Any stored layout value other than BookLayout, including an absent key, reads as the original
// layout.
const QString OriginalLayout = QStringLiteral("original");
const QString BookLayout = QStringLiteral("book");

// Absent keys take the TypesetStyle defaults. Every number is clamped into the range the Settings
// limits allow, with paragraph spacing and indent floored at zero, so a stored line spacing below
// MinimumLineSpacing is raised to it.
TypesetStyle storedTypesetStyle(const QSettings &settings)
{
    const TypesetStyle defaults;
    TypesetStyle style;
    style.book = settings.value(Key::Layout, OriginalLayout).toString() == BookLayout;
    style.lineSpacing = qBound(Settings::MinimumLineSpacing,
                               settings.value(Key::LineSpacing, defaults.lineSpacing).toInt(),
                               Settings::MaximumLineSpacing);
    style.paragraphSpacing = qBound(0, settings.value(Key::ParagraphSpacing, defaults.paragraphSpacing).toInt(),
                                    Settings::MaximumParagraphSpacing);
    style.indent = qBound(0.0, settings.value(Key::Indent, defaults.indent).toDouble(), Settings::MaximumIndent);
    style.justify = settings.value(Key::Justify, defaults.justify).toBool();
    return style;
}

// The constructor reads any stored order other than ShelfOrderLastRead, including none, as
// ShelfOrder::Added.
const QString ShelfOrderAdded = QStringLiteral("added");
const QString ShelfOrderLastRead = QStringLiteral("lastRead");

// A new QSettings is made on each call and held only for one read or write; writers pass it to
// save so the change is synced at once.
QSettings store()
{
    return QSettings(Organization, Application);
}

// A colour read back from a damaged store can carry a colour-model byte outside QColor's
// enumeration, and every QColor member reads that byte. Its bytes are looked at instead: the
// colour model is the first member of the standard-layout QColor.
bool hasKnownColorModel(const QColor &color)
{
    static_assert(std::is_standard_layout_v<QColor> && std::is_trivially_copyable_v<QColor>);
    // Only the model's underlying-type bytes are copied out, so no QColor member runs on a colour
    // that may be damaged.
    std::underlying_type_t<QColor::Spec> model;
    std::memcpy(&model, &color, sizeof model);
    return model >= QColor::Invalid && model <= QColor::ExtendedRgb;
}

// A size that is no number or none a font can be chosen in reads as the default one.
int storedSize(const QVariant &value)
{
    // A non-number returns DefaultFontSize; a number is clamped by chosenFontSize, so a stored
    // size far above the range comes back as LargestChosenFontSize.
    bool isNumber = false;
    const int size = value.toInt(&isNumber);
    if (!isNumber)
        return Settings::DefaultFontSize;
    return Settings::chosenFontSize(size);
}

bool isSoundColor(const QColor &color)
{
    // The model check must come first, because isValid and spec both read the model byte.
    if (!hasKnownColorModel(color) || !color.isValid())
        return false;
    // Only the extended RGB spec can hold components outside 0 to 1, so every other known spec is
    // accepted as it is.
    if (color.spec() != QColor::ExtendedRgb)
        return true;
    // A red of 1.5 or a negative alpha, say, rejects the colour, and colorValue falls back to its
    // default.
    float r, g, b, a;
    color.getRgbF(&r, &g, &b, &a);
    const auto unit = [](float v) { return v >= 0.0f && v <= 1.0f; };
    return unit(r) && unit(g) && unit(b) && unit(a);
}

}

const QString Settings::DefaultLanguage = ReadingDefaults::Language;
const QString Settings::ReadingFamily = ReadingDefaults::FontFamily;
const QColor Settings::DefaultBackground = ReadingDefaults::PageColor;
const QColor Settings::DefaultText = ReadingDefaults::TextColor;
// Index 1 is the default margin, used when the stored name is unknown or absent.
const QStringList Settings::MarginNames{ QStringLiteral("narrow"), QStringLiteral("normal"), QStringLiteral("wide") };

Settings::Settings()
{
    const QSettings settings = store();
    m_recentFiles = settings.value(Key::RecentFiles).toStringList();
    m_removedSampleBooks = settings.value(Key::RemovedSampleBooks).toStringList();
    m_background = colorValue(settings.value(Key::BackgroundColor), DefaultBackground);
    m_text = colorValue(settings.value(Key::TextColor), DefaultText);
    m_language = settings.value(Key::Language, DefaultLanguage).toString();
    m_typesetStyle = storedTypesetStyle(settings);
    m_margins = settings.value(Key::Margins).toString();
    // A name not in MarginNames, an empty one included, becomes "normal".
    if (!MarginNames.contains(m_margins))
        m_margins = MarginNames.at(1);
    m_spread = settings.value(Key::Spread, false).toBool();
    m_tapToTurn = settings.value(Key::TapToTurn, true).toBool();
    // knownConversion maps whatever name is stored to the key ScriptConverter gives it, so an
    // unknown name cannot stay in m_conversion.
    m_conversion = knownConversion(settings.value(Key::Conversion).toString());
    m_chaptersStartPages = settings.value(Key::ChaptersStartPage, false).toBool();
    m_shelfOrder = settings.value(Key::ShelfOrder).toString() == ShelfOrderLastRead ? ShelfOrder::LastRead
                                                                                   : ShelfOrder::Added;
    m_geometry = settings.value(Key::Geometry).toByteArray();
    m_theme = settings.value(Key::Theme).toString();
    // The page is drawn at the font's size; the zoom counter only says where the next zoom
    // step starts.
    QString family = settings.value(Key::FontFamily, ReadingFamily).toString();
    // A stored empty family would leave the font with no family at all, so it falls back to
    // ReadingFamily.
    if (family.isEmpty())
        family = ReadingFamily;
    // The text size and the zoom counter come from two separate keys and may differ; both are
    // vetted by storedSize.
    m_readingFont = QFont(family, storedSize(settings.value(Key::TextFontSize)), -1, false);
    m_zoomSize = storedSize(settings.value(Key::FontSize));
}

// Mirrors the constructor's fallbacks for every stored member but writes nothing to the store;
// reset clears the store before calling this.
void Settings::loadDefaults()
{
    m_recentFiles.clear();
    m_removedSampleBooks.clear();
    m_readingFont = QFont(ReadingFamily, DefaultFontSize, -1, false);
    m_zoomSize = DefaultFontSize;
    m_background = DefaultBackground;
    m_text = DefaultText;
    m_language = DefaultLanguage;
    m_conversion = knownConversion({});
    m_chaptersStartPages = false;
    m_shelfOrder = ShelfOrder::Added;
    m_geometry.clear();
    m_theme.clear();
    m_typesetStyle = TypesetStyle();
    m_margins = MarginNames.at(1);
    m_spread = false;
    m_tapToTurn = true;
}

int Settings::clampedFontSize(int size)
{
    return qBound(MinimumFontSize, size, MaximumFontSize);
}

int Settings::chosenFontSize(int size)
{
    return qBound(SmallestChosenFontSize, size, LargestChosenFontSize);
}

// A size beyond the zoom's range (a font chosen by name) is left alone by a step that would
// pull it back across the range: zooming in must not make the text smaller.
int Settings::zoomedFontSize(int size, int step)
{
    if (step > 0)
        return size >= MaximumFontSize ? size : qMin(size + step, MaximumFontSize);
    return size <= MinimumFontSize ? size : qMax(size + step, MinimumFontSize);
}

QColor Settings::colorValue(const QVariant &value, const QColor &fallback)
{
    // An absent key gives an invalid variant and so the fallback, before any conversion to QColor.
    if (!value.isValid())
        return fallback;
    const QColor color = value.value<QColor>();
    return isSoundColor(color) ? color : fallback;
}

QString Settings::writeFailureMessage()
{
    return tr("无法保存设置和书架：磁盘可能已满，或设置文件无法写入。");
}

void Settings::updateRecentFiles(const std::function<QStringList(QStringList)> &change)
{
    QSettings settings = store();
    // Syncing first reloads the list from disk, so the change function works on entries written by
    // another process and not on the stale in-memory copy.
    settings.sync();
    m_recentFiles = change(settings.value(Key::RecentFiles).toStringList());
    settings.setValue(Key::RecentFiles, m_recentFiles);
    save(settings);
}

void Settings::setReadingFont(const QFont &font)
{
    QFont bounded = font;
    // The chosen size also resets the zoom counter; each of the three keys is written only when it
    // changed, each write with its own sync.
    bounded.setPointSize(chosenFontSize(font.pointSize()));
    const QFont before = std::exchange(m_readingFont, bounded);
    const int zoomBefore = std::exchange(m_zoomSize, bounded.pointSize());
    if (bounded.family() != before.family())
        write(Key::FontFamily, bounded.family());
    if (m_zoomSize != zoomBefore)
        write(Key::FontSize, m_zoomSize);
    if (bounded.pointSize() != before.pointSize())
        write(Key::TextFontSize, bounded.pointSize());
}

void Settings::setBackgroundColor(const QColor &color)
{
    // An invalid colour is ignored, and an equal one skips the write.
    if (!color.isValid() || color == m_background)
        return;
    m_background = color;
    write(Key::BackgroundColor, color);
}

void Settings::setTextColor(const QColor &color)
{
    if (!color.isValid() || color == m_text)
        return;
    m_text = color;
    write(Key::TextColor, color);
}

void Settings::setTheme(const QString &theme)
{
    if (std::exchange(m_theme, theme) != theme)
        write(Key::Theme, theme);
}

void Settings::setLanguage(const QString &language)
{
    // Written even when unchanged while the key is missing, so a language equal to the default is
    // still recorded once the reader picks it.
    if (std::exchange(m_language, language) != language || !store().contains(Key::Language))
        write(Key::Language, language);
}

void Settings::setConversion(const QString &conversion)
{
    // The vetted key is what is compared and stored, so two names mapping to the same key cause no
    // write.
    const QString known = knownConversion(conversion);
    if (std::exchange(m_conversion, known) != known)
        write(Key::Conversion, known);
}

// An unknown name in the store shows the book as it is.
QString Settings::knownConversion(const QString &conversion)
{
    return ScriptConverter::key(ScriptConverter::fromKey(conversion));
}

void Settings::addRemovedSampleBook(const QString &path)
{
    // Duplicates are skipped; the whole list is written each time.
    if (m_removedSampleBooks.contains(path))
        return;
    m_removedSampleBooks.append(path);
    write(Key::RemovedSampleBooks, m_removedSampleBooks);
}

void Settings::setChaptersStartPages(bool on)
{
    if (std::exchange(m_chaptersStartPages, on) != on)
        write(Key::ChaptersStartPage, on);
}

void Settings::setSpread(bool on)
{
    if (std::exchange(m_spread, on) != on)
        write(Key::Spread, on);
}

void Settings::setTapToTurn(bool on)
{
    if (std::exchange(m_tapToTurn, on) != on)
        write(Key::TapToTurn, on);
}

void Settings::setShelfOrder(ShelfOrder order)
{
    // The order is stored by name, which the constructor reads back.
    if (std::exchange(m_shelfOrder, order) != order)
        write(Key::ShelfOrder, order == ShelfOrder::LastRead ? ShelfOrderLastRead : ShelfOrderAdded);
}

// Only the values that changed are written, so a store keeps no key the reader never set.
void Settings::setTypesetStyle(const TypesetStyle &style)
{
    const TypesetStyle before = std::exchange(m_typesetStyle, style);
    if (style.book != before.book)
        write(Key::Layout, style.book ? BookLayout : OriginalLayout);
    if (style.lineSpacing != before.lineSpacing)
        write(Key::LineSpacing, style.lineSpacing);
    if (style.paragraphSpacing != before.paragraphSpacing)
        write(Key::ParagraphSpacing, style.paragraphSpacing);
    if (style.indent != before.indent)
        write(Key::Indent, style.indent);
    if (style.justify != before.justify)
        write(Key::Justify, style.justify);
}

void Settings::setMargins(const QString &margins)
{
    // An unknown name is rejected before the exchange, so m_margins only ever holds a name from
    // MarginNames.
    if (MarginNames.contains(margins) && std::exchange(m_margins, margins) != margins)
        write(Key::Margins, margins);
}

void Settings::recordWindowState(const QByteArray &geometry, const QByteArray &state,
                                 bool fullScreen, bool searchBarVisible)
{
    // Only the geometry is kept in memory; all four values are written and synced in one store
    // whether or not they changed.
    m_geometry = geometry;
    QSettings settings = store();
    settings.setValue(Key::Geometry, geometry);
    settings.setValue(Key::WindowState, state);
    settings.setValue(Key::FullScreen, fullScreen);
    settings.setValue(Key::SearchBarVisible, searchBarVisible);
    save(settings);
}

// Read and written once: the store holds every book of the shelf, and a long shelf makes each
// pass over it count.
void Settings::writeAppearance()
{
    QSettings settings = store();
    // Each value is compared with the stored one and set only if it differs, and the store is
    // synced only when something was set.
    bool changed = setIfDifferent(settings, Key::FontSize, m_zoomSize);
    changed |= setColorIfDifferent(settings, Key::BackgroundColor, m_background);
    changed |= setColorIfDifferent(settings, Key::TextColor, m_text);
    changed |= setIfDifferent(settings, Key::FontFamily, m_readingFont.family());
    changed |= setIfDifferent(settings, Key::TextFontSize, m_readingFont.pointSize());
    if (changed)
        save(settings);
}

void Settings::reset()
{
    QSettings settings = store();
    // The cleared store is synced before the in-memory values are reset, so a failure is reported
    // even though the defaults still load.
    settings.clear();
    save(settings);
    loadDefaults();
}

void Settings::write(const QString &key, const QVariant &value)
{
    QSettings settings = store();
    settings.setValue(key, value);
    save(settings);
}

bool Settings::setIfDifferent(QSettings &settings, const QString &key, const QVariant &value)
{
    // An absent key is always written, even when the value equals what a default read would give.
    if (settings.contains(key) && settings.value(key) == value)
        return false;
    settings.setValue(key, value);
    return true;
}

// QSettings would write on its destruction and say nothing of a failure; a book added to a
// shelf that was never written is gone at the next start.
void Settings::save(QSettings &settings)
{
    settings.sync();
    // Any status other than AccessError returns here; std::exchange sets m_writeFailed on the
    // first access error, so the warning and the signal come only once and later failures return
    // silently.
    if (settings.status() != QSettings::AccessError || std::exchange(m_writeFailed, true))
        return;
    qCWarning(lcReading) << "Cannot write the settings:" << settings.fileName();
    emit writeFailed(writeFailureMessage());
}

// A stored colour is compared as the colour it reads as, never as a raw variant: a damaged one
// must not be looked into.
bool Settings::setColorIfDifferent(QSettings &settings, const QString &key, const QColor &color)
{
    // A damaged stored colour reads as an invalid QColor, which differs from a valid color, so it
    // is overwritten.
    if (colorValue(settings.value(key), QColor()) == color)
        return false;
    settings.setValue(key, color);
    return true;
}
