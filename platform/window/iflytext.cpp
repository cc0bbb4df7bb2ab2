#include "platform/window/iflytext.h"

#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/flytextwidget.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

IFlyText::IFlyText(unsigned long id, IWindow* owner) {
    onGui([&] {
        const HWND owning = owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0;
        startHandlingEventsFor(
            registerWindow(new FlyTextWidget, {id, HWND_DESKTOP, owning, WC_STATIC, 0}));
    });
}
