/*
 * Converts menu text between the platform's '~' mnemonic form and Qt's '&' form, builds a menu
 * window's QActions from a template or from single calls, and serves the by-handle menu calls.
 * Each public call runs its work on the GUI thread through onGui. It finds the window's MenuState
 * through its record (stateOf) and its items by id in MenuState::items, throwing IInvalidRequest
 * for an unknown menu and IInvalidParameter for an unknown item. Triggering any item posts
 * WM_COMMAND to the menu window's owner. A pop-up menu is registered as a window with its own
 * MenuState and is destroyed by a queued call once it hides.
 */
#include "platform/base/iexception.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menuops.h"
#include "platform/window/qt/menustate.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace platform::window {

// Each '~' becomes Qt's mnemonic marker '&', and each literal '&' is doubled so that Qt shows it
// instead of taking it as a mnemonic; "Save ~As & Close" becomes "Save &As && Close".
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

// Undoes menuText: "&&" collapses to one '&' and a lone '&' turns back into '~', so "Save &As &&
// Close" gives "Save ~As & Close". The pair is tested first, and the extra ++i skips its second
// '&'.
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
    return IString(out.toLocal8Bit().toStdString());
}

// Null both for an id never registered and for one whose action has since been deleted, because
// the QPointer clears itself.
QAction* MenuState::item(unsigned long id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.data();
}

// Submenu id 0 means the menu widget itself. Any other id must name a submenu registered by build
// whose QMenu still exists, or IInvalidParameter is thrown.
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

// The menu's record is looked up only when the item fires, so a menu window destroyed by then, or
// one without an owner, posts nothing. The id is cut to 16 bits for MPFROMSHORT.
void postChoice(HWND menu, unsigned long id) {
    if (WindowRecord* rec = record(menu); rec && rec->owner)
        postMessage(rec->owner, WM_COMMAND, MPFROMSHORT(static_cast<unsigned short>(id)),
                    MPFROM2SHORT(CMDSRC_MENU, 0));
}
} // namespace

// The action is parented to the widget it goes into and dies with it. An item with id 0 is added
// and still posts WM_COMMAND with 0, but it is not kept in items, so no by-id call reaches it. A
// repeated id replaces the map entry, while the earlier action stays in the menu.
QAction* MenuState::addText(QWidget* menu, HWND menuHandle, unsigned long id, const IString& text,
                            unsigned long submenuId) {
    QWidget* into = target(menu, submenuId);
    auto* action = new QAction(menuText(text), into);
    addTo(into, action);
    QObject::connect(action, &QAction::triggered, [menuHandle, id] { postChoice(menuHandle, id); });
    if (id != 0)
        items[id] = action;
    return action;
}

// Separators get no id, so the by-id calls cannot reach them.
void MenuState::addSeparator(QWidget* menu, unsigned long submenuId) {
    QWidget* into = target(menu, submenuId);
    auto* action = new QAction(into);
    action->setSeparator(true);
    addTo(into, action);
}

// Recurses into submenus with the same menu handle, so a choice anywhere in the tree posts to the
// same owner.
void MenuState::build(QWidget* menu, HWND menuHandle, const std::vector<MenuItem>& entries) {
    for (const MenuItem& entry : entries) {
        switch (entry.kind) {
        case MenuItem::separator: {
            auto* action = new QAction(menu);
            action->setSeparator(true);
            addTo(menu, action);
            break;
        }
        // The submenu's own action goes into items as well as submenus. This lets the item calls
        // enable, rename or delete the submenu entry, and lets addMenuText add into it by the same
        // id.
        case MenuItem::submenu: {
            auto* sub = new QMenu(menuText(entry.text), menu);
            addTo(menu, sub->menuAction());
            build(sub, menuHandle, entry.items);
            if (entry.id != 0) {
                items[entry.id] = sub->menuAction();
                submenus[entry.id] = sub;
            }
            sub->menuAction()->setEnabled(!entry.isDisabled());
            break;
        }
        case MenuItem::textItem: {
            QAction* action = addText(menu, menuHandle, entry.id, entry.text);
            // Only an item the template marks checked is made checkable here; the others stay
            // non-checkable until checkMenuItem.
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

// ---- The calls on a menu window ----

namespace {
// Throws for a handle without a record and for a window that is not a menu (no MenuState).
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

void addMenuText(HWND menu, unsigned long id, const IString& text, unsigned long submenuId) {
    onGui([&] { stateOf(menu).addText(widgetOf(menu), menu, id, text, submenuId); });
}

void addMenuSeparator(HWND menu, unsigned long submenuId) {
    onGui([&] { stateOf(menu).addSeparator(widgetOf(menu), submenuId); });
}

void deleteMenuItem(HWND menu, unsigned long id) {
    onGui([&] {
        MenuState& state = stateOf(menu);
        // Deleting the action takes it out of its menu. Erasing the id afterwards keeps items in
        // step.
        delete itemOf(menu, id);
        state.items.erase(id);
    });
}

void checkMenuItem(HWND menu, unsigned long id, bool check) {
    onGui([&] {
        QAction* action = itemOf(menu, id);
        // Made checkable first, because a non-checkable QAction ignores setChecked.
        action->setCheckable(true);
        action->setChecked(check);
    });
}

void enableMenuItem(HWND menu, unsigned long id, bool enable) {
    onGui([&] { itemOf(menu, id)->setEnabled(enable); });
}

bool isMenuItemChecked(HWND menu, unsigned long id) {
    return onGui([&] { return itemOf(menu, id)->isChecked(); });
}

bool isMenuItemEnabled(HWND menu, unsigned long id) {
    return onGui([&] { return itemOf(menu, id)->isEnabled(); });
}

bool containsMenuItem(HWND menu, unsigned long id) {
    // Unlike the other item queries, an absent item gives false instead of throwing; an unknown
    // menu still throws.
    return onGui([&] { return stateOf(menu).item(id) != nullptr; });
}

IString menuItemText(HWND menu, unsigned long id) {
    return onGui([&] { return platformText(itemOf(menu, id)->text()); });
}

void setMenuItemText(HWND menu, unsigned long id, const IString& text) {
    onGui([&] { itemOf(menu, id)->setText(menuText(text)); });
}

HWND createPopUpMenu(HWND owner, unsigned long id, unsigned long style,
                     unsigned long extendedStyle) {
    return onGui([&] {
        // The QMenu has no Qt parent, and its lifetime follows the registered window. An owner of
        // HWND_DESKTOP is stored as 0, so postChoice posts nothing for it. WS_VISIBLE is masked
        // off because the menu appears only through showPopUpMenu.
        auto* menu = new QMenu;
        const HWND handle =
            registerWindow(menu, {id, HWND_DESKTOP, owner == HWND_DESKTOP ? 0 : owner, WC_MENU,
                                  style & ~WS_VISIBLE, extendedStyle});
        record(handle)->menu = std::make_unique<MenuState>();
        // The menu window goes when the menu closes; a chosen item's command
        // is already on its way to the owner.
        QObject::connect(menu, &QMenu::aboutToHide, [handle] {
            // The call is queued on the application object instead of made inside aboutToHide, so
            // destroyWindow does not run within the QMenu's own signal. guarded turns an exception
            // into one delivered to the event loop.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { guarded([&] { destroyWindow(handle); }); },
                Qt::QueuedConnection);
        });
        return handle;
    });
}

void showPopUpMenu(HWND menu, const IPoint& at) {
    onGui([&] {
        WindowRecord* rec = record(menu);
        // A handle that is not a pop-up QMenu is ignored. The point is mapped through the owner's
        // window, or the desktop's when there is no owner or its record is gone, with rows counted
        // from the bottom as in toGlobal.
        auto* popUp = rec ? qobject_cast<QMenu*>(rec->widget.data()) : nullptr;
        if (!popUp)
            return;
        WindowRecord* owner = rec->owner ? record(rec->owner) : nullptr;
        popUp->popup(toGlobal(owner ? *owner : *record(HWND_DESKTOP), at));
    });
}

} // namespace platform::window
