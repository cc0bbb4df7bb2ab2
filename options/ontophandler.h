#pragma once
// Keeps a frame window on top: whenever another window comes up over it, the
// frame is raised again, without being moved, resized or activated.

#include "platform/window/ihandler.h"

class IEvent;
class IWindow;

class OnTopHandler : public IHandler {
public:
    OnTopHandler();
    ~OnTopHandler() override; // stays attached and notified: the window's end stops both

    // Frames only; any other window is left alone.
    OnTopHandler& handleEventsFor(IWindow* window) override;
    OnTopHandler& stopHandlingEventsFor(IWindow* window) override;

    // Never consumes an event: the window's other handlers and its default
    // processing see every one.
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean visibleRegionEnabled(IEvent& event);
};
