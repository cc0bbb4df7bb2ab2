// The program's start through startZeltor: the verse frame at second 25, the
// report of a profile that cannot be read, and the end by the main window's
// Close. startZeltor runs the event loop, so the tests act from timers.

#include "options/banner.h"
#include "platform/base/ithread.h"
#include "platform/window/isystemmenu.h"
#include "platform/window/qt/windowbridge.h"
#include "platform/window/wincalls.h"
#include "tests/support/messageboxwatcher.h"
#include "tests/viewer/mainwindow/mainwindowtesting.h"
#include "viewer/startup.h"

#include <QApplication>
#include <QTimer>

#include <ctime>
#include <filesystem>
#include <vector>

using namespace mainwindowtest;

namespace {

// A moment of today whose local second is the one given.
std::time_t atSecond(int second) {
    // Today's local time gives the current second, so the returned value keeps today's minute and
    // replaces only its second.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // At a local second of 47 and a second of 25 this is 22 seconds before now, and its local
    // second is 25.
    return now - local.tm_sec + second;
}

// What the look timer saw once the main window was up and the banner gone.
struct Seen {
    bool mainShown = false;
    bool verseShown = false;
    bool verseActive = false;
    bool mainActive = false;
    bool verseOwnedByMain = false;
};

class Startup : public MainWindowTest {
protected:
    // Starts the program; once the banner has gone, looks at the windows,
    // then closes the main window from its system menu.
    int startAndLook(int second) {
        // startZeltor blocks in the event loop, so this timer must be started before it and polls
        // from inside the loop every 20 ms.
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* mainWidget = shownWindowTitled(kTitle);
            // Until the main window is shown there is nothing to look at, and the timer tries
            // again later.
            if (!mainWidget || QApplication::topLevelWidgets().isEmpty())
                return;
            if (bannerShown())
                return; // its close comes with the loop's first messages
            // Stopped here so that the windows are looked at, and the Close is posted, only once.
            look.stop();
            QWidget* verse = shownWindowTitled("ZELTOR");
            seen.mainShown = true;
            seen.verseShown = verse != nullptr;
            seen.verseActive = verse && QApplication::activeWindow() == verse;
            seen.mainActive = QApplication::activeWindow() == mainWidget;
            if (verse) {
                const auto* rec = platform::window::recordOf(verse);
                const auto* mainRec = platform::window::recordOf(mainWidget);
                // The verse frame counts as owned only when its record's owner is the main
                // window's handle.
                seen.verseOwnedByMain = rec && mainRec && rec->owner == mainRec->handle;
            }
            // A Close from the system menu ends the event loop, so startZeltor returns.
            const HWND frame = platform::window::recordOf(mainWidget)->handle;
            WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idClose),
                       MPFROM2SHORT(CMDSRC_MENU, 1));
        });
        look.start();
        // The clock function makes the program believe the local second is the one given.
        return startZeltor([second] { return atSecond(second); });
    }
    // True while any top-level widget belongs to a BannerWindow.
    static bool bannerShown() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (const auto* rec = platform::window::recordOf(w))
                if (dynamic_cast<BannerWindow*>(IWindow::windowWithHandle(rec->handle)))
                    return true;
        return false;
    }
    Seen seen;
};

TEST_F(Startup, SecondTwentyFiveShowsTheVerseWithTheFocus) {
    // 0 is startZeltor's result when the loop ends through the main window's Close.
    EXPECT_EQ(startAndLook(25), 0);
    EXPECT_TRUE(seen.mainShown);
    EXPECT_TRUE(seen.verseShown);
    EXPECT_TRUE(seen.verseOwnedByMain);
    EXPECT_TRUE(seen.verseActive);
    EXPECT_FALSE(seen.mainActive);
    // Closing the main window took its verse frame along, and ended the loop.
    EXPECT_EQ(shownWindowTitled("ZELTOR"), nullptr);
    // The Close stored the settings, as it does from the menu.
    EXPECT_TRUE(holdsSettings());
}

TEST_F(Startup, OtherSecondsShowNoVerse) {
    // The seconds on each side of 25 and both ends of the minute.
    for (int second : {24, 26, 0, 59}) {
        // seen is reset because one fixture serves every round of the loop.
        seen = {};
        EXPECT_EQ(startAndLook(second), 0) << second;
        EXPECT_TRUE(seen.mainShown) << second;
        EXPECT_FALSE(seen.verseShown) << second;
        EXPECT_TRUE(seen.mainActive) << second;
    }
}

TEST_F(Startup, ProfileThatCannotBeParsedIsReportedAndKept) {
    // Content the profile cannot parse.
    const std::string broken = "[ZELTOR Main Window\nx1 = = 4\n\xFF\x01 stray bytes\n";
    writeFile(dir.path("zeltor.ini"), broken);
    MessageBoxWatcher watcher;
    // A profile that cannot be read ends the start with -1 before the main window is shown.
    EXPECT_EQ(startZeltor([] { return atSecond(10); }), -1);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - Exception Error!");
    // The report names the file that could not be read.
    EXPECT_NE(boxes[0].text.find("zeltor.ini"), std::string::npos) << boxes[0].text;
    // The file is left byte for byte as it was, and not overwritten with defaults.
    EXPECT_EQ(readFile(dir.path("zeltor.ini")), broken);
    EXPECT_EQ(shownWindowTitled(kTitle), nullptr);
}

TEST_F(Startup, OpenWithoutAThreadToRunItEndsInTheTopLevelReport) {
    MessageBoxWatcher watcher;
    // Thread starts are made to fail from here until the reset with 0 below.
    platform::threadtesting::failThreadStarts(1);
    QTimer open;
    open.setInterval(20);
    QObject::connect(&open, &QTimer::timeout, [&] {
        QWidget* mainWidget = shownWindowTitled(kTitle);
        if (!mainWidget)
            return;
        open.stop();
        const HWND frame = platform::window::recordOf(mainWidget)->handle;
        // Open starts the reader thread, whose start fails here, and the failure reaches
        // startZeltor's top-level report.
        WinPostMsg(frame, WM_COMMAND, MPFROMSHORT(idOpen), MPFROM2SHORT(CMDSRC_MENU, 0));
    });
    open.start();
    EXPECT_EQ(startZeltor([] { return atSecond(10); }), -1);
    // The reset comes before the assertions, so a failing ASSERT cannot return with thread starts
    // still failing.
    platform::threadtesting::failThreadStarts(0);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - Exception Error!");
    // The report carries the thread error's own text, with no other wording added.
    EXPECT_EQ(boxes[0].text, "A new thread cannot be started: Resource temporarily unavailable.");
}

TEST_F(Startup, MissingLaterKeyIsReported) {
    // The mask is given as nullptr, and the start fails with one report and -1.
    storeSettings(100, 100, 500, 400, 50, 50, 1, "", "", nullptr);
    MessageBoxWatcher watcher;
    EXPECT_EQ(startZeltor([] { return atSecond(10); }), -1);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - Exception Error!");
}

// The menu command goes through the real event loop: the window that cannot
// be built is reported, the program goes on, and the same command builds it
// once the profile is complete.
TEST_F(Startup, AnOptionWindowThatCannotBeBuiltIsReportedAndTheCommandGivenAgain) {
    struct Case {
        unsigned long command;
        const char* application;
        // Every case leaves out the last key of its section, so the option window cannot be built
        // until that key is added.
        std::vector<const char*> keys; // the last one is left out
        const char* title;
    } cases[] = {
        {idDecompressionOptions,
         "ZELTOR Decompression",
         {"24-bit colour", "Quantize colours", "Number of colours", "1-pass quantization",
          "2-pass quantization", "No dithering", "Ordered dithering", "Floyd-Steinberg dithering",
          "Fancy upsampling", "Block smoothing"},
         "JPEG Decompression"},
        {idCompressionOptions,
         "ZELTOR Compression",
         {"Compress slow integer", "Compress fast integer", "Compress float",
          "Huffman optimization", "Quality", "Smoothing", "Baseline", "Progressive"},
         "JPEG Compression"},
    };
    for (const Case& c : cases) {
        // Each case starts from a profile that holds only the keys written below.
        std::filesystem::remove(dir.path("zeltor.ini"));
        {
            // This profile's scope ends before startZeltor opens its own.
            IProfile profile("zeltor.ini");
            // The test i + 1 < size writes every key but the last one.
            for (std::size_t i = 0; i + 1 < c.keys.size(); ++i)
                profile.addOrReplaceElementWithKey(c.keys[i], 1L, c.application);
        }
        MessageBoxWatcher watcher;
        int step = 0;
        bool opened = false;
        QTimer act;
        act.setInterval(20);
        QObject::connect(&act, &QTimer::timeout, [&] {
            QWidget* mainWidget = shownWindowTitled(kTitle);
            if (!mainWidget || bannerShown())
                return;
            const HWND frame = platform::window::recordOf(mainWidget)->handle;
            const std::size_t boxes = watcher.boxes().size();
            // Steps 0 and 1 each post the command only once the previous attempt's box has
            // appeared, so the box count equals the step. Two failed builds leave two boxes.
            if (step < 2 && boxes == static_cast<std::size_t>(step)) {
                ++step;
                WinPostMsg(frame, WM_COMMAND, MPFROMSHORT(c.command), MPFROM2SHORT(CMDSRC_MENU, 0));
            } else if (step == 2 && boxes == 2) {
                ++step;
                // Step 2 adds the missing key and gives the same command a third time, and this
                // time the build succeeds.
                IProfile("zeltor.ini").addOrReplaceElementWithKey(c.keys.back(), 0L, c.application);
                WinPostMsg(frame, WM_COMMAND, MPFROMSHORT(c.command), MPFROM2SHORT(CMDSRC_MENU, 0));
            } else if (step == 3 && shownWindowTitled(c.title)) {
                ++step;
                opened = true;
                WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idClose),
                           MPFROM2SHORT(CMDSRC_MENU, 1));
            }
        });
        act.start();
        // 0 shows that the program went on after both reports.
        EXPECT_EQ(startZeltor([] { return atSecond(10); }), 0) << c.title;
        EXPECT_TRUE(opened) << c.title;
        const auto boxes = watcher.boxes();
        ASSERT_EQ(boxes.size(), 2u) << c.title;
        for (const auto& box : boxes) {
            EXPECT_EQ(box.title, "ZELTOR - Exception Error!");
            // Each report names the key that was missing.
            EXPECT_NE(box.text.find(c.keys.back()), std::string::npos) << box.text;
        }
        EXPECT_TRUE(holdsSettings()) << "the Close saved";
    }
}

} // namespace
