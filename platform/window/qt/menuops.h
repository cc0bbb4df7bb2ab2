#pragma once
// What the menu classes do to a menu window, by handle: its items by id.
// Choosing an item posts WM_COMMAND with its id to the menu's owner. Any
// thread, as the calls of windowops.h; an unknown menu or item throws
// IInvalidRequest or IInvalidParameter.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/window/iwindowdefs.h"

namespace platform::window {

// The text may carry '~' before the mnemonic and a tab before the
// accelerator text; into the submenu with that id, or the menu itself (0).
void addMenuText(HWND menu, unsigned long id, const IString& text, unsigned long submenuId);
void addMenuSeparator(HWND menu, unsigned long submenuId);
void deleteMenuItem(HWND menu, unsigned long id);
void checkMenuItem(HWND menu, unsigned long id, bool check);
void enableMenuItem(HWND menu, unsigned long id, bool enable);
bool isMenuItemChecked(HWND menu, unsigned long id);
bool isMenuItemEnabled(HWND menu, unsigned long id);
bool containsMenuItem(HWND menu, unsigned long id);
IString menuItemText(HWND menu, unsigned long id);
void setMenuItemText(HWND menu, unsigned long id, const IString& text);

// A pop-up menu window, owned by the owner (0: none). When the menu closes
// its window is destroyed; a chosen item's command is already on its way.
HWND createPopUpMenu(HWND owner, unsigned long id, unsigned long style,
                     unsigned long extendedStyle);
// Shows the menu with its upper-left corner at the point, in the owner's
// coordinates, and returns at once.
void showPopUpMenu(HWND menu, const IPoint& at);

} // namespace platform::window
