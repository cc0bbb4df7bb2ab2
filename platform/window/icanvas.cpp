/*
 * Makes canvas windows on the GUI thread through one shared helper, which subclasses call with
 * their own kind, and passes layout flags to the engine.
 */
#include "platform/window/icanvas.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/canvasops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;

ICanvas::ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& initial,
                 const Style& style) {
    createCanvas(engine::CanvasKind::plain, id, parent, owner, initial, style.asUnsignedLong(),
                 style.asExtendedUnsignedLong());
}

void ICanvas::createCanvas(engine::CanvasKind kind, unsigned long id, IWindow* parent,
                           IWindow* owner, const IRectangle& initial, unsigned long style,
                           unsigned long extendedStyle) {
    engine::onGui([&] {
        startHandlingEventsFor(engine::createCanvas(
            kind, engine::childInfo(id, parent, owner, style, extendedStyle), initial));
    });
}

// Each of the three known bits of layoutAttributesOn becomes its own yes or no, and the masks drop
// all other bits: 0x118 asks for all three, while 0x108 asks for a new layout that is updated at
// once.
ICanvas& ICanvas::setLayoutDistorted(unsigned long layoutAttributesOn, unsigned long) {
    engine::setLayoutDistorted(handle(), layoutAttributesOn & layoutChanged,
                               layoutAttributesOn & minimumSizeChanged,
                               layoutAttributesOn & immediateUpdate);
    return *this;
}
