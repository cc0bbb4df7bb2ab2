#include "platform/window/wincalls.h"

#include "platform/window/qt/windowops.h"

namespace engine = platform::window;

namespace {
BOOL asBOOL(bool value) {
    return value ? TRUE : FALSE;
}
} // namespace

// Any nonzero notify counts as on, since the engine receives the result of comparing it with
// FALSE.
BOOL WinSetVisibleRegionNotify(HWND hwnd, BOOL notify) {
    return asBOOL(engine::setVisibleRegionNotify(hwnd, notify != FALSE));
}

// Coordinates arrive as LONG and are narrowed to Coord before they reach the engine, which takes a
// point and a size in place of four numbers.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG flags) {
    return asBOOL(engine::setWindowPos(
        hwnd, hwndInsertBehind, IPoint(static_cast<Coord>(x), static_cast<Coord>(y)),
        ISize(static_cast<Coord>(cx), static_cast<Coord>(cy)), flags));
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return engine::sendMessage(hwnd, msg, mp1, mp2);
}

// A post to a handle that is not a window is refused here with FALSE, because postMessage gives
// back no result of its own.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!engine::isWindow(hwnd))
        return FALSE;
    engine::postMessage(hwnd, msg, mp1, mp2);
    return TRUE;
}

BOOL WinDestroyWindow(HWND hwnd) {
    return asBOOL(engine::destroyWindow(hwnd));
}

BOOL WinIsWindow(HWND hwnd) {
    return asBOOL(engine::isWindow(hwnd));
}

// Returns 0 when the parent has no child with this id. When several children share the id, the one
// created first is returned.
HWND WinWindowFromID(HWND parent, ULONG id) {
    return engine::childWithId(parent, id);
}
