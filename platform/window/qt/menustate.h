#pragma once
// The items of a menu window: its actions by id, and how they are built from
// a menu template.

#include "platform/resources/resourcedata.h"
#include "platform/window/iwindowdefs.h"

#include <QPointer>
#include <QString>

#include <map>

class QAction;
class QMenu;
class QWidget;

namespace platform::window {

struct MenuState {
    std::map<unsigned long, QPointer<QAction>> items;

    QAction* item(unsigned long id) const;
    // Adds an item to the menu bar or menu widget (or to the submenu with
    // that id); choosing it posts WM_COMMAND with its id to the owner of the
    // menu window.
    QAction* addText(QWidget* menu, HWND menuHandle, unsigned long id, const IString& text,
                     unsigned long submenuId = 0);
    void addSeparator(QWidget* menu, unsigned long submenuId = 0);
    // The items of a template, submenus included.
    void build(QWidget* menu, HWND menuHandle, const std::vector<MenuItem>& entries);

private:
    QWidget* target(QWidget* menu, unsigned long submenuId) const;
    std::map<unsigned long, QPointer<QMenu>> submenus;
};

// "~Open...\tAlt+O" becomes "&Open...\tAlt+O"; a literal '&' is doubled.
QString menuText(const IString& text);
IString platformText(const QString& text);

} // namespace platform::window
