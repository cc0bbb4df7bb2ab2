#pragma once
// A multi-cell canvas: a grid whose rows and columns are numbered from 1. A
// row or column is as large as the largest minimum size of the windows that
// lie in it alone, and never smaller than the size given to it; one without
// windows is exactly its given size (0 unless set). Room beyond the minimum
// goes to the expandable rows and columns only, shared equally. Each window
// fills its cells. The canvas's minimum size is the grid's.

#include "platform/window/icanvas.h"

class IMultiCellCanvas : public ICanvas {
public:
    IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                     const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());

    // The window must be a child of the canvas; a window already in a cell
    // moves. Throws IInvalidParameter for another window or a number below 1.
    IMultiCellCanvas& addToCell(IWindow* window, unsigned long column, unsigned long row,
                                unsigned long columnRange = 1, unsigned long rowRange = 1);

    IMultiCellCanvas& setRowHeight(unsigned long row, unsigned long height,
                                   Boolean expandable = false);
    IMultiCellCanvas& setColumnWidth(unsigned long column, unsigned long width,
                                     Boolean expandable = false);
    // The sizes given, not the laid-out ones.
    unsigned long columnWidth(unsigned long column) const;
    Boolean isRowExpandable(unsigned long row) const;
    Boolean isColumnExpandable(unsigned long column) const;
};
