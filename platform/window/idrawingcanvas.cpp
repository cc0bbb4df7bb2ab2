/*
 * Makes a canvas of the drawing kind through the shared canvas helper. The window engine then
 * holds its graphic list, storing it and handing it back by the canvas's handle.
 */
#include "platform/window/idrawingcanvas.h"

#include "platform/window/qt/canvasops.h"

namespace engine = platform::window;

IDrawingCanvas::IDrawingCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& initial, const Style& style) {
    createCanvas(engine::CanvasKind::drawing, id, parent, owner, initial, style.asUnsignedLong(),
                 style.asExtendedUnsignedLong());
}

IDrawingCanvas& IDrawingCanvas::setGraphicList(IGList* list) {
    engine::setGraphicList(handle(), list);
    return *this;
}

IGList* IDrawingCanvas::graphicList() const {
    return engine::graphicList(handle());
}
