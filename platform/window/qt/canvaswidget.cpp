/*
 * Gives every canvas widget its layout triggers, and implements the calls that make and lay out
 * canvases by handle. A resize, a LayoutRequest, and a child added or removed (through a posted
 * LayoutRequest) all end in layoutNow. layoutNow runs the subclass's layoutChildren and stores the
 * height it laid out for in the window record. createCanvas picks the widget class by kind,
 * registers it under a handle on the user-interface thread, and then lets the widget fill in its
 * record. setLayoutDistorted lays out the canvas, and also the canvas around it when the minimum
 * size changed, then marks the whole tree for painting.
 */
#include "platform/window/qt/canvaswidget.h"

#include "platform/window/qt/controlsupport.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform::window {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {}

void CanvasWidget::layoutNow() {
    // Placing children can resize them or send events that lead back here while a layout is
    // running; the flag makes such nested calls return at once instead of recursing.
    if (laying)
        return;
    laying = true;
    layoutChildren();
    // Children are placed for this height now; the handle table must not
    // move them again with the bottom edge.
    if (WindowRecord* rec = recordOf(this))
        rec->layoutHeight = height();
    laying = false;
}

CanvasWidget* CanvasWidget::parentCanvas() const {
    // The walk stops at the top-level window, so a canvas beyond a window boundary is never
    // returned; the nearest CanvasWidget ancestor wins, even if it is not the direct parent.
    for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* canvas = dynamic_cast<CanvasWidget*>(w))
            return canvas;
    return nullptr;
}

std::vector<HWND> CanvasWidget::childWindows() const {
    WindowRecord* rec = recordOf(this);
    // A widget that has no record yet has no children by handle, so the list is empty.
    return rec ? childrenOf(rec->handle) : std::vector<HWND>();
}

void CanvasWidget::layoutLater() {
    // Posted rather than run now, so the layout happens after the current event handling finishes.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first; layoutNow then sees the new size.
    layoutNow();
}

bool CanvasWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // A child's minimum size may have changed ours: tell the parent too.
        updateGeometry();
        layoutNow();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // ChildAdded arrives while the child is still being built, before it is registered or
        // placed, so the layout has to wait.
        layoutLater();
        break;
    default:
        break;
    }
    // Every event, including those handled above, still goes through QWidget's own handling.
    return QWidget::event(event);
}

QSize minimumSizeOf(HWND window) {
    WindowRecord* rec = record(window);
    // An unknown handle gives an invalid QSize.
    if (!rec)
        return QSize();
    // An object's minimum size takes precedence over anything the widget reports.
    if (rec->object) {
        const ISize size = rec->object->minimumSize();
        return QSize(size.width(), size.height());
    }
    QWidget* w = rec->widget.data();
    // expandedTo turns the -1 parts of an invalid hint into 0; a widget that is already gone gives
    // an invalid size.
    return w ? w->minimumSizeHint().expandedTo(QSize(0, 0)) : QSize();
}

// ---- The calls on a canvas ----

namespace {
CanvasWidget* newCanvas(CanvasKind kind, QWidget* parent) {
    switch (kind) {
    case CanvasKind::drawing:
        return newDrawingCanvas(parent);
    case CanvasKind::verticalSplit:
    case CanvasKind::horizontalSplit:
        return newSplitCanvas(parent, kind == CanvasKind::verticalSplit);
    case CanvasKind::multiCell:
        return newMultiCellCanvas(parent);
    case CanvasKind::viewPort:
        return newViewPort(parent);
    case CanvasKind::plain:
        break;
    }
    // The plain kind falls through to the base widget, which places no children.
    return new CanvasWidget(parent);
}
} // namespace

HWND createCanvas(CanvasKind kind, const WindowInfo& info, const IRectangle& rect) {
    return onGui([&] {
        CanvasWidget* widget = nullptr;
        const HWND handle = newControl(info, WC_CANVAS, rect, [&](QWidget* parent) {
            return widget = newCanvas(kind, parent);
        });
        // This cannot be done in the constructor: the record exists only once newControl has
        // registered the widget.
        widget->registered(*record(handle));
        return handle;
    });
}

void setLayoutDistorted(HWND canvas, bool layoutChanged, bool minimumSizeChanged,
                        bool immediately) {
    withWidgetAs<CanvasWidget>(canvas, [&](CanvasWidget& w) {
        // Fetched before the layout, so the same enclosing canvas is used for both the relayout
        // and the repaint.
        CanvasWidget* around = w.parentCanvas();
        if (layoutChanged || minimumSizeChanged)
            w.layoutNow();
        if (minimumSizeChanged) {
            w.updateGeometry();
            if (around)
                around->layoutNow();
        }
        // Painting is skipped only when nothing changed and no immediate update was asked for;
        // (false, false, true) still invalidates and repaints.
        if (!immediately && !layoutChanged && !minimumSizeChanged)
            return;
        // A parent's repaint leaves out its opaque children, so the canvas
        // and each window in it are marked themselves: a new picture of the
        // old size would otherwise keep the old pixels.
        invalidateTree(w);
        if (around)
            around->update();
        // repaint paints before returning, unlike update; a hidden canvas is only marked.
        if (immediately && w.isVisible())
            w.repaint();
    });
}

void invalidateTree(QWidget& top) {
    top.update();
    // findChildren searches all descendants; top-level and hidden widgets are skipped.
    for (QWidget* child : top.findChildren<QWidget*>())
        if (!child->isWindow() && child->isVisible())
            child->update();
}

} // namespace platform::window
