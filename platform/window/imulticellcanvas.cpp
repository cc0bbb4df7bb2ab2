/*
 * Forwards grid operations on a multi-cell canvas to the engine by the canvas handle. Rows and
 * columns are set and read through one grid-line pair of calls, where a flag picks the axis.
 */
#include "platform/window/imulticellcanvas.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/canvasops.h"

namespace engine = platform::window;

IMultiCellCanvas::IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                                   const IRectangle& initial, const Style& style) {
    // The engine creates the canvas as the multi-cell kind, and the style's basic and extended
    // bits are passed to it separately.
    createCanvas(engine::CanvasKind::multiCell, id, parent, owner, initial, style.asUnsignedLong(),
                 style.asExtendedUnsignedLong());
}

IMultiCellCanvas& IMultiCellCanvas::addToCell(IWindow* window, unsigned long column,
                                              unsigned long row, unsigned long columnRange,
                                              unsigned long rowRange) {
    engine::addToCell(handle(), engine::handleOf(window), column, row, columnRange, rowRange);
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setRowHeight(unsigned long row, unsigned long height,
                                                 Boolean expandable) {
    // false selects rows and true selects columns; the size and the expandable flag go together as
    // one pair.
    engine::setGridLine(handle(), false, row, {height, expandable});
    return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setColumnWidth(unsigned long column, unsigned long width,
                                                   Boolean expandable) {
    engine::setGridLine(handle(), true, column, {width, expandable});
    return *this;
}

// Reads back the given size: after setColumnWidth(2, 40, true), columnWidth(2) is 40 even when the
// laid-out column is wider.
unsigned long IMultiCellCanvas::columnWidth(unsigned long column) const {
    return engine::gridLine(handle(), true, column).size;
}

Boolean IMultiCellCanvas::isRowExpandable(unsigned long row) const {
    return engine::gridLine(handle(), false, row).expandable;
}

Boolean IMultiCellCanvas::isColumnExpandable(unsigned long column) const {
    return engine::gridLine(handle(), true, column).expandable;
}
