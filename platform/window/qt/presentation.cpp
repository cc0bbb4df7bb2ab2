// Colours, fonts and dialog units: how a window's presentation becomes its
// widget's palette and font.

#include "platform/window/qt/windowbridge.h"

#include <QFontMetricsF>
#include <QPalette>

#include <algorithm>

namespace platform::window {

QColor toQColor(RgbColor color) {
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

// Packs the channels as 0xRRGGBB, with each masked to 8 bits.
RgbColor fromQColor(const QColor& color) {
    return (static_cast<RgbColor>(color.red() & 0xff) << 16) |
           (static_cast<RgbColor>(color.green() & 0xff) << 8) |
           static_cast<RgbColor>(color.blue() & 0xff);
}

QFont toQFont(const FontSpec& font) {
    ensureApplication(); // fonts need the application
    QFont qfont(QString::fromStdString(familyFor(font.face).str()));
    // At least 1 point, because Qt does not take a point size of 0.
    qfont.setPointSize(static_cast<int>(std::max<unsigned long>(1, font.points)));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

// The average width is that of the 52 letters, as dialog base units are
// measured: the font's own average over all its glyphs is so narrow that a
// template's texts would not fit the controls it sized for them.
DialogUnits dialogUnits(const QFont& font) {
    ensureApplication();
    QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The horizontal unit is a quarter of the average letter width and the vertical one an eighth
    // of the line height. Letters totalling 364 px average 7 px, which gives 1.75 px per unit.
    return {metrics.horizontalAdvance(letters) / letters.size() / 4.0, metrics.height() / 8.0};
}

void applyColors(HWND handle) {
    WindowRecord* rec = record(handle);
    if (!rec || !rec->widget)
        return;
    QWidget* w = rec->widget.data();
    QPalette palette = w->palette();
    const Colors& c = rec->colors;
    auto set = [&](QPalette::ColorGroup group, QPalette::ColorRole role,
                   const std::optional<QColor>& color) {
        // Only roles that have a colour are set, so the others keep the widget's current palette.
        if (color)
            palette.setColor(group, role, *color);
    };
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            set(group, role, c[ColorRole::foreground]);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            set(group, role, c[ColorRole::background]);
        set(group, QPalette::HighlightedText, c[ColorRole::hiliteForeground]);
        set(group, QPalette::Highlight, c[ColorRole::hiliteBackground]);
    }
    // The disabled group takes the disabled colours, or else the normal ones, so a recoloured
    // window does not show disabled text in default colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        set(QPalette::Disabled, role,
            c[ColorRole::disabledForeground] ? c[ColorRole::disabledForeground]
                                             : c[ColorRole::foreground]);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        set(QPalette::Disabled, role,
            c[ColorRole::disabledBackground] ? c[ColorRole::disabledBackground]
                                             : c[ColorRole::background]);
    w->setPalette(palette);
    // Turned on only when there is a background colour, so that the widget paints it; once on, it
    // stays on.
    if (c[ColorRole::background])
        w->setAutoFillBackground(true);
}

void applyPresentationParameters(HWND handle, const PresentationParameters& params) {
    WindowRecord* rec = record(handle);
    if (!rec)
        return;
    // Parameters left unset keep the colours already stored. applyColors then applies every stored
    // colour again, and border has no palette role there.
    auto take = [&](ColorRole role, const std::optional<RgbColor>& from) {
        if (from)
            rec->colors[role] = toQColor(*from);
    };
    take(ColorRole::foreground, params.foreground);
    take(ColorRole::background, params.background);
    take(ColorRole::hiliteForeground, params.hiliteForeground);
    take(ColorRole::hiliteBackground, params.hiliteBackground);
    take(ColorRole::disabledForeground, params.disabledForeground);
    take(ColorRole::disabledBackground, params.disabledBackground);
    take(ColorRole::border, params.border);
    applyColors(handle);
    if (params.fontNameSize) {
        // The font is kept in the record even when there is no widget yet.
        rec->font = fontFromPresentationName(params.fontNameSize->c_str());
        if (rec->widget)
            rec->widget->setFont(toQFont(*rec->font));
    }
}

} // namespace platform::window
