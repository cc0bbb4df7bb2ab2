#pragma once
// The errors of the image readers, and the guard every reader passes before
// it allocates the image.

#include "platform/base/pixelbuffer.h"

#include <cstddef>
#include <cstdint>

namespace platform::imageio {

// IAccessError: "The <format> file is truncated."
[[noreturn]] void throwTruncated(const char* format);
// IAccessError: "The <format> file is damaged: <what>."
[[noreturn]] void throwMalformed(const char* format, const char* what);
// IAccessError: "The <format> file uses a form that cannot be read: <what>."
[[noreturn]] void throwUnsupported(const char* format, const char* what);
// IInvalidParameter: the image has more than kMaxImagePixels pixels.
[[noreturn]] void throwTooLarge();

// Images up to this many pixels are allocated whatever the file's length;
// larger ones only when the file is long enough to describe them.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr std::uint64_t kUncheckedPixels = 1ull << 16;
#else
inline constexpr std::uint64_t kUncheckedPixels = 1ull << 24;
#endif

// Refuses what allocateImage refuses, without allocating.
void checkImageSize(const char* format, std::int64_t width, std::int64_t height,
                    std::size_t fileBytes, std::uint64_t pixelsPerByte);

// The image buffer for width x height pixels of a file of fileBytes bytes
// whose encoding yields at most pixelsPerByte pixels per byte of the file.
// Refuses empty and negative sizes, sizes above kMaxImagePixels (with that
// message), and sizes the file is too short to hold.
PixelBuffer allocateImage(const char* format, std::int64_t width, std::int64_t height,
                          std::size_t fileBytes, std::uint64_t pixelsPerByte);

} // namespace platform::imageio
