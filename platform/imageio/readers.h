#pragma once
// One reader a format, each over the whole file held in memory. Each throws
// an IException-family exception for a file it cannot read.

#include "platform/base/pixelbuffer.h"

#include <cstdint>
#include <span>

namespace imageio {

using Bytes = std::span<const std::uint8_t>;

PixelBuffer readBmp(Bytes file); // BMP, OS/2 1.x and 2.x, bitmap arrays
PixelBuffer readPcx(Bytes file);
PixelBuffer readTga(Bytes file);
PixelBuffer readIlbm(Bytes file); // IFF ILBM and PBM
PixelBuffer readXbm(Bytes file);  // X11 and X10
PixelBuffer readGif(Bytes file);
PixelBuffer readTiff(Bytes file);

} // namespace imageio
