#include "options/ontophandler.h"

#include "platform/window/ievent.h"
#include "platform/window/iwindow.h"
#include "platform/window/wincalls.h"

OnTopHandler::OnTopHandler() = default;

OnTopHandler::~OnTopHandler() = default;

OnTopHandler& OnTopHandler::handleEventsFor(IWindow* window) {
    if (!window || !window->isFrameWindow())
        return *this;
    IHandler::handleEventsFor(window);
    WinSetVisibleRegionNotify(window->handle(), TRUE);
    return *this;
}

OnTopHandler& OnTopHandler::stopHandlingEventsFor(IWindow* window) {
    if (!window || !window->isFrameWindow())
        return *this;
    // Notification off first, so that no notice arrives for a handler that
    // is no longer there.
    WinSetVisibleRegionNotify(window->handle(), FALSE);
    IHandler::stopHandlingEventsFor(window);
    return *this;
}

Boolean OnTopHandler::dispatchHandlerEvent(IEvent& event) {
    const Boolean result = event.eventId() == WM_VRNENABLED && visibleRegionEnabled(event);
    event.setResult(result);
    return result;
}

Boolean OnTopHandler::visibleRegionEnabled(IEvent& event) {
    // Raising the frame changes its visible region again; the notice that
    // brings must not raise it once more.
    disable();
    if (IWindow* frame = event.controlWindow())
        WinSetWindowPos(frame->handle(), HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    enable(true);
    return false;
}
