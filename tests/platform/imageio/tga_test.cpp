/*
 * Tests the TGA reader: files written by netpbm and ImageMagick must decode as the tools decode
 * them, hand-made files check origins, 16-bit pixels, RLE packets and colour maps, and malformed
 * files must be refused with a telling text. Each hand-made file is tgaHeader's 18 header bytes
 * and a three-byte image id, followed by the colour map and pixels the test appends.
 */
#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                        kBlue = 0xFF0000FF;

// Header fields as the file stores them; the defaults give a one-pixel, uncompressed 24-bit
// true-colour image with no map, its first stored row at the bottom.
struct TgaLayout {
    unsigned mapType = 0;
    unsigned imageType = 2;
    unsigned mapFirst = 0;
    unsigned mapLength = 0;
    unsigned mapBits = 0;
    int width = 1;
    int height = 1;
    unsigned depth = 24;
    // Bit 0x20 puts the first stored row at the top and bit 0x10 stores each row from right to
    // left; the low four bits count the alpha bits, 8 in 0x28.
    unsigned descriptor = 0;
};

ByteWriter tgaHeader(const TgaLayout& s) {
    ByteWriter w;
    w.u8(3).u8(s.mapType).u8(s.imageType).u16le(s.mapFirst).u16le(s.mapLength).u8(s.mapBits);
    w.u16le(0).u16le(0).u16le(s.width).u16le(s.height).u8(s.depth).u8(s.descriptor);
    return w.text("id!"); // an image id the reader must skip
}

PixelBuffer decode(const std::vector<std::uint8_t>& file) {
    return platform::imageio::readTga(file);
}

} // namespace

TEST(TgaReader, MatchesToolsOwnDecoding) {
    const std::string tgatoppm = "tgatoppm {out} > {ref}";
    struct Case {
        int colours;
        std::string write;
        std::string reference;
        // False where the file cannot keep the drawn colours, as with 15-bit map entries or grey,
        // so the reader is compared only with the reference.
        bool exact;
    } cases[] = {
        {200, "pamtotga -cmap {in} > {out}", tgatoppm, true},       // colour-mapped RLE
        {16, "pamtotga -cmap -norle {in} > {out}", tgatoppm, true}, // colour-mapped raw
        {200, "pamtotga -cmap16 {in} > {out}", tgatoppm, false},    // 15-bit map entries
        {0, "pamtotga -rgb {in} > {out}", tgatoppm, true},          // true colour RLE
        {0, "pamtotga -rgb -norle {in} > {out}", tgatoppm, true},   // true colour raw
        {0, "pamtotga -mono {in} > {out}", tgatoppm, false},        // grey RLE
        // ImageMagick's own, after its origin (it takes the first row for the
        // top whatever the header says; netpbm reads the header).
        {0, "convert {in} -alpha set -flip TGA:{out}", tgatoppm, true}, // 32 bits
    };
    for (const Case& c : cases)
        EXPECT_TRUE(
            matchesTool(drawPicture(37, 23, c.colours), "tga", c.write, c.reference, c.exact))
            << c.write;
}

TEST(TgaReader, SixteenBitsFromTheTopRightCorner) {
    // Rows from the top, each from right to left; A1R5G5B5 with the
    // attribute bit set on two pixels.
    auto file =
        tgaHeader({.imageType = 2, .width = 2, .height = 2, .depth = 16, .descriptor = 0x30});
    // 0x7C00 is red, and 0x83E0 and 0x801F are green and blue with the attribute bit; 0x4210 has
    // 16 in each channel, widened to 0x84 (16 << 3 | 16 >> 2). The stored row red, green shows as
    // green, red.
    file.u16le(0x7C00).u16le(0x83E0).u16le(0x801F).u16le(0x4210);
    EXPECT_TRUE(samePixels(decode(file.bytes), Picture{2,
                                                       2,
                                                       {kGreen, kRed, //
                                                        0xFF848484, kBlue}}));
}

TEST(TgaReader, RlePacketsRunOnIntoTheNextRow) {
    // 3 x 2 from the bottom: a run of 4 red, then 2 raw pixels.
    auto file = tgaHeader({.imageType = 10, .width = 3, .height = 2});
    // 0x83 is a run of 3 + 1 = 4 copies of the BGR pixel 0,0,255, red; 0x01 is 2 raw pixels, green
    // then blue. Three reds fill the bottom row and the fourth starts the top.
    file.u8(0x83).u8(0).u8(0).u8(255).u8(0x01).u8(0).u8(255).u8(0).u8(255).u8(0).u8(0);
    EXPECT_TRUE(samePixels(decode(file.bytes), Picture{3,
                                                       2,
                                                       {kRed, kGreen, kBlue, //
                                                        kRed, kRed, kRed}}));
}

TEST(TgaReader, ColourMapWithFirstIndexAndGreyWithAlpha) {
    // Map entries 10 and 11, 15 bits; index 9 lies outside the map.
    auto mapped = tgaHeader({.mapType = 1,
                             .imageType = 1,
                             .mapFirst = 10,
                             .mapLength = 2,
                             .mapBits = 15,
                             .width = 3,
                             .depth = 8,
                             .descriptor = 0x20});
    // Entries 0x001F (blue) and 0x03E0 (green), then indices 10, 11 and 9; index 10 is entry 0
    // because the map starts at mapFirst.
    mapped.u16le(0x001F).u16le(0x03E0).u8(10).u8(11).u8(9);
    EXPECT_TRUE(samePixels(decode(mapped.bytes), Picture{3, 1, {kBlue, kGreen, kBlack}}));
    // Grey and alpha: the alpha byte is no colour.
    auto grey = tgaHeader({.imageType = 3, .width = 2, .depth = 16, .descriptor = 0x28});
    // A grey byte, then an alpha byte: 0x40 with alpha 0 still reads as 0x404040.
    grey.u8(0x40).u8(0).u8(0xC0).u8(255);
    EXPECT_TRUE(samePixels(decode(grey.bytes), Picture{2, 1, {0xFF404040, 0xFFC0C0C0}}));
}

TEST(TgaReader, RefusesMalformedFiles) {
    auto header = [](TgaLayout s) { return tgaHeader(s).bytes; };
    // The map needs 256 × 3 = 768 bytes and gets 20. rawCut needs 4 × 4 × 3 = 48 pixel bytes and
    // gets 40. rleCut's 0x8F asks for 16 copies of a pixel whose three bytes end after one.
    auto mapCut =
        tgaHeader({.mapType = 1, .imageType = 1, .mapLength = 256, .mapBits = 24, .depth = 8})
            .fill(20, 0)
            .bytes;
    auto rawCut = tgaHeader({.imageType = 2, .width = 4, .height = 4}).fill(40, 0).bytes;
    auto rleCut = tgaHeader({.imageType = 10, .width = 4, .height = 4}).u8(0x8F).u8(1).bytes;
    expectRefused(
        decode,
        {
            {"empty", {}, "truncated"},
            {"header cut", {0, 0, 2, 0, 0}, "truncated"},
            {"no image data", header({.imageType = 0}), "image type"},
            {"Huffman coding", header({.imageType = 32}), "image type"},
            {"12-bit true colour", header({.imageType = 2, .depth = 12}), "pixel depth"},
            {"colour-mapped without a map", header({.imageType = 1, .depth = 8}), "pixel depth"},
            {"20-bit map entries",
             header({.mapType = 1, .imageType = 1, .mapLength = 2, .mapBits = 20, .depth = 8}),
             "entry size"},
            {"map type 2", header({.mapType = 2, .imageType = 2}), "map type"},
            {"map cut", mapCut, "truncated"},
            {"raw pixels cut", rawCut, "truncated"},
            {"RLE cut", rleCut, "truncated"},
            {"no pixels", header({.imageType = 2, .width = 0, .height = 5}), "no pixels"},
            {"above the pixel limit", header({.imageType = 2, .width = 65535, .height = 65535}),
             "too large"},
            {"too short for its size", header({.imageType = 10, .width = 10000, .height = 10000}),
             "too short"},
        });
}
