/*
 * Drives readImageFile with files in a temporary directory. The reader is chosen by the name's
 * last extension, in any letter case. Unknown extensions raise IInvalidRequest. Paths that are
 * missing or not regular files raise a recoverable IAccessError, and the call must not block.
 */
#include "imagetesting.h"

#include "platform/base/iexception.h"
#include "platform/imageio/imagefile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace imagetesting;

namespace {

// A 1 x 1 red Windows bitmap.
std::vector<std::uint8_t> redBmp() {
    ByteWriter w;
    // The file size of 58 is 54 bytes of headers plus one row of 3 pixel bytes, padded to 4.
    w.text("BM").u32le(58).u32le(0).u32le(54);
    w.u32le(40).u32le(1).u32le(1).u16le(1).u16le(24).u32le(0).fill(20, 0);
    // Pixel bytes run blue, green, red, so 0, 0, 255 is the red that the tests read back as
    // 0xFFFF0000.
    return w.u8(0).u8(0).u8(255).u8(0).bytes;
}

} // namespace

TEST(ImageFile, ChoosesTheReaderByExtensionInAnyCase) {
    TempDir dir;
    const auto bmp = redBmp();
    const auto tiff = makeTiff(TiffLayout{.pixels = {255, 0, 0}});
    // g.x.bmp shows that only the last extension counts.
    const std::pair<const char*, const std::vector<std::uint8_t>&> files[] = {
        {"a.bmp", bmp},  {"b.BMP", bmp},   {"c.Rle", bmp},   {"d.RL4", bmp},
        {"e.rl8", bmp},  {"f.VGA", bmp},   {"g.x.bmp", bmp}, {"h.tif", tiff},
        {"i.TIF", tiff}, {"j.tiff", tiff}, {"k.TIFF", tiff},
    };
    for (const auto& [name, file] : files) {
        writeBytes(dir.path(name), file);
        PixelBuffer image = platform::imageio::readImageFile(dir.path(name).c_str());
        EXPECT_TRUE(image.width() == 1 && image.height() == 1 && image.at(0, 0) == 0xFFFF0000)
            << name;
    }
    // The extension decides, not the content: a bitmap named .PCX is a bad PCX.
    writeBytes(dir.path("bitmap.pcx"), redBmp());
    EXPECT_THROW(platform::imageio::readImageFile(dir.path("bitmap.pcx").c_str()), IAccessError);
}

TEST(ImageFile, RefusesUnknownExtensionsBeforeReading) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("dir.bmp"));
    // JPEG files are decoded elsewhere.
    for (std::string name : {"photo.JPG", "photo.jpeg", "scan.TIFFS", "noextension",
                             "dir.bmp/noextension", "trailing."}) {
        writeBytes(dir.path(name), redBmp());
        try {
            platform::imageio::readImageFile(dir.path(name).c_str());
            ADD_FAILURE() << name << ": no exception";
        } catch (const IInvalidRequest& e) {
            EXPECT_NE(std::string(e.text()).find("format that cannot be read"), std::string::npos)
                << e.text();
        }
    }
}

TEST(ImageFile, FilesThatCannotBeRead) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("folder.bmp"));
    // Named pipes and devices are refused without being opened or waited on.
    const std::string fifo = dir.path("pipe.bmp");
    makeFifo(fifo);
    std::filesystem::create_symlink("/dev/zero", dir.path("zero.bmp"));
    const std::pair<std::string, const char*> cases[] = {
        {"missing.bmp", "cannot be read: No such file"},
        {"folder.bmp", "cannot be read: it is not a file."},
        {"pipe.bmp", "cannot be read: it is not a file."},
        {"zero.bmp", "cannot be read: it is not a file."},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_TRUE(returnsWithoutBlocking(
            [&, name = name, text = text] {
                try {
                    platform::imageio::readImageFile(dir.path(name).c_str());
                    ADD_FAILURE() << name << ": no exception";
                } catch (const IAccessError& e) {
                    EXPECT_NE(std::string(e.text()).find(text), std::string::npos) << e.text();
                    EXPECT_TRUE(e.isRecoverable());
                }
            },
            fifo))
            << name;
    }
}
