/*
 * Tests IGList using a Box graphic that logs each drawOn call into a shared vector, and a painter
 * that draws nothing. An empty list must report an empty bounding rect and ignore removeFirst.
 * Chained adds set the order, and drawing follows that order. Removing an entry leaves the graphic
 * itself untouched.
 */
#include "platform/gpi/igraphic.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Box : IGraphic {
    Box(IRectangle r, std::vector<const Box*>& log) : rect(r), drawLog(log) {}
    IRectangle boundingRect() const override { return rect; }
    void drawOn(platform::Painter&) const override { drawLog.push_back(this); }
    IRectangle rect;
    // A reference, so every Box appends to the caller's one log, and that log must outlive the
    // boxes.
    std::vector<const Box*>& drawLog;
};

struct NoPainter : platform::Painter {
    void drawPixels(const PixelBuffer&, const IPoint&) override {}
};

} // namespace

TEST(IGList, KeepsOrderAndNeverOwnsItsGraphics) {
    std::vector<const Box*> log;
    Box a({0, 0, 2, 2}, log), b({-1, 3, 1, 4}, log), c({5, 1, 6, 2}, log);
    IGList list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.boundingRect(), IRectangle());
    list.removeFirst(); // nothing to remove

    list.addAsFirst(a).addAsFirst(b).addAsLast(c); // b a c
    EXPECT_FALSE(list.isEmpty());
    EXPECT_EQ(list.numberOfGraphics(), 3u);
    EXPECT_EQ(std::vector<IGraphic*>(list.begin(), list.end()),
              (std::vector<IGraphic*>{&b, &a, &c}));
    // The union of the three rects: -1 comes from b, 0 from a, 6 from c and 4 from b. That is the
    // smallest of the first two coordinates and the largest of the last two.
    EXPECT_EQ(list.boundingRect(), IRectangle(-1, 0, 6, 4));

    NoPainter painter;
    list.drawOn(painter);
    EXPECT_EQ(log, (std::vector<const Box*>{&b, &a, &c}));

    list.removeFirst();
    EXPECT_EQ(list.numberOfGraphics(), 2u);
    EXPECT_EQ(*list.begin(), &a);
    EXPECT_EQ(b.boundingRect(), IRectangle(-1, 3, 1, 4)); // still alive and whole
}
