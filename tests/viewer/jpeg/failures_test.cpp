// The ways through the decoder that yield no bitmap: files it cannot open or
// decode, images it refuses, bitmaps the platform refuses, and a fatal error
// after the bitmap was made.

#include "platform/base/iexception.h"
#include "platform/gpi/gpidefs.h"
#include "platform/gpi/gpitesting.h"
#include "platform/gpi/igbitmap.h"
#include "tests/viewer/jpeg/jpegfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <jpeglib.h>
// jerror.h after jpeglib.h: the message codes.
#include <jerror.h>

using namespace jpegtest;
using imagetesting::drawPicture;
using platform::gpitesting::Call;

namespace {

const IMessageBox::Style kErrorBox = IMessageBox::okButton | IMessageBox::applicationModal |
                                     IMessageBox::defButton1 | IMessageBox::errorIcon |
                                     IMessageBox::moveable;

class JpegFailureTest : public ::testing::Test {
protected:
    void TearDown() override { platform::gpitesting::clearFailures(); }

    IGBitmap* decodeFile(const std::string& file) {
        StderrCapture err;
        IGBitmap* bitmap = jpegdecoder::readJPEGFile(owner, file.c_str());
        stderrText = err.text();
        stderrLines = err.lines();
        EXPECT_EQ(owner.spacesOut, 0);
        return bitmap;
    }
    IGBitmap* decode(const Bytes& bytes) {
        const std::string file = dir.path("image.jpg");
        imagetesting::writeBytes(file, bytes);
        return decodeFile(file);
    }

    imagetesting::TempDir dir;
    TestOwner owner;
    std::string stderrText;
    int stderrLines = 0;
};

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The image's height and width in its start-of-frame segment, baseline or
// progressive.
Bytes withSize(Bytes bytes, unsigned width, unsigned height) {
    for (std::size_t i = 0; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = std::uint8_t(height >> 8);
            bytes[i + 6] = std::uint8_t(height);
            bytes[i + 7] = std::uint8_t(width >> 8);
            bytes[i + 8] = std::uint8_t(width);
            return bytes;
        }
    ADD_FAILURE() << "no start of frame";
    return bytes;
}

} // namespace

TEST_F(JpegFailureTest, UndecodableFilesGiveNullWithoutBox) {
    Bytes bmp = text("BM");
    bmp.resize(70, 0);
    const Bytes baseline = compress(drawPicture(8, 8));
    const Bytes progressive = compress(drawPicture(8, 8), {Coding::ycc420, true});
    struct Case {
        const char* name;
        Bytes bytes;
        int libraryLines; // the library's own messages
    } cases[] = {
        {"bitmap file", bmp, 1},
        {"empty file", {}, 1},
        {"tables only", tablesOnly(), 1},
        {"start of image only", {0xFF, 0xD8}, 2}, // a warning, then the error
        {"two components", compress(drawPicture(8, 8), {Coding::twoComponents}), 0},
        // Refused as soon as the header is read: a progressive file would
        // otherwise have the library hold and read every coefficient first.
        {"baseline beyond the pixel limit", withSize(baseline, 33000, 33000), 0},
        {"progressive beyond the pixel limit", withSize(progressive, 33000, 33000), 0},
        {"baseline 65500 square", withSize(baseline, 65500, 65500), 0},
        {"progressive 65500 square", withSize(progressive, 65500, 65500), 0},
        // Beyond what the library reads at all.
        {"baseline 65535 square", withSize(baseline, 65535, 65535), 1},
        {"progressive 65535 square", withSize(progressive, 65535, 65535), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.bytes), nullptr);
        EXPECT_EQ(stderrLines, c.libraryLines) << stderrText;
    }
    EXPECT_TRUE(owner.boxes.empty());
    EXPECT_EQ(owner.loans, 0);
}

TEST_F(JpegFailureTest, NamedPipesAndDevicesAreNeverWaitedOn) {
    const std::string fifo = dir.path("pipe.jpg");
    imagetesting::makeFifo(fifo);
    const std::string folder = dir.path("folder.jpg");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder}) {
        SCOPED_TRACE(path);
        owner.boxes.clear();
        IGBitmap* bitmap = nullptr;
        EXPECT_TRUE(imagetesting::returnsWithoutBlocking([&] { bitmap = decodeFile(path); }, fifo));
        EXPECT_EQ(bitmap, nullptr);
        ASSERT_EQ(owner.boxes.size(), 1u);
        EXPECT_EQ(owner.boxes[0].title, "ZELTOR - File Error!");
        EXPECT_EQ(owner.boxes[0].text,
                  "The JPEG file \"" + path + "\" cannot be opened for read access.");
        EXPECT_EQ(stderrLines, 0) << stderrText;
    }
}

TEST(JpegLibrary, CeilingRefusesACoefficientBufferBeforeHoldingIt) {
    // What the decoder's memory ceiling relies on: without a backing store,
    // a whole-image buffer above the ceiling is a fatal error as the
    // decompression starts.
    const Bytes file =
        withSize(compress(drawPicture(16, 16), {Coding::ycc420, true}), 30000, 30000);
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = error_exit;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    StderrCapture err;
    jpeg_read_header(&cinfo, TRUE);
    cinfo.mem->max_memory_to_use = 64L << 20;
    EXPECT_THROW(jpeg_start_decompress(&cinfo), IAccessError);
    EXPECT_EQ(errors.msg_code, JERR_NO_BACKING_STORE);
    EXPECT_EQ(err.text(), "Backing store not supported\n");
    jpeg_destroy_decompress(&cinfo);
}

TEST_F(JpegFailureTest, NotJpegSaysSoOnStandardError) {
    EXPECT_EQ(decode(text("BM and the rest of a bitmap")), nullptr);
    EXPECT_EQ(stderrText, "Not a JPEG file: starts with 0x42 0x4d\n");
}

TEST_F(JpegFailureTest, UnopenableFileShowsFileBoxAndLeavesTheLibraryAlone) {
    const std::string missing = dir.path("no such folder/photo.jpg");
    EXPECT_EQ(decodeFile(missing), nullptr);
    ASSERT_EQ(owner.boxes.size(), 1u);
    EXPECT_EQ(owner.boxes[0].title, "ZELTOR - File Error!");
    EXPECT_EQ(owner.boxes[0].text,
              "The JPEG file \"" + missing + "\" cannot be opened for read access.");
    EXPECT_EQ(owner.boxes[0].style, kErrorBox);
    EXPECT_EQ(owner.loans, 0);
    EXPECT_EQ(stderrLines, 0) << stderrText;
}

TEST_F(JpegFailureTest, RefusedBitmapShowsErrorCodeInHex) {
    const Bytes jpeg = compress(drawPicture(5, 10));
    const std::pair<ERRORID, const char*> cases[] = {
        {0, "00000000"},
        {0x1F, "0000001F"},
        {PMERR_INSUFFICIENT_MEMORY, "0000203E"},
        {0xABCDEF12, "ABCDEF12"},
    };
    for (const auto& [code, digits] : cases) {
        SCOPED_TRACE(digits);
        owner.boxes.clear();
        platform::gpitesting::failCall(Call::createBitmap, code);
        EXPECT_EQ(decode(jpeg), nullptr);
        ASSERT_EQ(owner.boxes.size(), 1u);
        EXPECT_EQ(owner.boxes[0].title, "ZELTOR - GpiCreateBitmap Error!");
        EXPECT_EQ(owner.boxes[0].text,
                  std::string("Error 0x") + digits + " was received from GpiCreateBitmap().");
        EXPECT_EQ(owner.boxes[0].style, kErrorBox);
        // The presentation space went back before the box.
        EXPECT_EQ(owner.boxes[0].spacesOut, 0);
        EXPECT_EQ(stderrLines, 0) << stderrText;
    }
}

TEST_F(JpegFailureTest, FatalErrorWhileFinishingGivesNull) {
    // A second start of image where the end of image belongs: every row
    // decodes, and the library fails only once the bitmap is made.
    Bytes bytes = compress(drawPicture(16, 16));
    ASSERT_EQ(bytes.back(), 0xD9);
    bytes.back() = 0xD8;
    EXPECT_EQ(decode(bytes), nullptr);
    EXPECT_EQ(owner.loans, 1);
    EXPECT_TRUE(owner.boxes.empty());
    EXPECT_EQ(stderrLines, 1) << stderrText;
}
