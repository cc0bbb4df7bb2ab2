/*
 * Shares the helpers that every control uses: creating and registering a control under its
 * parent's widget, converting texts and their '~' mnemonics, finding a dialog group, and routing
 * focus and mnemonic keys. Focus reporting needs some shared state. notifyFocusChanges stores the
 * widget's codes in a single process-wide map and, on its first call, connects the application's
 * focusChanged signal to focusMoved. focusMoved then maps each focus widget to its nearest
 * registered ancestor and notifies the owners. setText and textOf go through TextWidget when the
 * widget has one, and through the window title otherwise.
 */
#include "platform/window/qt/controlsupport.h"

#include "platform/base/iexception.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <map>

namespace platform::window {

QWidget* parentWidgetOf(HWND parent) {
    QWidget* widget = childParentWidget(parent);
    // A parent handle without a widget for children is refused here, before any widget is built.
    if (!widget)
        throw IInvalidParameter("A control needs a parent window that exists.");
    return widget;
}

HWND createControl(QWidget* widget, const WindowInfo& info, const IRectangle& rect) {
    // The record exists only after registration, so placement must come second.
    const HWND handle = registerWindow(widget, info);
    setRectOf(*record(handle), rect);
    return handle;
}

QString toQt(const IString& text) {
    // Both directions use the local 8-bit encoding, so a text survives a round trip only if that
    // encoding can hold it.
    return QString::fromLocal8Bit(text.c_str());
}

IString fromQt(const QString& text) {
    return IString(text.toLocal8Bit().toStdString());
}

QString mnemonicText(const IString& text) {
    const QString in = toQt(text);
    QString out;
    out.reserve(in.size() + 1);
    for (qsizetype i = 0; i < in.size(); ++i) {
        // A '~' with a following character becomes '&', and a trailing '~' stays literal; "~Save &
        // go~" becomes "&Save && go~".
        if (in[i] == u'~' && i + 1 < in.size())
            out += u'&';
        else if (in[i] == u'&')
            out += QStringLiteral("&&");
        else
            out += in[i];
    }
    return out;
}

QChar mnemonicOf(const IString& text) {
    const QString in = toQt(text);
    const qsizetype tilde = in.indexOf(u'~');
    // Only the first '~' counts; "a~b" gives 'b', and a text ending in '~' gives a null QChar.
    return tilde >= 0 && tilde + 1 < in.size() ? in[tilde + 1] : QChar();
}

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
    // Walks back to the nearest WS_GROUP sibling, or to the first sibling if there is none. For
    // siblings A(WS_GROUP) B C D(WS_GROUP) E, groupOf(C) gives A B C, and groupOf(D) gives D E.
    while (first != siblings.begin() && !startsGroup(*first))
        --first;
    auto last = at + 1;
    while (last != siblings.end() && !startsGroup(*last))
        ++last;
    return std::vector<HWND>(first, last);
}

Qt::FocusPolicy focusPolicyFor(unsigned long style, bool pointerFocus) {
    if (style & WS_TABSTOP)
        return pointerFocus ? Qt::StrongFocus : Qt::TabFocus;
    return pointerFocus ? Qt::ClickFocus : Qt::NoFocus;
}

namespace {
struct FocusCodes {
    unsigned short set;
    unsigned short kill;
};
std::map<const QWidget*, FocusCodes>& focusReporters() {
    // Allocated once and never freed.
    static auto* reporters = new std::map<const QWidget*, FocusCodes>;
    return *reporters;
}
QWidget* reporterOf(QWidget* widget) {
    // Focus on a descendant of a registered widget counts as focus on that widget; the search
    // stops at the top-level window.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (focusReporters().count(w))
            return w;
    return nullptr;
}
void report(QWidget* control, bool gained) {
    auto it = control ? focusReporters().find(control) : focusReporters().end();
    const HWND handle = control ? handleOf(control) : 0;
    if (it == focusReporters().end() || !handle)
        return;
    const unsigned short code = gained ? it->second.set : it->second.kill;
    guarded([&] { notifyOwner(handle, code); });
}
// The control that lost the focus hears of it first, then the one that has it.
void focusMoved(QWidget* old, QWidget* now) {
    // QPointer turns a widget destroyed by the first notification's handler into null, which
    // report then ignores.
    QPointer<QWidget> from = reporterOf(old), to = reporterOf(now);
    // A focus move within one reporter, or between two unregistered widgets, sends nothing.
    if (from == to)
        return;
    report(from, false);
    report(to, true);
}
} // namespace

void notifyFocusChanges(QWidget* widget, unsigned short setCode, unsigned short killCode) {
    static const bool connected = [] {
        // The static initializer runs on the first call only, so the signal is connected once for
        // the whole application.
        QObject::connect(qApp, &QApplication::focusChanged, qApp, &focusMoved);
        return true;
    }();
    (void)connected;
    // Registering the same widget again replaces its codes.
    focusReporters()[widget] = {setCode, killCode};
    // The entry is removed when the widget is destroyed, so no notification is looked up for a
    // dead pointer.
    QObject::connect(widget, &QObject::destroyed, [widget] { focusReporters().erase(widget); });
}

bool pressMnemonic(QWidget* from, QChar letter) {
    WindowRecord* rec = enclosingRecord(from);
    if (!rec || letter.isNull())
        return false;
    const QChar wanted = letter.toLower();
    // Siblings are checked in creation order, and the first visible, enabled match wins; the
    // letter case is ignored.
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

QWidget* ownerWindow(HWND owner) {
    // Both 0 and the desktop give null.
    QWidget* w = owner && owner != HWND_DESKTOP ? widgetOf(owner) : nullptr;
    return w ? w->window() : nullptr;
}

void setText(HWND handle, const IString& text) {
    onGui([&] {
        QWidget* w = widgetOf(handle);
        // A TextWidget gets the text with its '~' markers; any other widget shows it as its window
        // title.
        if (auto* control = dynamic_cast<TextWidget*>(w))
            control->setPlatformText(text);
        else if (w)
            w->setWindowTitle(toQt(text));
    });
}

IString textOf(HWND handle) {
    return onGui([&] {
        QWidget* w = widgetOf(handle);
        if (auto* control = dynamic_cast<TextWidget*>(w))
            return control->platformText();
        // An unknown handle gives an empty IString.
        return w ? fromQt(w->windowTitle()) : IString();
    });
}

} // namespace platform::window
