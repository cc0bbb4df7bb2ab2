#pragma once
// A push button: a click sends WM_COMMAND with its id to its owner.

#include "platform/window/ibutton.h"

class IPushButton : public IButton {
public:
    // Wraps the push button with the id that the dialog's template made; the
    // window stays the dialog's.
    IPushButton(unsigned long id, IWindow* dialog);
};
