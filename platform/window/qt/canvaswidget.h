#pragma once
// The widget every canvas stands on: it places its children itself, each
// time its size changes, a child comes or goes, or the program says the
// layout is distorted.

#include "platform/window/qt/canvasops.h"
#include "platform/window/qt/windowbridge.h"

#include <QWidget>

#include <vector>

namespace platform::window {

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent);

    // Places the children now.
    void layoutNow();
    // The size the canvas would have inside a view port.
    virtual QSize extent() const { return size(); }
    // The canvas that holds this one, or null.
    CanvasWidget* parentCanvas() const;
    // Once the canvas has its handle: what its record holds beyond the
    // common (where children go, its own default processing).
    virtual void registered(WindowRecord&) {}

protected:
    virtual void layoutChildren() {}
    // The handles of the canvas's children, in the order they were made.
    std::vector<HWND> childWindows() const;
    // Lays out once control is back in the event loop.
    void layoutLater();
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool laying = false;
};

// The size a window needs at least: its object's minimum size, else its
// widget's.
QSize minimumSizeOf(HWND window);

// Marks the widget and every window shown inside it for painting.
void invalidateTree(QWidget& top);

// The widgets of the canvas kinds, each made in its own file.
CanvasWidget* newDrawingCanvas(QWidget* parent);
CanvasWidget* newSplitCanvas(QWidget* parent, bool vertical);
CanvasWidget* newMultiCellCanvas(QWidget* parent);
CanvasWidget* newViewPort(QWidget* parent);

} // namespace platform::window
