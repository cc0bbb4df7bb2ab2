#pragma once
// The program's picture, centred on the screen: the start-up banner, kept on
// top and deaf to the system Close until the program closes it, and the
// About box, the same picture with a title bar and the author's line.

#include "options/ontophandler.h"
#include "platform/window/ibitmapcontrol.h"
#include "platform/window/icommandhandler.h"
#include "platform/window/iframewindow.h"

class BannerWindow : public IFrameWindow, public OnTopHandler, public ICommandHandler {
public:
    // The start-up banner: shown and painted before this returns; allocate
    // it with new, it deletes itself with its window.
    BannerWindow();
    // The About box, hidden, owned by owner; run it with showModally.
    explicit BannerWindow(IWindow* owner);
    ~BannerWindow() override;

    // Centres the picture on the screen and fits the frame around it.
    BannerWindow& init();

    // Where the picture's lower-left corner goes on a desktop: the halves of
    // the differences in size, truncated toward zero.
    static IPoint pictureOrigin(const IRectangle& desktop, const IRectangle& picture);

protected:
    Boolean systemCommand(ICommandEvent& event) override;

private:
    IBitmapControl bitmapControl;
};
