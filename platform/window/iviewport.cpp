/*
 * Creates the view port as a canvas of the engine's view-port kind, passing both style words
 * unchanged.
 */
#include "platform/window/iviewport.h"

#include "platform/window/qt/canvasops.h"

IViewPort::IViewPort(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& initial,
                     const Style& style) {
    createCanvas(platform::window::CanvasKind::viewPort, id, parent, owner, initial,
                 style.asUnsignedLong(), style.asExtendedUnsignedLong());
}
