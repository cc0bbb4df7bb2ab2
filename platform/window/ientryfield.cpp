#include "platform/window/ientryfield.h"

#include "platform/window/qt/entryfieldwidget.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& initial, const Style& style) {
    onGui([&] {
        const unsigned long bits = style.asUnsignedLong();
        auto* widget = new EntryFieldWidget(parentWidgetOf(parent), bits);
        startHandlingEventsFor(createControl(
            widget, {id, parent->handle(), owner ? owner->handle() : 0, WC_ENTRYFIELD, bits},
            initial));
    });
}

IEntryField::IEntryField(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] {
        startHandlingEventsFor(controlOfKind<EntryFieldWidget>(dialog, id, WC_ENTRYFIELD));
    });
}

IEntryField& IEntryField::setLimit(unsigned long characters) {
    onGui([&] {
        if (auto* w = widgetAs<EntryFieldWidget>(handle()))
            w->setLimit(characters);
    });
    return *this;
}

unsigned long IEntryField::limit() const {
    return onGui([&]() -> unsigned long {
        auto* w = widgetAs<EntryFieldWidget>(handle());
        return w ? w->limit() : 0;
    });
}

Boolean IEntryField::isWriteable() const {
    return onGui([&] {
        auto* w = widgetAs<EntryFieldWidget>(handle());
        return w && !w->isReadOnly();
    });
}
