#pragma once
// The widget behind a numeric spin button (WC_SPINBUTTON). Its owner hears of
// the focus coming and going, of each spin up or down, and of the end of a
// spin when the user lets go of the arrow, the key or the wheel.

#include "platform/window/qt/controlsupport.h"

#include <QSpinBox>

namespace platform::window {

class SpinButtonWidget : public QSpinBox {
public:
    SpinButtonWidget(QWidget* parent, unsigned long style);
    void setLimit(unsigned long characters);
    unsigned long limit() const { return textLimit; }
    // A change the user makes in one go (through assistive technology): the
    // owner hears of it as of a spin with the arrows and its end. A value
    // outside the range is taken as the nearest limit; no change, no word.
    void userSpinTo(int target);

protected:
    void stepBy(int steps) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void endSpin();
    bool spinning = false;
    unsigned long textLimit = 0;
};

// The template's WC_SPINBUTTON items; control data gives limit and range.
HWND createSpinButtonControl(const ControlRequest& request);

} // namespace platform::window
