#include "platform/window/iradiobutton.h"

#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

IRadioButton::IRadioButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<RadioButtonWidget>(dialog, id, WC_BUTTON)); });
}
