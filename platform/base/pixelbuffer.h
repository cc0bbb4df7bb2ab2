#pragma once
// Pixels of a bitmap as the platform keeps them: 32 bits per pixel, rows from
// the top, each pixel 0xFFRRGGBB (bytes blue, green, red, 255 in memory), so
// that the window system paints them without converting.

#include "platform/base/hugebuffer.h"

#include <cstdint>

// The most pixels one image may have: far above any camera's, far below what
// would exhaust the machine.
inline constexpr std::uint64_t kMaxImagePixels = 1ull << 30;

class PixelBuffer {
public:
    PixelBuffer() = default;
    // Throws IInvalidParameter above kMaxImagePixels, IOutOfMemory when the
    // memory cannot be had. The pixels are not initialised.
    PixelBuffer(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }
    std::size_t stride() const { return static_cast<std::size_t>(w) * 4; } // bytes per row
    std::uint32_t* row(int y) { return pixels() + static_cast<std::size_t>(y) * w; }
    const std::uint32_t* row(int y) const { return pixels() + static_cast<std::size_t>(y) * w; }
    std::uint32_t* pixels() { return reinterpret_cast<std::uint32_t*>(memory.data()); }
    const std::uint32_t* pixels() const {
        return reinterpret_cast<const std::uint32_t*>(memory.data());
    }
    std::uint32_t& at(int x, int y) { return row(y)[x]; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }

    static constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }
    static constexpr std::uint8_t red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static constexpr std::uint8_t green(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static constexpr std::uint8_t blue(std::uint32_t p) { return p & 0xFF; }

private:
    int w = 0;
    int h = 0;
    HugeBuffer memory;
};
