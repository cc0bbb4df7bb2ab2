/*
 * Rejects negative sides and oversized images before allocating, and records the size only once
 * the memory has been had.
 */
#include "platform/base/pixelbuffer.h"

#include "platform/base/iexception.h"

PixelBuffer::PixelBuffer(int width, int height) {
    if (width < 0 || height < 0)
        throw IInvalidParameter("Invalid image size.", 0, IException::recoverable);
    // Multiplied in 64 bits, so 65536 by 65536 is refused, not overflowed.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxImagePixels)
        throw IInvalidParameter("The image is too large: it has more than 1073741824 pixels.", 0,
                                IException::recoverable);
    memory = HugeBuffer(static_cast<std::size_t>(width) * height * 4);
    w = width;
    h = height;
}
