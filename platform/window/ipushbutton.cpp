#include "platform/window/ipushbutton.h"

#include "platform/window/buttonwidgets.h"
#include "platform/window/guicall.h"

using namespace platform::window;

IPushButton::IPushButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<PushButtonWidget>(dialog, id, WC_BUTTON)); });
}
