#include "platform/window/ibitmapcontrol.h"

#include "platform/base/pixelbuffer.h"
#include "platform/imageio/imagefile.h"
#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/guicall.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

using namespace platform::window;

namespace {

class BitmapWidget : public QWidget {
public:
    BitmapWidget(QWidget* parent, PixelBuffer&& bitmap)
        : QWidget(parent), pixels(std::move(bitmap)) {}
    const PixelBuffer pixels;

    QSize minimumSizeHint() const override { return QSize(pixels.width(), pixels.height()); }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        if (pixels.empty())
            return;
        const QImage image(reinterpret_cast<const uchar*>(pixels.pixels()), pixels.width(),
                           pixels.height(), static_cast<qsizetype>(pixels.stride()),
                           QImage::Format_RGB32);
        const QRect target(0, height() - pixels.height(), pixels.width(), pixels.height());
        const QRect visible = target & event->rect();
        if (!visible.isEmpty())
            painter.drawImage(visible.topLeft(), image, visible.translated(-target.topLeft()));
    }
};

} // namespace

IBitmapControl::IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner,
                               const IResourceId& bitmap, const IRectangle& initial,
                               const Style& style) {
    PixelBuffer pixels = imageio::readBitmapData(bitmap.resourceLibrary().loadBitmap(bitmap.id()));
    onGui([&] {
        const unsigned long bits = style.asUnsignedLong();
        const ISize size(pixels.width(), pixels.height());
        auto* widget = new BitmapWidget(parentWidgetOf(parent), std::move(pixels));
        const IRectangle rect =
            (bits & SS_AUTOSIZE) ? IRectangle(initial.bottomLeft(), size) : initial;
        startHandlingEventsFor(createControl(
            widget, {id, parent->handle(), owner ? owner->handle() : 0, WC_STATIC, bits}, rect));
    });
}

IBitmapControl::IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner,
                               unsigned long bitmapId, const IRectangle& initial,
                               const Style& style)
    : IBitmapControl(id, parent, owner,
                     IResourceId(bitmapId, IApplication::current().userResourceLibrary()), initial,
                     style) {}

ISize IBitmapControl::bitmapSize() const {
    return onGui([&] {
        const QWidget* w = widgetOf(handle());
        const QSize s = w ? w->minimumSizeHint() : QSize();
        return ISize(s.width(), s.height());
    });
}
