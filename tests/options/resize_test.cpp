/*
 * Tests ResizeWindow, the dialog that picks a new picture size from three presets or from Custom
 * width and height spin buttons. It shows the source and new proportions as a ratio or, in angle
 * mode, as an angle. ResizeWindowProbe and MainWindowProbe reach the dialog's controls and the
 * main window's profile, source bitmap and decimal separator directly. Each test gets a main
 * window in a temporary folder with a 1920 x 1080 source, and runModally queues the user's actions
 * on a timer before the modal loop starts. Stored settings are written and checked through a
 * second profile object under "ZELTOR Resize".
 */
#include "options/resize.h"

#include "options/sizetexts.h"
#include "platform/gpi/igbitmap.h"
#include "platform/profile/iprofile.h"
#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/isystemmenu.h"
#include "platform/window/qt/windowbridge.h"
#include "platform/window/wincalls.h"
#include "tests/platform/gpi/gpifixtures.h"
#include "tests/platform/profile/tempdir.h"
#include "viewer/mainwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

struct MainWindowProbe {
    static IProfile& profile(MainWindow& window) { return window.profile; }
    static IGBitmap*& sourceBitmap(MainWindow& window) { return window.sourceBitmap; }
    static char& decimalSeparator(MainWindow& window) { return window.decimalSeparator; }
};

struct ResizeWindowProbe {
    ResizeWindow& dialog;
    long ratioMode() const { return dialog.ratioMode; }
    IPushButton& ratioButton() { return dialog.ratioButton; }
    IEntryField& sourceRatio() { return dialog.sourceRatioField; }
    IEntryField& newRatio() { return dialog.newRatioField; }
    IRadioButton& custom() { return dialog.customButton; }
    IRadioButton& previousSizes() { return dialog.previousSizesButton; }
    INumericSpinButton& width() { return dialog.widthSpin; }
    INumericSpinButton& height() { return dialog.heightSpin; }
    ICheckBox& keepProportional() { return dialog.keepProportionalBox; }
    // Any n other than 1 or 2 gives the third preset.
    IRadioButton& preset(int n) {
        return n == 1   ? dialog.previous1Button
               : n == 2 ? dialog.previous2Button
                        : dialog.previous3Button;
    }
    IFlyOverHelpHandler& flyOverHelp() { return dialog.flyOverHelp; }
    // The presets and Custom, as getNewSize consults them.
    void selectOnly(IRadioButton* chosen) {
        // A null chosen deselects all four, the case in which getNewSize finds no choice.
        for (IRadioButton* b : {&custom(), &preset(1), &preset(2), &preset(3)})
            b->select(b == chosen);
    }
};

namespace {

constexpr const char* app = "ZELTOR Resize";

QWidget* widgetOf(const IWindow& window) {
    return platform::window::widgetOf(window.handle());
}
QWidget* controlWidget(const IWindow& dialog, unsigned long id) {
    return platform::window::widgetOf(WinWindowFromID(dialog.handle(), id));
}

class ResizeTest : public ::testing::Test {
protected:
    // The directory changes before the main window is made, so its profile lies in the temporary
    // folder.
    ResizeTest() : previousDirectory(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.str());
        main = new MainWindow;
        // A point, whatever the locale says, unless a test sets another.
        MainWindowProbe::decimalSeparator(*main) = '.';
        // 1920 x 1080 divided by 120 gives the source ratio 16:9 that most tests expect.
        setSource(1920, 1080);
    }
    ~ResizeTest() override {
        // Deletes the test's bitmap and leaves no source before the frame is destroyed.
        setSource(0, 0);
        WinDestroyWindow(main->handle());
        // Runs the deletions queued by destroying the frame while the temporary folder is still
        // current.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::current_path(previousDirectory);
    }

    // Deletes the bitmap held before; a width of 0 leaves no source, whatever the height.
    void setSource(int width, int height) {
        IGBitmap*& source = MainWindowProbe::sourceBitmap(*main);
        delete source;
        source = width ? gpitest::makeBitmap(width, height).release() : nullptr;
    }
    IProfile& profile() { return MainWindowProbe::profile(*main); }

    // What the file holds, through a profile object of the test's own.
    bool stored() { return IProfile("zeltor.ini").containsApplication(app); }
    // keep goes in as text turned to an integer. withPrevious3 false leaves the last key out, a
    // case the dialog is expected to reject. Preset 1's label "A" shows whether stored presets
    // replace the template's.
    void store(long ratio, const char* keep = "0", bool withPrevious3 = true) {
        IProfile p("zeltor.ini");
        p.addOrReplaceElementWithKey("Ratio", ratio, app);
        p.addOrReplaceElementWithKey("Keep Proportional", IString(keep).asInt(), app);
        p.addOrReplaceElementWithKey("Previous 1", IString("A  1600x1200"), app);
        p.addOrReplaceElementWithKey("Previous 2", IString("2  800x600"), app);
        if (withPrevious3)
            p.addOrReplaceElementWithKey("Previous 3", IString("3  1024x768"), app);
    }

    // Runs the dialog modally while action acts on it as the user would;
    // a run that does not end is dismissed with 99.
    unsigned long runModally(ResizeWindow& dialog, const std::function<void()>& action) {
        // A zero-delay timer fires from the event loop, so the action runs once showModally's loop
        // is turning.
        QTimer::singleShot(0, action);
        QTimer guard;
        guard.setSingleShot(true);
        // If the action never ends the run, the guard dismisses the dialog with 99 after 5 s, so
        // the test fails instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, [&] { dialog.dismiss(99); });
        guard.start(5000);
        // Returns the dismissal code: 1 for OK and 2 for cancelling in these tests.
        return dialog.showModally();
    }

    TempDir dir;
    std::filesystem::path previousDirectory;
    MainWindow* main = nullptr;
};

// Keys go to whichever widget has the focus, as a user's keys do.
void type(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

TEST_F(ResizeTest, OpensFromTheTemplateWithoutAProfile) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.owner(), main);
    EXPECT_EQ(dialog.title(), IString("ZELTOR - Resize"));
    EXPECT_EQ(p.ratioMode(), 1);
    EXPECT_EQ(p.ratioButton().text(), IString("R~atio"));
    EXPECT_EQ(p.preset(1).text(), IString("~1  640x480"));
    EXPECT_EQ(p.preset(2).text(), IString("~2  800x600"));
    EXPECT_EQ(p.preset(3).text(), IString("~3  1024x768"));
    EXPECT_FALSE(p.keepProportional().isSelected());
    EXPECT_TRUE(p.previousSizes().isSelected());
    EXPECT_FALSE(p.custom().isSelected());
    EXPECT_TRUE(p.preset(1).isSelected());
    EXPECT_FALSE(p.preset(2).isSelected());
    EXPECT_EQ(p.width().value(), 1920);
    EXPECT_EQ(p.height().value(), 1080);
    EXPECT_EQ(p.width().range().upperBound(), 9999);
    EXPECT_EQ(p.width().limit(), 4u);
    // 1920:1080 reduces to 16:9, and the new ratio follows preset 1, the selected one, with
    // 640:480 reducing to 4:3.
    EXPECT_EQ(p.sourceRatio().text(), IString("16:9"));
    EXPECT_EQ(p.newRatio().text(), IString("4:3"));
    EXPECT_EQ(dialog.getNewSize(), ISize(640, 480));
    EXPECT_FALSE(stored()); // opening writes nothing
}

TEST_F(ResizeTest, ColoursFontAndHoverHelpOfTheDialog) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    const IColor grey(204, 204, 204);
    // The dialog and these sample controls share grey 204, black text and 10-point fonts; only the
    // spin buttons are white.
    for (IWindow* control : std::initializer_list<IWindow*>{
             &dialog, &p.ratioButton(), &p.newRatio(), &p.custom(), &p.keepProportional()}) {
        EXPECT_EQ(control->backgroundColor(), grey) << control->id();
        EXPECT_EQ(control->foregroundColor(), IColor(IColor::black)) << control->id();
        EXPECT_EQ(control->font().pointSize(), 10u) << control->id();
    }
    EXPECT_EQ(p.width().backgroundColor(), IColor(IColor::white));
    EXPECT_EQ(p.height().backgroundColor(), IColor(IColor::white));
    EXPECT_EQ(p.flyOverHelp().initialDelayTime(), 100u);
    EXPECT_EQ(p.flyOverHelp().delayTime(), 500u);
}

TEST_F(ResizeTest, NewSizeComesFromCustomOrTheFirstSelectedPreset) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    // The Custom values, used only by the case that selects Custom.
    p.width().spinTo(300);
    p.height().spinTo(100);
    struct Case {
        const char* label;
        int selected; // 0: Custom, -1: none
        ISize size;
    } cases[] = {
        {"~1  640x480", 1, {640, 480}}, {"~1  640", 1, {640, 0}},       {"640x480", 1, {0, 480}},
        {"~1  640x480", 2, {800, 600}}, {"~1  640x480", 0, {300, 100}}, {"~1  640x480", -1, {0, 0}},
    };
    // A label missing its height part gives height 0, and one missing the "~1  " prefix gives
    // width 0. Preset 2 keeps the template's 800x600, Custom gives the spins' 300 x 100, and no
    // selection gives 0 x 0.
    for (const Case& c : cases) {
        p.preset(1).setText(c.label);
        p.selectOnly(c.selected == 0  ? &p.custom()
                     : c.selected > 0 ? &p.preset(c.selected)
                                      : nullptr);
        EXPECT_EQ(dialog.getNewSize(), c.size) << c.label << " " << c.selected;
    }
    // The last case left nothing selected, so the ratio and angle of 0 x 0 come out as 0:0 and
    // 0.0000.
    EXPECT_EQ(dialog.calcRatio(dialog.getNewSize()), IString("0:0"));
    EXPECT_EQ(dialog.calcAngle(dialog.getNewSize()), IString("0.0000"));
}

TEST_F(ResizeTest, ValidationSelectsCustomOrPreviousSizesAndShowsTheNewRatio) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    p.width().spinTo(300);
    p.height().spinTo(100);
    struct Case {
        int id;
        bool customBefore, customAfter;
        const char* newRatio;
    } cases[] = {
        {1505, false, true, "3:1"}, {1506, false, true, "3:1"}, {1507, false, true, "3:1"},
        {1508, true, false, "4:3"}, {1509, true, false, "4:3"}, {1510, true, false, "4:3"},
        {0, true, true, "3:1"},     {0, false, false, "4:3"},   {1503, false, false, "4:3"},
        {1504, true, true, "3:1"},
    };
    // Ids 1505 to 1507 select Custom and 1508 to 1510 select Previous sizes, while 0, 1503 and
    // 1504 keep the selection. The new ratio then shows the chosen size: 300 x 100 reduces to 3:1
    // and preset 1's 640 x 480 to 4:3.
    for (const Case& c : cases) {
        (c.customBefore ? p.custom() : p.previousSizes()).select();
        // Cleared so that the right text proves validateControls wrote it again.
        p.newRatio().setText("");
        dialog.validateControls(c.id);
        EXPECT_EQ(p.custom().isSelected(), c.customAfter) << c.id;
        EXPECT_NE(p.previousSizes().isSelected(), c.customAfter) << c.id;
        EXPECT_EQ(p.newRatio().text(), IString(c.newRatio)) << c.id;
        EXPECT_EQ(p.sourceRatio().text(), IString("16:9")) << c.id;
    }
}

TEST_F(ResizeTest, StoredAngleModeOpensWithAnglesAndTheSwitchTogglesBoth) {
    // With Ratio 0 stored the dialog opens in angle mode, and the stored presets replace the
    // template's labels.
    store(0);
    // A comma separator must reach every angle text.
    MainWindowProbe::decimalSeparator(*main) = ',';
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    const IString sourceAngle = sizetexts::angle(IPair(1920, 1080), ',');
    const IString presetAngle = sizetexts::angle(IPair(1600, 1200), ',');
    // The arctangent of 1200/1600 = 0.75 is 36.870 degrees, written with three decimals and the
    // comma.
    EXPECT_EQ(presetAngle, IString("36,870"));

    EXPECT_EQ(p.ratioMode(), 0);
    EXPECT_EQ(p.preset(1).text(), IString("~A  1600x1200"));
    EXPECT_TRUE(p.preset(1).isSelected());
    EXPECT_TRUE(p.previousSizes().isSelected());
    EXPECT_EQ(p.ratioButton().text(), IString("~Angle"));
    EXPECT_EQ(p.sourceRatio().text(), sourceAngle);
    EXPECT_EQ(p.newRatio().text(), presetAngle);

    // Back in ratio mode: 1600x1200 reduces to 4:3.
    p.ratioButton().click();
    EXPECT_EQ(p.ratioMode(), 1);
    EXPECT_EQ(p.ratioButton().text(), IString("R~atio"));
    EXPECT_EQ(p.sourceRatio().text(), IString("16:9"));
    EXPECT_EQ(p.newRatio().text(), IString("4:3"));

    // Equal sides give 45,000, so the switch can only show it by reading the source again.
    setSource(1000, 1000); // the switch reads the source anew
    p.ratioButton().click();
    EXPECT_EQ(p.ratioMode(), 0);
    EXPECT_EQ(p.ratioButton().text(), IString("~Angle"));
    EXPECT_EQ(p.sourceRatio().text(), IString("45,000"));
    EXPECT_EQ(p.newRatio().text(), presetAngle);
}

TEST_F(ResizeTest, OkStoresTheFiveValuesAndTwiceStoresTheSame) {
    {
        // Destroyed at the end of the block, before the file is read.
        ResizeWindow dialog(main, profile());
        // Enter on a preset presses the default button.
        EXPECT_EQ(runModally(dialog,
                             [&] {
                                 // 1508 is a preset radio button; Enter there presses the default
                                 // button, OK, whose code is 1.
                                 controlWidget(dialog, 1508)->setFocus();
                                 type(Qt::Key_Return);
                             }),
                  1u);
        EXPECT_EQ(dialog.getNewSize(), ISize(640, 480));
    }
    // The template's presets and ratio mode 1 come back as the five keys, the labels without their
    // tilde.
    auto expectStored = [] {
        IProfile p("zeltor.ini");
        EXPECT_EQ(p.integerWithKey("Ratio", app), 1);
        EXPECT_EQ(p.integerWithKey("Keep Proportional", app), 0);
        EXPECT_EQ(p.elementWithKey("Previous 1", app), IString("1  640x480"));
        EXPECT_EQ(p.elementWithKey("Previous 2", app), IString("2  800x600"));
        EXPECT_EQ(p.elementWithKey("Previous 3", app), IString("3  1024x768"));
    };
    expectStored();

    // A second dialog reads the stored labels back with a tilde again; pressing OK (id 1) without
    // changes must write the same values.
    ResizeWindow again(main, profile());
    ResizeWindowProbe p{again};
    EXPECT_EQ(p.preset(1).text(), IString("~1  640x480"));
    EXPECT_EQ(
        runModally(again, [&] { QTest::mouseClick(controlWidget(again, 1), Qt::LeftButton); }), 1u);
    expectStored();
}

TEST_F(ResizeTest, CancelEscapeAndCloseSaveNothing) {
    struct Case {
        const char* way;
        std::function<void(ResizeWindow&)> act;
    } cases[] = {
        {"Cancel", [](ResizeWindow& d) { QTest::mouseClick(controlWidget(d, 2), Qt::LeftButton); }},
        {"Esc", [](ResizeWindow&) { type(Qt::Key_Escape); }},
        {"Close",
         [](ResizeWindow& d) { d.postEvent(WM_SYSCOMMAND, MPFROMSHORT(ISystemMenu::idClose)); }},
    };
    // Each way is tried after changing the ratio mode and Keep proportional, so any saving on
    // cancel would show in the file.
    for (const Case& c : cases) {
        ResizeWindow dialog(main, profile());
        ResizeWindowProbe p{dialog};
        const unsigned long result = runModally(dialog, [&] {
            p.ratioButton().click();
            p.keepProportional().click();
            c.act(dialog);
        });
        EXPECT_EQ(result, 2u) << c.way;
        EXPECT_FALSE(stored()) << c.way;
    }
}

TEST_F(ResizeTest, TabbingIntoTheWidthSelectsCustom) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    const unsigned long result = runModally(dialog, [&] {
        // From control 1504 one Tab reaches the width spin; entering it selects Custom, and the
        // new ratio becomes the spins' 1920:1080, that is 16:9.
        controlWidget(dialog, 1504)->setFocus();
        type(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), widgetOf(p.width()));
        EXPECT_TRUE(p.custom().isSelected());
        EXPECT_FALSE(p.previousSizes().isSelected());
        EXPECT_EQ(p.newRatio().text(), IString("16:9"));
        EXPECT_EQ(dialog.getNewSize(), ISize(1920, 1080));
        dialog.dismiss(2);
    });
    EXPECT_EQ(result, 2u);
}

TEST_F(ResizeTest, TypedWidthCountsOnceTheSpinButtonIsLeft) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    const unsigned long result = runModally(dialog, [&] {
        widgetOf(p.width())->setFocus();
        // Ctrl+A selects the whole text so the typed 540 replaces 1920 instead of adding to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "540");
        // Only Tab commits the typed value, and 540:1080 then reduces to 1:2.
        type(Qt::Key_Tab);
        EXPECT_EQ(dialog.getNewSize(), ISize(540, 1080));
        EXPECT_EQ(p.newRatio().text(), IString("1:2"));
        type(Qt::Key_Up); // in the height now
        EXPECT_EQ(p.height().value(), 1081);
        // 540 and 1081 share no factor, so the ratio stays unreduced.
        EXPECT_EQ(p.newRatio().text(), IString("540:1081"));
        dialog.dismiss(2);
    });
    EXPECT_EQ(result, 2u);
}

TEST_F(ResizeTest, KeepProportionalSelectsCustomAndChangesNoValue) {
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    // The click selects Custom but leaves width and height at the source's 1920 x 1080.
    p.keepProportional().click();
    EXPECT_TRUE(p.keepProportional().isSelected());
    EXPECT_TRUE(p.custom().isSelected());
    EXPECT_FALSE(p.previousSizes().isSelected());
    EXPECT_EQ(dialog.getNewSize(), ISize(1920, 1080));
    // Preset 3 is 1024 x 768, which reduces to 4:3 when both are divided by 256.
    p.preset(3).click();
    EXPECT_TRUE(p.previousSizes().isSelected());
    EXPECT_EQ(p.newRatio().text(), IString("4:3"));
    // Unchecking is a click too, and it selects Custom again.
    p.keepProportional().click();
    EXPECT_FALSE(p.keepProportional().isSelected());
    EXPECT_TRUE(p.custom().isSelected());
    EXPECT_EQ(dialog.getNewSize(), ISize(1920, 1080));
}

// Assistive technology's press and toggle run the dialog's own logic, as a
// click does.
TEST_F(ResizeTest, AccessibleActionsWorkAsClicks) {
    // 300 x 100 gives the Custom ratio 3:1, distinct from the 16:9 of preset 2 once it is
    // relabelled 1920 x 1080.
    setSource(300, 100);
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    p.preset(2).setText("~2  1920x1080");
    auto act = [](IWindow& control, const QString& action) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widgetOf(control));
        ASSERT_TRUE(iface && iface->actionInterface());
        // A fatal assertion inside the lambda only returns from the lambda, so the caller's later
        // checks still run.
        iface->actionInterface()->doAction(action);
    };

    act(p.preset(2), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(p.preset(2).isSelected());
    EXPECT_FALSE(p.preset(1).isSelected()) << "one preset at a time";
    EXPECT_TRUE(p.previousSizes().isSelected());
    EXPECT_EQ(p.newRatio().text(), IString("16:9"));

    act(p.keepProportional(), QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(p.keepProportional().isSelected());
    EXPECT_TRUE(p.custom().isSelected());
    EXPECT_EQ(p.newRatio().text(), IString("3:1"));

    act(p.previousSizes(), QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(p.previousSizes().isSelected());
    EXPECT_FALSE(p.custom().isSelected());
    EXPECT_EQ(p.newRatio().text(), IString("16:9"));
}

// A screen reader sets the width: Custom is selected, the new ratio follows,
// and OK gives the size it set.
TEST_F(ResizeTest, WidthSetThroughAccessibilityReachesOk) {
    // With a 640 x 480 source, a width of 100 gives 100:480, which reduces to 5:24 when both are
    // divided by 20.
    setSource(640, 480);
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    const unsigned long result = runModally(dialog, [&] {
        QAccessibleInterface* width = QAccessible::queryAccessibleInterface(widgetOf(p.width()));
        ASSERT_TRUE(width && width->valueInterface());
        width->valueInterface()->setCurrentValue(100);
        EXPECT_TRUE(p.custom().isSelected());
        EXPECT_FALSE(p.previousSizes().isSelected());
        EXPECT_EQ(p.newRatio().text(), IString("5:24"));
        // OK is pressed through its accessible action, as a screen reader would press it, ending
        // the run with 1.
        QAccessible::queryAccessibleInterface(controlWidget(dialog, 1))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    });
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(dialog.getNewSize(), ISize(100, 480));
}

TEST_F(ResizeTest, SourceBeyondTheSpinRangeOpensWithoutError) {
    // 12000 is past the spin's 9999, so the spin holds some value in range while the source ratio
    // still uses 12000:500, that is 24:1.
    setSource(12000, 500);
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    EXPECT_GE(p.width().value(), 1);
    EXPECT_LE(p.width().value(), 9999);
    EXPECT_NE(p.width().value(), 12000);
    EXPECT_EQ(p.height().value(), 500);
    EXPECT_EQ(p.sourceRatio().text(), IString("24:1"));
}

TEST_F(ResizeTest, NoSourceImageCountsAsZeroByZero) {
    // Without a source both sides count as 0, giving 0:0 and later 0.0000, while the width spin
    // still holds at least 1.
    setSource(0, 0);
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    EXPECT_EQ(p.sourceRatio().text(), IString("0:0"));
    EXPECT_GE(p.width().value(), 1);
    p.ratioButton().click();
    EXPECT_EQ(p.sourceRatio().text(), IString("0.0000"));
}

TEST_F(ResizeTest, StoredSettingsWithoutALaterKeyFailTheDialog) {
    // Previous 3 is left out, so building the dialog must throw.
    store(1, "1", false);
    EXPECT_THROW(ResizeWindow(main, profile()), IException);
    // Once the deferred deletions have run, no top-level window of the failed dialog may remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->windowTitle(), "ZELTOR - Resize");
}

TEST_F(ResizeTest, StoredKeepProportionalIsRestored) {
    // Keep Proportional stored as 1; size and new ratio come from preset 1, 1600 x 1200, which
    // reduces to 4:3.
    store(1, "1");
    ResizeWindow dialog(main, profile());
    ResizeWindowProbe p{dialog};
    EXPECT_TRUE(p.keepProportional().isSelected());
    EXPECT_FALSE(p.custom().isSelected()); // restoring it is no click
    EXPECT_EQ(p.newRatio().text(), IString("4:3"));
    EXPECT_EQ(dialog.getNewSize(), ISize(1600, 1200));
}

TEST_F(ResizeTest, MissingTemplateFailsTheDialog) {
    // A library with no resources, so the template cannot be found; the application's library is
    // reset afterwards for the later tests.
    IResourceLibrary empty("", [](std::string_view) { return std::nullopt; });
    IApplication::current().setUserResourceLibrary(&empty);
    EXPECT_THROW(ResizeWindow(main, profile()), IAccessError);
    IApplication::current().setUserResourceLibrary(nullptr);
}
