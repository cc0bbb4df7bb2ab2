// The decoder with a real frame window as its owner: the window's
// presentation space, and the boxes shown as real message boxes, from the
// user-interface thread and from a reader thread of their own.

#include "platform/gpi/gpitesting.h"
#include "platform/gpi/igbitmap.h"
#include "platform/window/guithread.h"
#include "platform/window/iframewindow.h"
#include "tests/support/messageboxwatcher.h"
#include "tests/viewer/jpeg/jpegfiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace jpegtest;
using imagetesting::drawPicture;

namespace {

class JpegWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.path("photo.jpg");
        imagetesting::writeBytes(path, compress(drawPicture(12, 9)));
        frame = std::make_unique<IFrameWindow>(1, IFrameWindow::noDialogResource);
    }

    imagetesting::TempDir dir;
    std::string path;
    std::unique_ptr<IFrameWindow> frame;
};

} // namespace

TEST_F(JpegWindowTest, DecodesWithTheWindowsPresentationSpace) {
    std::unique_ptr<IGBitmap> bitmap(readJPEGFile(*frame, path.c_str()));
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(imagetesting::samePixels(bitmap->pixels(), djpeg(path)));
}

TEST_F(JpegWindowTest, FileErrorBoxIsShownOnce) {
    MessageBoxWatcher watcher;
    const std::string missing = dir.path("missing.jpg");
    EXPECT_EQ(readJPEGFile(*frame, missing.c_str()), nullptr);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - File Error!");
    EXPECT_EQ(boxes[0].text, "The JPEG file \"" + missing + "\" cannot be opened for read access.");
}

TEST_F(JpegWindowTest, BitmapErrorBoxFromAReaderThread) {
    MessageBoxWatcher watcher;
    std::atomic<bool> done = false;
    IGBitmap* bitmap = reinterpret_cast<IGBitmap*>(1);
    std::thread reader([&] {
        // The error code belongs to the thread whose call failed.
        platform::gpitesting::failCall(platform::gpitesting::Call::createBitmap, 0x1F);
        bitmap = readJPEGFile(*frame, path.c_str());
        done = true;
    });
    while (!done)
        platform::processPendingEvents();
    reader.join();
    EXPECT_EQ(bitmap, nullptr);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - GpiCreateBitmap Error!");
    EXPECT_EQ(boxes[0].text, "Error 0x0000001F was received from GpiCreateBitmap().");
}
