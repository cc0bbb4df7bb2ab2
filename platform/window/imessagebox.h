#pragma once
// A modal message box: a text, an icon and buttons; show returns the button
// the user pressed. Any thread.

#include "platform/base/istring.h"
#include "platform/window/imessageboxdefs.h"
#include "platform/window/istyle.h"

class IWindow;

class IMessageBox {
public:
    // Buttons in the low nibble, icons in the next, then the default button,
    // the modality and the rest.
    using Style = IStyle<IMessageBox>;
    static constexpr Style okButton{0x0000};
    static constexpr Style okCancelButton{0x0001};
    static constexpr Style retryCancelButton{0x0002};
    static constexpr Style abortRetryIgnoreButton{0x0003};
    static constexpr Style yesNoButton{0x0004};
    static constexpr Style yesNoCancelButton{0x0005};
    static constexpr Style cancelButton{0x0006};
    static constexpr Style enterButton{0x0007};
    static constexpr Style enterCancelButton{0x0008};
    static constexpr Style noIcon{0x0000};
    static constexpr Style queryIcon{0x0010};
    static constexpr Style warningIcon{0x0020};
    static constexpr Style informationIcon{0x0030};
    static constexpr Style errorIcon{0x0040};
    static constexpr Style defButton1{0x0000};
    static constexpr Style defButton2{0x0100};
    static constexpr Style defButton3{0x0200};
    static constexpr Style applicationModal{0x0000};
    static constexpr Style systemModal{0x1000};
    static constexpr Style helpButton{0x2000};
    static constexpr Style moveable{0x4000};
    static constexpr Style defaultStyle =
        okButton | informationIcon | defButton1 | applicationModal | moveable;

    using Response = platform::window::messagebox::Response;
    using enum platform::window::messagebox::Response;

    // Owner the desktop (or null) or a window.
    explicit IMessageBox(IWindow* owner);
    ~IMessageBox();
    IMessageBox(const IMessageBox&) = delete;
    IMessageBox& operator=(const IMessageBox&) = delete;

    IMessageBox& setTitle(const char* title);
    IString title() const { return boxTitle; }
    Response show(const char* text, const Style& style = defaultStyle, unsigned long helpId = 0);

private:
    IWindow* owner;
    IString boxTitle;
};
