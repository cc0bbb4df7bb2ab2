#pragma once
// A window of the window system, as the class library wraps it: a handle in
// the handle table, a list of handlers and a default procedure.
//
// Coordinates are the platform's: origin at the lower-left corner of the
// parent (of the screen for the desktop), y upward. Every call may be made
// from any thread; off the user-interface thread it is carried over to it
// and waited for.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"
#include "platform/gpi/ihandle.h"
#include "platform/window/icolor.h"
#include "platform/window/ifont.h"
#include "platform/window/ipointerhandle.h"
#include "platform/window/istyle.h"
#include "platform/window/iwindowdefs.h"
#include "platform/window/qt/windowobject.h"

#include <memory>
#include <vector>

class IEvent;
class IHandler;

// The window engine reaches the object through WindowObject only.
class IWindow : private platform::window::WindowObject {
public:
    using Style = IStyle<IWindow>;
    static constexpr Style noStyle{0};
    static constexpr Style visible{WS_VISIBLE};
    static constexpr Style disabled{WS_DISABLED};
    static constexpr Style clipChildren{WS_CLIPCHILDREN};
    static constexpr Style clipSiblings{WS_CLIPSIBLINGS};
    static constexpr Style parentClip{WS_PARENTCLIP};
    static constexpr Style saveBits{WS_SAVEBITS};
    static constexpr Style synchPaint{WS_SYNCPAINT};
    static constexpr Style group{WS_GROUP};
    static constexpr Style tabStop{WS_TABSTOP};

    enum RefreshType {
        paintAll = 0,          // invalidate the window and its children
        paintAllImmediate = 1, // the same, painted before the call returns
    };

    IWindow();
    ~IWindow() override;
    IWindow(const IWindow&) = delete;
    IWindow& operator=(const IWindow&) = delete;

    // The desktop: the parent of top-level windows, the screen's size.
    static IWindow* desktopWindow();
    // The object that wraps a handle, or null.
    static IWindow* windowWithHandle(HWND handle);
    // The mouse pointer on the desktop.
    static IPoint pointerPosition();

    HWND handle() const { return hwnd; }
    Boolean isValid() const;
    unsigned long id() const;
    IWindow* parent() const;
    IWindow* owner() const;
    IWindow& setOwner(IWindow* newOwner);
    virtual Boolean isFrameWindow() const { return false; }

    IPoint position() const; // lower-left corner in the parent's coordinates
    IRectangle rect() const; // in the parent's coordinates
    ISize size() const;
    IWindow& moveTo(const IPoint& lowerLeft);
    IWindow& sizeTo(const ISize& newSize);
    virtual IWindow& moveSizeTo(const IRectangle& newRect);
    // The size the window needs at least (an extension's height).
    ISize minimumSize() const override;
    // Converts a point in this window's coordinates to the desktop's.
    IPoint mapToDesktop(const IPoint& point) const;

    virtual IWindow& show(Boolean showWindow = true);
    IWindow& hide() { return show(false); }
    Boolean isVisible() const; // shown, and all its parents too
    virtual IWindow& enable(Boolean enableWindow = true);
    IWindow& disable() { return enable(false); }
    Boolean isEnabled() const;
    // On a frame this also activates the window.
    virtual IWindow& setFocus();
    Boolean hasFocus() const;
    IWindow& refresh(RefreshType type = paintAll);
    IWindow& refresh(const IRectangle& area, Boolean immediate = false);

    unsigned long style() const;
    unsigned long extendedStyle() const;

    IWindow& setForegroundColor(const IColor& color);
    IWindow& setBackgroundColor(const IColor& color);
    IWindow& setHiliteForegroundColor(const IColor& color);
    IWindow& setHiliteBackgroundColor(const IColor& color);
    IColor foregroundColor() const;
    IColor backgroundColor() const;
    virtual IWindow& setFont(const IFont& font);
    IFont font() const;

    // The pointer shown over the window and its children; IPointerHandle(0)
    // restores the default.
    IWindow& setMousePointer(const IPointerHandle& pointer);

    // A presentation space compatible with the display.
    IPresSpaceHandle presSpace() const;
    void releasePresSpace(const IPresSpaceHandle& presSpace) const;

    // When the platform window is destroyed, the object deletes itself.
    IWindow& setAutoDeleteObject(Boolean autoDelete = true);
    Boolean isAutoDeleteObject() const { return autoDeleteObject; }
    // When the object is deleted, it destroys its platform window (the default).
    IWindow& setAutoDestroyWindow(Boolean autoDestroy = true);
    Boolean isAutoDestroyWindow() const { return autoDestroyWindow; }

    // Sends a message through the handlers and the default procedure and
    // returns its result; posting returns at once.
    MRESULT sendEvent(unsigned long eventId, MPARAM parameter1 = nullptr,
                      MPARAM parameter2 = nullptr) const;
    void postEvent(unsigned long eventId, MPARAM parameter1 = nullptr,
                   MPARAM parameter2 = nullptr) const;

    // The handlers ask first, last attached first; then this.
    virtual Boolean defaultProcedure(IEvent& event);

protected:
    // Makes this object the wrapper of an existing window.
    IWindow& startHandlingEventsFor(HWND handle);
    // Leaves the platform window without a wrapper.
    void stopHandlingEvents();

private:
    friend class IHandler;

    void dispatch(IEvent& event) override;
    Boolean dispatchToHandlers(IEvent& event) override;
    void windowGone() override;
    void addHandler(IHandler* handler);
    void removeHandler(IHandler* handler);

    HWND hwnd = 0;
    std::vector<IHandler*> handlers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Boolean autoDeleteObject = false;
    Boolean autoDestroyWindow = true;
};
