#include "platform/window/iradiobutton.h"

#include "platform/window/buttonwidgets.h"
#include "platform/window/guicall.h"

using namespace platform::window;

IRadioButton::IRadioButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<RadioButtonWidget>(dialog, id, WC_BUTTON)); });
}
