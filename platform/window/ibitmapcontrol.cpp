/*
 * Reads and decodes the bitmap into pixels on the calling thread, then makes the window on the GUI
 * thread with those pixels moved in. The constructor that takes a numeric id hands over to the
 * main one with the application's user resource library.
 */
#include "platform/window/ibitmapcontrol.h"

#include "platform/base/pixelbuffer.h"
#include "platform/imageio/imagefile.h"
#include "platform/resources/iresource.h"
#include "platform/window/classsupport.h"
#include "platform/window/iapplication.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;

IBitmapControl::IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner,
                               const IResourceId& bitmap, const IRectangle& initial,
                               const Style& style) {
    PixelBuffer pixels =
        platform::imageio::readBitmapData(bitmap.resourceLibrary().loadBitmap(bitmap.id()));
    const unsigned long bits = style.asUnsignedLong();
    // With SS_AUTOSIZE the rectangle keeps the initial lower-left corner but takes the bitmap's
    // size: an initial (10,20) 50x50 with a 32x16 bitmap gives (10,20) 32x16.
    const IRectangle rect =
        (bits & SS_AUTOSIZE)
            ? IRectangle(initial.bottomLeft(), ISize(pixels.width(), pixels.height()))
            : initial;
    engine::onGui([&] {
        startHandlingEventsFor(engine::createBitmapControl(
            engine::childInfo(id, parent, owner, bits), rect, std::move(pixels)));
    });
}

IBitmapControl::IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner,
                               unsigned long bitmapId, const IRectangle& initial,
                               const Style& style)
    : IBitmapControl(id, parent, owner,
                     IResourceId(bitmapId, IApplication::current().userResourceLibrary()), initial,
                     style) {}

ISize IBitmapControl::bitmapSize() const {
    return engine::bitmapSize(handle());
}
