/*
 * Wraps a window-system handle in an object that the engine finds again through attachObject and
 * calls back through dispatch and windowGone; the getters and setters forward to engine calls on
 * hwnd. An event goes to the attached handlers, newest first, and reaches defaultProcedure only if
 * none takes it. The shared alive flag lets a dispatch in progress notice that a handler deleted
 * the object. The two auto flags decide whether deleting the object destroys the platform window
 * and whether the window's end deletes the object.
 */
#include "platform/window/iwindow.h"

#include "platform/gpi/displayps.h"
#include "platform/window/classsupport.h"
#include "platform/window/ievent.h"
#include "platform/window/ihandler.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowops.h"

#include <algorithm>

namespace engine = platform::window;
using engine::ColorRole;

namespace {
// Wraps the desktop handle; deleting this object must leave that window alone, so
// autoDestroyWindow is off.
class DesktopWindow : public IWindow {
public:
    DesktopWindow() {
        startHandlingEventsFor(HWND_DESKTOP);
        setAutoDestroyWindow(false);
    }
};

// The system pointer (SPTR_*) a handle stands for, or 0 for the default.
unsigned long systemPointerOf(const IPointerHandle& pointer) {
    const unsigned long value = pointer.asUnsigned();
    if (value == 0)
        return 0;
    // Handles at or above systemBase carry a system pointer number offset by systemBase, so
    // systemBase + SPTR_WAIT yields SPTR_WAIT; any other nonzero handle falls back to the arrow.
    return value >= ISystemPointerHandle::systemBase ? value - ISystemPointerHandle::systemBase
                                                     : SPTR_ARROW;
}
} // namespace

IWindow::IWindow() {
    // Runs before any derived constructor creates its platform window, so the engine's application
    // is in place for it.
    engine::ensureApplication();
}

// Clearing alive comes first, so a dispatchToHandlers or dispatch still running further up the
// stack for this object stops touching it.
IWindow::~IWindow() {
    *alive = false;
    try {
        // On the GUI thread: every handler forgets this window, the handle is detached so the
        // engine stops calling back into this object, and only with autoDestroyWindow set is the
        // platform window destroyed.
        engine::onGui([&] {
            for (IHandler* handler : handlers) {
                // Each handler's own window list drops this window, so no handler keeps a pointer
                // to the deleted object.
                auto& list = handler->windows;
                list.erase(std::remove(list.begin(), list.end(), this), list.end());
            }
            handlers.clear();
            engine::detachObject(hwnd, this);
            if (autoDestroyWindow)
                engine::destroyWindow(hwnd);
            hwnd = 0;
        });
    } catch (...) {
        // Nothing may leave a destructor; the window is gone with the process.
    }
}

void IWindow::windowGone() {
    // The handle is zeroed before a possible self-deletion, so the destructor then works on handle
    // 0 instead of that of the window that is already gone.
    hwnd = 0;
    if (autoDeleteObject)
        delete this;
}

IWindow* IWindow::desktopWindow() {
    // Made once, on the GUI thread, at the first call; the same object is returned for the rest of
    // the program and is never deleted.
    static IWindow* desktop =
        engine::onGui([] { return static_cast<IWindow*>(new DesktopWindow); });
    return desktop;
}

IWindow* IWindow::windowWithHandle(HWND handle) {
    // Going through desktopWindow makes sure the desktop object exists before its handle is looked
    // up.
    if (handle == HWND_DESKTOP)
        return desktopWindow();
    // The engine keeps the object as a WindowObject; the cast restores the IWindow that
    // attachObject stored.
    return static_cast<IWindow*>(engine::objectOf(handle));
}

IPoint IWindow::pointerPosition() {
    return engine::pointerPosition();
}

IWindow& IWindow::startHandlingEventsFor(HWND handle) {
    engine::onGui([&] {
        // The new handle is attached before the old one is detached; stopHandlingEvents also
        // zeroes hwnd, which the next lines then set. Passing the handle already wrapped only
        // attaches it again.
        engine::attachObject(handle, this);
        if (hwnd && hwnd != handle)
            stopHandlingEvents();
        hwnd = handle;
    });
    return *this;
}

void IWindow::stopHandlingEvents() {
    engine::onGui([&] {
        // After detaching, the engine no longer dispatches this handle's events to the object;
        // hwnd 0 then makes isValid false.
        engine::detachObject(hwnd, this);
        hwnd = 0;
    });
}

Boolean IWindow::isValid() const {
    // A zero handle is invalid without asking the engine; otherwise the engine checks that the
    // window still exists.
    return hwnd && engine::isWindow(hwnd);
}

unsigned long IWindow::id() const {
    return engine::windowId(hwnd);
}

IWindow* IWindow::parent() const {
    const HWND handle = engine::parentOf(hwnd);
    // A parent handle maps back to an object only if some object wraps it, so the result may be
    // null even when the handle is not.
    return handle ? windowWithHandle(handle) : nullptr;
}

IWindow* IWindow::owner() const {
    const HWND handle = engine::ownerOf(hwnd);
    return handle ? windowWithHandle(handle) : nullptr;
}

IWindow& IWindow::setOwner(IWindow* newOwner) {
    engine::setOwner(hwnd, engine::handleOf(newOwner));
    return *this;
}

IPoint IWindow::position() const {
    // rect is in the parent's coordinates with y upward, so its bottom-left corner is the window's
    // position.
    return rect().bottomLeft();
}

IRectangle IWindow::rect() const {
    return engine::windowRect(hwnd);
}

ISize IWindow::size() const {
    return rect().size();
}

IWindow& IWindow::moveTo(const IPoint& lowerLeft) {
    // The flags ask for a move only; the size argument is left empty.
    engine::setWindowPos(hwnd, 0, lowerLeft, ISize(), SWP_MOVE);
    return *this;
}

// The lower-left corner stays where it is, as the platform sizes windows.
IWindow& IWindow::sizeTo(const ISize& newSize) {
    return moveSizeTo(IRectangle(position(), newSize));
}

IWindow& IWindow::moveSizeTo(const IRectangle& newRect) {
    engine::setWindowPos(hwnd, 0, newRect.bottomLeft(), newRect.size(), SWP_MOVE | SWP_SIZE);
    return *this;
}

ISize IWindow::minimumSize() const {
    return engine::minimumSize(hwnd);
}

IPoint IWindow::mapToDesktop(const IPoint& point) const {
    return engine::mapToDesktop(hwnd, point);
}

IWindow& IWindow::show(Boolean showWindow) {
    engine::setWindowPos(hwnd, 0, IPoint(), ISize(), showWindow ? SWP_SHOW : SWP_HIDE);
    return *this;
}

Boolean IWindow::isVisible() const {
    return engine::isVisible(hwnd);
}

IWindow& IWindow::enable(Boolean enableWindow) {
    engine::enableWindow(hwnd, enableWindow);
    return *this;
}

Boolean IWindow::isEnabled() const {
    return engine::isEnabled(hwnd);
}

IWindow& IWindow::setFocus() {
    engine::focusWindow(hwnd);
    return *this;
}

Boolean IWindow::hasFocus() const {
    return engine::hasFocus(hwnd);
}

IWindow& IWindow::refresh(RefreshType type) {
    // Only paintAllImmediate asks the engine to paint before returning; paintAll just invalidates.
    engine::refreshWindow(hwnd, type == paintAllImmediate);
    return *this;
}

IWindow& IWindow::refresh(const IRectangle& area, Boolean immediate) {
    engine::refreshArea(hwnd, area, immediate);
    return *this;
}

unsigned long IWindow::style() const {
    return engine::windowStyle(hwnd);
}

unsigned long IWindow::extendedStyle() const {
    return engine::extendedStyle(hwnd);
}

IWindow& IWindow::setForegroundColor(const IColor& color) {
    engine::setColor(hwnd, ColorRole::foreground, engine::rgbOf(color));
    return *this;
}

IWindow& IWindow::setBackgroundColor(const IColor& color) {
    engine::setColor(hwnd, ColorRole::background, engine::rgbOf(color));
    return *this;
}

IWindow& IWindow::setHiliteForegroundColor(const IColor& color) {
    engine::setColor(hwnd, ColorRole::hiliteForeground, engine::rgbOf(color));
    return *this;
}

IWindow& IWindow::setHiliteBackgroundColor(const IColor& color) {
    engine::setColor(hwnd, ColorRole::hiliteBackground, engine::rgbOf(color));
    return *this;
}

IColor IWindow::foregroundColor() const {
    return engine::toIColor(engine::colorOf(hwnd, ColorRole::foreground));
}

IColor IWindow::backgroundColor() const {
    return engine::toIColor(engine::colorOf(hwnd, ColorRole::background));
}

IWindow& IWindow::setFont(const IFont& font) {
    engine::setFont(hwnd, engine::fontSpecOf(font));
    return *this;
}

IFont IWindow::font() const {
    return engine::toIFont(engine::fontOf(hwnd));
}

IWindow& IWindow::setMousePointer(const IPointerHandle& pointer) {
    // IPointerHandle(0) turns into 0, the default pointer.
    engine::setPointer(hwnd, systemPointerOf(pointer));
    return *this;
}

IPresSpaceHandle IWindow::presSpace() const {
    // The space is the display's, not tied to this window; each one obtained goes back through
    // releasePresSpace.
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
    return engine::sendMessage(hwnd, eventId, parameter1, parameter2);
}

void IWindow::postEvent(unsigned long eventId, MPARAM parameter1, MPARAM parameter2) const {
    engine::postMessage(hwnd, eventId, parameter1, parameter2);
}

Boolean IWindow::defaultProcedure(IEvent& event) {
    return engine::commonProcedure(event);
}

Boolean IWindow::dispatchToHandlers(IEvent& event) {
    // The copied token keeps the flag alive even if a handler deletes this object, so *token can
    // still be read afterwards.
    std::shared_ptr<bool> token = alive;
    // Iterating a copy lets handlers attach or detach during the loop without invalidating the
    // iterators; a handler added meanwhile is first asked on the next event.
    const std::vector<IHandler*> snapshot = handlers;
    // Reverse order: with A attached before B, B gets the event first, and A only if B returns
    // false.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        IHandler* handler = *it;
        // A handler may detach (or delete) another while the event is on its way.
        if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
            continue;
        // A disabled handler stays attached but is passed over.
        if (!handler->isEnabled())
            continue;
        if (handler->dispatchHandlerEvent(event))
            return true;
        if (!*token)
            return true; // the window and its object went away
    }
    // No handler took the event.
    return false;
}

void IWindow::dispatch(IEvent& event) {
    std::shared_ptr<bool> token = alive;
    // The default procedure runs only when no handler took the event and the object still exists.
    if (dispatchToHandlers(event) || !*token)
        return;
    defaultProcedure(event);
}

void IWindow::addHandler(IHandler* handler) {
    // Attaching the same handler twice keeps a single entry, so it is never asked twice for one
    // event.
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
}

void IWindow::removeHandler(IHandler* handler) {
    // Removes every entry of the handler; a handler that is not attached leaves the list as it
    // was.
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}
