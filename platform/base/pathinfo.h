#pragma once
// The file-system query of the platform: the standard status record of a file
// or directory, found by its path.

#include "platform/base/ostypes.h"

#include <cstdint>

inline constexpr ULONG FIL_STANDARD = 1;

inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;

// attrFile bits.
inline constexpr std::uint32_t FILE_NORMAL = 0x00;
inline constexpr std::uint32_t FILE_READONLY = 0x01;
inline constexpr std::uint32_t FILE_HIDDEN = 0x02;
inline constexpr std::uint32_t FILE_SYSTEM = 0x04;
inline constexpr std::uint32_t FILE_DIRECTORY = 0x10;
inline constexpr std::uint32_t FILE_ARCHIVED = 0x20;

// Local date and time, to two seconds, from 1980 on.
struct FDATE {
    std::uint16_t day : 5;
    std::uint16_t month : 4;
    std::uint16_t year : 7; // years since 1980
};
struct FTIME {
    std::uint16_t twosecs : 5;
    std::uint16_t minutes : 6;
    std::uint16_t hours : 5;
};

struct FILESTATUS3 {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    std::uint32_t cbFile;      // size in bytes, 0xFFFFFFFF for 4 GiB and more
    std::uint32_t cbFileAlloc; // bytes the file occupies on disk, likewise
    std::uint32_t attrFile;    // FILE_* bits
};
static_assert(sizeof(FILESTATUS3) == 24);

// Fills the record for level FIL_STANDARD into buffer (at least
// sizeof(FILESTATUS3) bytes). Returns NO_ERROR, ERROR_FILE_NOT_FOUND when the
// directory exists but the file does not, ERROR_PATH_NOT_FOUND when a
// directory on the way does not, ERROR_ACCESS_DENIED, or
// ERROR_INVALID_PARAMETER for another level, a null path or buffer, or a
// buffer too small.
APIRET DosQueryPathInfo(PCSZ path, ULONG level, PVOID buffer, ULONG size);
