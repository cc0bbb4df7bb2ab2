// The message box: Qt's, with the platform's buttons, icon and default button
// taken from the style's bits.

#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/dialogops.h"
#include "platform/window/qt/focusreturn.h"
#include "platform/window/qt/guicall.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform::window {

namespace {
constexpr unsigned long kHelpButton = 0x2000;

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, messagebox::Response>>;

Buttons buttonsFor(unsigned long style) {
    switch (style & 0x000F) {
    case 0x0001:
        return {{QMessageBox::Ok, messagebox::ok}, {QMessageBox::Cancel, messagebox::cancel}};
    case 0x0002:
        return {{QMessageBox::Retry, messagebox::retry}, {QMessageBox::Cancel, messagebox::cancel}};
    case 0x0003:
        return {{QMessageBox::Abort, messagebox::abort},
                {QMessageBox::Retry, messagebox::retry},
                {QMessageBox::Ignore, messagebox::ignore}};
    case 0x0004:
        return {{QMessageBox::Yes, messagebox::yes}, {QMessageBox::No, messagebox::no}};
    case 0x0005:
        return {{QMessageBox::Yes, messagebox::yes},
                {QMessageBox::No, messagebox::no},
                {QMessageBox::Cancel, messagebox::cancel}};
    case 0x0006:
        return {{QMessageBox::Cancel, messagebox::cancel}};
    case 0x0007:
        return {{QMessageBox::Ok, messagebox::enter}};
    case 0x0008:
        return {{QMessageBox::Ok, messagebox::enter}, {QMessageBox::Cancel, messagebox::cancel}};
    default:
        return {{QMessageBox::Ok, messagebox::ok}};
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

messagebox::Response showMessageBox(HWND owner, const IString& title, const IString& text,
                                    unsigned long bits) {
    return onGui([&] {
        QMessageBox box(iconFor(bits), toQt(title), toQt(text), QMessageBox::NoButton,
                        ownerWindow(owner));
        box.setObjectName("IMessageBox");
        const Buttons buttons = buttonsFor(bits);
        std::vector<QPushButton*> pushButtons;
        for (const auto& [button, response] : buttons)
            pushButtons.push_back(box.addButton(button));
        if (bits & kHelpButton)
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
            return messagebox::help;
        // Closed without a button (Esc): the box's cancel, if it has one.
        for (const auto& [button, response] : buttons)
            if (response == messagebox::cancel)
                return messagebox::cancel;
        return buttons.front().second;
    });
}

} // namespace platform::window
