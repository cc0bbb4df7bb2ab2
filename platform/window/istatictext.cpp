/*
 * Creates static texts or wraps a dialog's, and maps the nine Alignment values to and from the
 * text alignment bits of the window style.
 */
#include "platform/window/istatictext.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;
using enum engine::ControlKind;

namespace {
unsigned long bitsOf(IStaticText::Alignment alignment) {
    static constexpr unsigned long horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static constexpr unsigned long vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    // Alignment numbers the grid row by row, so % 3 picks the column and / 3 the row: centerRight
    // (5) gives DT_RIGHT | DT_VCENTER.
    return horizontal[alignment % 3] | vertical[alignment / 3];
}
} // namespace

IStaticText::IStaticText(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& initial, const Style& style) {
    engine::onGui([&] {
        startHandlingEventsFor(engine::createStaticText(
            engine::childInfo(id, parent, owner, style.asUnsignedLong()), initial));
    });
}

IStaticText::IStaticText(unsigned long id, IWindow* dialog) {
    // The dialog owns this window, so deleting the wrapper must not destroy it.
    setAutoDestroyWindow(false);
    engine::onGui([&] { startHandlingEventsFor(engine::dialogControl(dialog, id, staticText)); });
}

IStaticText& IStaticText::setAlignment(Alignment alignment) {
    engine::setTextAlignment(handle(), bitsOf(alignment));
    return *this;
}

IStaticText::Alignment IStaticText::alignment() const {
    const unsigned long bits = style();
    // DT_CENTER is tested before DT_RIGHT, and neither bit set reads as left; rows work the same
    // way, so all four bits clear give topLeft.
    const int column = (bits & DT_CENTER) ? 1 : (bits & DT_RIGHT) ? 2 : 0;
    const int row = (bits & DT_VCENTER) ? 1 : (bits & DT_BOTTOM) ? 2 : 0;
    return static_cast<Alignment>(row * 3 + column);
}

IStaticText& IStaticText::setText(const char* text) {
    ITextControl::setText(text);
    return *this;
}

IStaticText& IStaticText::setFont(const IFont& font) {
    ITextControl::setFont(font);
    // A new font can change the text's extent, so the engine recomputes the minimum size after the
    // base class has set the font.
    engine::updateMinimumSize(handle());
    return *this;
}
