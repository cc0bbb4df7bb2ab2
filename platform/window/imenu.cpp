/*
 * Gives menus an object face: each IMenu member forwards to a menu operation on the menu's handle
 * and returns the menu for chaining. IMenuBar wraps the frame's existing menu bar, and IPopUpMenu
 * creates a new pop-up. Both attach themselves inside onGui while they are being constructed, so
 * the handle exists before any other member is used.
 */
#include "platform/window/imenu.h"

#include "platform/window/iframewindow.h"
#include "platform/window/qt/frameops.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menuops.h"

namespace engine = platform::window;

IMenu::IMenu() = default;
IMenu::~IMenu() = default;

IMenu& IMenu::addText(unsigned long itemId, const char* text, unsigned long intoSubmenuId) {
    engine::addMenuText(handle(), itemId, text, intoSubmenuId);
    return *this;
}

IMenu& IMenu::addSeparator(unsigned long intoSubmenuId) {
    engine::addMenuSeparator(handle(), intoSubmenuId);
    return *this;
}

IMenu& IMenu::deleteItem(unsigned long itemId) {
    engine::deleteMenuItem(handle(), itemId);
    return *this;
}

IMenu& IMenu::checkItem(unsigned long itemId, Boolean check) {
    engine::checkMenuItem(handle(), itemId, check);
    return *this;
}

IMenu& IMenu::enableItem(unsigned long itemId, Boolean enable) {
    engine::enableMenuItem(handle(), itemId, enable);
    return *this;
}

Boolean IMenu::isItemChecked(unsigned long itemId) const {
    return engine::isMenuItemChecked(handle(), itemId);
}

Boolean IMenu::isItemEnabled(unsigned long itemId) const {
    return engine::isMenuItemEnabled(handle(), itemId);
}

Boolean IMenu::containsItem(unsigned long itemId) const {
    return engine::containsMenuItem(handle(), itemId);
}

IString IMenu::itemText(unsigned long itemId) const {
    return engine::menuItemText(handle(), itemId);
}

IMenu& IMenu::setItemText(unsigned long itemId, const char* text) {
    engine::setMenuItemText(handle(), itemId, text);
    return *this;
}

// The style is never read, so the frame's menu bar is always wrapped; a null frame passes handle
// 0.
IMenuBar::IMenuBar(IFrameWindow* frame, const Style&) {
    engine::onGui([&] { startHandlingEventsFor(engine::menuBarOf(frame ? frame->handle() : 0)); });
    // The menu belongs to the frame and goes with it.
    setAutoDestroyWindow(false);
}

IMenuBar::~IMenuBar() = default;

// A null owner passes handle 0, and the style's basic and extended bits go to the engine
// separately.
IPopUpMenu::IPopUpMenu(IWindow* owner, unsigned long windowId, const IMenu::Style& style) {
    engine::onGui([&] {
        startHandlingEventsFor(engine::createPopUpMenu(owner ? owner->handle() : 0, windowId,
                                                       style.asUnsignedLong(),
                                                       style.asExtendedUnsignedLong()));
    });
}

IPopUpMenu::~IPopUpMenu() = default;

// The call returns without waiting for a choice; the chosen item arrives later as WM_COMMAND to
// the owner.
IPopUpMenu& IPopUpMenu::show(const IPoint& position) {
    engine::showPopUpMenu(handle(), position);
    return *this;
}
