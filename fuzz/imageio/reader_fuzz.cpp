// Feeds one image reader (ZELTOR_FUZZ_READER) with any bytes. A reader may
// refuse them with an IException; whatever it returns must be a whole image
// with every pixel written.

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        PixelBuffer image =
            platform::imageio::ZELTOR_FUZZ_READER(platform::imageio::Bytes(data, size));
        if (image.empty() ||
            std::uint64_t(image.width()) * std::uint64_t(image.height()) > kMaxImagePixels)
            __builtin_trap();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.at(x, y) >> 24) != 0xFF)
                    __builtin_trap(); // a pixel the reader never wrote
    } catch (const IException&) {
    }
    return 0;
}
