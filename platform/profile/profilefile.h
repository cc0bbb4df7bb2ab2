#pragma once
// A profile file on disk. Readers never lock: a writer replaces the whole
// file at once, so a reader sees the old file or the new one. Writers take
// an exclusive lock on "<file>.lock" beside it, re-read the file, change it
// and rename a fully written and synced "<file>.new" over it.

#include "platform/profile/profiledata.h"

#include <cstddef>
#include <functional>
#include <string>

namespace platform::profile {

// Far above any real profile; a larger file is refused rather than read.
inline constexpr std::size_t kMaxProfileBytes = 16u << 20;

// Throws IAccessError naming the file when it cannot be read, is not a
// regular file, is too large or does not parse. A file that does not exist
// reads as empty when missingIsEmpty, and throws otherwise.
ProfileData readProfileFile(const std::string& path, bool missingIsEmpty);

// Creates the file, empty, unless something of that name exists. Throws
// IAccessError naming the file when it cannot.
void createProfileFile(const std::string& path);

// Applies change to the file's present contents and stores the result.
// Throws IAccessError naming the file, and leaves it as it was, when it
// cannot be read or parsed, is marked read-only or lies in a directory marked
// read-only, or cannot be written.
void updateProfileFile(const std::string& path, const std::function<void(ProfileData&)>& change);

} // namespace platform::profile
