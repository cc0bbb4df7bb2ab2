/*
 * Holds a colour as three 8-bit channels. A predefined Color name becomes fixed channel values at
 * construction, and asRGBLong packs the channels into one number.
 */
#pragma once
// A colour as red, green and blue, or one of the system's predefined colours.

#include <cstdint>

class IColor {
public:
    enum Color {
        black,
        white,
        blue,
        red,
        pink,
        green,
        cyan,
        yellow,
        darkGray,
        darkBlue,
        darkRed,
        darkPink,
        darkGreen,
        darkCyan,
        brown,
        paleGray
    };

    constexpr IColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    // This constructor is implicit, so a Color name can stand wherever an IColor is expected;
    // IColor::red compares equal to IColor(255, 0, 0).
    constexpr IColor(Color color) : IColor(predefined(color)) {}

    constexpr std::uint8_t redMix() const { return r; }
    constexpr std::uint8_t greenMix() const { return g; }
    constexpr std::uint8_t blueMix() const { return b; }
    // 0x00RRGGBB.
    constexpr unsigned long asRGBLong() const {
        // Red goes to bits 16-23, green to bits 8-15 and blue to bits 0-7, so darkCyan (0, 128,
        // 128) gives 0x008080.
        return (static_cast<unsigned long>(r) << 16) | (static_cast<unsigned long>(g) << 8) | b;
    }
    constexpr bool operator==(const IColor&) const = default;

private:
    static constexpr IColor predefined(Color color) {
        switch (color) {
        case black:
            return {0, 0, 0};
        case white:
            return {255, 255, 255};
        case blue:
            return {0, 0, 255};
        case red:
            return {255, 0, 0};
        case pink:
            return {255, 0, 255};
        case green:
            return {0, 255, 0};
        case cyan:
            return {0, 255, 255};
        case yellow:
            return {255, 255, 0};
        // The dark colours set each lit channel to 128; paleGray is the only one that uses 204.
        case darkGray:
            return {128, 128, 128};
        case darkBlue:
            return {0, 0, 128};
        case darkRed:
            return {128, 0, 0};
        case darkPink:
            return {128, 0, 128};
        case darkGreen:
            return {0, 128, 0};
        case darkCyan:
            return {0, 128, 128};
        case brown:
            return {128, 128, 0};
        case paleGray:
            return {204, 204, 204};
        }
        // Only a value outside the enumeration reaches this line, and it gives black.
        return {0, 0, 0};
    }
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};
