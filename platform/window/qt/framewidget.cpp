/*
 * FrameState's dismissal and the FrameWidget that lays out a frame. clientArea takes the menu
 * bar's height and each extension's extent plus its separator off a given size. layoutFrame and
 * paintEvent then walk the extension list outward from that area in the same order: one places the
 * widgets, the other paints the separators in the gaps between them, so the three must agree on
 * the arithmetic. Resize and layout-request events run layoutFrame again. Close, Esc and Enter
 * become frame messages, and dismiss stores the result, hides the widget and ends a running modal
 * loop.
 */
#include "platform/window/qt/framestate.h"

#include "platform/window/qt/guicall.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

namespace platform::window {

FrameState* frameState(HWND frame) {
    WindowRecord* rec = record(frame);
    return rec ? rec->frame.get() : nullptr;
}

// Writes both the stored result and runModally's local copy, hides the frame, then ends a running
// modal loop; outside a modal run only the result and the hide apply.
void FrameState::dismiss(HWND frame, unsigned long value) {
    result = value;
    if (modalResult)
        *modalResult = value;
    if (QWidget* w = widgetOf(frame))
        w->hide();
    if (modalLoop)
        modalLoop->exit(0);
}

// A destroyed frame ends its modal run, so runModally returns with the result it has.
void FrameState::windowDestroyed() {
    if (modalLoop)
        modalLoop->exit(0);
}

FrameWidget::FrameWidget(Qt::WindowFlags flags) : QWidget(nullptr, flags) {}

FrameState* FrameWidget::state() const {
    return frameState(handle);
}

// A non-negative size is taken as given; -1 asks the widget for its minimum size hint, else its
// size hint, never below its minimum size or zero. A hidden or missing widget takes no room.
int FrameWidget::extensionExtent(const Extension& e, Qt::Orientation direction) const {
    if (e.size >= 0)
        return static_cast<int>(e.size);
    QWidget* w = widgetOf(e.window);
    if (!w || w->isHidden())
        return 0;
    QSize hint = w->minimumSizeHint();
    if (!hint.isValid())
        hint = w->sizeHint();
    hint = hint.expandedTo(w->minimumSize()).expandedTo(QSize(0, 0));
    return direction == Qt::Vertical ? hint.height() : hint.width();
}

namespace {
// Separator thickness in pixels.
int separatorWidth(frame::SeparatorType type) {
    switch (type) {
    case frame::thinLine:
        return 1;
    case frame::thickLine:
        return 2;
    case frame::none:
        return 0;
    }
    return 0;
}
// Extensions above or below the client stack vertically, so their extent is a height; left and
// right ones take a width.
bool vertical(frame::Location location) {
    return location == frame::belowClient || location == frame::aboveClient;
}
} // namespace

int FrameWidget::menuHeight(int frameWidth) const {
    FrameState* st = state();
    QWidget* bar = st && st->menu ? widgetOf(st->menu) : nullptr;
    if (!bar || bar->isHidden())
        return 0;
    // heightForWidth gives -1 for a bar without height-for-width, and then the size hint's height
    // is used.
    const int height = bar->heightForWidth(frameWidth);
    return height > 0 ? height : bar->sizeHint().height();
}

QRect FrameWidget::clientArea(const QSize& size) const {
    FrameState* st = state();
    int top = menuHeight(size.width()), bottom = 0, left = 0, right = 0;
    if (st) {
        for (const Extension& e : st->extensions) {
            int extent = extensionExtent(e, vertical(e.location) ? Qt::Vertical : Qt::Horizontal) +
                         separatorWidth(e.separator);
            switch (e.location) {
            case frame::belowClient:
                bottom += extent;
                break;
            case frame::aboveClient:
                top += extent;
                break;
            case frame::leftOfClient:
                left += extent;
                break;
            case frame::rightOfClient:
                right += extent;
                break;
            }
        }
    }
    // Example: size 400x300, a 25-pixel menu bar and one belowClient extension 30 high with a thin
    // line leave QRect(0, 25, 400, 244).
    return QRect(left, top, std::max(0, size.width() - left - right),
                 std::max(0, size.height() - top - bottom));
}

void FrameWidget::layoutFrame() {
    FrameState* st = state();
    if (!st)
        return;
    const QRect client = clientArea(size());
    if (QWidget* bar = st->menu ? widgetOf(st->menu) : nullptr)
        bar->setGeometry(0, 0, width(), menuHeight(width()));
    if (QWidget* c = widgetOf(st->client))
        c->setGeometry(client);
    // Extensions stack outward from the client, each behind its separator.
    int below = client.bottom() + 1, above = client.top(), leftEdge = client.left(),
        rightEdge = client.right() + 1;
    for (const Extension& e : st->extensions) {
        QWidget* w = widgetOf(e.window);
        const int sep = separatorWidth(e.separator);
        const int extent = extensionExtent(e, vertical(e.location) ? Qt::Vertical : Qt::Horizontal);
        QRect r;
        switch (e.location) {
        case frame::belowClient:
            // Below the client the separator comes first, then the extension; the first extension
            // in the list sits next to the client.
            r = QRect(0, below + sep, width(), extent);
            below += sep + extent;
            break;
        case frame::aboveClient:
            // Above and to the left the edge moves back by separator and extent, which leaves the
            // separator between extension and client.
            above -= sep + extent;
            r = QRect(0, above, width(), extent);
            break;
        case frame::leftOfClient:
            leftEdge -= sep + extent;
            // Side extensions span only the client's height; those above and below span the full
            // width.
            r = QRect(leftEdge, client.top(), extent, client.height());
            break;
        case frame::rightOfClient:
            r = QRect(rightEdge + sep, client.top(), extent, client.height());
            rightEdge += sep + extent;
            break;
        }
        if (w)
            w->setGeometry(r);
    }
    update();
}

void FrameWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFrame();
}

void FrameWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    FrameState* st = state();
    if (!st || st->extensions.empty())
        return;
    QPainter painter(this);
    WindowRecord* rec = record(handle);
    const std::optional<QColor> border = rec ? rec->colors[ColorRole::border] : std::nullopt;
    // Separators take the record's border colour, or black.
    const QColor line = border.value_or(QColor(Qt::black));
    const QRect client = clientArea(size());
    int below = client.bottom() + 1, above = client.top(), leftEdge = client.left(),
        rightEdge = client.right() + 1;
    // Same walk as layoutFrame, painting only the separator strips.
    for (const Extension& e : st->extensions) {
        const int sep = separatorWidth(e.separator);
        const int extent = extensionExtent(e, vertical(e.location) ? Qt::Vertical : Qt::Horizontal);
        switch (e.location) {
        case frame::belowClient:
            painter.fillRect(QRect(0, below, width(), sep), line);
            below += sep + extent;
            break;
        case frame::aboveClient:
            above -= sep;
            painter.fillRect(QRect(0, above, width(), sep), line);
            above -= extent;
            break;
        case frame::leftOfClient:
            leftEdge -= sep;
            painter.fillRect(QRect(leftEdge, client.top(), sep, client.height()), line);
            leftEdge -= extent;
            break;
        case frame::rightOfClient:
            painter.fillRect(QRect(rightEdge, client.top(), sep, client.height()), line);
            rightEdge += sep + extent;
            break;
        }
    }
}

// The window manager's close button, Alt+F4 in its place: the system menu's
// Close, through the handlers before the frame's own processing.
void FrameWidget::closeEvent(QCloseEvent* event) {
    // Ignored, so Qt never closes the widget itself: the frame goes only if the SC_CLOSE handling
    // destroys or dismisses it, and without a system menu the close button does nothing.
    event->ignore();
    FrameState* st = state();
    if (!st || !st->hasSystemMenu())
        return;
    const HWND frame = handle;
    guarded([frame] {
        sendMessage(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, 1));
    });
}

// Keys the focused control left alone: Esc cancels a dialog, Enter presses
// its default push button.
void FrameWidget::keyPressEvent(QKeyEvent* event) {
    FrameState* st = state();
    const int key = event->key();
    if (st && st->isDialog() && event->modifiers() == Qt::NoModifier && key == Qt::Key_Escape) {
        // Posted rather than sent, so the key's effects keep their queue order.
        postMessage(handle, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                    MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
        event->accept();
        return;
    }
    if (st && st->isDialog() && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The first enabled, visible default push button among the frame's children takes Enter;
        // without one the key goes to QWidget.
        for (HWND child : childrenOf(handle)) {
            WindowRecord* rec = record(child);
            QWidget* w = rec ? rec->widget.data() : nullptr;
            if (!w || rec->windowClass != WC_BUTTON || !(rec->style & BS_DEFAULT) ||
                (rec->style & BS_PRIMARYSTYLES) != BS_PUSHBUTTON || !w->isEnabled() ||
                !w->isVisible())
                continue;
            // Queued like the key's other effects, so that keys act in order.
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
            else
                postMessage(handle, WM_COMMAND, MPFROMSHORT(static_cast<unsigned short>(rec->id)),
                            MPFROM2SHORT(CMDSRC_PUSHBUTTON, 0));
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// Without a window manager nobody else gives the focus back: a frame that
// goes while it is active hands it to the window it was activated from.
void FrameWidget::setVisible(bool visible) {
    // Captured before the hide, since a hidden widget is no longer the active window.
    QPointer<QWidget> back = !visible && isVisible() && isActiveWindow() ? focusReturn : nullptr;
    QWidget::setVisible(visible);
    if (back && back->isVisible()) {
        back->activateWindow();
        QApplication::setActiveWindow(back);
    }
}

bool FrameWidget::event(QEvent* event) {
    // A client or extension whose size hint changed asks its parent to lay out.
    if (event->type() == QEvent::LayoutRequest)
        layoutFrame();
    return QWidget::event(event);
}

} // namespace platform::window
