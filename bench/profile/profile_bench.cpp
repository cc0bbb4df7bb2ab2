// The main window's start-up and its Close's save with a large zeltor.ini
// (1 MB and 15 MB), each beside reading and parsing that file once in the
// same run. start_x_read and close_x_read are what the file adds to the
// start-up (the main window's construction) and to the save, over the time
// of one read; the same steps with a profile of only the ten keys give what
// building the windows costs without it. goal is the most they should be.

#include "platform/profile/profilefile.h"
#include "platform/window/wincalls.h"
#include "viewer/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr double kGoal = 2.0;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

const char* const kMainWindowKeys = "[ZELTOR Main Window]\n"
                                    "x1 = 100\ny1 = 80\nx2 = 740\ny2 = 560\n"
                                    "split size 1 = 50\nsplit size 2 = 50\nvertical = 1\n"
                                    "load directory = \"/home/ann/pictures/\"\n"
                                    "save directory = \"\"\n"
                                    "filemask = \"*.JPG;*.BMP\"\n";

// The main window's keys, then other applications' keys, numbers and
// strings, up to about the size given.
std::string profileText(std::size_t bytes) {
    std::string text = kMainWindowKeys;
    std::mt19937 random(13);
    for (int application = 0; text.size() < bytes; ++application) {
        text += "\n[Other application " + std::to_string(application) + "]\n";
        for (int key = 0; key < 100; ++key) {
            text += "key " + std::to_string(key) + " = ";
            if (key % 2)
                text += std::to_string(static_cast<int>(random() % 2000000000) - 1000000000);
            else
                text += "\"value " + std::string(5 + random() % 40, 'x') + "\"";
            text += "\n";
        }
    }
    return text;
}

// A folder holding zeltor.ini, made once for each size.
class ProfileFolder {
public:
    explicit ProfileFolder(std::size_t bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zeltor-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        folder = pattern;
        std::ofstream(folder / "zeltor.ini", std::ios::binary)
            << (bytes ? profileText(bytes) : std::string(kMainWindowKeys));
    }
    ~ProfileFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

struct Times {
    double start = 0;
    double close = 0;
};

// One start-up and one Close's save in the folder; the windows go untimed.
Times startAndClose(const ProfileFolder& folder) {
    std::filesystem::current_path(folder.path());
    auto t0 = Clock::now();
    MainWindow* window = new MainWindow;
    auto t1 = Clock::now();
    window->saveSettings();
    auto t2 = Clock::now();
    WinDestroyWindow(window->handle());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // A file changed a moment ago is read again at every key, since the file
    // system's clock cannot yet tell a later change from it; a user starts
    // the program later than that after the last Close.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return {seconds(t0, t1), seconds(t1, t2)};
}

void BM_StartUpAndClose(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1000 * 1000;
    const ProfileFolder large(bytes), small(0);
    const std::string path = (large.path() / "zeltor.ini").string();
    const auto previous = std::filesystem::current_path();
    Times best{1e9, 1e9}, plain{1e9, 1e9};
    double read = 1e9;
    for (auto _ : state) {
        {
            auto t0 = Clock::now();
            const auto data = platform::profile::readProfileFile(path, false);
            read = std::min(read, seconds(t0, Clock::now()));
            benchmark::DoNotOptimize(&data);
        }

        const Times withFile = startAndClose(large);
        const Times without = startAndClose(small);
        best = {std::min(best.start, withFile.start), std::min(best.close, withFile.close)};
        plain = {std::min(plain.start, without.start), std::min(plain.close, without.close)};
        state.SetIterationTime(withFile.start + withFile.close);
    }
    std::filesystem::current_path(previous);
    state.counters["read_ms"] = read * 1e3;
    state.counters["start_ms"] = best.start * 1e3;
    state.counters["close_ms"] = best.close * 1e3;
    state.counters["start_x_read"] = std::max(0.0, best.start - plain.start) / read;
    state.counters["close_x_read"] = std::max(0.0, best.close - plain.close) / read;
    state.counters["goal"] = kGoal;
}

} // namespace

BENCHMARK(BM_StartUpAndClose)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(15)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The windows need no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
