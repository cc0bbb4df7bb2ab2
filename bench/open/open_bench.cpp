// The whole open of a 6000 x 4000 JPEG in the real main window, as the user
// does it: File, Open, the file's name in the dialog, Load. Each load is
// measured from pressing Load to the dimensions field showing the new size,
// beside djpeg -ppm of the same file in the same run (x_djpeg, goal 1.5,
// 3 on a busy machine). Meanwhile a timer on the user-interface thread, due
// every millisecond, records the longest it had to wait (stall_ms, goal 30
// ms, 60 busy), from Load until the load has ended and the new image is
// painted; stall_idle_ms is the same timer's longest wait over as long a
// time with nothing loading. Runs on the platform that QT_QPA_PLATFORM names (offscreen, or
// xcb in an X server); ZELTOR_BENCH_BUSY=1 says the machine is loaded.
//
// The first load meets an empty pool of image buffers; first_* are its
// figures, the others the median of the loads after it.

#include "bench/support/photos.h"
#include "platform/gpi/igbitmap.h"
#include "platform/window/guithread.h"
#include "platform/window/iwindowdefs.h"
#include "platform/window/wincalls.h"
#include "viewer/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool busy() {
    const char* value = std::getenv("ZELTOR_BENCH_BUSY");
    return value && std::string(value) == "1";
}
// After the dimensions show: the rest of the load, the layout and the first
// paint of the new image.
constexpr int kSettleMs = 300;
const char* const kDimensions = "6000x4000";

double ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs the user-interface thread's events until the condition holds.
void runUntil(const std::function<bool()>& condition, int milliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            throw std::runtime_error("the open did not end in time");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The longest wait of a timer due every millisecond while `measuring`.
class StallProbe {
public:
    StallProbe() {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            if (measuring)
                longest = std::max(longest, ms(last, now));
            last = now;
        });
        timer.start();
    }
    void start() {
        longest = 0;
        last = Clock::now();
        measuring = true;
    }
    double stop() {
        measuring = false;
        return std::max(longest, ms(last, Clock::now()));
    }

private:
    QTimer timer;
    Clock::time_point last = Clock::now();
    bool measuring = false;
    double longest = 0;
};

// Answers the next Open dialog with the file's path and presses Load,
// noting the time of the press. The dialog runs in a loop of its own on the
// user-interface thread, so this works from a timer.
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::string path, std::function<void()> pressing)
        : path(std::move(path)), pressing(std::move(pressing)) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { look(); });
        timer.start();
    }
    bool answered() const { return done; }

private:
    void look() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            QAbstractButton* load = nullptr;
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    load = b;
            name->setText(QString::fromStdString(path));
            timer.stop();
            done = true;
            pressing();
            load->click();
            return;
        }
    }

    std::string path;
    std::function<void()> pressing;
    QTimer timer;
    bool done = false;
};

void BM_open(benchmark::State& state) {
    const std::string photo = benchsupport::photos().path(false);
    // The main window's profile goes to a folder of its own.
    const std::filesystem::path home = benchsupport::photos().folder() + "/profile";
    std::filesystem::create_directories(home);
    std::filesystem::current_path(home);
    platform::runOnGuiThread([] {});

    auto* window = new MainWindow;
    window->show(true);
    window->setFocus();
    QWidget* frame = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle().startsWith("ZELTOR"))
            frame = top;
    if (!frame) {
        state.SkipWithError("no main window");
        return;
    }

    // The pointer rests on the main window, where the dialog comes up: its
    // closing brings the main window's widgets the pointer's entries, as on
    // a desktop.
    frame->setGeometry(40, 40, 1200, 900);
    QCursor::setPos(frame->geometry().center());

    StallProbe probe;
    std::vector<double> opens, djpegs, ratios, stalls, idles;
    double firstOpen = 0, firstRatio = 0, firstStall = 0;
    for (auto _ : state) {
        // Fields of the previous load are emptied by the next one first.
        Clock::time_point pressed, shown;
        bool seen = false;
        std::vector<QMetaObject::Connection> watches;
        for (QLineEdit* field : frame->findChildren<QLineEdit*>())
            watches.push_back(
                QObject::connect(field, &QLineEdit::textChanged, [&](const QString& text) {
                    if (!seen && text == kDimensions) {
                        seen = true;
                        shown = Clock::now();
                    }
                }));
        DialogAnswerer answer(photo, [&] {
            probe.start();
            pressed = Clock::now();
        });
        WinPostMsg(window->handle(), WM_COMMAND, MPFROMSHORT(1118), MPFROM2SHORT(CMDSRC_MENU, 0));
        runUntil([&] { return seen; });
        const Clock::time_point settled = shown + std::chrono::milliseconds(kSettleMs);
        runUntil([&] { return Clock::now() >= settled; });
        const double stall = probe.stop();
        for (auto& c : watches)
            QObject::disconnect(c);

        // The same wait with nothing to do: what the machine alone costs.
        probe.start();
        const Clock::time_point idleEnd = Clock::now() + (settled - pressed);
        runUntil([&] { return Clock::now() >= idleEnd; });
        idles.push_back(probe.stop());

        const Clock::time_point d0 = Clock::now();
        const char* argv[] = {"djpeg", "-ppm", "-outfile", "/dev/null", photo.c_str(), nullptr};
        benchsupport::runProgram(argv);
        const double djpeg = ms(d0, Clock::now());

        const double open = ms(pressed, shown);
        state.SetIterationTime(open / 1e3);
        if (firstOpen == 0) {
            firstOpen = open;
            firstRatio = open / djpeg;
            firstStall = stall;
        } else {
            opens.push_back(open);
            ratios.push_back(open / djpeg);
            stalls.push_back(stall);
        }
        djpegs.push_back(djpeg);
    }
    window->close();
    runUntil(
        [&] {
            return QApplication::topLevelWidgets().empty() ||
                   std::none_of(QApplication::topLevelWidgets().begin(),
                                QApplication::topLevelWidgets().end(),
                                [](QWidget* w) { return w->isVisible(); });
        },
        10000);

    state.counters["open_ms"] = median(opens);
    state.counters["djpeg_ms"] = median(djpegs);
    state.counters["x_djpeg"] = median(ratios);
    state.counters["goal"] = busy() ? 3 : 1.5;
    state.counters["stall_ms"] = median(stalls);
    state.counters["stall_max_ms"] =
        stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
    state.counters["stall_idle_ms"] = median(idles);
    state.counters["stall_goal_ms"] = busy() ? 60 : 30;
    state.counters["first_open_ms"] = firstOpen;
    state.counters["first_x_djpeg"] = firstRatio;
    state.counters["first_stall_ms"] = firstStall;
}

} // namespace

BENCHMARK(BM_open)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
