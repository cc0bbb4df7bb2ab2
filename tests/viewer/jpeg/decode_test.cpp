// Decoded pixels against djpeg's decoding of the same file, through the
// bottom-up blue, green, red block and the platform bitmap made from it.

#include "platform/base/pixelbuffer.h"
#include "platform/gpi/igbitmap.h"
#include "tests/viewer/jpeg/jpegfiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace jpegtest;
using imagetesting::drawPicture;
using imagetesting::samePixels;

namespace {

class JpegDecodeTest : public ::testing::Test {
protected:
    // Writes the file and decodes it; every decode borrows and returns one
    // presentation space and shows no box.
    std::unique_ptr<IGBitmap> decode(const Bytes& bytes, const std::string& name = "image.jpg") {
        path = dir.path(name);
        imagetesting::writeBytes(path, bytes);
        TestOwner owner;
        std::unique_ptr<IGBitmap> bitmap(jpegdecoder::readJPEGFile(owner, path.c_str()));
        EXPECT_TRUE(owner.boxes.empty());
        EXPECT_EQ(owner.loans, 1);
        EXPECT_EQ(owner.spacesOut, 0);
        return bitmap;
    }

    imagetesting::TempDir dir;
    std::string path;
};

} // namespace

TEST(JpegRowLength, PadsThreeBytesAPixelToFour) {
    const unsigned long long want[] = {4, 8, 12, 12, 16, 20, 24};
    for (int width = 1; width <= 7; ++width)
        EXPECT_EQ(jpegdecoder::rowLength(width), want[width - 1]) << width;
}

// Every padding of a row, every tail the row copy leaves after its steps of
// five pixels, and images one row high, where a wrong row length or row order
// shifts or flips the picture.
TEST_F(JpegDecodeTest, NarrowImagesMatchDjpeg) {
    for (int height : {1, 2, 10})
        for (int width = 1; width <= 12; ++width) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            auto bitmap = decode(compress(drawPicture(width, height), {Coding::ycc444}));
            ASSERT_TRUE(bitmap);
            EXPECT_TRUE(samePixels(bitmap->pixels(), djpeg(path)));
        }
}

TEST_F(JpegDecodeTest, CodingsMatchDjpeg) {
    struct Case {
        const char* name;
        Options options;
    } cases[] = {
        {"baseline 4:2:0", {Coding::ycc420}},
        {"baseline 4:2:2", {Coding::ycc422}},
        {"baseline 4:4:4", {Coding::ycc444}},
        {"progressive 4:2:0", {Coding::ycc420, true}},
        {"restart markers", {Coding::ycc420, false, 1}},
        {"progressive with restarts", {Coding::ycc422, true, 2}},
        {"RGB coded", {Coding::rgb}},
        {"greyscale", {Coding::grey}},
        {"progressive greyscale", {Coding::grey, true}},
        {"CMYK", {Coding::cmyk}},
        {"YCCK", {Coding::ycck}},
    };
    // Odd sizes leave partial blocks at the right and at the bottom.
    const Picture picture = drawPicture(61, 37);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bitmap = decode(compress(picture, c.options));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->size(), ISize(61, 37));
        EXPECT_TRUE(samePixels(bitmap->pixels(), djpeg(path)));
    }
}

TEST_F(JpegDecodeTest, RedStaysRed) {
    Picture red{16, 8, std::vector<std::uint32_t>(16 * 8, PixelBuffer::rgb(255, 0, 0))};
    for (Coding coding : {Coding::ycc420, Coding::rgb}) {
        auto bitmap = decode(compress(red, {coding, false, 0, 100}));
        ASSERT_TRUE(bitmap);
        for (std::uint32_t px : {bitmap->pixels().at(0, 0), bitmap->pixels().at(15, 7)}) {
            EXPECT_GE(PixelBuffer::red(px), 250) << std::hex << px;
            EXPECT_LE(PixelBuffer::green(px), 5) << std::hex << px;
            EXPECT_LE(PixelBuffer::blue(px), 5) << std::hex << px;
        }
    }
}

TEST_F(JpegDecodeTest, ExtensionPlaysNoPart) {
    auto bitmap = decode(compress(drawPicture(9, 5)), "PHOTO.BMP");
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(samePixels(bitmap->pixels(), djpeg(path)));
}

TEST_F(JpegDecodeTest, FileCutOffInImageDataGivesFullSizeAndOneWarning) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        Bytes bytes = compress(drawPicture(640, 480), {Coding::ycc420, progressive});
        bytes.resize(bytes.size() * 2 / 3);
        StderrCapture err;
        auto bitmap = decode(bytes);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->size(), ISize(640, 480));
        EXPECT_EQ(err.lines(), 1) << err.text();
    }
}
