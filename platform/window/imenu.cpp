#include "platform/window/imenu.h"

#include "platform/base/iexception.h"
#include "platform/window/iframewindow.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menustate.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

using namespace platform::window;

namespace {
MenuState& stateOf(HWND menu) {
    WindowRecord* rec = record(menu);
    if (!rec || !rec->menu)
        throw IInvalidRequest("The menu window does not exist.");
    return *rec->menu;
}

QAction* itemOf(HWND menu, unsigned long id) {
    QAction* action = stateOf(menu).item(id);
    if (!action)
        throw IInvalidParameter(IString("The menu has no item ") + IString(id) + ".");
    return action;
}
} // namespace

IMenu::IMenu() = default;
IMenu::~IMenu() = default;

IMenu& IMenu::addText(unsigned long itemId, const char* text, unsigned long intoSubmenuId) {
    onGui([&] {
        stateOf(handle()).addText(widgetOf(handle()), handle(), itemId, text, intoSubmenuId);
    });
    return *this;
}

IMenu& IMenu::addSeparator(unsigned long intoSubmenuId) {
    onGui([&] { stateOf(handle()).addSeparator(widgetOf(handle()), intoSubmenuId); });
    return *this;
}

IMenu& IMenu::deleteItem(unsigned long itemId) {
    onGui([&] {
        MenuState& state = stateOf(handle());
        delete itemOf(handle(), itemId);
        state.items.erase(itemId);
    });
    return *this;
}

IMenu& IMenu::checkItem(unsigned long itemId, Boolean check) {
    onGui([&] {
        QAction* action = itemOf(handle(), itemId);
        action->setCheckable(true);
        action->setChecked(check);
    });
    return *this;
}

IMenu& IMenu::enableItem(unsigned long itemId, Boolean enable) {
    onGui([&] { itemOf(handle(), itemId)->setEnabled(enable); });
    return *this;
}

Boolean IMenu::isItemChecked(unsigned long itemId) const {
    return onGui([&] { return itemOf(handle(), itemId)->isChecked(); });
}

Boolean IMenu::isItemEnabled(unsigned long itemId) const {
    return onGui([&] { return itemOf(handle(), itemId)->isEnabled(); });
}

Boolean IMenu::containsItem(unsigned long itemId) const {
    return onGui([&] { return stateOf(handle()).item(itemId) != nullptr; });
}

IString IMenu::itemText(unsigned long itemId) const {
    return onGui([&] { return platformText(itemOf(handle(), itemId)->text()); });
}

IMenu& IMenu::setItemText(unsigned long itemId, const char* text) {
    onGui([&] { itemOf(handle(), itemId)->setText(menuText(text)); });
    return *this;
}

IMenuBar::IMenuBar(IFrameWindow* frame, const Style&) {
    onGui([&] {
        FrameState* st = frame ? frameState(frame->handle()) : nullptr;
        if (!st || !st->menu)
            throw IInvalidRequest("The frame window has no menu bar.");
        startHandlingEventsFor(st->menu);
    });
    // The menu belongs to the frame and goes with it.
    setAutoDestroyWindow(false);
}

IMenuBar::~IMenuBar() = default;

IPopUpMenu::IPopUpMenu(IWindow* owner, unsigned long windowId, const IMenu::Style& style) {
    onGui([&] {
        auto* menu = new QMenu;
        const HWND owning = owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0;
        const HWND handle = registerWindow(menu, {windowId, HWND_DESKTOP, owning, WC_MENU,
                                                  style.asUnsignedLong() & ~WS_VISIBLE,
                                                  style.asExtendedUnsignedLong()});
        record(handle)->menu = std::make_unique<MenuState>();
        // The menu window goes when the menu closes; a chosen item's command
        // is already on its way to the owner.
        QObject::connect(menu, &QMenu::aboutToHide, [handle] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { guarded([&] { destroyWindow(handle); }); },
                Qt::QueuedConnection);
        });
        startHandlingEventsFor(handle);
    });
}

IPopUpMenu::~IPopUpMenu() = default;

IPopUpMenu& IPopUpMenu::show(const IPoint& position) {
    onGui([&] {
        WindowRecord* rec = record(handle());
        auto* menu = rec ? qobject_cast<QMenu*>(rec->widget.data()) : nullptr;
        if (!menu)
            return;
        WindowRecord* owner = rec->owner ? record(rec->owner) : nullptr;
        const QPoint at = toGlobal(owner ? *owner : *record(HWND_DESKTOP), position);
        menu->popup(at);
    });
    return *this;
}
