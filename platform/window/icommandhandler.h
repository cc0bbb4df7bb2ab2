#pragma once
// Commands from menus, accelerators and push buttons (WM_COMMAND) and from
// the system menu (WM_SYSCOMMAND).

#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"

class ICommandHandler : public IHandler {
public:
    Boolean dispatchHandlerEvent(IEvent& event) override;

protected:
    virtual Boolean command(ICommandEvent& event);
    virtual Boolean systemCommand(ICommandEvent& event);
};
