#pragma once
// JPEG files for the decoder's tests, made with the library's own
// compressor, djpeg's decoding of them, and what a test needs around a
// decode: an owner window that records its boxes, and standard error.

#include "tests/platform/imageio/imagetesting.h"
#include "viewer/jpegdecoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jpegtest {

using imagetesting::Picture;
using Bytes = std::vector<std::uint8_t>;

enum class Coding {
    ycc420, // the compressor's default: YCbCr, chroma halved both ways
    ycc422,
    ycc444,
    rgb, // three components without colour transform (Adobe transform 0)
    grey,
    cmyk, // Adobe inverted CMYK; the picture's red, green and blue with varying K
    ycck,
    twoComponents,
};

struct Options {
    Coding coding = Coding::ycc420;
    bool progressive = false;
    int restartRows = 0; // restart marker every so many MCU rows
    int quality = 90;
};

Bytes compress(const Picture& picture, const Options& options = {});
// An abbreviated stream of tables only: start of image, tables, end of image.
Bytes tablesOnly();

// djpeg's decoding of a file, as red, green and blue.
Picture djpeg(const std::string& path);

// Lends display presentation spaces and records the boxes instead of showing them.
class TestOwner : public jpegdecoder::Owner {
public:
    struct Box {
        std::string title;
        std::string text;
        IMessageBox::Style style;
        int spacesOut; // presentation spaces still lent when the box came
    };

    IPresSpaceHandle presSpace() override;
    void releasePresSpace(const IPresSpaceHandle& presSpace) override;
    void showBox(const char* title, const char* text, const IMessageBox::Style& style) override;

    std::vector<Box> boxes;
    int loans = 0;
    int spacesOut = 0;
};

// Collects what is written to standard error while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string text() const;
    int lines() const;

private:
    int saved = -1;
    int file = -1;
};

} // namespace jpegtest
