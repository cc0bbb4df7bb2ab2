#pragma once
// A frame window: a top-level window with a title, optional menu bar,
// accelerator table and icon, a client window and extensions around it;
// built from a style or from a dialog template, shown modelessly or modally.

#include "platform/window/iframedefs.h"
#include "platform/window/iwindow.h"

class IResourceId;

class IFrameWindow : public IWindow {
public:
    // Window-system bits: WS_*; extended bits: the frame controls (FCF_*)
    // and the class library's own.
    using Style = IStyle<IFrameWindow>;
    static constexpr unsigned long dialogBackgroundFlag = 0x02000000;
    static constexpr unsigned long hideButtonFlag = 0x01000000;
    static constexpr unsigned long alignNoAdjustFlag = 0x04000000;
    static constexpr unsigned long appDBCSStatusFlag = 0x80000000;

    static constexpr Style titleBar{0, FCF_TITLEBAR};
    static constexpr Style systemMenu{0, FCF_SYSMENU};
    static constexpr Style minimizeButton{0, FCF_MINBUTTON};
    static constexpr Style maximizeButton{0, FCF_MAXBUTTON};
    static constexpr Style sizingBorder{0, FCF_SIZEBORDER};
    static constexpr Style border{0, FCF_BORDER};
    static constexpr Style dialogBorder{0, FCF_DLGBORDER};
    static constexpr Style menuBar{0, FCF_MENU};
    static constexpr Style accelerator{0, FCF_ACCELTABLE};
    static constexpr Style minimizedIcon{0, FCF_ICON};
    static constexpr Style windowList{0, FCF_TASKLIST};
    static constexpr Style shellPosition{0, FCF_SHELLPOSITION};
    static constexpr Style noMoveWithOwner{0, FCF_NOMOVEWITHOWNER};
    static constexpr Style noByteAlign{0, FCF_NOBYTEALIGN};
    static constexpr Style systemModal{0, FCF_SYSMODAL};
    static constexpr Style dialogBackground{0, dialogBackgroundFlag};
    static constexpr Style hideButton{0, hideButtonFlag};
    static constexpr Style alignNoAdjust{0, alignNoAdjustFlag};
    static constexpr Style appDBCSStatus{0, appDBCSStatusFlag};
    static constexpr Style animated{WS_ANIMATE};
    // Title bar, system menu, minimise and maximise buttons, sizing border,
    // an entry in the window list, the shell's position, the DBCS status area.
    static constexpr Style classDefaultStyle = titleBar | systemMenu | minimizeButton |
                                               maximizeButton | sizingBorder | windowList |
                                               shellPosition | appDBCSStatus;

    // dialogResource: the template must exist, else IException.
    // tryDialogResource: a template if there is one, else a plain frame.
    enum FrameSource { dialogResource = 0, tryDialogResource = 1, noDialogResource = 2 };
    using Location = platform::window::frame::Location;
    using SeparatorType = platform::window::frame::SeparatorType;
    using enum platform::window::frame::Location;
    using enum platform::window::frame::SeparatorType;

    // A plain frame, parent the desktop, at the position the platform gives a
    // new top-level window. The menu bar, accelerator table and icon come
    // from the resource id when the style asks for them.
    explicit IFrameWindow(const char* title, const IResourceId& resourceId,
                          const Style& style = classDefaultStyle);
    explicit IFrameWindow(const IResourceId& resourceId, const Style& style = classDefaultStyle);
    IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                 const IRectangle& initial, const Style& style = classDefaultStyle,
                 const char* title = nullptr);
    // From a dialog template of the resource id's library.
    IFrameWindow(const IResourceId& resourceId, IWindow* parent, IWindow* owner,
                 FrameSource source = tryDialogResource);
    // From a dialog template of the application's user resource library;
    // parent the desktop, no owner.
    IFrameWindow(unsigned long id, FrameSource source);
    ~IFrameWindow() override;

    Boolean isFrameWindow() const override { return true; }

    IFrameWindow& setTitle(const char* title);
    IString title() const;

    IFrameWindow& setClient(IWindow* client);
    IWindow* client() const;
    // The extension lies across the frame beside the client: below it as
    // high as its minimum height (or the given height), with a separator
    // line between them.
    IFrameWindow& addExtension(IWindow* extension, Location location,
                               SeparatorType separator = thinLine);
    IFrameWindow& addExtension(IWindow* extension, Location location, unsigned long size,
                               SeparatorType separator = thinLine);
    IFrameWindow& removeExtension(IWindow* extension);
    // Moves and sizes the frame so that its client area covers the rectangle
    // (in the parent's coordinates).
    IFrameWindow& moveSizeToClient(const IRectangle& clientRect);
    // The client area in the frame's coordinates.
    IRectangle clientRect() const;

    // Posts a close request and returns at once (any thread): the frame is
    // closed when the event loop processes it.
    IFrameWindow& close();

    Boolean isMinimized() const;
    Boolean isMaximized() const;
    IFrameWindow& minimize();
    IFrameWindow& maximize();
    IFrameWindow& restore();
    // The rectangle the frame takes when restored from minimized or maximized.
    IRectangle restoreRect() const;

    // Shows the frame modally to its owner and returns the result that
    // dismiss set. Esc gives command 2; the system menu's Close dismisses
    // with 2.
    unsigned long showModally();
    IFrameWindow& dismiss(unsigned long result);
    unsigned long result() const;
    Boolean isModal() const;

    IFrameWindow& show(Boolean showWindow = true) override;
    IFrameWindow& setFocus() override;

    Boolean defaultProcedure(IEvent& event) override;

protected:
    IFrameWindow();
};
