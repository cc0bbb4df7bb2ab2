/*
 * Wraps a dialog's slider control by id and reads or moves its arm through engine calls on the
 * handle; ISlider adds no behaviour.
 */
#include "platform/window/islider.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;
using enum engine::ControlKind;

IProgressIndicator::IProgressIndicator(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    engine::onGui([&] { startHandlingEventsFor(engine::dialogControl(dialog, id, slider)); });
}

unsigned long IProgressIndicator::armTickOffset() const {
    return engine::armTick(handle());
}

IProgressIndicator& IProgressIndicator::moveArmToTick(unsigned long tick) {
    engine::moveArmToTick(handle(), tick);
    return *this;
}

unsigned long IProgressIndicator::numberOfTicks() const {
    return engine::tickCount(handle());
}

// Reuses the base constructor, so an ISlider wraps the same slider kind of control as an
// IProgressIndicator.
ISlider::ISlider(unsigned long id, IWindow* dialog) : IProgressIndicator(id, dialog) {}
