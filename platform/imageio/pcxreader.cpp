// ZSoft PCX: 1 to 4 bits as packed pixels or as planes, 8 bits with a VGA
// palette, 24 bits as three planes; run-length coded or raw.

#include "platform/imageio/bytereader.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/palette.h"
#include "platform/imageio/readers.h"

#include <vector>

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "PCX";
constexpr std::size_t kHeaderSize = 128;

// Version 3 files carry no palette; they mean the EGA's default colours.
constexpr std::uint32_t kEgaPalette[16] = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};

// Hands out the decoded bytes one scan line at a time. A run may go on
// across the end of a line, as some writers let it.
class ScanLines {
public:
    ScanLines(ByteReader& reader, bool rle, std::size_t lineBytes)
        : r(reader), coded(rle), line(lineBytes) {}

    const std::uint8_t* next() {
        for (std::size_t i = 0; i < line.size();) {
            if (pending == 0) {
                std::uint8_t c = r.u8();
                if (coded && (c & 0xC0) == 0xC0) {
                    pending = c & 0x3F;
                    value = r.u8();
                } else {
                    pending = 1;
                    value = c;
                }
            }
            std::size_t n = std::min(pending, line.size() - i);
            std::fill_n(line.begin() + i, n, value);
            i += n;
            pending -= n;
        }
        return line.data();
    }

private:
    ByteReader& r;
    bool coded;
    std::vector<std::uint8_t> line;
    std::size_t pending = 0;
    std::uint8_t value = 0;
};

} // namespace

PixelBuffer readPcx(Bytes file) {
    ByteReader r(file, kFormat);
    r.need(kHeaderSize);
    if (r.u8() != 0x0A)
        r.malformed("not a PCX file");
    unsigned version = r.u8();
    unsigned encoding = r.u8();
    unsigned bits = r.u8();
    int xMin = r.u16le();
    int yMin = r.u16le();
    int xMax = r.u16le();
    int yMax = r.u16le();
    r.skip(4);
    auto headerPalette = r.bytes(48);
    r.skip(1);
    unsigned planes = r.u8();
    std::size_t bytesPerLine = r.u16le();
    r.seek(kHeaderSize);

    if (encoding > 1)
        throwUnsupported(kFormat, "unknown encoding");
    if (xMax < xMin || yMax < yMin)
        r.malformed("the image window is empty");
    const int width = xMax - xMin + 1;
    const int height = yMax - yMin + 1;

    bool indexed = (bits == 1 || bits == 2 || bits == 4) && bits * planes <= 4;
    bool vga = bits == 8 && planes == 1;
    bool rgb = bits == 8 && (planes == 3 || planes == 4);
    if (!indexed && !vga && !rgb)
        throwUnsupported(kFormat, "this combination of bits and planes");
    if (bytesPerLine * 8 < static_cast<std::size_t>(width) * bits)
        r.malformed("the scan lines are shorter than the image");

    // A run of two bytes gives at most 63 bytes, each at most 8 pixels.
    constexpr std::uint64_t kPixelsPerByte = 256;
    checkImageSize(kFormat, width, height, file.size(), kPixelsPerByte);

    Palette pal;
    Bytes data = file;
    if (indexed && bits * planes == 1) {
        pal[0] = PixelBuffer::rgb(0, 0, 0);
        pal[1] = PixelBuffer::rgb(255, 255, 255);
    } else if (indexed && version == 3) {
        std::copy(std::begin(kEgaPalette), std::end(kEgaPalette), pal.colours.begin());
    } else if (indexed) {
        for (int i = 0; i < 16; ++i)
            pal[i] = PixelBuffer::rgb(headerPalette[3 * i], headerPalette[3 * i + 1],
                                      headerPalette[3 * i + 2]);
    } else if (vga) {
        // The 256 colours follow a 0x0C byte at the very end of the file;
        // without them every colour would be a guess.
        const std::size_t at = file.size() - std::min<std::size_t>(file.size(), 769);
        if (file.size() < kHeaderSize + 769 || file[at] != 0x0C)
            r.malformed("the colour palette at the end of the file is missing");
        for (int i = 0; i < 256; ++i)
            pal[i] =
                PixelBuffer::rgb(file[at + 1 + 3 * i], file[at + 2 + 3 * i], file[at + 3 + 3 * i]);
        // The image data ends where the palette begins.
        data = file.first(at);
    }

    PixelBuffer out = allocateImage(kFormat, width, height, file.size(), kPixelsPerByte);
    ByteReader pixels(data, kFormat);
    pixels.seek(kHeaderSize);
    ScanLines lines(pixels, encoding == 1, bytesPerLine * planes);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = lines.next();
        std::uint32_t* d = out.row(y);
        if (rgb) {
            const std::uint8_t* g = s + bytesPerLine;
            const std::uint8_t* b = g + bytesPerLine;
            for (int x = 0; x < width; ++x)
                d[x] = PixelBuffer::rgb(s[x], g[x], b[x]);
        } else if (vga) {
            for (int x = 0; x < width; ++x)
                d[x] = pal[s[x]];
        } else {
            const unsigned perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            for (int x = 0; x < width; ++x) {
                unsigned shift = 8 - bits * (x % perByte + 1);
                unsigned index = 0;
                for (unsigned p = 0; p < planes; ++p)
                    index |= ((s[p * bytesPerLine + x / perByte] >> shift) & mask) << (p * bits);
                d[x] = pal[static_cast<std::uint8_t>(index)];
            }
        }
    }
    return out;
}

} // namespace platform::imageio
