#pragma once
// 6000 x 4000 JPEG photographs for the benchmarks, baseline and progressive,
// written once per run into a folder of their own and removed at its end.

#include <string>

namespace benchsupport {

inline constexpr int kPhotoWidth = 6000;
inline constexpr int kPhotoHeight = 4000;

class Photos {
public:
    Photos();
    ~Photos();
    Photos(const Photos&) = delete;
    Photos& operator=(const Photos&) = delete;

    const std::string& folder() const { return dir; }
    std::string path(bool progressive) const;

private:
    std::string dir;
};

// Made at the first call.
const Photos& photos();

// Runs a program to its end; throws when it cannot start or fails.
void runProgram(const char* const argv[]);

} // namespace benchsupport
