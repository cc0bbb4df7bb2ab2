/*
 * Tests the ordering of ColourCubeElement and findColours, which counts the distinct colours of a
 * bitmap. The bitmaps are built in memory from pixels given bottom row first. Each count is
 * checked against the expected number, in reverse pixel order, or against a std::set of the same
 * pixels. A failed scan-line query is forced through gpitesting, and a MessageBoxWatcher catches
 * the box it shows.
 */
#include "viewer/colourcube.h"

#include "platform/gpi/displayps.h"
#include "platform/gpi/gpi.h"
#include "platform/gpi/gpitesting.h"
#include "tests/support/messageboxwatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// A 24-bit bitmap of width x height from pixels given bottom row first.
HBITMAP makeBitmap(unsigned width, unsigned height, const std::vector<Rgb>& pixels) {
    // Rows are padded to a multiple of four bytes. A width of 2 gives 6, rounded up to 8, and a
    // width of 311 gives 933, rounded up to 936.
    const unsigned rowLength = (3 * width + 3) / 4 * 4;
    std::vector<BYTE> block(rowLength * height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const Rgb& p = pixels[y * width + x];
            BYTE* out = &block[y * rowLength + 3 * x];
            // Each pixel is stored blue first, then green, then red.
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        }
    BITMAPINFOHEADER2 header{};
    header.cbFix = 64;
    header.cx = width;
    header.cy = height;
    header.cPlanes = 1;
    header.cBitCount = 24;
    BITMAPINFO2 info{};
    // The info structure starts with the same header fields, so the header is copied into it.
    std::memcpy(&info, &header, sizeof header);
    // The display presentation space is borrowed only to create the bitmap, then given back.
    HPS ps = platform::acquireDisplayPresSpace();
    HBITMAP bitmap = GpiCreateBitmap(ps, &header, CBM_INIT, block.data(), &info);
    platform::releaseDisplayPresSpace(ps);
    return bitmap;
}

} // namespace

TEST(ColourCubeElement, OrdersByRedThenGreenThenBlueUnsigned) {
    // As a char, 200 may be negative, but high must still sort above low, so the channels compare
    // as unsigned.
    ColourCubeElement low(1, 2, 3), high(static_cast<char>(200), 0, 0);
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high > low);
    EXPECT_FALSE(high < low);
    EXPECT_TRUE(ColourCubeElement(1, 2, 3) == low);
    // Green decides before blue: (1, 3, 0) is above (1, 2, 3) even though its blue is lower.
    EXPECT_TRUE(ColourCubeElement(1, 3, 0) > low);
    EXPECT_TRUE(ColourCubeElement(1, 2, 4) > low);
}

TEST(FindColours, CountsDistinctColours) {
    struct Case {
        std::vector<Rgb> pixels;
        unsigned long count;
    } cases[] = {
        {{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}, {7, 7, 7}}, 1},
        {{{255, 0, 0}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}}, 2},
        {{{10, 20, 30}, {10, 20, 31}, {10, 20, 30}, {10, 20, 31}}, 2},
        {{{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}, 2},
        {{{0, 5, 0}, {5, 0, 0}, {0, 5, 0}, {5, 0, 0}}, 2},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}, 4},
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}}, 2},
    };
    for (auto& c : cases) {
        HBITMAP bitmap = makeBitmap(2, 2, c.pixels);
        ASSERT_NE(bitmap, NULLHANDLE);
        EXPECT_EQ(findColours(bitmap), c.count);
        // Reversing the pixels moves repeated colours to other places, so a count that depends on
        // the order of the pixels shows up here.
        std::reverse(c.pixels.begin(), c.pixels.end());
        HBITMAP reversed = makeBitmap(2, 2, c.pixels);
        EXPECT_EQ(findColours(reversed), c.count) << "the order of the pixels must not matter";
        GpiDeleteBitmap(bitmap);
        GpiDeleteBitmap(reversed);
    }
}

// More colours than one block of the set's nodes holds, in runs and
// scattered, against a reference count of the same pixels.
TEST(FindColours, AgreesWithAReferenceCountOnAManyColouredImage) {
    const unsigned width = 311, height = 203;
    std::vector<Rgb> pixels;
    std::set<Rgb> reference;
    std::uint32_t seed = 1;
    for (unsigned i = 0; i < width * height; ++i) {
        // The seed moves on for six pixels in seven and stays the same on every seventh, so that
        // pixel repeats the colour before it.
        if (i % 7 != 0) // runs of the colour before
            seed = seed * 1664525u + 1013904223u;
        // Green keeps only two bits, so colours repeat far apart across the image as well as in
        // runs.
        const Rgb p{std::uint8_t(seed >> 24), std::uint8_t(seed >> 16 & 3),
                    std::uint8_t(seed >> 8)};
        pixels.push_back(p);
        reference.insert(p);
    }
    HBITMAP bitmap = makeBitmap(width, height, pixels);
    ASSERT_NE(bitmap, NULLHANDLE);
    EXPECT_GT(reference.size(), 10000u);
    EXPECT_EQ(findColours(bitmap), reference.size());
    GpiDeleteBitmap(bitmap);
}

TEST(FindColours, InvalidHandleGivesZero) {
    // A handle that is no bitmap gives a count of zero.
    EXPECT_EQ(findColours(0xDEAD), 0u);
}

TEST(FindColours, FailedScanLineShowsOneBoxAndCountsTheLinesBefore) {
    // Each line its own colour, so the count tells how many lines were read.
    std::vector<Rgb> pixels;
    // Five rows of three pixels, where row y has colour (y, y, y).
    for (std::uint8_t y = 0; y < 5; ++y)
        pixels.insert(pixels.end(), 3, Rgb{y, y, y});
    HBITMAP bitmap = makeBitmap(3, 5, pixels);
    MessageBoxWatcher watcher;
    platform::gpitesting::failCall(platform::gpitesting::Call::queryBitmapBits, 0x1F, 3);
    // Rows are read until the query fails. The expected count of 3 means three rows were read,
    // each with its own colour.
    EXPECT_EQ(findColours(bitmap), 3u);
    // Failures are cleared so that later tests read bitmaps normally.
    platform::gpitesting::clearFailures();
    auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // A single box is expected, with its title and a text that gives the error code as eight hex
    // digits.
    EXPECT_EQ(boxes[0].title, "ZELTOR - GpiQueryBitmapBits Error!");
    EXPECT_EQ(boxes[0].text, "Error 0x0000001F was received from GpiQueryBitmapBits().");
    GpiDeleteBitmap(bitmap);
}
