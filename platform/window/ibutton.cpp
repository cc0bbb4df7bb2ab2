#include "platform/window/ibutton.h"

#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

IButton& IButton::click() {
    onGui([&] {
        if (auto* button = widgetAs<ButtonWidget>(handle()))
            button->clickNow();
    });
    return *this;
}
