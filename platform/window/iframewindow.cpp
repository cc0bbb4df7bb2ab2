#include "platform/window/iframewindow.h"

#include "platform/base/iexception.h"
#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/qt/focusreturn.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

using namespace platform::window;

namespace {
FrameParams plainParams(const char* title, const IResourceId& resourceId,
                        const IFrameWindow::Style& style) {
    FrameParams params;
    params.title = title ? title : "";
    params.id = resourceId.id();
    params.style = style.asUnsignedLong() & ~WS_VISIBLE;
    params.frameFlags = style.asExtendedUnsignedLong();
    params.library = &resourceId.resourceLibrary();
    return params;
}

HWND fromTemplate(const IResourceLibrary& library, unsigned long id, HWND parent, HWND owner,
                  IFrameWindow::FrameSource source) {
    const DialogTemplate* dialog = nullptr;
    if (source == IFrameWindow::dialogResource)
        dialog = &library.loadDialogTemplate(id); // throws when there is none
    else if (source == IFrameWindow::tryDialogResource)
        dialog = library.findDialogTemplate(id);
    if (dialog)
        return createFrameFromTemplate(*dialog, library, parent, owner);
    FrameParams params = plainParams("", IResourceId(id, library), IFrameWindow::classDefaultStyle);
    params.parent = parent;
    params.owner = owner;
    return createFrame(params);
}

HWND handleOf(IWindow* window, HWND fallback) {
    return window ? window->handle() : fallback;
}
} // namespace

IFrameWindow::IFrameWindow() = default;

IFrameWindow::IFrameWindow(const char* title, const IResourceId& resourceId, const Style& style) {
    onGui([&] { startHandlingEventsFor(createFrame(plainParams(title, resourceId, style))); });
    if (style.asUnsignedLong() & WS_VISIBLE)
        show();
}

IFrameWindow::IFrameWindow(const IResourceId& resourceId, const Style& style)
    : IFrameWindow(nullptr, resourceId, style) {}

IFrameWindow::IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                           const IRectangle& initial, const Style& style, const char* title) {
    onGui([&] {
        FrameParams params = plainParams(title, resourceId, style);
        params.parent = handleOf(parent, HWND_DESKTOP);
        params.owner = owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0;
        if (!initial.isEmpty())
            params.rect = initial;
        startHandlingEventsFor(createFrame(params));
    });
    if (style.asUnsignedLong() & WS_VISIBLE)
        show();
}

IFrameWindow::IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                           FrameSource source) {
    onGui([&] {
        HWND owning = owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0;
        startHandlingEventsFor(fromTemplate(resourceId.resourceLibrary(), resourceId.id(),
                                            handleOf(parent, HWND_DESKTOP), owning, source));
    });
    if (onGui([&] { return (record(handle())->style & WS_VISIBLE) != 0; }))
        show();
}

IFrameWindow::IFrameWindow(unsigned long id, FrameSource source) {
    onGui([&] {
        startHandlingEventsFor(fromTemplate(IApplication::current().userResourceLibrary(), id,
                                            HWND_DESKTOP, 0, source));
    });
    if (onGui([&] { return (record(handle())->style & WS_VISIBLE) != 0; }))
        show();
}

IFrameWindow::~IFrameWindow() = default;

IFrameWindow& IFrameWindow::setTitle(const char* title) {
    onGui([&] {
        if (QWidget* w = widgetOf(handle()))
            w->setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
    });
    return *this;
}

IString IFrameWindow::title() const {
    return onGui([&] {
        QWidget* w = widgetOf(handle());
        return w ? IString(w->windowTitle().toLocal8Bit().toStdString()) : IString();
    });
}

namespace {
// A window that joins a frame as client or extension becomes its child.
void adopt(QWidget* frame, IWindow* window) {
    QWidget* w = widgetOf(window->handle());
    if (w && w->parentWidget() != frame) {
        w->setParent(frame);
        w->show();
    }
}
} // namespace

IFrameWindow& IFrameWindow::setClient(IWindow* newClient) {
    onGui([&] {
        FrameState* st = frameState(handle());
        auto* frame = static_cast<FrameWidget*>(widgetOf(handle()));
        if (!st || !frame)
            return;
        st->client = newClient ? newClient->handle() : 0;
        if (newClient)
            adopt(frame, newClient);
        frame->layoutFrame();
    });
    return *this;
}

IWindow* IFrameWindow::client() const {
    return onGui([&]() -> IWindow* {
        FrameState* st = frameState(handle());
        return st && st->client ? windowWithHandle(st->client) : nullptr;
    });
}

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location location,
                                         SeparatorType separator) {
    onGui([&] {
        FrameState* st = frameState(handle());
        auto* frame = static_cast<FrameWidget*>(widgetOf(handle()));
        if (!st || !frame || !extension)
            return;
        st->extensions.push_back({extension->handle(), location, -1, separator});
        adopt(frame, extension);
        frame->layoutFrame();
    });
    return *this;
}

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location location, unsigned long size,
                                         SeparatorType separator) {
    addExtension(extension, location, separator);
    onGui([&] {
        FrameState* st = frameState(handle());
        if (st && !st->extensions.empty() && extension) {
            st->extensions.back().size = static_cast<long>(size);
            static_cast<FrameWidget*>(widgetOf(handle()))->layoutFrame();
        }
    });
    return *this;
}

IFrameWindow& IFrameWindow::removeExtension(IWindow* extension) {
    onGui([&] {
        FrameState* st = frameState(handle());
        if (!st || !extension)
            return;
        std::erase_if(st->extensions,
                      [&](const Extension& e) { return e.window == extension->handle(); });
        static_cast<FrameWidget*>(widgetOf(handle()))->layoutFrame();
    });
    return *this;
}

IFrameWindow& IFrameWindow::moveSizeToClient(const IRectangle& clientRect) {
    onGui([&] {
        WindowRecord* rec = record(handle());
        auto* frame = static_cast<FrameWidget*>(widgetOf(handle()));
        if (!rec || !frame)
            return;
        // The menu bar and extensions around the client; only the menu bar's
        // height depends on the width.
        const int probeWidth = clientRect.width() + 10000,
                  probeHeight = clientRect.height() + 10000;
        QRect c = frame->clientArea(QSize(probeWidth, probeHeight));
        const int left = c.left(), right = probeWidth - (c.x() + c.width());
        c = frame->clientArea(QSize(clientRect.width() + left + right, probeHeight));
        const int top = c.top(), bottom = probeHeight - (c.y() + c.height());
        const IRectangle inner(clientRect.left() - left, clientRect.bottom() - bottom,
                               clientRect.right() + right, clientRect.top() + top);
        // The rectangle of the widget itself; the window manager's frame
        // goes around it.
        QRect d = desktopGeometry();
        QRect target = toQtRect(inner, d.height()).translated(d.topLeft());
        if (rec->fixedSize)
            frame->setFixedSize(target.size());
        frame->setGeometry(target);
        keepChildrenAtBottom(*rec);
        frame->layoutFrame();
    });
    return *this;
}

IRectangle IFrameWindow::clientRect() const {
    return onGui([&] {
        auto* frame = static_cast<FrameWidget*>(widgetOf(handle()));
        return frame ? fromQtRect(frame->clientArea(frame->size()), frame->height()) : IRectangle();
    });
}

IFrameWindow& IFrameWindow::close() {
    postMessage(handle(), WM_CLOSE);
    return *this;
}

Boolean IFrameWindow::isMinimized() const {
    return onGui([&] {
        QWidget* w = widgetOf(handle());
        return w && w->isMinimized();
    });
}

Boolean IFrameWindow::isMaximized() const {
    return onGui([&] {
        QWidget* w = widgetOf(handle());
        return w && w->isMaximized();
    });
}

IFrameWindow& IFrameWindow::minimize() {
    onGui([&] {
        if (QWidget* w = widgetOf(handle()))
            w->showMinimized();
    });
    return *this;
}

IFrameWindow& IFrameWindow::maximize() {
    onGui([&] {
        if (QWidget* w = widgetOf(handle()))
            w->showMaximized();
    });
    return *this;
}

IFrameWindow& IFrameWindow::restore() {
    onGui([&] {
        if (QWidget* w = widgetOf(handle()))
            w->showNormal();
    });
    return *this;
}

IRectangle IFrameWindow::restoreRect() const {
    return onGui([&] {
        QWidget* w = widgetOf(handle());
        if (!w || !(w->isMinimized() || w->isMaximized()) || !w->normalGeometry().isValid())
            return rect();
        QRect d = desktopGeometry();
        return fromQtRect(w->normalGeometry().translated(-d.topLeft()), d.height());
    });
}

IFrameWindow& IFrameWindow::show(Boolean showWindow) {
    onGui([&] {
        IWindow::show(showWindow);
        FrameState* st = frameState(handle());
        if (showWindow && st && st->initialFocus)
            if (QWidget* w = widgetOf(handle()); w && !w->focusWidget())
                if (QWidget* focus = widgetOf(st->initialFocus))
                    focus->setFocus(Qt::OtherFocusReason);
    });
    return *this;
}

// Without a window manager a top-level window is never activated unless the
// program asks for it.
IFrameWindow& IFrameWindow::setFocus() {
    onGui([&] {
        QWidget* w = widgetOf(handle());
        if (!w)
            return;
        raiseWindow(w);
        w->activateWindow();
        QApplication::setActiveWindow(w);
        FrameState* st = frameState(handle());
        if (!w->focusWidget() && st && st->initialFocus) {
            if (QWidget* focus = widgetOf(st->initialFocus))
                focus->setFocus(Qt::ActiveWindowFocusReason);
        } else if (!w->focusWidget()) {
            w->setFocus(Qt::ActiveWindowFocusReason);
        }
        if (w->isVisible())
            notifyCoveredFrames(w);
    });
    return *this;
}

namespace {
// A modal frame blocks its owner's window, not the whole program: a modeless
// option window stays usable beside the About box. A frame without an owner
// blocks every window.
void blockOwner(HWND frame, QWidget* w) {
    WindowRecord* rec = record(frame);
    QWidget* owner = rec && rec->owner ? widgetOf(rec->owner) : nullptr;
    if (owner)
        owner = owner->window();
    if (!owner || owner == w) {
        w->setWindowModality(Qt::ApplicationModal);
        return;
    }
    w->winId();
    owner->winId();
    w->windowHandle()->setTransientParent(owner->windowHandle());
    w->setWindowModality(Qt::WindowModal);
}
} // namespace

unsigned long IFrameWindow::showModally() {
    return onGui([&]() -> unsigned long {
        const HWND frame = handle();
        FrameState* st = frameState(frame);
        QWidget* w = widgetOf(frame);
        if (!st || !w)
            throw IInvalidRequest("The frame window does not exist.");
        unsigned long result = 0;
        st->modal = true;
        st->result = 0;
        st->modalResult = &result;
        FocusReturn focusReturn;
        if (w->isVisible())
            w->hide();
        blockOwner(frame, w);
        show();
        setFocus();
        QEventLoop loop;
        st->modalLoop = &loop;
        pushLoop(&loop);
        loop.exec();
        popLoop(&loop);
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
        rethrowPendingException();
        return result;
    });
}

IFrameWindow& IFrameWindow::dismiss(unsigned long result) {
    onGui([&] {
        if (FrameState* st = frameState(handle()))
            st->dismiss(handle(), result);
    });
    return *this;
}

unsigned long IFrameWindow::result() const {
    return onGui([&]() -> unsigned long {
        FrameState* st = frameState(handle());
        return st ? st->result : 0;
    });
}

Boolean IFrameWindow::isModal() const {
    return onGui([&] {
        FrameState* st = frameState(handle());
        return st && st->modal;
    });
}

Boolean IFrameWindow::defaultProcedure(IEvent& event) {
    return IWindow::defaultProcedure(event);
}
