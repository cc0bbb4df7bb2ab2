#pragma once
// Hover help: while the mouse pointer rests on a window inside the windows
// the handler is attached to, its fly text shows the string resource whose id
// is that window's id. A window without such a string shows none. The first
// text comes after the initial delay; moving on to another window while a
// text shows changes it after the delay. Times in milliseconds.

#include "platform/window/ihandler.h"

#include <memory>

class IFlyText;

namespace platform::window {
class FlyOverHelp;
}

class IFlyOverHelpHandler : public IHandler {
public:
    explicit IFlyOverHelpHandler(IFlyText* flyText = nullptr, unsigned long initialDelay = 1000,
                                 unsigned long delay = 500);
    ~IFlyOverHelpHandler() override;

    unsigned long initialDelayTime() const;
    unsigned long delayTime() const;

    IFlyOverHelpHandler& handleEventsFor(IWindow* window) override;
    IFlyOverHelpHandler& stopHandlingEventsFor(IWindow* window) override;
    // Hover help watches the pointer and handles no message.
    Boolean dispatchHandlerEvent(IEvent& event) override;

private:
    std::unique_ptr<platform::window::FlyOverHelp> help;
};
