// The views of a message that handlers are given.

#include "platform/window/ievent.h"

#include "platform/window/iwindow.h"
#include "platform/window/qt/windowbridge.h"

IEvent::IEvent(HWND window, unsigned long eventId, MPARAM parameter1, MPARAM parameter2)
    : current(window), control(window), id(eventId), mp1(parameter1), mp2(parameter2) {}

IEvent::~IEvent() = default;

IWindow* IEvent::window() const {
    return IWindow::windowWithHandle(current);
}

IWindow* IEvent::controlWindow() const {
    return IWindow::windowWithHandle(control);
}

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

unsigned long IControlEvent::controlClass() const {
    platform::window::WindowRecord* rec = platform::window::record(controlHandle());
    return rec ? rec->windowClass : WC_OTHER;
}
