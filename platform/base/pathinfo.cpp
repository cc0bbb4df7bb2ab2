/*
 * Answers the platform's path query from statx: the POSIX error is mapped to the platform's codes,
 * and the times, sizes and mode bits are converted into a FILESTATUS3 that is built whole before
 * it is copied into the caller's buffer.
 */
#include "platform/base/pathinfo.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

std::uint32_t clamp32(unsigned long long n) {
    // A size of 4 GiB or more, say 5 GiB, reads 0xFFFFFFFF.
    return n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(n);
}

// The record holds 1980-01-01 to 2107-12-31; a time outside is held at the
// nearer end.
void toDateTime(const statx_timestamp& stamp, FDATE& date, FTIME& time) {
    std::time_t seconds = static_cast<std::time_t>(stamp.tv_sec);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        local = std::tm{};
    int year = local.tm_year + 1900;
    if (year < 1980) {
        date = {1, 1, 0};
        time = {0, 0, 0};
        return;
    }
    if (year > 2107) {
        date = {31, 12, 127};
        // twosecs 29 is 58 seconds, the last time the record can hold.
        time = {29, 59, 23};
        return;
    }
    date.day = static_cast<std::uint16_t>(local.tm_mday);
    date.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    date.year = static_cast<std::uint16_t>(year - 1980);
    // A leap second (60) is held at 59, and 45 seconds become twosecs 22.
    time.twosecs = static_cast<std::uint16_t>(std::min(local.tm_sec, 59) / 2);
    time.minutes = static_cast<std::uint16_t>(local.tm_min);
    time.hours = static_cast<std::uint16_t>(local.tm_hour);
}

// ENOENT tells a missing file from a missing directory only by looking at
// the directory that should hold it.
APIRET notFound(const char* path) {
    std::string_view p(path);
    // Trailing slashes are dropped but a lone root is kept: "a/b/" looks in "a", "/x" in "/", and
    // "x" in ".".
    while (p.size() > 1 && p.back() == '/')
        p.remove_suffix(1);
    auto slash = p.rfind('/');
    std::string dir =
        slash == std::string_view::npos ? "." : std::string(p.substr(0, slash ? slash : 1));
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                              : ERROR_PATH_NOT_FOUND;
}

bool isHidden(const char* path) {
    const char* base = std::strrchr(path, '/');
    base = base ? base + 1 : path;
    // Only a base name starting with a dot counts; a path ending in a slash has an empty base name
    // and is not hidden.
    return base[0] == '.' && std::strcmp(base, ".") != 0 && std::strcmp(base, "..") != 0;
}

} // namespace

APIRET DosQueryPathInfo(PCSZ path, ULONG level, PVOID buffer, ULONG size) {
    if (level != FIL_STANDARD || !path || !buffer || size < sizeof(FILESTATUS3))
        return ERROR_INVALID_PARAMETER;
    if (!*path)
        return ERROR_PATH_NOT_FOUND;

    struct statx st {};
    // Flags 0 follow a final symbolic link, so the link's target is described.
    if (statx(AT_FDCWD, path, 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        switch (errno) {
        case ENOENT:
            return notFound(path);
        case ENOTDIR:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
            return ERROR_ACCESS_DENIED;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        default:
            return ERROR_PATH_NOT_FOUND;
        }
    }

    FILESTATUS3 status{};
    // Without a birth time the file system knows no older date than the
    // last write.
    toDateTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_mtime, status.fdateCreation,
               status.ftimeCreation);
    toDateTime(st.stx_atime, status.fdateLastAccess, status.ftimeLastAccess);
    toDateTime(st.stx_mtime, status.fdateLastWrite, status.ftimeLastWrite);
    bool directory = S_ISDIR(st.stx_mode);
    status.cbFile = directory ? 0 : clamp32(st.stx_size);
    // stx_blocks counts 512-byte units.
    status.cbFileAlloc = directory ? 0 : clamp32(st.stx_blocks * 512ull);
    status.attrFile = FILE_NORMAL;
    if (directory)
        status.attrFile |= FILE_DIRECTORY;
    // Read-only only when no one has a write bit, whatever the caller's own rights.
    if ((st.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        status.attrFile |= FILE_READONLY;
    if (isHidden(path))
        status.attrFile |= FILE_HIDDEN;
    // Only the record's 24 bytes are written; a larger buffer keeps the rest.
    std::memcpy(buffer, &status, sizeof status);
    return NO_ERROR;
}
