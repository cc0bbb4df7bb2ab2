#include "platform/window/ipushbutton.h"

#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

IPushButton::IPushButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<PushButtonWidget>(dialog, id, WC_BUTTON)); });
}
