#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

struct PcxLayout {
    unsigned version = 5;
    unsigned encoding = 1;
    unsigned bits = 8;
    int width = 1;
    int height = 1;
    unsigned planes = 1;
    unsigned bytesPerLine = 2;
    std::vector<std::uint8_t> headerPalette; // up to 48 bytes
};

ByteWriter pcxHeader(const PcxLayout& s) {
    ByteWriter w;
    w.u8(0x0A).u8(s.version).u8(s.encoding).u8(s.bits);
    w.u16le(0).u16le(0).u16le(s.width - 1).u16le(s.height - 1).u16le(72).u16le(72);
    auto pal = s.headerPalette;
    pal.resize(48, 0);
    w.append(pal).u8(0).u8(s.planes).u16le(s.bytesPerLine).u16le(1);
    return w.fill(128 - w.size(), 0);
}

PixelBuffer decode(const std::vector<std::uint8_t>& file) {
    return platform::imageio::readPcx(file);
}

} // namespace

TEST(PcxReader, MatchesToolsOwnDecoding) {
    const std::string pcxtoppm = "pcxtoppm {out} > {ref}";
    struct Case {
        int colours;
        std::string write;
    } cases[] = {
        {2, "ppmtopcx {in} > {out}"},          // 1 bit
        {4, "ppmtopcx {in} > {out}"},          // 2 planes of 1 bit
        {4, "ppmtopcx -packed {in} > {out}"},  // 2 bits packed
        {16, "ppmtopcx {in} > {out}"},         // 4 planes of 1 bit
        {16, "ppmtopcx -packed {in} > {out}"}, // 4 bits packed
        {200, "ppmtopcx {in} > {out}"},        // 8 bits, VGA palette
        {0, "ppmtopcx -24bit {in} > {out}"},   // three planes of 8 bits
        {0, "convert {in} PCX:{out}"},         // ImageMagick's own
        {200, "convert {in} -type Palette PCX:{out}"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(matchesTool(drawPicture(37, 23, c.colours), "pcx", c.write, pcxtoppm))
            << c.write << " with " << c.colours << " colours";
}

TEST(PcxReader, PaletteChoices) {
    const std::vector<std::uint8_t> grey = {0, 0, 0, 10, 10, 10, 20, 20, 20};
    // Version 3 has no palette: the EGA's colours, whatever the header holds.
    auto v3 = pcxHeader({3, 1, 4, 2, 1, 1, 2, grey}).u8(0x1E).u8(0).bytes;
    EXPECT_TRUE(samePixels(decode(v3), Picture{2, 1, {0xFF0000AA, 0xFFFFFF55}}));
    // Version 5: the header's palette.
    auto v5 = pcxHeader({5, 1, 4, 2, 1, 1, 2, grey}).u8(0x12).u8(0).bytes;
    EXPECT_TRUE(samePixels(decode(v5), Picture{2, 1, {0xFF0A0A0A, 0xFF141414}}));
    // One bit in one plane is black and white.
    auto mono = pcxHeader({5, 1, 1, 3, 1, 1, 2, grey}).u8(0xA0).u8(0).bytes;
    EXPECT_TRUE(samePixels(decode(mono), Picture{3, 1, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}}));
}

TEST(PcxReader, RunsCrossLineEndsAndRawFilesTakeEveryByte) {
    // 8 bits, 3 x 2 (lines of 4 bytes): one run of 5, then 3 literals.
    std::vector<std::uint8_t> vga(769, 0);
    vga[0] = 0x0C;
    vga[1 + 3 * 7] = 0x70;        // colour 7 is red 0x70
    vga[1 + 3 * 0xC1 + 2] = 0xC1; // colour 0xC1 is blue 0xC1
    auto rle = pcxHeader({5, 1, 8, 3, 2, 1, 4, {}}).u8(0xC5).u8(7).u8(7).u8(7).u8(7);
    EXPECT_TRUE(samePixels(decode(rle.append(vga).bytes),
                           Picture{3, 2, std::vector<std::uint32_t>(6, 0xFF700000)}));
    // Without RLE a byte of 0xC1 is a pixel.
    auto raw = pcxHeader({5, 0, 8, 3, 1, 1, 4, {}}).u8(0xC1).u8(7).u8(0xC1).u8(0);
    EXPECT_TRUE(samePixels(decode(raw.append(vga).bytes),
                           Picture{3, 1, {0xFF0000C1, 0xFF700000, 0xFF0000C1}}));
}

TEST(PcxReader, RefusesMalformedFiles) {
    auto header = [](PcxLayout s) { return pcxHeader(s).bytes; };
    auto notPcx = header({});
    notPcx[0] = 0x0B;
    auto emptyWindow = header({});
    emptyWindow[4] = 1; // xMin 1 above xMax 0
    std::vector<std::uint8_t> vga(769, 0);
    vga[0] = 0x0C;
    // The image data ends where the palette begins.
    auto cut = pcxHeader({5, 1, 8, 4, 4, 1, 4, {}}).u8(0xC8).u8(1).append(vga).bytes;
    auto runCut = pcxHeader({5, 1, 8, 4, 1, 1, 4, {}}).u8(0xC4).append(vga).bytes;
    expectRefused(
        decode,
        {
            {"empty", {}, "truncated"},
            {"header cut", {0x0A, 5, 1, 8}, "truncated"},
            {"not a PCX file", notPcx, "not a PCX"},
            {"unknown encoding", header({5, 2, 8, 1, 1, 1, 2, {}}), "encoding"},
            {"empty window", emptyWindow, "empty"},
            {"8 bits in 2 planes", header({5, 1, 8, 1, 1, 2, 2, {}}), "bits and planes"},
            {"4 bits in 2 planes", header({5, 1, 4, 1, 1, 2, 2, {}}), "bits and planes"},
            {"lines shorter than the image", header({5, 1, 8, 9, 1, 1, 8, {}}), "shorter"},
            {"data cut", cut, "truncated"},
            {"run cut", runCut, "truncated"},
            {"above the pixel limit", header({5, 1, 8, 65535, 65535, 1, 65535, {}}), "too large"},
            {"too short for its size", header({5, 1, 8, 10000, 10000, 1, 10000, {}}), "too short"},
        });
}
