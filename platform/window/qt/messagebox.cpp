// The message box: Qt's, with the platform's buttons, icon and default button
// taken from the style's bits.

#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/dialogops.h"
#include "platform/window/qt/focusreturn.h"
#include "platform/window/qt/guicall.h"

#include <QMessageBox>
#include <QPushButton>

#include <iterator>
#include <utility>
#include <vector>

namespace platform::window {

namespace {
// Style bit that adds a Help button after the buttons from the table. Help is answered apart from
// the table's responses.
constexpr unsigned long kHelpButton = 0x2000;

using Button = std::pair<QMessageBox::StandardButton, messagebox::Response>;
using Buttons = std::vector<Button>;

// By the style's low nibble; any other is OK alone.
Buttons buttonsFor(unsigned long style) {
    const Button ok{QMessageBox::Ok, messagebox::ok}, enter{QMessageBox::Ok, messagebox::enter},
        cancel{QMessageBox::Cancel, messagebox::cancel},
        retry{QMessageBox::Retry, messagebox::retry}, abort{QMessageBox::Abort, messagebox::abort},
        ignore{QMessageBox::Ignore, messagebox::ignore}, yes{QMessageBox::Yes, messagebox::yes},
        no{QMessageBox::No, messagebox::no};
    // Indexed by the low nibble: 0 OK, 1 OK/Cancel, 2 Retry/Cancel, 3 Abort/Retry/Ignore, 4
    // Yes/No, 5 Yes/No/Cancel, 6 Cancel, 7 Enter, 8 Enter/Cancel. Enter is shown as Qt's Ok but
    // answers enter.
    const Buttons byStyle[] = {
        {ok},           {ok, cancel},      {retry, cancel}, {abort, retry, ignore},
        {yes, no},      {yes, no, cancel}, {cancel},        {enter},
        {enter, cancel}};
    const unsigned long index = style & 0x000F;
    return index < std::size(byStyle) ? byStyle[index] : byStyle[0];
}

// By the style's second nibble.
QMessageBox::Icon iconFor(unsigned long style) {
    constexpr QMessageBox::Icon byStyle[] = {QMessageBox::NoIcon, QMessageBox::Question,
                                             QMessageBox::Warning, QMessageBox::Information,
                                             QMessageBox::Critical};
    // The second nibble gives 0 none, 1 question, 2 warning, 3 information and 4 critical; style
    // 0x0024 is a warning with Yes and No. Values 5 to 15 give no icon.
    const unsigned long index = (style & 0x00F0) >> 4;
    return index < std::size(byStyle) ? byStyle[index] : QMessageBox::NoIcon;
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
        // Bits 8 and 9 pick the default by position. Style 0x0105 (Yes/No/Cancel) makes No the
        // default, and an index past the last button falls back to the first.
        const std::size_t defaultIndex = (bits >> 8) & 0x3;
        box.setDefaultButton(pushButtons[defaultIndex < pushButtons.size() ? defaultIndex : 0]);
        // Application-modal and system-modal alike: nothing else of the
        // program takes input while it is up.
        box.setWindowModality(Qt::ApplicationModal);
        FocusReturn focusReturn;
        box.exec();
        // The clicked button is matched by pointer against the buttons in the order they were
        // added, so each maps back to its pair from buttonsFor.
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
        // Without a cancel among the buttons, the first button's response answers, e.g. ok for a
        // lone OK box.
        return buttons.front().second;
    });
}

} // namespace platform::window
