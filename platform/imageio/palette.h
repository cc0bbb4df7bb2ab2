#pragma once
// A colour table of up to 256 entries. Entries a file leaves out are black,
// so that any 8-bit index can be looked up without a check.

#include "platform/base/pixelbuffer.h"

#include <array>
#include <cstdint>

namespace platform::imageio {

struct Palette {
    std::array<std::uint32_t, 256> colours;
    Palette() { colours.fill(PixelBuffer::rgb(0, 0, 0)); }
    std::uint32_t operator[](std::uint8_t index) const { return colours[index]; }
    std::uint32_t& operator[](std::uint8_t index) { return colours[index]; }
};

// Widens a channel of bits bits (1 to 8) to 8 bits by repeating its top
// bits, so that the largest value becomes 255.
constexpr std::uint8_t widenChannel(std::uint32_t value, int bits) {
    if (bits <= 0)
        return 0;
    if (bits >= 8)
        return static_cast<std::uint8_t>(value >> (bits - 8));
    std::uint32_t v = value << (8 - bits);
    for (int filled = bits; filled < 8; filled *= 2)
        v |= v >> filled;
    return static_cast<std::uint8_t>(v);
}

} // namespace platform::imageio
