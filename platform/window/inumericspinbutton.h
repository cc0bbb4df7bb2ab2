#pragma once
// Spin buttons: a field with arrows that step its value. The owner's
// ISpinHandler hears of each step and of the end of a spin, its
// IFocusHandler of the focus coming and going.

#include "platform/base/igeometry.h"
#include "platform/window/iwindow.h"

class IBaseSpinButton : public IWindow {
public:
    // The most characters the user can type.
    IBaseSpinButton& setLimit(unsigned long characters);
    unsigned long limit() const;

protected:
    IBaseSpinButton() = default;
};

class INumericSpinButton : public IBaseSpinButton {
public:
    // Wraps the spin button with the id that the dialog's template made; the
    // window stays the dialog's.
    INumericSpinButton(unsigned long id, IWindow* dialog);

    // The value is brought into the new range.
    INumericSpinButton& setRange(const IRange& range);
    IRange range() const;
    // Shows the value without notifying the owner. A value outside the range
    // is refused and the present value stays; without validate it is brought
    // into the range instead.
    INumericSpinButton& spinTo(long value, Boolean validate = true);
    long value() const;
};
