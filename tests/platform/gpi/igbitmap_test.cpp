/*
 * Tests IGBitmap's in-place transforms, its resizing to the pixel at the rounded-down quotients,
 * area copies with raster operations, handle ownership, file loading and drawing. Every pixel is
 * compared through the fixtures' bottom-up at(). A table of four transforms, each paired with the
 * rule for where a pixel lands, drives both the pixel-by-pixel check and the copy tests. Copies
 * must keep their picture whichever bitmap changes, on one thread or two, and in any order of
 * destruction.
 */
#include "platform/gpi/igbitmap.h"

#include "platform/base/iexception.h"
#include "tests/platform/gpi/gpifixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using gpitest::at;
using gpitest::kLargeHeight;
using gpitest::kLargeWidth;
using gpitest::makeBitmap;
using gpitest::place;
using gpitest::unique;

namespace {

// One transform: how to apply it, whether width and height swap, and where a source pixel ends up,
// with y counted from the bottom.
struct Transform {
    const char* name;
    void (*apply)(IGBitmap&);
    bool swapsSize;
    // Where (x, y) of a w x h image lands.
    IPoint (*moves)(int x, int y, int w, int h);
};

// rotateBy90 sends (x, y) to (h-1-y, x). On a 3 x 2 image the top-left pixel (0, 1) goes to (0,
// 0), the bottom-left of the 2 x 3 result. The two reflections mirror one coordinate, and
// transposing swaps them.
const Transform transforms[] = {
    {"rotateBy90", [](IGBitmap& b) { b.rotateBy90(); }, true,
     [](int x, int y, int, int h) { return IPoint(h - 1 - y, x); }},
    {"reflectHorizontally", [](IGBitmap& b) { b.reflectHorizontally(); }, false,
     [](int x, int y, int w, int) { return IPoint(w - 1 - x, y); }},
    {"reflectVertically", [](IGBitmap& b) { b.reflectVertically(); }, false,
     [](int x, int y, int, int h) { return IPoint(x, h - 1 - y); }},
    {"transposeXForY", [](IGBitmap& b) { b.transposeXForY(); }, true,
     [](int x, int y, int, int) { return IPoint(y, x); }},
};

// Records each drawPixels call as the buffer's address and its lower-left point, so tests can
// check what was drawn and where without drawing.
struct RecordingPainter : platform::Painter {
    void drawPixels(const PixelBuffer& pixels, const IPoint& lowerLeft) override {
        drawn.push_back({&pixels, lowerLeft});
    }
    std::vector<std::pair<const PixelBuffer*, IPoint>> drawn;
};

// Pictures match when their sizes match and every pixel matches at() the same place.
bool samePicture(const IGBitmap& a, const IGBitmap& b) {
    if (!(a.size() == b.size()))
        return false;
    for (int y = 0; y < a.size().height(); ++y)
        for (int x = 0; x < a.size().width(); ++x)
            if (at(a, x, y) != at(b, x, y))
                return false;
    return true;
}

} // namespace

// Sizes cover single rows and columns, odd edges, images that cross the
// tiles and the four-pixel blocks of the quarter turns, and one that the band
// workers share.
TEST(IGBitmapTransforms, MoveEveryPixelByItsRule) {
    const ISize sizes[] = {{1, 1}, {3, 2},   {1, 6},   {7, 1},
                           {5, 9}, {37, 35}, {70, 33}, {kLargeWidth, kLargeHeight}};
    for (const Transform& t : transforms)
        for (ISize s : sizes) {
            SCOPED_TRACE(std::string(t.name) + " " + std::to_string(s.width()) + "x" +
                         std::to_string(s.height()));
            auto bitmap = makeBitmap(s.width(), s.height(), unique);
            // The handle is noted before the transform to check that the pixels change in place
            // under the same handle.
            const unsigned long handle = bitmap->handle();
            t.apply(*bitmap);
            // Quarter turns and transposing give an h x w result, and the reflections keep w x h.
            ISize want = t.swapsSize ? ISize(s.height(), s.width()) : s;
            ASSERT_EQ(bitmap->size(), want);
            EXPECT_EQ(bitmap->handle().asUnsigned(), handle);
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x) {
                    // Each source pixel's unique colour must be at the place its transform's rule
                    // gives.
                    IPoint to = t.moves(x, y, s.width(), s.height());
                    ASSERT_EQ(at(*bitmap, to.x(), to.y()), unique(x, y)) << x << "," << y;
                }
        }
}

// The corners named in words: a quarter turn takes the top edge to the left,
// transposing keeps bottom-left and top-right and takes top-left to
// bottom-right.
TEST(IGBitmapTransforms, CornersOfAThreeByTwoImage) {
    const auto bottomLeft = place(0, 0), bottomRight = place(2, 0), topLeft = place(0, 1),
               topRight = place(2, 1);
    auto rotated = makeBitmap(3, 2);
    rotated->rotateBy90(); // now 2 wide, 3 high
    EXPECT_EQ(at(*rotated, 0, 0), topLeft);
    EXPECT_EQ(at(*rotated, 0, 2), topRight);
    EXPECT_EQ(at(*rotated, 1, 0), bottomLeft);
    EXPECT_EQ(at(*rotated, 1, 2), bottomRight);

    auto transposed = makeBitmap(3, 2);
    transposed->transposeXForY();
    EXPECT_EQ(at(*transposed, 0, 0), bottomLeft);
    EXPECT_EQ(at(*transposed, 1, 2), topRight);
    EXPECT_EQ(at(*transposed, 1, 0), topLeft);
    EXPECT_EQ(at(*transposed, 0, 2), bottomRight);
}

TEST(IGBitmapTransforms, CombineAsTheirRulesSay) {
    auto original = makeBitmap(37, 35);
    auto turned = makeBitmap(37, 35);
    // Four quarter turns must give back the original picture.
    for (int i = 0; i < 4; ++i)
        turned->rotateBy90();
    EXPECT_TRUE(samePicture(*turned, *original));

    auto viaRotation = makeBitmap(37, 35);
    // A quarter turn then a horizontal reflection must equal transposing. (x, y) goes to (h-1-y,
    // x), and the reflection in the h-wide result takes that to (y, x).
    viaRotation->rotateBy90().reflectHorizontally();
    auto transposed = makeBitmap(37, 35);
    transposed->transposeXForY();
    EXPECT_TRUE(samePicture(*viaRotation, *transposed));

    for (const Transform& t : transforms) {
        // The rotation is skipped because two quarter turns do not give back the picture. Applying
        // any of the other three twice must.
        if (t.apply == transforms[0].apply)
            continue;
        auto twice = makeBitmap(37, 35);
        t.apply(*twice);
        t.apply(*twice);
        EXPECT_TRUE(samePicture(*twice, *original)) << t.name;
    }
}

TEST(IGBitmapSizeTo, SamplesThePixelAtTheRoundedDownQuotients) {
    struct Case {
        ISize from, to;
        std::vector<int> xs, ys; // source column of each result column, row (from the bottom)
    };
    // Each source column is x times the source width over the result width, rounded down.
    // Shrinking 5 to 3 picks 0, 5/3 = 1 and 10/3 = 3. Growing 2 to 5 picks 0, 0, 0, 1, 1, since
    // 6/5 = 1. Rows follow the same rule, so 5 rows to 2 pick 0 and 5/2 = 2.
    const Case cases[] = {
        {{5, 4}, {3, 3}, {0, 1, 3}, {0, 1, 2}}, {{2, 2}, {5, 3}, {0, 0, 0, 1, 1}, {0, 0, 1}},
        {{7, 1}, {2, 4}, {0, 3}, {0, 0, 0, 0}}, {{4, 6}, {1, 1}, {0}, {0}},
        {{3, 5}, {3, 2}, {0, 1, 2}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.width()) + "x" + std::to_string(c.from.height()) +
                     " to " + std::to_string(c.to.width()) + "x" + std::to_string(c.to.height()));
        auto bitmap = makeBitmap(c.from.width(), c.from.height());
        bitmap->sizeTo(c.to);
        ASSERT_EQ(bitmap->size(), c.to);
        for (int y = 0; y < c.to.height(); ++y)
            for (int x = 0; x < c.to.width(); ++x)
                EXPECT_EQ(at(*bitmap, x, y), place(c.xs[x], c.ys[y])) << x << "," << y;
    }
}

// Wider images take the vector paths, with their row ends and repeated rows;
// the large one is shared out among the band workers, at whole-number and
// common ratios among others.
TEST(IGBitmapSizeTo, FollowsTheRuleOnWiderImages) {
    // Whole and common ratios of a width that 2, 3, 4 and 8 divide.
    const ISize small(37, 35), large(kLargeWidth, kLargeHeight), even(1032, 200);
    const std::pair<ISize, ISize> cases[] = {
        {small, {23, 50}},    {small, {70, 33}},    {small, {40, 40}},    {small, {16, 9}},
        {small, {12, 70}},    {small, {74, 105}},   {small, {18, 17}},    {large, {515, 165}},
        {large, {773, 248}},  {large, {1288, 413}}, {large, {2062, 662}}, {large, {343, 110}},
        {large, {1546, 496}}, {large, {600, 331}},  {even, {516, 100}},   {even, {774, 150}},
        {even, {1290, 250}},  {even, {344, 67}},    {even, {688, 133}},   {even, {3096, 600}},
        {even, {1032, 77}},   {even, {129, 25}}};
    for (auto [from, to] : cases) {
        SCOPED_TRACE(std::to_string(from.width()) + " to " + std::to_string(to.width()) + "x" +
                     std::to_string(to.height()));
        auto bitmap = makeBitmap(from.width(), from.height(), unique);
        bitmap->sizeTo(to);
        // The expected pixel uses the same rounded-down quotients as the small cases, now checked
        // at every place of the result.
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x)
                ASSERT_EQ(at(*bitmap, x, y),
                          unique(x * from.width() / to.width(), y * from.height() / to.height()))
                    << x << "," << y;
    }
}

TEST(IGBitmapSizeTo, SameSizeChangesNothingAndBadSizesAreRefused) {
    auto bitmap = makeBitmap(6, 4);
    const PixelBuffer* before = &bitmap->pixels();
    const std::uint32_t* memory = bitmap->pixels().pixels();
    // Sizing to the current size keeps both the same PixelBuffer object and the same pixel memory.
    bitmap->sizeTo(ISize(6, 4));
    EXPECT_EQ(&bitmap->pixels(), before);
    EXPECT_EQ(bitmap->pixels().pixels(), memory);

    // A zero or negative width or height throws IInvalidParameter and leaves the bitmap at 6 x 4.
    for (ISize bad : {ISize(0, 4), ISize(6, 0), ISize(-1, 3)}) {
        EXPECT_THROW(bitmap->sizeTo(bad), IInvalidParameter);
        EXPECT_EQ(bitmap->size(), ISize(6, 4));
    }
}

TEST(IGBitmapCopy, IsASeparateBitmapOfTheArea) {
    auto source = makeBitmap(5, 4);
    // A copy of the whole area gets a handle of its own.
    IGBitmap whole(*source, IRectangle(source->position(), source->size()), IGBitmap::normal);
    EXPECT_NE(whole.handle().asUnsigned(), source->handle().asUnsigned());

    // Turning and resizing the source afterwards must leave the copy's 5 x 4 picture as it was.
    source->rotateBy90();
    source->sizeTo(ISize(2, 2));
    ASSERT_EQ(whole.size(), ISize(5, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(at(whole, x, y), place(x, y));

    // y counts from the bottom here too.
    IGBitmap part(whole, IRectangle(1, 2, 4, 4), IGBitmap::normal);
    // IRectangle(1, 2, 4, 4) gives a 3 x 2 area whose lower-left pixel is the source's (1, 2) and
    // whose upper-right pixel is (3, 3).
    ASSERT_EQ(part.size(), ISize(3, 2));
    EXPECT_EQ(at(part, 0, 0), place(1, 2));
    EXPECT_EQ(at(part, 2, 1), place(3, 3));
}

// A whole copy may share the pixels of its source; whichever of the two
// changes, the other keeps its picture, and either may go first.
TEST(IGBitmapCopy, ChangingEitherLeavesTheOther) {
    // Every transform plus a resize to 9 x 4. Each is applied in turn to a source, its copy and a
    // copy of that copy.
    std::vector<std::pair<const char*, void (*)(IGBitmap&)>> changes;
    for (const Transform& t : transforms)
        changes.push_back({t.name, t.apply});
    changes.push_back({"sizeTo", [](IGBitmap& b) { b.sizeTo(ISize(9, 4)); }});
    const int w = 37, h = 35;
    auto untouched = [&](const IGBitmap& b) {
        if (!(b.size() == ISize(w, h)))
            return false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(b, x, y) != place(x, y))
                    return false;
        return true;
    };
    for (auto [name, change] : changes) {
        SCOPED_TRACE(name);
        auto source = makeBitmap(w, h);
        auto copy = std::make_unique<IGBitmap>(*source, IRectangle(0, 0, w, h), IGBitmap::normal);
        // The copy of the copy is made with the two-argument constructor.
        auto copyOfCopy = std::make_unique<IGBitmap>(*copy, IRectangle(0, 0, w, h));
        change(*source);
        EXPECT_TRUE(untouched(*copy));
        EXPECT_TRUE(untouched(*copyOfCopy));
        // After the copy is changed as well, copyOfCopy is still untouched, while source and copy
        // now show the same changed picture.
        change(*copy);
        EXPECT_TRUE(untouched(*copyOfCopy));
        EXPECT_TRUE(samePicture(*copy, *source));

        // The last holder, after the others went, changes its own pixels.
        source.reset();
        copy.reset();
        change(*copyOfCopy);
        // The expected result is the same change made to a fresh bitmap.
        auto expected = makeBitmap(w, h);
        change(*expected);
        EXPECT_TRUE(samePicture(*copyOfCopy, *expected));
    }
}

// Painting the source on one thread while the copy is reflected on another:
// the copy's change never reaches the source, and the pixels live as long as
// a reader needs them.
TEST(IGBitmapCopy, ChangesOnAnotherThreadLeaveTheSourceAlone) {
    auto source = makeBitmap(64, 48);
    for (int round = 0; round < 20; ++round) {
        // Each round makes a fresh copy, which another thread reflects and destroys while the
        // source is drawn here.
        auto copy = std::make_unique<IGBitmap>(*source, IRectangle(0, 0, 64, 48));
        std::thread changer([&] {
            copy->reflectVertically();
            copy->reflectHorizontally();
            copy.reset();
        });
        RecordingPainter painter;
        // drawOn hands over the source's pixels while the copy may be changing or being destroyed.
        source->drawOn(painter);
        // The source's corners must still hold their original colours.
        EXPECT_EQ(at(*source, 0, 0), place(0, 0));
        EXPECT_EQ(at(*source, 63, 47), place(63, 47));
        changer.join();
    }
}

TEST(IGBitmapCopy, RasterOperationsAndAreasOutsideTheBitmap) {
    // Both pixels are rgb(0x12, 0x34, 0x56), so each raster operation's result can be checked on
    // one pixel.
    auto source = makeBitmap(2, 1, [](int, int) { return PixelBuffer::rgb(0x12, 0x34, 0x56); });
    const IRectangle all(0, 0, 2, 1);
    struct Case {
        long rop;
        std::uint32_t want;
    } cases[] = {{IGBitmap::normal, PixelBuffer::rgb(0x12, 0x34, 0x56)},
                 {0x33, PixelBuffer::rgb(0xED, 0xCB, 0xA9)},
                 {0xEE, PixelBuffer::rgb(0x12, 0x34, 0x56)},
                 {0x00, PixelBuffer::rgb(0, 0, 0)},
                 {0xFF, PixelBuffer::rgb(255, 255, 255)}};
    for (const Case& c : cases) {
        IGBitmap copy(*source, all, c.rop);
        EXPECT_EQ(at(copy, 1, 0), c.want) << std::hex << c.rop;
    }
    EXPECT_THROW(IGBitmap(*source, all, 0xF0), IInvalidParameter); // needs a pattern
    // An area reaching past the right edge of the 2-wide bitmap, or starting left of its left
    // edge, throws.
    EXPECT_THROW(IGBitmap(*source, IRectangle(0, 0, 3, 1), IGBitmap::normal), IInvalidParameter);
    EXPECT_THROW(IGBitmap(*source, IRectangle(-1, 0, 1, 1), IGBitmap::normal), IInvalidParameter);
}

TEST(IGBitmap, OwnsTheHandleItTookOver) {
    // Wrapping a zero handle throws.
    EXPECT_THROW(IGBitmap(IBitmapHandle(0)), IInvalidParameter);
    HBITMAP hbm = gpitest::createBitmap(3, 3);
    ASSERT_NE(hbm, 0u);
    {
        // The wrapper takes over hbm, reports that same handle, and places the bitmap at (0, 0).
        IGBitmap bitmap{IBitmapHandle(hbm)};
        EXPECT_EQ(bitmap.handle().asUnsigned(), hbm);
        EXPECT_EQ(bitmap.position(), IPoint(0, 0));
    }
    // Once the IGBitmap is gone its handle has been deleted: the query fails and wrapping the
    // handle again throws.
    BITMAPINFOHEADER2 h = gpitest::header(0, 0);
    EXPECT_EQ(GpiQueryBitmapInfoHeader(hbm, &h), BOOL(FALSE));
    EXPECT_EQ(gpitest::lastError(), PMERR_INV_HBITMAP);
    EXPECT_THROW(IGBitmap(IBitmapHandle(hbm)), IInvalidParameter);
}

TEST(IGBitmap, LoadsAFileAndRefusesAMissingOne) {
    // A 2 x 1 24-bit BMP: blue then red, stored bottom-up like the platform's rows.
    const unsigned char bmp[] = {
        'B', 'M', 62, 0, 0, 0,   0, 0, 0, 0, 54, 0, 0, 0,                    // file header
        40,  0,   0,  0, 2, 0,   0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, // info header
        8,   0,   0,  0, 0, 0,   0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, //
        255, 0,   0,  0, 0, 255, 0, 0};                                      // one row
    // The file is written to the temporary directory, loaded, and removed before the checks.
    auto path = std::filesystem::temp_directory_path() / "gpi_load_test.bmp";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    IGBitmap bitmap{IString(path.c_str())};
    std::filesystem::remove(path);
    ASSERT_EQ(bitmap.size(), ISize(2, 1));
    EXPECT_EQ(at(bitmap, 0, 0), PixelBuffer::rgb(0, 0, 255));
    EXPECT_EQ(at(bitmap, 1, 0), PixelBuffer::rgb(255, 0, 0));
    // A loaded bitmap gets a nonzero handle of its own.
    EXPECT_NE(bitmap.handle().asUnsigned(), 0u);

    // A path that does not exist throws an IException.
    EXPECT_THROW(IGBitmap(IString("/nonexistent/zeltor/none.bmp")), IException);
}

TEST(IGBitmap, DrawsItsOwnPixelsWhereItLies) {
    auto bitmap = makeBitmap(4, 3);
    // The bounding rectangle starts at the bitmap's position (0, 0) and spans its size.
    EXPECT_EQ(bitmap->boundingRect(), IRectangle(0, 0, 4, 3));
    RecordingPainter painter;
    bitmap->drawOn(painter);
    ASSERT_EQ(painter.drawn.size(), 1u);
    // There is exactly one draw call. It passes the bitmap's own buffer, not a copy of it, at the
    // bitmap's lower-left point.
    EXPECT_EQ(painter.drawn[0].first, &bitmap->pixels());
    EXPECT_EQ(painter.drawn[0].second, IPoint(0, 0));
}
