/*
 * Puts a bitmap from the user resource library in a frame window, in two forms. The borderless
 * start-up banner shows itself at once and refuses the system Close. The About box adds a title
 * bar, a system menu and a text strip below the picture. Both constructors end in init(), which
 * centres the picture on the desktop and sizes the frame so its client area is exactly the
 * picture. Only the banner registers the on-top and command handlers, so systemCommand's refusal
 * applies to the banner alone.
 */
#include "options/banner.h"

#include "platform/resources/iresource.h"
#include "platform/window/iapplication.h"
#include "platform/window/istatictext.h"
#include "platform/window/isystemmenu.h"

namespace {
constexpr unsigned long frameId = 101;
constexpr unsigned long pictureId = 1100;
constexpr const char* aboutTitle = "ZELTOR - v0.4 [beta]";
constexpr const char* authorLine = "Mira Solberg (mira.solberg@zeltor.example)";
constexpr IColor informationColor(128, 192, 160);

IResourceId userResource(unsigned long id) {
    return IResourceId(id, IApplication::current().userResourceLibrary());
}

// The banner has no title bar or system menu, only the dialog border and background.
constexpr IFrameWindow::Style bannerStyle =
    IFrameWindow::dialogBorder | IFrameWindow::dialogBackground;
constexpr IFrameWindow::Style aboutStyle = IFrameWindow::dialogBorder |
                                           IFrameWindow::dialogBackground |
                                           IFrameWindow::systemMenu | IFrameWindow::titleBar;
constexpr IBitmapControl::Style pictureStyle =
    IBitmapControl::sizeToBitmap | IBitmapControl::classDefaultStyle;
} // namespace

BannerWindow::BannerWindow()
    : IFrameWindow(userResource(frameId), bannerStyle),
      bitmapControl(pictureId, this, this, userResource(pictureId), IRectangle(), pictureStyle) {
    // init() runs before the window is shown, so the frame is already centred and sized when it
    // first appears.
    init().setAutoDeleteObject(true).setAutoDestroyWindow(false);
    OnTopHandler::handleEventsFor(this);
    ICommandHandler::handleEventsFor(this);
    show(true);
    // paintAllImmediate paints now instead of queueing a paint message, so the picture is visible
    // before the constructor returns.
    refresh(IWindow::paintAllImmediate);
}

BannerWindow::BannerWindow(IWindow* owner)
    : IFrameWindow(userResource(frameId), IWindow::desktopWindow(), owner, IRectangle(), aboutStyle,
                   aboutTitle),
      bitmapControl(pictureId, this, this, userResource(pictureId), IRectangle(), pictureStyle) {
    // Deleted with its window: only the frame extension refers to it.
    auto* text = new IStaticText(0, this, this, IRectangle(), IStaticText::defaultStyle());
    text->setText(authorLine)
        .setAlignment(IStaticText::centerCenter)
        .setFont(IFont("Helv", 8, false, false))
        .setForegroundColor(IColor::black)
        .setBackgroundColor(informationColor)
        .setAutoDeleteObject(true);
    // init() comes after addExtension, so the frame is fitted with the text strip already in
    // place.
    addExtension(text, IFrameWindow::belowClient, IFrameWindow::none);
    init();
}

BannerWindow::~BannerWindow() = default;

// For example, a 1920×1080 desktop and a 640×480 picture give (640, 300). A picture wider than the
// desktop gives a negative x.
IPoint BannerWindow::pictureOrigin(const IRectangle& desktop, const IRectangle& picture) {
    return IPoint((desktop.width() - picture.width()) / 2,
                  (desktop.height() - picture.height()) / 2);
}

BannerWindow& BannerWindow::init() {
    bitmapControl.moveTo(pictureOrigin(IWindow::desktopWindow()->rect(), bitmapControl.rect()));
    // The picture's rectangle, read as the desktop's: the client covers it
    // and the frame's border, title and text strip lie outside.
    moveSizeToClient(bitmapControl.rect());
    setClient(&bitmapControl);
    return *this;
}

// Returning true for Close swallows it, while any other system command returns false and goes on
// to default handling.
Boolean BannerWindow::systemCommand(ICommandEvent& event) {
    // The program closes the banner itself; only the user's Close is refused.
    const Boolean handled = event.commandId() == ISystemMenu::idClose;
    event.setResult(handled);
    return handled;
}
