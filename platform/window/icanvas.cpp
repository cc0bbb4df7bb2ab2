#include "platform/window/icanvas.h"

#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

ICanvas::ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& initial,
                 const Style& style) {
    onGui([&] {
        createCanvas(new CanvasWidget(parentWidgetOf(parent)), id, parent, owner, initial,
                     style.asUnsignedLong(), style.asExtendedUnsignedLong());
    });
}

void ICanvas::createCanvas(CanvasWidget* widget, unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& initial, unsigned long style,
                           unsigned long extendedStyle) {
    startHandlingEventsFor(createControl(
        widget,
        {id, parent->handle(), owner ? owner->handle() : 0, WC_CANVAS, style, extendedStyle},
        initial));
}

ICanvas& ICanvas::setLayoutDistorted(unsigned long layoutAttributesOn, unsigned long) {
    onGui([&] {
        auto* canvas = widgetAs<CanvasWidget>(handle());
        if (!canvas)
            return;
        CanvasWidget* around = canvas->parentCanvas();
        if (layoutAttributesOn & (layoutChanged | minimumSizeChanged))
            canvas->layoutNow();
        if (layoutAttributesOn & minimumSizeChanged) {
            canvas->updateGeometry();
            if (around)
                around->layoutNow();
        }
        if ((layoutAttributesOn & immediateUpdate) && canvas->isVisible())
            (around ? static_cast<QWidget*>(around) : canvas)->repaint();
        else if (layoutAttributesOn & (layoutChanged | minimumSizeChanged))
            canvas->update();
    });
    return *this;
}
