// What the two option windows share: a template that cannot be loaded, the
// end of the program while they are open, and settings that nothing reads.

#include "platform/base/iexception.h"
#include "platform/base/pixelbuffer.h"
#include "platform/gpi/igbitmap.h"
#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/iflytext.h"
#include "platform/window/ipushbutton.h"
#include "platform/window/itextcontrol.h"
#include "platform/window/wincalls.h"
#include "tests/options/optionwindows.h"
#include "tests/viewer/jpeg/jpegfiles.h"

#include <QCursor>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace optiontest;

namespace {

// Hands the application a library for one scope.
class ResourcesInUse {
public:
    explicit ResourcesInUse(const IResourceLibrary& library) {
        IApplication::current().setUserResourceLibrary(&library);
    }
    ~ResourcesInUse() { IApplication::current().setUserResourceLibrary(nullptr); }
    ResourcesInUse(const ResourcesInUse&) = delete;
    ResourcesInUse& operator=(const ResourcesInUse&) = delete;
};

using OptionWindowsTest = OptionWindowTest;

} // namespace

TEST_F(OptionWindowsTest, ATemplateThatCannotBeLoadedFailsTheWindow) {
    const IResourceLibrary noTemplates("STRINGTABLE\nBEGIN\n    1200, \"text\"\nEND\n",
                                       [](std::string_view) { return std::nullopt; });
    ResourcesInUse use(noTemplates);

    EXPECT_THROW(openDecompression(), IException);
    EXPECT_THROW(openCompression(), IException);
    EXPECT_EQ(decompressionPointer(), nullptr);
    EXPECT_EQ(compressionPointer(), nullptr);
}

// The platform destroys the windows a frame owns before the frame itself, so
// both destructors still find the main window to clear their pointers in.
TEST_F(OptionWindowsTest, TheMainWindowOutlivesTheOptionWindowsItOwns) {
    const HWND decompression = openDecompression().show().handle();
    const HWND compression = openCompression().show().handle();

    WinDestroyWindow(main->handle());
    pump();

    EXPECT_FALSE(WinIsWindow(decompression));
    EXPECT_FALSE(WinIsWindow(compression));
}

// Options far from the library's defaults, stored by both windows, leave a
// decoded picture exactly as djpeg decodes it with the defaults.
TEST_F(OptionWindowsTest, StoredOptionsDoNotChangeDecoding) {
    store("ZELTOR Decompression", {{"24-bit colour", 0},
                                   {"Quantize colours", 1},
                                   {"Number of colours", 3},
                                   {"1-pass quantization", 1},
                                   {"2-pass quantization", 0},
                                   {"No dithering", 1},
                                   {"Ordered dithering", 0},
                                   {"Floyd-Steinberg dithering", 0},
                                   {"Fancy upsampling", 0},
                                   {"Block smoothing", 0}});
    store("ZELTOR Compression", {{"Compress slow integer", 0},
                                 {"Compress fast integer", 1},
                                 {"Compress float", 0},
                                 {"Huffman optimization", 0},
                                 {"Quality", 5},
                                 {"Smoothing", 100},
                                 {"Baseline", 1},
                                 {"Progressive", 0}});
    // The windows read them and store them again, as the user would.
    IPushButton(1, &openDecompression()).click();
    IPushButton(1, &openCompression()).click();

    // Progressive 4:2:0, where fancy upsampling and block smoothing show.
    const std::string path = dir.path("picture.jpg");
    imagetesting::writeBytes(path, jpegtest::compress(imagetesting::drawPicture(61, 37),
                                                      {jpegtest::Coding::ycc420, true}));
    std::unique_ptr<IGBitmap> bitmap(main->readJPEGFile(path.c_str()));
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(imagetesting::samePixels(bitmap->pixels(), jpegtest::djpeg(path)));
}

// Resting the pointer on a control shows the string of the control's id; the
// field, the label and the push buttons have none.
TEST_F(OptionWindowsTest, HoverTextsAreTheStringsOfTheControlIds) {
    // On the screen, where the pointer can reach them; side by side.
    IWindow& decompression = openDecompression().show().moveTo(IPoint(20, 20));
    IWindow& compression = openCompression().show().moveTo(IPoint(20, 300));
    const struct {
        IWindow& window;
        unsigned long control;
        const char* text; // null: none
    } cases[] = {
        {decompression, 1208, "slowest speed, best quality"},
        {decompression, 1202, "select the number of colours to use"},
        {decompression, 1203, nullptr},
        {decompression, 1211, nullptr},
        {compression, 1309, "create progressive JPEG files; file will be slightly larger"},
        {compression, 1305, nullptr},
        {compression, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = widgetOf(c.window, c.control);
        ASSERT_TRUE(control);
        QCursor::setPos(control->mapToGlobal(control->rect().center()));
        QTest::mouseMove(control, control->rect().center());
        if (c.text) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return shownFlyText(c.window) != nullptr; }, 5000));
            EXPECT_EQ(shownFlyText(c.window)->text(), c.text);
        } else {
            // Well past the initial delay of 100 ms.
            QTest::qWait(300);
            EXPECT_EQ(shownFlyText(c.window), nullptr);
        }
        QCursor::setPos(widgetOf(*main)->mapToGlobal(QPoint(5, 5)));
        QTest::mouseMove(widgetOf(*main), QPoint(5, 5));
    }
}
