// Where Qt's events that every window shares become the platform's messages:
// the pop-up menu request, a window's height changing, the keys of the
// frames' accelerator tables, and top-level windows that cover others.

#include "platform/window/qt/accelerators.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menustate.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace platform::window {

namespace {

class WindowFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        WindowRecord* rec = widget ? recordOf(widget) : nullptr;
        if (!rec)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            keepChildrenAtBottom(*rec);
            return false;
        case QEvent::ContextMenu: {
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            const IPoint at = fromGlobal(*rec, menuEvent->globalPos());
            const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
            const HWND handle = rec->handle;
            guarded([&] {
                sendMessage(handle, WM_CONTEXTMENU,
                            MPFROM2SHORT(static_cast<unsigned short>(at.x()),
                                         static_cast<unsigned short>(at.y())),
                            MPFROM2SHORT(keyboard ? 1 : 0, 0));
            });
            // The owner chain decides, not Qt's parent widgets.
            event->accept();
            return true;
        }
        default:
            return false;
        }
    }
};

// The frame whose accelerators a key in the widget reaches, and what the key
// stands for there: the message and its command, or none.
struct Accelerator {
    HWND frame = 0;
    unsigned long message = 0;
    unsigned long command = 0;
};

Accelerator acceleratorFor(QWidget* widget, const QKeyEvent& key) {
    WindowRecord* rec = widget ? recordOf(widget->window()) : nullptr;
    if (!rec || !rec->frame)
        return {};
    FrameState& st = *rec->frame;
    if (st.hasSystemMenu() && key.key() == Qt::Key_F4 &&
        (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier)
        return {rec->handle, WM_SYSCOMMAND, SC_CLOSE};
    const AcceleratorEntry* entry = findAccelerator(st.accelerators, key);
    if (!entry)
        return {};
    // A command whose menu item is disabled is not given.
    if (WindowRecord* menu = st.menu ? record(st.menu) : nullptr; menu && menu->menu)
        if (QAction* item = menu->menu->item(entry->command); item && !item->isEnabled())
            return {};
    const unsigned long message = (entry->flags & AF_SYSCOMMAND) ? WM_SYSCOMMAND
                                  : (entry->flags & AF_HELP)     ? WM_HELP
                                                                 : WM_COMMAND;
    return {rec->handle, message, entry->command};
}

bool coversOthers(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip &&
           type != Qt::SplashScreen;
}

class ApplicationFilter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* widget = qobject_cast<QWidget*>(object);
            auto* key = static_cast<QKeyEvent*>(event);
            const Accelerator accelerator = acceleratorFor(widget, *key);
            if (!accelerator.frame)
                return false;
            // Claiming the override keeps a menu bar's mnemonic from taking
            // the key first.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                postMessage(accelerator.frame, accelerator.message,
                            MPFROMSHORT(static_cast<unsigned short>(accelerator.command)),
                            MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
            return true;
        }
        case QEvent::Show: {
            // Dialogs and message boxes of Qt's own: the frames they cover
            // hear of it once they are up.
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && coversOthers(widget) && !recordOf(widget))
                notifyCoveredFrames(widget, true);
            return false;
        }
        default:
            return false;
        }
    }
};

} // namespace

QObject* windowEventFilter() {
    static QObject* filter = new WindowFilter;
    return filter;
}

void installApplicationFilter() {
    static QObject* filter = new ApplicationFilter;
    QCoreApplication::instance()->installEventFilter(filter);
}

void notifyCoveredFrames(const QWidget* raised, bool post) {
    if (!raised || !coversOthers(raised))
        return;
    const QRect over = raised->frameGeometry();
    for (HWND handle : allWindows()) {
        WindowRecord* rec = record(handle);
        QWidget* w = rec ? rec->widget.data() : nullptr;
        if (!rec || !rec->visibleRegionNotify || !w || w == raised || !w->isVisible() ||
            !w->frameGeometry().intersects(over))
            continue;
        if (post)
            postMessage(handle, WM_VRNENABLED, MPFROMLONG(TRUE));
        else
            sendMessage(handle, WM_VRNENABLED, MPFROMLONG(TRUE));
    }
}

} // namespace platform::window
