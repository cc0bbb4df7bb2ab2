/*
 * Forwards a text control's text to the engine, treating a null text as empty.
 */
#include "platform/window/itextcontrol.h"

#include "platform/window/qt/windowops.h"

ITextControl& ITextControl::setText(const char* text) {
    platform::window::setText(handle(), text ? text : "");
    return *this;
}

IString ITextControl::text() const {
    return platform::window::textOf(handle());
}
