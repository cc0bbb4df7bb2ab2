#pragma once
// What the control classes do to their windows, by handle: making a control,
// finding the one a dialog template made, and each kind's own state. Any
// thread, as the calls of windowops.h.

#include "platform/base/igeometry.h"
#include "platform/window/qt/windowops.h"

class PixelBuffer;

namespace platform::window {

enum class ControlKind {
    pushButton,
    radioButton,
    checkBox,
    entryField,
    spinButton,
    slider,
    staticText
};

// The dialog's control with the id that its template made as that kind;
// throws IInvalidParameter naming the id when there is none or it is of
// another kind.
HWND dialogControl(HWND dialog, unsigned long id, ControlKind kind);

// New controls, children of info.parent, placed at rect in its coordinates.
// Throw IInvalidParameter when the parent window does not exist.
HWND createStaticText(const WindowInfo& info, const IRectangle& rect);
HWND createEntryField(const WindowInfo& info, const IRectangle& rect);
HWND createBitmapControl(const WindowInfo& info, const IRectangle& rect, PixelBuffer&& pixels);
// A hover text window of the desktop, hidden until it shows a text.
HWND createFlyText(unsigned long id, HWND owner);

// Buttons: a click the program asks for changes the state as the user's
// would and notifies at once; what a handler throws reaches the caller.
void clickButton(HWND button);
// Selecting an auto radio button clears the others of its group.
void selectButton(HWND button, bool selected);
bool isButtonSelected(HWND button);

// Entry fields: the user types no more than the limit; the program's own
// texts are shown whole.
void setEntryLimit(HWND field, unsigned long characters);
unsigned long entryLimit(HWND field);
bool isEntryWriteable(HWND field);

// Spin buttons. A value outside the range is refused when validate is on,
// else brought into the range; the owner hears nothing of it.
void setSpinLimit(HWND spin, unsigned long characters);
unsigned long spinLimit(HWND spin);
void setSpinRange(HWND spin, long lowest, long highest);
IRange spinRange(HWND spin);
void spinTo(HWND spin, long value, bool validate);
long spinValue(HWND spin);

// Sliders; a tick beyond the last means the last.
unsigned long armTick(HWND slider);
void moveArmToTick(HWND slider, unsigned long tick);
unsigned long tickCount(HWND slider);

// Static texts: the DT_* alignment bits, kept in the style.
void setTextAlignment(HWND text, unsigned long alignmentBits);

// Bitmap controls: the bitmap's size in pixels.
ISize bitmapSize(HWND control);

} // namespace platform::window
