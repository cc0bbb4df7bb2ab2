#include "platform/window/ibutton.h"

#include "platform/window/buttonwidgets.h"
#include "platform/window/guicall.h"

using namespace platform::window;

IButton& IButton::click() {
    onGui([&] {
        if (auto* button = widgetAs<ButtonWidget>(handle()))
            button->clickNow();
    });
    return *this;
}
