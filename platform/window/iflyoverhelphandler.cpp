/*
 * Links the handler's list of windows to an engine object that watches the pointer and shows
 * texts. Attaching or detaching a window also starts or stops the watch on its handle. Texts are
 * looked up by window id in the application's user resources.
 */
#include "platform/window/iflyoverhelphandler.h"

#include "platform/base/iexception.h"
#include "platform/resources/iresource.h"
#include "platform/window/classsupport.h"
#include "platform/window/iapplication.h"
#include "platform/window/iflytext.h"
#include "platform/window/qt/flyoverhelp.h"

namespace engine = platform::window;

namespace {
// The string resource whose id is the window's.
std::optional<IString> hoverText(unsigned long id) {
    // Any IException from the lookup becomes no text, so a lookup that fails shows nothing and
    // does not pass the exception into the hover code.
    try {
        return IApplication::current().userResourceLibrary().tryToLoadString(id);
    } catch (const IException&) {
        return std::nullopt; // no resources, no hover texts
    }
}
} // namespace

IFlyOverHelpHandler::IFlyOverHelpHandler(IFlyText* flyText, unsigned long initialDelay,
                                         unsigned long delay)
    : help(std::make_unique<engine::FlyOverHelp>(engine::handleOf(flyText), hoverText, initialDelay,
                                                 delay)) {}

IFlyOverHelpHandler::~IFlyOverHelpHandler() = default;

unsigned long IFlyOverHelpHandler::initialDelayTime() const {
    return help->initialDelay();
}

unsigned long IFlyOverHelpHandler::delayTime() const {
    return help->delay();
}

IFlyOverHelpHandler& IFlyOverHelpHandler::handleEventsFor(IWindow* window) {
    IHandler::handleEventsFor(window);
    // A null window still goes to the base class but is not watched.
    if (window)
        help->watch(window->handle());
    return *this;
}

IFlyOverHelpHandler& IFlyOverHelpHandler::stopHandlingEventsFor(IWindow* window) {
    IHandler::stopHandlingEventsFor(window);
    if (window)
        help->stopWatching(window->handle());
    return *this;
}

Boolean IFlyOverHelpHandler::dispatchHandlerEvent(IEvent&) {
    return false;
}
