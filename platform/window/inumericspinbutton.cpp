/*
 * Forwards spin-button calls to engine operations on the handle; INumericSpinButton wraps the
 * dialog's spin button by id and leaves its window to the dialog.
 */
#include "platform/window/inumericspinbutton.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;
using enum engine::ControlKind;

IBaseSpinButton& IBaseSpinButton::setLimit(unsigned long characters) {
    engine::setSpinLimit(handle(), characters);
    return *this;
}

unsigned long IBaseSpinButton::limit() const {
    return engine::spinLimit(handle());
}

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    // The lambda captures id and dialog by reference, so onGui has to run it before the
    // constructor returns.
    engine::onGui([&] { startHandlingEventsFor(engine::dialogControl(dialog, id, spinButton)); });
}

INumericSpinButton& INumericSpinButton::setRange(const IRange& newRange) {
    engine::setSpinRange(handle(), newRange.lowerBound(), newRange.upperBound());
    return *this;
}

IRange INumericSpinButton::range() const {
    return engine::spinRange(handle());
}

// With a range of 1 to 10, spinTo(15) leaves the value unchanged, while spinTo(15, false) shows
// 10.
INumericSpinButton& INumericSpinButton::spinTo(long newValue, Boolean validate) {
    engine::spinTo(handle(), newValue, validate);
    return *this;
}

long INumericSpinButton::value() const {
    return engine::spinValue(handle());
}
