#pragma once
// CIE L*a*b* colours shown in sRGB. L* = 100 and a* = b* = 0 is the file's
// white, and shows white: the colours are carried from that white to sRGB's
// D65 by the Bradford transform, as colour management does.

#include <array>
#include <cstdint>

namespace platform::imageio {

class LabToSrgb {
public:
    // The chromaticity x and y of the white the colours are measured from.
    LabToSrgb(double whiteX, double whiteY);

    // L* from 0 to 100; a* and b* about -128 to 127. 0xFFRRGGBB, colours
    // beyond sRGB clipped.
    std::uint32_t operator()(double lightness, double a, double b) const;

private:
    std::array<std::array<double, 3>, 3> toLinear{}; // XYZ relative to the white -> linear sRGB
    // The linear level halfway between each two sRGB codes.
    std::array<double, 255> halfway{};
};

} // namespace platform::imageio
