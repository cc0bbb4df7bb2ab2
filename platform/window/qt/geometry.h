#pragma once
// Positions of windows in the platform's coordinates (lower-left origin, y up).

#include "platform/base/igeometry.h"

#include <QPoint>
#include <QRect>

class QWidget;

namespace platform::window {

struct WindowRecord;

// The screen (all screens) in Qt's global coordinates.
QRect desktopGeometry();
// The height for which the children of a widget are placed.
int arrangedHeight(const QWidget* parent);

// The window's rectangle in its parent's coordinates (for a top-level window
// without the window manager's decorations).
IRectangle rectOf(const WindowRecord& rec);
void setRectOf(WindowRecord& rec, const IRectangle& rect);

// Points of a window (pixel rows counted from its bottom row) to Qt's
// global coordinates and back.
QPoint toGlobal(const WindowRecord& rec, const IPoint& point);
IPoint fromGlobal(const WindowRecord& rec, const QPoint& global);
IPoint pointerOnDesktop();

// Raises a top-level window above the others (where the platform plugin
// has a z-order at all).
void raiseWindow(QWidget* window);

// After the window's height changed: its children keep their distance from
// its bottom edge.
void keepChildrenAtBottom(WindowRecord& rec);

} // namespace platform::window
