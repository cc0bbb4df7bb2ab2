#include "platform/gpi/bitmaprows.h"

#include "platform/base/bandworkers.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELTOR_X86 1
#endif

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t load32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void store32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Four 3-byte pixels are three 4-byte words; shifting them apart is far
// quicker than moving single bytes. The byte order blue, green, red is the
// low three bytes of 0xFFRRGGBB on a little-endian machine.
void from24(const std::uint8_t* src, std::uint32_t* dst, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, src += 12) {
        std::uint32_t a = load32(src), b = load32(src + 4), c = load32(src + 8);
        dst[x] = a | kOpaque;
        dst[x + 1] = (a >> 24) | (b << 8) | kOpaque;
        dst[x + 2] = (b >> 16) | (c << 16) | kOpaque;
        dst[x + 3] = (c >> 8) | kOpaque;
    }
    for (; x < width; ++x, src += 3)
        dst[x] = src[0] | (std::uint32_t(src[1]) << 8) | (std::uint32_t(src[2]) << 16) | kOpaque;
}

#ifdef ZELTOR_X86
// Sixteen pixels a step with byte shuffles, written past the caches: a new
// bitmap is far larger than they are, and is not read again soon.
__attribute__((target("ssse3"))) void from24Shuffled(const std::uint8_t* src, std::uint32_t* dst,
                                                     int width) {
    int x = 0;
    // Up to the first 16-byte boundary of the destination, for the
    // streaming stores.
    while (x < width && (reinterpret_cast<std::uintptr_t>(dst + x) & 15) != 0) {
        dst[x] = src[0] | (std::uint32_t(src[1]) << 8) | (std::uint32_t(src[2]) << 16) | kOpaque;
        ++x;
        src += 3;
    }
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    // Each load takes 16 bytes and uses 12: stop while two pixels remain.
    for (; x + 18 <= width; x += 16, src += 48) {
        for (int k = 0; k < 4; ++k) {
            __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 12 * k));
            __m128i out = _mm_or_si128(_mm_shuffle_epi8(in, spread), opaque);
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + x + 4 * k), out);
        }
    }
    from24(src, dst + x, width - x);
}

bool haveShuffles() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}
#endif

void to24(const std::uint32_t* src, std::uint8_t* dst, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, dst += 12) {
        std::uint32_t p0 = src[x], p1 = src[x + 1], p2 = src[x + 2], p3 = src[x + 3];
        store32(dst, (p0 & 0xFFFFFF) | (p1 << 24));
        store32(dst + 4, ((p1 >> 8) & 0xFFFF) | (p2 << 16));
        store32(dst + 8, ((p2 >> 16) & 0xFF) | (p3 << 8));
    }
    for (; x < width; ++x, dst += 3) {
        dst[0] = PixelBuffer::blue(src[x]);
        dst[1] = PixelBuffer::green(src[x]);
        dst[2] = PixelBuffer::red(src[x]);
    }
}

void fromIndexed(const std::uint8_t* src, unsigned bitCount, const std::uint32_t* palette,
                 std::uint32_t* dst, int width) {
    const unsigned perByte = 8 / bitCount;
    const unsigned mask = (1u << bitCount) - 1;
    for (int x = 0; x < width; ++x) {
        unsigned shift = (perByte - 1 - x % perByte) * bitCount; // leftmost pixel in the high bits
        dst[x] = palette[(src[x / perByte] >> shift) & mask];
    }
}

} // namespace

void importBitmapRows(const std::uint8_t* rows, unsigned bitCount, const std::uint32_t* palette,
                      PixelBuffer& pixels) {
    const int w = pixels.width();
    const int h = pixels.height();
    const std::size_t stride = bitmapRowBytes(w, bitCount);
    const std::size_t grain = std::max<std::size_t>(1, (std::size_t(64) << 10) / std::max(w, 1));
    forEachBand(h, grain, [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            const std::uint8_t* src = rows + i * stride;
            std::uint32_t* dst = pixels.row(h - 1 - int(i));
            switch (bitCount) {
            case 24:
#ifdef ZELTOR_X86
                if (haveShuffles()) {
                    from24Shuffled(src, dst, w);
                    break;
                }
#endif
                from24(src, dst, w);
                break;
            case 32:
                for (int x = 0; x < w; ++x)
                    dst[x] = load32(src + 4 * x) | kOpaque;
                break;
            default:
                fromIndexed(src, bitCount, palette, dst, w);
                break;
            }
        }
#ifdef ZELTOR_X86
        _mm_sfence(); // this thread's streamed rows are seen before the bitmap is handed out
#endif
    });
}

void exportBitmapRows(const PixelBuffer& pixels, int firstLine, int count, unsigned bitCount,
                      std::uint8_t* rows) {
    const int w = pixels.width();
    const int h = pixels.height();
    const std::size_t stride = bitmapRowBytes(w, bitCount);
    const std::size_t used = bitCount == 32 ? std::size_t(w) * 4 : std::size_t(w) * 3;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t* src = pixels.row(h - 1 - (firstLine + i));
        std::uint8_t* dst = rows + i * stride;
        if (bitCount == 32) {
            for (int x = 0; x < w; ++x)
                store32(dst + 4 * x, src[x] & 0xFFFFFF);
        } else {
            to24(src, dst, w);
        }
        std::memset(dst + used, 0, stride - used);
    }
}

} // namespace platform
