#pragma once
// An image file opened for reading. Opening never blocks and never opens
// anything but a regular file: a named pipe would wait for a writer for ever,
// and a device may act on being opened.

#include <cstdint>

namespace platform::imageio {

class RegularFile {
public:
    explicit RegularFile(const char* path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd >= 0; }
    // The error of a failed open, or 0 when the path names no regular file.
    int error() const { return failure; }
    std::uint64_t size() const { return bytes; }
    int handle() const { return fd; }
    // Hands the descriptor over; the object no longer closes it.
    int release();

private:
    int fd = -1;
    int failure = 0;
    std::uint64_t bytes = 0;
};

} // namespace platform::imageio
