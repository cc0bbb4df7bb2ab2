#pragma once
// What IFrameWindow does to a frame, by its handle: building it from a style
// or a dialog template, its client and extensions, and its modal run. Any
// thread, as the calls of windowops.h.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/resources/resourcedata.h"
#include "platform/window/iframedefs.h"
#include "platform/window/iwindowdefs.h"

#include <functional>
#include <optional>

class IResourceLibrary;

namespace platform::window {

// What a frame is made from.
struct FrameParams {
    IString title;
    unsigned long id = 0;
    HWND parent = HWND_DESKTOP;
    HWND owner = 0;
    unsigned long style = 0;                   // WS_*
    unsigned long frameFlags = 0;              // FCF_* and the class library's own
    const IResourceLibrary* library = nullptr; // menu, accelerators and icon by id
    std::optional<IRectangle> rect;            // of the widget, on the desktop
    bool fromTemplate = false;
};

// A frame under a new handle, hidden; its menu bar, accelerators and icon
// loaded. Throws when a resource the flags ask for is missing.
HWND createFrame(const FrameParams& params);
// A frame and its controls from a dialog template; WS_VISIBLE of the
// template stays in its style, for the caller to show it.
HWND createFrameFromTemplate(const DialogTemplate& dialog, const IResourceLibrary& library,
                             HWND parent, HWND owner);
// Whether the frame's style, as it was made, asks for it to be shown.
bool isMadeVisible(HWND frame);

// The client and the extensions join the frame as its children.
void setClient(HWND frame, HWND client);
HWND clientOf(HWND frame);
// size -1: the extension's minimum size across the frame.
void addExtension(HWND frame, HWND extension, frame::Location location, long size,
                  frame::SeparatorType separator);
void removeExtension(HWND frame, HWND extension);
// Moves and sizes the frame so that its client area covers the rectangle (in
// the parent's coordinates).
void moveSizeToClient(HWND frame, const IRectangle& clientRect);
// In the frame's coordinates.
IRectangle clientRect(HWND frame);

// After the frame is shown: the control its template names gets the focus,
// unless one already has it.
void focusInitialControl(HWND frame);
// Raises and activates the frame and gives the focus to its control that had
// it, or else to the template's initial one (without a window manager a
// top-level window is never activated unless the program asks).
void activateFrame(HWND frame);

// Runs the frame modally to its owner's window: hides it, calls show (which
// shows and activates it), runs until dismiss and returns the result. What
// a handler threw on the way is thrown again here.
unsigned long runModally(HWND frame, const std::function<void()>& show);
void dismiss(HWND frame, unsigned long result);
unsigned long frameResult(HWND frame);
bool isModal(HWND frame);

// The menu bar the frame was made with; throws IInvalidRequest without one.
HWND menuBarOf(HWND frame);

} // namespace platform::window
