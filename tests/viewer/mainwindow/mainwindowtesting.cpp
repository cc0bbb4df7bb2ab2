/*
 * Helpers for the main window tests. MainWindowProbe::field maps the six information-field ids to
 * members, and install puts a bitmap and a copy of it in place as a finished load does. The free
 * functions run the Qt event loop, send keys and commands, and make bitmaps and BMP files. The
 * fixture's constructor moves into a temporary folder and points USER_INI at a known user profile
 * before any window exists. destroy() waits for a running load, closes the image and destroys the
 * frame, and the destructor calls destroy() and then restores the working folder.
 */
#include "tests/viewer/mainwindow/mainwindowtesting.h"

#include "platform/window/guithread.h"
#include "platform/window/ievent.h"
#include "platform/window/isystemmenu.h"
#include "platform/window/qt/windowbridge.h"
#include "platform/window/wincalls.h"
#include "tests/platform/gpi/gpifixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <fstream>
#include <vector>

// The array order fixes the ids: 1101 to 1103 are the source size, colours and dimensions, and
// 1104 to 1106 the same for the destination. So 1105 is destinationColoursField.
IEntryField& MainWindowProbe::field(MainWindow& w, unsigned long id) {
    IEntryField* fields[] = {&w.sourceSizeField,         &w.sourceColoursField,
                             &w.sourceDimensionsField,   &w.destinationSizeField,
                             &w.destinationColoursField, &w.destinationDimensionsField};
    // Any other id, such as 1100 or 1107, throws instead of indexing outside the array.
    if (id < 1101 || id > 1106)
        throw std::out_of_range("no field " + std::to_string(id));
    return *fields[id - 1101];
}

void MainWindowProbe::install(MainWindow& w, std::unique_ptr<IGBitmap> image, const IString& path,
                              const IString& sizeText) {
    const IPoint p = image->position();
    // The copy covers the whole bitmap, from its position over its size, and becomes the second
    // bitmap handed to installImage.
    auto copy = std::make_unique<IGBitmap>(*image, IRectangle(p, image->size()));
    w.installImage(image.release(), copy.release(), path, sizeText);
    // The menu bar is validated after the install so that the image commands reflect the new
    // image.
    w.validateMenubar(true);
}

namespace mainwindowtest {

void pump() {
    // There are three rounds because handling one event can post further events or deferred
    // deletions. DeferredDelete events are flushed explicitly in each round.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before any waiting, so a condition that already holds returns true
    // at once. Each round processes events for up to 10 ms, and once more than the given time has
    // passed the result is false.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QWidget* widgetOf(const IWindow& window) {
    return platform::window::widgetOf(window.handle());
}

QWidget* shownWindowTitled(const std::string& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().toStdString() == title)
            return w;
    return nullptr;
}

void typeKey(const IWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* w = widgetOf(window);
    // The key goes to the focused child, such as an entry field, and only falls back to the
    // window's own widget when nothing inside has focus.
    if (QWidget* focus = w->focusWidget())
        w = focus;
    QTest::keyClick(w, key, modifiers);
}

std::set<unsigned long> enabledItems(IMenu& menu) {
    std::set<unsigned long> ids;
    // Only ids from idHorizontal to idResize, both included, are asked about, so items outside
    // that range never appear in the set.
    for (unsigned long id = idHorizontal; id <= idResize; ++id)
        if (menu.isItemEnabled(id))
            ids.insert(id);
    return ids;
}

void sendSystemCommand(const IWindow& frame, unsigned long command) {
    WinSendMsg(frame.handle(), WM_SYSCOMMAND, MPFROMSHORT(static_cast<unsigned short>(command)),
               MPFROM2SHORT(CMDSRC_MENU, 1));
}

// For example, (300, 5) gives red 44 (300 & 0xFF), green 5, and blue 1, from x's high nibble 1 and
// y's high nibble 0 shifted by four.
std::uint32_t uniqueColour(int x, int y) {
    return PixelBuffer::rgb(std::uint8_t(x), std::uint8_t(y),
                            std::uint8_t(((x >> 8) & 0xF) | ((y >> 8) & 0xF) << 4));
}

std::unique_ptr<IGBitmap> makeBitmap(int width, int height) {
    return gpitest::makeBitmap(width, height, uniqueColour);
}

std::uint32_t pixelAt(const IGBitmap& bitmap, int x, int y) {
    return gpitest::at(bitmap, x, y);
}

void writeBmp(const std::string& path, int width, int height) {
    const std::vector<BYTE> rows = gpitest::rows24(width, height, uniqueColour);
    // Values are written little-endian, low byte first, as the BMP format stores them.
    auto u16 = [](std::ofstream& out, unsigned v) { out.put(char(v & 0xFF)).put(char(v >> 8)); };
    auto u32 = [&](std::ofstream& out, std::uint32_t v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    std::ofstream out(path, std::ios::binary);
    out << "BM";
    // The file size is the 14-byte file header plus the 40-byte info header (54 bytes), plus the
    // pixel rows.
    u32(out, std::uint32_t(54 + rows.size()));
    u32(out, 0);
    // The pixel data starts right after both headers, at byte 54.
    u32(out, 54);
    u32(out, 40);
    u32(out, std::uint32_t(width));
    u32(out, std::uint32_t(height));
    u16(out, 1);
    u16(out, 24);
    // These are the remaining six info-header fields: compression, image size, the two resolutions
    // and the two colour counts, all zero.
    for (int i = 0; i < 6; ++i)
        u32(out, 0);
    out.write(reinterpret_cast<const char*>(rows.data()), std::streamsize(rows.size()));
}

MainWindowTest::MainWindowTest() : previousDirectory(std::filesystem::current_path()) {
    // Changing into the temporary folder makes the window's "zeltor.ini" land in it. writeFile
    // lays down the default user profile that tests may overwrite before create().
    std::filesystem::current_path(dir.str());
    writeFile(dir.path("user.ini"),
              "[PM_National]\nsThousand = \",\"\nsDecimal = \".\"\nsList = \";\"\n");
    userIni.emplace("USER_INI", dir.path("user.ini"));
    platform::runOnGuiThread([] {}); // the window system, for the tests' timers
}

MainWindowTest::~MainWindowTest() {
    destroy();
    std::filesystem::current_path(previousDirectory);
}

MainWindow& MainWindowTest::create() {
    // main is never deleted here, because it goes with its frame. mainHandle is kept so that
    // exists() can ask the window system even after the frame is gone.
    main = new MainWindow;
    mainHandle = main->handle();
    return *main;
}

MainWindow& MainWindowTest::createShown() {
    create();
    main->show(true);
    main->setFocus();
    pump();
    return *main;
}

bool MainWindowTest::exists() const {
    // A zero handle means no window was made, and WinIsWindow is not called.
    return mainHandle && WinIsWindow(mainHandle);
}

void MainWindowTest::destroy() {
    if (exists()) {
        // Any running load is given time to end before the image is closed and the frame
        // destroyed.
        waitFor([&] { return !MainWindowProbe::loading(*main); });
        main->closeImage();
        WinDestroyWindow(mainHandle);
    }
    // Pumping runs the deferred deletions. Clearing the pointer and handle makes a second
    // destroy(), such as the destructor's after a test's own call, do nothing.
    pump();
    main = nullptr;
    mainHandle = 0;
}

bool MainWindowTest::command(unsigned long id) {
    ICommandEvent event(IEvent(mainHandle, WM_COMMAND, MPFROMSHORT(static_cast<unsigned short>(id)),
                               MPFROM2SHORT(CMDSRC_MENU, 0)));
    const bool handled = MainWindowProbe::command(*main, event);
    // A handled command must set the event's result to 1, and an unhandled one to 0.
    EXPECT_EQ(event.resultAsLong(), handled ? 1u : 0u) << "command " << id;
    return handled;
}

void MainWindowTest::storeSettings(long x1, long y1, long x2, long y2, long split1, long split2,
                                   long vertical, const char* loadDirectory,
                                   const char* saveDirectory, const char* fileMask) {
    // This writes "zeltor.ini" in the current folder, which is the test's temporary folder.
    IProfile profile("zeltor.ini");
    profile.addOrReplaceElementWithKey("x1", x1, kApplication)
        .addOrReplaceElementWithKey("y1", y1, kApplication)
        .addOrReplaceElementWithKey("x2", x2, kApplication)
        .addOrReplaceElementWithKey("y2", y2, kApplication)
        .addOrReplaceElementWithKey("split size 1", split1, kApplication)
        .addOrReplaceElementWithKey("split size 2", split2, kApplication)
        .addOrReplaceElementWithKey("vertical", vertical, kApplication);
    // A null pointer leaves the key out of the file, while an empty string is stored.
    if (loadDirectory)
        profile.addOrReplaceElementWithKey("load directory", IString(loadDirectory), kApplication);
    if (saveDirectory)
        profile.addOrReplaceElementWithKey("save directory", IString(saveDirectory), kApplication);
    if (fileMask)
        profile.addOrReplaceElementWithKey("filemask", IString(fileMask), kApplication);
}

bool MainWindowTest::holdsSettings() {
    // A new profile object reads the file again rather than sharing the window's.
    return IProfile("zeltor.ini").containsApplication(kApplication);
}

} // namespace mainwindowtest
