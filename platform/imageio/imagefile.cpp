/*
 * Reads an image file from disk and decodes it. readImageFile picks a reader from the path's
 * extension before the file is opened, so an unknown extension fails without any I/O. readWhole
 * then loads the whole file into one HugeBuffer, and the chosen reader decodes those bytes.
 * readWhole refuses a file above kMaxFileBytes before allocating anything, and accepts a file that
 * shrinks while it is read. readBitmapData sends bytes already in memory straight to the BMP
 * reader.
 */
#include "platform/imageio/imagefile.h"

#include "platform/base/errortext.h"
#include "platform/base/hugebuffer.h"
#include "platform/base/iexception.h"
#include "platform/imageio/readers.h"
#include "platform/imageio/regularfile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace platform::imageio {
namespace {

using Reader = PixelBuffer (*)(Bytes);

// Files above this cannot hold an image within kMaxImagePixels, whatever
// their format (16-bit RGBA TIFF is the widest).
constexpr std::uint64_t kMaxFileBytes = kMaxImagePixels * 8 + (64u << 20);

struct Format {
    const char* extension;
    Reader reader;
};

// TIFF files are named .tiff as often as .tif.
constexpr Format kFormats[] = {
    {"BMP", readBmp},  {"RLE", readBmp}, {"RL4", readBmp},   {"RL8", readBmp}, {"VGA", readBmp},
    {"GIF", readGif},  {"PCX", readPcx}, {"TIF", readTiff},  {"TGA", readTga}, {"IFF", readIlbm},
    {"LBM", readIlbm}, {"XBM", readXbm}, {"TIFF", readTiff},
};

// Only a dot after the last slash starts an extension, so "dir.v2/photo" has none. The extension
// is upper-cased before matching: "a.Tiff" gives "TIFF" and readTiff. A name with no extension, or
// one ending in a dot, matches no entry and is refused.
Reader readerFor(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string ext = path.substr(dot + 1);
        for (char& c : ext)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const Format& f : kFormats)
            if (ext == f.extension)
                return f.reader;
    }
    std::string text = "The image file \"" + path + "\" has a format that cannot be read.";
    throw IInvalidRequest(text.c_str(), 0, IException::recoverable);
}

// error 0: the path names something other than a regular file.
[[noreturn]] void cannotRead(const std::string& path, int error) {
    std::string text = "The image file \"" + path + "\" cannot be read";
    text += error ? std::string(": ") + platform::errorText(error) + "."
                  : std::string(": it is not a file.");
    throw IAccessError(text.c_str(), 0, IException::recoverable);
}

// The buffer is sized from the length RegularFile reported. read may return fewer bytes than
// asked, so the loop runs until the buffer is full or the file ends.
HugeBuffer readWhole(const std::string& path) {
    RegularFile file(path.c_str());
    if (!file.isOpen())
        cannotRead(path, file.error());
    if (file.size() > kMaxFileBytes)
        throw IInvalidParameter("The image is too large: it has more than 1073741824 pixels.", 0,
                                IException::recoverable);
    HugeBuffer bytes(static_cast<std::size_t>(file.size()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(file.handle(), bytes.data() + done, bytes.size() - done);
        // A read interrupted by a signal is retried rather than reported as an error.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            cannotRead(path, errno);
        if (n == 0)
            break; // the file shrank: read what is there
        done += static_cast<std::size_t>(n);
    }
    // After a short read the bytes are copied into a buffer of exactly that size, so the reader
    // never sees the unfilled tail.
    if (done < bytes.size()) {
        HugeBuffer shorter(done);
        std::copy(bytes.data(), bytes.data() + done, shorter.data());
        return shorter;
    }
    return bytes;
}

} // namespace

PixelBuffer readImageFile(const IString& path) {
    Reader reader = readerFor(path.str());
    HugeBuffer bytes = readWhole(path.str());
    return reader(Bytes(bytes.data(), bytes.size()));
}

PixelBuffer readBitmapData(std::span<const std::uint8_t> bytes) {
    return readBmp(bytes);
}

} // namespace platform::imageio
