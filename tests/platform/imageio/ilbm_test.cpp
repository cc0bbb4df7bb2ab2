/*
 * Builds small IFF files byte by byte and checks readIlbm three ways: against netpbm's own
 * decoding, against hand-traced pixels for half-bright, hold-and-modify, chunky PBM and mask
 * planes, and against malformed files whose refusal text must name the fault. form wraps the
 * chunks that bmhd, cmap and camg build, and decode is the function handed to expectRefused.
 */
#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

struct Chunk {
    std::string id;
    std::vector<std::uint8_t> data;
};

// The FORM size is first written as 0, then patched at offset 4 to the total less the 8 bytes of
// id and size. A chunk of 3 bytes gets one pad byte so the next chunk starts on an even offset,
// while its size field still says 3.
std::vector<std::uint8_t> form(const std::string& type, const std::vector<Chunk>& chunks) {
    ByteWriter w;
    w.text("FORM").u32be(0).text(type);
    for (const Chunk& c : chunks) {
        w.text(c.id).u32be(std::uint32_t(c.data.size())).append(c.data);
        if (c.data.size() & 1)
            w.u8(0);
    }
    return w.put32be(4, std::uint32_t(w.size() - 8)).bytes;
}

Chunk bmhd(int width, int height, unsigned planes, unsigned masking, unsigned compression) {
    ByteWriter w;
    // Width and height appear again at the end of the chunk; planes, masking and compression are
    // the bytes the tests below vary.
    w.u16be(width).u16be(height).u16be(0).u16be(0).u8(planes).u8(masking).u8(compression).u8(0);
    w.u16be(0).u8(10).u8(11).u16be(width).u16be(height);
    return {"BMHD", w.bytes};
}

Chunk cmap(const std::vector<std::uint32_t>& colours) {
    ByteWriter w;
    for (std::uint32_t c : colours)
        w.u8(PixelBuffer::red(c)).u8(PixelBuffer::green(c)).u8(PixelBuffer::blue(c));
    return {"CMAP", w.bytes};
}

Chunk camg(std::uint32_t mode) {
    return {"CAMG", ByteWriter().u32be(mode).bytes};
}

PixelBuffer decode(const std::vector<std::uint8_t>& file) {
    return platform::imageio::readIlbm(file);
}

} // namespace

TEST(IlbmReader, MatchesToolsOwnDecoding) {
    // Each writer command turns a 37 x 23 picture into an IFF file, and ilbmtoppm gives the
    // reference the reader must match; with exact set, that reference must first equal the drawn
    // picture.
    const std::string ilbmtoppm = "ilbmtoppm {out} > {ref}";
    struct Case {
        int colours;
        std::string write;
        bool exact;
        int tolerance = 0;
    } cases[] = {
        {2, "ppmtoilbm {in} > {out}", true},                // 1 plane
        {16, "ppmtoilbm {in} > {out}", true},               // 4 planes, ByteRun1
        {16, "ppmtoilbm -nocompress {in} > {out}", true},   // 4 planes, raw
        {200, "ppmtoilbm -maxplanes 8 {in} > {out}", true}, // 8 planes
        {0, "ppmtoilbm {in} > {out}", true},                // 24 planes
        // Hold and modify: netpbm widens a modified channel by shifting it,
        // this reader by repeating its top bits as everywhere else.
        {0, "ppmtoilbm -ham6 {in} > {out}", false, 15},
        {0, "ppmtoilbm -ham8 {in} > {out}", false, 3},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(matchesTool(drawPicture(37, 23, c.colours), "iff", c.write, ilbmtoppm, c.exact,
                                c.tolerance))
            << c.write << " with " << c.colours << " colours";
}

TEST(IlbmReader, ExtraHalfBrightDoublesThePalette) {
    std::vector<std::uint32_t> colours(32, 0xFF000000);
    colours[1] = PixelBuffer::rgb(200, 100, 50);
    // Two pixels of 6 planes: index 1, and 33 (1 with the half-bright bit).
    std::vector<std::uint8_t> body = {0xC0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0};
    // A row of 2 pixels takes 2 bytes in each of the 6 planes. 0xC0 in plane 0 sets bit 0 of both
    // pixels, and 0x40 in plane 5 sets bit 5 of the second, so it gets index 33: colour 1 halved,
    // 200,100,50 to 100,50,25.
    auto file = form("ILBM", {bmhd(2, 1, 6, 0, 0), camg(0x80), cmap(colours), {"BODY", body}});
    EXPECT_TRUE(samePixels(decode(file), Picture{2, 1, {0xFFC86432, 0xFF643219}}));
}

TEST(IlbmReader, HoldAndModifyChangesOneChannelOfTheLeftPixel) {
    // HAM6: colour 1, then red 15, green 8 and blue 0 in turn.
    std::vector<std::uint8_t> body = {0xC0, 0, 0x40, 0, 0x40, 0, 0x60, 0, 0x30, 0, 0x60, 0};
    // Pixel 1 has bits in planes 0 to 3 (value 15) and in plane 5; pixel 2 in plane 3 (value 8)
    // and in planes 4 and 5; pixel 3 in plane 4 only (value 0). The 4-bit values widen by
    // repetition, 15 to 0xFF and 8 to 0x88.
    auto file = form(
        "ILBM", {bmhd(4, 1, 6, 0, 0), camg(0x800), cmap({0xFF000000, 0xFF112233}), {"BODY", body}});
    EXPECT_TRUE(
        samePixels(decode(file), Picture{4, 1, {0xFF112233, 0xFFFF2233, 0xFFFF8833, 0xFFFF8800}}));
}

TEST(IlbmReader, ChunkyPbmAndMaskPlane) {
    const std::vector<std::uint32_t> colours = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    // PBM rows are padded to an even number of bytes: 3 pixels take 4.
    // ByteRun1: 4 literals, a no-op, then a run of 4.
    std::vector<std::uint8_t> chunky = {3, 1, 2, 3, 0, 0x80, 0xFD, 2};
    auto pbm = form("PBM ", {bmhd(3, 2, 8, 0, 1), cmap(colours), {"BODY", chunky}});
    EXPECT_TRUE(samePixels(decode(pbm), Picture{3,
                                                2,
                                                {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, //
                                                 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}}));
    // A mask plane follows the bit planes of each row and is no colour.
    std::vector<std::uint8_t> masked = {0x80, 0, 0xFF, 0xFF, 0x40, 0, 0xFF, 0xFF};
    // With masking 1, each row holds 2 bytes of its single plane and then 2 bytes of mask.
    // Although the mask bytes are all ones, 0x80 and 0x40 alone set index 1, red.
    auto ilbm = form("ILBM", {bmhd(2, 2, 1, 1, 0), cmap(colours), {"BODY", masked}});
    EXPECT_TRUE(samePixels(decode(ilbm), Picture{2,
                                                 2,
                                                 {0xFFFF0000, 0xFF000000, //
                                                  0xFF000000, 0xFFFF0000}}));
}

TEST(IlbmReader, RefusesMalformedFiles) {
    const Chunk body{"BODY", std::vector<std::uint8_t>(8, 0)};
    // 16 pixels of 1 plane take 2 bytes a row, so 4 rows need 8 bytes, and this body holds 4.
    auto bodyCut = form("ILBM", {bmhd(16, 4, 1, 0, 0), {"BODY", {0, 0, 0, 0}}});
    auto cmapCut = form("ILBM", {bmhd(16, 4, 1, 0, 0), cmap({0xFF000000, 0xFFFFFFFF})});
    // Two colours make 6 bytes, an even count, so the CMAP ends the file; dropping 2 bytes leaves
    // 4 of its 6.
    cmapCut.resize(cmapCut.size() - 2);
    // 0xF0 starts a ByteRun1 run, but the file holds no byte for it to repeat.
    auto runCut = form("ILBM", {bmhd(16, 1, 1, 0, 1), {"BODY", {0xF0}}});
    expectRefused(
        decode,
        {
            {"empty", {}, "truncated"},
            {"not IFF", {'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}, "not an IFF"},
            {"a sound", form("8SVX", {}), "ILBM or PBM"},
            {"no BMHD", form("ILBM", {body}), "BMHD"},
            {"short BMHD", form("ILBM", {{"BMHD", {0, 1, 0, 1}}, body}), "BMHD"},
            {"no BODY", form("ILBM", {bmhd(2, 2, 1, 0, 0)}), "BODY"},
            {"unknown compression", form("ILBM", {bmhd(2, 2, 1, 0, 2), body}), "compression"},
            {"9 planes", form("ILBM", {bmhd(2, 2, 9, 0, 0), body}), "bit planes"},
            {"PBM of 4 planes", form("PBM ", {bmhd(2, 2, 4, 0, 0), body}), "bit planes"},
            {"BODY cut", bodyCut, "truncated"},
            {"ByteRun1 cut", runCut, "truncated"},
            {"CMAP cut", cmapCut, "truncated"},
            {"no pixels", form("ILBM", {bmhd(0, 2, 1, 0, 0), body}), "no pixels"},
            {"above the pixel limit", form("ILBM", {bmhd(65535, 65535, 1, 0, 1), body}),
             "too large"},
            {"too short for its size", form("ILBM", {bmhd(10000, 10000, 1, 0, 1), body}),
             "too short"},
        });
}
