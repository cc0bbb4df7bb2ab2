#pragma once
// What the controls and canvases share inside the window layer: putting a new
// control's widget under a handle, finding the control that a dialog template
// made, texts with their '~' mnemonics, the groups of a dialog, and the
// notifications every control sends the same way.

#include "platform/window/qt/controlops.h"
#include "platform/window/qt/windowbridge.h"

#include "platform/window/qt/guicall.h"

#include <QString>

#include <vector>

namespace platform::window {

// A widget whose text the platform sets and reads, '~' markers included.
class TextWidget {
public:
    virtual ~TextWidget() = default;
    virtual void setPlatformText(const IString& text) = 0;
    virtual IString platformText() const = 0;
    // The letter that presses it in its dialog, or a null QChar.
    virtual QChar mnemonic() const { return QChar(); }
    virtual void pressMnemonic() {}
};

// The widget into which parent's children go; throws IInvalidParameter when
// parent has no window.
QWidget* parentWidgetOf(HWND parent);

// Registers a new control's widget (already a child of parentWidgetOf) and
// places it at rect, in the parent's coordinates.
HWND createControl(QWidget* widget, const WindowInfo& info, const IRectangle& rect);

// A new control of the class: make builds its widget inside the parent
// window's widget; then it is registered and placed at rect. Any thread.
template <class Make>
HWND newControl(const WindowInfo& info, WindowClass windowClass, const IRectangle& rect,
                Make&& make) {
    return onGui([&] {
        QWidget* widget = make(parentWidgetOf(info.parent));
        WindowInfo registered = info;
        registered.windowClass = windowClass;
        return createControl(widget, registered, rect);
    });
}

// The widget of a control, as the class that made it, or null.
template <class W> W* widgetAs(HWND handle) {
    return dynamic_cast<W*>(widgetOf(handle));
}

// What the control's widget is asked, on the user-interface thread, when it
// is a W; the answer for another window otherwise.
template <class W, class R, class F> R askWidget(HWND handle, R none, F&& ask) {
    return onGui([&]() -> R {
        W* w = widgetAs<W>(handle);
        return w ? R(ask(*w)) : none;
    });
}
template <class W, class F> void withWidgetAs(HWND handle, F&& work) {
    onGui([&] {
        if (W* w = widgetAs<W>(handle))
            work(*w);
    });
}

QString toQt(const IString& text);
IString fromQt(const QString& text);
// "~Save as" becomes "&Save as"; a literal '&' is doubled.
QString mnemonicText(const IString& text);
// The character behind the '~', or a null QChar.
QChar mnemonicOf(const IString& text);

// The windows of the handle's group among its siblings, in their order: from
// the nearest one at or before it that starts a group (WS_GROUP) up to the
// next one that does.
std::vector<HWND> groupOf(HWND handle);

// Tab stops take the focus by Tab and by a click; others by a click only.
Qt::FocusPolicy focusPolicyFor(unsigned long style, bool pointerFocus = true);

// Sends setCode when the focus enters the widget (or a child of it) and
// killCode when it leaves.
void notifyFocusChanges(QWidget* widget, unsigned short setCode, unsigned short killCode);

// A plain letter typed in a dialog: presses the sibling control whose
// mnemonic it is (a text's mnemonic moves the focus to the control after
// it). Returns true when one was found.
bool pressMnemonic(QWidget* from, QChar letter);

// The handle of the widget's own window, or 0.
HWND handleOf(const QWidget* widget);

// The top-level widget of the owner's window, where a dialog of the system
// goes; null for none and for the desktop.
QWidget* ownerWindow(HWND owner);

} // namespace platform::window
