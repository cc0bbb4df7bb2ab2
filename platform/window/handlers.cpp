/*
 * Base event dispatch for handlers. IHandler keeps the windows it is attached to and detaches from
 * each on destruction. Each subclass's dispatchHandlerEvent matches an event id, or a WM_CONTROL
 * notification from a given window class, wraps the event in a typed event, calls a virtual hook
 * and copies the typed result back. Every hook here returns false, so a handler that overrides
 * none handles nothing.
 */
#include "platform/window/icommandhandler.h"
#include "platform/window/icontrolhandlers.h"
#include "platform/window/ihandler.h"
#include "platform/window/imenuhandler.h"
#include "platform/window/iwindow.h"

#include <algorithm>

IHandler::IHandler() = default;

// handleEventsFor and stopHandlingEventsFor keep this list in step with each window's handler
// list, which lets this loop detach from every window still attached.
IHandler::~IHandler() {
    for (IWindow* window : windows)
        window->removeHandler(this);
}

IString IHandler::asString() const {
    return "IHandler";
}

IString IHandler::asDebugInfo() const {
    return IString("IHandler(") + (enabled ? "enabled" : "disabled") + ")";
}

// Returns *this so calls chain, e.g. handler.enable(false).handleEventsFor(window).
IHandler& IHandler::enable(Boolean enable) {
    enabled = enable;
    return *this;
}

IHandler& IHandler::disable() {
    return enable(false);
}

// A null window, or one already in the list, is ignored, so this never adds the handler to the
// same window twice.
IHandler& IHandler::handleEventsFor(IWindow* window) {
    if (window && std::find(windows.begin(), windows.end(), window) == windows.end()) {
        window->addHandler(this);
        windows.push_back(window);
    }
    return *this;
}

// Calls removeHandler even for a window this handler was never attached to, and erases every copy
// of that window from the list.
IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
    if (window) {
        window->removeHandler(this);
        windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    }
    return *this;
}

// Returns false when the event has no window.
Boolean IHandler::defaultProcedure(IEvent& event) {
    IWindow* window = event.window();
    return window && window->defaultProcedure(event);
}

namespace {
// Runs a callback on a typed copy of the event and hands its result back.
template <class TypedEvent, class Callback> Boolean call(IEvent& event, Callback&& callback) {
    TypedEvent typed(event);
    Boolean handled = callback(typed);
    // The result is copied back whether or not the callback handled the event.
    event.setResult(typed.result());
    return handled;
}
} // namespace

Boolean ICommandHandler::dispatchHandlerEvent(IEvent& event) {
    switch (event.eventId()) {
    case WM_COMMAND:
        return call<ICommandEvent>(event, [this](ICommandEvent& e) { return command(e); });
    case WM_SYSCOMMAND:
        return call<ICommandEvent>(event, [this](ICommandEvent& e) { return systemCommand(e); });
    }
    // Any other event id returns false without calling a hook.
    return false;
}

Boolean ICommandHandler::command(ICommandEvent&) {
    return false;
}
Boolean ICommandHandler::systemCommand(ICommandEvent&) {
    return false;
}

Boolean IMenuHandler::dispatchHandlerEvent(IEvent& event) {
    if (event.eventId() != WM_CONTEXTMENU)
        return false;
    return call<IMenuEvent>(event, [this](IMenuEvent& e) { return makePopUpMenu(e); });
}

Boolean IMenuHandler::makePopUpMenu(IMenuEvent&) {
    return false;
}

namespace {
// The id is checked before IControlEvent is built, so other events are never read as control
// notifications.
bool isNotification(const IEvent& event, unsigned long windowClass, unsigned short code) {
    if (event.eventId() != WM_CONTROL)
        return false;
    IControlEvent control(event);
    return control.controlClass() == windowClass && control.notifyCode() == code;
}
} // namespace

// BN_CLICKED and LN_SELECT go to selected, BN_DBLCLICKED and LN_ENTER go to enter, and any other
// notification returns false.
Boolean ISelectHandler::dispatchHandlerEvent(IEvent& event) {
    if (isNotification(event, WC_BUTTON, BN_CLICKED) ||
        isNotification(event, WC_LISTBOX, LN_SELECT))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return selected(e); });
    if (isNotification(event, WC_BUTTON, BN_DBLCLICKED) ||
        isNotification(event, WC_LISTBOX, LN_ENTER))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return enter(e); });
    return false;
}

Boolean ISelectHandler::selected(IControlEvent&) {
    return false;
}
Boolean ISelectHandler::enter(IControlEvent&) {
    return false;
}

// The same four classes are checked for their set-focus and kill-focus codes; a notification from
// any other class returns false.
Boolean IFocusHandler::dispatchHandlerEvent(IEvent& event) {
    if (isNotification(event, WC_ENTRYFIELD, EN_SETFOCUS) ||
        isNotification(event, WC_SPINBUTTON, SPBN_SETFOCUS) ||
        isNotification(event, WC_SLIDER, SLN_SETFOCUS) ||
        isNotification(event, WC_LISTBOX, LN_SETFOCUS))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return gotFocus(e); });
    if (isNotification(event, WC_ENTRYFIELD, EN_KILLFOCUS) ||
        isNotification(event, WC_SPINBUTTON, SPBN_KILLFOCUS) ||
        isNotification(event, WC_SLIDER, SLN_KILLFOCUS) ||
        isNotification(event, WC_LISTBOX, LN_KILLFOCUS))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return lostFocus(e); });
    return false;
}

Boolean IFocusHandler::gotFocus(IControlEvent&) {
    return false;
}
Boolean IFocusHandler::lostFocus(IControlEvent&) {
    return false;
}

// Each spin code goes to its own hook, and other spin notifications return false.
Boolean ISpinHandler::dispatchHandlerEvent(IEvent& event) {
    if (isNotification(event, WC_SPINBUTTON, SPBN_UPARROW))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return arrowUp(e); });
    if (isNotification(event, WC_SPINBUTTON, SPBN_DOWNARROW))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return arrowDown(e); });
    if (isNotification(event, WC_SPINBUTTON, SPBN_ENDSPIN))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return spinEnded(e); });
    return false;
}

Boolean ISpinHandler::arrowUp(IControlEvent&) {
    return false;
}
Boolean ISpinHandler::arrowDown(IControlEvent&) {
    return false;
}
Boolean ISpinHandler::spinEnded(IControlEvent&) {
    return false;
}

// SLN_CHANGE goes to positionChanged and SLN_SLIDERTRACK to moving.
Boolean ISliderArmHandler::dispatchHandlerEvent(IEvent& event) {
    if (isNotification(event, WC_SLIDER, SLN_CHANGE))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return positionChanged(e); });
    if (isNotification(event, WC_SLIDER, SLN_SLIDERTRACK))
        return call<IControlEvent>(event, [this](IControlEvent& e) { return moving(e); });
    return false;
}

Boolean ISliderArmHandler::positionChanged(IControlEvent&) {
    return false;
}
Boolean ISliderArmHandler::moving(IControlEvent&) {
    return false;
}
