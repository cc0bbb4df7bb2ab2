// readJPEGFile on 6000 x 4000 photographs, baseline and progressive, each
// against djpeg decoding the same file to /dev/null in the same run.
// x_djpeg is the decoder's best time over djpeg's best (the machine is shared:
// the best of several runs is the steadiest figure); goal is the most it
// should be.
// peak_MB is the memory the call held at its height, beside the pixel block
// plus the bitmap (block_bitmap_MB); the library's own comes on top.

#include "platform/base/pixelbuffer.h"
#include "platform/gpi/displayps.h"
#include "platform/gpi/igbitmap.h"
#include "viewer/jpegdecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

extern char** environ;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kGoal = 1.5;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Smooth light and colour, a little structure and sensor-like noise, so that
// the file is about as large and as slow to decode as a real photograph's.
void photoRow(int y, std::vector<JSAMPLE>& row) {
    std::uint32_t seed = std::uint32_t(y) * 2654435761u;
    for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const double light =
            0.5 + 0.35 * std::sin(x * 0.0011 + y * 0.0007) * std::cos(y * 0.0013 - x * 0.0004);
        const double detail =
            0.08 * std::sin(x * 0.045) * std::sin(y * 0.037) + 0.05 * std::sin((x + y) * 0.21);
        const double noise = double(int(seed >> 27) - 16) / 255.0;
        const double base = light + detail + noise;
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
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(std::size_t(kWidth) * 3);
    for (int y = 0; y < kHeight; ++y) {
        photoRow(y, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// The photographs, made once per run and removed at its end.
class Photos {
public:
    Photos() {
        char tmpl[] = "/tmp/zeltor-jpeg-bench-XXXXXX";
        if (!mkdtemp(tmpl))
            throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        writePhoto(path(false), false);
        writePhoto(path(true), true);
    }
    ~Photos() {
        std::remove(path(false).c_str());
        std::remove(path(true).c_str());
        rmdir(dir.c_str());
    }
    std::string path(bool progressive) const {
        return dir + (progressive ? "/progressive.jpg" : "/baseline.jpg");
    }

private:
    std::string dir;
};

const Photos& photos() {
    static Photos made;
    return made;
}

class BenchOwner : public jpegdecoder::Owner {
public:
    IPresSpaceHandle presSpace() override {
        return IPresSpaceHandle(platform::acquireDisplayPresSpace());
    }
    void releasePresSpace(const IPresSpaceHandle& ps) override {
        platform::releaseDisplayPresSpace(ps.asUnsigned());
    }
    void showBox(const char* title, const char* text, const IMessageBox::Style&) override {
        throw std::runtime_error(std::string(title) + ": " + text);
    }
};

void runDjpeg(const std::string& path) {
    const char* argv[] = {"djpeg", "-outfile", "/dev/null", path.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        throw std::runtime_error("cannot start djpeg");
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("djpeg failed on " + path);
}

// Resident memory of the process in MB: now, and the peak since the last reset.
double statusMB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::string(field).size(), nullptr) / 1024.0;
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_readJPEGFile(benchmark::State& state) {
    const std::string path = photos().path(state.range(0) != 0);
    BenchOwner owner;
    double ours = 1e9, theirs = 1e9, peak = 0;
    for (auto _ : state) {
        const double before = statusMB("VmRSS:");
        resetPeak();
        auto t0 = Clock::now();
        std::unique_ptr<IGBitmap> bitmap(jpegdecoder::readJPEGFile(owner, path.c_str()));
        auto t1 = Clock::now();
        peak = std::max(peak, statusMB("VmHWM:") - before);
        if (!bitmap || bitmap->size() != ISize(kWidth, kHeight)) {
            state.SkipWithError("no bitmap");
            break;
        }
        bitmap.reset();
        auto t2 = Clock::now();
        runDjpeg(path);
        auto t3 = Clock::now();
        ours = std::min(ours, seconds(t0, t1));
        theirs = std::min(theirs, seconds(t2, t3));
        state.SetIterationTime(seconds(t0, t1));
    }
    state.counters["ms"] = ours * 1e3;
    state.counters["djpeg_ms"] = theirs * 1e3;
    state.counters["x_djpeg"] = ours / theirs;
    state.counters["goal"] = kGoal;
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    state.counters["block_bitmap_MB"] =
        double(jpegdecoder::rowLength(kWidth) * kHeight + std::size_t(kWidth) * kHeight * 4) /
        (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(BM_readJPEGFile)
    ->ArgName("progressive")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
