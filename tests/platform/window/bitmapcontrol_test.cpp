// The bitmap control: a bitmap resource drawn as it is, bottom row at the
// bottom, the control sized to it.

#include "windowtesting.h"

#include "platform/window/iapplication.h"
#include "platform/window/ibitmapcontrol.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A 24-bit bitmap file, 4 x 3: red x * 60, green the row from the bottom * 100.
ResourceBytes smallBitmap() {
    const int width = 4, height = 3, stride = 12;
    ResourceBytes bytes(54 + stride * height, 0);
    auto put = [&](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = std::uint8_t(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, std::uint32_t(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y) // the first row in the file is the bottom one
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &bytes[54 + y * stride + x * 3];
            p[0] = 7;
            p[1] = std::uint8_t(y * 100);
            p[2] = std::uint8_t(x * 60);
        }
    return bytes;
}

const IResourceLibrary& pictures() {
    static const IResourceLibrary library("BITMAP 1100 pic.bmp\n", [](std::string_view name) {
        return name == "pic.bmp" ? std::optional<ResourceBytes>(smallBitmap()) : std::nullopt;
    });
    return library;
}

TEST(BitmapControl, TakesTheBitmapsSizeAndDrawsItBottomUp) {
    windowtest::TestFrame frame;
    IBitmapControl picture(1100, &frame, &frame, IResourceId(1100, pictures()), IRectangle(),
                           IBitmapControl::sizeToBitmap | IBitmapControl::classDefaultStyle);
    EXPECT_EQ(picture.size(), ISize(4, 3));
    EXPECT_EQ(picture.bitmapSize(), ISize(4, 3));
    frame.show();
    const QImage shown = platform::window::widgetOf(picture.handle())->grab().toImage();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shown.pixelColor(x, 2 - y), QColor(x * 60, y * 100, 7)) << x << "," << y;
}

TEST(BitmapControl, MissingBitmapThrowsAndANumberNamesAUserResource) {
    windowtest::TestFrame frame;
    EXPECT_THROW(IBitmapControl(1, &frame, &frame, IResourceId(1101, pictures())), IAccessError);
    // By number, from the application's user resource library.
    IApplication::current().setUserResourceLibrary(&pictures());
    IBitmapControl picture(1100, &frame, &frame, 1100ul);
    IApplication::current().setUserResourceLibrary(nullptr);
    EXPECT_EQ(picture.bitmapSize(), ISize(4, 3));
}

} // namespace
