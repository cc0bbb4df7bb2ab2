// Any bytes handed to the JPEG decoder as a file: it answers a bitmap of the
// size the file states or null, shows no box, and neither crashes nor reads
// out of bounds. Every stated size runs: the decoder's own size check and
// the library's memory ceiling must keep each input within libFuzzer's
// memory limit.

#include "platform/gpi/displayps.h"
#include "platform/gpi/igbitmap.h"
#include "viewer/jpegdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include <jpeglib.h>

namespace {

class FuzzOwner : public jpegdecoder::Owner {
public:
    IPresSpaceHandle presSpace() override {
        return IPresSpaceHandle(platform::acquireDisplayPresSpace());
    }
    void releasePresSpace(const IPresSpaceHandle& ps) override {
        platform::releaseDisplayPresSpace(ps.asUnsigned());
    }
    void showBox(const char*, const char*, const IMessageBox::Style&) override { std::abort(); }
};

void quietError(j_common_ptr) {
    throw 0;
}
void quietMessage(j_common_ptr) {}

// The size the header states; 0 x 0 for bytes the library refuses outright.
std::pair<unsigned, unsigned> statedSize(const std::uint8_t* data, std::size_t size) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    errors.error_exit = quietError;
    errors.output_message = quietMessage;
    std::pair<unsigned, unsigned> stated{0, 0};
    try {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
        jpeg_read_header(&cinfo, TRUE);
        stated = {cinfo.image_width, cinfo.image_height};
    } catch (int) {
    }
    jpeg_destroy_decompress(&cinfo);
    return stated;
}

// The bytes as a file of its own, in memory.
class MemoryFile {
public:
    MemoryFile() : fd(memfd_create("jpeg-fuzz", 0)), path("/proc/self/fd/" + std::to_string(fd)) {}
    ~MemoryFile() { close(fd); }
    const char* fill(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
            std::abort();
        return path.c_str();
    }

private:
    int fd;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [width, height] = statedSize(data, size);
    static MemoryFile file;
    FuzzOwner owner;
    std::unique_ptr<IGBitmap> bitmap(jpegdecoder::readJPEGFile(owner, file.fill(data, size)));
    if (bitmap && bitmap->size() != ISize(int(width), int(height)))
        std::abort();
    return 0;
}
