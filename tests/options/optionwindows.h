#pragma once
// What the option window tests share: a main window in a folder of its own
// (its profile "zeltor.ini" lies there), a second profile object on the same
// file to seed and inspect the settings, the controls the windows wrap, and
// real key presses.

#include "options/compression.h"
#include "options/decompression.h"
#include "platform/profile/iprofile.h"
#include "platform/window/iwindow.h"
#include "tests/platform/profile/tempdir.h"
#include "viewer/mainwindow.h"

#include <gtest/gtest.h>

#include <Qt>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class IFlyText;
class ISettingButton;
class ISlider;
class QWidget;

struct MainWindowProbe {
    static IProfile& profile(MainWindow& window) { return window.profile; }
    static DecompressionWindow*& decompressionWindow(MainWindow& window) {
        return window.decompressionWindow;
    }
    static CompressionWindow*& compressionWindow(MainWindow& window) {
        return window.compressionWindow;
    }
};

namespace optiontest {

// Integer keys of a profile application, with their values.
using Keys = std::vector<std::pair<const char*, long>>;

// Lets queued messages (a posted close) and deferred deletions happen.
void pump();

// The object that wraps the window's control with the id; fails the test
// when there is none of that class.
ISettingButton& button(IWindow& window, unsigned long id);
ISlider& slider(IWindow& window, unsigned long id);
IString text(IWindow& window, unsigned long id);
bool isEnabled(IWindow& window, unsigned long id);

// The widget of a window or of its control.
QWidget* widgetOf(IWindow& window);
QWidget* widgetOf(IWindow& window, unsigned long controlId);
// The window's fly text while it shows a text, else null.
IFlyText* shownFlyText(IWindow& window);

// A key typed at a window's widget, as the user types it.
void typeKey(IWindow& window, Qt::Key key);
void typeKey(IWindow& window, unsigned long controlId, Qt::Key key);

class OptionWindowTest : public ::testing::Test {
protected:
    OptionWindowTest();
    ~OptionWindowTest() override;

    // Made as the main window's command makes them.
    DecompressionWindow& openDecompression();
    CompressionWindow& openCompression();
    DecompressionWindow*& decompressionPointer() {
        return MainWindowProbe::decompressionWindow(*main);
    }
    CompressionWindow*& compressionPointer() { return MainWindowProbe::compressionWindow(*main); }

    // Read through a profile object of the test's own: what the file holds.
    bool holds(const char* application);
    ::testing::AssertionResult holdsValues(const char* application, const Keys& keys);
    void store(const char* application, const Keys& keys);

    TempDir dir;
    std::filesystem::path previousDirectory;
    MainWindow* main = nullptr; // deletes itself with its frame
    HWND mainHandle = 0;
};

} // namespace optiontest
