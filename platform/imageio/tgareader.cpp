// Truevision Targa: colour-mapped, true colour of 15, 16, 24 and 32 bits and
// grey; raw or run-length coded; any origin corner.

#include "platform/imageio/bytereader.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/palette.h"
#include "platform/imageio/readers.h"

#include <vector>

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "TGA";

enum class Kind { colourMapped, trueColour, grey };

// Grey always takes p[0] alone, so the alpha byte of 16-bit grey is dropped. Depths 15 and 16 are
// both two bytes and take case 2. For v = 0x7FFF each 5-bit channel is 31, and widenChannel(31, 5)
// gives 255.
std::uint32_t fromBytes(const std::uint8_t* p, unsigned bytes, Kind kind) {
    switch (kind == Kind::grey ? 0 : bytes) {
    case 0:
        return PixelBuffer::rgb(p[0], p[0], p[0]);
    case 2: {
        // A1R5G5B5, little-endian; the attribute bit is not a colour.
        unsigned v = p[0] | (p[1] << 8);
        return PixelBuffer::rgb(widenChannel((v >> 10) & 31, 5), widenChannel((v >> 5) & 31, 5),
                                widenChannel(v & 31, 5));
    }
    default: // 3 and 4: blue, green, red (, alpha)
        return PixelBuffer::rgb(p[2], p[1], p[0]);
    }
}

} // namespace

PixelBuffer readTga(Bytes file) {
    ByteReader r(file, kFormat);
    unsigned idLength = r.u8();
    unsigned mapType = r.u8();
    unsigned imageType = r.u8();
    unsigned mapFirst = r.u16le();
    unsigned mapLength = r.u16le();
    unsigned mapEntryBits = r.u8();
    r.skip(4); // origin on the screen
    int width = r.u16le();
    int height = r.u16le();
    unsigned depth = r.u8();
    unsigned descriptor = r.u8();

    Kind kind;
    // Bit 3 of the type marks run-length coding, so types 9, 10 and 11 map to the same kinds as 1,
    // 2 and 3.
    switch (imageType & ~8u) {
    case 1:
        kind = Kind::colourMapped;
        break;
    case 2:
        kind = Kind::trueColour;
        break;
    case 3:
        kind = Kind::grey;
        break;
    default:
        throwUnsupported(kFormat, "this image type");
    }
    const bool rle = imageType & 8;
    if (mapType > 1)
        r.malformed("unknown colour map type");

    bool depthOk = false;
    switch (kind) {
    case Kind::colourMapped:
        depthOk = mapType == 1 && (depth == 8 || depth == 16);
        break;
    case Kind::trueColour:
        depthOk = depth == 15 || depth == 16 || depth == 24 || depth == 32;
        break;
    case Kind::grey:
        depthOk = depth == 8 || depth == 16; // 16: grey and alpha
        break;
    }
    if (!depthOk)
        throwUnsupported(kFormat, "this pixel depth");

    r.skip(idLength);
    // The map may hold up to 65535 entries when indices have 16 bits.
    std::vector<std::uint32_t> map;
    if (mapType == 1) {
        if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32)
            throwUnsupported(kFormat, "this colour map entry size");
        // Map entries round up to whole bytes: 15 bits gives 2 and 24 bits gives 3.
        unsigned entryBytes = (mapEntryBits + 7) / 8;
        auto table = r.bytes(std::size_t(mapLength) * entryBytes);
        map.resize(mapLength);
        for (unsigned i = 0; i < mapLength; ++i)
            map[i] = fromBytes(table.data() + i * entryBytes, entryBytes, Kind::trueColour);
    }

    const unsigned pixelBytes = (depth + 7) / 8;
    // Raw data must all be present. When it falls short, a size above kMaxImagePixels is reported
    // as too large rather than as truncated. Run-length data is bounded only by allocateImage
    // below.
    if (!rle && std::uint64_t(width) * height * pixelBytes > r.remaining()) {
        if (std::uint64_t(width) * height > kMaxImagePixels)
            throwTooLarge();
        r.truncated();
    }
    // A run packet of pixelBytes + 1 bytes gives up to 128 pixels.
    PixelBuffer out = allocateImage(kFormat, width, height, file.size(), 128);

    auto colourOf = [&](const std::uint8_t* p) {
        if (kind != Kind::colourMapped)
            return fromBytes(p, pixelBytes, kind);
        // The subtraction is unsigned, so an index below mapFirst wraps far past the map's end. It
        // then comes out black, like an index beyond the map. With mapFirst 16, index 20 gives
        // map[4] and index 3 gives black.
        unsigned index = pixelBytes == 1 ? p[0] : unsigned(p[0] | (p[1] << 8));
        index -= mapFirst;
        return index < map.size() ? map[index] : PixelBuffer::rgb(0, 0, 0);
    };

    const bool rightToLeft = descriptor & 0x10;
    const bool topDown = descriptor & 0x20;
    unsigned run = 0;    // pixels left in the current packet
    bool repeat = false; // the packet repeats one pixel
    std::uint32_t colour = 0;
    for (int y = 0; y < height; ++y) {
        // Without descriptor bit 0x20 rows are stored bottom first, so the first row read fills
        // the last output row.
        std::uint32_t* d = out.row(topDown ? y : height - 1 - y);
        if (!rle) {
            const std::uint8_t* s = r.bytes(std::size_t(width) * pixelBytes).data();
            for (int x = 0; x < width; ++x)
                d[rightToLeft ? width - 1 - x : x] = colourOf(s + x * pixelBytes);
            continue;
        }
        // Packets may run on from one row into the next.
        for (int x = 0; x < width; ++x) {
            // A header's low seven bits plus one give the packet's length, 1 to 128 pixels. 0x85
            // repeats one colour six times, and 0x05 reads six separate pixels. run, repeat and
            // colour outlive the row loop so that a packet can carry on into the next row.
            if (run == 0) {
                unsigned header = r.u8();
                run = (header & 0x7F) + 1;
                repeat = header & 0x80;
                if (repeat)
                    colour = colourOf(r.bytes(pixelBytes).data());
            }
            if (!repeat)
                colour = colourOf(r.bytes(pixelBytes).data());
            --run;
            d[rightToLeft ? width - 1 - x : x] = colour;
        }
    }
    return out;
}

} // namespace platform::imageio
