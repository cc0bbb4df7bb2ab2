// The main window's settings: stored at the system menu's Close, restored by
// the next construction.

#include "platform/window/ievent.h"
#include "platform/window/isystemmenu.h"
#include "tests/viewer/mainwindow/mainwindowtesting.h"

#include <QWidget>

#include <cstdint>

using namespace mainwindowtest;
using P = MainWindowProbe;

namespace {

// Adds helpers that read the stored profile and close the window the way a user would.
class Settings : public MainWindowTest {
protected:
    // Each call builds a new IProfile over zeltor.ini.
    IProfile stored() { return IProfile("zeltor.ini"); }
    long integer(const char* key) { return stored().integerWithKey(key, kApplication); }
    IString text(const char* key) { return stored().elementWithKey(key, kApplication); }
    // Sends the Close, pumps until it is handled, and checks that the window is gone. main and
    // mainHandle are then cleared, since the window they name no longer exists.
    void closeFromTheSystemMenu() {
        sendSystemCommand(window(), ISystemMenu::idClose);
        pump();
        ASSERT_FALSE(exists());
        main = nullptr;
        mainHandle = 0;
    }
};

TEST_F(Settings, FirstRunStoresTheTenKeysAtClose) {
    MainWindow& w = createShown();
    // Nothing is held before the first Close, so the first run stores every value itself.
    EXPECT_FALSE(holdsSettings());
    // The frame is taken now, because after the Close there is no window left to ask.
    const IRectangle frame = w.rect();
    closeFromTheSystemMenu();

    const char* keys[] = {"x1",
                          "y1",
                          "x2",
                          "y2",
                          "split size 1",
                          "split size 2",
                          "vertical",
                          "load directory",
                          "save directory",
                          "filemask"};
    // The streamed key names the missing entry when a check fails.
    for (const char* key : keys)
        EXPECT_TRUE(stored().containsKeyName(key, kApplication)) << key;
    // The four corner keys rebuild exactly the frame seen before the Close.
    EXPECT_EQ(IRectangle(integer("x1"), integer("y1"), integer("x2"), integer("y2")), frame);
    // A stored 0 gives the horizontal split (next test), so a first run stores the vertical one.
    EXPECT_EQ(integer("vertical"), 1);
    EXPECT_EQ(text("load directory"), IString(""));
    EXPECT_EQ(text("save directory"), IString(""));
    EXPECT_EQ(text("filemask"), IString(kDefaultMask));
}

TEST_F(Settings, NextConstructionRestoresWhatWasStored) {
    // The arguments are the corners, the two split sizes, vertical, both directories and the mask.
    // Sizes 100 and 0 give the source the whole canvas, and vertical 0 gives the horizontal split.
    storeSettings(120, 80, 720, 500, 100, 0, 0, "/pictures/", "/out/", "*.BMP");
    MainWindow& w = create();
    EXPECT_EQ(w.rect(), IRectangle(120, 80, 720, 500));
    EXPECT_EQ(P::splitCanvas(w).orientation(), ISplitCanvas::horizontalSplit);
    // The menu's check marks follow the restored orientation, not only the canvas.
    EXPECT_TRUE(P::menuBar(w).isItemChecked(idHorizontal));
    EXPECT_FALSE(P::menuBar(w).isItemChecked(idVertical));
    EXPECT_EQ(P::splitCanvas(w).splitWindowPercentage(&P::sourceViewPort(w)), 100u);
    EXPECT_EQ(P::splitCanvas(w).splitWindowPercentage(&P::destinationViewPort(w)), 0u);
    EXPECT_EQ(P::loadDirectory(w), IString("/pictures/"));
    EXPECT_EQ(P::saveDirectory(w), IString("/out/"));
    EXPECT_EQ(P::fileMask(w), IString("*.BMP"));

    // And round again: what this run stores, the next one restores.
    w.show(true);
    // The window is shown and its messages handled before it is closed, as at a real Close.
    pump();
    closeFromTheSystemMenu();
    // This construction reads what the Close above stored.
    MainWindow& again = create();
    EXPECT_EQ(again.rect(), IRectangle(120, 80, 720, 500));
    EXPECT_EQ(P::splitCanvas(again).orientation(), ISplitCanvas::horizontalSplit);
    EXPECT_EQ(P::splitCanvas(again).splitWindowPercentage(&P::sourceViewPort(again)), 100u);
    EXPECT_EQ(P::saveDirectory(again), IString("/out/"));
}

TEST_F(Settings, CornersInEitherOrderGiveTheSameRectangle) {
    // Each case gives the same corners in a different order. For {700, 90, 100, 500} the smaller x
    // and y make 100, 90 and the larger make 700, 500.
    const long corners[][4] = {{700, 90, 100, 500}, {100, 500, 700, 90}, {700, 500, 100, 90}};
    for (const auto& c : corners) {
        storeSettings(c[0], c[1], c[2], c[3], 50, 50, 1, "", "", kDefaultMask);
        EXPECT_EQ(create().rect(), IRectangle(100, 90, 700, 500))
            << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
        // The window is removed so that each case's create reads its own stored settings.
        destroy();
    }
}

TEST_F(Settings, ClosedWhileMaximisedStoresTheNormalRectangle) {
    storeSettings(100, 100, 500, 400, 50, 50, 1, "", "", kDefaultMask);
    MainWindow& w = createShown();
    w.maximize();
    pump();
    ASSERT_TRUE(w.isMaximized());
    // Without this the maximise could have left the rectangle unchanged, and the stored frame
    // would prove nothing.
    ASSERT_NE(w.rect(), IRectangle(100, 100, 500, 400));
    closeFromTheSystemMenu();
    EXPECT_EQ(IRectangle(integer("x1"), integer("y1"), integer("x2"), integer("y2")),
              IRectangle(100, 100, 500, 400));
    // The next construction restores the normal frame, not the maximised one.
    EXPECT_EQ(create().rect(), IRectangle(100, 100, 500, 400));
}

TEST_F(Settings, StoredEmptySaveDirectoryReadsBackEmpty) {
    storeSettings(100, 100, 500, 400, 50, 50, 1, "/in/", "", kDefaultMask);
    MainWindow& w = createShown();
    EXPECT_EQ(P::saveDirectory(w), IString(""));
    EXPECT_EQ(P::loadDirectory(w), IString("/in/"));
    closeFromTheSystemMenu();
    // An empty directory is stored as a key with an empty value, not left out.
    EXPECT_TRUE(stored().containsKeyName("save directory", kApplication));
    EXPECT_EQ(text("save directory"), IString(""));
}

// Every share the read path takes is saved back; a negative one shows and
// is saved as 0, one above 100 weighs as much as it says.
TEST_F(Settings, EveryStoredShareIsSavedBack) {
    struct Case {
        long stored, saved;
    } cases[] = {{INT32_MIN, 0}, {-1, 0}, {0, 0}, {100, 100}, {300, 300}, {INT32_MAX, INT32_MAX}};
    for (const Case& c : cases) {
        storeSettings(100, 100, 500, 400, c.stored, 100, 1, "", "", kDefaultMask);
        MainWindow& w = createShown();
        const int source = widgetOf(P::sourceViewPort(w))->width();
        const int destination = widgetOf(P::destinationViewPort(w))->width();
        ASSERT_GT(source + destination, 0);
        // The tolerance allows for widths rounded to whole pixels.
        EXPECT_NEAR(double(source) / (source + destination), double(c.saved) / (c.saved + 100),
                    0.02)
            << c.stored;
        closeFromTheSystemMenu();
        EXPECT_EQ(integer("split size 1"), c.saved) << c.stored;
        EXPECT_EQ(integer("split size 2"), 100) << c.stored;
    }
}

TEST_F(Settings, LaterKeyMissingFailsTheConstruction) {
    storeSettings(100, 100, 500, 400, 50, 50, 1, "/in/", "/out/", nullptr);
    // With the mask given as nullptr no window is made, so main and mainHandle are cleared by
    // hand.
    EXPECT_THROW(create(), IException);
    main = nullptr;
    mainHandle = 0;
}

TEST_F(Settings, OtherSystemCommandsStoreNothing) {
    MainWindow& w = createShown();
    // Restore comes twice, once after Maximize and once after Minimize.
    for (unsigned long id :
         {ISystemMenu::idMaximize, ISystemMenu::idRestore, ISystemMenu::idMinimize,
          ISystemMenu::idRestore, ISystemMenu::idMove, ISystemMenu::idSize}) {
        ICommandEvent event(IEvent(w.handle(), WM_SYSCOMMAND,
                                   MPFROMSHORT(static_cast<unsigned short>(id)), nullptr));
        // The handler leaves each of these commands unhandled, so the platform's default handling
        // runs when the command is really sent on the next line.
        EXPECT_FALSE(P::systemCommand(w, event)) << id;
        sendSystemCommand(w, id);
        pump();
    }
    EXPECT_TRUE(exists());
    // None of these commands stores the settings, and only Close does.
    EXPECT_FALSE(holdsSettings());
    // The platform went on with them: the last restore left the frame normal.
    EXPECT_FALSE(w.isMaximized());
    EXPECT_FALSE(w.isMinimized());
}

} // namespace
