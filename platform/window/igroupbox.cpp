/*
 * Wraps the dialog's static control with the given id as a group box and leaves its window to the
 * dialog.
 */
#include "platform/window/igroupbox.h"

#include "platform/window/qt/guicall.h"
#include "platform/window/qt/statictextwidget.h"

using namespace platform::window;

IGroupBox::IGroupBox(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<GroupBoxWidget>(dialog, id, WC_STATIC)); });
}
