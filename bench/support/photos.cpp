/*
 * Makes two 6000 by 4000 benchmark JPEGs, one baseline and one progressive, in a new temporary
 * folder, and runs helper programs to completion. photoRow fills one RGB scanline from smooth
 * sine-shaped light and detail plus seeded noise. writePhoto streams those rows one at a time
 * through libjpeg into a file. The Photos constructor creates the folder and writes both files,
 * and photos() builds one instance on its first call. That instance's destructor removes the
 * folder with its contents when static objects are destroyed at normal exit.
 */
#include "bench/support/photos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

extern char** environ;

namespace benchsupport {

namespace {

// Smooth light and colour, a little structure and sensor-like noise, so that
// the file is about as large and as slow to decode as a real photograph's.
void photoRow(int y, std::vector<JSAMPLE>& row) {
    // Each row's seed comes only from y, so a row's noise is the same on every call and both files
    // encode identical pixels.
    std::uint32_t seed = std::uint32_t(y) * 2654435761u;
    for (int x = 0; x < kPhotoWidth; ++x) {
        // One linear congruential step per pixel; unsigned 32-bit arithmetic wraps modulo 2^32,
        // which is defined behaviour.
        seed = seed * 1664525u + 1013904223u;
        const double light =
            0.5 + 0.35 * std::sin(x * 0.0011 + y * 0.0007) * std::cos(y * 0.0013 - x * 0.0004);
        const double detail =
            0.08 * std::sin(x * 0.045) * std::sin(y * 0.037) + 0.05 * std::sin((x + y) * 0.21);
        // The top 5 bits give 0..31, so after subtracting 16 and dividing by 255 the noise runs
        // from -16/255 to 15/255, about ±0.06 of full scale.
        const double noise = double(int(seed >> 27) - 16) / 255.0;
        const double base = light + detail + noise;
        // Red and blue drift slowly from the shared base in opposite ways. Values may leave 0..1
        // and are clamped before scaling, so 1.07 becomes 255, and the cast truncates, so 0.5
        // becomes 127.
        const double channels[3] = {base + 0.12 * std::sin(y * 0.002), base,
                                    base - 0.10 * std::cos(x * 0.0017)};
        for (int c = 0; c < 3; ++c)
            row[std::size_t(x) * 3 + c] = JSAMPLE(std::clamp(channels[c], 0.0, 1.0) * 255.0);
    }
}

void writePhoto(const std::string& path, bool progressive) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    // Size, component count and colour space go in before jpeg_set_defaults, which picks its
    // defaults from the input colour space.
    cinfo.image_width = kPhotoWidth;
    cinfo.image_height = kPhotoHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    // Must come after jpeg_set_defaults, which resets the scan script to a single sequential scan.
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One scanline of 6000 × 3 = 18000 samples is reused for every row, so the full
    // 72,000,000-byte image is never held in memory.
    std::vector<JSAMPLE> row(std::size_t(kPhotoWidth) * 3);
    for (int y = 0; y < kPhotoHeight; ++y) {
        photoRow(y, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

} // namespace

Photos::Photos() {
    // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array.
    char tmpl[] = "/tmp/zeltor-bench-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    dir = tmpl;
    // dir must be set first, because path() builds both file names from it.
    writePhoto(path(false), false);
    writePhoto(path(true), true);
}

Photos::~Photos() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir, ignored);
}

std::string Photos::path(bool progressive) const {
    return dir + (progressive ? "/progressive.jpg" : "/baseline.jpg");
}

const Photos& photos() {
    // A function-local static is initialised once, on the first call, so both files are written
    // once per process however many benchmarks ask for them.
    static Photos made;
    return made;
}

void runProgram(const char* const argv[]) {
    pid_t pid;
    // posix_spawnp searches PATH for argv[0], and argv must end with a null pointer. The child
    // gets this process's environment.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error(std::string("cannot start ") + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal and a nonzero exit status both count as failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(argv[0]) + " failed");
}

} // namespace benchsupport
