#include "platform/gpi/igbitmap.h"

#include "platform/base/iexception.h"
#include "platform/base/pixeltransforms.h"
#include "platform/gpi/gpiobjects.h"
#include "platform/imageio/imagefile.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>

using platform::BitmapObject;

namespace {

// The bitmap in the table, with its handle.
std::pair<std::shared_ptr<BitmapObject>, unsigned long>
adopt(std::shared_ptr<BitmapObject> object) {
    unsigned long hbm = platform::bitmapTable().add(object);
    if (!hbm)
        throw IOutOfSystemResource("No bitmap handle is left.", 0, IException::recoverable);
    return {std::move(object), hbm};
}

// A raster operation that gives the source as it is onto a black bitmap.
bool plainCopy(long rop) {
    return rop >= 0 && rop <= 0xFF && (rop >> 4) == (rop & 0x0F) && (rop & 0x04) && !(rop & 0x01);
}

// The raster operations that take no pattern, onto a black destination:
// with D = 0 each result bit is bit 2 of the code where S is 1, bit 0 where
// S is 0.
PixelBuffer copyArea(const PixelBuffer& src, const IRectangle& area, long rop) {
    if (rop < 0 || rop > 0xFF || (rop >> 4) != (rop & 0x0F))
        throw IInvalidParameter("The raster operation is not supported.", 0,
                                IException::recoverable);
    const bool whereSet = rop & 0x04;
    const bool whereClear = rop & 0x01;
    PixelBuffer out(area.width(), area.height());
    const int top = src.height() - area.maxY(); // first source row, counted from the top
    for (int row = 0; row < out.height(); ++row) {
        const std::uint32_t* in = src.row(top + row) + area.minX();
        std::uint32_t* o = out.row(row);
        if (whereSet && !whereClear) {
            std::memcpy(o, in, out.stride());
        } else {
            const std::uint32_t invert = whereClear && !whereSet ? 0x00FFFFFFu : 0u;
            const std::uint32_t constant = whereSet ? 0xFFFFFFFFu : 0xFF000000u;
            for (int x = 0; x < out.width(); ++x)
                o[x] = (whereSet == whereClear) ? constant : (in[x] ^ invert);
        }
    }
    return out;
}

} // namespace

IGBitmap::IGBitmap(const IString& fileName) {
    std::tie(bitmap, bitmapHandle) =
        adopt(std::make_shared<BitmapObject>(platform::imageio::readImageFile(fileName)));
}

IGBitmap::IGBitmap(const IBitmapHandle& handle) {
    bitmap = platform::bitmapTable().find(handle.asUnsigned());
    if (!bitmap)
        throw IInvalidParameter("The bitmap handle is not valid.", 0, IException::recoverable);
    bitmapHandle = handle.asUnsigned();
}

IGBitmap::IGBitmap(const IGBitmap& source, const IRectangle& area, long rasterOperation) {
    std::shared_lock read(source.bitmap->access);
    const PixelBuffer& src = source.bitmap->pixels.get();
    if (area.minX() < 0 || area.minY() < 0 || area.maxX() > src.width() ||
        area.maxY() > src.height())
        throw IInvalidParameter("The area lies outside the bitmap.", 0, IException::recoverable);
    if (area == IRectangle(0, 0, src.width(), src.height()) && plainCopy(rasterOperation)) {
        // The same pixels until either bitmap changes its picture.
        std::tie(bitmap, bitmapHandle) =
            adopt(std::make_shared<BitmapObject>(source.bitmap->pixels));
        return;
    }
    std::tie(bitmap, bitmapHandle) =
        adopt(std::make_shared<BitmapObject>(copyArea(src, area, rasterOperation)));
}

IGBitmap::~IGBitmap() {
    // Only if the handle still names this bitmap: someone may have deleted it.
    if (platform::bitmapTable().find(bitmapHandle) == bitmap)
        platform::bitmapTable().remove(bitmapHandle);
}

ISize IGBitmap::size() const {
    std::shared_lock read(bitmap->access);
    return {bitmap->pixels.get().width(), bitmap->pixels.get().height()};
}

// Each transform holds the bitmap for writing from start to end: readers on
// other threads see the picture before or after it, never half of it. Pixels
// shared with a copy are never written: the transform makes new ones.
IGBitmap& IGBitmap::rotateBy90() {
    std::unique_lock write(bitmap->access);
    bitmap->pixels.replace(platform::rotatedBy90(bitmap->pixels.get()));
    return *this;
}

IGBitmap& IGBitmap::transposeXForY() {
    std::unique_lock write(bitmap->access);
    bitmap->pixels.replace(platform::transposedXForY(bitmap->pixels.get()));
    return *this;
}

IGBitmap& IGBitmap::reflectHorizontally() {
    std::unique_lock write(bitmap->access);
    if (bitmap->pixels.shared())
        bitmap->pixels.replace(platform::reflectedHorizontally(bitmap->pixels.get()));
    else
        platform::reflectHorizontally(bitmap->pixels.unshared());
    return *this;
}

IGBitmap& IGBitmap::reflectVertically() {
    std::unique_lock write(bitmap->access);
    if (bitmap->pixels.shared())
        bitmap->pixels.replace(platform::reflectedVertically(bitmap->pixels.get()));
    else
        platform::reflectVertically(bitmap->pixels.unshared());
    return *this;
}

IGBitmap& IGBitmap::sizeTo(const ISize& newSize) {
    std::unique_lock write(bitmap->access);
    const PixelBuffer& pixels = bitmap->pixels.get();
    if (newSize == ISize(pixels.width(), pixels.height()))
        return *this;
    if (newSize.width() < 1 || newSize.height() < 1)
        throw IInvalidParameter("A bitmap must be at least one pixel wide and high.", 0,
                                IException::recoverable);
    bitmap->pixels.replace(platform::scaledTo(pixels, newSize.width(), newSize.height()));
    return *this;
}

const PixelBuffer& IGBitmap::pixels() const {
    return bitmap->pixels.get();
}

IRectangle IGBitmap::boundingRect() const {
    return IRectangle(origin, size());
}

void IGBitmap::drawOn(platform::Painter& painter) const {
    std::shared_lock read(bitmap->access);
    painter.drawPixels(bitmap->pixels.get(), origin);
}
