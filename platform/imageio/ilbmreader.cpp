// IFF pictures: ILBM with 1 to 8 bit planes and a CMAP (EHB, HAM6, HAM8),
// 24-bit ILBM, and chunky PBM; ByteRun1 coded or raw. IFF is big-endian.

#include "platform/imageio/bytereader.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/palette.h"
#include "platform/imageio/readers.h"

#include <vector>

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "IFF";
constexpr std::uint32_t kCamgEhb = 0x80;
constexpr std::uint32_t kCamgHam = 0x800;

// Packs four characters into the big-endian value that u32be reads for a chunk id, so "FORM"
// compares as one integer.
constexpr std::uint32_t tag(const char (&t)[5]) {
    return (std::uint32_t(std::uint8_t(t[0])) << 24) | (std::uint32_t(std::uint8_t(t[1])) << 16) |
           (std::uint32_t(std::uint8_t(t[2])) << 8) | std::uint32_t(std::uint8_t(t[3]));
}

struct Header {
    int width = 0;
    int height = 0;
    unsigned planes = 0;
    unsigned masking = 0;
    unsigned compression = 0;
};

// Decodes BODY bytes a row at a time; a ByteRun1 run may cross rows.
class Rows {
public:
    // rowBytes is the stored size of one row across all of its planes, including a mask plane.
    Rows(ByteReader& body, bool byteRun1, std::size_t rowBytes)
        : r(body), coded(byteRun1), row(rowBytes) {}

    const std::uint8_t* next() {
        for (std::size_t i = 0; i < row.size();) {
            // When a run is used up, raw data supplies the rest of the row as one literal span,
            // while ByteRun1 reads its next control byte.
            if (left == 0) {
                if (!coded) {
                    left = row.size() - i;
                    literal = true;
                } else {
                    auto n = static_cast<std::int8_t>(r.u8());
                    // A control byte of -128 does nothing; the loop reads another one without
                    // advancing i.
                    if (n == -128)
                        continue;
                    literal = n >= 0;
                    // n from 0 to 127 copies n+1 literal bytes; n from -1 to -127 repeats the next
                    // byte 1−n times, so -3 gives 4 copies.
                    left = literal ? n + 1 : 1 - n;
                    if (!literal)
                        value = r.u8();
                }
            }
            // A run that crosses the row's end keeps its remainder in left, literal and value, and
            // the next call continues it.
            std::size_t n = std::min(left, row.size() - i);
            if (literal) {
                auto s = r.bytes(n);
                std::copy(s.begin(), s.end(), row.begin() + i);
            } else {
                std::fill_n(row.begin() + i, n, value);
            }
            i += n;
            left -= n;
        }
        return row.data();
    }

private:
    ByteReader& r;
    bool coded;
    std::vector<std::uint8_t> row;
    std::size_t left = 0;
    bool literal = false;
    std::uint8_t value = 0;
};

// Gathers bit plane bits of one row into a value a pixel.
void gatherPlanes(const std::uint8_t* row, std::size_t planeBytes, unsigned planes, int width,
                  std::uint32_t* values) {
    // Pixel x's bit in a plane is bit 7 − x%8 of byte x/8, most significant first; plane p
    // supplies bit p of the value.
    std::fill_n(values, width, 0u);
    for (unsigned p = 0; p < planes; ++p) {
        const std::uint8_t* plane = row + p * planeBytes;
        for (int x = 0; x < width; ++x)
            values[x] |= std::uint32_t((plane[x >> 3] >> (7 - (x & 7))) & 1) << p;
    }
}

} // namespace

PixelBuffer readIlbm(Bytes file) {
    ByteReader r(file, kFormat);
    if (r.u32be() != tag("FORM"))
        r.malformed("not an IFF file");
    // FORM's size leaves out its own id and size field, hence the +8; it is clamped to the file's
    // length.
    std::size_t formEnd = std::min<std::size_t>(std::size_t(r.u32be()) + 8, file.size());
    std::uint32_t formType = r.u32be();
    const bool chunky = formType == tag("PBM ");
    if (formType != tag("ILBM") && !chunky)
        throwUnsupported(kFormat, "not an ILBM or PBM picture");

    Header h;
    bool haveHeader = false;
    Palette cmap;
    unsigned cmapEntries = 0;
    std::uint32_t camg = 0;
    std::size_t bodyAt = 0;
    std::size_t bodySize = 0;
    // Scanning stops at the first BODY, so chunks after it, such as a later CMAP, are never read.
    while (r.position() + 8 <= formEnd && bodySize == 0) {
        std::uint32_t id = r.u32be();
        std::size_t size = r.u32be();
        std::size_t at = r.position();
        // Only BODY may be cut short; any other chunk that claims more bytes than remain throws
        // truncated.
        if (size > r.remaining()) {
            if (id != tag("BODY"))
                r.truncated();
            size = r.remaining(); // a short BODY fails where it runs out
        }
        if (id == tag("BMHD")) {
            if (size < 20)
                r.malformed("the BMHD chunk is too short");
            h.width = r.u16be();
            h.height = r.u16be();
            // Skips the four bytes between the height and the plane count.
            r.skip(4);
            h.planes = r.u8();
            h.masking = r.u8();
            h.compression = r.u8();
            haveHeader = true;
        } else if (id == tag("CMAP")) {
            // Three bytes an entry, with leftover bytes ignored and at most 256 entries taken.
            cmapEntries = std::min<std::size_t>(size / 3, 256);
            auto e = r.bytes(cmapEntries * 3);
            for (unsigned i = 0; i < cmapEntries; ++i)
                cmap[i] = PixelBuffer::rgb(e[3 * i], e[3 * i + 1], e[3 * i + 2]);
        } else if (id == tag("CAMG") && size >= 4) {
            camg = r.u32be();
        } else if (id == tag("BODY")) {
            bodyAt = at;
            bodySize = size;
            if (size == 0)
                r.truncated();
        }
        // Chunks are padded to even length. The seek reaches the next chunk however much the
        // handler read, but never goes past the file's end.
        r.seek(at + std::min(size + (size & 1), file.size() - at));
    }
    if (!haveHeader)
        r.malformed("there is no BMHD chunk");
    if (bodySize == 0)
        r.malformed("there is no BODY chunk");
    if (h.compression > 1)
        throwUnsupported(kFormat, "unknown compression");

    const unsigned planes = h.planes;
    const bool deep = !chunky && (planes == 24 || planes == 32);
    // HAM needs both the CAMG flag and 6 or 8 planes.
    const bool ham = !chunky && (camg & kCamgHam) && (planes == 6 || planes == 8);
    // EHB comes from CAMG, or is assumed for a 6-plane picture with 32 colours and no CAMG chunk.
    const bool ehb =
        !chunky && !ham && planes == 6 && ((camg & kCamgEhb) || (camg == 0 && cmapEntries == 32));
    if (chunky ? planes != 8 : !(deep || (planes >= 1 && planes <= 8)))
        throwUnsupported(kFormat, "this number of bit planes");

    if (!deep && !ham && cmapEntries == 0) {
        // Without a colour map the indices are grey levels.
        unsigned top = (1u << planes) - 1;
        for (unsigned i = 0; i <= top; ++i) {
            auto v = static_cast<std::uint8_t>(i * 255 / top);
            cmap[i] = PixelBuffer::rgb(v, v, v);
        }
    }
    if (ehb) {
        // Entries 32 to 63 become half-bright copies of the first 32, with each channel halved.
        for (unsigned i = 0; i < 32; ++i) {
            std::uint32_t c = cmap[i];
            cmap[i + 32] = PixelBuffer::rgb(PixelBuffer::red(c) >> 1, PixelBuffer::green(c) >> 1,
                                            PixelBuffer::blue(c) >> 1);
        }
    }

    std::size_t planeBytes =
        chunky ? (std::size_t(h.width) + 1) / 2 * 2 : (std::size_t(h.width) + 15) / 16 * 2;
    // A mask plane (masking 1) is stored after the image planes; it is decoded with the row but
    // never used.
    std::size_t storedPlanes = chunky ? 1 : planes + (h.masking == 1 ? 1 : 0);
    // ByteRun1 gives at most 128 bytes for 2, each of up to 8 pixels.
    PixelBuffer out = allocateImage(kFormat, h.width, h.height, file.size(), 512);

    ByteReader body(file.subspan(bodyAt, bodySize), kFormat);
    Rows rows(body, h.compression == 1, planeBytes * storedPlanes);
    std::vector<std::uint32_t> values(h.width);
    const int width = h.width;
    std::vector<std::uint32_t> channel(deep ? width : 0);
    // In HAM6, for example, the top 2 of the 6 bits select the operation and the low 4 carry the
    // data.
    const unsigned hamBits = ham ? planes - 2 : 0; // the two control bits are on top
    const unsigned hamMask = (1u << hamBits) - 1;
    for (int y = 0; y < h.height; ++y) {
        const std::uint8_t* s = rows.next();
        std::uint32_t* d = out.row(y);
        if (chunky) {
            for (int x = 0; x < width; ++x)
                d[x] = cmap[s[x]];
            continue;
        }
        if (deep) {
            // Alpha is set opaque; red comes from the first 8 planes, green from the next 8, then
            // blue. With 32 planes the last 8 are ignored.
            std::fill(d, d + width, 0xFF000000u);
            for (int c = 0; c < 3; ++c) {
                gatherPlanes(s + c * 8 * planeBytes, planeBytes, 8, width, channel.data());
                for (int x = 0; x < width; ++x)
                    d[x] |= channel[x] << (16 - 8 * c);
            }
            continue;
        }
        gatherPlanes(s, planeBytes, planes, width, values.data());
        if (!ham) {
            for (int x = 0; x < width; ++x)
                d[x] = cmap[static_cast<std::uint8_t>(values[x])];
            continue;
        }
        // Hold-and-modify: each pixel takes a colour from the map or changes
        // one channel of the pixel to its left; a row starts from colour 0.
        std::uint32_t colour = cmap[0];
        for (int x = 0; x < width; ++x) {
            unsigned v = values[x] & hamMask;
            std::uint8_t level = widenChannel(v, hamBits);
            // Control 0 takes a colour from the map; 1 replaces blue, 2 red and 3 green with the
            // data bits widened to 8 bits.
            switch (values[x] >> hamBits) {
            case 0:
                colour = cmap[static_cast<std::uint8_t>(v)];
                break;
            case 1:
                colour = (colour & 0xFFFFFF00u) | level;
                break;
            case 2:
                colour = (colour & 0xFF00FFFFu) | (std::uint32_t(level) << 16);
                break;
            case 3:
                colour = (colour & 0xFFFF00FFu) | (std::uint32_t(level) << 8);
                break;
            }
            d[x] = colour;
        }
    }
    return out;
}

} // namespace platform::imageio
