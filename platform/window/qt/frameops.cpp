// The calls on a frame, by handle: its client and extensions, its focus and
// its modal run.

#include "platform/window/qt/frameops.h"

#include "platform/base/iexception.h"
#include "platform/window/qt/eventloop.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

namespace platform::window {

namespace {
FrameWidget* frameWidget(HWND frame) {
    // Frame state exists only on records that createFrame made over a FrameWidget, so the cast is
    // taken only when that state exists; otherwise the result is null.
    return frameState(frame) ? static_cast<FrameWidget*>(widgetOf(frame)) : nullptr;
}

// A window that joins a frame as client or extension becomes its child.
void adopt(QWidget* frame, HWND window) {
    QWidget* w = widgetOf(window);
    if (w && w->parentWidget() != frame) {
        // QWidget::setParent hides the widget, so it is shown again.
        w->setParent(frame);
        w->show();
    }
}

// A modal frame blocks its owner's window, not the whole program: a modeless
// option window stays usable beside the About box. A frame without an owner
// blocks every window.
void blockOwner(HWND frame, QWidget* w) {
    WindowRecord* rec = record(frame);
    QWidget* owner = rec && rec->owner ? widgetOf(rec->owner) : nullptr;
    // The owner's top-level window is blocked, not the owning control; an owner that is the frame
    // itself falls back to application modality.
    if (owner)
        owner = owner->window();
    if (!owner || owner == w) {
        w->setWindowModality(Qt::ApplicationModal);
        return;
    }
    // winId() creates native windows for both, so windowHandle() is not null for
    // setTransientParent.
    w->winId();
    owner->winId();
    w->windowHandle()->setTransientParent(owner->windowHandle());
    w->setWindowModality(Qt::WindowModal);
}
} // namespace

bool isMadeVisible(HWND frame) {
    return onGui([&] {
        WindowRecord* rec = record(frame);
        // WS_VISIBLE as stored in the record, not whether the widget is shown now.
        return rec && (rec->style & WS_VISIBLE) != 0;
    });
}

void setClient(HWND frame, HWND client) {
    onGui([&] {
        FrameWidget* w = frameWidget(frame);
        if (!w)
            return;
        frameState(frame)->client = client;
        if (client)
            adopt(w, client);
        w->layoutFrame();
    });
}

HWND clientOf(HWND frame) {
    return onGui([&]() -> HWND {
        FrameState* st = frameState(frame);
        return st ? st->client : 0;
    });
}

void addExtension(HWND frame, HWND extension, frame::Location location, long size,
                  frame::SeparatorType separator) {
    onGui([&] {
        FrameWidget* w = frameWidget(frame);
        if (!w)
            return;
        // Extensions keep the order they were added in; layoutFrame stacks them outward from the
        // client in that order.
        frameState(frame)->extensions.push_back({extension, location, size, separator});
        adopt(w, extension);
        w->layoutFrame();
    });
}

void removeExtension(HWND frame, HWND extension) {
    onGui([&] {
        FrameWidget* w = frameWidget(frame);
        if (!w)
            return;
        std::erase_if(frameState(frame)->extensions,
                      [&](const Extension& e) { return e.window == extension; });
        w->layoutFrame();
    });
}

void moveSizeToClient(HWND frame, const IRectangle& clientRect) {
    onGui([&] {
        WindowRecord* rec = record(frame);
        FrameWidget* w = frameWidget(frame);
        if (!rec || !w)
            return;
        // The menu bar and extensions around the client; only the menu bar's
        // height depends on the width.
        const int probeWidth = clientRect.width() + 10000,
                  probeHeight = clientRect.height() + 10000;
        QRect c = w->clientArea(QSize(probeWidth, probeHeight));
        const int left = c.left(), right = probeWidth - (c.x() + c.width());
        // The second measure uses the real frame width, since a narrower menu bar may wrap and
        // grow taller: a 400-wide client with a 20-pixel left extension measures left 20 and right
        // 0, then takes the bar's height at 420.
        c = w->clientArea(QSize(clientRect.width() + left + right, probeHeight));
        const int top = c.top(), bottom = probeHeight - (c.y() + c.height());
        // IRectangle y grows upward, so the bottom margin lowers the bottom and the top margin
        // raises the top.
        const IRectangle inner(clientRect.left() - left, clientRect.bottom() - bottom,
                               clientRect.right() + right, clientRect.top() + top);
        // The rectangle of the widget itself; the window manager's frame
        // goes around it.
        const QRect d = desktopGeometry();
        // toQtRect flips the rectangle by the desktop height into top-down coordinates, then moves
        // it to the desktop's own origin.
        const QRect target = toQtRect(inner, d.height()).translated(d.topLeft());
        // The fixed size is changed first, since setGeometry cannot go outside the minimum and
        // maximum sizes.
        if (rec->fixedSize)
            w->setFixedSize(target.size());
        w->setGeometry(target);
        keepChildrenAtBottom(*rec);
        w->layoutFrame();
    });
}

IRectangle clientRect(HWND frame) {
    return onGui([&] {
        FrameWidget* w = frameWidget(frame);
        // Measured on the widget's current size and flipped by its height into the frame's upward
        // coordinates; an empty rectangle when the handle is not a frame.
        return w ? fromQtRect(w->clientArea(w->size()), w->height()) : IRectangle();
    });
}

void focusInitialControl(HWND frame) {
    onGui([&] {
        FrameState* st = frameState(frame);
        // Leaves the focus alone when a child already holds it.
        if (st && st->initialFocus)
            if (QWidget* w = widgetOf(frame); w && !w->focusWidget())
                if (QWidget* focus = widgetOf(st->initialFocus))
                    focus->setFocus(Qt::OtherFocusReason);
    });
}

void activateFrame(HWND frame) {
    onGui([&] {
        QWidget* w = widgetOf(frame);
        if (!w)
            return;
        FrameState* st = frameState(frame);
        // Remembers the previously active window when it is another visible one, so
        // FrameWidget::setVisible can hand it back when this frame hides.
        if (QWidget* before = QApplication::activeWindow();
            st && before && before != w && before->isVisible())
            static_cast<FrameWidget*>(w)->setFocusReturn(before);
        raiseWindow(w);
        w->activateWindow();
        QApplication::setActiveWindow(w);
        // Only when no child holds the focus: the initial control gets it, or else the frame
        // itself.
        if (!w->focusWidget() && st && st->initialFocus) {
            if (QWidget* focus = widgetOf(st->initialFocus))
                focus->setFocus(Qt::ActiveWindowFocusReason);
        } else if (!w->focusWidget()) {
            w->setFocus(Qt::ActiveWindowFocusReason);
        }
        if (w->isVisible())
            notifyCoveredFrames(w);
    });
}

unsigned long runModally(HWND frame, const std::function<void()>& show) {
    return onGui([&]() -> unsigned long {
        FrameState* st = frameState(frame);
        QWidget* w = widgetOf(frame);
        if (!st || !w)
            throw IInvalidRequest("The frame window does not exist.");
        // The result lives on this stack frame and dismiss writes it through modalResult, so it
        // survives if the frame's state is destroyed during the loop; without a dismiss it stays
        // 0.
        unsigned long result = 0;
        st->modal = true;
        st->result = 0;
        st->modalResult = &result;
        // Qt's window modality does not take effect on a visible window, so the frame is hidden
        // before blockOwner and shown again by show.
        if (w->isVisible())
            w->hide();
        blockOwner(frame, w);
        show();
        QEventLoop loop;
        st->modalLoop = &loop;
        pushLoop(&loop);
        // Runs until FrameState::dismiss or windowDestroyed exits it.
        loop.exec();
        popLoop(&loop);
        // The frame may have been destroyed inside the loop, so its state is looked up again
        // instead of using st.
        if (FrameState* after = frameState(frame)) {
            after->modal = false;
            after->modalLoop = nullptr;
            after->modalResult = nullptr;
            if (QWidget* still = widgetOf(frame)) {
                still->hide();
                still->setWindowModality(Qt::NonModal);
                if (QWindow* window = still->windowHandle())
                    window->setTransientParent(nullptr);
            }
        }
        // What a handler threw while the loop ran surfaces here, after the frame has been
        // restored.
        rethrowPendingException();
        return result;
    });
}

void dismiss(HWND frame, unsigned long result) {
    onGui([&] {
        if (FrameState* st = frameState(frame))
            st->dismiss(frame, result);
    });
}

unsigned long frameResult(HWND frame) {
    return onGui([&]() -> unsigned long {
        FrameState* st = frameState(frame);
        return st ? st->result : 0;
    });
}

bool isModal(HWND frame) {
    return onGui([&] {
        FrameState* st = frameState(frame);
        return st && st->modal;
    });
}

HWND menuBarOf(HWND frame) {
    return onGui([&] {
        FrameState* st = frameState(frame);
        if (!st || !st->menu)
            throw IInvalidRequest("The frame window has no menu bar.");
        return st->menu;
    });
}

} // namespace platform::window
