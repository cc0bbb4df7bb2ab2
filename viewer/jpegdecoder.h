#pragma once
// Decoding of JPEG files with the JPEG library into 24-bit platform bitmaps,
// and the library's fatal-error routine, which throws instead of ending the
// process.

#include "platform/gpi/ihandle.h"
#include "platform/window/imessagebox.h"

class IGBitmap;
class IWindow;
struct jpeg_common_struct;

// Decodes the file at path at full size with the library's default
// parameters. Returns a new bitmap that the caller owns, or null: for a file
// that cannot be opened or is no regular file (after a box "ZELTOR - File
// Error!" owned by owner; a named pipe or a device is never waited on), for
// a file the library cannot decode (silently but for the library's line on
// standard error), for an image beyond the platform's size limit (judged
// from its header, before the library holds anything of that size), and when
// the platform refuses the bitmap (after a box "ZELTOR - GpiCreateBitmap
// Error!"). The owner lends its presentation space for creating the bitmap.
IGBitmap* readJPEGFile(IWindow& owner, const char* path);

// The library's fatal-error routine: writes the library's message to
// standard error, destroys the decompressor and throws IAccessError through
// the library to the decoder.
[[noreturn]] void error_exit(jpeg_common_struct* cinfo);

namespace jpegdecoder {

// What the decoder uses of its window. readJPEGFile(IWindow&, ...) lends
// the window itself; tests lend their own.
class Owner {
public:
    virtual ~Owner() = default;
    virtual IPresSpaceHandle presSpace() = 0;
    virtual void releasePresSpace(const IPresSpaceHandle& presSpace) = 0;
    // Shows an error box owned by the window and waits until it is closed.
    virtual void showBox(const char* title, const char* text, const IMessageBox::Style& style) = 0;
};

IGBitmap* readJPEGFile(Owner& owner, const char* path);

// Bytes of one block row of width pixels: 3 per pixel, padded to 4.
constexpr unsigned long long rowLength(unsigned long long width) {
    return (width * 3 + 3) / 4 * 4;
}

} // namespace jpegdecoder
