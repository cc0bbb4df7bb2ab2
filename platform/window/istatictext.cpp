#include "platform/window/istatictext.h"

#include "platform/window/qt/guicall.h"
#include "platform/window/qt/statictextwidget.h"

using namespace platform::window;

namespace {
constexpr unsigned long alignmentBits = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM;

unsigned long bitsOf(IStaticText::Alignment alignment) {
    static constexpr unsigned long horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    static constexpr unsigned long vertical[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};
    return horizontal[alignment % 3] | vertical[alignment / 3];
}
} // namespace

IStaticText::IStaticText(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& initial, const Style& style) {
    onGui([&] {
        const unsigned long bits = style.asUnsignedLong();
        auto* widget = new StaticTextWidget(parentWidgetOf(parent), bits);
        startHandlingEventsFor(createControl(
            widget, {id, parent->handle(), owner ? owner->handle() : 0, WC_STATIC, bits}, initial));
    });
}

IStaticText::IStaticText(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<StaticTextWidget>(dialog, id, WC_STATIC)); });
}

IStaticText& IStaticText::setAlignment(Alignment alignment) {
    onGui([&] {
        WindowRecord* rec = record(handle());
        auto* w = widgetAs<StaticTextWidget>(handle());
        if (!rec || !w)
            return;
        rec->style = (rec->style & ~alignmentBits) | bitsOf(alignment);
        w->setTextAlignment(rec->style);
    });
    return *this;
}

IStaticText::Alignment IStaticText::alignment() const {
    const unsigned long bits = style();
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
    onGui([&] {
        if (QWidget* w = widgetOf(handle()))
            w->updateGeometry();
    });
    return *this;
}
