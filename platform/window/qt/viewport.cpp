// The view port: its one child, the view window, at its upper-left corner,
// with scroll bars as needed; a pop-up request over the empty part goes to
// the view window. The view port's colours are those of the area around a
// smaller view window; the scroll bars keep the system's.

#include "platform/window/ievent.h"
#include "platform/window/qt/canvaswidget.h"
#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/geometry.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace platform::window {

namespace {

// The application's colours in every role, so that none of them comes from
// the parent.
QPalette systemColours() {
    QPalette colours = QApplication::palette();
    colours.setResolveMask(~QPalette::ResolveMask(0));
    return colours;
}

class ViewPortWidget : public CanvasWidget {
public:
    explicit ViewPortWidget(QWidget* parent)
        : CanvasWidget(parent), area(new QWidget(this)),
          horizontal(new QScrollBar(Qt::Horizontal, this)),
          vertical(new QScrollBar(Qt::Vertical, this)), corner(new QWidget(this)) {
        area->installEventFilter(this);
        for (QWidget* bar : {static_cast<QWidget*>(horizontal), static_cast<QWidget*>(vertical)}) {
            bar->hide();
            bar->setFocusPolicy(Qt::NoFocus);
            bar->setPalette(systemColours());
        }
        corner->hide();
        corner->setPalette(systemColours());
        corner->setAutoFillBackground(true);
        connect(horizontal, &QScrollBar::valueChanged, this, [this] { placeView(); });
        connect(vertical, &QScrollBar::valueChanged, this, [this] { placeView(); });
        setAutoFillBackground(true);
    }

    // The children go into this, clipped by the scroll bars.
    QWidget* const area;
    QScrollBar* const horizontal;
    QScrollBar* const vertical;
    // Where the two bars meet.
    QWidget* const corner;

    HWND viewWindow() const {
        const std::vector<HWND> children = childWindows();
        return children.empty() ? 0 : children.front();
    }

    // The pop-up request over the empty part, passed to the view window;
    // the view window's own unhandled request goes on to the owner.
    bool forwardContextMenu(IEvent& event) {
        const HWND view = viewWindow();
        WindowRecord* self = recordOf(this);
        WindowRecord* viewRecord = view ? record(view) : nullptr;
        if (!self || !viewRecord || forwarding || event.eventId() != WM_CONTEXTMENU)
            return false;
        const IPoint at(static_cast<short>(event.parameter1().number1()),
                        static_cast<short>(event.parameter1().number2()));
        const IPoint inView = fromGlobal(*viewRecord, toGlobal(*self, at));
        forwarding = true;
        MRESULT result = nullptr;
        try {
            result = sendMessage(view, WM_CONTEXTMENU,
                                 MPFROM2SHORT(static_cast<unsigned short>(inView.x()),
                                              static_cast<unsigned short>(inView.y())),
                                 event.parameter2());
        } catch (...) {
            forwarding = false;
            throw;
        }
        forwarding = false;
        event.setResult(result);
        return true;
    }

    void registered(WindowRecord& rec) override {
        rec.childParent = area;
        rec.classProcedure = [this](IEvent& event) { return forwardContextMenu(event); };
    }

protected:
    void layoutChildren() override {
        QWidget* view = widgetOf(viewWindow());
        QSize wanted(0, 0);
        if (auto* canvas = dynamic_cast<CanvasWidget*>(view))
            wanted = canvas->extent();
        else if (view)
            wanted = view->size();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        bool needH = wanted.width() > width(), needV = wanted.height() > height();
        if (needH && !needV)
            needV = wanted.height() > height() - bar;
        if (needV && !needH)
            needH = wanted.width() > width() - bar;
        const int w = std::max(0, width() - (needV ? bar : 0));
        const int h = std::max(0, height() - (needH ? bar : 0));
        area->setGeometry(0, 0, w, h);
        horizontal->setGeometry(0, h, w, bar);
        vertical->setGeometry(w, 0, bar, h);
        corner->setGeometry(w, h, bar, bar);
        horizontal->setVisible(needH);
        vertical->setVisible(needV);
        corner->setVisible(needH && needV);
        horizontal->setRange(0, std::max(0, wanted.width() - w));
        vertical->setRange(0, std::max(0, wanted.height() - h));
        horizontal->setPageStep(std::max(1, w));
        vertical->setPageStep(std::max(1, h));
        horizontal->setSingleStep(20);
        vertical->setSingleStep(20);
        if (view) {
            view->resize(wanted);
            placeView();
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == area &&
            (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
            layoutLater();
        return false;
    }

    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* bar = (event->modifiers() & Qt::ShiftModifier) || !vertical->isVisible()
                              ? horizontal
                              : vertical;
        if (bar->isVisible())
            QApplication::sendEvent(bar, event);
        else
            event->ignore();
    }

private:
    void placeView() {
        if (QWidget* view = widgetOf(viewWindow()))
            view->move(-horizontal->value(), -vertical->value());
    }
    bool forwarding = false;
};

} // namespace

CanvasWidget* newViewPort(QWidget* parent) {
    return new ViewPortWidget(parent);
}

} // namespace platform::window
