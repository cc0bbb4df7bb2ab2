/*
 * Helpers the Qt-backed controls share. They find the widget a new control goes into, register a
 * control with its rectangle, and look up a dialog's child by id and class. They also convert text
 * and '~' mnemonics to Qt form, find the WS_GROUP run a sibling belongs to, and route focus
 * changes and mnemonic presses through the window records.
 */
#include "platform/window/controlsupport.h"

#include "platform/base/iexception.h"
#include "platform/window/geometry.h"
#include "platform/window/guicall.h"

#include <QApplication>

#include <algorithm>

namespace platform::window {

// Throws rather than returning null, both for a null parent and for a parent whose handle gives no
// widget.
QWidget* parentWidgetOf(const IWindow* parent) {
    QWidget* widget = parent ? childParentWidget(parent->handle()) : nullptr;
    if (!widget)
        throw IInvalidParameter("A control needs a parent window that exists.");
    return widget;
}

// Registration must come first, because the rectangle is stored on the record that registerWindow
// creates.
HWND createControl(QWidget* widget, const WindowInfo& info, const IRectangle& rect) {
    const HWND handle = registerWindow(widget, info);
    setRectOf(*record(handle), rect);
    return handle;
}

// Throws with the id in the message when the dialog is null or has no such child, and through
// throwWrongKind when the child's record holds another class.
HWND controlOf(const IWindow* dialog, unsigned long id, WindowClass windowClass) {
    const HWND handle = dialog ? childWithId(dialog->handle(), id) : 0;
    WindowRecord* rec = handle ? record(handle) : nullptr;
    if (!rec)
        throw IInvalidParameter(
            (IString("The dialog has no control with the id ") + IString(id) + ".").c_str());
    if (rec->windowClass != windowClass)
        throwWrongKind(id);
    return handle;
}

void throwWrongKind(unsigned long id) {
    throw IInvalidParameter(
        (IString("The control ") + IString(id) + " is of another kind.").c_str());
}

QString toQt(const IString& text) {
    return QString::fromLocal8Bit(text.c_str());
}

IString fromQt(const QString& text) {
    return IString(text.toLocal8Bit().toStdString());
}

// A '~' before a character becomes Qt's '&' mark, and a literal '&' is doubled so Qt shows it. A
// trailing '~' stays as is, e.g. "Save ~as & go~" becomes "Save &as && go~".
QString mnemonicText(const IString& text) {
    const QString in = toQt(text);
    QString out;
    out.reserve(in.size() + 1);
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == u'~' && i + 1 < in.size())
            out += u'&';
        else if (in[i] == u'&')
            out += QStringLiteral("&&");
        else
            out += in[i];
    }
    return out;
}

// Only the first '~' counts, and a '~' at the very end gives a null QChar.
QChar mnemonicOf(const IString& text) {
    const QString in = toQt(text);
    const qsizetype tilde = in.indexOf(u'~');
    return tilde >= 0 && tilde + 1 < in.size() ? in[tilde + 1] : QChar();
}

// Walks back from handle to the nearest sibling with WS_GROUP (handle itself counts) and forward
// to just before the next one. With siblings A(group) B C D(group) E, groupOf(C) is A B C and
// groupOf(D) is D E.
std::vector<HWND> groupOf(HWND handle) {
    WindowRecord* rec = record(handle);
    if (!rec)
        return {};
    const std::vector<HWND> siblings = childrenOf(rec->parent);
    const auto at = std::find(siblings.begin(), siblings.end(), handle);
    if (at == siblings.end())
        return {handle};
    auto startsGroup = [](HWND h) {
        WindowRecord* r = record(h);
        return r && (r->style & WS_GROUP);
    };
    auto first = at;
    while (first != siblings.begin() && !startsGroup(*first))
        --first;
    auto last = at + 1;
    while (last != siblings.end() && !startsGroup(*last))
        ++last;
    return std::vector<HWND>(first, last);
}

// WS_TABSTOP allows Tab focus, and pointerFocus adds focus by click.
Qt::FocusPolicy focusPolicyFor(unsigned long style, bool pointerFocus) {
    if (style & WS_TABSTOP)
        return pointerFocus ? Qt::StrongFocus : Qt::TabFocus;
    return pointerFocus ? Qt::ClickFocus : Qt::NoFocus;
}

void notifyFocusChanges(QWidget* widget, unsigned short setCode, unsigned short killCode) {
    auto inside = [widget](const QWidget* w) {
        return w && (w == widget || widget->isAncestorOf(w));
    };
    // The widget is the connection's context, so the slot goes away with it. The slot fires only
    // when focus enters or leaves the widget's subtree, not when focus moves inside it.
    QObject::connect(qApp, &QApplication::focusChanged, widget, [=](QWidget* old, QWidget* now) {
        const bool had = inside(old), has = inside(now);
        const HWND handle = handleOf(widget);
        if (had == has || !handle)
            return;
        guarded([&] { notifyOwner(handle, has ? setCode : killCode); });
    });
}

// Compares letters case-insensitively over the visible, enabled text widgets among the siblings of
// from's record, in childrenOf order, and presses only the first match.
bool pressMnemonic(QWidget* from, QChar letter) {
    WindowRecord* rec = enclosingRecord(from);
    if (!rec || letter.isNull())
        return false;
    const QChar wanted = letter.toLower();
    for (HWND sibling : childrenOf(rec->parent)) {
        QWidget* w = widgetOf(sibling);
        auto* text = dynamic_cast<TextWidget*>(w);
        if (!text || !w->isVisible() || !w->isEnabled())
            continue;
        const QChar mnemonic = text->mnemonic();
        if (!mnemonic.isNull() && mnemonic.toLower() == wanted) {
            text->pressMnemonic();
            return true;
        }
    }
    return false;
}

HWND handleOf(const QWidget* widget) {
    WindowRecord* rec = recordOf(widget);
    return rec ? rec->handle : 0;
}

} // namespace platform::window
