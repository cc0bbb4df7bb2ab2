#include "platform/window/wincalls.h"

#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QWidget>

using namespace platform::window;

BOOL WinSetVisibleRegionNotify(HWND hwnd, BOOL notify) {
    return onGui([&]() -> BOOL {
        WindowRecord* rec = record(hwnd);
        if (!rec || hwnd == HWND_DESKTOP)
            return FALSE;
        rec->visibleRegionNotify = notify != FALSE;
        return TRUE;
    });
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG flags) {
    return onGui([&]() -> BOOL {
        WindowRecord* rec = record(hwnd);
        QWidget* w = rec ? rec->widget.data() : nullptr;
        if (!w)
            return FALSE;
        if (flags & (SWP_MOVE | SWP_SIZE)) {
            IRectangle r = rectOf(*rec);
            IPoint at = (flags & SWP_MOVE) ? IPoint(static_cast<Coord>(x), static_cast<Coord>(y))
                                           : r.bottomLeft();
            ISize size = (flags & SWP_SIZE) ? ISize(static_cast<Coord>(cx), static_cast<Coord>(cy))
                                            : r.size();
            setRectOf(*rec, IRectangle(at, size));
        }
        if (flags & SWP_HIDE)
            w->hide();
        if (flags & SWP_SHOW)
            w->show();
        if (flags & SWP_MINIMIZE)
            w->showMinimized();
        if (flags & SWP_MAXIMIZE)
            w->showMaximized();
        if (flags & SWP_RESTORE)
            w->showNormal();
        if (flags & SWP_ZORDER) {
            if (hwndInsertBehind == HWND_BOTTOM)
                w->lower();
            else if (hwndInsertBehind == HWND_TOP)
                raiseWindow(w);
            else if (QWidget* behind = widgetOf(hwndInsertBehind))
                w->stackUnder(behind);
        }
        if (flags & SWP_ACTIVATE)
            w->activateWindow();
        if ((flags & (SWP_ZORDER | SWP_SHOW)) && w->isWindow() && w->isVisible())
            notifyCoveredFrames(w);
        return TRUE;
    });
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return sendMessage(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!WinIsWindow(hwnd))
        return FALSE;
    postMessage(hwnd, msg, mp1, mp2);
    return TRUE;
}

BOOL WinDestroyWindow(HWND hwnd) {
    return onGui([&]() -> BOOL {
        if (!record(hwnd) || hwnd == HWND_DESKTOP)
            return FALSE;
        destroyWindow(hwnd);
        return TRUE;
    });
}

BOOL WinIsWindow(HWND hwnd) {
    return onGui([&]() -> BOOL { return record(hwnd) ? TRUE : FALSE; });
}

HWND WinWindowFromID(HWND parent, ULONG id) {
    return onGui([&] { return childWithId(parent, id); });
}
