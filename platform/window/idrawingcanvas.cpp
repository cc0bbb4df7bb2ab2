#include "platform/window/idrawingcanvas.h"

#include "platform/base/pixelbuffer.h"
#include "platform/gpi/igraphic.h"
#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/guicall.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using namespace platform::window;

namespace {

// Draws the pixels that fall into the exposed rectangle, straight from the
// bitmap's memory.
class WidgetPainter : public platform::Painter {
public:
    WidgetPainter(QPainter& painter, const QRect& exposed, int height)
        : painter(painter), exposed(exposed), height(height) {}

    void drawPixels(const PixelBuffer& pixels, const IPoint& lowerLeft) override {
        if (pixels.empty())
            return;
        const QRect target(lowerLeft.x(), height - lowerLeft.y() - pixels.height(), pixels.width(),
                           pixels.height());
        const QRect visible = target & exposed;
        if (visible.isEmpty())
            return;
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels()), pixels.width(),
                           pixels.height(), static_cast<qsizetype>(pixels.stride()),
                           QImage::Format_RGB32);
        painter.drawImage(visible.topLeft(), image, visible.translated(-target.topLeft()));
    }

private:
    QPainter& painter;
    QRect exposed;
    int height;
};

class DrawingCanvasWidget : public CanvasWidget {
public:
    explicit DrawingCanvasWidget(QWidget* parent) : CanvasWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    IGList* list = nullptr;

    QSize extent() const override {
        if (!list || list->isEmpty())
            return QSize(0, 0);
        const IRectangle bounds = list->boundingRect();
        return QSize(std::max(0, bounds.maxX()), std::max(0, bounds.maxY()));
    }
    QSize minimumSizeHint() const override { return extent(); }
    QSize sizeHint() const override { return extent(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        if (!list)
            return;
        WidgetPainter drawer(painter, event->rect(), height());
        list->drawOn(drawer);
    }
};

} // namespace

IDrawingCanvas::IDrawingCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& initial, const Style& style) {
    onGui([&] {
        createCanvas(new DrawingCanvasWidget(parentWidgetOf(parent)), id, parent, owner, initial,
                     style.asUnsignedLong(), style.asExtendedUnsignedLong());
    });
}

IDrawingCanvas& IDrawingCanvas::setGraphicList(IGList* list) {
    onGui([&] {
        if (auto* w = widgetAs<DrawingCanvasWidget>(handle())) {
            w->list = list;
            w->update();
        }
    });
    return *this;
}

IGList* IDrawingCanvas::graphicList() const {
    return onGui([&]() -> IGList* {
        auto* w = widgetAs<DrawingCanvasWidget>(handle());
        return w ? w->list : nullptr;
    });
}
