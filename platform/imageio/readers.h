#pragma once
// One reader a format, each over the whole file held in memory. What every
// reader keeps to:
// - A malformed, truncated or oversized file is refused with an
//   IException-family exception whose text says what is wrong; no reader
//   shows part of a picture, or guesses colours a file has lost.
// - The size a file claims is judged before anything of that size is
//   allocated (allocateImage).
// - Bitmaps have no alpha: an alpha channel is dropped and the colour kept
//   as stored, whatever the format says the alpha means (premultiplied
//   colours stay premultiplied); a transparent palette entry keeps its colour.

#include "platform/base/pixelbuffer.h"

#include <cstdint>
#include <span>

namespace platform::imageio {

using Bytes = std::span<const std::uint8_t>;

PixelBuffer readBmp(Bytes file); // BMP, OS/2 1.x and 2.x, bitmap arrays
PixelBuffer readPcx(Bytes file);
PixelBuffer readTga(Bytes file);
PixelBuffer readIlbm(Bytes file); // IFF ILBM and PBM
PixelBuffer readXbm(Bytes file);  // X11 and X10
PixelBuffer readGif(Bytes file);
PixelBuffer readTiff(Bytes file);

} // namespace platform::imageio
