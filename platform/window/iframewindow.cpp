/*
 * Makes frame windows on the GUI thread, either from plain parameters or from dialog templates,
 * and then wraps the handle that was made. Most other methods forward to the window engine by
 * handle. Frames are made hidden and become visible afterwards through show, which also focuses
 * the initial control. Modal use goes through showModally, dismiss and result, which the engine
 * ties together by the frame's handle.
 */
#include "platform/window/iframewindow.h"

#include "platform/resources/iresource.h"
#include "platform/window/classsupport.h"
#include "platform/window/iapplication.h"
#include "platform/window/qt/frameops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;

namespace {
// Builds the parameters that the creation paths share. A null title becomes empty, WS_VISIBLE is
// taken out so that the frame starts hidden, and the extended style carries the frame flags.
engine::FrameParams plainParams(const char* title, const IResourceId& resourceId,
                                const IFrameWindow::Style& style) {
    engine::FrameParams params;
    params.title = title ? title : "";
    params.id = resourceId.id();
    params.style = style.asUnsignedLong() & ~WS_VISIBLE;
    params.frameFlags = style.asExtendedUnsignedLong();
    params.library = &resourceId.resourceLibrary();
    return params;
}

// dialogResource requires a template, tryDialogResource uses one if it exists, and any other
// source skips templates. Without a template, a plain frame is made with the class default style,
// the given id and the library.
HWND fromTemplate(const IResourceLibrary& library, unsigned long id, HWND parent, HWND owner,
                  IFrameWindow::FrameSource source) {
    const DialogTemplate* dialog = nullptr;
    if (source == IFrameWindow::dialogResource)
        dialog = &library.loadDialogTemplate(id); // throws when there is none
    else if (source == IFrameWindow::tryDialogResource)
        dialog = library.findDialogTemplate(id);
    if (dialog)
        return engine::createFrameFromTemplate(*dialog, library, parent, owner);
    engine::FrameParams params =
        plainParams("", IResourceId(id, library), IFrameWindow::classDefaultStyle);
    params.parent = parent;
    params.owner = owner;
    return engine::createFrame(params);
}

// Owned by the window, unless that is the desktop.
HWND owningHandle(const IWindow* owner) {
    // A null owner and the desktop both give 0, so such a frame gets no owning handle.
    return owner && owner->handle() != HWND_DESKTOP ? owner->handle() : 0;
}
} // namespace

IFrameWindow::IFrameWindow() = default;

IFrameWindow::IFrameWindow(const char* title, const IResourceId& resourceId, const Style& style) {
    engine::onGui([&] {
        startHandlingEventsFor(engine::createFrame(plainParams(title, resourceId, style)));
    });
    // The frame is shown only now, once the wrapper has its handle, because plainParams removed
    // WS_VISIBLE.
    if (style.asUnsignedLong() & WS_VISIBLE)
        show();
}

IFrameWindow::IFrameWindow(const IResourceId& resourceId, const Style& style)
    : IFrameWindow(nullptr, resourceId, style) {}

IFrameWindow::IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                           const IRectangle& initial, const Style& style, const char* title) {
    engine::onGui([&] {
        engine::FrameParams params = plainParams(title, resourceId, style);
        // A null parent makes the frame a top-level window on the desktop.
        params.parent = parent ? parent->handle() : HWND_DESKTOP;
        params.owner = owningHandle(owner);
        // An empty rectangle leaves params.rect as FrameParams starts it.
        if (!initial.isEmpty())
            params.rect = initial;
        startHandlingEventsFor(engine::createFrame(params));
    });
    if (style.asUnsignedLong() & WS_VISIBLE)
        show();
}

IFrameWindow::IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                           FrameSource source) {
    engine::onGui([&] {
        startHandlingEventsFor(fromTemplate(resourceId.resourceLibrary(), resourceId.id(),
                                            parent ? parent->handle() : HWND_DESKTOP,
                                            owningHandle(owner), source));
    });
    // Here the template or the plain parameters decide visibility, so the engine is asked whether
    // the new frame was meant to be visible.
    if (engine::isMadeVisible(handle()))
        show();
}

IFrameWindow::IFrameWindow(unsigned long id, FrameSource source) {
    engine::onGui([&] {
        // This reads the user resource library, so a library set with setUserResourceLibrary also
        // supplies the templates; the frame is top-level and has no owner.
        startHandlingEventsFor(fromTemplate(IApplication::current().userResourceLibrary(), id,
                                            HWND_DESKTOP, 0, source));
    });
    if (engine::isMadeVisible(handle()))
        show();
}

IFrameWindow::~IFrameWindow() = default;

IFrameWindow& IFrameWindow::setTitle(const char* title) {
    engine::setText(handle(), title ? title : "");
    return *this;
}

IString IFrameWindow::title() const {
    return engine::textOf(handle());
}

IFrameWindow& IFrameWindow::setClient(IWindow* newClient) {
    engine::setClient(handle(), engine::handleOf(newClient));
    return *this;
}

IWindow* IFrameWindow::client() const {
    const HWND client = engine::clientOf(handle());
    // A zero client handle gives null without looking up a wrapper.
    return client ? windowWithHandle(client) : nullptr;
}

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location location,
                                         SeparatorType separator) {
    // A null extension is skipped. The size passed is -1 here, while the other overload casts its
    // unsigned size to long.
    if (extension)
        engine::addExtension(handle(), extension->handle(), location, -1, separator);
    return *this;
}

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location location, unsigned long size,
                                         SeparatorType separator) {
    if (extension)
        engine::addExtension(handle(), extension->handle(), location, static_cast<long>(size),
                             separator);
    return *this;
}

IFrameWindow& IFrameWindow::removeExtension(IWindow* extension) {
    if (extension)
        engine::removeExtension(handle(), extension->handle());
    return *this;
}

IFrameWindow& IFrameWindow::moveSizeToClient(const IRectangle& clientRect) {
    engine::moveSizeToClient(handle(), clientRect);
    return *this;
}

IRectangle IFrameWindow::clientRect() const {
    return engine::clientRect(handle());
}

IFrameWindow& IFrameWindow::close() {
    // WM_CLOSE is posted, not sent, so the call returns at once and the close is handled later by
    // the event loop.
    engine::postMessage(handle(), WM_CLOSE);
    return *this;
}

Boolean IFrameWindow::isMinimized() const {
    return engine::isMinimized(handle());
}

Boolean IFrameWindow::isMaximized() const {
    return engine::isMaximized(handle());
}

IFrameWindow& IFrameWindow::minimize() {
    engine::setWindowPos(handle(), 0, IPoint(), ISize(), SWP_MINIMIZE);
    return *this;
}

IFrameWindow& IFrameWindow::maximize() {
    engine::setWindowPos(handle(), 0, IPoint(), ISize(), SWP_MAXIMIZE);
    return *this;
}

IFrameWindow& IFrameWindow::restore() {
    engine::setWindowPos(handle(), 0, IPoint(), ISize(), SWP_RESTORE);
    return *this;
}

IRectangle IFrameWindow::restoreRect() const {
    return engine::restoreRect(handle());
}

IFrameWindow& IFrameWindow::show(Boolean showWindow) {
    // Showing and focusing run together on the GUI thread; hiding the frame focuses nothing.
    engine::onGui([&] {
        IWindow::show(showWindow);
        if (showWindow)
            engine::focusInitialControl(handle());
    });
    return *this;
}

// Without a window manager a top-level window is never activated unless the
// program asks for it.
IFrameWindow& IFrameWindow::setFocus() {
    engine::activateFrame(handle());
    return *this;
}

unsigned long IFrameWindow::showModally() {
    // The engine calls this lambda to show and activate the frame as part of running it modally,
    // and this method returns the engine's result.
    return engine::runModally(handle(), [this] {
        show();
        setFocus();
    });
}

IFrameWindow& IFrameWindow::dismiss(unsigned long result) {
    engine::dismiss(handle(), result);
    return *this;
}

unsigned long IFrameWindow::result() const {
    return engine::frameResult(handle());
}

Boolean IFrameWindow::isModal() const {
    return engine::isModal(handle());
}

// Passes the event to the window's default handling with no step of its own.
Boolean IFrameWindow::defaultProcedure(IEvent& event) {
    return IWindow::defaultProcedure(event);
}
