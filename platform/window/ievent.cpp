// The views of a message that handlers are given.

#include "platform/window/ievent.h"

#include "platform/window/iwindow.h"
#include "platform/window/qt/windowops.h"

// Looks up the wrapper for the current handle, which the dispatcher changes while a notification
// travels on to the owner.
IWindow* IEvent::window() const {
    return IWindow::windowWithHandle(current);
}

IWindow* IEvent::controlWindow() const {
    return IWindow::windowWithHandle(control);
}

// The low 16 bits of parameter 2 name the source; any code not listed here gives unknown.
ICommandEvent::Source ICommandEvent::source() const {
    switch (parameter2().number1()) {
    case CMDSRC_PUSHBUTTON:
        return pushButton;
    case CMDSRC_MENU:
        return menu;
    case CMDSRC_ACCELERATOR:
        return accelerator;
    case CMDSRC_FONTDLG:
        return fontDialog;
    case CMDSRC_FILEDLG:
        return fileDialog;
    case CMDSRC_OTHER:
        return other;
    }
    return unknown;
}

// Asks the engine for the class of the control that sent the message, which need not be the window
// handling it now.
unsigned long IControlEvent::controlClass() const {
    return platform::window::windowClassOf(controlHandle());
}
