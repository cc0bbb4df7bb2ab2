#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace imagetesting;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kBlue = 0xFF0000FF,
                        kWhite = 0xFFFFFFFF;

// 2 x 1, a global table of red and green and a local one of blue and white;
// the pixels are indices 0 and 1 (LZW codes clear, 0, 1, end). With
// transparent, index 1 is marked transparent.
std::vector<std::uint8_t> tinyGif(bool transparent) {
    ByteWriter w;
    w.text("GIF89a").u16le(2).u16le(1).u8(0x80).u8(0).u8(0);
    w.u8(255).u8(0).u8(0).u8(0).u8(255).u8(0);
    if (transparent)
        w.u8(0x21).u8(0xF9).u8(4).u8(1).u16le(0).u8(1).u8(0);
    w.u8(0x2C).u16le(0).u16le(0).u16le(2).u16le(1).u8(0x80);
    w.u8(0).u8(0).u8(255).u8(255).u8(255).u8(255);
    w.u8(2).u8(2).u8(0x44).u8(0x0A).u8(0);
    return w.u8(0x3B).bytes;
}

// LZW codes of values at codeSize, as GIF encoders write them: a clear code
// first, the code width growing with the table, and at a full table a clear
// code or (clearWhenFull false) no new strings. In sub-blocks, with the
// terminator.
std::vector<std::uint8_t> gifData(const std::vector<unsigned>& values, unsigned codeSize,
                                  bool clearWhenFull = true) {
    const unsigned clear = 1u << codeSize;
    unsigned width = codeSize + 1, next = clear + 2;
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    unsigned count = 0;
    auto emit = [&](unsigned code) {
        bits |= code << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8)
            bytes.push_back(std::uint8_t(bits));
        // Wider codes from when the decoder's table, one string behind, reaches the width.
        if (next >= (1u << width) && width < 12)
            ++width;
    };
    std::map<std::pair<unsigned, unsigned>, unsigned> table;
    emit(clear);
    unsigned current = values.at(0);
    for (std::size_t i = 1; i < values.size(); ++i) {
        const auto key = std::make_pair(current, values[i]);
        if (auto found = table.find(key); found != table.end()) {
            current = found->second;
            continue;
        }
        emit(current);
        if (next < 4096)
            table[key] = next++;
        else if (clearWhenFull) {
            emit(clear);
            table.clear();
            width = codeSize + 1;
            next = clear + 2;
        }
        current = values[i];
    }
    emit(current);
    emit(clear + 1);
    if (count)
        bytes.push_back(std::uint8_t(bits));
    ByteWriter w;
    w.u8(codeSize);
    for (std::size_t at = 0; at < bytes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, bytes.size() - at);
        w.u8(unsigned(n))
            .append(std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + n));
    }
    return w.u8(0).bytes;
}

// A GIF89a of one image at (left, top) on its screen; without a table,
// sizeField is the screen's table size field all the same.
struct GifLayout {
    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<std::uint32_t> table; // the screen's, 2 to 256 entries
    unsigned sizeField = 0;
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<std::uint8_t> data; // from gifData
};

std::vector<std::uint8_t> makeGif(const GifLayout& g) {
    ByteWriter w;
    w.text("GIF89a").u16le(g.screenWidth).u16le(g.screenHeight);
    unsigned field = g.sizeField;
    while (!g.table.empty() && (2u << field) < g.table.size())
        ++field;
    w.u8((g.table.empty() ? 0 : 0x80) | field).u8(0).u8(0);
    for (std::size_t i = 0; !g.table.empty() && i < (2u << field); ++i) {
        const std::uint32_t c = i < g.table.size() ? g.table[i] : 0;
        w.u8(PixelBuffer::red(c)).u8(PixelBuffer::green(c)).u8(PixelBuffer::blue(c));
    }
    w.u8(0x2C).u16le(g.left).u16le(g.top).u16le(g.width).u16le(g.height).u8(0);
    return w.append(g.data).u8(0x3B).bytes;
}

std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& file, std::size_t length) {
    return std::vector<std::uint8_t>(file.begin(), file.begin() + length);
}

} // namespace

TEST(GifReader, MatchesToolsOwnDecoding) {
    const std::string magick = "convert '{out}[0]' ppm:{ref}";
    struct Case {
        int colours;
        std::string write;
        bool exact;
    } cases[] = {
        {200, "ppmtogif {in} > {out}", true},
        {200, "ppmtogif -interlace {in} > {out}", true},
        {16, "convert {in} GIF:{out}", true},
        // Of an animation the first image counts.
        {16, "convert {in} \\( {in} -negate \\) GIF:{out}", true},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(matchesTool(drawPicture(37, 23, c.colours), "gif", c.write, magick, c.exact))
            << c.write;
}

TEST(GifReader, LocalColourTableAndTransparentIndex) {
    // A transparent pixel keeps its table colour: the bitmap has no alpha.
    for (bool transparent : {false, true})
        EXPECT_TRUE(samePixels(platform::imageio::readGif(tinyGif(transparent)),
                               Picture{2, 1, {kBlue, kWhite}}))
            << transparent;
}

TEST(GifReader, EveryCodeSizeTheTableHasRoomFor) {
    // 200 x 150 values of a generator: enough strings to fill the table at
    // every code size, which the encoder answers with a clear code or by
    // adding no more strings.
    const int w = 200, h = 150;
    std::vector<std::uint32_t> colours;
    for (unsigned i = 0; i < 16; ++i)
        colours.push_back(PixelBuffer::rgb(i * 16, 255 - i * 8, (i * 97) % 256));
    for (unsigned codeSize = 2; codeSize <= 11; ++codeSize)
        for (bool clearWhenFull : {true, false}) {
            std::vector<unsigned> values;
            Picture expected{w, h, {}};
            std::uint32_t seed = 1;
            for (int i = 0; i < w * h; ++i) {
                seed = seed * 1103515245u + 12345u;
                values.push_back((seed >> 16) % std::min(16u, 1u << codeSize));
                expected.pixels.push_back(colours[values.back()]);
            }
            auto gif =
                makeGif({w, h, colours, 0, 0, 0, w, h, gifData(values, codeSize, clearWhenFull)});
            const std::string label =
                "code size " + std::to_string(codeSize) + (clearWhenFull ? "" : ", full table");
            EXPECT_TRUE(toolDecodes(gif, "gif", "giftopnm {out} > {ref}", expected)) << label;
            EXPECT_TRUE(samePixels(platform::imageio::readGif(gif), expected)) << label;
        }
}

TEST(GifReader, WithoutAnyTableShowsGreyStepsAsManyAsTheScreenDeclares) {
    const std::uint32_t kGrey1 = 0xFF555555, kGrey2 = 0xFFAAAAAA;
    struct Case {
        unsigned sizeField;
        std::vector<unsigned> values;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {0, {0, 1, 1, 0}, {kBlack, kWhite, kWhite, kBlack}},
        {1, {0, 1, 2, 3}, {kBlack, kGrey1, kGrey2, kWhite}},
        // Each index its own level; an index past the table is black.
        {7, {0, 1, 128, 255}, {kBlack, 0xFF010101, 0xFF808080, kWhite}},
        {0, {1, 2, 3, 1}, {kWhite, kBlack, kBlack, kWhite}},
    };
    for (const Case& c : cases) {
        GifLayout g{4, 1, {}, c.sizeField, 0, 0, 4, 1, gifData(c.values, 8)};
        EXPECT_TRUE(samePixels(platform::imageio::readGif(makeGif(g)), Picture{4, 1, c.expected}))
            << c.sizeField;
    }
}

TEST(GifReader, ImagePlacedOnABlackScreen) {
    // A 2 x 1 image at (1, 1) of a 4 x 3 screen, and one reaching past the
    // screen's right edge, which widens it.
    const std::uint32_t k = kBlack;
    GifLayout inside{4, 3, {kRed, kBlue}, 0, 1, 1, 2, 1, gifData({0, 1}, 2)};
    EXPECT_TRUE(samePixels(platform::imageio::readGif(makeGif(inside)),
                           Picture{4, 3, {k, k, k, k, k, kRed, kBlue, k, k, k, k, k}}));
    GifLayout beyond{2, 2, {kRed, kBlue}, 0, 1, 0, 2, 1, gifData({1, 0}, 2)};
    EXPECT_TRUE(samePixels(platform::imageio::readGif(makeGif(beyond)),
                           Picture{3, 2, {k, kBlue, kRed, k, k, k}}));
}

TEST(GifReader, RefusalsSayWhatIsWrong) {
    auto gif = [](GifLayout g) { return makeGif(g); };
    const std::vector<std::uint32_t> two = {kBlue, kWhite};
    auto withCodeSize = [&](unsigned size) {
        auto data = gifData({0, 1}, 2);
        data[0] = std::uint8_t(size);
        return gif({2, 1, two, 0, 0, 0, 2, 1, data});
    };
    // Codes of 3 bits from the lowest: clear (4), 0, then 7, which no string
    // has yet; and clear, 0, end (5), one value for an image of two.
    const std::vector<std::uint8_t> undefined = {2, 2, 0xC4, 0x01, 0};
    const std::vector<std::uint8_t> short_ = {2, 2, 0x44, 0x01, 0};
    expectRefused(platform::imageio::readGif,
                  {
                      {"code size 1", withCodeSize(1), "code size 1 is outside 2 to 11"},
                      {"code size 12", withCodeSize(12), "code size 12 is outside 2 to 11"},
                      {"image 0 wide", gif({2, 1, two, 0, 0, 0, 0, 1, gifData({0}, 2)}),
                       "damaged: the image has no pixels"},
                      {"image 0 high", gif({2, 1, two, 0, 0, 0, 2, 0, gifData({0}, 2)}),
                       "damaged: the image has no pixels"},
                      {"undefined code", gif({2, 1, two, 0, 0, 0, 2, 1, undefined}), "defective"},
                      {"data ends early", gif({2, 1, two, 0, 0, 0, 2, 1, short_}),
                       "the image data ends before the image does"},
                  });
}

TEST(TiffReader, MatchesToolsOwnDecoding) {
    const std::string tifftopnm = "tifftopnm {out} > {ref} 2>/dev/null";
    const std::string magick = "convert {out} -depth 8 ppm:{ref}";
    struct Case {
        int colours;
        std::string write;
        std::string reference;
        bool exact;
        int tolerance = 0;
    } cases[] = {
        {0, "pnmtotiff -none {in} > {out}", tifftopnm, true},
        {0, "pnmtotiff -packbits {in} > {out}", tifftopnm, true},
        {0, "pnmtotiff -lzw {in} > {out}", tifftopnm, true},
        {0, "pnmtotiff -flate {in} > {out}", tifftopnm, true},
        {200, "pnmtotiff {in} > {out}", tifftopnm, true},           // palette
        {0, "ppmtopgm {in} | pnmtotiff > {out}", tifftopnm, false}, // grey
        {2, "ppmtopgm {in} | pgmtopbm -threshold | pnmtotiff > {out}", tifftopnm, true},
        {0, "convert {in} -define tiff:tile-geometry=16x16 TIFF:{out}", magick, true},
        {200, "convert {in} -type Palette -define tiff:tile-geometry=16x16 TIFF:{out}", magick,
         true},
        {0, "convert {in} -depth 16 TIFF:{out}", magick, true},
        // Lossy: decoders may round their inverse transform differently.
        {0, "convert {in} -compress JPEG TIFF:{out}", magick, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(matchesTool(drawPicture(37, 23, c.colours), "tif", c.write, c.reference,
                                c.exact, c.tolerance))
            << c.write;
}

TEST(TiffReader, AllEightOrientations) {
    // 3 x 2, stored as the rows a b c and d e f.
    const std::uint32_t a = kRed, b = 0xFF00FF00, c = kBlue, d = 0xFFFFFF00, e = 0xFF00FFFF,
                        f = 0xFFFF00FF;
    struct Case {
        unsigned orientation;
        int width;
        std::vector<std::uint32_t> shown;
    } cases[] = {
        {1, 3, {a, b, c, d, e, f}}, {2, 3, {c, b, a, f, e, d}}, {3, 3, {f, e, d, c, b, a}},
        {4, 3, {d, e, f, a, b, c}}, {5, 2, {a, d, b, e, c, f}}, {6, 2, {d, a, e, b, f, c}},
        {7, 2, {f, c, e, b, d, a}}, {8, 2, {c, f, b, e, a, d}},
    };
    for (const Case& k : cases) {
        TiffLayout t{.width = 3, .height = 2};
        for (std::uint32_t px : {a, b, c, d, e, f})
            t.pixels.insert(t.pixels.end(),
                            {PixelBuffer::red(px), PixelBuffer::green(px), PixelBuffer::blue(px)});
        t.shorts = {{274, {k.orientation}}};
        const auto file = makeTiff(t);
        const Picture expected{k.width, 6 / k.width, k.shown};
        EXPECT_TRUE(toolDecodes(file, "tif", "convert {out} -auto-orient ppm:{ref}", expected))
            << k.orientation;
        EXPECT_TRUE(samePixels(platform::imageio::readTiff(file), expected)) << k.orientation;
    }
}

TEST(TiffReader, TurnedFilesMatchTheTool) {
    const std::string magick = "convert {out} -auto-orient ppm:{ref}";
    for (const std::string write :
         {"convert {in} -orient RightTop TIFF:{out}",
          "convert {in} -orient LeftBottom -define tiff:tile-geometry=16x16 TIFF:{out}"})
        EXPECT_TRUE(matchesTool(drawPicture(37, 23), "tif", write, magick, false)) << write;
}

TEST(TiffReader, SixteenBitCmykMatchesTheTool) {
    // Each ink's share rounded, where the tool may truncate.
    const std::string magick = "convert {out} -auto-orient -colorspace sRGB -depth 8 ppm:{ref}";
    const std::string cmyk = "convert {in} -colorspace CMYK -depth 16 ";
    for (const std::string options :
         {"", "-compress LZW -define tiff:tile-geometry=16x16 ", "-orient RightTop "})
        EXPECT_TRUE(matchesTool(drawPicture(37, 23), "tif", cmyk + options + "TIFF:{out}", magick,
                                false, 1))
            << options;

    // The tool writes no planes: 3 x 2 of 16-bit CMYK, each ink a plane.
    TiffLayout planes{
        .width = 3, .height = 2, .bitsPerSample = 16, .samples = 4, .photometric = 5, .planar = 2};
    for (int ink = 0; ink < 4; ++ink)
        for (int i = 0; i < 6; ++i)
            planes.pixels.insert(planes.pixels.end(), {std::uint8_t(i * 37 + ink * 11),
                                                       std::uint8_t(i * 40 + ink * 60)});
    const auto file = makeTiff(planes);
    EXPECT_TRUE(toolDecodes(file, "tif", magick, pictureOf(platform::imageio::readTiff(file)), 1));
}

TEST(TiffReader, CielabShowsItsWhiteAsWhite) {
    // L*, a*, b* in 8 or 16 bits: L* over 0 to 100, a* and b* signed, in
    // 1/256 steps at 16 bits.
    auto lab = [](const std::vector<std::array<double, 3>>& colours, unsigned bits,
                  std::vector<double> white) {
        TiffLayout t{.width = int(colours.size()),
                     .height = 1,
                     .bitsPerSample = bits,
                     .photometric = 8,
                     .whitePoint = std::move(white)};
        for (const auto& [l, a, b] : colours) {
            if (bits == 8) {
                t.pixels.insert(t.pixels.end(), {std::uint8_t(std::lround(l * 2.55)),
                                                 std::uint8_t(std::int8_t(std::lround(a))),
                                                 std::uint8_t(std::int8_t(std::lround(b)))});
                continue;
            }
            for (long v : {std::lround(l * 655.35), std::lround(a * 256), std::lround(b * 256)})
                t.pixels.insert(t.pixels.end(),
                                {std::uint8_t(v & 0xFF), std::uint8_t(v >> 8 & 0xFF)});
        }
        return makeTiff(t);
    };
    // Without a white point, D50: white, grey and black, and sRGB's primaries
    // as measured from D50.
    const std::vector<std::array<double, 3>> known = {{100, 0, 0},
                                                      {50, 0, 0},
                                                      {0, 0, 0},
                                                      {54.29, 80.80, 69.89},
                                                      {87.82, -79.29, 80.99},
                                                      {29.57, 68.30, -112.03}};
    EXPECT_TRUE(samePixels(platform::imageio::readTiff(lab(known, 16, {})),
                           Picture{6, 1, {kWhite, 0xFF777777, kBlack, kRed, 0xFF00FF00, kBlue}},
                           2));

    // With D65's white point, the tool's conversion, which takes D65 for any
    // file; and 8 bits as 16 where both hold the same values.
    std::vector<std::array<double, 3>> grid;
    for (double l : {51, 102, 153, 204}) // of 255
        for (double a : {-60, -30, 0, 30, 60})
            for (double b : {-60, -30, 0, 30, 60})
                grid.push_back({l / 2.55, a, b});
    const auto file = lab(grid, 16, {0.3127, 0.3290});
    const Picture shown = pictureOf(platform::imageio::readTiff(file));
    EXPECT_TRUE(
        toolDecodes(file, "tif", "convert {out} -colorspace sRGB -depth 8 ppm:{ref}", shown, 2));
    EXPECT_TRUE(samePixels(platform::imageio::readTiff(lab(grid, 8, {0.3127, 0.3290})), shown));
}

TEST(TiffReader, RefusalsSayWhatIsWrong) {
    // libtiff can decode neither: JPEG data of 16-bit samples, and RGB of 4 bits.
    TiffLayout jpeg{.bitsPerSample = 16,
                    .samples = 4,
                    .photometric = 5,
                    .compression = 7,
                    .pixels = std::vector<std::uint8_t>(8, 0)};
    TiffLayout rgb4{.bitsPerSample = 4, .pixels = {0, 0}};
    expectRefused(platform::imageio::readTiff,
                  {
                      {"16-bit JPEG", makeTiff(jpeg),
                       "uses a form that cannot be read: JPEG compression of 16-bit samples."},
                      {"4-bit RGB", makeTiff(rgb4),
                       "uses a form that cannot be read: RGB with 4-bit samples."},
                  });
}

TEST(GifAndTiffReaders, RefuseMalformedFiles) {
    auto gif = tinyGif(false);
    auto huge = gif;
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF; // a 65535 x 65535 screen
    auto noImage = std::vector<std::uint8_t>(gif.begin(), gif.begin() + 19);
    noImage.push_back(0x3B);
    expectRefused(platform::imageio::readGif,
                  {
                      {"empty GIF", {}, "truncated"},
                      {"GIF header cut", cut(gif, 8), "truncated"},
                      {"GIF image cut", cut(gif, 30), "truncated"},
                      {"GIF above the pixel limit", huge, "too large"},
                      {"GIF without an image", noImage, "no image"},
                      {"not a GIF", {'P', 'N', 'G', ' ', 0, 0, 0, 0, 0, 0, 0}, "not a file of"},
                  });

    // A TIFF of one strip claiming 100000 x 100000 pixels.
    ByteWriter tiff;
    tiff.text("II").u16le(42).u32le(8).u16le(4);
    tiff.u16le(256).u16le(4).u32le(1).u32le(100000);
    tiff.u16le(257).u16le(4).u32le(1).u32le(100000);
    tiff.u16le(273).u16le(4).u32le(1).u32le(0);
    tiff.u16le(262).u16le(3).u32le(1).u32le(1);
    tiff.u32le(0);
    expectRefused(platform::imageio::readTiff,
                  {
                      {"empty TIFF", {}, "damaged"},
                      {"TIFF above the pixel limit", tiff.bytes, "too large"},
                      {"a GIF read as TIFF", gif, "damaged"},
                  });
}
