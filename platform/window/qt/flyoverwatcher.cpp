// Hover help: which window the pointer rests on, and when its text shows.

#include "platform/window/qt/controlsupport.h"
#include "platform/window/qt/flyoverhelp.h"
#include "platform/window/qt/flytextwidget.h"
#include "platform/window/qt/guicall.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <optional>

namespace platform::window {

// Follows the pointer through the events that Qt delivers anyway: the
// position and the widget come from the event, so that nothing asks the
// window system where the pointer is.
class FlyOverWatcher : public QObject {
public:
    FlyOverWatcher(HWND text, FlyOverHelp::TextOf texts)
        : flyText(text), textFor(std::move(texts)) {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [this] { showText(); });
        settle.setSingleShot(true);
        settle.setInterval(0);
        connect(&settle, &QTimer::timeout, this, [this] { retarget(afterLeave); });
        qApp->installEventFilter(this);
    }

    const HWND flyText; // by handle: the fly text may go first
    const FlyOverHelp::TextOf textFor;
    unsigned long initialDelay = 1000;
    unsigned long delay = 500;
    std::vector<HWND> watched;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // A window that takes no mouse input (the fly text itself) is not
        // where the pointer is.
        QWidget* widget = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
        const bool pointable = widget && !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            if (pointable && event->isSinglePointEvent())
                pointerAt(widget, *static_cast<QSinglePointEvent*>(event));
            break;
        case QEvent::Leave:
            if (pointable)
                pointerLeft(widget);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // Until the pointer moves to another window.
            timer.stop();
            hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    FlyTextWidget* widget() const { return widgetAs<FlyTextWidget>(flyText); }
    bool showing() const {
        FlyTextWidget* w = widget();
        return w && w->isVisible();
    }
    void hide() {
        if (FlyTextWidget* w = widget())
            w->hide();
    }

    // The platform window that holds under, if it lies inside a watched one.
    HWND windowOf(const QWidget* under) const {
        WindowRecord* rec = under ? enclosingRecord(under) : nullptr;
        QWidget* w = rec ? rec->widget.data() : nullptr;
        if (!w)
            return 0;
        for (HWND handle : watched)
            if (QWidget* top = widgetOf(handle); top && (top == w || top->isAncestorOf(w)))
                return rec->handle;
        return 0;
    }

    void pointerAt(QWidget* receiver, const QSinglePointEvent& event) {
        settle.stop();
        const QPoint local = event.position().toPoint();
        QWidget* under = receiver->childAt(local);
        pointer = event.globalPosition().toPoint();
        retarget(windowOf(under ? under : receiver));
    }

    // Qt tells the widget left before the one entered, and tells a parent
    // nothing when the pointer comes back to it from a child: the target is
    // settled once the entries of this move have been delivered.
    void pointerLeft(QWidget* left) {
        afterLeave = left->isWindow() ? 0 : windowOf(left->parentWidget());
        settle.start();
    }

    std::optional<IString> textOf(HWND window) const {
        WindowRecord* rec = record(window);
        return rec ? textFor(rec->id) : std::nullopt;
    }

    void retarget(HWND now) {
        if (now == target)
            return;
        target = now;
        const bool wasShowing = showing();
        timer.stop();
        hide();
        if (!target || !textOf(target))
            return;
        const unsigned long wait = wasShowing ? delay : initialDelay;
        timer.start(static_cast<int>(std::min<unsigned long>(wait, INT_MAX)));
    }

    void showText() {
        FlyTextWidget* w = widget();
        const std::optional<IString> text = target ? textOf(target) : std::nullopt;
        if (!w || !text)
            return;
        w->setPlatformText(*text);
        // Below the pointer, clear of its arrow.
        w->showAt(pointer + QPoint(4, 20));
    }

    QTimer timer;
    QTimer settle;
    HWND target = 0;
    HWND afterLeave = 0;
    QPoint pointer; // where the latest event saw it, global
};

FlyOverHelp::FlyOverHelp(HWND flyText, TextOf textOf, unsigned long initialDelay,
                         unsigned long delay) {
    onGui([&] {
        watcher = std::make_unique<FlyOverWatcher>(flyText, std::move(textOf));
        watcher->initialDelay = initialDelay;
        watcher->delay = delay;
    });
}

FlyOverHelp::~FlyOverHelp() {
    try {
        onGui([&] { watcher.reset(); });
    } catch (...) {
        // The process is going; so is the watcher.
    }
}

unsigned long FlyOverHelp::initialDelay() const {
    return onGui([&] { return watcher->initialDelay; });
}

unsigned long FlyOverHelp::delay() const {
    return onGui([&] { return watcher->delay; });
}

void FlyOverHelp::watch(HWND window) {
    onGui([&] {
        if (std::find(watcher->watched.begin(), watcher->watched.end(), window) ==
            watcher->watched.end())
            watcher->watched.push_back(window);
    });
}

void FlyOverHelp::stopWatching(HWND window) {
    onGui([&] { std::erase(watcher->watched, window); });
}

} // namespace platform::window
