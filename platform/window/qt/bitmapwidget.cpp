// The widget behind a bitmap control: the bitmap as it is, its lower-left
// corner at the control's, painted straight from its memory.

#include "platform/base/pixelbuffer.h"
#include "platform/window/qt/controlsupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace platform::window {

namespace {

// Owns the pixel buffer, which is const and never changes after construction.
class BitmapWidget : public QWidget {
public:
    BitmapWidget(QWidget* parent, PixelBuffer&& bitmap)
        : QWidget(parent), pixels(std::move(bitmap)) {}
    const PixelBuffer pixels;

    // The hints are exactly the bitmap's size, and bitmapSize reads that size back.
    QSize minimumSizeHint() const override { return QSize(pixels.width(), pixels.height()); }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        if (pixels.empty())
            return;
        // The QImage wraps the buffer's memory without copying, row by row at its stride, so it
        // must not outlive the pixels member.
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels()), pixels.width(),
                           pixels.height(), static_cast<qsizetype>(pixels.stride()),
                           QImage::Format_RGB32);
        // Bottom-aligned: in a widget 100 high, a bitmap 40 high starts at y 60.
        const QRect target(0, height() - pixels.height(), pixels.width(), pixels.height());
        const QRect visible = target & event->rect();
        if (!visible.isEmpty())
            painter.drawImage(visible.topLeft(), image, visible.translated(-target.topLeft()));
    }
};

} // namespace

HWND createBitmapControl(const WindowInfo& info, const IRectangle& rect, PixelBuffer&& pixels) {
    return newControl(info, WC_STATIC, rect,
                      [&](QWidget* parent) { return new BitmapWidget(parent, std::move(pixels)); });
}

ISize bitmapSize(HWND control) {
    return onGui([&] {
        const QWidget* w = widgetOf(control);
        // Without a widget, the default QSize gives an ISize of -1 by -1.
        const QSize s = w ? w->minimumSizeHint() : QSize();
        return ISize(s.width(), s.height());
    });
}

} // namespace platform::window
