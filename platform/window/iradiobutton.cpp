/*
 * Wraps the dialog's radio button by id, passing the dialog's handle to the engine and leaving the
 * window to the dialog.
 */
#include "platform/window/iradiobutton.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;

IRadioButton::IRadioButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    engine::onGui([&] {
        startHandlingEventsFor(
            engine::dialogControl(engine::handleOf(dialog), id, engine::ControlKind::radioButton));
    });
}
