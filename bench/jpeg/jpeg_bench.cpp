// readJPEGFile on 6000 x 4000 photographs, baseline and progressive, each
// against djpeg decoding the same file to /dev/null in the same run.
// x_djpeg is the decoder's best time over djpeg's best (the machine is shared:
// the best of several runs is the steadiest figure); goal is the most it
// should be.
// peak_MB is the memory the call held at its height, beside the pixel block
// plus the bitmap (block_bitmap_MB); the library's own comes on top.

#include "bench/support/photos.h"
#include "platform/base/pixelbuffer.h"
#include "platform/gpi/displayps.h"
#include "platform/gpi/igbitmap.h"
#include "viewer/jpegdecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kWidth = benchsupport::kPhotoWidth;
constexpr int kHeight = benchsupport::kPhotoHeight;
constexpr double kGoal = 1.5;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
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
    benchsupport::runProgram(argv);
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
    const std::string path = benchsupport::photos().path(state.range(0) != 0);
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
