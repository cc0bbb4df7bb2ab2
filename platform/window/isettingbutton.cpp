/*
 * Sets and reads a button's selected state by forwarding to engine calls on its handle.
 */
#include "platform/window/isettingbutton.h"

#include "platform/window/qt/controlops.h"

ISettingButton& ISettingButton::select(Boolean selected) {
    platform::window::selectButton(handle(), selected);
    return *this;
}

Boolean ISettingButton::isSelected() const {
    return platform::window::isButtonSelected(handle());
}
