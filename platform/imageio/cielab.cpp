/*
 * Converts CIE L*a*b* values to packed sRGB pixels. The constructor builds one matrix that takes
 * XYZ, given as fractions of the file's white, through Bradford adaptation to D65 and on to linear
 * sRGB. It also builds a table of the 255 linear levels that lie halfway between neighbouring sRGB
 * codes. operator() inverts the Lab functions, applies the matrix, and finds each channel's code
 * by binary search in that table, which also clips out-of-gamut levels to 0 or 255.
 */
#include "platform/imageio/cielab.h"

#include "platform/base/pixelbuffer.h"

#include <algorithm>
#include <cmath>

namespace platform::imageio {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

Matrix times(const Matrix& l, const Matrix& r) {
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += l[i][k] * r[k][j];
    return m;
}

Vector times(const Matrix& m, const Vector& v) {
    Vector r{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            r[i] += m[i][k] * v[k];
    return r;
}

// sRGB's XYZ to linear RGB, and its white.
constexpr Matrix kXyzToSrgb = {{{3.2404542, -1.5371385, -0.4985314},
                                {-0.9692660, 1.8760108, 0.0415560},
                                {0.0556434, -0.2040259, 1.0572252}}};
constexpr Vector kD65 = {0.95047, 1.0, 1.08883};

// XYZ to the cone responses of the Bradford transform, and back.
constexpr Matrix kBradford = {{{0.8951, 0.2664, -0.1614}, //
                               {-0.7502, 1.7135, 0.0367},
                               {0.0389, -0.0685, 1.0296}}};
constexpr Matrix kBradfordInverse = {{{0.9869929, -0.1470543, 0.1599627},
                                      {0.4323053, 0.5183603, 0.0492912},
                                      {-0.0085287, 0.0400428, 0.9684867}}};

double linearOf(double code) {
    return code <= 0.04045 ? code / 12.92 : std::pow((code + 0.055) / 1.055, 2.4);
}

// f⁻¹ of the L*a*b* definition.
double fromLab(double t) {
    constexpr double kEdge = 6.0 / 29.0;
    return t > kEdge ? t * t * t : 3 * kEdge * kEdge * (t - 4.0 / 29.0);
}

} // namespace

LabToSrgb::LabToSrgb(double whiteX, double whiteY) {
    // Chromaticity to XYZ with Y = 1: X = x/y and Z = (1−x−y)/y. For x 0.3127, y 0.3290 this gives
    // about 0.9505, 1, 1.0891.
    const Vector white = {whiteX / whiteY, 1.0, (1 - whiteX - whiteY) / whiteY};
    const Vector from = times(kBradford, white);
    const Vector to = times(kBradford, kD65);
    Matrix scale{};
    for (int i = 0; i < 3; ++i)
        scale[i][i] = to[i] / from[i];
    Matrix relative{};
    for (int i = 0; i < 3; ++i)
        relative[i][i] = white[i];
    toLinear = times(kXyzToSrgb, times(kBradfordInverse, times(scale, times(kBradford, relative))));
    // halfway[c] is the linear level of code c + 0.5, the boundary between codes c and c+1, which
    // gives 255 boundaries for 256 codes.
    for (int code = 0; code < 255; ++code)
        halfway[std::size_t(code)] = linearOf((code + 0.5) / 255);
}

std::uint32_t LabToSrgb::operator()(double lightness, double a, double b) const {
    // L* = 100 gives fy = 1, and with a* = b* = 0 all three inverses are 1, so XYZ equals the
    // white and comes out as sRGB white.
    const double fy = (lightness + 16) / 116;
    const Vector linear =
        times(toLinear, Vector{fromLab(fy + a / 500), fromLab(fy), fromLab(fy - b / 200)});
    std::uint8_t rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::uint8_t(std::upper_bound(halfway.begin(), halfway.end(), linear[i]) -
                              halfway.begin());
    return PixelBuffer::rgb(rgb[0], rgb[1], rgb[2]);
}

} // namespace platform::imageio
