#pragma once
// A profile file on disk. Readers never lock: a writer replaces the whole
// file at once, so a reader sees the old file or the new one. Writers take
// an exclusive lock on "<file>.lock" beside it, re-read the file, change it
// and rename a fully written and synced "<file>.new" over it.

#include "platform/profile/profiledata.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform::profile {

// Far above any real profile; a larger file is refused rather than read.
inline constexpr std::size_t kMaxProfileBytes = 16u << 20;

// What tells one version of a file on disk from another. A writer that
// replaces the file makes a new inode; one that writes in place changes the
// size or the times.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds
    bool operator==(const FileVersion&) const = default;
};

// Throws IAccessError naming the file when it cannot be read, is not a
// regular file, is too large or does not parse. A file that does not exist
// reads as empty when missingIsEmpty, and throws otherwise.
ProfileData readProfileFile(const std::string& path, bool missingIsEmpty);

// One profile file, with the parse of the version read last: a read answers
// from it for as long as the file on disk is still that version, so that a
// large file is parsed once and not once per key, while another process's
// change is seen at the next read. The bytes of that version are kept too: a
// re-read that finds them unchanged, as the write's re-read under the lock
// mostly does, needs no parse. Used by one thread at a time.
class ProfileFile {
public:
    explicit ProfileFile(std::string path) : filePath(std::move(path)) {}

    const std::string& path() const { return filePath; }

    // Creates the file, empty, unless something of that name exists. Throws
    // IAccessError naming the file when it cannot.
    void create();

    // The file's present contents, as readProfileFile gives them. The
    // reference holds until the next call.
    const ProfileData& read(bool missingIsEmpty);

    // Applies change to the file's present contents, re-read under the lock,
    // and stores the result in one replacement of the file. Throws
    // IAccessError naming the file, and leaves it as it was, when it cannot
    // be read or parsed, is marked read-only or lies in a directory marked
    // read-only, or cannot be written.
    void update(const std::function<void(ProfileData&)>& change);

private:
    // Makes data the parse of bytes, parsing only when they differ from the
    // ones parsed last. Throws, and keeps what it had, when they do not parse.
    void remember(std::string&& bytes);

    std::string filePath;
    std::optional<FileVersion> version; // on disk, when it is known to hold text
    std::string text;                   // the bytes that data is the parse of
    ProfileData data;
    bool parsed = false; // data is the parse of text
};

} // namespace platform::profile
