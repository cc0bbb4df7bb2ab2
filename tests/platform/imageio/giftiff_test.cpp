#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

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
