/*
 * Builds JPEG fixtures with the library's own compressor writing into memory, and supplies the
 * test doubles a decode needs. compress turns a Coding into a colour layout, converts each picture
 * row into that layout's samples and writes the rows one scanline at a time, while tablesOnly
 * writes tables and no image. djpeg runs the external tool and reads its netpbm output back.
 * TestOwner counts presentation-space loans and records each box together with the number of
 * spaces still lent. StderrCapture points descriptor 2 at an unlinked temporary file for its
 * lifetime and reads that file back by offset.
 */
#include "tests/viewer/jpeg/jpegfiles.h"

#include "platform/gpi/displayps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include <jpeglib.h>

namespace jpegtest {

namespace {

// The compressor of the fixtures throws rather than ending the tests.
void compressorError(j_common_ptr cinfo) {
    // format_message writes the library's text for the current message code; JMSG_LENGTH_MAX is
    // the buffer size that call requires.
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    throw std::runtime_error(message);
}

// The error manager is installed before jpeg_create_compress, since creating the object can
// already report an error. The destructor destroys the object before freeing the memory
// destination's buffer. bytes() copies out and size as the destination last set them, so call it
// only after the compression or jpeg_write_tables has finished.
class Compressor {
public:
    Compressor() {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = compressorError;
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &out, &size);
    }
    ~Compressor() {
        jpeg_destroy_compress(&info);
        std::free(out);
    }
    Bytes bytes() const { return Bytes(out, out + size); }

    jpeg_compress_struct info{};

private:
    jpeg_error_mgr errors{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
};

// in is the colour space of the rows handed to the compressor, components is their sample count,
// and coded is the colour space written to the file.
struct Layout {
    J_COLOR_SPACE in;
    int components;
    J_COLOR_SPACE coded;
};

Layout layoutOf(Coding coding) {
    switch (coding) {
    case Coding::rgb:
        return {JCS_RGB, 3, JCS_RGB};
    case Coding::grey:
        return {JCS_GRAYSCALE, 1, JCS_GRAYSCALE};
    case Coding::cmyk:
        return {JCS_CMYK, 4, JCS_CMYK};
    case Coding::ycck:
        return {JCS_CMYK, 4, JCS_YCCK};
    case Coding::twoComponents:
        return {JCS_UNKNOWN, 2, JCS_UNKNOWN};
    default:
        // ycc420, ycc422 and ycc444 all land here; compress changes the sampling afterwards.
        return {JCS_RGB, 3, JCS_YCbCr};
    }
}

// One row of the picture in the input layout of the compressor.
void inputRow(const Picture& p, int y, int components, std::vector<JSAMPLE>& row) {
    // row must hold width × components samples. Grey is the plain average, so pure red (255, 0, 0)
    // gives 85. Four components put K = 255 − ((x + y) % 5) × 50, cycling 255, 205, 155, 105, 55
    // along diagonals; at (3, 4), 7 % 5 = 2 gives 155.
    for (int x = 0; x < p.width; ++x) {
        const std::uint32_t px = p.at(x, y);
        const unsigned r = PixelBuffer::red(px), g = PixelBuffer::green(px),
                       b = PixelBuffer::blue(px);
        JSAMPLE* s = &row[std::size_t(x) * components];
        switch (components) {
        case 1:
            s[0] = JSAMPLE((r + g + b) / 3);
            break;
        case 2:
            s[0] = JSAMPLE(r);
            s[1] = JSAMPLE(b);
            break;
        case 3:
            s[0] = JSAMPLE(r);
            s[1] = JSAMPLE(g);
            s[2] = JSAMPLE(b);
            break;
        default: // inverted: 255 is no ink
            s[0] = JSAMPLE(r);
            s[1] = JSAMPLE(g);
            s[2] = JSAMPLE(b);
            s[3] = JSAMPLE(255 - (x + y) % 5 * 50);
            break;
        }
    }
}

} // namespace

Bytes compress(const Picture& picture, const Options& options) {
    const Layout layout = layoutOf(options.coding);
    Compressor c;
    jpeg_compress_struct& info = c.info;
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = layout.components;
    info.in_color_space = layout.in;
    // jpeg_set_defaults reads in_color_space and input_components, so both are set first.
    // jpeg_set_colorspace then chooses the file's colour space and component setup. Passing TRUE
    // to jpeg_set_quality forces baseline-compatible tables.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, layout.coded);
    jpeg_set_quality(&info, options.quality, TRUE);
    // The defaults give component 0 2×2 sampling, which is 4:2:0. Setting 2×1 gives 4:2:2 and 1×1
    // gives 4:4:4, while the chroma components stay 1×1.
    if (options.coding == Coding::ycc422 || options.coding == Coding::ycc444) {
        info.comp_info[0].h_samp_factor = options.coding == Coding::ycc422 ? 2 : 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    if (options.progressive)
        jpeg_simple_progression(&info);
    // Zero leaves restart markers off.
    info.restart_in_rows = options.restartRows;
    jpeg_start_compress(&info, TRUE);
    // A single row buffer is reused, and each jpeg_write_scanlines call hands over exactly one
    // row.
    std::vector<JSAMPLE> row(std::size_t(picture.width) * layout.components);
    for (int y = 0; y < picture.height; ++y) {
        inputRow(picture, y, layout.components, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return c.bytes();
}

Bytes tablesOnly() {
    Compressor c;
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.info);
    jpeg_write_tables(&c.info);
    return c.bytes();
}

Picture djpeg(const std::string& path) {
    const std::string out = path + ".pnm";
    // The PNM output is written beside the input file, as path + ".pnm".
    EXPECT_TRUE(imagetesting::run("djpeg -pnm -outfile '" + out + "' '" + path + "'"));
    return imagetesting::readNetpbm(out);
}

// loans only ever grows, while spacesOut falls again on release. A test can therefore check both
// that a space was taken and that it was given back.
IPresSpaceHandle TestOwner::presSpace() {
    ++loans;
    ++spacesOut;
    return IPresSpaceHandle(platform::acquireDisplayPresSpace());
}

void TestOwner::releasePresSpace(const IPresSpaceHandle& presSpace) {
    --spacesOut;
    platform::releaseDisplayPresSpace(presSpace.asUnsigned());
}

void TestOwner::showBox(const char* title, const char* text, const IMessageBox::Style& style) {
    boxes.push_back({title, text, style, spacesOut});
}

// The flush sends stdio output that was buffered before the capture to the old stderr. Unlinking
// straight after mkstemp leaves the open descriptor as the only reference to the file. dup keeps
// the original descriptor 2 so the destructor can restore it.
StderrCapture::StderrCapture() {
    std::fflush(stderr);
    char name[] = "/tmp/zeltor-stderr-XXXXXX";
    file = mkstemp(name);
    unlink(name);
    saved = dup(2);
    dup2(file, 2);
}

StderrCapture::~StderrCapture() {
    // The flush writes anything still buffered into the capture file before descriptor 2 is
    // switched back.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
}

std::string StderrCapture::text() const {
    std::fflush(stderr);
    std::string all;
    char buf[512];
    // pread leaves the file offset alone, so writes through descriptor 2 keep appending while
    // text() is read. The loop stops at end of file or on an error.
    for (off_t at = 0;;) {
        const ssize_t n = pread(file, buf, sizeof buf, at);
        if (n <= 0)
            break;
        all.append(buf, std::size_t(n));
        at += n;
    }
    return all;
}

// Counts newline characters, so a last line without a newline is not counted.
int StderrCapture::lines() const {
    int n = 0;
    for (char c : text())
        n += c == '\n';
    return n;
}

} // namespace jpegtest
