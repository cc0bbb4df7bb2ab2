/*
 * Holds an owner and a title, and shows them with a text as a modal message box from the engine.
 */
#include "platform/window/imessagebox.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/dialogops.h"

IMessageBox::IMessageBox(IWindow* ownerWindow) : owner(ownerWindow) {}

IMessageBox::~IMessageBox() = default;

IMessageBox& IMessageBox::setTitle(const char* title) {
    boxTitle = title;
    return *this;
}

// A null text is shown as empty, and the help id is not used.
IMessageBox::Response IMessageBox::show(const char* text, const Style& style, unsigned long) {
    return platform::window::showMessageBox(platform::window::handleOf(owner), boxTitle,
                                            text ? text : "", style.asUnsignedLong());
}
