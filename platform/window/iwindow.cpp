#include "platform/window/iwindow.h"

#include "platform/base/iexception.h"
#include "platform/gpi/displayps.h"
#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

using namespace platform::window;

namespace {
WindowRecord* live(HWND handle) {
    return handle ? record(handle) : nullptr;
}

class DesktopWindow : public IWindow {
public:
    DesktopWindow() {
        startHandlingEventsFor(HWND_DESKTOP);
        setAutoDestroyWindow(false);
    }
};

Qt::CursorShape cursorFor(const IPointerHandle& pointer) {
    switch (pointer.asUnsigned()) {
    case ISystemPointerHandle::systemBase + SPTR_WAIT:
        return Qt::WaitCursor;
    case ISystemPointerHandle::systemBase + SPTR_TEXT:
        return Qt::IBeamCursor;
    case ISystemPointerHandle::systemBase + SPTR_MOVE:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}
} // namespace

void Access::windowGone(IWindow& window) {
    window.hwnd = 0;
    if (window.autoDeleteObject)
        delete &window;
}

IWindow::IWindow() {
    ensureApplication();
}

IWindow::~IWindow() {
    *alive = false;
    try {
        onGui([&] {
            for (IHandler* handler : handlers) {
                auto& list = handler->windows;
                list.erase(std::remove(list.begin(), list.end(), this), list.end());
            }
            handlers.clear();
            if (WindowRecord* rec = live(hwnd)) {
                rec->object = nullptr;
                if (autoDestroyWindow)
                    destroyWindow(hwnd);
            }
            hwnd = 0;
        });
    } catch (...) {
        // Nothing may leave a destructor; the window is gone with the process.
    }
}

IWindow* IWindow::desktopWindow() {
    static IWindow* desktop = onGui([] { return static_cast<IWindow*>(new DesktopWindow); });
    return desktop;
}

IWindow* IWindow::windowWithHandle(HWND handle) {
    if (handle == HWND_DESKTOP)
        return desktopWindow();
    return onGui([&]() -> IWindow* {
        WindowRecord* rec = live(handle);
        return rec ? rec->object : nullptr;
    });
}

IPoint IWindow::pointerPosition() {
    return onGui([] { return pointerOnDesktop(); });
}

IWindow& IWindow::startHandlingEventsFor(HWND handle) {
    onGui([&] {
        WindowRecord* rec = live(handle);
        if (!rec)
            throw IInvalidParameter("There is no window with that handle.");
        if (rec->object && rec->object != this)
            throw IInvalidRequest("The window already has an object of its own.");
        if (hwnd && hwnd != handle)
            stopHandlingEvents();
        rec->object = this;
        hwnd = handle;
    });
    return *this;
}

void IWindow::stopHandlingEvents() {
    onGui([&] {
        if (WindowRecord* rec = live(hwnd); rec && rec->object == this)
            rec->object = nullptr;
        hwnd = 0;
    });
}

Boolean IWindow::isValid() const {
    return onGui([&] { return live(hwnd) != nullptr; });
}

unsigned long IWindow::id() const {
    return onGui([&]() -> unsigned long {
        WindowRecord* rec = live(hwnd);
        return rec ? rec->id : 0;
    });
}

IWindow* IWindow::parent() const {
    return onGui([&]() -> IWindow* {
        WindowRecord* rec = live(hwnd);
        return rec && rec->parent ? windowWithHandle(rec->parent) : nullptr;
    });
}

IWindow* IWindow::owner() const {
    return onGui([&]() -> IWindow* {
        WindowRecord* rec = live(hwnd);
        return rec && rec->owner ? windowWithHandle(rec->owner) : nullptr;
    });
}

IWindow& IWindow::setOwner(IWindow* newOwner) {
    onGui([&] {
        if (WindowRecord* rec = live(hwnd)) {
            HWND owner = newOwner ? newOwner->handle() : 0;
            rec->owner = owner == HWND_DESKTOP ? 0 : owner;
        }
    });
    return *this;
}

IPoint IWindow::position() const {
    return rect().bottomLeft();
}

IRectangle IWindow::rect() const {
    return onGui([&] {
        WindowRecord* rec = live(hwnd);
        return rec ? rectOf(*rec) : IRectangle();
    });
}

ISize IWindow::size() const {
    return rect().size();
}

IWindow& IWindow::moveTo(const IPoint& lowerLeft) {
    onGui([&] {
        if (WindowRecord* rec = live(hwnd))
            platform::window::moveTo(*rec, lowerLeft);
    });
    return *this;
}

// The lower-left corner stays where it is, as the platform sizes windows.
IWindow& IWindow::sizeTo(const ISize& newSize) {
    return moveSizeTo(IRectangle(position(), newSize));
}

IWindow& IWindow::moveSizeTo(const IRectangle& newRect) {
    onGui([&] {
        if (WindowRecord* rec = live(hwnd))
            setRectOf(*rec, newRect);
    });
    return *this;
}

ISize IWindow::minimumSize() const {
    return onGui([&] {
        QWidget* w = widgetOf(hwnd);
        if (!w)
            return ISize();
        QSize hint = w->minimumSizeHint();
        if (!hint.isValid())
            hint = w->sizeHint();
        hint = hint.expandedTo(w->minimumSize()).expandedTo(QSize(0, 0));
        return ISize(hint.width(), hint.height());
    });
}

IPoint IWindow::mapToDesktop(const IPoint& point) const {
    return onGui([&] {
        WindowRecord* rec = live(hwnd);
        WindowRecord* desktop = record(HWND_DESKTOP);
        return rec ? fromGlobal(*desktop, toGlobal(*rec, point)) : point;
    });
}

IWindow& IWindow::show(Boolean showWindow) {
    onGui([&] {
        QWidget* w = widgetOf(hwnd);
        if (!w)
            return;
        w->setVisible(showWindow);
        if (showWindow && w->isWindow())
            notifyCoveredFrames(w);
    });
    return *this;
}

Boolean IWindow::isVisible() const {
    return onGui([&] {
        if (hwnd == HWND_DESKTOP)
            return true;
        QWidget* w = widgetOf(hwnd);
        return w && w->isVisible();
    });
}

IWindow& IWindow::enable(Boolean enableWindow) {
    onGui([&] {
        if (QWidget* w = widgetOf(hwnd))
            w->setEnabled(enableWindow);
    });
    return *this;
}

Boolean IWindow::isEnabled() const {
    return onGui([&] {
        QWidget* w = widgetOf(hwnd);
        return hwnd == HWND_DESKTOP || (w && w->isEnabled());
    });
}

IWindow& IWindow::setFocus() {
    onGui([&] {
        if (QWidget* w = widgetOf(hwnd))
            w->setFocus(Qt::OtherFocusReason);
    });
    return *this;
}

Boolean IWindow::hasFocus() const {
    return onGui([&] {
        QWidget* w = widgetOf(hwnd);
        if (!w)
            return false;
        return w->isWindow() ? w->isActiveWindow() : w->hasFocus();
    });
}

IWindow& IWindow::refresh(RefreshType type) {
    onGui([&] {
        QWidget* w = widgetOf(hwnd);
        if (!w)
            return;
        if (type == paintAllImmediate) {
            // A window just shown is painted only once the server has mapped
            // it: wait for that (briefly), since no event loop may run yet.
            if (QWindow* top = w->window()->windowHandle(); top && w->isVisible()) {
                QElapsedTimer waited;
                waited.start();
                while (!top->isExposed() && waited.elapsed() < 500)
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            }
            w->repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else
            w->update();
    });
    return *this;
}

IWindow& IWindow::refresh(const IRectangle& area, Boolean immediate) {
    onGui([&] {
        QWidget* w = widgetOf(hwnd);
        if (!w)
            return;
        QRect r = toQtRect(area, w->height());
        if (immediate)
            w->repaint(r);
        else
            w->update(r);
    });
    return *this;
}

unsigned long IWindow::style() const {
    return onGui([&]() -> unsigned long {
        WindowRecord* rec = live(hwnd);
        if (!rec)
            return 0;
        unsigned long bits = rec->style & ~(WS_VISIBLE | WS_DISABLED);
        if (QWidget* w = rec->widget.data()) {
            if (w->isWindow() ? w->isVisible() : w->isVisibleTo(w->parentWidget()))
                bits |= WS_VISIBLE;
            if (!w->isEnabled())
                bits |= WS_DISABLED;
        }
        return bits;
    });
}

unsigned long IWindow::extendedStyle() const {
    return onGui([&]() -> unsigned long {
        WindowRecord* rec = live(hwnd);
        return rec ? rec->extendedStyle : 0;
    });
}

namespace {
IWindow& setColor(IWindow& window, std::optional<QColor> Colors::*which, const IColor& color) {
    onGui([&] {
        if (WindowRecord* rec = live(window.handle())) {
            rec->colors.*which = toQColor(color);
            applyColors(window.handle());
        }
    });
    return window;
}

IColor colorOf(const IWindow& window, std::optional<QColor> Colors::*which,
               QPalette::ColorRole role) {
    return onGui([&] {
        WindowRecord* rec = live(window.handle());
        if (!rec)
            return IColor(IColor::black);
        if (const auto& color = rec->colors.*which)
            return fromQColor(*color);
        return rec->widget ? fromQColor(rec->widget->palette().color(role)) : IColor(IColor::black);
    });
}
} // namespace

IWindow& IWindow::setForegroundColor(const IColor& color) {
    return setColor(*this, &Colors::foreground, color);
}
IWindow& IWindow::setBackgroundColor(const IColor& color) {
    return setColor(*this, &Colors::background, color);
}
IWindow& IWindow::setHiliteForegroundColor(const IColor& color) {
    return setColor(*this, &Colors::hiliteForeground, color);
}
IWindow& IWindow::setHiliteBackgroundColor(const IColor& color) {
    return setColor(*this, &Colors::hiliteBackground, color);
}
IColor IWindow::foregroundColor() const {
    return colorOf(*this, &Colors::foreground, QPalette::WindowText);
}
IColor IWindow::backgroundColor() const {
    return colorOf(*this, &Colors::background, QPalette::Window);
}

IWindow& IWindow::setFont(const IFont& font) {
    onGui([&] {
        if (WindowRecord* rec = live(hwnd)) {
            rec->font = font;
            if (rec->widget)
                rec->widget->setFont(toQFont(font));
        }
    });
    return *this;
}

IFont IWindow::font() const {
    return onGui([&] {
        WindowRecord* rec = live(hwnd);
        if (rec && rec->font)
            return *rec->font;
        if (rec && rec->widget) {
            QFont f = rec->widget->font();
            IFont font(f.family().toStdString().c_str(),
                       static_cast<unsigned long>(std::max(1, f.pointSize())));
            font.setBold(f.bold()).setItalic(f.italic());
            return font;
        }
        return IFont();
    });
}

IWindow& IWindow::setMousePointer(const IPointerHandle& pointer) {
    onGui([&] {
        QWidget* w = widgetOf(hwnd);
        if (!w)
            return;
        if (pointer.asUnsigned() == 0)
            w->unsetCursor();
        else
            w->setCursor(QCursor(cursorFor(pointer)));
    });
    return *this;
}

IPresSpaceHandle IWindow::presSpace() const {
    return IPresSpaceHandle(platform::acquireDisplayPresSpace());
}

void IWindow::releasePresSpace(const IPresSpaceHandle& presSpace) const {
    platform::releaseDisplayPresSpace(presSpace.asUnsigned());
}

IWindow& IWindow::setAutoDeleteObject(Boolean autoDelete) {
    autoDeleteObject = autoDelete;
    return *this;
}

IWindow& IWindow::setAutoDestroyWindow(Boolean autoDestroy) {
    autoDestroyWindow = autoDestroy;
    return *this;
}

MRESULT IWindow::sendEvent(unsigned long eventId, MPARAM parameter1, MPARAM parameter2) const {
    return sendMessage(hwnd, eventId, parameter1, parameter2);
}

void IWindow::postEvent(unsigned long eventId, MPARAM parameter1, MPARAM parameter2) const {
    postMessage(hwnd, eventId, parameter1, parameter2);
}

Boolean IWindow::defaultProcedure(IEvent& event) {
    return commonProcedure(event);
}

Boolean IWindow::dispatchToHandlers(IEvent& event) {
    std::shared_ptr<bool> token = alive;
    const std::vector<IHandler*> snapshot = handlers;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        IHandler* handler = *it;
        // A handler may detach (or delete) another while the event is on its way.
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
            continue;
        if (!handler->isEnabled())
            continue;
        if (handler->dispatchHandlerEvent(event))
            return true;
        if (!*token)
            return true; // the window and its object went away
    }
    return false;
}

void IWindow::dispatch(IEvent& event) {
    std::shared_ptr<bool> token = alive;
    if (dispatchToHandlers(event) || !*token)
        return;
    defaultProcedure(event);
}

void IWindow::addHandler(IHandler* handler) {
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
}

void IWindow::removeHandler(IHandler* handler) {
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}
