#pragma once
// Menus: the frame's menu bar and pop-up menus. Choosing an item sends
// WM_COMMAND with its id to the menu's owner.

#include "platform/window/iwindow.h"

class IFrameWindow;

class IMenu : public IWindow {
public:
    using Style = IStyle<IMenu>;
    static constexpr Style classDefaultStyle{0};
    static Style defaultStyle() { return classDefaultStyle; }

    ~IMenu() override;

    // The text may carry '~' before the mnemonic and a tab before the
    // accelerator text.
    IMenu& addText(unsigned long itemId, const char* text, unsigned long intoSubmenuId = 0);
    IMenu& addSeparator(unsigned long intoSubmenuId = 0);
    IMenu& deleteItem(unsigned long itemId);

    IMenu& checkItem(unsigned long itemId, Boolean check = true);
    IMenu& uncheckItem(unsigned long itemId) { return checkItem(itemId, false); }
    IMenu& enableItem(unsigned long itemId, Boolean enable = true);
    IMenu& disableItem(unsigned long itemId) { return enableItem(itemId, false); }
    Boolean isItemChecked(unsigned long itemId) const;
    Boolean isItemEnabled(unsigned long itemId) const;
    Boolean containsItem(unsigned long itemId) const;
    IString itemText(unsigned long itemId) const;
    IMenu& setItemText(unsigned long itemId, const char* text);

protected:
    IMenu();
};

class IMenuBar : public IMenu {
public:
    using Style = IStyle<IMenuBar>;
    // wrapper: wrap the menu the frame already has.
    static constexpr Style wrapper{0, 1};

    IMenuBar(IFrameWindow* frame, const Style& style = wrapper);
    ~IMenuBar() override;
};

class IPopUpMenu : public IMenu {
public:
    IPopUpMenu(IWindow* owner, unsigned long windowId = 0,
               const IMenu::Style& style = IMenu::defaultStyle());
    ~IPopUpMenu() override;

    using IWindow::show;
    // Shows the menu with its upper-left corner at the point, in the owner's
    // coordinates, and returns at once. When the menu closes its window is
    // destroyed (and the object deleted, when auto-delete is on).
    IPopUpMenu& show(const IPoint& position);
};
