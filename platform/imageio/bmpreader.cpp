// The platform's bitmap family: Windows 3.x and later BMP, OS/2 1.x (12-byte
// header), OS/2 2.x (16 to 64 bytes) and OS/2 bitmap arrays.

#include "platform/imageio/bytereader.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/palette.h"
#include "platform/imageio/readers.h"

#include <algorithm>
#include <bit>

namespace platform::imageio {
namespace {

// The format name passed to throwUnsupported and allocateImage.
constexpr const char* kFormat = "BMP";

enum class Coding { none, rle4, rle8, rle24, bitfields };

// One colour field of a 16- or 32-bit pixel. shift is the position of the lowest mask bit and bits
// is the field width counted from it: 0x03E0 gives shift 5 and bits 5. A zero mask leaves both at
// 0.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (m) {
            shift = std::countr_zero(m);
            bits = 32 - std::countl_zero(m >> shift);
        }
    }
    std::uint8_t operator()(std::uint32_t v) const {
        return widenChannel((v & mask) >> shift, bits);
    }
};

// What parseBitmap learned about one bitmap. Width and height are 64-bit so that a negated or
// unsigned 32-bit height fits.
struct Bitmap {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    unsigned bitCount = 0;
    Coding coding = Coding::none;
    Channel red, green, blue;
    Palette palette;
    std::size_t bitsOffset = 0;
};

bool isWindowsHeader(std::uint32_t headerSize, std::uint32_t compression) {
    // OS/2 2.x headers may be any size from 16 to 64; 40 is shared with
    // Windows, and 52 and 56 are Windows' when they carry bit fields.
    if (headerSize == 40 || headerSize == 108 || headerSize == 124)
        return true;
    return (headerSize == 52 || headerSize == 56) && compression == 3;
}

// Reads the file header at fileHeaderAt ("BM" already checked) and the
// information header and colour table behind it.
Bitmap parseBitmap(ByteReader& r, std::size_t fileHeaderAt) {
    Bitmap b;
    // Offset 10 of the 14-byte file header holds the pixel data offset; the information header
    // begins right after it.
    r.seek(fileHeaderAt + 10);
    std::uint32_t offBits = r.u32le();
    std::size_t infoAt = r.position();
    std::uint32_t headerSize = r.u32le();
    std::size_t entrySize = 4;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    bool windows = false;

    // The 12-byte OS/2 1.x header has 16-bit unsigned width and height, and its colour table
    // entries are 3 bytes each.
    if (headerSize == 12) {
        b.width = r.u16le();
        b.height = r.u16le();
        r.skip(2);
        b.bitCount = r.u16le();
        entrySize = 3;
    } else if ((headerSize >= 16 && headerSize <= 64) || headerSize == 108 || headerSize == 124) {
        // The whole header must be present before any field is read; the 4 bytes of the size field
        // itself are already consumed.
        r.need(headerSize - 4);
        std::int32_t w = r.i32le();
        std::int32_t h = r.i32le();
        r.skip(2);
        b.bitCount = r.u16le();
        // Shorter OS/2 headers carry no compression field, so they count as uncompressed.
        if (headerSize >= 20)
            compression = r.u32le();
        windows = isWindowsHeader(headerSize, compression);
        // The count of colours used sits at offset 32 and is read only when the header reaches it.
        if (headerSize >= 36) {
            r.seek(infoAt + 32);
            colours = r.u32le();
        }
        b.width = w;
        b.height = h;
        // A negative height means top-down rows only for a Windows header. An OS/2 header reads
        // the value as unsigned, so -1 becomes 4294967295.
        if (h < 0 && windows) {
            b.height = -static_cast<std::int64_t>(h);
            b.topDown = true;
        } else if (h < 0) {
            b.height = static_cast<std::uint32_t>(h);
        }
        if (w < 0)
            r.malformed("the width is negative");
    } else {
        r.malformed("unknown information header size");
    }

    std::size_t paletteAt = infoAt + headerSize;
    // Code 3 means bit fields only for a Windows header at 16 or 32 bits, and is reported as
    // Huffman otherwise. Code 4 means RLE24 at 24 bits, and is reported as JPEG otherwise.
    switch (compression) {
    case 0:
        b.coding = Coding::none;
        break;
    case 1:
        b.coding = Coding::rle8;
        break;
    case 2:
        b.coding = Coding::rle4;
        break;
    case 3:
        if (!windows || (b.bitCount != 16 && b.bitCount != 32))
            throwUnsupported(kFormat, "Huffman 1D compression");
        b.coding = Coding::bitfields;
        break;
    case 4:
        if (b.bitCount != 24)
            throwUnsupported(kFormat, "embedded JPEG data");
        b.coding = Coding::rle24;
        break;
    default:
        throwUnsupported(kFormat, "unknown compression");
    }

    bool valid = false;
    switch (b.coding) {
    case Coding::none:
        valid = b.bitCount == 1 || b.bitCount == 2 || b.bitCount == 4 || b.bitCount == 8 ||
                b.bitCount == 16 || b.bitCount == 24 || b.bitCount == 32;
        break;
    case Coding::rle4:
        valid = b.bitCount == 4;
        break;
    case Coding::rle8:
        valid = b.bitCount == 8;
        break;
    case Coding::rle24:
    case Coding::bitfields:
        valid = true; // checked above
        break;
    }
    if (!valid)
        throwUnsupported(kFormat, "this number of bits per pixel");

    if (b.coding == Coding::bitfields) {
        // Up to 56 bytes the masks follow a 40-byte header; larger ones hold them.
        r.seek(headerSize >= 52 ? infoAt + 40 : paletteAt);
        b.red = Channel(r.u32le());
        b.green = Channel(r.u32le());
        b.blue = Channel(r.u32le());
        if (headerSize < 52)
            paletteAt += 12;
    } else if (b.bitCount == 16) {
        b.red = Channel(0x7C00);
        b.green = Channel(0x03E0);
        b.blue = Channel(0x001F);
    } else {
        b.red = Channel(0xFF0000);
        b.green = Channel(0x00FF00);
        b.blue = Channel(0x0000FF);
    }

    std::size_t entries = 0;
    // Only 1- to 8-bit images have a table. Its size is the colours-used count capped at
    // 2^bitCount, or 2^bitCount when the count is 0, then capped to what fits before offBits. For
    // example, 8 bits with 4-byte entries and offBits 512 bytes past paletteAt give min(256, 128)
    // = 128.
    if (b.bitCount <= 8) {
        std::size_t most = std::size_t(1) << b.bitCount;
        entries = colours ? std::min<std::size_t>(colours, most) : most;
        if (offBits > paletteAt)
            entries = std::min<std::size_t>(entries, (offBits - paletteAt) / entrySize);
    }
    r.seek(paletteAt);
    auto table = r.bytes(entries * entrySize);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint8_t* e = table.data() + i * entrySize;
        // Entries are stored blue, green, red; the cast fits because entries never exceed 256.
        b.palette[static_cast<std::uint8_t>(i)] = PixelBuffer::rgb(e[2], e[1], e[0]);
    }

    // A zero offBits places the pixels right after the table. An offset inside the header is
    // rejected, and one past the end of the file counts as truncated.
    std::size_t paletteEnd = paletteAt + entries * entrySize;
    if (offBits == 0)
        b.bitsOffset = paletteEnd;
    else if (offBits < paletteAt)
        r.malformed("the pixel data overlaps the header");
    else
        b.bitsOffset = offBits;
    if (b.bitsOffset > r.size())
        r.truncated();
    return b;
}

// Bottom-up files store the lowest image row first, so file row y of such a file goes to output
// row height-1-y.
std::uint32_t* destRow(PixelBuffer& out, const Bitmap& b, int y) {
    return out.row(b.topDown ? y : out.height() - 1 - y);
}

PixelBuffer decodeUncompressed(ByteReader& r, const Bitmap& b) {
    if (b.width <= 0 || b.height <= 0)
        r.malformed("the image has no pixels");
    if (static_cast<std::uint64_t>(b.width) * static_cast<std::uint64_t>(b.height) >
        kMaxImagePixels)
        throwTooLarge();
    // Rows are padded to 4 bytes: a 5-pixel, 24-bit row has 120 bits, a stride of 16 bytes, and
    // needs 15 bytes when it is the last row.
    std::uint64_t rowBits = static_cast<std::uint64_t>(b.width) * b.bitCount;
    std::uint64_t stride = (rowBits + 31) / 32 * 4;
    // The last row may lack its padding.
    std::uint64_t needed = stride * (b.height - 1) + (rowBits + 7) / 8;
    // The subtraction cannot wrap, because parseBitmap already made bitsOffset no larger than the
    // file.
    if (needed > r.size() - b.bitsOffset)
        r.truncated();
    PixelBuffer out = allocateImage(kFormat, b.width, b.height, r.size(), 8);
    const int w = out.width();
    const std::uint8_t* bits = r.all().data() + b.bitsOffset;
    const Palette& pal = b.palette;
    for (int y = 0; y < out.height(); ++y) {
        const std::uint8_t* s = bits + stride * y;
        std::uint32_t* d = destRow(out, b, y);
        switch (b.bitCount) {
        case 1:
            // At 1, 2 and 4 bits, the leftmost pixel is in the most significant bits of each byte;
            // at 4 bits an even x takes the high nibble.
            for (int x = 0; x < w; ++x)
                d[x] = pal[(s[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 2:
            for (int x = 0; x < w; ++x)
                d[x] = pal[(s[x >> 2] >> (6 - 2 * (x & 3))) & 3];
            break;
        case 4:
            for (int x = 0; x < w; ++x)
                d[x] = pal[(x & 1) ? (s[x >> 1] & 0x0F) : (s[x >> 1] >> 4)];
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                d[x] = pal[s[x]];
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                // 16- and 32-bit pixels are little-endian words whose fields the channel masks
                // pick out.
                std::uint32_t v = s[2 * x] | (s[2 * x + 1] << 8);
                d[x] = PixelBuffer::rgb(b.red(v), b.green(v), b.blue(v));
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x)
                d[x] = PixelBuffer::rgb(s[3 * x + 2], s[3 * x + 1], s[3 * x]);
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = s + 4 * x;
                std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
                d[x] = PixelBuffer::rgb(b.red(v), b.green(v), b.blue(v));
            }
            break;
        }
    }
    return out;
}

// RLE4, RLE8 and RLE24. Pixels the data skips (delta, early end of line or
// of the bitmap) take palette entry 0.
PixelBuffer decodeRle(ByteReader& r, const Bitmap& b) {
    // A run of two bytes gives at most 255 pixels.
    PixelBuffer out = allocateImage(kFormat, b.width, b.height, r.size(), 512);
    const int w = out.width();
    const int h = out.height();
    const std::uint32_t background = b.palette[0];
    const Palette& pal = b.palette;
    int x = 0;
    int y = 0;
    std::uint32_t* row = destRow(out, b, 0);

    // Pixels beyond the width are dropped, so a run that is too long never spills into the next
    // row.
    auto put = [&](std::uint32_t colour) {
        if (x < w)
            row[x++] = colour;
    };
    // The rest of the row takes entry 0. After the last row the row pointer is not advanced, so it
    // never points past the image.
    auto nextRow = [&] {
        std::fill(row + x, row + w, background);
        x = 0;
        if (++y < h)
            row = destRow(out, b, y);
    };
    // After the end-of-bitmap code every remaining row is filled, and then y == h ends the loop.
    auto fillRest = [&] {
        while (y < h)
            nextRow();
    };

    r.seek(b.bitsOffset);
    while (y < h) {
        // Data may end early only when the last row is already full; otherwise the file counts as
        // truncated.
        if (r.atEnd()) {
            if (y == h - 1 && x == w)
                break; // complete, only the end marker is missing
            r.truncated();
        }
        unsigned count = r.u8();
        if (count > 0) {
            // An encoded run repeats one colour count times. RLE4 alternates the two nibbles:
            // count 5 with byte 0x12 gives entries 1,2,1,2,1.
            if (b.coding == Coding::rle24) {
                auto p = r.bytes(3);
                std::uint32_t colour = PixelBuffer::rgb(p[2], p[1], p[0]);
                for (unsigned i = 0; i < count; ++i)
                    put(colour);
            } else if (b.coding == Coding::rle8) {
                std::uint32_t colour = pal[r.u8()];
                for (unsigned i = 0; i < count; ++i)
                    put(colour);
            } else {
                std::uint8_t v = r.u8();
                std::uint32_t pair[2] = {pal[v >> 4], pal[v & 0x0F]};
                for (unsigned i = 0; i < count; ++i)
                    put(pair[i & 1]);
            }
            continue;
        }
        // Escape codes: 0 ends the line, 1 ends the bitmap, 2 is a delta, and 3 or more starts a
        // literal run of that many pixels.
        unsigned code = r.u8();
        if (code == 0) {
            nextRow();
        } else if (code == 1) {
            fillRest();
        } else if (code == 2) {
            unsigned dx = r.u8();
            unsigned dy = r.u8();
            // A delta may move to the right edge or exactly one row past the last; landing past
            // the last row ends decoding.
            if (x + dx > static_cast<unsigned>(w) || y + dy > static_cast<unsigned>(h))
                r.malformed("a run-length delta leaves the image");
            int targetX = x + static_cast<int>(dx);
            for (unsigned i = 0; i < dy && y < h; ++i)
                nextRow();
            if (y == h)
                break;
            // After a row move x is 0, so the pixels the delta skips in the new row take entry 0
            // up to targetX.
            std::fill(row + x, row + targetX, background);
            x = targetX;
        } else if (b.coding == Coding::rle24) {
            // Literal runs are padded to an even byte count: 3 RLE24 pixels read 10 bytes, 3 RLE8
            // pixels read 4, and 5 RLE4 pixels read 4.
            auto p = r.bytes(3 * code + ((3 * code) & 1));
            for (unsigned i = 0; i < code; ++i)
                put(PixelBuffer::rgb(p[3 * i + 2], p[3 * i + 1], p[3 * i]));
        } else if (b.coding == Coding::rle8) {
            auto p = r.bytes(code + (code & 1));
            for (unsigned i = 0; i < code; ++i)
                put(pal[p[i]]);
        } else {
            unsigned length = (code + 1) / 2;
            auto p = r.bytes(length + (length & 1));
            for (unsigned i = 0; i < code; ++i)
                put(pal[(i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4)]);
        }
    }
    return out;
}

PixelBuffer decode(ByteReader& r, const Bitmap& b) {
    if (b.coding == Coding::none || b.coding == Coding::bitfields)
        return decodeUncompressed(r, b);
    return decodeRle(r, b);
}

bool typeIs(ByteReader& r, std::size_t at, const char* type) {
    r.seek(at);
    auto t = r.bytes(2);
    return t[0] == static_cast<std::uint8_t>(type[0]) && t[1] == static_cast<std::uint8_t>(type[1]);
}

} // namespace

// A file is either a single BM bitmap or a BA chain, and only one bitmap is ever decoded.
PixelBuffer readBmp(Bytes file) {
    ByteReader r(file, kFormat);
    if (typeIs(r, 0, "BM"))
        return decode(r, parseBitmap(r, 0));
    if (!typeIs(r, 0, "BA"))
        r.malformed("not a bitmap file");

    // A bitmap array: a chain of headers, each with the offset of the next
    // from the start of the file. The largest bitmap wins, the first of equals.
    bool found = false;
    Bitmap best;
    std::size_t at = 0;
    for (;;) {
        if (!typeIs(r, at, "BA"))
            r.malformed("a bitmap array entry has the wrong type");
        // Each array header holds the offset of the next one at +6, and its bitmap's file header
        // starts at +14; entries whose type there is not BM are passed over.
        r.seek(at + 6);
        std::uint32_t next = r.u32le();
        if (typeIs(r, at + 14, "BM")) {
            Bitmap b = parseBitmap(r, at + 14);
            // Strictly greater, so the first of equal-sized bitmaps stays.
            if (!found || b.width * b.height > best.width * best.height) {
                best = b;
                found = true;
            }
        }
        if (next == 0)
            break;
        // Offsets must increase, which also stops a chain that loops back on itself.
        if (next <= at)
            r.malformed("the bitmap array chain runs backwards");
        at = next;
    }
    if (!found)
        r.malformed("the bitmap array holds no bitmap");
    return decode(r, best);
}

} // namespace platform::imageio
