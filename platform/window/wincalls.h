#pragma once
// The window system's calls that the program makes directly.

#include "platform/window/iwindowdefs.h"

// Switches the WM_VRNENABLED notification of a window on or off: it is sent
// to the window whenever another top-level window is shown or raised over it.
BOOL WinSetVisibleRegionNotify(HWND hwnd, BOOL notify);

// Position, size and z-order of a window. With SWP_ZORDER and HWND_TOP the
// window is raised above its siblings, and nothing else changes.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG flags);

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HWND hwnd);
HWND WinWindowFromID(HWND parent, ULONG id);
