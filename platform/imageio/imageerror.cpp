/*
 * Builds the image readers' error messages and the size guard used before allocation. Each throw
 * function formats a "The <format> file" message and throws a recoverable IAccessError, except
 * throwTooLarge, which throws IInvalidParameter. checkImageSize refuses empty, oversized and
 * implausibly large sizes, and allocateImage runs it before it creates the PixelBuffer.
 */
#include "platform/imageio/imageerror.h"

#include "platform/base/iexception.h"

#include <string>

namespace platform::imageio {

void throwTruncated(const char* format) {
    std::string text = std::string("The ") + format + " file is truncated.";
    throw IAccessError(text.c_str(), 0, IException::recoverable);
}

void throwMalformed(const char* format, const char* what) {
    std::string text = std::string("The ") + format + " file is damaged: " + what + ".";
    throw IAccessError(text.c_str(), 0, IException::recoverable);
}

void throwUnsupported(const char* format, const char* what) {
    std::string text =
        std::string("The ") + format + " file uses a form that cannot be read: " + what + ".";
    throw IAccessError(text.c_str(), 0, IException::recoverable);
}

void throwTooLarge() {
    throw IInvalidParameter("The image is too large: it has more than 1073741824 pixels.", 0,
                            IException::recoverable);
}

void checkImageSize(const char* format, std::int64_t width, std::int64_t height,
                    std::size_t fileBytes, std::uint64_t pixelsPerByte) {
    // This is checked before the unsigned casts, so a negative size never becomes a huge unsigned
    // value.
    if (width <= 0 || height <= 0)
        throwMalformed(format, "the image has no pixels");
    // Checked one at a time first so that the product cannot overflow.
    if (static_cast<std::uint64_t>(width) > kMaxImagePixels ||
        static_cast<std::uint64_t>(height) > kMaxImagePixels ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxImagePixels)
        throwTooLarge();
    std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Small images pass whatever the file's length. Larger ones need at least pixels /
    // pixelsPerByte bytes: at 512 pixels a byte, 2^25 pixels need 65536 bytes.
    if (pixels > kUncheckedPixels && pixels / pixelsPerByte > fileBytes)
        throwMalformed(format, "the file is too short for the image size it gives");
}

PixelBuffer allocateImage(const char* format, std::int64_t width, std::int64_t height,
                          std::size_t fileBytes, std::uint64_t pixelsPerByte) {
    checkImageSize(format, width, height, fileBytes, pixelsPerByte);
    return PixelBuffer(static_cast<int>(width), static_cast<int>(height));
}

} // namespace platform::imageio
