#pragma once
// The colour counter: the number of distinct colours of a platform bitmap,
// read one scan line at a time through a memory device context of its own.

#include <cstdint>

// One colour, a point of the red-green-blue cube. Final, and its comparisons
// inline, so that a set of them compares without calling through the table.
class ColourCubeElement final {
public:
    ColourCubeElement() = default;
    ColourCubeElement(const char red, const char green, const char blue)
        : red(static_cast<std::uint8_t>(red)), green(static_cast<std::uint8_t>(green)),
          blue(static_cast<std::uint8_t>(blue)) {}
    ColourCubeElement(const ColourCubeElement& other) = default;
    ColourCubeElement& operator=(const ColourCubeElement& other) = default;
    virtual ~ColourCubeElement() = default;

    virtual int operator==(const ColourCubeElement& other) const {
        return packed() == other.packed();
    }
    // By red, then green, then blue, each an unsigned byte.
    virtual int operator<(const ColourCubeElement& other) const {
        return packed() < other.packed();
    }
    virtual int operator>(const ColourCubeElement& other) const { return other < *this; }

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

private:
    // Red in the high byte: one comparison orders by red, green, blue.
    std::uint32_t packed() const {
        return std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue;
    }
};

// bitmap: a bitmap handle of the graphics interface. A scan line that cannot
// be read ends the count with a message box; the colours of the lines before
// it are counted. An invalid handle gives 0.
unsigned long findColours(const unsigned long bitmap);
