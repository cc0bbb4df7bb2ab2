#pragma once
// A radio button: one of a group, of which an auto radio button keeps one
// selected as the user clicks.

#include "platform/window/isettingbutton.h"

class IRadioButton : public ISettingButton {
public:
    // Wraps the radio button with the id that the dialog's template made;
    // the window stays the dialog's.
    IRadioButton(unsigned long id, IWindow* dialog);
};
