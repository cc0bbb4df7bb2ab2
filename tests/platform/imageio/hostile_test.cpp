// Headers that claim more than a file holds, and files cut short: each reader
// refuses them with a text that says what is wrong, before it allocates
// anything of the claimed size.

#include "imagetesting.h"

#include "platform/imageio/readers.h"

#include <gtest/gtest.h>

using namespace imagetesting;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file a tool wrote from a picture of 37 x 23 pixels and colours colours.
Bytes toolFile(const std::string& command, int colours) {
    TempDir dir;
    writePpm(dir.path("in.ppm"), drawPicture(37, 23, colours));
    EXPECT_TRUE(run(command + " '" + dir.path("in.ppm") + "' > '" + dir.path("out") + "'"));
    return readBytes(dir.path("out"));
}

Bytes cut(const Bytes& file, std::size_t length) {
    return Bytes(file.begin(), file.begin() + std::min(length, file.size()));
}

} // namespace

TEST(HostileFiles, BmpAndPcxHeadersAlone) {
    // 65536 x 32768: 2^31 pixels in a header of 54 bytes.
    ByteWriter bmp;
    bmp.text("BM").u32le(54).u32le(0).u32le(54);
    bmp.u32le(40).u32le(65536).u32le(32768).u16le(1).u16le(24).u32le(0).fill(20, 0);
    expectRefused(platform::imageio::readBmp, {{"BMP of 2^31 pixels", bmp.bytes, "too large"}});

    auto pcx = [](unsigned bits, unsigned planes) {
        ByteWriter w;
        w.u8(0x0A).u8(5).u8(1).u8(bits).u16le(0).u16le(0).u16le(36).u16le(22).fill(4, 0);
        w.fill(48, 0).u8(0).u8(planes).u16le(38).u16le(1);
        return w.fill(128 - w.size(), 0).bytes;
    };
    expectRefused(platform::imageio::readPcx, {
                                                  {"PCX header of 8 bits", pcx(8, 1), "palette"},
                                                  {"PCX header of 24 bits", pcx(8, 3), "truncated"},
                                                  {"PCX header of 4 bits", pcx(1, 4), "truncated"},
                                              });
}

TEST(HostileFiles, GifCutAnywhere) {
    const Bytes gif = toolFile("ppmtogif", 200);
    ASSERT_EQ(gif.back(), 0x3B);
    std::vector<Refusal> cases;
    // Within the screen, the colour table, the image's header, its data and
    // its last block's end.
    for (std::size_t length :
         {std::size_t(10), std::size_t(100), std::size_t(800), gif.size() / 2, gif.size() - 2})
        cases.push_back({"cut at " + std::to_string(length), cut(gif, length), "truncated"});
    expectRefused(platform::imageio::readGif, cases);
    // The trailer alone is no part of the image.
    EXPECT_EQ(platform::imageio::readGif(cut(gif, gif.size() - 1)).width(), 37);
}

TEST(HostileFiles, PcxCutInItsDataOrItsPalette) {
    const Bytes pcx = toolFile("ppmtopcx", 200);
    ASSERT_EQ(pcx[pcx.size() - 769], 0x0C);
    expectRefused(platform::imageio::readPcx,
                  {
                      {"cut in the header", cut(pcx, 100), "truncated"},
                      {"cut in the data", cut(pcx, 300), "palette"},
                      {"palette cut", cut(pcx, pcx.size() - 1), "palette"},
                      {"palette marker cut", cut(pcx, pcx.size() - 768), "palette"},
                  });
    // The palette in place, but data missing before it.
    Bytes gap(pcx.begin(), pcx.begin() + 200);
    gap.insert(gap.end(), pcx.end() - 769, pcx.end());
    expectRefused(platform::imageio::readPcx, {{"data cut before the palette", gap, "truncated"}});
}

TEST(HostileFiles, TiffWhoseColourMapLiesPastTheEnd) {
    const Bytes tiff = toolFile("pnmtotiff -none", 200);
    ASSERT_EQ(platform::imageio::readTiff(tiff).width(), 37);
    // netpbm writes the tags' data behind the image: the colour map is near the end.
    expectRefused(platform::imageio::readTiff,
                  {{"colour map cut", cut(tiff, tiff.size() - 600), "lies past the end"}});
}
