#pragma once
// What the canvas classes do to their windows, by handle: canvases place
// their child windows by their own rules. Any thread, as the calls of
// windowops.h.

#include "platform/base/igeometry.h"
#include "platform/window/qt/windowops.h"

class IGList;

namespace platform::window {

enum class CanvasKind {
    plain,           // leaves its children where they are put
    drawing,         // draws a graphic list; as large as the graphics
    verticalSplit,   // panes side by side
    horizontalSplit, // panes one above the other
    multiCell,       // a grid of rows and columns
    viewPort         // one child, scrolled
};

// A canvas, child of info.parent, at rect in its coordinates. Throws
// IInvalidParameter when the parent window does not exist.
HWND createCanvas(CanvasKind kind, const WindowInfo& info, const IRectangle& rect);

// A changed layout or minimum size lays the canvas out again, and the canvas
// around it, which takes the new size into account. Immediately: a visible
// canvas is laid out and repainted, with all it shows, before the call
// returns, whether or not its size changed.
void setLayoutDistorted(HWND canvas, bool layoutChanged, bool minimumSizeChanged, bool immediately);

// Drawing canvases: the list is not copied; null draws nothing.
void setGraphicList(HWND canvas, IGList* list);
IGList* graphicList(HWND canvas);

// Split canvases. The orientation is kept in the given extended style too.
void setSplitVertical(HWND canvas, bool vertical, unsigned long extendedStyle);
// A pane's share of the room, as a weight; throws IInvalidParameter for a
// window that is no pane of the canvas.
void setPaneShare(HWND canvas, HWND pane, double share);
double paneShare(HWND canvas, HWND pane); // 0 for a window that is no split canvas
void setSplitBarColor(HWND canvas, RgbColor color);
RgbColor splitBarColor(HWND canvas);

// Multi-cell canvases, rows and columns numbered from 1. Throws
// IInvalidParameter for a window that is not the canvas's child, and for a
// number or span below 1.
void addToCell(HWND canvas, HWND window, unsigned long column, unsigned long row,
               unsigned long columns, unsigned long rows);
struct GridLine {
    unsigned long size = 0;
    bool expandable = false;
};
// A row (across false) or column (across true), as given.
void setGridLine(HWND canvas, bool across, unsigned long number, const GridLine& line);
GridLine gridLine(HWND canvas, bool across, unsigned long number);

} // namespace platform::window
