/*
 * Wraps a check box that a dialog already made, on the GUI thread, and leaves that window to the
 * dialog.
 */
#include "platform/window/icheckbox.h"

#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

ICheckBox::ICheckBox(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<CheckBoxWidget>(dialog, id, WC_BUTTON)); });
}
