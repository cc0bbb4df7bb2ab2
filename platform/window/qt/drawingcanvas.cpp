// The drawing canvas: draws its graphic list with the origin at its
// lower-left corner, only the exposed part, straight from the bitmaps'
// memory; as large as the extent of its graphics.

#include "platform/base/pixelbuffer.h"
#include "platform/gpi/igraphic.h"
#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform::window {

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
        // Flips y from the canvas's lower-left origin to Qt's top-left one. At height 100,
        // lowerLeft (10, 20) and a bitmap 30 high, the top is 100 - 20 - 30 = 50.
        const QRect target(lowerLeft.x(), height - lowerLeft.y() - pixels.height(), pixels.width(),
                           pixels.height());
        // Only the part inside the exposed rectangle is drawn; a bitmap entirely outside it costs
        // nothing.
        const QRect visible = target & exposed;
        if (visible.isEmpty())
            return;
        // The image wraps the buffer's memory without copying it, using the buffer's own stride
        // between rows.
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels()), pixels.width(),
                           pixels.height(), static_cast<qsizetype>(pixels.stride()),
                           QImage::Format_RGB32);
        // Shifting by -target.topLeft gives the source rectangle in the image's own coordinates.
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
        // Qt does not erase the background first; paintEvent fills the exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    IGList* list = nullptr;

    QSize extent() const override {
        if (!list || list->isEmpty())
            return QSize(0, 0);
        const IRectangle bounds = list->boundingRect();
        // Only the maximum corner counts, and negative values become 0, so graphics at negative
        // coordinates never enlarge the canvas.
        return QSize(std::max(0, bounds.maxX()), std::max(0, bounds.maxY()));
    }
    QSize minimumSizeHint() const override { return extent(); }
    QSize sizeHint() const override { return extent(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // Filled before drawing, so the parts the list leaves empty do not keep old pixels.
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        if (!list)
            return;
        WidgetPainter drawer(painter, event->rect(), height());
        list->drawOn(drawer);
    }
};

} // namespace

CanvasWidget* newDrawingCanvas(QWidget* parent) {
    return new DrawingCanvasWidget(parent);
}

void setGraphicList(HWND canvas, IGList* list) {
    withWidgetAs<DrawingCanvasWidget>(canvas, [&](DrawingCanvasWidget& w) {
        // Only the pointer is stored; the caller keeps the list alive while it is set.
        w.list = list;
        w.update();
    });
}

IGList* graphicList(HWND canvas) {
    // A handle that is not a drawing canvas gives null.
    return askWidget<DrawingCanvasWidget>(canvas, static_cast<IGList*>(nullptr),
                                          [](DrawingCanvasWidget& w) { return w.list; });
}

} // namespace platform::window
