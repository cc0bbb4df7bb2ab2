#pragma once
// What the controls and canvases share inside the window layer: putting a new
// control's widget under a handle, finding the control that a dialog template
// made, texts with their '~' mnemonics, the groups of a dialog, and the
// notifications every control sends the same way.

#include "platform/window/qt/windowbridge.h"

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
QWidget* parentWidgetOf(const IWindow* parent);

// Registers a new control's widget (already a child of parentWidgetOf) and
// places it at rect, in the parent's coordinates.
HWND createControl(QWidget* widget, const WindowInfo& info, const IRectangle& rect);

// The dialog's control with the id; throws IInvalidParameter naming the id
// when there is none or it is of another class.
HWND controlOf(const IWindow* dialog, unsigned long id, WindowClass windowClass);

// The widget of a control, as the class that made it, or null.
template <class W> W* widgetAs(HWND handle) {
    return dynamic_cast<W*>(widgetOf(handle));
}

[[noreturn]] void throwWrongKind(unsigned long id);

// The dialog's control with the id whose widget is a W.
template <class W>
HWND controlOfKind(const IWindow* dialog, unsigned long id, WindowClass windowClass) {
    const HWND handle = controlOf(dialog, id, windowClass);
    if (!widgetAs<W>(handle))
        throwWrongKind(id);
    return handle;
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

} // namespace platform::window
