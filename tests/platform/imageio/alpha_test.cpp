// Platform bitmaps have no alpha: every reader keeps the colour a file stores
// and drops its alpha, whatever the alpha means in that format.

#include "imagetesting.h"

#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

struct Stored {
    std::uint8_t r, g, b, a;
};
// 2 x 2, rows from the top; transparent, half and opaque.
constexpr Stored kPixels[] = {
    {255, 0, 0, 0}, {0, 128, 255, 128}, {10, 20, 30, 255}, {200, 100, 50, 64}};

// BI_RGB at 32 bits: blue, green, red, alpha; rows from the bottom.
std::vector<std::uint8_t> bmp32() {
    ByteWriter w;
    w.text("BM").u32le(14 + 40 + 16).u32le(0).u32le(14 + 40);
    w.u32le(40).u32le(2).u32le(2).u16le(1).u16le(32).u32le(0).fill(20, 0);
    for (int y : {1, 0})
        for (int x = 0; x < 2; ++x) {
            const Stored& p = kPixels[2 * y + x];
            w.u8(p.b).u8(p.g).u8(p.r).u8(p.a);
        }
    return w.bytes;
}

// True colour at 32 bits with 8 alpha bits, rows from the top.
std::vector<std::uint8_t> tga32() {
    ByteWriter w;
    w.u8(0).u8(0).u8(2).fill(5, 0).u16le(0).u16le(0).u16le(2).u16le(2).u8(32).u8(0x28);
    for (const Stored& p : kPixels)
        w.u8(p.b).u8(p.g).u8(p.r).u8(p.a);
    return w.bytes;
}

// Uncompressed RGBA in one strip; extraSample 1 is associated (premultiplied)
// alpha, 2 unassociated.
std::vector<std::uint8_t> tiffRgba(unsigned extraSample) {
    TiffLayout t{.width = 2, .height = 2, .samples = 4};
    for (const Stored& p : kPixels)
        t.pixels.insert(t.pixels.end(), {p.r, p.g, p.b, p.a});
    t.shorts = {{338, {extraSample}}}; // what the fourth sample is
    return makeTiff(t);
}

} // namespace

TEST(Alpha, EveryReaderKeepsTheStoredColourAndDropsTheAlpha) {
    Picture expected{2, 2, {}};
    for (const Stored& p : kPixels)
        expected.pixels.push_back(PixelBuffer::rgb(p.r, p.g, p.b));
    EXPECT_TRUE(samePixels(platform::imageio::readBmp(bmp32()), expected)) << "BMP";
    EXPECT_TRUE(samePixels(platform::imageio::readTga(tga32()), expected)) << "TGA";
    EXPECT_TRUE(samePixels(platform::imageio::readTiff(tiffRgba(1)), expected))
        << "associated TIFF";
    EXPECT_TRUE(samePixels(platform::imageio::readTiff(tiffRgba(2)), expected))
        << "unassociated TIFF";
}
