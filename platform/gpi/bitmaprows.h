#pragma once
// Conversion between the platform's bitmap rows (bottom-up, each padded to a
// multiple of 4 bytes) and the pixels as a bitmap keeps them.

#include "platform/base/pixelbuffer.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Bytes of one row of `width` pixels of `bitCount` bits, padded to 4 bytes.
constexpr std::uint64_t bitmapRowBytes(std::uint64_t width, unsigned bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// Fills `pixels` from pixels.height() bottom-up rows of `bitCount` bits
// (1, 4, 8, 24 or 32) at `rows`. Rows of 8 bits or fewer index `palette`,
// which then has 2^bitCount colours as 0xFFRRGGBB.
void importBitmapRows(const std::uint8_t* rows, unsigned bitCount, const std::uint32_t* palette,
                      PixelBuffer& pixels);

// Writes `count` rows, the first of them `firstLine` rows above the bottom,
// as bottom-up rows of `bitCount` bits (24 or 32); the padding bytes are 0.
void exportBitmapRows(const PixelBuffer& pixels, int firstLine, int count, unsigned bitCount,
                      std::uint8_t* rows);

} // namespace platform
