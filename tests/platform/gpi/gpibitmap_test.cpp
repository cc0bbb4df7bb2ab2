// GpiCreateBitmap's row layouts and failures, the header query, and handle
// checking of the bitmap calls.

#include "platform/gpi/gpi.h"

#include "platform/gpi/gpitesting.h"
#include "tests/platform/gpi/gpifixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>

using namespace gpitest;
using platform::gpitesting::Call;
using platform::gpitesting::failCall;

namespace {

// Each test gets a display presentation space in SetUp and releases it in TearDown, which also
// clears any failures armed with failCall so they cannot reach the next test.
class GpiCreateBitmapTest : public ::testing::Test {
protected:
    void SetUp() override { hps = platform::acquireDisplayPresSpace(); }
    void TearDown() override {
        platform::releaseDisplayPresSpace(hps);
        platform::gpitesting::clearFailures();
    }
    HPS hps = 0;
};

// An info structure with its colour table behind the 64 header bytes.
std::vector<BYTE> infoWithTable(int width, int height, unsigned bits,
                                const std::vector<RGB2>& table) {
    // The plain info gets the table length in cclrUsed, and the block is 64 header bytes plus 4
    // bytes per RGB2 entry, so two entries give 72 bytes.
    BITMAPINFO2 i = info(width, height, bits);
    i.cclrUsed = std::uint32_t(table.size());
    std::vector<BYTE> block(64 + 4 * table.size());
    // Only the first 64 bytes of the BITMAPINFO2 are copied, so the colour table starts at offset
    // 64 whatever the structure's full size is.
    std::memcpy(block.data(), &i, 64);
    // An empty table, as in the 32-bit case, leaves just the 64-byte header and skips the second
    // copy.
    if (!table.empty())
        std::memcpy(block.data() + 64, table.data(), 4 * table.size());
    return block;
}

} // namespace

TEST_F(GpiCreateBitmapTest, ReadsBottomUpPaddedBlueGreenRedRows) {
    // Widths 1 to 4 give 3, 6, 9 and 12 colour bytes, so each row padding of 1, 2, 3 and 0 bytes
    // is read at least once. The large size is one whose rows the band workers share.
    const ISize sizes[] = {{1, 3}, {2, 3}, {3, 3}, {4, 3},
                           {5, 3}, {6, 3}, {7, 3}, {kLargeWidth, kLargeHeight}};
    for (ISize size : sizes) {
        const int width = size.width(), height = size.height();
        SCOPED_TRACE(width);
        std::vector<BYTE> data = rows24(width, height, unique);
        // Each row is rounded up to a multiple of 4 bytes, so width 5 has 15 colour bytes padded
        // to 16.
        ASSERT_EQ(data.size(), rowBytes(width, 24) * height);
        BITMAPINFOHEADER2 h = header(width, height);
        BITMAPINFO2 i = info(width, height, 24);
        // With CBM_INIT the rows in data are read using the layout that i describes.
        HBITMAP hbm = GpiCreateBitmap(hps, &h, CBM_INIT, data.data(), &i);
        ASSERT_NE(hbm, 0u);
        // The IGBitmap takes over the handle, so each bitmap is released at the end of its loop
        // iteration.
        IGBitmap bitmap{IBitmapHandle(hbm)};
        ASSERT_EQ(bitmap.size(), ISize(width, height));
        // at() counts y from the bottom, so y = 0 here is the first row in the data block.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(at(bitmap, x, y), unique(x, y)) << x << "," << y;
        // The first row of the block is the bottom of the picture, which the
        // bitmap keeps as its last row.
        EXPECT_EQ(bitmap.pixels().at(0, height - 1), unique(0, 0));
    }
}

TEST_F(GpiCreateBitmapTest, ReadsIndexedAndThirtyTwoBitRows) {
    // RGB2 entries hold blue, green and red in that order, so the first entry {0x10, 0x20, 0x30}
    // is the colour rgb(0x30, 0x20, 0x10), named c0.
    const std::vector<RGB2> table = {{0x10, 0x20, 0x30, 0}, {0xA0, 0xB0, 0xC0, 0}};
    const auto c0 = PixelBuffer::rgb(0x30, 0x20, 0x10), c1 = PixelBuffer::rgb(0xC0, 0xB0, 0xA0),
               black = PixelBuffer::rgb(0, 0, 0);
    // Each row holds five pixels. In the 1- and 4-bit rows the leftmost pixel sits in the high
    // bits, so 0b10100000 reads indexes 1,0,1,0,0 and 0x10,0x01,0x70 reads 1,0,0,1,7. Index 7, and
    // index 9 in the 8-bit row, lie past the two-entry table and come out black. In the 32-bit row
    // the fourth byte of each pixel is ignored: the 9 in the first pixel has no effect.
    struct Case {
        unsigned bits;
        std::vector<BYTE> row; // one row, 4-byte padded, 5 pixels
        std::vector<std::uint32_t> want;
    } cases[] = {
        {1, {0b10100000, 0, 0, 0}, {c1, c0, c1, c0, c0}},
        {4, {0x10, 0x01, 0x70, 0}, {c1, c0, c0, c1, black}},
        {8, {1, 0, 1, 9, 0, 0, 0, 0}, {c1, c0, c1, black, c0}},
        {32,
         {1, 2, 3, 9, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 0, 255, 255, 255, 0},
         {PixelBuffer::rgb(3, 2, 1), PixelBuffer::rgb(6, 5, 4), PixelBuffer::rgb(9, 8, 7), black,
          PixelBuffer::rgb(255, 255, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Row sizes follow the same rounding: 5 bits take 4 bytes, 5 bytes take 8, and 20 bytes
        // stay 20.
        ASSERT_EQ(c.row.size(), rowBytes(5, c.bits));
        BITMAPINFOHEADER2 h = header(5, 1, c.bits);
        // Only the depths up to 8 bits get the two-entry table. The 32-bit case passes an empty
        // one, so its cclrUsed is 0.
        std::vector<BYTE> i =
            infoWithTable(5, 1, c.bits, c.bits <= 8 ? table : std::vector<RGB2>{});
        // The vector begins with the 64-byte header and the table follows it, so the whole block
        // is passed as the info structure.
        HBITMAP hbm = GpiCreateBitmap(hps, &h, CBM_INIT, c.row.data(),
                                      reinterpret_cast<const BITMAPINFO2*>(i.data()));
        // On failure the thread's error code is printed in hex.
        ASSERT_NE(hbm, 0u) << std::hex << lastError();
        IGBitmap bitmap{IBitmapHandle(hbm)};
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(at(bitmap, x, 0), c.want[x]) << x;
    }
}

TEST_F(GpiCreateBitmapTest, WithoutInitIsBlackAndEmptySizesAreAllowed) {
    BITMAPINFOHEADER2 h = header(3, 2);
    // Without CBM_INIT no data or info is needed, null for both is accepted, and the new bitmap's
    // pixels are black.
    HBITMAP hbm = GpiCreateBitmap(hps, &h, 0, nullptr, nullptr);
    ASSERT_NE(hbm, 0u);
    IGBitmap bitmap{IBitmapHandle(hbm)};
    EXPECT_EQ(at(bitmap, 2, 1), PixelBuffer::rgb(0, 0, 0));

    // A height of zero is accepted as an empty bitmap. A one-byte buffer is still passed, because
    // null data with CBM_INIT fails, as the "no data" case below shows.
    BITMAPINFOHEADER2 flat = header(4, 0);
    BITMAPINFO2 i = info(4, 0, 24);
    BYTE none = 0;
    HBITMAP empty = GpiCreateBitmap(hps, &flat, CBM_INIT, &none, &i);
    ASSERT_NE(empty, 0u);
    EXPECT_EQ(IGBitmap(IBitmapHandle(empty)).size(), ISize(4, 0));
}

TEST_F(GpiCreateBitmapTest, FailuresReturnZeroAndSetTheThreadsErrorCode) {
    std::vector<BYTE> data = rows24(2, 2, place);
    // Acquiring a presentation space and releasing it at once leaves a handle that no longer names
    // a live space.
    HPS stalePS = platform::acquireDisplayPresSpace();
    platform::releaseDisplayPresSpace(stalePS);
    // A real bitmap handle, used to check that a handle of the wrong kind is refused as a
    // presentation space. It is deleted at the end of the test.
    HBITMAP aBitmap = createBitmap(1, 1);
    // Each case spoils one input of an otherwise valid 2 x 2, 24-bit call and names the error that
    // call must report.
    struct Case {
        const char* what;
        // The inputs are passed by reference, so a lambda can change the presentation space,
        // header, options, data pointer or info before the call.
        std::function<void(HPS&, BITMAPINFOHEADER2&, ULONG&, const BYTE*&, BITMAPINFO2&)> spoil;
        ERRORID error;
    } cases[] = {
        {"no presentation space", [](auto& p, auto&, auto&, auto&, auto&) { p = 0; },
         PMERR_INV_HPS},
        {"released presentation space", [&](auto& p, auto&, auto&, auto&, auto&) { p = stalePS; },
         PMERR_INV_HPS},
        {"bitmap handle as presentation space",
         [&](auto& p, auto&, auto&, auto&, auto&) { p = aBitmap; }, PMERR_INV_HPS},
        {"unknown option", [](auto&, auto&, auto& o, auto&, auto&) { o |= 0x8000; },
         PMERR_INV_OR_INCOMPAT_OPTIONS},
        {"short header", [](auto&, auto& h, auto&, auto&, auto&) { h.cbFix = 12; },
         PMERR_INV_INFO_TABLE},
        {"16 bits", [](auto&, auto& h, auto&, auto&, auto&) { h.cBitCount = 16; },
         PMERR_INV_INFO_TABLE},
        {"two planes", [](auto&, auto& h, auto&, auto&, auto&) { h.cPlanes = 2; },
         PMERR_INV_INFO_TABLE},
        {"no data", [](auto&, auto&, auto&, auto& d, auto&) { d = nullptr; }, PMERR_INV_INFO_TABLE},
        {"info of another size", [](auto&, auto&, auto&, auto&, auto& i) { i.cy = 3; },
         PMERR_INV_INFO_TABLE},
        {"compressed", [](auto&, auto&, auto&, auto&, auto& i) { i.ulCompression = 1; },
         PMERR_INV_INFO_TABLE},
        {"top-down rows", [](auto&, auto&, auto&, auto&, auto& i) { i.usRecording = 1; },
         PMERR_INV_INFO_TABLE},
        {"too many pixels",
         [](auto&, auto& h, auto&, auto&, auto&) {
             // 65536 x 65536 is 2^32 pixels, which overflows a 32-bit count. It must be reported
             // as a dimension error, not as a bad info table.
             h.cx = 65536;
             h.cy = 65536;
         },
         PMERR_INV_BITMAP_DIMENSION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts from fresh valid inputs, so the one spoiled value is the only
        // difference.
        HPS p = hps;
        BITMAPINFOHEADER2 h = header(2, 2);
        ULONG options = CBM_INIT;
        const BYTE* d = data.data();
        BITMAPINFO2 i = info(2, 2, 24);
        c.spoil(p, h, options, d, i);
        EXPECT_EQ(GpiCreateBitmap(p, &h, options, d, &i), 0u);
        EXPECT_EQ(lastError(), c.error);
        EXPECT_EQ(lastError(), 0u); // reading the code resets it
    }
    BITMAPINFOHEADER2 h = header(2, 2);
    // A null header fails with the info-table error even without CBM_INIT.
    EXPECT_EQ(GpiCreateBitmap(hps, nullptr, 0, nullptr, nullptr), 0u);
    EXPECT_EQ(lastError(), PMERR_INV_INFO_TABLE);
    // With CBM_INIT the info structure is required, and leaving it out fails the same way.
    EXPECT_EQ(GpiCreateBitmap(hps, &h, CBM_INIT, data.data(), nullptr), 0u);
    EXPECT_EQ(lastError(), PMERR_INV_INFO_TABLE);
    GpiDeleteBitmap(aBitmap);
}

TEST_F(GpiCreateBitmapTest, TestsCanMakeTheNextCallsFailOnTheirThreadOnly) {
    // The third argument counts the calls on this thread that are let through first. With 1, the
    // first createBitmap succeeds, the next fails with 0x1F, and later ones succeed again.
    failCall(Call::createBitmap, 0x1F, 1);
    HBITMAP first = createBitmap(1, 1), other = 0;
    // A call made on another thread neither fails nor uses up the count.
    std::thread([&] { other = createBitmap(1, 1); }).join();
    HBITMAP failed = createBitmap(1, 1);
    // The code is read straight after the failed call, because reading it resets it.
    ERRORID error = lastError();
    HBITMAP again = createBitmap(1, 1);
    EXPECT_NE(first, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(error, 0x1Fu);
    EXPECT_NE(again, 0u); // once only
    for (HBITMAP hbm : {first, other, again})
        GpiDeleteBitmap(hbm);
}

TEST(GpiBitmapHandles, StaleAndForeignHandlesFail) {
    HBITMAP hbm = createBitmap(2, 2);
    ASSERT_NE(hbm, 0u);
    // The handle is deleted once here. Every later use of it must fail.
    ASSERT_EQ(GpiDeleteBitmap(hbm), BOOL(TRUE));
    // Slots are reused, but never under the old handle.
    std::vector<HBITMAP> later;
    // Fifty creations after the delete give the freed slot occasion to be reused while the old
    // handle is checked below.
    for (int i = 0; i < 50; ++i)
        later.push_back(createBitmap(1, 1));
    BITMAPINFOHEADER2 h = header(0, 0);
    HPS hps = platform::acquireDisplayPresSpace();
    // Each call must refuse all five: the deleted handle, zero, a presentation space handle, an
    // arbitrary number and HBM_ERROR.
    for (HBITMAP bad : {hbm, HBITMAP(0), HBITMAP(hps), HBITMAP(12345), HBM_ERROR}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GpiDeleteBitmap(bad), BOOL(FALSE));
        EXPECT_EQ(lastError(), PMERR_INV_HBITMAP);
        // cx and cy are set to 99 before each query, so a cx of 0 afterwards shows the failed
        // query cleared it and did not leave the old value.
        h.cx = h.cy = 99;
        EXPECT_EQ(GpiQueryBitmapInfoHeader(bad, &h), BOOL(FALSE));
        EXPECT_EQ(lastError(), PMERR_INV_HBITMAP);
        EXPECT_EQ(h.cx, 0u); // nothing to size a buffer from
    }
    platform::releaseDisplayPresSpace(hps);
    // Each of the fifty later bitmaps is still valid and is deleted exactly once.
    for (HBITMAP b : later)
        EXPECT_EQ(GpiDeleteBitmap(b), BOOL(TRUE));
}

TEST(GpiQueryBitmapInfoHeader, DescribesTheBitmapAsKeptAndWritesOnlyCbFixBytes) {
    IGBitmap bitmap{IBitmapHandle(createBitmap(5, 3))};
    BITMAPINFOHEADER2 h;
    // Filling the header with 0xAB shows which bytes the call leaves untouched.
    std::memset(&h, 0xAB, sizeof h);
    // A cbFix of 64 asks for the whole header.
    h.cbFix = 64;
    ASSERT_EQ(GpiQueryBitmapInfoHeader(bitmap.handle(), &h), BOOL(TRUE));
    EXPECT_EQ(h.cbFix, 64u);
    EXPECT_EQ(h.cx, 5u);
    EXPECT_EQ(h.cy, 3u);
    EXPECT_EQ(h.cPlanes, 1u);
    // The bitmap was built from 24-bit rows but is described at 32 bits, as it is kept, so cbImage
    // is 5 pixels times 4 bytes times 3 rows, which is 60.
    EXPECT_EQ(h.cBitCount, 32u);
    EXPECT_EQ(h.ulCompression, 0u);
    EXPECT_EQ(h.cbImage, 60u);
    EXPECT_EQ(h.ulIdentifier, 0u);

    bitmap.rotateBy90(); // the handle follows the object
    std::memset(&h, 0xAB, sizeof h);
    // A cbFix of 16 covers cbFix, cx, cy, cPlanes and cBitCount (4+4+4+2+2 bytes). ulCompression,
    // at offset 16, therefore keeps its fill bytes.
    h.cbFix = 16;
    ASSERT_EQ(GpiQueryBitmapInfoHeader(bitmap.handle(), &h), BOOL(TRUE));
    EXPECT_EQ(h.cx, 3u);
    EXPECT_EQ(h.cy, 5u);
    EXPECT_EQ(h.ulCompression, 0xABABABABu);

    // A cbFix of 8 ends before cy, and such a short header is refused.
    h.cbFix = 8;
    EXPECT_EQ(GpiQueryBitmapInfoHeader(bitmap.handle(), &h), BOOL(FALSE));
    EXPECT_EQ(lastError(), PMERR_INV_INFO_TABLE);
}

TEST(GpiBitmapHandles, ManyThreadsCreateAndDeleteWithoutSharingAHandle) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::vector<HBITMAP>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                HBITMAP hbm = createBitmap(2, 2);
                made[t].push_back(hbm);
                BITMAPINFOHEADER2 h = header(0, 0);
                // Every other bitmap is deleted after a successful query that shows the right
                // width. The deleted handles stay in made, so the set below also shows that no
                // later creation on any thread got back a deleted handle.
                if (i % 2 == 0 && GpiQueryBitmapInfoHeader(hbm, &h) && h.cx == 2)
                    GpiDeleteBitmap(hbm);
            }
        });
    for (auto& t : threads)
        t.join();
    std::set<HBITMAP> all;
    for (auto& list : made)
        for (HBITMAP h : list) {
            EXPECT_NE(h, 0u);
            all.insert(h);
        }
    // Four threads times 200 creations must give 800 distinct handles.
    EXPECT_EQ(all.size(), std::size_t(kThreads * kEach));
    // Handles already deleted in the threads are passed again here. Those calls just fail, as
    // stale handles do.
    for (HBITMAP h : all)
        GpiDeleteBitmap(h);
}
