#pragma once
// A handler sees the events of the windows it is attached to, before the
// windows' default procedures. The last attached is asked first; a disabled
// handler is skipped; the first that returns true ends the dispatch.

#include "platform/base/istring.h"

#include <vector>

class IEvent;
class IWindow;

class IHandler {
public:
    IHandler();
    virtual ~IHandler(); // detaches itself from every window it still handles
    IHandler(const IHandler&) = delete;
    IHandler& operator=(const IHandler&) = delete;

    virtual IString asString() const;
    virtual IString asDebugInfo() const;
    virtual IHandler& enable(Boolean enable = true);
    virtual IHandler& disable();
    Boolean isEnabled() const { return enabled; }

    virtual IHandler& handleEventsFor(IWindow* window);
    virtual IHandler& stopHandlingEventsFor(IWindow* window);

    // Returns true when the event counts as handled.
    virtual Boolean dispatchHandlerEvent(IEvent& event) = 0;
    // The window's default processing, for a handler that wants it first.
    virtual Boolean defaultProcedure(IEvent& event);

private:
    friend class IWindow;
    Boolean enabled = true;
    std::vector<IWindow*> windows;
};
