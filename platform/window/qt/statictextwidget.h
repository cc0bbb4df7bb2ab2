#pragma once
// The widgets behind static controls (WC_STATIC): texts, aligned by their
// DT_* bits, whose '~' moves the focus to the control after them when the
// text has DT_MNEMONIC; and group boxes, a frame with a title drawn behind
// the controls that lie in it.

#include "platform/window/qt/controlsupport.h"

#include <QLabel>

namespace platform::window {

class StaticTextWidget : public QLabel, public TextWidget {
public:
    StaticTextWidget(QWidget* parent, unsigned long style);

    void setPlatformText(const IString& newText) override;
    IString platformText() const override { return text; }
    QChar mnemonic() const override;
    void pressMnemonic() override;
    // DT_* alignment bits.
    void setTextAlignment(unsigned long style);

protected:
    bool event(QEvent* event) override;

private:
    // The control the mnemonic leads to: the next one that takes the focus.
    QWidget* nextControl() const;
    void showText();
    IString text;
    bool hasMnemonic;
};

class GroupBoxWidget : public QWidget, public TextWidget {
public:
    explicit GroupBoxWidget(QWidget* parent) : QWidget(parent) {}
    void setPlatformText(const IString& newText) override;
    IString platformText() const override { return text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IString text;
};

// The template's WC_STATIC items: SS_TEXT and SS_GROUPBOX.
HWND createStaticControl(const ControlRequest& request);

} // namespace platform::window
