#pragma once
// What a frame keeps beside its record, and the top-level widget that lays
// out its menu bar, client and extensions.

#include "platform/resources/iresource.h"
#include "platform/resources/resourcedata.h"
#include "platform/window/iframedefs.h"
#include "platform/window/qt/frameops.h"
#include "platform/window/qt/windowbridge.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QEventLoop;

namespace platform::window {

struct Extension {
    HWND window = 0;
    frame::Location location = frame::belowClient;
    long size = -1; // -1: the window's minimum size
    frame::SeparatorType separator = frame::thinLine;
};

struct FrameState {
    unsigned long frameFlags = 0; // FCF_* and the class library's own
    bool fromTemplate = false;
    HWND client = 0;
    HWND menu = 0;
    std::vector<Extension> extensions;
    std::vector<AcceleratorEntry> accelerators;
    HWND initialFocus = 0;

    bool modal = false;
    QEventLoop* modalLoop = nullptr;
    unsigned long result = 0;
    unsigned long* modalResult = nullptr; // showModally's own copy

    // Frames answer Esc with DID_CANCEL.
    bool isDialog() const { return fromTemplate || modal; }
    bool hasSystemMenu() const { return (frameFlags & FCF_SYSMENU) != 0; }
    void dismiss(HWND frame, unsigned long value);
    void windowDestroyed();
};

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(Qt::WindowFlags flags);
    void setHandle(HWND frame) { handle = frame; }

    // The client area within the frame widget, after the menu bar and the
    // extensions took their share of the given size.
    QRect clientArea(const QSize& frameSize) const;
    int menuHeight(int frameWidth) const;
    void layoutFrame();
    // The window that was active when the program activated this frame: it
    // gets the focus back when this frame is hidden or goes while active.
    void setFocusReturn(QWidget* window) { focusReturn = window; }
    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    FrameState* state() const;
    int extensionExtent(const Extension& e, Qt::Orientation direction) const;
    HWND handle = 0;
    QPointer<QWidget> focusReturn;
};

FrameState* frameState(HWND frame);

// The control factories, registered on first use.
const ControlFactory* controlFactory(WindowClass windowClass);

} // namespace platform::window
