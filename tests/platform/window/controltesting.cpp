/*
 * Compiles the shared test resource script into a library and opens its dialog templates as frame
 * windows on the desktop. resources() builds the library on its first call, and every Dialog looks
 * its template up there rather than in the application's own library. control() finds a child by
 * its id under the frame's handle and returns the Qt widget behind it. Tests call showActive()
 * before sending keys or mouse input, because it waits until the window is active and then
 * delivers pending events.
 */
#include "controltesting.h"

#include "windowtesting.h"

#include "platform/window/iwindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace controltest {

const IResourceLibrary& resources() {
    // A function-local static, so the script is compiled once, on first use, and lives until the
    // program ends; the callback returns no value for any name it is given.
    static const IResourceLibrary library(R"(
        DLGTEMPLATE 50
        BEGIN
            DIALOG "Controls", 50, 10, 10, 200, 120, FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU
                PRESPARAMS PP_BACKGROUNDCOLOR, 0x00CCCCCCL
                PRESPARAMS PP_FONTNAMESIZE, "8.Helv"
            BEGIN
                CONTROL "~Alpha", 101, 5, 100, 60, 10, WC_BUTTON,
                        BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE
                CONTROL "~Beta", 102, 5, 90, 60, 10, WC_BUTTON, BS_AUTORADIOBUTTON | WS_VISIBLE
                CONTROL "~Gamma", 103, 70, 100, 60, 10, WC_BUTTON,
                        BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE
                CONTROL "~Delta", 104, 70, 90, 60, 10, WC_BUTTON, BS_AUTORADIOBUTTON | WS_VISIBLE
                CONTROL "~Keep", 105, 5, 60, 60, 10, WC_BUTTON,
                        BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE
                CONTROL "~Name:", 106, 5, 45, 30, 8, WC_STATIC,
                        SS_TEXT | DT_LEFT | DT_MNEMONIC | WS_GROUP | WS_VISIBLE
                CONTROL "", 107, 40, 45, 60, 8, WC_ENTRYFIELD,
                        ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP | WS_VISIBLE
                CONTROL "", 108, 110, 45, 60, 8, WC_ENTRYFIELD,
                        ES_MARGIN | ES_READONLY | ES_CENTER | WS_VISIBLE
                CONTROL "", 109, 140, 25, 40, 12, WC_SPINBUTTON,
                        SPBS_NUMERICONLY | SPBS_MASTER | WS_TABSTOP | WS_VISIBLE
                CONTROL "", 110, 5, 25, 130, 14, WC_SLIDER,
                        SLS_HORIZONTAL | SLS_SNAPTOINCREMENT | SLS_BUTTONSLEFT | SLS_RIBBONSTRIP |
                        WS_TABSTOP | WS_VISIBLE
                    CTLDATA 12, 0, 11, 0, 11, 0
                    PRESPARAMS PP_HILITEBACKGROUNDCOLOR, 0x0080C0A0L
                CONTROL "~OK", 1, 5, 5, 40, 14, WC_BUTTON,
                        BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE
                CONTROL "~Cancel", 2, 50, 5, 40, 14, WC_BUTTON,
                        BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE
            END
        END
        STRINGTABLE
        BEGIN
            107, "the name"
            110, "how many"
        END
    )",
                                          [](std::string_view) { return std::nullopt; },
                                          "control test");
    // Every caller gets a reference to this one library, so all Dialogs and the hover tests share
    // the same templates and strings.
    return library;
}

// The id defaults to template 50; it is looked up in resources(), and the dialog has the desktop
// as its parent and no owner.
Dialog::Dialog(unsigned long id)
    : IFrameWindow(IResourceId(id, resources()), IWindow::desktopWindow(), nullptr,
                   dialogResource) {}

// Returns the Qt widget of the direct child with this control id, found by the child's window id
// under the frame's handle.
QWidget* Dialog::control(unsigned long id) const {
    using namespace platform::window;
    return widgetOf(childWithId(handle(), id));
}

// Order matters: show before focusing, and wait for activation before pumping, so input sent
// afterwards reaches a window that is already active.
void Dialog::showActive() {
    show();
    setFocus();
    // EXPECT rather than ASSERT: a window that never becomes active fails the test, but the
    // calling test still runs on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget()));
    // Delivers the events queued by showing and activating, so they don't arrive in the middle of
    // the caller's own input.
    windowtest::pump();
}

} // namespace controltest
