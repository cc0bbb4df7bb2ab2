#pragma once
// A check box: selected or not.

#include "platform/window/isettingbutton.h"

class ICheckBox : public ISettingButton {
public:
    // Wraps the check box with the id that the dialog's template made; the
    // window stays the dialog's.
    ICheckBox(unsigned long id, IWindow* dialog);
};
