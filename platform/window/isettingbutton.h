#pragma once
// A button with a state: radio buttons and check boxes.

#include "platform/window/ibutton.h"

class ISettingButton : public IButton {
public:
    // Sets the state as the program's choice: no notification is sent.
    // Selecting an auto radio button clears the others of its group.
    ISettingButton& select(Boolean selected = true);
    ISettingButton& deselect() { return select(false); }
    Boolean isSelected() const;

protected:
    ISettingButton() = default;
};
