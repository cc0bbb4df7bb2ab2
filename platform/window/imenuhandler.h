#pragma once
// The request for a pop-up menu (WM_CONTEXTMENU) over a window: the right
// mouse button or the keyboard's menu key.

#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"

class IMenuHandler : public IHandler {
public:
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean makePopUpMenu(IMenuEvent& event);
};
