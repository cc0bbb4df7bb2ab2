#pragma once
// The widget behind a fly-over text: a frameless tool tip window that never
// takes the focus.

#include "platform/window/qt/controlsupport.h"

#include <QLabel>

namespace platform::window {

class FlyTextWidget : public QLabel, public TextWidget {
public:
    FlyTextWidget();
    void setPlatformText(const IString& newText) override;
    IString platformText() const override { return text; }
    // Shows the text with its upper-left corner near the point (global
    // coordinates), kept on the screen.
    void showAt(const QPoint& global);

private:
    IString text;
};

} // namespace platform::window
