/*
 * Implements dialog push buttons, radio buttons and check boxes over Qt's buttons. ButtonWidget is
 * the shared part. A click made through clickNow first applies the state change by the platform's
 * rules (applyClick), then notifies the owner (sendClick). A click Qt performs notifies from the
 * clicked signal, carrying whether the mouse began it. Key handling routes plain characters to
 * mnemonics and arrow keys to the next focusable member of the control's group. Radio buttons turn
 * off Qt's exclusivity and clear the other members of their group themselves. createButtonControl
 * builds a widget from a dialog template's style, and the free functions at the end act on a
 * handle.
 */
#include "platform/window/qt/buttonwidgets.h"

#include "platform/window/qt/guicall.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace platform::window {

namespace {
bool isPlainCharacter(const QKeyEvent* event) {
    // The keypad flag is ignored, and Shift is allowed because it only changes the letter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && event->text().size() == 1 &&
           event->text()[0].isLetterOrNumber();
}

// The next control of the group that can take the focus, in the direction.
QWidget* neighbourInGroup(QWidget* from, int direction) {
    const HWND self = handleOf(from);
    const std::vector<HWND> group = groupOf(self);
    const auto count = static_cast<int>(group.size());
    int at = 0;
    // Finds this control's position within its group.
    while (at < count && group[at] != self)
        ++at;
    for (int step = 1; step < count; ++step) {
        // Adding count * step keeps the sum non-negative when moving backwards. With 4 members, at
        // 0 and step 1, it gives (0 - 1 + 4) % 4 = 3, wrapping to the last member. Steps stop
        // before count, so the search never returns to the starting control.
        QWidget* w = widgetOf(group[(at + direction * step + count * step) % count]);
        if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}

int indicatorSize(const QAbstractButton* button) {
    // The indicator is at most 10 pixels, and smaller on a shorter button.
    return std::min(button->height(), 10);
}
} // namespace

ButtonWidget::ButtonWidget(QAbstractButton* self) : button(self) {
    QObject::connect(self, &QAbstractButton::clicked, self, [this] {
        // The flag is read and cleared before notifying, so the next click starts out as not from
        // the mouse.
        const bool fromMouse = pressedByMouse;
        pressedByMouse = false;
        guarded([&] { sendClick(fromMouse); });
    });
}

void ButtonWidget::clickNow() {
    // A click made from code never counts as a mouse click.
    pressedByMouse = false;
    applyClick();
    sendClick(false);
}

void ButtonWidget::pressMnemonic() {
    // Takes the focus only if the button accepts it; the click happens either way.
    if (button->focusPolicy() != Qt::NoFocus)
        button->setFocus(Qt::ShortcutFocusReason);
    guarded([&] { clickNow(); });
}

void ButtonWidget::setPlatformText(const IString& newText) {
    // Keeps the platform's text for later reads, while Qt gets the text converted for its
    // mnemonics.
    text = newText;
    button->setText(mnemonicText(newText));
}

bool ButtonWidget::handleKey(QKeyEvent* event) {
    // Returns true when the key was consumed. Ctrl and Alt combinations and non-arrow keys go back
    // to the caller for Qt's handling.
    if (isPlainCharacter(event) && platform::window::pressMnemonic(button, event->text()[0]))
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    int direction = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        direction = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        direction = 1;
        break;
    default:
        return false;
    }
    QWidget* next = neighbourInGroup(button, direction);
    // At the end of a group the arrow key is still consumed, so the focus stays put.
    if (!next)
        return true;
    next->setFocus(Qt::TabFocusReason);
    // Moving onto an auto radio button selects it, as a click would.
    if (auto* radio = dynamic_cast<RadioButtonWidget*>(next))
        guarded([&] { radio->clickNow(); });
    return true;
}

// ---- Push buttons ----

PushButtonWidget::PushButtonWidget(QWidget* parent) : QPushButton(parent), ButtonWidget(this) {
    // A focused push button does not become the default button; only BS_DEFAULT sets that.
    setAutoDefault(false);
}

void PushButtonWidget::sendClick(bool fromMouse) {
    // A widget without a record sends no notification.
    if (WindowRecord* rec = recordOf(this))
        commandToOwner(rec->handle, rec->id, CMDSRC_PUSHBUTTON, fromMouse);
}

void PushButtonWidget::keyPressEvent(QKeyEvent* event) {
    // Enter presses the push button that has the focus.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad Enter counts as well; with any other modifier the key falls through to handleKey.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        guarded([&] { clickNow(); });
        return;
    }
    if (!handleKey(event))
        QPushButton::keyPressEvent(event);
}

void PushButtonWidget::mousePressEvent(QMouseEvent* event) {
    // Set before Qt handles the press, so the clicked handler sees that the mouse began this
    // click.
    pressedByMouse = true;
    QPushButton::mousePressEvent(event);
}

// ---- Radio buttons ----

RadioButtonWidget::RadioButtonWidget(QWidget* parent, bool isAutomatic)
    : SettingButtonWidget(parent, isAutomatic) {
    // Qt's exclusivity is off because groups here follow the platform's grouping, which select()
    // applies.
    setAutoExclusive(false);
}

void RadioButtonWidget::select(bool on) {
    setChecked(on);
    // Turning the button off, or selecting a non-automatic radio, touches only this button.
    if (!on || !automatic)
        return;
    const HWND self = handleOf(this);
    for (HWND member : groupOf(self))
        if (auto* other = widgetAs<RadioButtonWidget>(member); other && member != self)
            other->setChecked(false);
}

void RadioButtonWidget::applyClick() {
    // A non-automatic radio keeps its state on a click; only the owner's notification follows.
    if (automatic)
        select(true);
}

QRect settingButtonTextArea(const QAbstractButton* button) {
    // Text starts after the indicator plus a 3-pixel gap: a button 20 high has a 10-pixel
    // indicator, so text starts at x 13.
    return button->rect().adjusted(indicatorSize(button) + 3, 0, 0, 0);
}

void paintSettingButton(QAbstractButton* button, QStyle::PrimitiveElement indicator) {
    QStylePainter painter(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (auto* box = qobject_cast<QCheckBox*>(button);
        box && box->checkState() == Qt::PartiallyChecked)
        option.state = (option.state & ~QStyle::State_On) | QStyle::State_NoChange;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    const int size = indicatorSize(button);
    // Vertically centred: a height of 20 with size 10 puts the indicator at y 5.
    option.rect = QRect(0, (button->height() - size) / 2, size, size);
    painter.drawPrimitive(indicator, option);

    const QRect text = settingButtonTextArea(button);
    painter.drawItemText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                         button->palette(), button->isEnabled(), button->text(),
                         QPalette::WindowText);
    if (button->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        // The focus frame surrounds the text as drawn, widened by a pixel on each side and clipped
        // to the button.
        focus.rect =
            painter
                .boundingRect(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                              button->text())
                .adjusted(-1, 0, 1, 0) &
            button->rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// ---- Check boxes ----

void CheckBoxWidget::applyClick() {
    // The base class moves to the next state, including the partial one on tristate boxes.
    if (automatic)
        QCheckBox::nextCheckState();
}

// ---- From templates ----

HWND createButtonControl(const ControlRequest& request) {
    const DialogItem& item = request.item;
    QAbstractButton* widget = nullptr;
    ButtonWidget* button = nullptr;
    // Any other primary style becomes a push button.
    switch (item.style & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        const StyleFlags kind = item.style & BS_PRIMARYSTYLES;
        auto* box = new CheckBoxWidget(request.parentWidget,
                                       kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE);
        box->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
        widget = box;
        button = box;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new RadioButtonWidget(request.parentWidget,
                                            (item.style & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON);
        widget = radio;
        button = radio;
        break;
    }
    default: {
        auto* push = new PushButtonWidget(request.parentWidget);
        push->setDefault((item.style & BS_DEFAULT) != 0);
        widget = push;
        button = push;
        break;
    }
    }
    widget->setGeometry(request.geometry);
    widget->setFont(request.font);
    // BS_NOPOINTERFOCUS passes false for the pointer part of the focus policy.
    widget->setFocusPolicy(focusPolicyFor(item.style, !(item.style & BS_NOPOINTERFOCUS)));
    button->setPlatformText(item.text);
    // The frame is registered as both parent and owner, so commands go to it.
    return registerWindow(widget, {item.id, request.frame, request.frame, WC_BUTTON, item.style});
}

// ---- The calls on a button ----

void clickButton(HWND button) {
    // Applies the state change and notifies, as a keyboard click does.
    withWidgetAs<ButtonWidget>(button, [](ButtonWidget& w) { w.clickNow(); });
}

void selectButton(HWND button, bool selected) {
    onGui([&] {
        // A check box is set to checked or unchecked, never partial. A selected automatic radio
        // also clears the rest of its group, and other buttons are left alone.
        if (auto* radio = widgetAs<RadioButtonWidget>(button))
            radio->select(selected);
        else if (auto* box = widgetAs<CheckBoxWidget>(button))
            box->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    });
}

bool isButtonSelected(HWND button) {
    // Gives false when the handle's widget is not a button.
    return askWidget<QAbstractButton>(button, false,
                                      [](QAbstractButton& w) { return w.isChecked(); });
}

} // namespace platform::window
