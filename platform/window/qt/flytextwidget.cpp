/*
 * A parentless, frameless tool-tip label for fly-over text. setPlatformText keeps the text and
 * resizes the label, and showAt places it inside the desktop rectangle. createFlyText registers
 * one with the desktop as parent.
 */
#include "platform/window/qt/flytextwidget.h"

#include "platform/window/qt/geometry.h"

#include <QToolTip>

#include <algorithm>

namespace platform::window {

FlyTextWidget::FlyTextWidget() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Mouse events pass through to the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
}

void FlyTextWidget::setPlatformText(const IString& newText) {
    text = newText;
    setText(toQt(newText));
    adjustSize();
}

void FlyTextWidget::showAt(const QPoint& global) {
    adjustSize();
    const QRect screen = desktopGeometry();
    // Screen 0..1919 and width 200: x 1800 becomes 1719; the max keeps the bounds ordered when the
    // label is wider than the screen.
    const int x =
        std::clamp(global.x(), screen.left(), std::max(screen.left(), screen.right() - width()));
    const int y =
        std::clamp(global.y(), screen.top(), std::max(screen.top(), screen.bottom() - height()));
    move(x, y);
    show();
}

HWND createFlyText(unsigned long id, HWND owner) {
    return onGui([&] {
        return registerWindow(new FlyTextWidget,
                              {id, HWND_DESKTOP, owner == HWND_DESKTOP ? 0 : owner, WC_STATIC, 0});
    });
}

} // namespace platform::window
