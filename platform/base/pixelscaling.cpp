// Point-sampled scaling: every result pixel is one source pixel, chosen by a
// table of source columns and the source row of each result row.

#include "platform/base/pixeltransforms.h"

#include "platform/base/bandworkers.h"
#include "platform/base/iexception.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELTOR_X86 1
#endif

namespace platform {

namespace {

using Columns = std::vector<std::uint32_t>;

// Results larger than this are streamed past the caches: they would not stay
// there anyway.
constexpr std::size_t kStreamBytes = 8u << 20;

// The scalar sampler; the table and both rows never overlap.
void sampleRow(const std::uint32_t* __restrict in, const std::uint32_t* __restrict next,
               const std::uint32_t* __restrict columns, std::uint32_t* __restrict out, int width) {
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        // The next row's source lines arrive while this row is sampled; the
        // hardware would find them only after a few misses.
        __builtin_prefetch(next + columns[x]);
        __builtin_prefetch(next + columns[x + 15]);
        for (int k = x; k < x + 16; ++k)
            out[k] = in[columns[k]];
    }
    for (; x < width; ++x)
        out[x] = in[columns[x]];
}

#ifdef ZELTOR_X86
// Eight result pixels taken from the sixteen source pixels at `start`.
struct Block {
    std::uint32_t start;
    std::uint8_t lane[8];
};

// Blocks for every whole eight pixels of the row; empty when some eight
// result pixels span more than sixteen source pixels (a result under about
// half the width) or the source is narrower than sixteen.
std::vector<Block> blocksFor(const Columns& columns, int sourceWidth) {
    std::vector<Block> blocks;
    const std::size_t count = columns.size() / 8;
    if (sourceWidth < 16)
        return blocks;
    blocks.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        const std::uint32_t* c = &columns[8 * b];
        if (c[7] - c[0] >= 16)
            return {};
        // Never load past the end of the row.
        const std::uint32_t start = std::min<std::uint32_t>(c[0], sourceWidth - 16);
        blocks[b].start = start;
        for (int i = 0; i < 8; ++i)
            blocks[b].lane[i] = static_cast<std::uint8_t>(c[i] - start);
    }
    return blocks;
}

// Streaming stores write past the caches, sparing the read of each fresh
// line before it is written; out is then 16-byte aligned.
template <bool Stream>
__attribute__((target("avx2"))) void sampleRowBlocks(const std::uint32_t* in,
                                                     const std::uint32_t* next, const Block* blocks,
                                                     std::size_t count, std::uint32_t* out) {
    const __m256i seven = _mm256_set1_epi32(7);
    for (std::size_t b = 0; b < count; ++b) {
        const Block& k = blocks[b];
        if (b % 4 == 0)
            __builtin_prefetch(next + k.start + 16);
        __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k.start));
        __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + k.start + 8));
        __m256i lane =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(k.lane)));
        __m256i fromLow = _mm256_permutevar8x32_epi32(low, lane);
        __m256i fromHigh = _mm256_permutevar8x32_epi32(high, lane); // uses the low 3 bits
        __m256i useHigh = _mm256_cmpgt_epi32(lane, seven);
        __m256i v = _mm256_blendv_epi8(fromLow, fromHigh, useHigh);
        if constexpr (Stream) {
            auto* o = reinterpret_cast<__m128i*>(out + 8 * b);
            _mm_stream_si128(o, _mm256_castsi256_si128(v));
            _mm_stream_si128(o + 1, _mm256_extracti128_si256(v, 1));
        } else {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * b), v);
        }
    }
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

} // namespace

PixelBuffer scaledTo(const PixelBuffer& pixels, int width, int height) {
    PixelBuffer result(width, height);
    if (result.empty())
        return result;
    if (pixels.empty())
        throw IInvalidRequest("An empty bitmap cannot be scaled to a size that is not empty.", 0,
                              IException::recoverable);
    const int w = pixels.width();
    const int h = pixels.height();
    Columns columns(width);
    for (int x = 0; x < width; ++x)
        columns[x] = static_cast<std::uint32_t>(std::uint64_t(x) * w / width);
#ifdef ZELTOR_X86
    const std::vector<Block> blocks = haveAvx2() ? blocksFor(columns, w) : std::vector<Block>{};
    const bool stream = !blocks.empty() && result.stride() * std::size_t(height) > kStreamBytes;
#else
    const bool stream = false;
#endif
    // y counts from the bottom, rows from the top.
    auto sourceRow = [&](int row) {
        const int y = height - 1 - row;
        return h - 1 - static_cast<int>(std::uint64_t(y) * h / height);
    };
    forEachBand(height, std::max(1, (64 << 10) / width), [&](std::size_t first, std::size_t end) {
        int previous = -1;
        for (int row = int(first); row < int(end); ++row) {
            const int from = sourceRow(row);
            std::uint32_t* out = result.row(row);
            const bool streamed = stream && (reinterpret_cast<std::uintptr_t>(out) & 15) == 0;
            // A repeated row is copied while it is still in the cache; a
            // streamed one is not there, and is sampled again from the
            // cached source row.
            if (from == previous && !streamed) {
                std::memcpy(out, result.row(row - 1), result.stride());
                continue;
            }
            const std::uint32_t* in = pixels.row(from);
            const std::uint32_t* next = pixels.row(row + 1 < height ? sourceRow(row + 1) : from);
            int done = 0;
#ifdef ZELTOR_X86
            if (!blocks.empty()) {
                if (streamed)
                    sampleRowBlocks<true>(in, next, blocks.data(), blocks.size(), out);
                else
                    sampleRowBlocks<false>(in, next, blocks.data(), blocks.size(), out);
                done = static_cast<int>(blocks.size() * 8);
            }
#endif
            sampleRow(in, next, columns.data() + done, out + done, width - done);
            previous = from;
        }
#ifdef ZELTOR_X86
        if (stream)
            _mm_sfence(); // this thread's streamed rows are seen before the bitmap is used
#endif
    });
    return result;
}

} // namespace platform
