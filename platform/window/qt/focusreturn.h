#pragma once
// Without a window manager nothing hands the keyboard focus back when a
// modal window closes: the window that was active before gets it again.

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace platform::window {

class FocusReturn {
public:
    FocusReturn() : previous(QApplication::activeWindow()) {}
    ~FocusReturn() {
        if (previous && previous->isVisible())
            previous->activateWindow();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> previous;
};

} // namespace platform::window
