// TIFF through libtiff's RGBA interface: every compression, photometric
// interpretation, strip and tile layout and sample size libtiff decodes,
// straight into the image buffer (Qt's TIFF reader fails on uncompressed
// tiles); CIELab and 16-bit CMYK through its strips and tiles, converted
// here. Then turned as the orientation says.

#include "platform/base/pixeltransforms.h"
#include "platform/imageio/cielab.h"
#include "platform/imageio/imageerror.h"
#include "platform/imageio/readers.h"
#include "platform/imageio/tiffsamples.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::imageio {
namespace {

constexpr const char* kFormat = "TIFF";
// LZW and Deflate give at most a few thousand pixels a byte.
constexpr std::uint64_t kPixelsPerByte = 4096;

struct Stream {
    Bytes data;
    std::uint64_t pos = 0;
    std::string firstError;
    std::string lostTag; // the first tag whose data could not be read
};

tmsize_t readProc(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<Stream*>(h);
    if (size <= 0 || s->pos >= s->data.size())
        return 0;
    std::size_t n = std::min<std::uint64_t>(std::uint64_t(size), s->data.size() - s->pos);
    std::memcpy(buf, s->data.data() + s->pos, n);
    s->pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekProc(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<Stream*>(h);
    std::uint64_t base = whence == SEEK_CUR ? s->pos : whence == SEEK_END ? s->data.size() : 0;
    s->pos = base + offset;
    return s->pos;
}

int closeProc(thandle_t) {
    return 0;
}

toff_t sizeProc(thandle_t h) {
    return static_cast<Stream*>(h)->data.size();
}

// libtiff reads mapped files in place and never writes to them, as it maps
// them read-only itself. (Its unmapped path refuses uncompressed tiles.)
int mapProc(thandle_t h, void** base, toff_t* size) {
    auto* s = static_cast<Stream*>(h);
    *base = const_cast<std::uint8_t*>(s->data.data());
    *size = s->data.size();
    return 1;
}

void unmapProc(thandle_t, void*, toff_t) {}

int onError(TIFF*, void* user, const char*, const char* format, va_list args) {
    auto* s = static_cast<Stream*>(user);
    if (s->firstError.empty()) {
        char text[256];
        std::vsnprintf(text, sizeof text, format, args);
        s->firstError = text;
    }
    return 1;
}

// libtiff ignores a tag whose data it cannot read and goes on without it: a
// palette image without its colour map comes out grey. Such a file is cut
// or damaged.
int onWarning(TIFF*, void* user, const char*, const char* format, va_list args) {
    auto* s = static_cast<Stream*>(user);
    if (s->lostTag.empty() && std::strncmp(format, "IO error during reading of", 26) == 0) {
        const char* tag = va_arg(args, const char*);
        s->lostTag = tag ? tag : "?";
    }
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};
struct TiffDeleter {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// libtiff's RGBA interface multiplies colours by an unassociated alpha, as
// though to show them over black. Bitmaps keep the colour as stored, so such
// alpha is declared associated (the colours then pass as they are) in the
// directory libtiff holds in memory; the file is not touched.
void keepStoredColours(TIFF* tif) {
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0)
        return;
    std::vector<std::uint16_t> associated(kinds, kinds + count);
    bool changed = false;
    for (std::uint16_t& kind : associated)
        if (kind == EXTRASAMPLE_UNASSALPHA) {
            kind = EXTRASAMPLE_ASSOCALPHA;
            changed = true;
        }
    if (changed)
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, count, associated.data());
}

[[noreturn]] void refuse(const Stream& s, const char* fallback) {
    throwMalformed(kFormat, s.firstError.empty() ? fallback : s.firstError.c_str());
}

// Bounds libtiff's own buffers (strips, tiles), and ours, by what the file
// can describe.
std::uint64_t libtiffLimit(std::size_t fileBytes) {
    return std::min<std::uint64_t>((std::uint64_t(64) << 20) + fileBytes * kPixelsPerByte,
                                   2ull << 30);
}

std::uint16_t field16(TIFF* tif, ttag_t tag) {
    std::uint16_t v = 0;
    TIFFGetFieldDefaulted(tif, tag, &v);
    return v;
}

// What a form is called in a refusal: the colour model and the sample size.
std::string formOf(TIFF* tif) {
    const std::pair<std::uint16_t, const char*> models[] = {
        {PHOTOMETRIC_MINISWHITE, "grey"}, {PHOTOMETRIC_MINISBLACK, "grey"},
        {PHOTOMETRIC_RGB, "RGB"},         {PHOTOMETRIC_PALETTE, "palette"},
        {PHOTOMETRIC_SEPARATED, "CMYK"},  {PHOTOMETRIC_YCBCR, "YCbCr"},
        {PHOTOMETRIC_CIELAB, "CIELab"},
    };
    std::string model = "no colour model";
    if (std::uint16_t photometric = 0; TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) {
        model = "colour model " + std::to_string(photometric);
        for (const auto& [value, name] : models)
            if (value == photometric)
                model = name;
    }
    return model + " with " + std::to_string(field16(tif, TIFFTAG_BITSPERSAMPLE)) + "-bit samples";
}

// libtiff's JPEG codec, like the JPEG library under it, takes 8-bit samples
// only, and says so only as it fails on the first strip.
void refuseJpegBeyondEightBits(TIFF* tif) {
    if (field16(tif, TIFFTAG_COMPRESSION) != COMPRESSION_JPEG)
        return;
    const std::uint16_t bits = field16(tif, TIFFTAG_BITSPERSAMPLE);
    if (bits != 8) {
        const std::string what = "JPEG compression of " + std::to_string(bits) + "-bit samples";
        throwUnsupported(kFormat, what.c_str());
    }
}

struct RgbaImageEnd {
    void operator()(TIFFRGBAImage* img) const { TIFFRGBAImageEnd(img); }
};

// Every other form, through libtiff's RGBA interface, rows as stored.
PixelBuffer readRgba(TIFF* tif, const Stream& stream, std::uint32_t width, std::uint32_t height,
                     std::size_t fileBytes) {
    char why[1024] = "";
    if (!TIFFRGBAImageOK(tif, why))
        throwUnsupported(kFormat, why);
    PixelBuffer out = allocateImage(kFormat, width, height, fileBytes, kPixelsPerByte);
    TIFFRGBAImage img{};
    if (!TIFFRGBAImageBegin(&img, tif, 1, why)) {
        // libtiff has no way to put these samples into RGBA.
        if (std::strncmp(why, "Sorry", 5) == 0)
            throwUnsupported(kFormat, formOf(tif).c_str());
        throwMalformed(kFormat, why);
    }
    std::unique_ptr<TIFFRGBAImage, RgbaImageEnd> end(&img);
    // The orientation is applied afterwards, to all eight alike.
    img.orientation = img.req_orientation = ORIENTATION_TOPLEFT;
    if (!TIFFRGBAImageGet(&img, out.pixels(), width, height))
        refuse(stream, "the image data cannot be read");

    // libtiff gives A, B, G, R from the top byte down; the platform wants
    // opaque 0xRRGGBB.
    std::uint32_t* p = out.pixels();
    const std::size_t count = std::size_t(out.width()) * out.height();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t v = p[i];
        p[i] = 0xFF000000u | (TIFFGetR(v) << 16) | (TIFFGetG(v) << 8) | TIFFGetB(v);
    }
    return out;
}

std::uint16_t colourChannels(TIFF* tif) {
    std::uint16_t extra = 0;
    std::uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &kinds);
    const std::uint16_t samples = field16(tif, TIFFTAG_SAMPLESPERPIXEL);
    return samples > extra ? std::uint16_t(samples - extra) : 0;
}

// CIELab, whose colours libtiff's RGBA interface gets wrong (it takes the
// white point's colour as sRGB's, and a plain power for sRGB's curve), and
// 16-bit CMYK, which it cannot read at all.
bool readsOwnSamples(TIFF* tif) {
    const std::uint16_t photometric = field16(tif, TIFFTAG_PHOTOMETRIC);
    return photometric == PHOTOMETRIC_CIELAB ||
           (photometric == PHOTOMETRIC_SEPARATED && field16(tif, TIFFTAG_BITSPERSAMPLE) == 16 &&
            field16(tif, TIFFTAG_INKSET) == INKSET_CMYK && colourChannels(tif) == 4);
}

// The white CIELab colours are measured from: the file's, else D50, which
// libtiff assumes, as do the programs that write such files.
LabToSrgb labConversion(TIFF* tif) {
    float* white = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_WHITEPOINT, &white);
    const bool colour = white && white[0] > 0 && white[1] > 0 && white[0] + white[1] < 1;
    return colour ? LabToSrgb(white[0], white[1]) : LabToSrgb(0.3457, 0.3585);
}

PixelBuffer readSamples(TIFF* tif, const Stream& stream, std::uint32_t width, std::uint32_t height,
                        std::size_t fileBytes, std::uint64_t bandLimit) {
    const bool lab = field16(tif, TIFFTAG_PHOTOMETRIC) == PHOTOMETRIC_CIELAB;
    const std::uint16_t bits = field16(tif, TIFFTAG_BITSPERSAMPLE);
    const std::uint16_t channels = colourChannels(tif);
    if ((bits != 8 && bits != 16) || (lab && channels != 1 && channels != 3))
        throwUnsupported(kFormat, formOf(tif).c_str());
    if (field16(tif, TIFFTAG_SAMPLEFORMAT) == SAMPLEFORMAT_IEEEFP)
        throwUnsupported(kFormat, "floating-point samples");

    PixelBuffer out = allocateImage(kFormat, width, height, fileBytes, kPixelsPerByte);
    const std::uint16_t samples = field16(tif, TIFFTAG_SAMPLESPERPIXEL);
    SampleRow convert;
    if (lab) {
        // L* counts 0 to 100 over the whole range; a* and b* are signed,
        // in 1/256 steps at 16 bits.
        const double lightness = 100.0 / ((1 << bits) - 1);
        const double step = bits == 16 ? 1.0 / 256 : 1.0;
        auto chroma = [bits](std::uint16_t v) {
            return bits == 16 ? double(std::int16_t(v)) : double(std::int8_t(v));
        };
        convert = [&out, width, samples, channels, lightness, step, chroma,
                   toSrgb = labConversion(tif)](int y, const std::uint16_t* s) {
            std::uint32_t* row = out.row(y);
            for (std::uint32_t x = 0; x < width; ++x, s += samples)
                row[x] = channels == 3
                             ? toSrgb(s[0] * lightness, chroma(s[1]) * step, chroma(s[2]) * step)
                             : toSrgb(s[0] * lightness, 0, 0);
        };
    } else {
        // Each ink takes its share of what the black leaves, as libtiff does
        // at 8 bits.
        convert = [&out, width, samples](int y, const std::uint16_t* s) {
            std::uint32_t* row = out.row(y);
            auto level = [](std::uint32_t ink, std::uint32_t black) {
                const std::uint64_t v = std::uint64_t(65535 - ink) * (65535 - black);
                return std::uint8_t((v + 65535ull * 257 / 2) / (65535ull * 257));
            };
            for (std::uint32_t x = 0; x < width; ++x, s += samples)
                row[x] = PixelBuffer::rgb(level(s[0], s[3]), level(s[1], s[3]), level(s[2], s[3]));
        };
    }
    if (!readSampleRows(tif, bandLimit, convert))
        refuse(stream, "the image data cannot be read");
    return out;
}

// Rows as stored to the picture the orientation describes: the first row
// and column are the picture's top and left (1), right (2), bottom and right
// (3), bottom (4), or, transposed, its left and top (5), right and top (6),
// right and bottom (7), left and bottom (8).
PixelBuffer oriented(PixelBuffer stored, std::uint16_t orientation) {
    switch (orientation) {
    case ORIENTATION_TOPRIGHT:
        reflectHorizontally(stored);
        return stored;
    case ORIENTATION_BOTRIGHT:
        reflectHorizontally(stored);
        reflectVertically(stored);
        return stored;
    case ORIENTATION_BOTLEFT:
        reflectVertically(stored);
        return stored;
    case ORIENTATION_LEFTTOP: {
        PixelBuffer turned = rotatedBy90(stored);
        reflectVertically(turned);
        return turned;
    }
    case ORIENTATION_RIGHTTOP: {
        PixelBuffer turned = transposedXForY(stored);
        reflectVertically(turned);
        return turned;
    }
    case ORIENTATION_RIGHTBOT:
        return transposedXForY(stored);
    case ORIENTATION_LEFTBOT:
        return rotatedBy90(stored);
    default:
        return stored;
    }
}

} // namespace

PixelBuffer readTiff(Bytes file) {
    Stream stream{file, 0, {}, {}};
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        throwMalformed(kFormat, "out of memory");
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, &stream);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, &stream);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(),
                                        static_cast<tmsize_t>(libtiffLimit(file.size())));

    std::unique_ptr<TIFF, TiffDeleter> tif(
        TIFFClientOpenExt("image", "r", &stream, readProc, writeProc, seekProc, closeProc, sizeProc,
                          mapProc, unmapProc, options.get()));
    if (!tif)
        refuse(stream, "not a TIFF file");
    if (!stream.lostTag.empty()) {
        const std::string what =
            "the data of its " + stream.lostTag + " tag lies past the end of the file";
        throwMalformed(kFormat, what.c_str());
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
        refuse(stream, "the image size is missing");
    keepStoredColours(tif.get());
    refuseJpegBeyondEightBits(tif.get());

    const std::uint64_t bandLimit = libtiffLimit(file.size());
    PixelBuffer stored = readsOwnSamples(tif.get())
                             ? readSamples(tif.get(), stream, width, height, file.size(), bandLimit)
                             : readRgba(tif.get(), stream, width, height, file.size());
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_ORIENTATION, &orientation);
    return oriented(std::move(stored), orientation);
}

} // namespace platform::imageio
