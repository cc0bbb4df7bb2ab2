/*
 * Turns a TIFF's stored samples into rows of 16-bit values in pixel order, for strip and tile
 * layouts alike. readSampleRows reads the image tags into a Layout, choosing either one plane that
 * holds all samples or one plane per sample, and passes it to readStrips or readTiles. Each of
 * those allocates one buffer per plane up front, checked against the caller's byte limit. It then
 * decodes a strip or a row of tiles at a time through libtiff, merges the planes with interleave,
 * and calls the row callback once per image row from top to bottom. A decode that yields fewer
 * bytes than expected stops the read with false.
 */
#include "platform/imageio/tiffsamples.h"

#include "platform/base/hugebuffer.h"
#include "platform/imageio/imageerror.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::imageio {
namespace {

// What readSampleRows learned from the tags. In both configurations it builds, samples equals
// planes times perPlane.
struct Layout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 1; // a pixel
    std::size_t bytes = 1;     // a sample
    std::uint16_t planes = 1;  // 1, or one a sample
    std::size_t perPlane = 1;  // samples of a pixel in each plane
};

// Returns sample i of a plane. Any bytes value other than 1 reads a two-byte sample at offset 2*i.
std::uint16_t sampleAt(const std::uint8_t* data, std::size_t i, std::size_t bytes) {
    if (bytes == 1)
        return data[i];
    std::uint16_t v;
    std::memcpy(&v, data + 2 * i, 2); // libtiff gives the machine's byte order
    return v;
}

// Samples of `pixels` pixels from the planes into pixel order; plane p
// holds its part of each pixel at planes[p] + first pixel.
void interleave(const Layout& l, const std::uint8_t* const* planes, std::size_t first,
                std::size_t pixels, std::uint16_t* out) {
    // Plane p fills the slots p*perPlane up to p*perPlane+perPlane-1 of each pixel. Example: with
    // 3 separate planes, perPlane 1 and samples 3, sample x of plane 2 lands at out[3x+2]. With
    // one contiguous plane the loop is a plain widening copy.
    for (std::uint16_t p = 0; p < l.planes; ++p)
        for (std::size_t x = 0; x < pixels; ++x)
            for (std::size_t s = 0; s < l.perPlane; ++s)
                out[x * l.samples + p * l.perPlane + s] =
                    sampleAt(planes[p], (first + x) * l.perPlane + s, l.bytes);
}

// Both readers call this before allocating when their buffers would pass the limit.
[[noreturn]] void tooLarge() {
    throwMalformed("TIFF", "a strip is larger than the file can fill");
}

bool readStrips(TIFF* tif, const Layout& l, std::uint64_t limit, const SampleRow& row) {
    std::uint32_t perStrip = 0;
    // The clamp keeps at least one row and at most the image height per strip, so one buffer
    // always covers a strip. Example: on a 100-row image, any larger rows-per-strip value becomes
    // 100.
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &perStrip);
    perStrip = std::clamp<std::uint32_t>(perStrip, 1, l.height);
    // Bytes of one image row within one plane: contiguous data carries all samples of a pixel,
    // separate planes carry one.
    const std::uint64_t rowBytes = std::uint64_t(l.width) * l.perPlane * l.bytes;
    const std::uint64_t stripBytes = rowBytes * perStrip;
    // The limit applies to all planes' strip buffers together.
    if (stripBytes * l.planes > limit)
        tooLarge();
    HugeBuffer strips(static_cast<std::size_t>(stripBytes * l.planes));
    // planes[p] points at plane p's strip, the form interleave expects.
    std::vector<const std::uint8_t*> planes;
    for (std::uint16_t p = 0; p < l.planes; ++p)
        planes.push_back(strips.data() + p * stripBytes);
    // A single row buffer, reused for every row, so the callback may only use the pointer during
    // its call.
    std::vector<std::uint16_t> samples(std::size_t(l.width) * l.samples);
    for (std::uint32_t top = 0; top < l.height; top += perStrip) {
        // The last strip may be shorter: a height of 100 with 30 rows per strip gives strips of
        // 30, 30, 30 and 10 rows.
        const std::uint32_t rows = std::min(perStrip, l.height - top);
        // Asks for exactly the bytes of the rows present; anything else returned counts as
        // failure.
        const auto wanted = static_cast<tmsize_t>(rowBytes * rows);
        // TIFFComputeStrip maps the top row and the plane to a strip number, so each separate
        // plane reads its own strip covering the same rows.
        for (std::uint16_t p = 0; p < l.planes; ++p)
            if (TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, top, p),
                                     strips.data() + p * stripBytes, wanted) != wanted)
                return false;
        for (std::uint32_t r = 0; r < rows; ++r) {
            // Row r starts r*width pixels into each plane's strip buffer.
            interleave(l, planes.data(), std::size_t(r) * l.width, l.width, samples.data());
            row(int(top + r), samples.data());
        }
    }
    return true;
}

bool readTiles(TIFF* tif, const Layout& l, std::uint64_t limit, const SampleRow& row) {
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    // These sizes are not defaulted: a tiled file lacking either one returns false.
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    if (tileWidth == 0 || tileHeight == 0)
        return false;
    // One whole tile per plane, since TIFFReadTile is checked for a full tile even at the image
    // edges.
    const std::uint64_t tileBytes = std::uint64_t(tileWidth) * tileHeight * l.perPlane * l.bytes;
    // The band is one tile row tall (or the image height if that is smaller), the full image wide,
    // with 2 bytes per sample. The limit check counts it together with the tile buffers.
    const std::uint64_t bandSamples =
        std::uint64_t(l.width) * std::min(tileHeight, l.height) * l.samples;
    if (tileBytes * l.planes + bandSamples * 2 > limit)
        tooLarge();
    HugeBuffer tiles(static_cast<std::size_t>(tileBytes * l.planes));
    std::vector<const std::uint8_t*> planes;
    for (std::uint16_t p = 0; p < l.planes; ++p)
        planes.push_back(tiles.data() + p * tileBytes);
    // A row of tiles is gathered before its rows are handed on.
    std::vector<std::uint16_t> band(static_cast<std::size_t>(bandSamples));
    for (std::uint32_t top = 0; top < l.height; top += tileHeight) {
        const std::uint32_t rows = std::min(tileHeight, l.height - top);
        // Tiles at the right edge are clipped through columns. Example: width 300 with 256-pixel
        // tiles gives 256 columns, then 44.
        for (std::uint32_t left = 0; left < l.width; left += tileWidth) {
            for (std::uint16_t p = 0; p < l.planes; ++p)
                if (TIFFReadTile(tif, tiles.data() + p * tileBytes, left, top, 0, p) !=
                    static_cast<tmsize_t>(tileBytes))
                    return false;
            const std::uint32_t columns = std::min(tileWidth, l.width - left);
            // Rows are tileWidth pixels apart inside a tile and width pixels apart inside the
            // band, where this tile's pixels start at column left.
            for (std::uint32_t r = 0; r < rows; ++r)
                interleave(l, planes.data(), std::size_t(r) * tileWidth, columns,
                           band.data() + (std::size_t(r) * l.width + left) * l.samples);
        }
        // Rows go to the callback only once every tile across has filled the band.
        for (std::uint32_t r = 0; r < rows; ++r)
            row(int(top + r), band.data() + std::size_t(r) * l.width * l.samples);
    }
    return true;
}

} // namespace

// Samples, bits and planar configuration fall back to defaults, while width and height stay 0 when
// absent. bytes is bits/8, so 8 bits give 1 and 16 bits give 2.
bool readSampleRows(TIFF* tif, std::uint64_t bandLimit, const SampleRow& row) {
    Layout l;
    std::uint16_t bits = 8;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &l.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &l.height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    l.bytes = bits / 8;
    // A single-sample image stored as separate planes is laid out like a contiguous one, so it
    // keeps one plane.
    if (planar == PLANARCONFIG_SEPARATE && l.samples > 1) {
        l.planes = l.samples;
        l.perPlane = 1;
    } else {
        l.perPlane = l.samples;
    }
    return TIFFIsTiled(tif) ? readTiles(tif, l, bandLimit, row)
                            : readStrips(tif, l, bandLimit, row);
}

} // namespace platform::imageio
