#pragma once
// What the window classes share when they hand windows to the engine: the
// handle of a window they were given, what a new child window is registered
// with, and colours and fonts as the engine keeps them.

#include "platform/window/icolor.h"
#include "platform/window/iwindow.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/windowops.h"

namespace platform::window {

// The window's handle, or 0 for none.
inline HWND handleOf(const IWindow* window) {
    return window ? window->handle() : 0;
}

// A child of parent, owned by owner, with the id and style bits; the engine
// gives it the class of what it makes.
inline WindowInfo childInfo(unsigned long id, const IWindow* parent, const IWindow* owner,
                            unsigned long style, unsigned long extendedStyle = 0) {
    return {id, handleOf(parent), handleOf(owner), WC_OTHER, style, extendedStyle};
}

// The dialog's control with the id that its template made as that kind.
inline HWND dialogControl(const IWindow* dialog, unsigned long id, ControlKind kind) {
    return dialogControl(handleOf(dialog), id, kind);
}

inline RgbColor rgbOf(const IColor& color) {
    return static_cast<RgbColor>(color.asRGBLong());
}
inline IColor toIColor(RgbColor color) {
    return IColor(redOf(color), greenOf(color), blueOf(color));
}

inline FontSpec fontSpecOf(const IFont& font) {
    return {font.name(), font.pointSize(), font.isBold(), font.isItalic()};
}
inline IFont toIFont(const FontSpec& font) {
    IFont result(font.face.c_str(), font.points);
    result.setBold(font.bold).setItalic(font.italic);
    return result;
}

} // namespace platform::window
