/*
 * Makes the fly-text window on the GUI thread, owned by the handle of the given window.
 */
#include "platform/window/iflytext.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;

IFlyText::IFlyText(unsigned long id, IWindow* owner) {
    engine::onGui(
        [&] { startHandlingEventsFor(engine::createFlyText(id, engine::handleOf(owner))); });
}
