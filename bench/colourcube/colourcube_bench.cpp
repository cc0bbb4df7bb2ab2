// The colour counter on a 6000 x 4000 photograph-like picture, beside a flat
// bit set over the 2^24 colours counting the same pixels in the same run:
// the difference is what the balanced tree and the scan-line reads cost.

#include "platform/gpi/displayps.h"
#include "platform/gpi/gpi.h"
#include "viewer/colourcube.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr unsigned kWidth = 6000;
constexpr unsigned kHeight = 4000;
// Rows of 24-bit pixels are padded to a multiple of four bytes; here 6000 * 3 = 18000 is already
// one, so (18000 + 3) / 4 * 4 leaves each row at 18000 bytes with no padding.
constexpr unsigned kRowLength = (kWidth * 3 + 3) / 4 * 4;

// Smooth shading with sensor-like noise: about as many distinct colours as a
// real photograph of this size has.
std::vector<BYTE> pictureRows() {
    std::vector<BYTE> rows(std::size_t(kRowLength) * kHeight);
    // A fixed seed makes every run build the same picture, so the colour count is the same each
    // time.
    std::mt19937 noise(7);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x) {
            BYTE* p = &rows[std::size_t(y) * kRowLength + 3 * x];
            double fx = double(x) / kWidth, fy = double(y) / kHeight;
            // Each channel is a smooth wave or ramp before the grain is added; at x = y = 0 the
            // bases are {128, 218, 60}.
            int base[3] = {int(128 + 100 * std::sin(6 * fx + 2 * fy)),
                           int(128 + 90 * std::cos(4 * fy - 3 * fx)), int(60 + 150 * fx * fy)};
            for (int c = 0; c < 3; ++c)
                p[c] = BYTE(std::clamp(base[c] + grain(noise), 0, 255));
        }
    return rows;
}

HBITMAP makeBitmap(const std::vector<BYTE>& rows) {
    BITMAPINFOHEADER2 header{};
    header.cbFix = 64;
    header.cx = kWidth;
    header.cy = kHeight;
    header.cPlanes = 1;
    header.cBitCount = 24;
    BITMAPINFO2 info{};
    std::memcpy(&info, &header, sizeof header);
    HPS ps = platform::acquireDisplayPresSpace();
    HBITMAP bitmap = GpiCreateBitmap(ps, &header, CBM_INIT, rows.data(), &info);
    // Only the presentation space is released here; the caller owns the returned bitmap and
    // deletes it with GpiDeleteBitmap.
    platform::releaseDisplayPresSpace(ps);
    return bitmap;
}

unsigned long flatCount(const std::vector<BYTE>& rows) {
    // One bit for each of the 2^24 colours makes the set 2 MB, which is why it lives on the heap.
    auto seen = std::make_unique<std::bitset<1 << 24>>();
    for (unsigned y = 0; y < kHeight; ++y) {
        const BYTE* row = &rows[std::size_t(y) * kRowLength];
        for (unsigned x = 0; x < kWidth; ++x)
            seen->set(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
    }
    return seen->count();
}

void colourCounter(benchmark::State& state) {
    const auto rows = pictureRows();
    HBITMAP bitmap = makeBitmap(rows);
    double treeTime = 0, flatTime = 0;
    unsigned long colours = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        colours = findColours(bitmap);
        auto t1 = std::chrono::steady_clock::now();
        unsigned long flat = flatCount(rows);
        auto t2 = std::chrono::steady_clock::now();
        if (flat != colours)
            state.SkipWithError("the two counts differ");
        treeTime += std::chrono::duration<double>(t1 - t0).count();
        flatTime += std::chrono::duration<double>(t2 - t1).count();
        // With manual time, only findColours sets the benchmark's figure; the flat count's time
        // reaches only the counters.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["colours"] = double(colours);
    state.counters["flat_ms"] = flatTime / double(state.iterations()) * 1e3;
    // This is the ratio of the two totals over all iterations, not an average of per-iteration
    // ratios.
    state.counters["x_flat"] = treeTime / flatTime;
    state.counters["goal"] = 40;
    GpiDeleteBitmap(bitmap);
}

} // namespace

BENCHMARK(colourCounter)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_MAIN();
