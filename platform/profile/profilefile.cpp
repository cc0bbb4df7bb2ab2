#include "platform/profile/profilefile.h"

#include "platform/base/errortext.h"
#include "platform/base/iexception.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>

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
    fail(what, path, platform::errorText(error), error);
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

// Longer than the tick of any kernel's file time clock.
constexpr std::int64_t kTimeStampGrain = 50'000'000; // nanoseconds

std::int64_t nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t realTime() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

FileVersion versionOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), nanoseconds(st.st_mtim),
            nanoseconds(st.st_ctim)};
}

// The file's bytes, or none for a missing file when missingIsEmpty. version
// gets what the file was on disk when read.
std::optional<std::string> readBytes(const std::string& path, bool missingIsEmpty,
                                     FileVersion& version) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        if (errno == ENOENT && missingIsEmpty)
            return std::nullopt;
        failErrno("Cannot read", path);
    }
    // Taken before reading: a change made while the file is read makes
    // another version, which the next read sees.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        failErrno("Cannot read", path);
    if (S_ISDIR(st.st_mode))
        fail("Cannot read", path, "it is a directory", EISDIR);
    if (!S_ISREG(st.st_mode))
        fail("Cannot read", path, "it is not a regular file", EINVAL);
    if (static_cast<std::uint64_t>(st.st_size) > kMaxProfileBytes)
        fail("Cannot read", path, "it is larger than 16 MiB", EFBIG);
    version = versionOf(st);

    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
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
    return text;
}

} // namespace

ProfileData readProfileFile(const std::string& path, bool missingIsEmpty) {
    FileVersion version;
    std::optional<std::string> text = readBytes(path, missingIsEmpty, version);
    return text ? ProfileData::parse(*text, path) : ProfileData();
}

void ProfileFile::create() {
    FileDescriptor fd(::open(filePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.valid() && errno != EEXIST)
        failErrno("Cannot create", filePath);
}

void ProfileFile::remember(std::string&& bytes) {
    if (!parsed || bytes != text) {
        ProfileData fresh = ProfileData::parse(bytes, filePath);
        data = std::move(fresh);
        text = std::move(bytes);
        parsed = true;
    }
}

const ProfileData& ProfileFile::read(bool missingIsEmpty) {
    struct stat st {};
    if (version && ::stat(filePath.c_str(), &st) == 0 && versionOf(st) == *version)
        return data;
    version.reset();
    const std::int64_t started = realTime();
    FileVersion now;
    std::optional<std::string> bytes = readBytes(filePath, missingIsEmpty, now);
    // A missing file reads as an empty one.
    remember(bytes ? std::move(*bytes) : std::string());
    // File times come from a clock that advances in ticks of a few
    // milliseconds, so a change made within the tick of the version read
    // could carry the same times. A version is kept only when its last change
    // lies well before the read began; any later change then has later times.
    if (bytes && now.changed <= started - kTimeStampGrain)
        version = now;
    return data;
}

void ProfileFile::update(const std::function<void(ProfileData&)>& change) {
    const std::string& path = filePath;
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

    // The file as it is now, parsed again only when its bytes are not the
    // ones parsed last. The parse is changed in place: until the new file is
    // in place, it stands for no file.
    FileVersion now;
    std::optional<std::string> bytes = readBytes(target, true, now);
    version.reset();
    remember(bytes ? std::move(*bytes) : std::string());
    parsed = false;
    change(data);
    std::string written = data.serialize();
    // A file that no read would take back is not written.
    if (written.size() > kMaxProfileBytes)
        fail("Cannot write", path, "it would be larger than 16 MiB", EFBIG);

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
    writeAll(out.get(), written, path);
    if (::fsync(out.get()) != 0 || out.close() != 0)
        failErrno("Cannot write", path);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        failErrno("Cannot write", path);
    guard.keep();
    text = std::move(written);
    parsed = true;

    // Makes the rename itself durable; the new file is in place either way.
    FileDescriptor dir(::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace platform::profile
