/*
 * Passes a click on the button's handle to the window engine.
 */
#include "platform/window/ibutton.h"

#include "platform/window/qt/controlops.h"

IButton& IButton::click() {
    platform::window::clickButton(handle());
    return *this;
}
