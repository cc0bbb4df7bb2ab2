#include "viewer/jpegdecoder.h"

#include "platform/base/hugebuffer.h"
#include "platform/base/iexception.h"
#include "platform/base/ithread.h"
#include "platform/base/pixelbuffer.h"
#include "platform/gpi/gpi.h"
#include "platform/gpi/igbitmap.h"
#include "platform/imageio/regularfile.h"
#include "platform/window/iwindow.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZELTOR_X86 1
#endif

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

const IMessageBox::Style kBoxStyle = IMessageBox::okButton | IMessageBox::applicationModal |
                                     IMessageBox::defButton1 | IMessageBox::errorIcon |
                                     IMessageBox::moveable;

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Fuzzing runs many inputs a second: larger pictures are refused as those
// above the platform's limit are.
constexpr std::uint64_t kMaxPixels = 1ull << 22;
#else
constexpr std::uint64_t kMaxPixels = kMaxImagePixels;
#endif

// What the library may hold besides a buffer of coefficients: its strips,
// tables and row buffers, which grow with the width only.
constexpr std::uint64_t kLibraryWorkingBytes = 128ull << 20;

struct CloseStream {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, CloseStream>;

// The file as a stream, or null when it cannot be opened or is no regular
// file; a named pipe or a device is never waited on.
Stream openStream(const char* path) {
    platform::imageio::RegularFile file(path);
    if (!file.isOpen())
        return nullptr;
    Stream stream(fdopen(file.handle(), "rb"));
    if (stream)
        file.release();
    return stream;
}

// The decompressor with its error manager, destroyed on every way out; a
// second destroy after error_exit's does nothing.
class Decompressor {
public:
    Decompressor() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = ::error_exit;
        jpeg_create_decompress(&info);
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct info{};

private:
    jpeg_error_mgr errors{};
};

// The owner's presentation space, given back when the loan ends.
class PresSpaceLoan {
public:
    explicit PresSpaceLoan(jpegdecoder::Owner& owner) : owner(owner), ps(owner.presSpace()) {}
    ~PresSpaceLoan() { owner.releasePresSpace(ps); }
    PresSpaceLoan(const PresSpaceLoan&) = delete;
    PresSpaceLoan& operator=(const PresSpaceLoan&) = delete;
    HPS handle() const { return ps.asUnsigned(); }

private:
    jpegdecoder::Owner& owner;
    IPresSpaceHandle ps;
};

class WindowOwner : public jpegdecoder::Owner {
public:
    explicit WindowOwner(IWindow& window) : window(window) {}
    IPresSpaceHandle presSpace() override { return window.presSpace(); }
    void releasePresSpace(const IPresSpaceHandle& ps) override { window.releasePresSpace(ps); }
    void showBox(const char* title, const char* text, const IMessageBox::Style& style) override {
        IMessageBox box(&window);
        box.setTitle(title);
        box.show(text, style, 0);
    }

private:
    IWindow& window;
};

std::size_t blockSize(JDIMENSION width, JDIMENSION height) {
    const unsigned long long row = jpegdecoder::rowLength(width);
    if (std::uint64_t(width) * height > kMaxPixels || row > SIZE_MAX / height)
        throw IInvalidParameter("The image is too large.", 0, IException::recoverable);
    return row * height;
}

// Decoded rows into blue, green, red. The library delivers red first.
void copyRGBBytes(const JSAMPLE* src, std::uint8_t* dst, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, src += 3, dst += 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
    }
}

#ifdef ZELTOR_X86
// Five pixels a shuffle: a byte at a time, this copy cost a third of the
// decode. Each step writes one byte of the next pixel, which the next step
// (or the tail) writes again, so it runs while six pixels remain.
__attribute__((target("ssse3"))) void copyRGBShuffled(const JSAMPLE* src, std::uint8_t* dst,
                                                      JDIMENSION width) {
    const __m128i swap = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    JDIMENSION x = 0;
    for (; x + 6 <= width; x += 5, src += 15, dst += 15) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi8(in, swap));
    }
    copyRGBBytes(src, dst, width - x);
}
#endif

void copyRGB(const JSAMPLE* src, std::uint8_t* dst, JDIMENSION width) {
#ifdef ZELTOR_X86
    static const bool haveShuffles = __builtin_cpu_supports("ssse3");
    if (haveShuffles)
        return copyRGBShuffled(src, dst, width);
#endif
    copyRGBBytes(src, dst, width);
}

void copyGrey(const JSAMPLE* src, std::uint8_t* dst, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, dst += 3)
        dst[0] = dst[1] = dst[2] = src[x];
}

// The library hands CMYK and YCCK files over as CMYK inverted the way Adobe
// writes it: 255 means no ink, so each colour is its channel scaled by K.
void copyCMYK(const JSAMPLE* src, std::uint8_t* dst, JDIMENSION width) {
    auto scale = [](unsigned v, unsigned k) { return std::uint8_t((v * k + 127) / 255); };
    for (JDIMENSION x = 0; x < width; ++x, src += 4, dst += 3) {
        const unsigned k = src[3];
        dst[0] = scale(src[2], k);
        dst[1] = scale(src[1], k);
        dst[2] = scale(src[0], k);
    }
}

using CopyRow = void (*)(const JSAMPLE*, std::uint8_t*, JDIMENSION);

CopyRow rowCopier(int components) {
    switch (components) {
    case 3:
        return copyRGB;
    case 1:
        return copyGrey;
    case 4:
        return copyCMYK;
    default:
        throw IInvalidRequest("The JPEG file has an unsupported number of colour components.", 0,
                              IException::recoverable);
    }
}

// The library's memory ceiling for an image of the stated size: a buffer of
// every coefficient, as a progressive file needs (two bytes a sample at full
// sampling, twice over for the padding to whole blocks), and its working
// memory. A file whose layout asks for more is refused as the decompression
// starts, before anything of that size is allocated: the library has no
// backing store, so it fails where it would use one.
long memoryCeiling(JDIMENSION width, JDIMENSION height, int components) {
    return static_cast<long>(kLibraryWorkingBytes +
                             std::uint64_t(width) * height * unsigned(components) * 4);
}

IString bitmapErrorText(ERRORID error) {
    IString code(error);
    code.d2c().c2x().rightJustify(8, '0');
    return "Error 0x" + code + " was received from GpiCreateBitmap().";
}

// A bitmap object for a new platform bitmap, which is deleted should the
// object not come about.
std::unique_ptr<IGBitmap> adopt(HBITMAP handle) {
    try {
        return std::make_unique<IGBitmap>(IBitmapHandle(handle));
    } catch (...) {
        GpiDeleteBitmap(handle);
        throw;
    }
}

HBITMAP createBitmap(jpegdecoder::Owner& owner, JDIMENSION width, JDIMENSION height,
                     const std::uint8_t* block) {
    BITMAPINFOHEADER2 header{};
    header.cbFix = sizeof header;
    header.cx = width;
    header.cy = height;
    header.cPlanes = 1;
    header.cBitCount = 24;
    header.ulCompression = BCA_UNCOMP;
    header.usRecording = BRA_BOTTOMUP;
    header.ulColorEncoding = BCE_RGB;
    BITMAPINFO2 info{};
    std::memcpy(&info, &header, sizeof header);

    PresSpaceLoan ps(owner);
    return GpiCreateBitmap(ps.handle(), &header, CBM_INIT, block, &info);
}

} // namespace

void error_exit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    jpeg_destroy(cinfo);
    IAccessError error("JPEG_v6a library exception error.", 1, IException::recoverable);
    throw static_cast<IAccessError&>(
        error.addLocation(IExceptionLocation("JERROR", "error_exit(j_common_ptr)", __LINE__))
            .logExceptionData());
}

IGBitmap* jpegdecoder::readJPEGFile(Owner& owner, const char* path) {
    HugeBuffer block;
    Stream stream = openStream(path);
    if (!stream) {
        const IString text = IString("The JPEG file \"") + (path ? path : "") +
                             "\" cannot be opened for read access.";
        owner.showBox("ZELTOR - File Error!", text, kBoxStyle);
        return nullptr;
    }

    try {
        Decompressor jpeg;
        j_decompress_ptr cinfo = &jpeg.info;
        jpeg_stdio_src(cinfo, stream.get());
        jpeg_read_header(cinfo, TRUE);
        // The stated picture is judged before the decompression starts: for
        // a progressive file the start already holds and reads every
        // coefficient of it.
        jpeg_calc_output_dimensions(cinfo);
        const JDIMENSION width = cinfo->output_width;
        const JDIMENSION height = cinfo->output_height;
        const int components = cinfo->output_components;
        const CopyRow copyRow = rowCopier(components);
        const std::size_t bytes = blockSize(width, height);
        cinfo->mem->max_memory_to_use = memoryCeiling(width, height, components);

        jpeg_start_decompress(cinfo);
        JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                     JPOOL_IMAGE, width * components, 1);
        block = HugeBuffer(bytes);
        const std::size_t stride = rowLength(width);
        // Bottom-up: the first row delivered, the top of the image, is the
        // last of the block.
        for (JDIMENSION i = 0; cinfo->output_scanline < height; ++i) {
            if (jpeg_read_scanlines(cinfo, row, 1) != 1)
                throw IAccessError("The JPEG library delivered no row.", 0,
                                   IException::recoverable);
            copyRow(row[0], block.data() + (height - 1 - i) * stride, width);
        }

        std::unique_ptr<IGBitmap> result;
        if (const HBITMAP handle = createBitmap(owner, width, height, block.data())) {
            result = adopt(handle);
        } else {
            const ERRORID error = WinGetLastError(IThread::current().anchorBlock());
            owner.showBox("ZELTOR - GpiCreateBitmap Error!", bitmapErrorText(error), kBoxStyle);
        }
        jpeg_finish_decompress(cinfo);
        return result.release();
    } catch (const IException&) {
        return nullptr;
    }
}

IGBitmap* readJPEGFile(IWindow& owner, const char* path) {
    WindowOwner window(owner);
    return jpegdecoder::readJPEGFile(window, path);
}
