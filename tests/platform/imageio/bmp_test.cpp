/*
 * Tests readBitmapData in two ways. Some files are built byte by byte by makeBmp from a BmpLayout,
 * and their decoded pixels are compared with a grid of expected colours. Other files are written
 * by external command-line converters and compared with the converters' own decoding through
 * matchesTool. The cases cover header sizes, palette sizing, row order, 2-bit and 16-bit pixels,
 * RLE4, RLE8 and RLE24, bitmap arrays, and the refusal text for malformed input.
 */
#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/imagefile.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

// Opaque colours with alpha in the top byte, then red, green and blue. For example, 24-bit bytes
// 0, 0, 255 (blue, green, red) decode to kRed.
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000,
                        kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Describes one file. An infoSize of 12 gives the OS/2 1.x header with 16-bit dimensions and
// 3-byte palette entries. Any other size writes 32-bit fields as far as that size reaches and pads
// the rest with zeros. A negative height means rows are stored from the top.
struct BmpLayout {
    unsigned infoSize = 40;
    int width = 1;
    int height = 1;
    unsigned bpp = 8;
    unsigned compression = 0;
    std::vector<std::uint32_t> palette;
    // These count toward the pixel offset, so the palette and the pixels shift by 4 bytes per
    // mask.
    std::vector<std::uint32_t> masks; // written behind the header
    std::vector<std::uint8_t> bits;
    std::uint32_t coloursUsed = 0; // biClrUsed; 0: as many as the depth has
};

// A bitmap file; fileAt is where it starts inside a bitmap array, because
// offsets count from the start of the whole file.
std::vector<std::uint8_t> makeBmp(const BmpLayout& s, std::size_t fileAt = 0) {
    const std::size_t entry = s.infoSize == 12 ? 3 : 4;
    // An offset counted from the start of the whole file. For example, a 40-byte header with two
    // palette entries and no masks at fileAt 0 gives 14 + 40 + 8 = 62.
    const std::size_t offBits =
        14 + s.infoSize + 4 * s.masks.size() + entry * s.palette.size() + fileAt;
    ByteWriter w;
    // The size field covers only this bitmap, so fileAt is taken back out.
    w.text("BM")
        .u32le(std::uint32_t(offBits - fileAt + s.bits.size()))
        .u32le(0)
        .u32le(std::uint32_t(offBits));
    if (s.infoSize == 12) {
        // Width and height are truncated to 16 bits here. A negative height becomes its two's
        // complement.
        w.u32le(12).u16le(s.width).u16le(s.height).u16le(1).u16le(s.bpp);
    } else {
        w.u32le(s.infoSize).u32le(std::uint32_t(s.width)).u32le(std::uint32_t(s.height));
        w.u16le(1).u16le(s.bpp);
        // Fields are added only when the header size reaches them. A 16-byte header stops after
        // the bit count, 20 adds the compression, and 36 adds image size, both resolutions and
        // biClrUsed.
        if (s.infoSize >= 20)
            w.u32le(s.compression);
        if (s.infoSize >= 36) // image size and resolution left 0, then biClrUsed
            w.u32le(0).u32le(0).u32le(0).u32le(s.coloursUsed);
        // Pads larger headers with zeros. For example, 40 adds 4 bytes after the 36 written so
        // far, and 64 adds 28.
        if (14 + s.infoSize > w.size())
            w.fill(14 + s.infoSize - w.size(), 0);
    }
    for (std::uint32_t m : s.masks)
        w.u32le(m);
    for (std::uint32_t c : s.palette) {
        // Palette entries are stored blue, green, red. The zero fourth byte appears only in the
        // 4-byte form.
        w.u8(PixelBuffer::blue(c)).u8(PixelBuffer::green(c)).u8(PixelBuffer::red(c));
        if (entry == 4)
            w.u8(0);
    }
    // The pixel bits follow straight after the palette, which is where offBits points.
    return w.append(s.bits).bytes;
}

Picture grid(int width, std::vector<std::uint32_t> pixels) {
    // The height is the pixel count divided by width. Pixels are listed row by row from the top.
    return Picture{width, int(pixels.size()) / width, std::move(pixels)};
}

PixelBuffer decode(const std::vector<std::uint8_t>& file) {
    return platform::imageio::readBitmapData(file);
}

} // namespace

TEST(BmpReader, MatchesToolsOwnDecoding) {
    const std::string bmptopnm = "bmptopnm {out} > {ref}";
    const std::string magick = "convert {out} ppm:{ref}";
    struct Case {
        int colours;
        std::string write;
        std::string reference;
        bool exact;
    } cases[] = {
        {2, "ppmtobmp -windows -bpp=1 {in} > {out}", bmptopnm, true},
        {16, "ppmtobmp -windows -bpp=4 {in} > {out}", bmptopnm, true},
        {200, "ppmtobmp -windows -bpp=8 {in} > {out}", bmptopnm, true},
        {0, "ppmtobmp -windows -bpp=24 {in} > {out}", bmptopnm, true},
        // OS/2 1.x: 12-byte header, 3-byte palette entries.
        {2, "ppmtobmp -os2 -bpp=1 {in} > {out}", bmptopnm, true},
        {16, "ppmtobmp -os2 -bpp=4 {in} > {out}", bmptopnm, true},
        {200, "ppmtobmp -os2 -bpp=8 {in} > {out}", bmptopnm, true},
        {0, "ppmtobmp -os2 -bpp=24 {in} > {out}", bmptopnm, true},
        // RLE8, and bit fields in a version 5 header.
        {200, "convert {in} -type Palette -compress RLE BMP3:{out}", magick, true},
        {200, "convert {in} -type Palette -compress RLE BMP:{out}", magick, true},
        {0, "convert {in} -define bmp:subtype=RGB565 BMP:{out}", magick, false},
        {0, "convert {in} -define bmp:subtype=RGB555 BMP:{out}", magick, false},
        {0, "convert {in} -alpha set BMP:{out}", magick, true},
    };
    // Each case draws a 37 x 23 picture, writes it with the write command, and decodes it both
    // with the reference command and with the reader. The write command labels any failure.
    for (const Case& c : cases)
        EXPECT_TRUE(
            matchesTool(drawPicture(37, 23, c.colours), "bmp", c.write, c.reference, c.exact))
            << c.write;
}

TEST(BmpReader, Os2HeadersOfAnySizeFrom16To64) {
    // 3 x 2, 8 bits, bottom-up: the first row in the file is the bottom one.
    for (unsigned size : {16u, 20u, 24u, 36u, 40u, 52u, 64u}) {
        // The palette bytes are row 0, 1, 2 plus one pad byte, then 3, 3, 3 plus pad. Being
        // bottom-up, the white row shows on top.
        BmpLayout s{size, 3, 2, 8, 0, {kRed, kGreen, kBlue, kWhite}, {}, {0, 1, 2, 0, 3, 3, 3, 0}};
        EXPECT_TRUE(samePixels(decode(makeBmp(s)), grid(3, {kWhite, kWhite, kWhite, //
                                                            kRed, kGreen, kBlue})))
            << size;
    }
}

TEST(BmpReader, PaletteSizeFollowsUsedColoursAndOffset) {
    // 4 bits with two colours used: biClrUsed = 2 and the pixels right behind.
    BmpLayout s{40, 2, 1, 4, 0, {kRed, kBlue}, {}, {0x10, 0, 0, 0}};
    s.coloursUsed = 2;
    EXPECT_TRUE(samePixels(decode(makeBmp(s)), grid(2, {kBlue, kRed})));
}

TEST(BmpReader, TopDownRows) {
    BmpLayout s{40, 1, 2, 24, 0, {}, {}, {0, 0, 255, 0, 0, 255, 0, 0}};
    // A negative height makes the rows top-down. Each 3-byte pixel is padded to 4 bytes, so red
    // (0, 0, 255) is the top row and green is the bottom.
    s.height = -2;
    EXPECT_TRUE(samePixels(decode(makeBmp(s)), grid(1, {kRed, kGreen})));
}

TEST(BmpReader, TwoBitPixelsBottomUpAndTopDown) {
    // 5 x 2: four pixels a byte, the leftmost in the top bits; each row padded
    // to 4 bytes.
    const std::vector<std::uint8_t> bits = {0x1B, 0x40, 0, 0, //
                                            0xE4, 0x80, 0, 0};
    const std::uint32_t kGrey1 = 0xFF555555, kGrey2 = 0xFFAAAAAA;
    struct Case {
        const char* label;
        std::vector<std::uint32_t> palette;
    } cases[] = {
        {"grey", {kBlack, kGrey1, kGrey2, kWhite}},
        {"colour", {kRed, kGreen, kBlue, kWhite}},
    };
    for (const Case& c : cases)
        for (bool topDown : {false, true}) {
            BmpLayout s{40, 5, topDown ? -2 : 2, 2, 0, c.palette, {}, bits};
            const auto& p = c.palette;
            std::vector<std::uint32_t> first = {p[0], p[1], p[2], p[3], p[1]};
            std::vector<std::uint32_t> second = {p[3], p[2], p[1], p[0], p[2]};
            // Bottom-up storage shows the second stored row first.
            std::vector<std::uint32_t> expected = topDown ? first : second;
            const auto& rest = topDown ? second : first;
            expected.insert(expected.end(), rest.begin(), rest.end());
            EXPECT_TRUE(samePixels(decode(makeBmp(s)), grid(5, expected)))
                << c.label << (topDown ? " top-down" : " bottom-up");
        }
}

TEST(BmpReader, SixteenBitChannelsWidenByRepeatingTopBits) {
    // 5-5-5 by default; 5-6-5 from bit fields. 0x10 of 5 bits is 0x84.
    BmpLayout plain{40, 2, 1, 16, 0, {}, {}, {0x00, 0x7C, 0x10, 0x42}};
    // The bytes 0x00 0x7C form 0x7C00, which has all five red bits set. The bytes 0x10 0x42 form
    // 0x4210, which has 0x10 in each channel.
    EXPECT_TRUE(samePixels(decode(makeBmp(plain)), grid(2, {kRed, 0xFF848484})));
    BmpLayout fields{40, 2, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0x10, 0x84}};
    // Under 5-6-5 masks, 0x07E0 is full green. In 0x8410, green is the 6-bit value 0x20, which
    // widens to 0x82, while red and blue are 0x10, which widen to 0x84.
    EXPECT_TRUE(samePixels(decode(makeBmp(fields)), grid(2, {kGreen, 0xFF848284})));
}

TEST(BmpReader, RleSkippedPixelsTakePaletteEntryZero) {
    // 4 x 4 RLE8, rows from the bottom: a run, an early end of line, a delta
    // of (1, 1), a run and an early end of bitmap.
    const std::vector<std::uint8_t> rle = {2, 1, 0, 0,       // bottom row: 2 x 1, then end of line
                                           1, 2, 0, 2, 1, 1, // row 1: one 2, delta to (2, 2)
                                           2, 3, 0, 1};      // row 2: 3 3, then end
    // Rows not reached after the early end of line, the delta and the early end of bitmap keep
    // index 0 (black). Only red red, one green, and blue blue at (2, 2) and (3, 2) are set.
    BmpLayout s{40, 4, 4, 8, 1, {kBlack, kRed, kGreen, kBlue}, {}, rle};
    EXPECT_TRUE(samePixels(decode(makeBmp(s)), grid(4, {kBlack, kBlack, kBlack, kBlack, //
                                                        kBlack, kBlack, kBlue, kBlue,   //
                                                        kGreen, kBlack, kBlack, kBlack, //
                                                        kRed, kRed, kBlack, kBlack})));
}

TEST(BmpReader, Rle4AndRle24AbsoluteRunsArePadded) {
    // RLE4: absolute run of 3 nibbles (2 bytes, already even), a run of 2
    // alternating colours; then an absolute run of 5 nibbles (3 bytes + pad).
    const std::vector<std::uint8_t> rle4 = {0, 3, 0x12, 0x30, 2,    0x21, 0, 0,
                                            0, 5, 0x32, 0x10, 0x20, 0,    0, 1};
    BmpLayout s4{40, 5, 2, 4, 2, {kBlack, kRed, kGreen, kBlue}, {}, rle4};
    // The bottom stored row is the absolute run 1 2 3 followed by the alternating run 2 1. The top
    // row is the absolute run 3 2 1 0 2, whose three bytes get one pad byte.
    EXPECT_TRUE(samePixels(decode(makeBmp(s4)), grid(5, {kBlue, kGreen, kRed, kBlack, kGreen, //
                                                         kRed, kGreen, kBlue, kGreen, kRed})));

    // OS/2 RLE24 (compression 4 at 24 bits): an absolute run of 3 pixels
    // (9 bytes + pad), then a run of one.
    const std::vector<std::uint8_t> rle24 = {0, 3, 0, 0, 255, 0,   255, 0, 255,
                                             0, 0, 0, 1, 255, 255, 255, 0, 1};
    // The 64-byte header is needed to carry compression 4. The absolute pixels are stored blue,
    // green, red.
    BmpLayout s24{64, 4, 1, 24, 4, {}, {}, rle24};
    EXPECT_TRUE(samePixels(decode(makeBmp(s24)), grid(4, {kRed, kGreen, kBlue, kWhite})));
}

// Each array entry is a 14-byte "BA" header whose next field is an absolute offset, with 0 ending
// the chain. It is followed by a bitmap whose offsets also count from the start of the array. The
// 4 x 3 and 3 x 4 bitmaps tie at 12 pixels, so the earlier one, green, must win.
TEST(BmpReader, BitmapArrayGivesTheLargestBitmapFirstOfEquals) {
    struct Entry {
        int width, height;
        std::uint32_t colour;
    } entries[] = {{2, 2, kRed}, {4, 3, kGreen}, {3, 4, kBlue}, {1, 1, kWhite}};
    ByteWriter array;
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const Entry& e = entries[i];
        BmpLayout s{
            64, e.width,    e.height, 8,
            0,  {e.colour}, {},       std::vector<std::uint8_t>(std::size_t(4) * e.height, 0)};
        std::size_t at = array.size();
        auto bitmap = makeBmp(s, at + 14);
        std::size_t next = i + 1 < std::size(entries) ? at + 14 + bitmap.size() : 0;
        array.text("BA").u32le(40).u32le(std::uint32_t(next)).u16le(0).u16le(0).append(bitmap);
    }
    PixelBuffer image = decode(array.bytes);
    ASSERT_EQ(image.width(), 4);
    ASSERT_EQ(image.height(), 3);
    EXPECT_EQ(image.at(3, 2), kGreen);
}

TEST(BmpReader, Os2RleFourBitBannerLayout) {
    // As the program's banner is kept: 78-byte header, 16 colours, RLE4.
    const int w = 240, h = 180;
    std::vector<std::uint32_t> palette;
    for (unsigned i = 0; i < 16; ++i)
        palette.push_back(PixelBuffer::rgb(i * 16, 255 - i * 16, i * 5));
    Picture expected{w, h, std::vector<std::uint32_t>(w * h)};
    std::vector<std::uint8_t> rle;
    for (int y = 0; y < h; ++y) { // y counts from the bottom, as stored
        for (int x = 0; x < w; x += 10) {
            // Each 10-pixel run is one RLE4 pair whose two nibbles hold the same index. A row is
            // 24 runs ended by an end-of-line, and stored row y lands at row h - 1 - y.
            unsigned index = (x / 10 + y / 9) % 16;
            rle.insert(rle.end(), {10, std::uint8_t(index << 4 | index)});
            for (int i = 0; i < 10; ++i)
                expected.pixels[(h - 1 - y) * w + x + i] = palette[index];
        }
        rle.insert(rle.end(), {0, 0});
    }
    rle.insert(rle.end(), {0, 1});
    auto file = makeBmp(BmpLayout{64, w, h, 4, 2, palette, {}, rle});
    // The 14-byte file header plus the 64-byte info header make 78. Sixteen 4-byte entries put the
    // pixels at 142, which fits in this low byte.
    ASSERT_EQ(file[10], 78 + 64);
    EXPECT_TRUE(samePixels(decode(file), expected));
}

TEST(BmpReader, RefusesMalformedFiles) {
    auto base = [](auto change) {
        // A 2 x 2, 8-bit file with two colours. Each case below changes one thing about it.
        BmpLayout s{40, 2, 2, 8, 0, {kRed, kGreen}, {}, {0, 1, 0, 0, 1, 0, 0, 0}};
        change(s);
        return makeBmp(s);
    };
    auto rle = [](int w, int h, std::vector<std::uint8_t> data) {
        return makeBmp(BmpLayout{40, w, h, 8, 1, {kRed}, {}, std::move(data)});
    };
    // One array entry at offset at, holding a 1 x 1 bitmap and pointing to next.
    auto entry = [](std::size_t at, std::uint32_t next) {
        auto b = makeBmp(BmpLayout{64, 1, 1, 8, 0, {kRed}, {}, {0, 0, 0, 0}}, at + 14);
        return ByteWriter().text("BA").u32le(40).u32le(next).u16le(0).u16le(0).append(b).bytes;
    };
    const std::size_t second = entry(0, 0).size();
    // The second entry points at its own offset.
    auto loop = ByteWriter().append(entry(0, second)).append(entry(second, second)).bytes;
    auto noBitmap = entry(0, 0);
    // Renames the inner bitmap's "BM" so the array holds an entry but no bitmap.
    noBitmap[14] = 'C';
    noBitmap[15] = 'I';

    auto truncated = base([](BmpLayout&) {});
    // Drops 5 of the 8 pixel bytes.
    truncated.resize(truncated.size() - 5);
    auto shortPalette = base([](BmpLayout&) {});
    // Keeps the headers and 5 of the 8 palette bytes.
    shortPalette.resize(14 + 40 + 5);

    // Each case gives a label, the bytes, and text the refusal must carry. Pixel limits: 65536 x
    // 32768 and 40000 x 40000 are refused as too large, while 8000 x 8000 passes that check but
    // its two-byte stream cannot fill it. In the delta cases, dx 5 passes a width of 4 and dy 3
    // passes a height of 2. The absolute run announces 4 bytes but holds 2.
    expectRefused(
        decode,
        {
            {"empty", {}, "truncated"},
            {"header cut", {'B', 'M', 1, 0, 0, 0}, "truncated"},
            {"not a bitmap", {'G', 'I', 'F', '8', '9', 'a'}, "not a bitmap"},
            {"unknown header size", base([](BmpLayout& s) { s.infoSize = 8; }), "header size"},
            {"7 bits", base([](BmpLayout& s) { s.bpp = 7; }), "bits per pixel"},
            {"RLE8 at 4 bits", base([](BmpLayout& s) { s.bpp = 4, s.compression = 1; }),
             "bits per"},
            {"no pixels", base([](BmpLayout& s) { s.width = 0; }), "no pixels"},
            {"negative width", base([](BmpLayout& s) { s.width = -2; }), "negative"},
            {"pixels cut", truncated, "truncated"},
            {"palette cut", shortPalette, "truncated"},
            {"above the pixel limit",
             base([](BmpLayout& s) { s.width = 1 << 16, s.height = 1 << 15; }), "too large"},
            {"RLE above the pixel limit", rle(40000, 40000, {0, 1}), "too large"},
            {"RLE too short for its size", rle(8000, 8000, {0, 1}), "too short"},
            {"RLE delta right of the image", rle(4, 2, {0, 2, 5, 0, 0, 1}), "delta"},
            {"RLE delta below the image", rle(4, 2, {0, 2, 0, 3, 0, 1}), "delta"},
            {"RLE stream cut", rle(4, 2, {4, 0, 0, 0, 2, 0}), "truncated"},
            {"RLE absolute run cut", rle(4, 1, {0, 4, 1, 2}), "truncated"},
            {"array points at itself", loop, "backwards"},
            {"array without a bitmap", noBitmap, "no bitmap"},
        });
}
