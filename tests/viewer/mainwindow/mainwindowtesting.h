#pragma once
// What the main window tests share: a main window in a folder of its own (its
// profile "zeltor.ini" lies there) with a user profile of known national
// separators, its members through the probe, commands and keys as the user
// gives them, bitmaps and image files to show.

#include "platform/gpi/igbitmap.h"
#include "platform/window/iwindowdefs.h"
#include "tests/platform/profile/tempdir.h"
#include "viewer/commandids.h"
#include "viewer/mainwindow.h"

#include <gtest/gtest.h>

#include <Qt>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QWidget;

struct MainWindowProbe {
    static IProfile& profile(MainWindow& w) { return w.profile; }
    static IMenuBar& menuBar(MainWindow& w) { return w.menuBar; }
    static ITitle& title(MainWindow& w) { return w.title; }
    static IString frameTitle(MainWindow& w) { return w.IFrameWindow::title(); }
    static IFlyText& flyText(MainWindow& w) { return w.flyText; }
    static ISplitCanvas& splitCanvas(MainWindow& w) { return w.splitCanvas; }
    static IViewPort& sourceViewPort(MainWindow& w) { return w.sourceViewPort; }
    static IViewPort& destinationViewPort(MainWindow& w) { return w.destinationViewPort; }
    static IDrawingCanvas& sourceCanvas(MainWindow& w) { return w.sourceCanvas; }
    static IDrawingCanvas& destinationCanvas(MainWindow& w) { return w.destinationCanvas; }
    static IGList& sourceGraphics(MainWindow& w) { return w.sourceGraphics; }
    static IGList& destinationGraphics(MainWindow& w) { return w.destinationGraphics; }
    static IGBitmap* sourceBitmap(MainWindow& w) { return w.sourceBitmap; }
    static IGBitmap* destinationBitmap(MainWindow& w) { return w.destinationBitmap; }
    static IMultiCellCanvas& infoCanvas(MainWindow& w) { return w.infoCanvas; }
    static IEntryField& field(MainWindow& w, unsigned long id);
    static IString& loadDirectory(MainWindow& w) { return w.loadDirectory; }
    static IString& saveDirectory(MainWindow& w) { return w.saveDirectory; }
    static IString& lastFileName(MainWindow& w) { return w.lastFileName; }
    static IString& fileMask(MainWindow& w) { return w.fileMask; }
    static CompressionWindow* compressionWindow(MainWindow& w) { return w.compressionWindow; }
    static DecompressionWindow* decompressionWindow(MainWindow& w) { return w.decompressionWindow; }
    static int imageLoaded(MainWindow& w) { return w.imageLoaded; }
    static bool loading(MainWindow& w) { return w.loading; }
    static char thousandsSeparator(MainWindow& w) { return w.thousandsSeparator; }
    static char decimalSeparator(MainWindow& w) { return w.decimalSeparator; }
    static char listSeparator(MainWindow& w) { return w.listSeparator; }

    // The handlers' answers, called as the frame's dispatch calls them.
    static Boolean command(MainWindow& w, ICommandEvent& event) { return w.command(event); }
    static Boolean systemCommand(MainWindow& w, ICommandEvent& event) {
        return w.systemCommand(event);
    }
    // Shows the bitmap and a copy of it as a finished load does.
    static void install(MainWindow& w, std::unique_ptr<IGBitmap> image, const IString& path,
                        const IString& sizeText);
};

namespace mainwindowtest {

inline constexpr const char* kApplication = "ZELTOR Main Window";
inline constexpr const char* kTitle = "ZELTOR - v0.4 [beta]";
inline constexpr const char* kDefaultMask =
    "*.JPG;*.BMP;*.RLE;*.RL4;*.RL8;*.VGA;*.GIF;*.PCX;*.TIF;*.TGA;*.IFF;*.LBM;*.XBM";

// Lets queued messages (posted commands and closes) and deferred deletions happen.
void pump();
// Runs the user-interface thread until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000);

QWidget* widgetOf(const IWindow& window);
// The shown top-level widget whose title is exactly the text, or null.
QWidget* shownWindowTitled(const std::string& title);

// A key typed at the window's focus widget (or the window), as the user types it.
void typeKey(const IWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers);

// The command ids whose menu item is enabled.
std::set<unsigned long> enabledItems(IMenu& menu);

// WM_SYSCOMMAND from the system menu, as the frame's system menu sends it.
void sendSystemCommand(const IWindow& frame, unsigned long command);

// A colour for every place of an image up to 4096 x 4096: red and green the
// low bytes of x and y, blue their high nibbles.
std::uint32_t uniqueColour(int x, int y);
std::unique_ptr<IGBitmap> makeBitmap(int width, int height);
// The pixel at (x, y), y counted from the bottom.
std::uint32_t pixelAt(const IGBitmap& bitmap, int x, int y);

// A 24-bit BMP file of uniqueColour.
void writeBmp(const std::string& path, int width, int height);

// The main window in a fresh folder, with a user profile whose separators
// are ',' '.' and ';'. The window is made by create(), so that a test can
// prepare the profiles first.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    MainWindow& create();
    // Shown and active, as after start-up.
    MainWindow& createShown();
    // Destroys the frame, as its end does; the images it holds go first.
    void destroy();
    bool exists() const;

    MainWindow& window() { return *main; }
    IString fieldText(unsigned long id) { return MainWindowProbe::field(*main, id).text(); }
    // The command's answer and the event's result, which must agree.
    bool command(unsigned long id);

    // Integer and string keys of the main window's application in the file.
    void storeSettings(long x1, long y1, long x2, long y2, long split1, long split2, long vertical,
                       const char* loadDirectory, const char* saveDirectory, const char* fileMask);
    // Through a profile object of the test's own: what the file holds.
    bool holdsSettings();

    TempDir dir;
    std::filesystem::path previousDirectory;
    std::optional<ScopedEnv> userIni;
    MainWindow* main = nullptr; // deletes itself with its frame
    HWND mainHandle = 0;
};

} // namespace mainwindowtest
