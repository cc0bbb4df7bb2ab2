/*
 * Makes quarter-turned, transposed, mirrored and resampled versions of 32-bit pixel buffers whose
 * rows run from the top. rotatedBy90 and transposedXForY allocate a buffer with width and height
 * exchanged and fill it through one tiled walk, turn, which uses SSE2 4 x 4 transposes where the
 * compiler offers them and a scalar loop for the edges. The two reflections change the buffer they
 * are given in place. scaledTo builds a new point-sampled buffer, picking source rows by their
 * distance from the bottom.
 */
#include "platform/gpi/pixeltransforms.h"

#include "platform/base/iexception.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Edge of the square tiles that quarter turns walk in, in pixels: a source
// and a destination tile together stay in the first-level cache.
constexpr int kTile = 32;

// Moves every pixel (row r, column c) of the stored image to row w-1-c and
// column r (a quarter turn) or column h-1-r (the transposition).
template <bool Reversed> void turn(const PixelBuffer& src, PixelBuffer& dst) {
    const int w = src.width();
    const int h = src.height();
    // The destination column for source row r. When Reversed, the top source row lands in the last
    // column: with h = 2, row 0 goes to column 1.
    auto column = [h](int r) { return Reversed ? h - 1 - r : r; };
    auto scalar = [&](int r, int c0, int c1) {
        const std::uint32_t* s = src.row(r);
        const int x = column(r);
        for (int c = c0; c < c1; ++c)
            dst.row(w - 1 - c)[x] = s[c];
    };
    // The walk goes through kTile-square blocks, and r1 and c1 clip the last block at the image
    // edge: with w = 70 the column blocks are 0-31, 32-63 and 64-69.
    for (int r0 = 0; r0 < h; r0 += kTile) {
        const int r1 = std::min(r0 + kTile, h);
        for (int c0 = 0; c0 < w; c0 += kTile) {
            const int c1 = std::min(c0 + kTile, w);
            int r = r0;
#ifdef __SSE2__
            // 4 x 4 blocks: four source rows in, four destination rows out.
            for (; r + 4 <= r1; r += 4) {
                const std::uint32_t* s0 = src.row(r);
                const std::uint32_t* s1 = src.row(r + 1);
                const std::uint32_t* s2 = src.row(r + 2);
                const std::uint32_t* s3 = src.row(r + 3);
                // The leftmost of the four destination columns. When Reversed, row r+3 lands
                // leftmost at h-1-(r+3) = h-4-r, which is why the lanes are reversed before the
                // store.
                const int x = Reversed ? h - 4 - r : r;
                int c = c0;
                for (; c + 4 <= c1; c += 4) {
                    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + c));
                    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + c));
                    __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2 + c));
                    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s3 + c));
                    // The unpacks interleave the rows: t0 holds a0 b0 a1 b1 and t1 holds g0 d0 g1
                    // d1, so col[k] ends up holding column c+k of the four rows, with the top row
                    // first.
                    __m128i t0 = _mm_unpacklo_epi32(a, b);
                    __m128i t1 = _mm_unpacklo_epi32(g, d);
                    __m128i t2 = _mm_unpackhi_epi32(a, b);
                    __m128i t3 = _mm_unpackhi_epi32(g, d);
                    __m128i col[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1),
                                      _mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3)};
                    for (int k = 0; k < 4; ++k) {
                        __m128i v = col[k];
                        if constexpr (Reversed)
                            v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst.row(w - 1 - c - k) + x), v);
                    }
                }
                // Columns of the block that are left over after the groups of four, from where the
                // vector loop stopped to c1, go through the scalar path row by row.
                for (int k = 0; k < 4; ++k)
                    scalar(r + k, c, c1);
            }
#endif
            // Rows left over after the groups of four, or every row when SSE2 is absent.
            for (; r < r1; ++r)
                scalar(r, c0, c1);
        }
    }
}

} // namespace

PixelBuffer rotatedBy90(const PixelBuffer& pixels) {
    // The turn exchanges the dimensions: a 3-wide, 2-high image becomes 2 wide and 3 high.
    PixelBuffer result(pixels.height(), pixels.width());
    turn<false>(pixels, result);
    return result;
}

PixelBuffer transposedXForY(const PixelBuffer& pixels) {
    PixelBuffer result(pixels.height(), pixels.width());
    turn<true>(pixels, result);
    return result;
}

void reflectHorizontally(PixelBuffer& pixels) {
    const int w = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        std::uint32_t* row = pixels.row(y);
        int i = 0;
        int j = w;
#ifdef __SSE2__
        // Exchange four pixels from each end at a time, each four reversed.
        for (; j - i >= 8; i += 4, j -= 4) {
            auto* left = reinterpret_cast<__m128i*>(row + i);
            auto* right = reinterpret_cast<__m128i*>(row + j - 4);
            __m128i l = _mm_loadu_si128(left);
            __m128i r = _mm_loadu_si128(right);
            _mm_storeu_si128(left, _mm_shuffle_epi32(r, _MM_SHUFFLE(0, 1, 2, 3)));
            _mm_storeu_si128(right, _mm_shuffle_epi32(l, _MM_SHUFFLE(0, 1, 2, 3)));
        }
#endif
        // This handles the unpaired middle of the row, or the whole row when SSE2 is absent.
        std::reverse(row + i, row + j);
    }
}

void reflectVertically(PixelBuffer& pixels) {
    const std::size_t bytes = pixels.stride();
    // Rows are exchanged a cache-sized piece at a time through a small buffer,
    // so that memcpy does the moving.
    constexpr std::size_t kPiece = 8192;
    std::uint8_t piece[kPiece];
    // Stops at the middle, so with an odd height the centre row stays as it is; a height of 0
    // gives bottom = -1 and no pass.
    for (int top = 0, bottom = pixels.height() - 1; top < bottom; ++top, --bottom) {
        auto* a = reinterpret_cast<std::uint8_t*>(pixels.row(top));
        auto* b = reinterpret_cast<std::uint8_t*>(pixels.row(bottom));
        // A row longer than the piece goes in several parts: a 12000-byte row moves as 8192 bytes
        // and then 3808.
        for (std::size_t at = 0; at < bytes; at += kPiece) {
            const std::size_t n = std::min(kPiece, bytes - at);
            std::memcpy(piece, a + at, n);
            std::memcpy(a + at, b + at, n);
            std::memcpy(b + at, piece, n);
        }
    }
}

PixelBuffer scaledTo(const PixelBuffer& pixels, int width, int height) {
    PixelBuffer result(width, height);
    const int w = pixels.width();
    const int h = pixels.height();
    // A target with no pixels returns before the source is checked, so an empty source can still
    // be scaled to an empty size.
    if (result.empty())
        return result;
    if (pixels.empty())
        throw IInvalidRequest("An empty bitmap cannot be scaled to a size that is not empty.", 0,
                              IException::recoverable);
    // The source column for each target column is computed once and used for every row; the 64-bit
    // product keeps x * w from overflowing. With w = 3 and width = 6 the columns are 0,0,1,1,2,2.
    std::vector<std::uint32_t> columns(width);
    for (int x = 0; x < width; ++x)
        columns[x] = static_cast<std::uint32_t>(std::uint64_t(x) * w / width);
    int previous = -1;
    for (int row = 0; row < height; ++row) {
        // y counts from the bottom, rows from the top.
        const int y = height - 1 - row;
        // Sampling by distance from the bottom and converting back to a row index keeps the bottom
        // edge aligned. With h = 2 and height = 4, rows 0 and 1 read source row 0, and rows 2 and
        // 3 read source row 1.
        const int from = h - 1 - static_cast<int>(std::uint64_t(y) * h / height);
        std::uint32_t* out = result.row(row);
        // A row that samples the same source row as the row above is copied whole from the row
        // just written. Because previous starts at -1, the first row is always sampled.
        if (from == previous) {
            std::memcpy(out, result.row(row - 1), result.stride());
            continue;
        }
        const std::uint32_t* in = pixels.row(from);
        for (int x = 0; x < width; ++x)
            out[x] = in[columns[x]];
        previous = from;
    }
    return result;
}

} // namespace platform
