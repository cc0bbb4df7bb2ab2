#include "platform/window/itextcontrol.h"

#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

ITextControl& ITextControl::setText(const char* text) {
    onGui([&] {
        if (auto* w = widgetAs<TextWidget>(handle()))
            w->setPlatformText(text ? text : "");
    });
    return *this;
}

IString ITextControl::text() const {
    return onGui([&] {
        auto* w = widgetAs<TextWidget>(handle());
        return w ? w->platformText() : IString();
    });
}
