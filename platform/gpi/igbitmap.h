#pragma once
// The class library's bitmap: a graphic that draws a platform bitmap, loads
// image files, copies areas and transforms its picture in place.
//
// Coordinates count x from the left and y from the bottom of the bitmap.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/gpi/igraphic.h"
#include "platform/gpi/ihandle.h"

#include <memory>

class PixelBuffer;
namespace platform {
struct BitmapObject;
}

class IGBitmap : public IGraphic {
public:
    // Raster operation of a plain source copy.
    static constexpr long normal = 0xCC;

    // Loads an image file, the format chosen by its extension. Throws an
    // IException-family exception when it cannot.
    explicit IGBitmap(const IString& fileName);
    // Takes over the platform bitmap that bitmap names: this object then
    // refers to it, and deletes it when destroyed. Throws IInvalidParameter
    // for a handle that names no bitmap.
    explicit IGBitmap(const IBitmapHandle& bitmap);
    // A new, separate bitmap holding `area` of source (within it), drawn with
    // a raster operation that needs no pattern: normal, 0x33 (inverted),
    // 0x00 (black), 0xFF (white), ... onto a black bitmap.
    IGBitmap(const IGBitmap& source, const IRectangle& area, long rasterOperation = normal);
    ~IGBitmap() override;
    IGBitmap(const IGBitmap&) = delete;
    IGBitmap& operator=(const IGBitmap&) = delete;

    IPoint position() const { return origin; }
    ISize size() const;
    // The same handle through every transform.
    IBitmapHandle handle() const { return IBitmapHandle(bitmapHandle); }

    // Each changes the picture in place (see the pixel transforms).
    IGBitmap& rotateBy90();
    IGBitmap& reflectHorizontally();
    IGBitmap& reflectVertically();
    IGBitmap& transposeXForY();
    // Point-sampled; unchanged when newSize is the present size. Throws
    // IInvalidParameter for a size with a component below 1.
    IGBitmap& sizeTo(const ISize& newSize);

    // The pixels, rows from the top, for painting on the thread that also
    // transforms the bitmap; a transform may move them.
    const PixelBuffer& pixels() const;

    IRectangle boundingRect() const override;
    // Holds the pixels for reading while the painter runs: the painter must
    // not call back into this bitmap.
    void drawOn(platform::Painter& painter) const override;

private:
    std::shared_ptr<platform::BitmapObject> bitmap;
    unsigned long bitmapHandle = 0;
    IPoint origin;
};
