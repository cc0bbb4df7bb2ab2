/*
 * Checks that minimum and maximum take each coordinate separately and keep its sign, so any two
 * opposite corners build the same IRectangle.
 */
#include "platform/base/igeometry.h"

#include <gtest/gtest.h>

TEST(IGeometry, OppositeCornersGiveTheSameRectangle) {
    IPoint a(300, 100), b(20, 400);
    IRectangle r1(a.minimum(b), a.maximum(b));
    IRectangle r2(IPoint(20, 100), IPoint(300, 400));
    EXPECT_EQ(r1, r2);
    EXPECT_EQ(r1.width(), 280);
    EXPECT_EQ(r1.height(), 300);
}

TEST(IGeometry, MinimumIsSigned) {
    IPair p(-5, 3), q(2, -7);
    EXPECT_EQ(p.minimum(q), IPair(-5, -7));
    EXPECT_EQ(p.maximum(q), IPair(2, 3));
}
