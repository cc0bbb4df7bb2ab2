// Messages: through a window's handlers to its default procedure, and a
// control's notifications on to its owner.

#include "platform/window/ievent.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QCoreApplication>

namespace platform::window {

void dispatchEvent(IEvent& event) {
    // A message for a handle that no longer exists is dropped.
    WindowRecord* rec = record(event.handle());
    if (!rec)
        return;
    if (rec->object)
        rec->object->dispatch(event);
    else
        commonProcedure(event);
}

MRESULT sendMessage(HWND handle, unsigned long message, MPARAM mp1, MPARAM mp2) {
    // Runs on the user-interface thread, and the event's result is handed back to the caller's
    // thread.
    return onGui([&]() -> MRESULT {
        IEvent event(handle, message, mp1, mp2);
        dispatchEvent(event);
        return event.result();
    });
}

void postMessage(HWND handle, unsigned long message, MPARAM mp1, MPARAM mp2) {
    ensureApplication();
    // The lambda copies the handle and parameters because it runs later from the event loop; if
    // the window is gone by then, dispatchEvent drops the message.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [=] { guarded([&] { sendMessage(handle, message, mp1, mp2); }); }, Qt::QueuedConnection);
}

namespace {
// The control's own handlers, then the owner chain.
MRESULT toOwner(IEvent& event) {
    return onGui([&]() -> MRESULT {
        WindowRecord* rec = record(event.controlHandle());
        if (!rec)
            return nullptr;
        // When the control's own handlers take the event, the owner never sees it.
        if (rec->object && rec->object->dispatchToHandlers(event))
            return event.result();
        // Looked up again because a handler may have destroyed the control.
        rec = record(event.controlHandle());
        if (rec && rec->owner) {
            event.setHandle(rec->owner);
            dispatchEvent(event);
        }
        return event.result();
    });
}
} // namespace

MRESULT notifyOwner(HWND control, unsigned short notifyCode, MPARAM mp2) {
    WindowRecord* rec = record(control);
    if (!rec)
        return nullptr;
    // mp1 packs the control id, cut to 16 bits, with the notification code.
    IEvent event(control, WM_CONTROL,
                 MPFROM2SHORT(static_cast<unsigned short>(rec->id), notifyCode), mp2);
    return toOwner(event);
}

MRESULT commandToOwner(HWND control, unsigned long commandId, unsigned short source,
                       bool fromMouse) {
    // mp2 packs the source with 1 for a mouse click and 0 otherwise.
    IEvent event(control, WM_COMMAND, MPFROMSHORT(static_cast<unsigned short>(commandId)),
                 MPFROM2SHORT(source, fromMouse ? 1 : 0));
    return toOwner(event);
}

// What every window does with a message nobody handled.
bool commonProcedure(IEvent& event) {
    WindowRecord* rec = record(event.handle());
    if (!rec)
        return false;
    // The class procedure comes first; only what it leaves unhandled gets the common handling.
    if (rec->classProcedure && rec->classProcedure(event))
        return true;
    switch (event.eventId()) {
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_CONTEXTMENU:
    case WM_HELP:
        // A window inside a frame passes these on to its owner.
        if (!rec->frame && rec->owner && rec->owner != HWND_DESKTOP) {
            event.setHandle(rec->owner);
            dispatchEvent(event);
            return true;
        }
        return false;
    case WM_CLOSE:
        // Closing a top-level window destroys it; a child window ignores WM_CLOSE.
        if (rec->parent == HWND_DESKTOP) {
            destroyWindow(rec->handle);
            return true;
        }
        return false;
    }
    return false;
}

} // namespace platform::window
