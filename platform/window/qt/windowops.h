#pragma once
// What the class library and the Win* calls do to a window, by its handle:
// the engine's side of IWindow. Every call may be made from any thread; off
// the user-interface thread it is carried over to it and waited for. An
// unknown handle is answered with nothing (0, false, an empty rectangle).
//
// Coordinates are the platform's: origin at the lower-left corner of the
// parent (of the screen for the desktop), y upward.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/resources/resourcedata.h"
#include "platform/window/iwindowdefs.h"
#include "platform/window/qt/fonts.h"

#include <vector>

class IEvent;

namespace platform::window {

class WindowObject;

// What a new window is registered with.
struct WindowInfo {
    unsigned long id = 0;
    HWND parent = HWND_DESKTOP; // the widget must already be a child of the parent's widget
    HWND owner = 0;
    WindowClass windowClass = WC_OTHER;
    unsigned long style = WS_VISIBLE;
    unsigned long extendedStyle = 0;
};

// Starts the window system on first use, on the calling thread, which
// becomes the user-interface thread.
void ensureApplication();
// The application's event loop, until the last window whose parent is the
// desktop is gone (at once when there is none); user-interface thread only.
void runEventLoop();
bool eventLoopRunning();

// ---- The handle table ----

bool isWindow(HWND handle); // the desktop is one
unsigned long windowId(HWND handle);
HWND parentOf(HWND handle);
HWND ownerOf(HWND handle);
// An owner of 0 or the desktop leaves the window without one.
void setOwner(HWND handle, HWND owner);
WindowClass windowClassOf(HWND handle); // WC_OTHER for an unknown handle
// The first child of parent with the id, or 0.
HWND childWithId(HWND parent, unsigned long id);
// Windows whose parent is the desktop, menus aside: the event loop runs while
// there is one.
int desktopWindowCount();

// Makes the object the window's wrapper: it dispatches the window's messages
// from now on. Throws IInvalidParameter for an unknown handle and
// IInvalidRequest when the window has another object.
void attachObject(HWND handle, WindowObject* object);
// The window has no wrapper any more, if the object was its wrapper.
void detachObject(HWND handle, const WindowObject* object);
WindowObject* objectOf(HWND handle);

// Destroys the windows it owns first, then sends WM_DESTROY, destroys its
// children and itself and tells its object. False for an unknown handle and
// for the desktop.
bool destroyWindow(HWND handle);

// ---- Messages ----

// Dispatches through the window's handlers and default procedure.
MRESULT sendMessage(HWND handle, unsigned long message, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr);
// Queued on the user-interface thread.
void postMessage(HWND handle, unsigned long message, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr);
// The default processing every window shares: the class's own, then passing
// commands and notifications on to the owner, closing a top-level window.
bool commonProcedure(IEvent& event);

// ---- Place, size and state ----

// For a top-level window without the window manager's decorations.
IRectangle windowRect(HWND handle);
// WinSetWindowPos: SWP_MOVE puts the lower-left corner at, SWP_SIZE gives
// the size; SWP_SHOW, SWP_HIDE, SWP_MINIMIZE, SWP_MAXIMIZE and SWP_RESTORE
// change the state, SWP_ZORDER puts the window behind the other (HWND_TOP,
// HWND_BOTTOM), SWP_ACTIVATE activates it. A top-level window that is shown
// or raised tells the frames it covers (WM_VRNENABLED). False for a window
// without a widget.
bool setWindowPos(HWND handle, HWND behind, const IPoint& at, const ISize& size,
                  unsigned long flags);
// The size the widget needs at least.
ISize minimumSize(HWND handle);
IPoint mapToDesktop(HWND handle, const IPoint& point);
// The mouse pointer on the desktop.
IPoint pointerPosition();

bool isVisible(HWND handle); // shown, and all its parents too; the desktop is
void enableWindow(HWND handle, bool enable);
bool isEnabled(HWND handle); // the desktop is
void focusWindow(HWND handle);
// A top-level window has the focus when it is the active window.
bool hasFocus(HWND handle);
// Invalidates the window and its children; immediately: painted before the
// call returns, once a window just shown is on the screen.
void refreshWindow(HWND handle, bool immediately);
void refreshArea(HWND handle, const IRectangle& area, bool immediately);
// WS_VISIBLE and WS_DISABLED as the widget is now.
unsigned long windowStyle(HWND handle);
unsigned long extendedStyle(HWND handle);

bool isMinimized(HWND handle);
bool isMaximized(HWND handle);
// The rectangle the window takes when restored from minimized or maximized.
IRectangle restoreRect(HWND handle);

// WM_VRNENABLED goes to the window whenever another top-level window is shown
// or raised over it. False for an unknown handle and for the desktop.
bool setVisibleRegionNotify(HWND handle, bool notify);

// ---- Presentation ----

enum class ColorRole {
    foreground,
    background,
    hiliteForeground,
    hiliteBackground,
    disabledForeground,
    disabledBackground,
    border
};
void setColor(HWND handle, ColorRole role, RgbColor color);
// The colour set, else the one the widget paints with; black for an unknown
// handle.
RgbColor colorOf(HWND handle, ColorRole role);
void setFont(HWND handle, const FontSpec& font);
// The font set, else the widget's.
FontSpec fontOf(HWND handle);
// The window's minimum size may have changed: the canvas around it lays out
// again.
void updateMinimumSize(HWND handle);

// A control's text as it was set, '~' included, or a frame's title.
void setText(HWND handle, const IString& text);
IString textOf(HWND handle);

// The pointer shown over the window and all inside it: SPTR_* or 0 for the
// default.
void setPointer(HWND handle, unsigned long systemPointer);

} // namespace platform::window
