#pragma once
// The push buttons every option window has: "Rel~oad" (1) stores the
// window's settings in the profile, Cancel (2) and Esc close the window.

#include "platform/window/ievent.h"

namespace optionbuttons {

inline constexpr unsigned long idReload = 1;
inline constexpr unsigned long idCancel = 2;

// The window's command for either button: true when it was one of them, and
// the event's result says the same.
template <class OptionWindow> Boolean command(OptionWindow& window, ICommandEvent& event) {
    Boolean handled = true;
    switch (event.commandId()) {
    case idReload:
        window.saveSettings();
        break;
    case idCancel:
        window.close();
        break;
    default:
        handled = false;
    }
    event.setResult(handled);
    return handled;
}

} // namespace optionbuttons
