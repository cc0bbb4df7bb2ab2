// The bitmap transforms, scaling and creation on a 6000 x 4000 picture, each
// against memcpy of the same bytes in the same run. x_memcpy is the
// operation's time over memcpy's; goal is the most it should be.

#include "platform/base/hugebuffer.h"
#include "platform/base/pixelbuffer.h"
#include "platform/base/pixeltransforms.h"
#include "platform/gpi/displayps.h"
#include "platform/gpi/gpi.h"
#include "platform/gpi/igbitmap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Runs op and a memcpy of `bytes` one after the other in every iteration,
// between buffers that are already faulted in, then the untimed cleanup. The
// benchmark's time is op's. One untimed op comes first: the figures are those
// of a transform whose result memory the platform has kept from the one
// before (first_ms is the time of that first one).
template <class Op, class Cleanup = void (*)()>
void againstMemcpy(
    benchmark::State& state, std::size_t bytes, double goal, Op op, Cleanup cleanup = [] {}) {
    HugeBuffer from(bytes), to(bytes);
    std::memset(from.data(), 1, bytes);
    std::memset(to.data(), 2, bytes);
    const auto first = Clock::now();
    op();
    state.counters["first_ms"] = seconds(first, Clock::now()) * 1e3;
    cleanup();
    double opTime = 0, copyTime = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        op();
        auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        auto t2 = Clock::now();
        opTime += seconds(t0, t1);
        copyTime += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
        cleanup();
    }
    state.counters["memcpy_ms"] = copyTime / double(state.iterations()) * 1e3;
    state.counters["x_memcpy"] = opTime / copyTime;
    state.counters["goal"] = goal;
    state.SetBytesProcessed(std::int64_t(bytes) * state.iterations());
}

std::vector<BYTE> pictureRows24() {
    const std::size_t stride = (std::size_t(kWidth) * 3 + 3) / 4 * 4;
    std::vector<BYTE> rows(stride * kHeight);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = BYTE(i * 2654435761u >> 24);
    return rows;
}

std::unique_ptr<IGBitmap> picture() {
    std::vector<BYTE> rows = pictureRows24();
    BITMAPINFOHEADER2 header{};
    header.cbFix = 64;
    header.cx = kWidth;
    header.cy = kHeight;
    header.cPlanes = 1;
    header.cBitCount = 24;
    BITMAPINFO2 info{};
    std::memcpy(&info, &header, 64);
    HPS hps = platform::acquireDisplayPresSpace();
    HBITMAP hbm = GpiCreateBitmap(hps, &header, CBM_INIT, rows.data(), &info);
    platform::releaseDisplayPresSpace(hps);
    return std::make_unique<IGBitmap>(IBitmapHandle(hbm));
}

constexpr std::size_t kPictureBytes = std::size_t(kWidth) * kHeight * 4;

void BM_rotateBy90(benchmark::State& state) {
    auto bitmap = picture();
    againstMemcpy(state, kPictureBytes, 2, [&] { bitmap->rotateBy90(); });
}

void BM_transposeXForY(benchmark::State& state) {
    auto bitmap = picture();
    againstMemcpy(state, kPictureBytes, 2, [&] { bitmap->transposeXForY(); });
}

void BM_reflectHorizontally(benchmark::State& state) {
    auto bitmap = picture();
    againstMemcpy(state, kPictureBytes, 2, [&] { bitmap->reflectHorizontally(); });
}

void BM_reflectVertically(benchmark::State& state) {
    auto bitmap = picture();
    againstMemcpy(state, kPictureBytes, 1.2, [&] { bitmap->reflectVertically(); });
}

// Scaling from the same picture each time, to state.range(0) per mille of
// its width and height; memcpy of the result's bytes.
void BM_sizeTo(benchmark::State& state) {
    auto bitmap = picture();
    const int w = int(kWidth * state.range(0) / 1000), h = int(kHeight * state.range(0) / 1000);
    againstMemcpy(state, std::size_t(w) * h * 4, 2, [&] {
        PixelBuffer scaled = platform::scaledTo(bitmap->pixels(), w, h);
        benchmark::DoNotOptimize(scaled.pixels());
    });
}

// The decoder's case: a 72 MB block of 24-bit rows into a new bitmap.
void BM_GpiCreateBitmap(benchmark::State& state) {
    std::vector<BYTE> rows = pictureRows24();
    BITMAPINFOHEADER2 header{};
    header.cbFix = 64;
    header.cx = kWidth;
    header.cy = kHeight;
    header.cPlanes = 1;
    header.cBitCount = 24;
    BITMAPINFO2 info{};
    std::memcpy(&info, &header, 64);
    HPS hps = platform::acquireDisplayPresSpace();
    HBITMAP hbm = 0;
    againstMemcpy(
        state, rows.size(), 1.5,
        [&] { hbm = GpiCreateBitmap(hps, &header, CBM_INIT, rows.data(), &info); },
        [&] { GpiDeleteBitmap(hbm); });
    platform::releaseDisplayPresSpace(hps);
}

} // namespace

// Five runs each; the medians are the figures to read.
#define ZELTOR_GPI_BENCH(b)                                                                        \
    BENCHMARK(b)                                                                                   \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)

ZELTOR_GPI_BENCH(BM_rotateBy90);
ZELTOR_GPI_BENCH(BM_transposeXForY);
ZELTOR_GPI_BENCH(BM_reflectHorizontally);
ZELTOR_GPI_BENCH(BM_reflectVertically);
ZELTOR_GPI_BENCH(BM_sizeTo)->Arg(500)->Arg(750)->Arg(1250);
ZELTOR_GPI_BENCH(BM_GpiCreateBitmap);

BENCHMARK_MAIN();
