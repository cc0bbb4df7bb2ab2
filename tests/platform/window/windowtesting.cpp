/*
 * Sets up what the window tests share. It builds one resource library from script text and gives
 * helpers that run the user-interface thread's event queue, either for a fixed number of rounds or
 * until a condition holds. It also builds a child window by wrapping a QWidget and registering it
 * under a handle, and a frame made from resource id 1. TestFrame's destructor reports its end
 * through an optional flag.
 */
#include "windowtesting.h"

#include "platform/window/guithread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace windowtest {

const IResourceLibrary& resources() {
    // Built once, on the first call, from resource script text. The same object is returned on
    // every call after that.
    static const IResourceLibrary library(R"(
        MENU 10
        BEGIN
            SUBMENU "~File", 0
            BEGIN
                MENUITEM "~Open...\tAlt+O", 1118
                MENUITEM "~Save\tAlt+S", 1119
            END
            SUBMENU "~Display", 0
            BEGIN
                MENUITEM "~Horizontal\tAlt+H", 1107
                MENUITEM "~Vertical\tAlt+V", 1108, MIS_TEXT, MIA_CHECKED
                MENUITEM "~About...\tF12", 1121
            END
        END
        ACCELTABLE 10
        BEGIN
            "O", 1118, CHAR, ALT
            "o", 1118, CHAR, ALT
            "S", 1119, CHAR, ALT
            "s", 1119, CHAR, ALT
            "D", 1116, CHAR, ALT
            "d", 1116, CHAR, ALT
            "C", 1117, CHAR, CONTROL
            "c", 1117, CHAR, CONTROL
            "9", 1111, CHAR, CONTROL
            VK_F12, 1121, VIRTUALKEY
        END
        DLGTEMPLATE 20
        BEGIN
            DIALOG "Options", 20, 10, 20, 100, 60, FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU
                PRESPARAMS PP_BACKGROUNDCOLOR, 0x00CCCCCCL
                PRESPARAMS PP_FONTNAMESIZE, "8.Helv"
            BEGIN
                CONTROL "Bottom", 30, 0, 0, 40, 10, WC_STATIC, SS_TEXT | WS_VISIBLE
                CONTROL "Top", 31, 0, 50, 40, 10, WC_STATIC, SS_TEXT | WS_VISIBLE
                    PRESPARAMS PP_FOREGROUNDCOLOR, 0x000000B4L
                CONTROL "~Reload", 1, 50, 0, 40, 14, WC_BUTTON,
                        BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE
            END
        END
        DLGTEMPLATE 21
        BEGIN
            DIALOG "Near the pointer", 21, -20, -10, 40, 20,
                    WS_VISIBLE | FS_DLGBORDER | FS_MOUSEALIGN, FCF_TITLEBAR | FCF_SYSMENU
            BEGIN
            END
        END
        STRINGTABLE
        BEGIN
            30, "a hover text"
        END
    )",
                                          [](std::string_view) { return std::nullopt; },
                                          "window test");
    return library;
}

void pump() {
    // Three rounds, so that events posted while earlier ones were handled, such as deletions that
    // follow a close, also run.
    for (int i = 0; i < 3; ++i)
        platform::processPendingEvents();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the time is, so a condition that already holds returns true
    // even with a limit of 0.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        platform::processPendingEvents();
        // Sleeps 1 ms between rounds so the loop does not spin at full speed while another thread
        // works.
        QThread::msleep(1);
    }
    return true;
}

TestWindow::TestWindow(IWindow* parent, IWindow* owner, unsigned long id, WindowClass windowClass) {
    using namespace platform::window;
    // The widget goes under whatever widget the parent's handle gives children, not straight under
    // the parent's own widget.
    auto* w = new QWidget(childParentWidget(parent->handle()));
    // Registered with an owner handle of 0 when there is no owner. Event handling starts only
    // after registration has given the window a handle.
    startHandlingEventsFor(registerWindow(
        w, {id, parent->handle(), owner ? owner->handle() : 0, windowClass, WS_VISIBLE}));
}

TestFrame::TestFrame(const Style& style)
    : IFrameWindow(IResourceId(1, resources()), nullptr, nullptr, IRectangle(100, 100, 400, 300),
                   style, "Test frame") {}

TestFrame::~TestFrame() {
    // Sets the flag only when a test has supplied one.
    if (deleted)
        *deleted = true;
}

} // namespace windowtest
