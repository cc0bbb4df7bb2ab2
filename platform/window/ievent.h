#pragma once
// A message on its way through a window's handlers, and the views of it that
// the handlers are given: commands, control notifications, pop-up requests.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/window/iwindowdefs.h"

class IWindow;

class IEventParameter {
public:
    IEventParameter(MPARAM mp = nullptr) : value(mp) {}
    unsigned short number1() const { return SHORT1FROMMP(value); }
    unsigned short number2() const { return SHORT2FROMMP(value); }
    unsigned long asUnsignedLong() const { return LONGFROMMP(value); }
    operator MPARAM() const { return value; }

private:
    MPARAM value;
};

class IEvent {
public:
    IEvent(HWND window, unsigned long eventId, MPARAM parameter1 = nullptr,
           MPARAM parameter2 = nullptr)
        : current(window), control(window), id(eventId), mp1(parameter1), mp2(parameter2) {}
    virtual ~IEvent() = default;
    IEvent(const IEvent&) = default;
    IEvent& operator=(const IEvent&) = default;

    unsigned long eventId() const { return id; }
    IEventParameter parameter1() const { return mp1; }
    IEventParameter parameter2() const { return mp2; }

    // The window whose handlers see the event now; a notification passed on
    // to a control's owner is dispatched to the owner.
    HWND handle() const { return current; }
    IWindow* window() const;
    // The window the message was sent to (for a notification: the control).
    HWND controlHandle() const { return control; }
    IWindow* controlWindow() const;

    IEvent& setResult(MRESULT value) {
        res = value;
        return *this;
    }
    IEvent& setResult(unsigned long value) { return setResult(MRFROMLONG(value)); }
    IEvent& setResult(bool value) { return setResult(MRFROMLONG(value ? 1 : 0)); }
    IEvent& setResult(int value) {
        return setResult(MRFROMLONG(static_cast<unsigned long>(value)));
    }
    MRESULT result() const { return res; }
    unsigned long resultAsLong() const { return LONGFROMMR(res); }

    // Used by the dispatcher when a message travels on to another window.
    IEvent& setHandle(HWND window) {
        current = window;
        return *this;
    }

private:
    HWND current;
    HWND control;
    unsigned long id;
    MPARAM mp1;
    MPARAM mp2;
    MRESULT res = nullptr;
};

// WM_COMMAND and WM_SYSCOMMAND: the command id and where it came from.
class ICommandEvent : public IEvent {
public:
    enum Source { unknown, pushButton, menu, accelerator, fontDialog, fileDialog, other };
    explicit ICommandEvent(const IEvent& event) : IEvent(event) {}
    unsigned long commandId() const { return parameter1().number1(); }
    Source source() const;
    Boolean isFromMouse() const { return parameter2().number2() != 0; }
};

// WM_CONTROL: a control's notification, as its owner receives it.
class IControlEvent : public IEvent {
public:
    explicit IControlEvent(const IEvent& event) : IEvent(event) {}
    unsigned long controlId() const { return parameter1().number1(); }
    unsigned long notifyCode() const { return parameter1().number2(); }
    // The window class of the control that sent it (WC_BUTTON, ...).
    unsigned long controlClass() const;
};

// WM_CONTEXTMENU: a request for a pop-up menu over a window.
class IMenuEvent : public IEvent {
public:
    explicit IMenuEvent(const IEvent& event) : IEvent(event) {}
    // Where the mouse pointer was, in the window's coordinates.
    IPoint mousePosition() const {
        return IPoint(static_cast<short>(parameter1().number1()),
                      static_cast<short>(parameter1().number2()));
    }
    Boolean isFromMouse() const { return parameter2().number1() == 0; }
};
