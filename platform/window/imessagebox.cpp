#include "platform/window/imessagebox.h"

#include "platform/window/iwindow.h"
#include "platform/window/qt/focusreturn.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

using namespace platform::window;

namespace {
using Buttons = std::vector<std::pair<QMessageBox::StandardButton, IMessageBox::Response>>;

Buttons buttonsFor(unsigned long style) {
    switch (style & 0x000F) {
    case 0x0001:
        return {{QMessageBox::Ok, IMessageBox::ok}, {QMessageBox::Cancel, IMessageBox::cancel}};
    case 0x0002:
        return {{QMessageBox::Retry, IMessageBox::retry},
                {QMessageBox::Cancel, IMessageBox::cancel}};
    case 0x0003:
        return {{QMessageBox::Abort, IMessageBox::abort},
                {QMessageBox::Retry, IMessageBox::retry},
                {QMessageBox::Ignore, IMessageBox::ignore}};
    case 0x0004:
        return {{QMessageBox::Yes, IMessageBox::yes}, {QMessageBox::No, IMessageBox::no}};
    case 0x0005:
        return {{QMessageBox::Yes, IMessageBox::yes},
                {QMessageBox::No, IMessageBox::no},
                {QMessageBox::Cancel, IMessageBox::cancel}};
    case 0x0006:
        return {{QMessageBox::Cancel, IMessageBox::cancel}};
    case 0x0007:
        return {{QMessageBox::Ok, IMessageBox::enter}};
    case 0x0008:
        return {{QMessageBox::Ok, IMessageBox::enter}, {QMessageBox::Cancel, IMessageBox::cancel}};
    default:
        return {{QMessageBox::Ok, IMessageBox::ok}};
    }
}

QMessageBox::Icon iconFor(unsigned long style) {
    switch (style & 0x00F0) {
    case 0x0010:
        return QMessageBox::Question;
    case 0x0020:
        return QMessageBox::Warning;
    case 0x0030:
        return QMessageBox::Information;
    case 0x0040:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

IMessageBox::IMessageBox(IWindow* ownerWindow) : owner(ownerWindow) {}

IMessageBox::~IMessageBox() = default;

IMessageBox& IMessageBox::setTitle(const char* title) {
    boxTitle = title;
    return *this;
}

IMessageBox::Response IMessageBox::show(const char* text, const Style& style, unsigned long) {
    return onGui([&] {
        QWidget* parent = nullptr;
        if (owner && owner->handle() != HWND_DESKTOP)
            if (QWidget* w = widgetOf(owner->handle()))
                parent = w->window();
        const unsigned long bits = style.asUnsignedLong();
        QMessageBox box(iconFor(bits), QString::fromLocal8Bit(boxTitle.c_str()),
                        QString::fromLocal8Bit(text ? text : ""), QMessageBox::NoButton, parent);
        box.setObjectName("IMessageBox");
        const Buttons buttons = buttonsFor(bits);
        std::vector<QPushButton*> pushButtons;
        for (const auto& [button, response] : buttons)
            pushButtons.push_back(box.addButton(button));
        if (bits & helpButton.asUnsignedLong())
            box.addButton(QMessageBox::Help);
        const std::size_t defaultIndex = (bits >> 8) & 0x3;
        box.setDefaultButton(pushButtons[defaultIndex < pushButtons.size() ? defaultIndex : 0]);
        // Application-modal and system-modal alike: nothing else of the
        // program takes input while it is up.
        box.setWindowModality(Qt::ApplicationModal);
        FocusReturn focusReturn;
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        for (std::size_t i = 0; i < pushButtons.size(); ++i)
            if (clicked == pushButtons[i])
                return buttons[i].second;
        if (clicked && box.standardButton(clicked) == QMessageBox::Help)
            return help;
        // Closed without a button (Esc): the box's cancel, if it has one.
        for (const auto& [button, response] : buttons)
            if (response == cancel)
                return cancel;
        return buttons.front().second;
    });
}
