/*
 * Wraps the dialog's push button with the given id; auto-destroy is off, so the window stays the
 * dialog's.
 */
#include "platform/window/ipushbutton.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;
using enum engine::ControlKind;

IPushButton::IPushButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    engine::onGui([&] { startHandlingEventsFor(engine::dialogControl(dialog, id, pushButton)); });
}
