#pragma once
// Handlers of control notifications (WM_CONTROL). Each one reacts to the
// notification codes of the window classes it knows. Attached to a control
// it sees that control's notifications; attached to the owner (a dialog
// frame) it sees those of all the owner's controls.

#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"

// A button clicked (radio, check box) or a list item chosen; enter: a
// double click or Enter.
class ISelectHandler : public IHandler {
public:
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean selected(IControlEvent& event);
    virtual Boolean enter(IControlEvent& event);
};

// A control gained or lost the input focus.
class IFocusHandler : public IHandler {
public:
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean gotFocus(IControlEvent& event);
    virtual Boolean lostFocus(IControlEvent& event);
};

// A spin button's arrows.
class ISpinHandler : public IHandler {
public:
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean arrowUp(IControlEvent& event);
    virtual Boolean arrowDown(IControlEvent& event);
    virtual Boolean spinEnded(IControlEvent& event);
};

// A slider's arm: come to rest at a new position, or being dragged.
class ISliderArmHandler : public IHandler {
public:
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean positionChanged(IControlEvent& event);
    virtual Boolean moving(IControlEvent& event);
};
