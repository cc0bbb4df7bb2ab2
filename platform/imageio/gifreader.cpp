// GIF: the first image of a file, placed on its logical screen. A file cut
// anywhere before the end of that image's data is refused, where Qt's reader
// reports success and leaves the rest black.

#include "platform/imageio/bytereader.h"
#include "platform/imageio/giflzw.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/palette.h"
#include "platform/imageio/readers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "GIF";
// LZW gives at most a few thousand pixels a byte.
constexpr std::uint64_t kPixelsPerByte = 4096;
constexpr std::uint32_t kBlack = PixelBuffer::rgb(0, 0, 0);

// A table of 2 << sizeField entries follows a descriptor whose flags have
// the top bit set.
Palette readTable(ByteReader& r, unsigned sizeField) {
    const unsigned entries = 2u << sizeField;
    auto bytes = r.bytes(3 * entries);
    Palette palette;
    for (unsigned i = 0; i < entries; ++i)
        palette[std::uint8_t(i)] =
            PixelBuffer::rgb(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    return palette;
}

// For a file without any colour table: grey steps from black to white, as
// many as the screen's table would have held (the format asks writers to set
// that size even without a table). Two entries give black and white, which
// the format recommends for the first two; 256 give each index its own level.
Palette defaultTable(unsigned sizeField) {
    const unsigned entries = 2u << sizeField;
    Palette palette;
    for (unsigned i = 0; i < entries; ++i) {
        const auto v = std::uint8_t((i * 255 + (entries - 1) / 2) / (entries - 1));
        palette[std::uint8_t(i)] = PixelBuffer::rgb(v, v, v);
    }
    return palette;
}

void skipSubBlocks(ByteReader& r) {
    while (std::uint8_t length = r.u8())
        r.skip(length);
}

struct Image {
    unsigned left = 0;
    unsigned top = 0;
    unsigned width = 0;
    unsigned height = 0;
    bool interlaced = false;
    Palette palette;
};

// Passes over extensions (comments, the graphic control's transparency,
// which a bitmap without alpha has no use for) up to the first image, and
// reads its descriptor and colour table.
Image seekFirstImage(ByteReader& r, const Palette& screenTable) {
    for (;;) {
        const std::uint8_t kind = r.u8();
        if (kind == 0x2C)
            break;
        if (kind == 0x3B)
            r.malformed("it holds no image");
        if (kind != 0x21)
            r.malformed("a block of an unknown kind");
        r.skip(1); // the extension's label
        skipSubBlocks(r);
    }
    Image image;
    image.left = r.u16le();
    image.top = r.u16le();
    image.width = r.u16le();
    image.height = r.u16le();
    const std::uint8_t flags = r.u8();
    image.interlaced = flags & 0x40;
    image.palette = flags & 0x80 ? readTable(r, flags & 7) : screenTable;
    return image;
}

} // namespace

PixelBuffer readGif(Bytes file) {
    ByteReader r(file, kFormat);
    if (std::memcmp(r.bytes(6).data(), "GIF", 3) != 0)
        r.malformed("not a file of this format");
    const unsigned screenWidth = r.u16le();
    const unsigned screenHeight = r.u16le();
    const std::uint8_t flags = r.u8();
    r.skip(2); // background colour and aspect ratio
    const Palette screenTable = flags & 0x80 ? readTable(r, flags & 7) : defaultTable(flags & 7);

    const Image image = seekFirstImage(r, screenTable);
    if (image.width == 0 || image.height == 0)
        r.malformed("the image has no pixels");
    const int codeSize = r.u8();
    if (codeSize < GifLzwDecoder::kMinCodeSize || codeSize > GifLzwDecoder::kMaxCodeSize) {
        const std::string what =
            "the image data's code size " + std::to_string(codeSize) + " is outside 2 to 11";
        r.malformed(what.c_str());
    }

    // The screen, widened to hold the image should it reach beyond; the
    // rest of the screen is black.
    const std::int64_t width = std::max<std::int64_t>(screenWidth, image.left + image.width);
    const std::int64_t height = std::max<std::int64_t>(screenHeight, image.top + image.height);
    PixelBuffer out = allocateImage(kFormat, width, height, file.size(), kPixelsPerByte);

    // Each row is written whole as it arrives, and the rows above and below
    // the image once it is complete: memory is touched as the data comes, so
    // a file cut early costs little.
    GifLzwDecoder lzw(r, codeSize);
    std::vector<std::uint16_t> line(image.width);
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    const int passes = image.interlaced ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = image.interlaced ? starts[pass] : 0;
        const int step = image.interlaced ? steps[pass] : 1;
        for (int y = start; y < int(image.height); y += step) {
            lzw.read(line.data(), line.size());
            std::uint32_t* row = out.row(int(image.top) + y);
            std::fill_n(row, image.left, kBlack);
            for (unsigned x = 0; x < image.width; ++x)
                // Values past 255 have no entry in any table.
                row[image.left + x] = line[x] < 256 ? image.palette[std::uint8_t(line[x])] : kBlack;
            std::fill(row + image.left + image.width, row + out.width(), kBlack);
        }
    }
    lzw.finish();
    for (int y = 0; y < out.height(); ++y)
        if (y < int(image.top) || y >= int(image.top + image.height))
            std::fill_n(out.row(y), out.width(), kBlack);
    return out;
}

} // namespace platform::imageio
