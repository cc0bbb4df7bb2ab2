#include "platform/imageio/regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::imageio {

RegularFile::RegularFile(const char* path) {
    struct stat st {};
    // Looked at before it is opened, so that no device is ever opened; and
    // again once open, in case the name was changed in between.
    if (!path || ::stat(path, &st) != 0) {
        failure = path ? errno : ENOENT;
        return;
    }
    if (!S_ISREG(st.st_mode))
        return;
    fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        failure = errno;
        return;
    }
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        failure = known ? 0 : errno;
        ::close(fd);
        fd = -1;
        return;
    }
    // Reads of the file itself may wait for the disk as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    bytes = static_cast<std::uint64_t>(st.st_size);
}

RegularFile::~RegularFile() {
    if (fd >= 0)
        ::close(fd);
}

int RegularFile::release() {
    int handed = fd;
    fd = -1;
    return handed;
}

} // namespace platform::imageio
