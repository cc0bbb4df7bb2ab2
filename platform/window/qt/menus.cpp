#include "platform/base/iexception.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menustate.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace platform::window {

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

QAction* MenuState::item(unsigned long id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second.data();
}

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

void postChoice(HWND menu, unsigned long id) {
    if (WindowRecord* rec = record(menu); rec && rec->owner)
        postMessage(rec->owner, WM_COMMAND, MPFROMSHORT(static_cast<unsigned short>(id)),
                    MPFROM2SHORT(CMDSRC_MENU, 0));
}
} // namespace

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

void MenuState::addSeparator(QWidget* menu, unsigned long submenuId) {
    QWidget* into = target(menu, submenuId);
    auto* action = new QAction(into);
    action->setSeparator(true);
    addTo(into, action);
}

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
            if (entry.id != 0) {
                items[entry.id] = sub->menuAction();
                submenus[entry.id] = sub;
            }
            sub->menuAction()->setEnabled(!entry.isDisabled());
            break;
        }
        case MenuItem::textItem: {
            QAction* action = addText(menu, menuHandle, entry.id, entry.text);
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
