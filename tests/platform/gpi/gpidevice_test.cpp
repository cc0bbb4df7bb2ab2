// Memory device contexts and presentation spaces, used as the colour counter
// uses them, and the scan lines GpiQueryBitmapBits delivers.

#include "platform/gpi/gpi.h"

#include "platform/gpi/gpitesting.h"
#include "tests/platform/gpi/gpifixtures.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace gpitest;

namespace {

// A memory device context of the display driver with a micro presentation
// space on it, closed again at the end.
class MemoryPS : public ::testing::Test {
protected:
    // Opens a memory device context for the DISPLAY driver and creates a micro presentation space
    // in pels associated with it. The ASSERTs end the test if either step fails.
    void SetUp() override {
        DEVOPENSTRUC dop{};
        dop.pszDriverName = const_cast<PSZ>("DISPLAY");
        HAB hab = IThread::current().anchorBlock();
        hdc = DevOpenDC(hab, OD_MEMORY, "*", 5, reinterpret_cast<PDEVOPENDATA>(&dop), 0);
        ASSERT_NE(hdc, 0u);
        SIZEL size{0, 0};
        hps = GpiCreatePS(hab, hdc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
        ASSERT_NE(hps, 0u);
    }
    // Ends the association before destroying the space and closing the context. In
    // ASelectedBitmapIsHeldUntilReleased these handles are already gone, so these calls just fail
    // there. Armed failures are cleared for the next test.
    void TearDown() override {
        GpiAssociate(hps, 0);
        GpiDestroyPS(hps);
        DevCloseDC(hdc);
        platform::gpitesting::clearFailures();
    }
    HDC hdc = 0;
    HPS hps = 0;
};

// An info request with no size. The query fills in cx and cy, as checked below, and the bit count
// chooses the line format.
BITMAPINFO2 query(unsigned bits) {
    return info(0, 0, bits);
}

} // namespace

TEST_F(MemoryPS, DeliversThirtyTwoBitLinesFromTheBottom) {
    IGBitmap bitmap{IBitmapHandle(createBitmap(3, 2))};
    EXPECT_EQ(GpiSetBitmap(hps, bitmap.handle()), 0u); // none selected before
    BITMAPINFO2 want = query(32);
    // 12 bytes hold 3 pixels at 4 bytes each. The 0xEE fill would show any byte the query left
    // unwritten.
    std::vector<BYTE> line(12, 0xEE);
    for (int y = 0; y < 2; ++y) {
        // Lines are numbered from the bottom, so the green byte of line y matches the y that
        // place() gave it.
        ASSERT_EQ(GpiQueryBitmapBits(hps, y, 1, line.data(), &want), 1);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(line[4 * x], 7);     // blue
            EXPECT_EQ(line[4 * x + 1], y); // green
            EXPECT_EQ(line[4 * x + 2], x); // red
            EXPECT_EQ(line[4 * x + 3], 0);
        }
    }
    EXPECT_EQ(want.cx, 3u);
    EXPECT_EQ(want.cy, 2u);
    // Deselecting with 0 returns the handle that was selected.
    EXPECT_EQ(GpiSetBitmap(hps, 0), bitmap.handle().asUnsigned());
}

TEST_F(MemoryPS, DeliversPaddedTwentyFourBitLinesAndStopsAtTheTop) {
    IGBitmap bitmap{IBitmapHandle(createBitmap(5, 4))};
    GpiSetBitmap(hps, bitmap.handle());
    BITMAPINFO2 want = query(24);
    // There is room for four lines of 16 bytes each, since 5 pixels times 3 bytes is 15, rounded
    // up to 16.
    std::vector<BYTE> lines(16 * 4, 0xEE);
    // From line 1 up, asking for more than there is.
    ASSERT_EQ(GpiQueryBitmapBits(hps, 1, 10, lines.data(), &want), 3);
    std::vector<BYTE> expected = rows24(5, 4, place);
    // rows24 fills the padding with 0xEE, while delivered lines carry 0 in the 16th byte of each
    // row, so the expected bytes are changed to match.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (i % 16 >= 15)
            expected[i] = 0; // the padding comes back as 0
    // 48 bytes are the three delivered lines. They are compared with source rows 1 to 3, and
    // skipping the first 16 bytes drops row 0.
    EXPECT_EQ(std::vector<BYTE>(lines.begin(), lines.begin() + 48),
              std::vector<BYTE>(expected.begin() + 16, expected.end()));
    EXPECT_EQ(lines[48], 0xEE); // nothing beyond the lines delivered
    EXPECT_EQ(GpiQueryBitmapBits(hps, 4, 1, lines.data(), &want), 0);
}

TEST_F(MemoryPS, RefusesWhatItCannotDeliver) {
    std::vector<BYTE> line(64);
    BITMAPINFO2 want = query(32);
    // The query fails while no bitmap is selected in the space.
    EXPECT_EQ(GpiQueryBitmapBits(hps, 0, 1, line.data(), &want), GPI_ALTERROR);
    EXPECT_EQ(lastError(), PMERR_BITMAP_NOT_SELECTED);

    IGBitmap bitmap{IBitmapHandle(createBitmap(2, 2))};
    GpiSetBitmap(hps, bitmap.handle());
    struct Case {
        LONG start, scans;
        unsigned bits;
        ERRORID error;
    } cases[] = {{-1, 1, 32, PMERR_INV_SCAN_START},
                 {0, -1, 32, PMERR_INV_LENGTH_OR_COUNT},
                 {0, 1, 8, PMERR_INV_INFO_TABLE},
                 {0, 1, 16, PMERR_INV_INFO_TABLE}};
    // A negative start, a negative count, and 8- or 16-bit requests are each refused with their
    // own error.
    for (const Case& c : cases) {
        BITMAPINFO2 i = query(c.bits);
        EXPECT_EQ(GpiQueryBitmapBits(hps, c.start, c.scans, line.data(), &i), GPI_ALTERROR);
        EXPECT_EQ(lastError(), c.error) << c.start << " " << c.scans << " " << c.bits;
    }
    // A null buffer fails as well. Its error code is not checked here.
    EXPECT_EQ(GpiQueryBitmapBits(hps, 0, 1, nullptr, &want), GPI_ALTERROR);
    EXPECT_EQ(GpiQueryBitmapBits(0, 0, 1, line.data(), &want), GPI_ALTERROR);
    EXPECT_EQ(lastError(), PMERR_INV_HPS);
}

TEST_F(MemoryPS, TestsCanFailTheScanLineQueryOfTheirChoice) {
    IGBitmap bitmap{IBitmapHandle(createBitmap(2, 5))};
    GpiSetBitmap(hps, bitmap.handle());
    // With a count of 2, the first two queries on this thread succeed and the third fails with
    // 0x2345. The fourth succeeds again.
    platform::gpitesting::failCall(platform::gpitesting::Call::queryBitmapBits, 0x2345, 2);
    BITMAPINFO2 want = query(32);
    std::vector<BYTE> line(8);
    EXPECT_EQ(GpiQueryBitmapBits(hps, 0, 1, line.data(), &want), 1);
    EXPECT_EQ(GpiQueryBitmapBits(hps, 1, 1, line.data(), &want), 1);
    EXPECT_EQ(GpiQueryBitmapBits(hps, 2, 1, line.data(), &want), GPI_ALTERROR);
    EXPECT_EQ(lastError(), 0x2345u);
    EXPECT_EQ(GpiQueryBitmapBits(hps, 3, 1, line.data(), &want), 1);
}

TEST_F(MemoryPS, ASelectedBitmapIsHeldUntilReleased) {
    HBITMAP hbm = createBitmap(2, 2);
    ASSERT_NE(GpiSetBitmap(hps, hbm), HBM_ERROR);
    // A bitmap selected into a space cannot be deleted.
    EXPECT_EQ(GpiDeleteBitmap(hbm), BOOL(FALSE));
    EXPECT_EQ(lastError(), PMERR_BITMAP_IS_SELECTED);

    // Not in two contexts at once, and not on the display.
    HDC other = DevOpenDC(IThread::current().anchorBlock(), OD_MEMORY, "*", 0, nullptr, 0);
    // A second memory context and space on the same thread. The bitmap cannot be selected there as
    // well, and the display space refuses it as incompatible.
    HPS otherPS = GpiCreatePS(IThread::current().anchorBlock(), other, nullptr,
                              PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    EXPECT_EQ(GpiSetBitmap(otherPS, hbm), HBM_ERROR);
    EXPECT_EQ(lastError(), PMERR_BITMAP_IS_SELECTED);
    HPS display = platform::acquireDisplayPresSpace();
    EXPECT_EQ(GpiSetBitmap(display, hbm), HBM_ERROR);
    EXPECT_EQ(lastError(), PMERR_INCOMPATIBLE_PS);
    platform::releaseDisplayPresSpace(display);
    GpiDestroyPS(otherPS);
    DevCloseDC(other);

    // The counter's way out: end the association, destroy the space, close
    // the context; then the bitmap is free again.
    EXPECT_EQ(GpiAssociate(hps, 0), BOOL(TRUE));
    EXPECT_EQ(GpiDestroyPS(hps), BOOL(TRUE));
    EXPECT_EQ(DevCloseDC(hdc), DEV_OK);
    // Only after the space and context are gone does the delete succeed.
    EXPECT_EQ(GpiDeleteBitmap(hbm), BOOL(TRUE));

    // The space and context handles are now dead, so destroying, associating or closing again each
    // fails with the invalid-handle error.
    EXPECT_EQ(GpiDestroyPS(hps), BOOL(FALSE));
    EXPECT_EQ(lastError(), PMERR_INV_HPS);
    EXPECT_EQ(GpiAssociate(hps, 0), BOOL(FALSE));
    EXPECT_EQ(lastError(), PMERR_INV_HPS);
    EXPECT_EQ(DevCloseDC(hdc), DEV_ERROR);
    EXPECT_EQ(lastError(), PMERR_INV_HDC);
}

TEST_F(MemoryPS, ABitmapDeletedWhileSelectedIsNoLongerRead) {
    auto bitmap = makeBitmap(2, 2);
    GpiSetBitmap(hps, bitmap->handle());
    // Once the IGBitmap is destroyed, the space's selection no longer reads its pixels. The query
    // reports an invalid bitmap instead.
    bitmap.reset();
    BITMAPINFO2 want = query(32);
    std::vector<BYTE> line(8);
    EXPECT_EQ(GpiQueryBitmapBits(hps, 0, 1, line.data(), &want), GPI_ALTERROR);
    EXPECT_EQ(lastError(), PMERR_INV_HBITMAP);
}

// Only memory contexts of the DISPLAY driver open. Another driver name, a direct context and an
// unknown compatible context (77) are each refused with their own error.
TEST(DevOpenDC, OnlyMemoryContextsOfTheDisplay) {
    HAB hab = IThread::current().anchorBlock();
    DEVOPENSTRUC dop{};
    dop.pszDriverName = const_cast<PSZ>("PRINTER");
    auto* data = reinterpret_cast<PDEVOPENDATA>(&dop);
    EXPECT_EQ(DevOpenDC(hab, OD_MEMORY, "*", 5, data, 0), 0u);
    EXPECT_EQ(lastError(), PMERR_INV_DRIVER_NAME);
    EXPECT_EQ(DevOpenDC(hab, OD_DIRECT, "*", 0, nullptr, 0), 0u);
    EXPECT_EQ(lastError(), PMERR_INV_DC_TYPE);
    EXPECT_EQ(DevOpenDC(hab, OD_MEMORY, "*", 0, nullptr, HDC(77)), 0u);
    EXPECT_EQ(lastError(), PMERR_INV_HDC);
}

TEST(GpiCreatePS, AssociatesAContextWithOneSpaceOnly) {
    HAB hab = IThread::current().anchorBlock();
    HDC hdc = DevOpenDC(hab, OD_MEMORY, "*", 0, nullptr, 0);
    HPS first = GpiCreatePS(hab, hdc, nullptr, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(GpiCreatePS(hab, hdc, nullptr, PU_PELS | GPIT_MICRO | GPIA_ASSOC), 0u);
    EXPECT_EQ(lastError(), PMERR_DC_IS_ASSOCIATED);
    // A null context cannot be associated at creation.
    EXPECT_EQ(GpiCreatePS(hab, HDC(0), nullptr, PU_PELS | GPIA_ASSOC), 0u);
    EXPECT_EQ(lastError(), PMERR_INV_HDC);
    EXPECT_EQ(GpiCreatePS(hab, hdc, nullptr, 0x0004 | GPIA_ASSOC), 0u); // other units
    EXPECT_EQ(lastError(), PMERR_INV_OR_INCOMPAT_OPTIONS);

    // Unassociated, then associated later.
    HPS later = GpiCreatePS(hab, 0, nullptr, PU_PELS);
    ASSERT_NE(later, 0u);
    // The context is still held by first, so associating later fails until first lets it go.
    EXPECT_EQ(GpiAssociate(later, hdc), BOOL(FALSE));
    EXPECT_EQ(lastError(), PMERR_DC_IS_ASSOCIATED);
    GpiAssociate(first, 0);
    EXPECT_EQ(GpiAssociate(later, hdc), BOOL(TRUE));
    EXPECT_EQ(GpiDestroyPS(first), BOOL(TRUE));
    EXPECT_EQ(GpiDestroyPS(later), BOOL(TRUE));
    EXPECT_EQ(DevCloseDC(hdc), DEV_OK);
}

// Reading through a presentation space on one thread while the picture is
// turned on another: each line read is whole, of one picture or the next.
TEST_F(MemoryPS, ReadsWhileAnotherThreadTransforms) {
    const std::uint32_t grey = PixelBuffer::rgb(90, 90, 90);
    // Every pixel is grey, so the blue byte is 90 whichever way the picture is turned, and any
    // byte from elsewhere would break the check.
    IGBitmap bitmap{IBitmapHandle(createBitmap(64, 32, [&](int, int) { return grey; }))};
    GpiSetBitmap(hps, bitmap.handle());
    std::thread turner([&] {
        for (int i = 0; i < 40; ++i)
            bitmap.rotateBy90();
    });
    std::vector<BYTE> line(64 * 4);
    for (int i = 0; i < 200; ++i) {
        BITMAPINFO2 want = query(32);
        ASSERT_EQ(GpiQueryBitmapBits(hps, 0, 1, line.data(), &want), 1);
        // The width is 64 before an odd number of turns and 32 after one. cx tells which picture
        // the line came from, and the line is checked over that width.
        ASSERT_TRUE(want.cx == 64 || want.cx == 32);
        for (std::uint32_t x = 0; x < want.cx; ++x)
            ASSERT_EQ(line[4 * x], 90);
    }
    turner.join();
}
