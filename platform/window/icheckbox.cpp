#include "platform/window/icheckbox.h"

#include "platform/window/buttonwidgets.h"
#include "platform/window/guicall.h"

using namespace platform::window;

ICheckBox::ICheckBox(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<CheckBoxWidget>(dialog, id, WC_BUTTON)); });
}
