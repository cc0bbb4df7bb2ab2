// The program's start through startZeltor: the verse frame at second 25, the
// report of a profile that cannot be read, and the end by the main window's
// Close. startZeltor runs the event loop, so the tests act from timers.

#include "options/banner.h"
#include "platform/base/ithread.h"
#include "platform/window/isystemmenu.h"
#include "platform/window/wincalls.h"
#include "platform/window/windowbridge.h"
#include "tests/support/messageboxwatcher.h"
#include "tests/viewer/mainwindow/mainwindowtesting.h"
#include "viewer/startup.h"

#include <QApplication>
#include <QTimer>

#include <ctime>

using namespace mainwindowtest;

namespace {

// A moment of today whose local second is the one given.
std::time_t atSecond(int second) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return now - local.tm_sec + second;
}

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
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* mainWidget = shownWindowTitled(kTitle);
            if (!mainWidget || QApplication::topLevelWidgets().isEmpty())
                return;
            if (bannerShown())
                return; // its close comes with the loop's first messages
            look.stop();
            QWidget* verse = shownWindowTitled("ZELTOR");
            seen.mainShown = true;
            seen.verseShown = verse != nullptr;
            seen.verseActive = verse && QApplication::activeWindow() == verse;
            seen.mainActive = QApplication::activeWindow() == mainWidget;
            if (verse) {
                const auto* rec = platform::window::recordOf(verse);
                const auto* mainRec = platform::window::recordOf(mainWidget);
                seen.verseOwnedByMain = rec && mainRec && rec->owner == mainRec->handle;
            }
            const HWND frame = platform::window::recordOf(mainWidget)->handle;
            WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idClose),
                       MPFROM2SHORT(CMDSRC_MENU, 1));
        });
        look.start();
        return startZeltor([second] { return atSecond(second); });
    }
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
    EXPECT_EQ(startAndLook(25), 0);
    EXPECT_TRUE(seen.mainShown);
    EXPECT_TRUE(seen.verseShown);
    EXPECT_TRUE(seen.verseOwnedByMain);
    EXPECT_TRUE(seen.verseActive);
    EXPECT_FALSE(seen.mainActive);
    // Closing the main window took its verse frame along, and ended the loop.
    EXPECT_EQ(shownWindowTitled("ZELTOR"), nullptr);
    EXPECT_TRUE(holdsSettings());
}

TEST_F(Startup, OtherSecondsShowNoVerse) {
    for (int second : {24, 26, 0, 59}) {
        seen = {};
        EXPECT_EQ(startAndLook(second), 0) << second;
        EXPECT_TRUE(seen.mainShown) << second;
        EXPECT_FALSE(seen.verseShown) << second;
        EXPECT_TRUE(seen.mainActive) << second;
    }
}

TEST_F(Startup, ProfileThatCannotBeParsedIsReportedAndKept) {
    const std::string broken = "[ZELTOR Main Window\nx1 = = 4\n\xFF\x01 stray bytes\n";
    writeFile(dir.path("zeltor.ini"), broken);
    MessageBoxWatcher watcher;
    EXPECT_EQ(startZeltor([] { return atSecond(10); }), -1);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - Exception Error!");
    EXPECT_NE(boxes[0].text.find("zeltor.ini"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(readFile(dir.path("zeltor.ini")), broken);
    EXPECT_EQ(shownWindowTitled(kTitle), nullptr);
}

TEST_F(Startup, OpenWithoutAThreadToRunItEndsInTheTopLevelReport) {
    MessageBoxWatcher watcher;
    platform::threadtesting::failThreadStarts(1);
    QTimer open;
    open.setInterval(20);
    QObject::connect(&open, &QTimer::timeout, [&] {
        QWidget* mainWidget = shownWindowTitled(kTitle);
        if (!mainWidget)
            return;
        open.stop();
        const HWND frame = platform::window::recordOf(mainWidget)->handle;
        WinPostMsg(frame, WM_COMMAND, MPFROMSHORT(1118), MPFROM2SHORT(CMDSRC_MENU, 0));
    });
    open.start();
    EXPECT_EQ(startZeltor([] { return atSecond(10); }), -1);
    platform::threadtesting::failThreadStarts(0);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - Exception Error!");
    EXPECT_EQ(boxes[0].text, "A new thread cannot be started: Resource temporarily unavailable.");
}

TEST_F(Startup, MissingLaterKeyIsReported) {
    storeSettings(100, 100, 500, 400, 50, 50, 1, "", "", nullptr);
    MessageBoxWatcher watcher;
    EXPECT_EQ(startZeltor([] { return atSecond(10); }), -1);
    const auto boxes = watcher.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ZELTOR - Exception Error!");
}

} // namespace
