#pragma once
// Reads an image file into the platform's pixel layout, choosing the reader
// by the file's extension (any letter case).

#include "platform/base/istring.h"
#include "platform/base/pixelbuffer.h"

#include <cstdint>
#include <span>

namespace platform::imageio {

// Throws an IException-family exception for an unknown extension, a file
// that cannot be read, a malformed or truncated file, or one above
// kMaxImagePixels.
PixelBuffer readImageFile(const IString& path);

// A bitmap of the platform's own family (BMP, OS/2 1.x and 2.x, bitmap
// arrays) held in memory, as the program's bitmap resources are.
PixelBuffer readBitmapData(std::span<const std::uint8_t> bytes);

} // namespace platform::imageio
