/*
 * Helpers for the option window tests. A control is found by id through WinWindowFromID on the
 * window's handle. From there it reaches either its wrapper, through IWindow::windowWithHandle, or
 * its Qt widget, through the platform bridge, and each lookup throws std::runtime_error rather
 * than return null. The fixture moves the working directory into a fresh temporary folder before
 * it builds the main window. The profile helpers open "zeltor.ini" by its relative name, so they
 * read and write that folder's file, and only while the fixture lives.
 */
#include "tests/options/optionwindows.h"

#include "platform/window/iflytext.h"
#include "platform/window/isettingbutton.h"
#include "platform/window/islider.h"
#include "platform/window/itextcontrol.h"
#include "platform/window/qt/windowbridge.h"
#include "platform/window/wincalls.h"

#include <QCoreApplication>
#include <QTest>

namespace optiontest {

namespace {
// dynamic_cast gives null both when no window has the id and when its wrapper is of another class;
// either way the test stops with the id in the message.
template <class T> T& wrapperOf(IWindow& window, unsigned long id) {
    auto* control =
        dynamic_cast<T*>(IWindow::windowWithHandle(WinWindowFromID(window.handle(), id)));
    if (!control)
        throw std::runtime_error("no such control: " + std::to_string(id));
    return *control;
}

// Throws so that a missing widget stops the test at once instead of failing in a later call on a
// null pointer.
QWidget* widgetFor(HWND handle) {
    QWidget* widget = platform::window::widgetOf(handle);
    if (!widget)
        throw std::runtime_error("no widget");
    return widget;
}
} // namespace

QWidget* widgetOf(IWindow& window) {
    return widgetFor(window.handle());
}
QWidget* widgetOf(IWindow& window, unsigned long controlId) {
    return widgetFor(WinWindowFromID(window.handle(), controlId));
}

// Goes through the windows this one owns and returns the first fly text whose widget is visible; a
// fly text that exists but is hidden counts as none.
IFlyText* shownFlyText(IWindow& window) {
    for (HWND owned : platform::window::windowsOwnedBy(window.handle()))
        if (auto* text = dynamic_cast<IFlyText*>(IWindow::windowWithHandle(owned));
            text && platform::window::widgetOf(owned)->isVisible())
            return text;
    return nullptr;
}

// Several rounds, because handling one round's events can post further events or deletions that
// only a later round reaches.
void pump() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

ISettingButton& button(IWindow& window, unsigned long id) {
    return wrapperOf<ISettingButton>(window, id);
}
ISlider& slider(IWindow& window, unsigned long id) {
    return wrapperOf<ISlider>(window, id);
}
IString text(IWindow& window, unsigned long id) {
    return wrapperOf<ITextControl>(window, id).text();
}
bool isEnabled(IWindow& window, unsigned long id) {
    // The push buttons have no wrapper: ask their widgets.
    return widgetOf(window, id)->isEnabled();
}

void typeKey(IWindow& window, Qt::Key key) {
    QTest::keyClick(widgetOf(window), key);
}
void typeKey(IWindow& window, unsigned long controlId, Qt::Key key) {
    QTest::keyClick(widgetOf(window, controlId), key);
}

// The directory changes before the main window is made, so its profile lies in the temporary
// folder; the old directory is kept to restore it.
OptionWindowTest::OptionWindowTest() : previousDirectory(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.str());
    main = new MainWindow;
    // The handle is kept apart because the main window deletes itself with its frame, which can
    // leave main dangling once a test destroys the frame.
    mainHandle = main->handle();
}

OptionWindowTest::~OptionWindowTest() {
    // As at the end of the program: the frame goes, with the windows it owns.
    if (WinIsWindow(mainHandle))
        WinDestroyWindow(mainHandle);
    // Runs the deletions the destruction queued before the working directory is restored.
    pump();
    std::filesystem::current_path(previousDirectory);
}

// The pointer is set only after the constructor returns, so a constructor that throws leaves it as
// it was.
DecompressionWindow& OptionWindowTest::openDecompression() {
    auto* window = new DecompressionWindow(main, MainWindowProbe::profile(*main));
    decompressionPointer() = window;
    return *window;
}

CompressionWindow& OptionWindowTest::openCompression() {
    auto* window = new CompressionWindow(main, MainWindowProbe::profile(*main));
    compressionPointer() = window;
    return *window;
}

// A fresh profile object on each call, so the answer comes from the file, not from the main
// window's profile object.
bool OptionWindowTest::holds(const char* application) {
    return IProfile("zeltor.ini").containsApplication(application);
}

::testing::AssertionResult OptionWindowTest::holdsValues(const char* application,
                                                         const Keys& keys) {
    IProfile profile("zeltor.ini");
    // Stops at the first key that is missing or holds another value and names it; an empty Keys
    // list succeeds.
    for (const auto& [key, value] : keys) {
        if (!profile.containsKeyName(key, application))
            return ::testing::AssertionFailure() << "no key \"" << key << "\"";
        if (const long got = profile.integerWithKey(key, application); got != value)
            return ::testing::AssertionFailure()
                   << "\"" << key << "\" is " << got << ", not " << value;
    }
    return ::testing::AssertionSuccess();
}

// Each value goes in as an integer under the given application, replacing any value of the same
// key.
void OptionWindowTest::store(const char* application, const Keys& keys) {
    IProfile profile("zeltor.ini");
    for (const auto& [key, value] : keys)
        profile.addOrReplaceElementWithKey(key, value, application);
}

} // namespace optiontest
