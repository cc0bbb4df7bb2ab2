#pragma once
// Small bitmaps for the graphics tests, built the way the program builds
// them: bottom-up 24-bit rows handed to GpiCreateBitmap.

#include "platform/base/ithread.h"
#include "platform/base/pixelbuffer.h"
#include "platform/gpi/displayps.h"
#include "platform/gpi/gpi.h"
#include "platform/gpi/igbitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace gpitest {

using Colour = std::function<std::uint32_t(int x, int y)>;

// A colour that names its place: red x, green y (from the bottom), blue 7.
inline std::uint32_t place(int x, int y) {
    return PixelBuffer::rgb(std::uint8_t(x), std::uint8_t(y), 7);
}

// A colour of its own for every place up to 4096 x 4096: red and green the
// low bytes of x and y, blue their high nibbles.
inline std::uint32_t unique(int x, int y) {
    return PixelBuffer::rgb(std::uint8_t(x), std::uint8_t(y),
                            std::uint8_t(((x >> 8) << 4) | ((y >> 8) & 15)));
}

// Large enough that its rows are shared out among the band workers, with
// odd edges.
inline constexpr int kLargeWidth = 1031;
inline constexpr int kLargeHeight = 331;

inline ERRORID lastError() {
    return WinGetLastError(IThread::current().anchorBlock());
}

inline BITMAPINFO2 info(int width, int height, unsigned bits) {
    BITMAPINFO2 i{};
    i.cbFix = 64;
    i.cx = std::uint32_t(width);
    i.cy = std::uint32_t(height);
    i.cPlanes = 1;
    i.cBitCount = std::uint16_t(bits);
    return i;
}

inline BITMAPINFOHEADER2 header(int width, int height, unsigned bits = 24) {
    BITMAPINFOHEADER2 h{};
    h.cbFix = 64;
    h.cx = std::uint32_t(width);
    h.cy = std::uint32_t(height);
    h.cPlanes = 1;
    h.cBitCount = std::uint16_t(bits);
    return h;
}

inline std::size_t rowBytes(int width, unsigned bits) {
    return (std::size_t(width) * bits + 31) / 32 * 4;
}

// Bottom-up rows of 3 bytes blue, green, red per pixel; padding bytes 0xEE.
inline std::vector<BYTE> rows24(int width, int height, const Colour& colour) {
    const std::size_t stride = rowBytes(width, 24);
    std::vector<BYTE> data(stride * height, 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = colour(x, y);
            BYTE* p = &data[y * stride + x * 3];
            p[0] = PixelBuffer::blue(c);
            p[1] = PixelBuffer::green(c);
            p[2] = PixelBuffer::red(c);
        }
    return data;
}

// Through a display presentation space; 0 on failure.
inline HBITMAP createBitmap(int width, int height, const Colour& colour = place) {
    std::vector<BYTE> data = rows24(width, height, colour);
    BITMAPINFOHEADER2 h = header(width, height);
    BITMAPINFO2 i = info(width, height, 24);
    HPS hps = platform::acquireDisplayPresSpace();
    HBITMAP hbm = GpiCreateBitmap(hps, &h, CBM_INIT, data.data(), &i);
    platform::releaseDisplayPresSpace(hps);
    return hbm;
}

inline std::unique_ptr<IGBitmap> makeBitmap(int width, int height, const Colour& colour = place) {
    return std::make_unique<IGBitmap>(IBitmapHandle(createBitmap(width, height, colour)));
}

// The pixel at (x, y), y counted from the bottom.
inline std::uint32_t at(const IGBitmap& bitmap, int x, int y) {
    const PixelBuffer& p = bitmap.pixels();
    return p.at(x, p.height() - 1 - y);
}

} // namespace gpitest
