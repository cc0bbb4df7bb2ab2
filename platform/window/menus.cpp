/*
 * Converts menu text between the platform's convention, where "~" marks the mnemonic and "&" is
 * literal, and Qt's, where "&" marks it and "&&" is a literal ampersand. Each menu window's record
 * holds a MenuState that maps item ids to QActions and submenu ids to QMenus. The IMenu calls run
 * their work through onGui, find that state from the window handle, and throw when the window or
 * the item is missing. Choosing an item posts WM_COMMAND with its id to the owner of the menu's
 * record. IMenuBar attaches to the menu a frame already has, while IPopUpMenu creates and
 * registers its own QMenu window, which is destroyed after the menu hides.
 */
#include "platform/base/iexception.h"
#include "platform/window/framestate.h"
#include "platform/window/geometry.h"
#include "platform/window/guicall.h"
#include "platform/window/imenu.h"
#include "platform/window/menustate.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace platform::window {

// Platform to Qt: "Save ~As & Close" becomes "Save &As && Close", so the "~" becomes Qt's mnemonic
// marker and the literal ampersand survives Qt's parsing.
QString menuText(const IString& text) {
    QString in = QString::fromLocal8Bit(text.c_str()), out;
    for (QChar c : in) {
        if (c == u'&')
            out += u"&&";
        else if (c == u'~')
            out += u'&';
        else
            out += c;
    }
    return out;
}

// Qt to platform, the reverse of menuText: "&File && Exit" becomes "~File & Exit". A doubled
// ampersand is consumed as a pair, so the index skips its second character.
IString platformText(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') {
            out += u'&';
            ++i;
        } else if (text[i] == u'&') {
            out += u'~';
        } else {
            out += text[i];
        }
    }
    // Goes through the local 8-bit encoding, the same one menuText decodes with.
    return IString(out.toLocal8Bit().toStdString());
}

// Returns null for any id that was never stored or has been erased, including 0, which addText
// never stores.
QAction* MenuState::item(unsigned long id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.data();
}

// A submenu id of 0 means the menu itself. An unknown id, or an entry whose pointer has become
// null, throws rather than adding to the wrong place.
QWidget* MenuState::target(QWidget* menu, unsigned long submenuId) const {
    if (submenuId == 0)
        return menu;
    auto it = submenus.find(submenuId);
    if (it == submenus.end() || !it->second)
        throw IInvalidParameter(IString("The menu has no submenu ") + IString(submenuId) + ".");
    return it->second.data();
}

namespace {
void addTo(QWidget* menu, QAction* action) {
    menu->addAction(action);
}

// The record is looked up when the item is chosen, not when it is added, so a menu whose record or
// owner is gone by then posts nothing. Only the low 16 bits of the id travel in the message: id
// 70000 arrives as 4464.
void postChoice(HWND menu, unsigned long id) {
    if (WindowRecord* rec = record(menu); rec && rec->owner)
        postMessage(rec->owner, WM_COMMAND, MPFROMSHORT(static_cast<unsigned short>(id)),
                    MPFROM2SHORT(CMDSRC_MENU, 0));
}
} // namespace

// The action is parented to the menu or submenu it goes into, so it is deleted with it. The lambda
// captures the handle and id by value, so it still works after this call returns.
QAction* MenuState::addText(QWidget* menu, HWND menuHandle, unsigned long id, const IString& text,
                            unsigned long submenuId) {
    QWidget* into = target(menu, submenuId);
    auto* action = new QAction(menuText(text), into);
    addTo(into, action);
    QObject::connect(action, &QAction::triggered, [menuHandle, id] { postChoice(menuHandle, id); });
    // Items with id 0 still post their command but cannot be found later. A repeated id replaces
    // the map entry, and the earlier action stays in the menu but can no longer be reached by id.
    if (id != 0)
        items[id] = action;
    return action;
}

void MenuState::addSeparator(QWidget* menu, unsigned long submenuId) {
    QWidget* into = target(menu, submenuId);
    auto* action = new QAction(into);
    action->setSeparator(true);
    addTo(into, action);
}

// Builds the tree depth first. Each submenu is filled before its own id is registered, so a nested
// entry with the same id is overwritten by the submenu.
void MenuState::build(QWidget* menu, HWND menuHandle, const std::vector<MenuItem>& entries) {
    for (const MenuItem& entry : entries) {
        switch (entry.kind) {
        case MenuItem::separator: {
            auto* action = new QAction(menu);
            action->setSeparator(true);
            addTo(menu, action);
            break;
        }
        case MenuItem::submenu: {
            auto* sub = new QMenu(menuText(entry.text), menu);
            addTo(menu, sub->menuAction());
            build(sub, menuHandle, entry.items);
            // Registering the QMenu as well as its action lets later addText and addSeparator
            // calls target this submenu by id.
            if (entry.id != 0) {
                items[entry.id] = sub->menuAction();
                submenus[entry.id] = sub;
            }
            sub->menuAction()->setEnabled(!entry.isDisabled());
            break;
        }
        case MenuItem::textItem: {
            QAction* action = addText(menu, menuHandle, entry.id, entry.text);
            // Only entries marked checked become checkable here; checkItem makes the others
            // checkable when it first sets them.
            if (entry.isChecked()) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            action->setEnabled(!entry.isDisabled());
            break;
        }
        }
    }
}

} // namespace platform::window

using namespace platform::window;

namespace {
// Throws IInvalidRequest when the handle has no record, or has a record that carries no menu
// state, such as a window that is not a menu.
MenuState& stateOf(HWND menu) {
    WindowRecord* rec = record(menu);
    if (!rec || !rec->menu)
        throw IInvalidRequest("The menu window does not exist.");
    return *rec->menu;
}

// Throws IInvalidParameter for an unknown id. containsItem uses item() directly so it can return
// false instead.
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
        // itemOf throws before the erase, so an unknown id leaves the map untouched. Deleting the
        // QAction also removes it from the widgets it was added to.
        delete itemOf(handle(), itemId);
        state.items.erase(itemId);
    });
    return *this;
}

IMenu& IMenu::checkItem(unsigned long itemId, Boolean check) {
    onGui([&] {
        QAction* action = itemOf(handle(), itemId);
        // Qt ignores setChecked on an action that is not checkable, so it is made checkable first.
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
    // Returns the text in the platform's convention, with "~" as the mnemonic marker.
    return onGui([&] { return platformText(itemOf(handle(), itemId)->text()); });
}

IMenu& IMenu::setItemText(unsigned long itemId, const char* text) {
    onGui([&] { itemOf(handle(), itemId)->setText(menuText(text)); });
    return *this;
}

IMenuBar::IMenuBar(IFrameWindow* frame, const Style&) {
    onGui([&] {
        // A null frame, a frame without frame state, or one without a menu all give the same
        // exception.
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
        // A missing owner, or the desktop as owner, gives owner 0, and postChoice then posts no
        // command for this pop-up.
        const HWND owning = owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0;
        // WS_VISIBLE is cleared because the menu appears only through show().
        const HWND handle = registerWindow(menu, {windowId, HWND_DESKTOP, owning, WC_MENU,
                                                  style.asUnsignedLong() & ~WS_VISIBLE,
                                                  style.asExtendedUnsignedLong()});
        // Without this state, stateOf throws for every IMenu call on the pop-up.
        record(handle)->menu = std::make_unique<MenuState>();
        // The menu window goes when the menu closes; a chosen item's command
        // is already on its way to the owner.
        QObject::connect(menu, &QMenu::aboutToHide, [handle] {
            // Queuing the destruction keeps the QMenu alive until Qt is back in its event loop,
            // past the hide it is still handling.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { guarded([&] { destroyWindow(handle); }); },
                Qt::QueuedConnection);
        });
        startHandlingEventsFor(handle);
    });
}

IPopUpMenu::~IPopUpMenu() = default;

// Does nothing if the handle no longer leads to a QMenu, such as after the menu has closed and its
// window has been destroyed.
IPopUpMenu& IPopUpMenu::show(const IPoint& position) {
    onGui([&] {
        WindowRecord* rec = record(handle());
        auto* menu = rec ? qobject_cast<QMenu*>(rec->widget.data()) : nullptr;
        if (!menu)
            return;
        WindowRecord* owner = rec->owner ? record(rec->owner) : nullptr;
        // The position is relative to the owner's window, or to the desktop when there is no owner
        // record. popup() returns at once instead of waiting for a choice.
        const QPoint at = toGlobal(owner ? *owner : *record(HWND_DESKTOP), position);
        menu->popup(at);
    });
    return *this;
}
