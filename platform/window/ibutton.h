#pragma once
// A button: a push button, radio button or check box.

#include "platform/window/itextcontrol.h"

class IButton : public ITextControl {
public:
    // Presses the button as the user would: a push button sends its command
    // to its owner; a radio button becomes the selected one of its group and
    // a check box changes its state, and either notifies its owner.
    IButton& click();

protected:
    IButton() = default;
};
