#include "platform/base/pixeltransforms.h"

#include "platform/base/bandworkers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// The quarter turns walk the image in tiles of kTileRows source rows by
// kTileColumns source columns: the source lines of a tile stay in the
// first-level cache while every destination row is written in one run.
constexpr int kTileRows = 128;
constexpr int kTileColumns = 16;

// Moves every pixel (row r, column c) of the stored image to row w-1-c and
// column r (a quarter turn) or column h-1-r (the transposition).
// Source columns [from, to) only: the destination rows w-1-to+1 to w-1-from.
template <bool Reversed> void turn(const PixelBuffer& src, PixelBuffer& dst, int from, int to) {
    const int w = src.width();
    const int h = src.height();
    auto one = [&](int r, int c) { dst.row(w - 1 - c)[Reversed ? h - 1 - r : r] = src.at(c, r); };
    for (int r0 = 0; r0 < h; r0 += kTileRows) {
        const int r1 = std::min(r0 + kTileRows, h);
        for (int c0 = from; c0 < to; c0 += kTileColumns) {
            const int c1 = std::min(c0 + kTileColumns, to);
            int c = c0;
#ifdef __SSE2__
            // 4 x 4 blocks: four source columns become four destination rows.
            for (; c + 4 <= c1; c += 4) {
                std::uint32_t* d[4] = {dst.row(w - 1 - c), dst.row(w - 2 - c), dst.row(w - 3 - c),
                                       dst.row(w - 4 - c)};
                int r = r0;
                for (; r + 4 <= r1; r += 4) {
                    auto load = [&](int k) {
                        return _mm_loadu_si128(
                            reinterpret_cast<const __m128i*>(src.row(r + k) + c));
                    };
                    __m128i a = load(0), b = load(1), g = load(2), e = load(3);
                    __m128i t0 = _mm_unpacklo_epi32(a, b);
                    __m128i t1 = _mm_unpacklo_epi32(g, e);
                    __m128i t2 = _mm_unpackhi_epi32(a, b);
                    __m128i t3 = _mm_unpackhi_epi32(g, e);
                    __m128i col[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                                      _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
                    const int x = Reversed ? h - 4 - r : r;
                    for (int k = 0; k < 4; ++k) {
                        __m128i v = col[k];
                        if constexpr (Reversed)
                            v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(d[k] + x), v);
                    }
                }
                for (; r < r1; ++r)
                    for (int k = 0; k < 4; ++k)
                        one(r, c + k);
            }
#endif
            for (; c < c1; ++c)
                for (int r = r0; r < r1; ++r)
                    one(r, c);
        }
    }
}

// `from` reversed into `to`, four pixels from each end at a time; the two
// may be the same row.
void reverseRow(const std::uint32_t* from, std::uint32_t* to, int w) {
    int i = 0;
    int j = w;
#ifdef __SSE2__
    for (; j - i >= 8; i += 4, j -= 4) {
        __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + j - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_shuffle_epi32(r, _MM_SHUFFLE(0, 1, 2, 3)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j - 4),
                         _mm_shuffle_epi32(l, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; i < j; ++i, --j) {
        const std::uint32_t l = from[i];
        const std::uint32_t r = from[j - 1];
        to[i] = r;
        to[j - 1] = l;
    }
}

void swapRows(std::uint32_t* a, std::uint32_t* b, std::size_t n) {
    std::size_t i = 0;
#ifdef __SSE2__
    // One pass over both rows, a cache line of each at a time.
    for (; i + 16 <= n; i += 16) {
        auto* pa = reinterpret_cast<__m128i*>(a + i);
        auto* pb = reinterpret_cast<__m128i*>(b + i);
        __m128i a0 = _mm_loadu_si128(pa), a1 = _mm_loadu_si128(pa + 1),
                a2 = _mm_loadu_si128(pa + 2), a3 = _mm_loadu_si128(pa + 3);
        __m128i b0 = _mm_loadu_si128(pb), b1 = _mm_loadu_si128(pb + 1),
                b2 = _mm_loadu_si128(pb + 2), b3 = _mm_loadu_si128(pb + 3);
        _mm_storeu_si128(pa, b0);
        _mm_storeu_si128(pa + 1, b1);
        _mm_storeu_si128(pa + 2, b2);
        _mm_storeu_si128(pa + 3, b3);
        _mm_storeu_si128(pb, a0);
        _mm_storeu_si128(pb + 1, a1);
        _mm_storeu_si128(pb + 2, a2);
        _mm_storeu_si128(pb + 3, a3);
    }
#endif
    std::swap_ranges(a + i, a + n, b + i);
}

// The least number of rows worth handing to another thread: below about a
// quarter of a megabyte the hand-over costs more than it saves.
std::size_t rowGrain(int width) {
    return std::max<std::size_t>(1, (std::size_t(64) << 10) / std::max(width, 1));
}

template <bool Reversed> PixelBuffer turned(const PixelBuffer& pixels) {
    PixelBuffer result(pixels.height(), pixels.width());
    // Bands of whole tiles of source columns: each thread writes whole
    // destination rows of its own.
    const int w = pixels.width();
    const std::size_t tiles = (std::size_t(w) + kTileColumns - 1) / kTileColumns;
    const std::size_t grain = std::max<std::size_t>(1, rowGrain(pixels.height()) / kTileColumns);
    forEachBand(tiles, grain, [&](std::size_t first, std::size_t end) {
        turn<Reversed>(pixels, result, int(first) * kTileColumns,
                       std::min(w, int(end) * kTileColumns));
    });
    return result;
}

} // namespace

PixelBuffer rotatedBy90(const PixelBuffer& pixels) {
    return turned<false>(pixels);
}

PixelBuffer transposedXForY(const PixelBuffer& pixels) {
    return turned<true>(pixels);
}

void reflectHorizontally(PixelBuffer& pixels) {
    const int w = pixels.width();
    forEachBand(pixels.height(), rowGrain(w), [&](std::size_t first, std::size_t end) {
        for (std::size_t y = first; y < end; ++y)
            reverseRow(pixels.row(int(y)), pixels.row(int(y)), w);
    });
}

PixelBuffer reflectedHorizontally(const PixelBuffer& pixels) {
    PixelBuffer result(pixels.width(), pixels.height());
    const int w = pixels.width();
    forEachBand(pixels.height(), rowGrain(w), [&](std::size_t first, std::size_t end) {
        for (std::size_t y = first; y < end; ++y)
            reverseRow(pixels.row(int(y)), result.row(int(y)), w);
    });
    return result;
}

void reflectVertically(PixelBuffer& pixels) {
    const int h = pixels.height();
    forEachBand(h / 2, rowGrain(pixels.width()), [&](std::size_t first, std::size_t end) {
        for (std::size_t top = first; top < end; ++top)
            swapRows(pixels.row(int(top)), pixels.row(h - 1 - int(top)), pixels.width());
    });
}

PixelBuffer reflectedVertically(const PixelBuffer& pixels) {
    PixelBuffer result(pixels.width(), pixels.height());
    const int h = pixels.height();
    forEachBand(h, rowGrain(pixels.width()), [&](std::size_t first, std::size_t end) {
        for (std::size_t y = first; y < end; ++y)
            std::memcpy(result.row(int(y)), pixels.row(h - 1 - int(y)), pixels.stride());
    });
    return result;
}

} // namespace platform
