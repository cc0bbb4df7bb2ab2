#pragma once
// What the window engine asks of the object that wraps a window: to take a
// message through its handlers, and to hear that its window is gone. The
// handle table keeps a pointer to this and knows nothing else of the class
// library, the way the graphics layer draws through platform::Painter.

#include "platform/base/igeometry.h"

class IEvent;

namespace platform::window {

class WindowObject {
public:
    virtual ~WindowObject() = default;

    // The handlers, last attached first, then the default procedure.
    virtual void dispatch(IEvent& event) = 0;
    // The handlers only; true when one of them handled the event.
    virtual bool dispatchToHandlers(IEvent& event) = 0;
    // The platform window is destroyed: the object forgets its handle and,
    // when it is to, deletes itself.
    virtual void windowGone() = 0;
    // The size the window needs at least, as a canvas lays it out.
    virtual ISize minimumSize() const = 0;
};

} // namespace platform::window
