/*
 * Tests the XBM reader on C source text. Bitmaps written by netpbm and ImageMagick must decode as
 * xbmtopbm decodes them. Hand-written texts check comments, decimal and octal values, names
 * holding 0x, and X10's 16-bit words. Malformed texts must be refused with a telling message.
 */
#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

// Black for a set bit and white for a clear one, as the expected pictures use them.
constexpr std::uint32_t B = 0xFF000000, W = 0xFFFFFFFF;

PixelBuffer decode(const std::string& text) {
    return platform::imageio::readXbm(std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace

TEST(XbmReader, MatchesToolsOwnDecoding) {
    // The two-colour picture is first thresholded to a PBM, since XBM holds one bit a pixel.
    const std::string toPbm = "ppmtopgm {in} | pgmtopbm -threshold";
    const std::string xbmtopbm = "xbmtopbm {out} > {ref}";
    const std::string writers[] = {
        toPbm + " | pbmtoxbm > {out}",
        toPbm + " | pbmtoxbm -name im0x1 > {out}", // a name holding "0x"
        toPbm + " | pbmtox10bm > {out}",           // 16-bit words
        "convert {in} XBM:{out}",
    };
    for (const std::string& write : writers)
        EXPECT_TRUE(matchesTool(drawPicture(37, 23, 2), "xbm", write, xbmtopbm)) << write;
}

// Bits go least significant first and each row starts a new value: 5 is binary 101, so B W B, and
// octal 002 gives W B W.
TEST(XbmReader, ReadsTheCForms) {
    // Comments, hot spot, decimal and octal values, a name with 0x in it and
    // no comma after the last value.
    EXPECT_TRUE(samePixels(decode("/* a 0x12 comment */\n"
                                  "#define a0xb_width 3 // three\n"
                                  "#define a0xb_height 2\n"
                                  "#define a0xb_x_hot 1\n"
                                  "static unsigned char a0xb_bits[] = { 5, 002 };\n"),
                           Picture{3, 2, {B, W, B, W, B, W}}));
    // X10: 16-bit words, so 20 pixels take two words a row.
    Picture x10{20, 1, std::vector<std::uint32_t>(20, W)};
    // 0x8001 sets bits 0 and 15, so pixels 0 and 15; the second word's 0x0008 sets bit 3, pixel 16
    // + 3 = 19.
    x10.pixels[0] = x10.pixels[15] = x10.pixels[19] = B;
    EXPECT_TRUE(samePixels(decode("#define w_width 20\n#define w_height 1\n"
                                  "static short w_bits[] = {0x8001, 0x0008, };\n"),
                           x10));
}

TEST(XbmReader, RefusesMalformedFiles) {
    const std::string size = "#define i_width 8\n#define i_height 2\n";
    auto bytes = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    // 100000 × 100000 must exceed the pixel limit; 4000 × 4000 is within it but needs far more
    // values than the one given.
    const std::string big = "#define i_width 100000\n#define i_height 100000\nchar i_bits[] = {0};";
    const std::string tall = "#define i_width 4000\n#define i_height 4000\nchar i_bits[] = {0};";
    expectRefused(
        platform::imageio::readXbm,
        {
            {"empty", {}, "no bits array"},
            {"no array", bytes(size), "no bits array"},
            {"no height", bytes("#define i_width 8\nstatic char i_bits[] = {0x00};"), "missing"},
            {"no pixels", bytes("#define i_width 0\n#define i_height 2\nchar i_bits[] = {0};"),
             "no pixels"},
            {"values missing", bytes(size + "static char i_bits[] = {0x01};"), "truncated"},
            {"array not closed", bytes(size + "static char i_bits[] = {0x01,"), "truncated"},
            {"not a number", bytes(size + "static char i_bits[] = {0x01, zz};"), "numbers"},
            {"no comma", bytes(size + "static char i_bits[] = {0x01 0x02};"), "truncated"},
            {"above the pixel limit", bytes(big), "too large"},
            {"too short for its size", bytes(tall), "truncated"},
        });
}
