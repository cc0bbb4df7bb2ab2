#include "platform/profile/profilefile.h"

#include "platform/base/iexception.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform::profile {

namespace {

[[noreturn]] void fail(const char* what, const std::string& path, const std::string& why,
                       int error = 0) {
    throw IAccessError(
        (std::string(what) + " the profile file \"" + path + "\": " + why + ".").c_str(),
        static_cast<unsigned long>(error), IException::recoverable);
}

[[noreturn]] void failErrno(const char* what, const std::string& path) {
    int error = errno;
    fail(what, path, std::error_code(error, std::generic_category()).message(), error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now, so that the error of a delayed write is seen.
    int close() {
        int result = ::close(fd);
        fd = -1;
        return result;
    }

private:
    int fd;
};

// Removes the half-made file unless it was put in place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string p) : path(std::move(p)) {}
    ~TemporaryFile() {
        if (!path.empty())
            ::unlink(path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    void keep() { path.clear(); }

private:
    std::string path;
};

std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool markedWritable(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A file or directory without any write permission is left alone even by a
// user whom the system would let write it.
void checkWritable(const std::string& target, const std::string& path) {
    std::string dir = directoryOf(target);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        failErrno("Cannot write", path);
    if (!markedWritable(st) || ::access(dir.c_str(), W_OK | X_OK) != 0)
        fail("Cannot write", path, "its directory \"" + dir + "\" is read-only", EACCES);
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return;
        failErrno("Cannot write", path);
    }
    if (S_ISDIR(st.st_mode))
        fail("Cannot write", path, "it is a directory", EISDIR);
    if (!markedWritable(st) || ::access(target.c_str(), W_OK) != 0)
        fail("Cannot write", path, "the file is read-only", EACCES);
}

void writeAll(int fd, const std::string& text, const std::string& path) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failErrno("Cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

ProfileData readProfileFile(const std::string& path, bool missingIsEmpty) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        if (errno == ENOENT && missingIsEmpty)
            return {};
        failErrno("Cannot read", path);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        failErrno("Cannot read", path);
    if (S_ISDIR(st.st_mode))
        fail("Cannot read", path, "it is a directory", EISDIR);
    if (!S_ISREG(st.st_mode))
        fail("Cannot read", path, "it is not a regular file", EINVAL);

    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failErrno("Cannot read", path);
        }
        if (n == 0)
            break;
        if (text.size() + static_cast<std::size_t>(n) > kMaxProfileBytes)
            fail("Cannot read", path, "it is larger than 16 MiB", EFBIG);
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return ProfileData::parse(text, path);
}

void createProfileFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid() && errno != EEXIST)
        failErrno("Cannot create", path);
}

void updateProfileFile(const std::string& path, const std::function<void(ProfileData&)>& change) {
    // Replacing a link would cut it; the file it leads to is replaced instead.
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real)
            failErrno("Cannot write", path);
        target = real;
        std::free(real);
    }
    checkWritable(target, path);

    FileDescriptor lock(
        ::open((target + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!lock.valid())
        failErrno("Cannot lock", path);
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            failErrno("Cannot lock", path);

    ProfileData data = readProfileFile(target, true);
    change(data);
    std::string text = data.serialize();

    // Under the lock no other writer uses this name; what is there is left
    // over from a crash.
    std::string temporary = target + ".new";
    ::unlink(temporary.c_str());
    FileDescriptor out(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!out.valid())
        failErrno("Cannot write", path);
    TemporaryFile guard(temporary);
    if (::stat(target.c_str(), &st) == 0)
        ::fchmod(out.get(), st.st_mode & 07777);
    writeAll(out.get(), text, path);
    if (::fsync(out.get()) != 0 || out.close() != 0)
        failErrno("Cannot write", path);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        failErrno("Cannot write", path);
    guard.keep();

    // Makes the rename itself durable; the new file is in place either way.
    FileDescriptor dir(::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace platform::profile
