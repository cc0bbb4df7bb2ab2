#pragma once
// The colour counter: the number of distinct colours of a platform bitmap,
// read one scan line at a time through a memory device context of its own.

#include <cstdint>

// One colour, a point of the red-green-blue cube.
class ColourCubeElement {
public:
    ColourCubeElement() = default;
    ColourCubeElement(const char red, const char green, const char blue)
        : red(static_cast<std::uint8_t>(red)), green(static_cast<std::uint8_t>(green)),
          blue(static_cast<std::uint8_t>(blue)) {}
    ColourCubeElement(const ColourCubeElement& other) = default;
    ColourCubeElement& operator=(const ColourCubeElement& other) = default;
    virtual ~ColourCubeElement() = default;

    virtual int operator==(const ColourCubeElement& other) const;
    // By red, then green, then blue, each an unsigned byte.
    virtual int operator<(const ColourCubeElement& other) const;
    virtual int operator>(const ColourCubeElement& other) const;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// bitmap: a bitmap handle of the graphics interface. A scan line that cannot
// be read ends the count with a message box; the colours of the lines before
// it are counted. An invalid handle gives 0.
unsigned long findColours(const unsigned long bitmap);
