#pragma once
// The widgets behind the platform's buttons (WC_BUTTON): push buttons that
// send their command to the owner, radio buttons and check boxes that notify
// it with BN_CLICKED. Auto radio buttons keep one selected button per group,
// the group as WS_GROUP marks it among the siblings.

#include "platform/window/qt/controlsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace platform::window {

// What every button does the same way: its '~' text, its mnemonic, arrow keys
// that move within its group, and a click that first changes the state and
// then sends the notification.
class ButtonWidget : public TextWidget {
public:
    // A click the program asks for: at once, and what a handler throws
    // reaches the caller.
    void clickNow();
    QChar mnemonic() const override { return mnemonicOf(text); }
    void pressMnemonic() override;
    void setPlatformText(const IString& newText) override;
    IString platformText() const override { return text; }
    // The state change of a click (none for push buttons).
    virtual void applyClick() {}

protected:
    explicit ButtonWidget(QAbstractButton* self);
    // The command or notification of a click.
    virtual void sendClick(bool fromMouse) = 0;
    // Keys every button treats alike; true when the key was used.
    bool handleKey(QKeyEvent* event);
    QAbstractButton* button;
    bool pressedByMouse = false;

private:
    IString text;
};

class PushButtonWidget : public QPushButton, public ButtonWidget {
public:
    explicit PushButtonWidget(QWidget* parent);

protected:
    void sendClick(bool fromMouse) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Radio buttons and check boxes draw a small indicator close to their text,
// as the templates' sizes leave room for; the text and its focus frame go
// in the area right of it.
QRect settingButtonTextArea(const QAbstractButton* button);
void paintSettingButton(QAbstractButton* button, QStyle::PrimitiveElement indicator);

// What radio buttons and check boxes share: a click anywhere on them counts,
// it changes the state only for the automatic kinds, and the owner hears of
// it with BN_CLICKED.
template <class QtButton, QStyle::PrimitiveElement indicator>
class SettingButtonWidget : public QtButton, public ButtonWidget {
public:
    SettingButtonWidget(QWidget* parent, bool isAutomatic)
        : QtButton(parent), ButtonWidget(this), automatic(isAutomatic) {}

protected:
    void nextCheckState() override { applyClick(); }
    void sendClick(bool) override {
        if (const HWND handle = handleOf(this))
            notifyOwner(handle, BN_CLICKED);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (!handleKey(event))
            QtButton::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        pressedByMouse = true;
        QtButton::mousePressEvent(event);
    }
    void paintEvent(QPaintEvent*) override { paintSettingButton(this, indicator); }
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

    const bool automatic;
};

class RadioButtonWidget
    : public SettingButtonWidget<QRadioButton, QStyle::PE_IndicatorRadioButton> {
public:
    RadioButtonWidget(QWidget* parent, bool automatic);
    // Selecting an auto radio button clears the others of its group.
    void select(bool on);
    void applyClick() override;
};

class CheckBoxWidget : public SettingButtonWidget<QCheckBox, QStyle::PE_IndicatorCheckBox> {
public:
    using SettingButtonWidget::SettingButtonWidget;
    void applyClick() override;
};

// The template's WC_BUTTON items.
HWND createButtonControl(const ControlRequest& request);

} // namespace platform::window
