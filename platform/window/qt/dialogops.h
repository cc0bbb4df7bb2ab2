#pragma once
// The system's own modal dialogs: the message box and the file dialog. Both
// block the program's other windows while they are up, and give the focus
// back to the window that had it. Any thread.

#include "platform/base/istring.h"
#include "platform/window/imessageboxdefs.h"
#include "platform/window/iwindowdefs.h"

#include <vector>

namespace platform::window {

// A message box over the owner's window (0: none). The style holds the
// buttons in the low nibble, the icon in the next, then the default button;
// 0x2000 adds a Help button. Closed without a button, it answers as its
// Cancel button, else as its first.
messagebox::Response showMessageBox(HWND owner, const IString& title, const IString& text,
                                    unsigned long style);

// An Open dialog over the owner's window (0: none). The initial name is a
// directory and a name or patterns ("dir/*.jpg;*.gif"), which match in any
// letter case. Returns the full paths chosen; none when cancelled.
std::vector<IString> chooseFiles(HWND owner, const IString& title, const IString& okText,
                                 const IString& initialName);

} // namespace platform::window
