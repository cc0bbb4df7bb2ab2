/*
 * Value types for the toolkit's geometry. IPair does the arithmetic, and IPoint and ISize only
 * rename its two coordinates, converting back from a pair explicitly. IRectangle stores two points
 * ordered so the first is lower-left whatever corners it is given, and all its accessors derive
 * from them. IRange is a closed interval of longs.
 */
#pragma once
// Pairs, points, sizes, rectangles and ranges of signed 32-bit coordinates.
// Coordinates grow to the right and upward, as the platform counts them.

#include <algorithm>
#include <cstdint>

using Coord = std::int32_t;

class IPair {
public:
    constexpr IPair() = default;
    constexpr IPair(Coord c1, Coord c2) : first(c1), second(c2) {}
    constexpr Coord coord1() const { return first; }
    constexpr Coord coord2() const { return second; }
    IPair& setCoord1(Coord c) { first = c; return *this; }
    IPair& setCoord2(Coord c) { second = c; return *this; }

    // Component-wise minimum and maximum, compared as signed numbers.
    constexpr IPair minimum(const IPair& other) const {
        return {std::min(first, other.first), std::min(second, other.second)};
    }
    constexpr IPair maximum(const IPair& other) const {
        return {std::max(first, other.first), std::max(second, other.second)};
    }

    constexpr IPair operator+(const IPair& o) const { return {first + o.first, second + o.second}; }
    constexpr IPair operator-(const IPair& o) const { return {first - o.first, second - o.second}; }
    // Each product is truncated toward zero: (3, -3) * 0.5 gives (1, -1).
    constexpr IPair operator*(double f) const {
        return {static_cast<Coord>(first * f), static_cast<Coord>(second * f)};
    }
    constexpr bool operator==(const IPair&) const = default;

protected:
    Coord first = 0;
    Coord second = 0;
};

class IPoint : public IPair {
public:
    constexpr IPoint() = default;
    constexpr IPoint(Coord x, Coord y) : IPair(x, y) {}
    // Explicit, so the IPair that a sum or difference of points returns does not silently become a
    // point.
    explicit constexpr IPoint(const IPair& p) : IPair(p) {}
    constexpr Coord x() const { return first; }
    constexpr Coord y() const { return second; }
    IPoint& setX(Coord x) { first = x; return *this; }
    IPoint& setY(Coord y) { second = y; return *this; }
};

class ISize : public IPair {
public:
    constexpr ISize() = default;
    constexpr ISize(Coord width, Coord height) : IPair(width, height) {}
    explicit constexpr ISize(const IPair& p) : IPair(p) {}
    constexpr Coord width() const { return first; }
    constexpr Coord height() const { return second; }
    ISize& setWidth(Coord w) { first = w; return *this; }
    ISize& setHeight(Coord h) { second = h; return *this; }
};

// A rectangle from its lower-left corner (inclusive) to its upper-right corner
// (exclusive): width = maxX - minX.
class IRectangle {
public:
    constexpr IRectangle() = default;
    // Swaps coordinates as needed: IRectangle(10, 20, 0, 5) has lower-left (0, 5) and upper-right
    // (10, 20).
    constexpr IRectangle(Coord x1, Coord y1, Coord x2, Coord y2)
        : lo(std::min(x1, x2), std::min(y1, y2)), hi(std::max(x1, x2), std::max(y1, y2)) {}
    // Any two opposite corners.
    constexpr IRectangle(const IPair& p1, const IPair& p2)
        : IRectangle(p1.coord1(), p1.coord2(), p2.coord1(), p2.coord2()) {}
    // A negative size is normalised too: origin (10, 10) with size (-4, 3) spans x 6 to 10 and y
    // 10 to 13.
    constexpr IRectangle(const IPoint& origin, const ISize& size)
        : IRectangle(origin.x(), origin.y(), origin.x() + size.width(),
                     origin.y() + size.height()) {}

    constexpr Coord minX() const { return lo.x(); }
    constexpr Coord minY() const { return lo.y(); }
    constexpr Coord maxX() const { return hi.x(); }
    constexpr Coord maxY() const { return hi.y(); }
    constexpr Coord left() const { return lo.x(); }
    constexpr Coord bottom() const { return lo.y(); }
    constexpr Coord right() const { return hi.x(); }
    constexpr Coord top() const { return hi.y(); }
    constexpr Coord width() const { return hi.x() - lo.x(); }
    constexpr Coord height() const { return hi.y() - lo.y(); }
    constexpr ISize size() const { return {width(), height()}; }
    constexpr IPoint bottomLeft() const { return lo; }
    constexpr IPoint minXMinY() const { return lo; }
    constexpr IPoint topRight() const { return hi; }
    constexpr IPoint maxXMaxY() const { return hi; }
    // Integer halving truncates: minX 0 and width 5 give a centre x of 2.
    constexpr IPoint center() const { return {lo.x() + width() / 2, lo.y() + height() / 2}; }
    constexpr bool isEmpty() const { return width() == 0 || height() == 0; }
    // Half-open like the bounds: in (0, 0)-(10, 10), point (9, 9) is inside and (10, 5) is not.
    constexpr bool contains(const IPoint& p) const {
        return p.x() >= lo.x() && p.x() < hi.x() && p.y() >= lo.y() && p.y() < hi.y();
    }

    IRectangle& moveTo(const IPoint& p) {
        // The size is taken before lo changes, so the rectangle keeps its width and height at the
        // new place.
        ISize s = size();
        lo = p;
        hi = IPoint(p.x() + s.width(), p.y() + s.height());
        return *this;
    }
    // Only the upper-right corner moves; the lower-left corner stays where it is.
    IRectangle& sizeTo(const ISize& s) {
        hi = IPoint(lo.x() + s.width(), lo.y() + s.height());
        return *this;
    }
    constexpr bool operator==(const IRectangle&) const = default;

private:
    IPoint lo;
    IPoint hi;
};

class IRange {
public:
    constexpr IRange(long lower = 0, long upper = 0) : lo(lower), hi(upper) {}
    constexpr long lowerBound() const { return lo; }
    constexpr long upperBound() const { return hi; }
    // Both bounds are inclusive, unlike IRectangle's upper edge: IRange(1, 5) includes 5, and a
    // range whose lower bound exceeds its upper includes nothing.
    constexpr bool includes(long v) const { return v >= lo && v <= hi; }

private:
    long lo;
    long hi;
};
