// The calls on any window, by handle: each is carried over to the
// user-interface thread and works on the record and its widget there.

#include "platform/window/qt/windowops.h"

#include "platform/base/iexception.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::window {

namespace {
// A zero handle is answered as unknown without a look into the table; the calls below that use
// record() directly pass 0 on to it.
WindowRecord* live(HWND handle) {
    return handle ? record(handle) : nullptr;
}

// What the record's widget is asked, on the user-interface thread; the
// answer for a window without one otherwise.
template <class R, class F> R ofWidget(HWND handle, R none, F&& ask) {
    // The lambda captures the caller's locals by reference and runs on the user-interface thread.
    // `none` is returned both for an unknown handle and for a record whose widget has already been
    // deleted.
    return onGui([&]() -> R {
        QWidget* w = widgetOf(handle);
        return w ? ask(w) : none;
    });
}

// Same as ofWidget, but with no answer: for an unknown handle or a deleted widget the work is
// simply skipped.
template <class F> void withWidget(HWND handle, F&& work) {
    onGui([&] {
        if (QWidget* w = widgetOf(handle))
            work(w);
    });
}

// Only SPTR_WAIT, SPTR_TEXT and SPTR_MOVE have shapes of their own; any other nonzero value,
// unknown ones included, shows the arrow.
Qt::CursorShape cursorFor(unsigned long systemPointer) {
    switch (systemPointer) {
    case SPTR_WAIT:
        return Qt::WaitCursor;
    case SPTR_TEXT:
        return Qt::IBeamCursor;
    case SPTR_MOVE:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// What the widget paints a role's colour as, by ColorRole.
constexpr QPalette::ColorRole kPaletteRoles[] = {
    QPalette::WindowText, QPalette::Window, QPalette::HighlightedText, QPalette::Highlight,
    QPalette::WindowText, QPalette::Window, QPalette::WindowText};

// Indexes by the enum's order, so the table and ColorRole must keep the same seven entries in
// step. For example, disabledForeground (4) and border (6) are both read back as WindowText.
QPalette::ColorRole paletteRole(ColorRole role) {
    return kPaletteRoles[static_cast<std::size_t>(role)];
}
} // namespace

// ---- The handle table ----

bool isWindow(HWND handle) {
    return onGui([&] { return record(handle) != nullptr; });
}

unsigned long windowId(HWND handle) {
    return onGui([&]() -> unsigned long {
        WindowRecord* rec = live(handle);
        return rec ? rec->id : 0;
    });
}

HWND parentOf(HWND handle) {
    return onGui([&]() -> HWND {
        WindowRecord* rec = live(handle);
        return rec ? rec->parent : 0;
    });
}

HWND ownerOf(HWND handle) {
    return onGui([&]() -> HWND {
        WindowRecord* rec = live(handle);
        return rec ? rec->owner : 0;
    });
}

// The desktop is stored as 0, so ownerOf never answers HWND_DESKTOP for a window given the desktop
// as owner.
void setOwner(HWND handle, HWND owner) {
    onGui([&] {
        if (WindowRecord* rec = live(handle))
            rec->owner = owner == HWND_DESKTOP ? 0 : owner;
    });
}

WindowClass windowClassOf(HWND handle) {
    return onGui([&] {
        WindowRecord* rec = record(handle);
        return rec ? rec->windowClass : WC_OTHER;
    });
}

// Attaching the object the window already has is accepted again; only a different object is
// refused.
void attachObject(HWND handle, WindowObject* object) {
    onGui([&] {
        WindowRecord* rec = live(handle);
        if (!rec)
            throw IInvalidParameter("There is no window with that handle.");
        if (rec->object && rec->object != object)
            throw IInvalidRequest("The window already has an object of its own.");
        rec->object = object;
    });
}

// Clears the wrapper only when it is this object, so an old object detaching late cannot take the
// window from a newer one.
void detachObject(HWND handle, const WindowObject* object) {
    onGui([&] {
        if (WindowRecord* rec = live(handle); rec && rec->object == object)
            rec->object = nullptr;
    });
}

WindowObject* objectOf(HWND handle) {
    return onGui([&]() -> WindowObject* {
        WindowRecord* rec = live(handle);
        return rec ? rec->object : nullptr;
    });
}

// ---- Place, size and state ----

IRectangle windowRect(HWND handle) {
    return onGui([&] {
        WindowRecord* rec = live(handle);
        return rec ? rectOf(*rec) : IRectangle();
    });
}

bool setWindowPos(HWND handle, HWND behind, const IPoint& at, const ISize& size,
                  unsigned long flags) {
    return onGui([&] {
        WindowRecord* rec = record(handle);
        QWidget* w = rec ? rec->widget.data() : nullptr;
        if (!w)
            return false;
        // A missing part is kept from the current rectangle. With SWP_SIZE alone and a size of
        // 200×100, the lower-left corner stays where it is.
        if (flags & (SWP_MOVE | SWP_SIZE)) {
            const IRectangle r = rectOf(*rec);
            setRectOf(*rec, IRectangle((flags & SWP_MOVE) ? at : r.bottomLeft(),
                                       (flags & SWP_SIZE) ? size : r.size()));
        }
        // The flags are applied in this order: hide, show, minimize, maximize, restore. So
        // SWP_HIDE with SWP_SHOW leaves the window shown, and SWP_RESTORE undoes a minimize or
        // maximize given in the same call.
        if (flags & SWP_HIDE)
            w->hide();
        if (flags & SWP_SHOW)
            w->show();
        if (flags & SWP_MINIMIZE)
            w->showMinimized();
        if (flags & SWP_MAXIMIZE)
            w->showMaximized();
        if (flags & SWP_RESTORE)
            w->showNormal();
        if (flags & SWP_ZORDER) {
            if (behind == HWND_BOTTOM)
                w->lower();
            else if (behind == HWND_TOP)
                raiseWindow(w);
            else if (QWidget* other = widgetOf(behind))
                w->stackUnder(other);
        }
        if (flags & SWP_ACTIVATE)
            w->activateWindow();
        // Only a top-level window that is visible after the changes tells the frames beneath it. A
        // hide or a plain move never does.
        if ((flags & (SWP_ZORDER | SWP_SHOW)) && w->isWindow() && w->isVisible())
            notifyCoveredFrames(w);
        return true;
    });
}

ISize minimumSize(HWND handle) {
    return ofWidget(handle, ISize(), [](QWidget* w) {
        // Falls back to sizeHint when the minimum hint is invalid, then raises it to the widget's
        // fixed minimum and clamps negatives to 0. For example, an invalid hint, a sizeHint of
        // 80×20 and a minimumSize of 100×0 give 100×20.
        QSize hint = w->minimumSizeHint();
        if (!hint.isValid())
            hint = w->sizeHint();
        hint = hint.expandedTo(w->minimumSize()).expandedTo(QSize(0, 0));
        return ISize(hint.width(), hint.height());
    });
}

IPoint mapToDesktop(HWND handle, const IPoint& point) {
    return onGui([&] {
        WindowRecord* rec = live(handle);
        // An unknown handle returns the point unchanged, as if it were already on the desktop.
        return rec ? fromGlobal(*record(HWND_DESKTOP), toGlobal(*rec, point)) : point;
    });
}

IPoint pointerPosition() {
    return onGui([] { return pointerOnDesktop(); });
}

bool isVisible(HWND handle) {
    // The desktop is answered without a trip to the user-interface thread.
    return handle == HWND_DESKTOP ||
           ofWidget(handle, false, [](QWidget* w) { return w->isVisible(); });
}

void enableWindow(HWND handle, bool enable) {
    withWidget(handle, [&](QWidget* w) { w->setEnabled(enable); });
}

bool isEnabled(HWND handle) {
    return handle == HWND_DESKTOP ||
           ofWidget(handle, false, [](QWidget* w) { return w->isEnabled(); });
}

void focusWindow(HWND handle) {
    withWidget(handle, [](QWidget* w) { w->setFocus(Qt::OtherFocusReason); });
}

bool hasFocus(HWND handle) {
    // A top-level widget rarely holds the keyboard focus itself, so activation stands in for focus
    // there.
    return ofWidget(handle, false,
                    [](QWidget* w) { return w->isWindow() ? w->isActiveWindow() : w->hasFocus(); });
}

void refreshWindow(HWND handle, bool immediately) {
    withWidget(handle, [&](QWidget* w) {
        if (!immediately) {
            w->update();
            return;
        }
        // A window just shown is painted only once the server has mapped it:
        // wait for that (briefly), since no event loop may run yet.
        if (QWindow* top = w->window()->windowHandle(); top && w->isVisible()) {
            QElapsedTimer waited;
            waited.start();
            while (!top->isExposed() && waited.elapsed() < 500)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        w->repaint();
        // Delivers whatever the repaint posted before returning, again without user input.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

void refreshArea(HWND handle, const IRectangle& area, bool immediately) {
    withWidget(handle, [&](QWidget* w) {
        // The area is given in the window's own coordinates, so the flip uses the widget's height
        // rather than its parent's.
        const QRect r = toQtRect(area, w->height());
        if (immediately)
            w->repaint(r);
        else
            w->update(r);
    });
}

unsigned long windowStyle(HWND handle) {
    return onGui([&]() -> unsigned long {
        WindowRecord* rec = live(handle);
        if (!rec)
            return 0;
        // The stored WS_VISIBLE and WS_DISABLED bits may be stale, so they are dropped and rebuilt
        // from the widget. A window without a widget reports neither bit.
        unsigned long bits = rec->style & ~(WS_VISIBLE | WS_DISABLED);
        if (QWidget* w = rec->widget.data()) {
            // For a child, isVisibleTo asks only whether it is shown within its parent. A control
            // of a hidden frame still reports WS_VISIBLE.
            if (w->isWindow() ? w->isVisible() : w->isVisibleTo(w->parentWidget()))
                bits |= WS_VISIBLE;
            if (!w->isEnabled())
                bits |= WS_DISABLED;
        }
        return bits;
    });
}

unsigned long extendedStyle(HWND handle) {
    return onGui([&]() -> unsigned long {
        WindowRecord* rec = live(handle);
        return rec ? rec->extendedStyle : 0;
    });
}

bool isMinimized(HWND handle) {
    return ofWidget(handle, false, [](QWidget* w) { return w->isMinimized(); });
}

bool isMaximized(HWND handle) {
    return ofWidget(handle, false, [](QWidget* w) { return w->isMaximized(); });
}

IRectangle restoreRect(HWND handle) {
    return onGui([&] {
        QWidget* w = widgetOf(handle);
        // The normal geometry is used only while the window is minimized or maximized and Qt knows
        // it; otherwise the current rectangle is the answer.
        if (!w || !(w->isMinimized() || w->isMaximized()) || !w->normalGeometry().isValid())
            return windowRect(handle);
        const QRect d = desktopGeometry();
        // normalGeometry is in screen coordinates, so it is first made relative to the desktop's
        // origin and then flipped with the desktop's height.
        return fromQtRect(w->normalGeometry().translated(-d.topLeft()), d.height());
    });
}

bool setVisibleRegionNotify(HWND handle, bool notify) {
    return onGui([&] {
        WindowRecord* rec = record(handle);
        if (!rec || handle == HWND_DESKTOP)
            return false;
        rec->visibleRegionNotify = notify;
        return true;
    });
}

// ---- Presentation ----

void setColor(HWND handle, ColorRole role, RgbColor color) {
    onGui([&] {
        if (WindowRecord* rec = live(handle)) {
            rec->colors[role] = toQColor(color);
            applyColors(handle);
        }
    });
}

RgbColor colorOf(HWND handle, ColorRole role) {
    return onGui([&]() -> RgbColor {
        WindowRecord* rec = live(handle);
        if (!rec)
            return 0;
        // An explicitly set colour wins; otherwise the widget's palette is read through
        // paletteRole.
        if (const auto& color = rec->colors[role])
            return fromQColor(*color);
        return rec->widget ? fromQColor(rec->widget->palette().color(paletteRole(role))) : 0;
    });
}

void setFont(HWND handle, const FontSpec& font) {
    onGui([&] {
        if (WindowRecord* rec = live(handle)) {
            // The font is kept in the record even when the widget is gone, so fontOf still answers
            // it.
            rec->font = font;
            if (rec->widget)
                rec->widget->setFont(toQFont(font));
        }
    });
}

FontSpec fontOf(HWND handle) {
    return onGui([&] {
        WindowRecord* rec = live(handle);
        if (rec && rec->font)
            return *rec->font;
        FontSpec font;
        if (rec && rec->widget) {
            const QFont f = rec->widget->font();
            font.face = f.family().toStdString();
            // Qt reports -1 points for a font sized in pixels, hence the floor of 1.
            font.points = static_cast<unsigned long>(std::max(1, f.pointSize()));
            font.bold = f.bold();
            font.italic = f.italic();
        }
        return font;
    });
}

void updateMinimumSize(HWND handle) {
    withWidget(handle, [](QWidget* w) { w->updateGeometry(); });
}

// The windows inside that show a pointer of their own (a split bar's sizing
// arrows, a text field's) show the window's while it is set, and their own
// again once it is taken back.
void setPointer(HWND handle, unsigned long systemPointer) {
    onGui([&] {
        WindowRecord* rec = record(handle);
        QWidget* w = rec ? rec->widget.data() : nullptr;
        if (!w)
            return;
        // The previous pointer's covered widgets get their own cursors back first. Without this, a
        // second call would record the first pointer as their own.
        for (const auto& [inside, own] : rec->coveredPointers)
            if (inside)
                inside->setCursor(own);
        rec->coveredPointers.clear();
        rec->pointer = systemPointer;
        if (systemPointer == 0) {
            w->unsetCursor();
            return;
        }
        const QCursor pointer(cursorFor(systemPointer));
        w->setCursor(pointer);
        // Only widgets with an explicitly set cursor (WA_SetCursor) are covered; the rest inherit
        // w's cursor anyway. Separate top-level windows inside are left alone.
        for (QWidget* inside : w->findChildren<QWidget*>())
            if (!inside->isWindow() && inside->testAttribute(Qt::WA_SetCursor)) {
                rec->coveredPointers.emplace_back(inside, inside->cursor());
                inside->setCursor(pointer);
            }
    });
}

void setOwnPointer(QWidget& widget, Qt::CursorShape shape) {
    // The nearest ancestor with a window pointer set wins. The widget's shape is stored, or
    // updated if it is already covered, so setPointer restores it once the pointer is taken back.
    for (QWidget* around = widget.parentWidget(); around; around = around->parentWidget()) {
        WindowRecord* rec = recordOf(around);
        if (!rec || rec->pointer == 0)
            continue;
        auto& covered = rec->coveredPointers;
        auto it = std::find_if(covered.begin(), covered.end(),
                               [&](const auto& entry) { return entry.first == &widget; });
        if (it != covered.end())
            it->second = QCursor(shape);
        else
            covered.emplace_back(&widget, QCursor(shape));
        widget.setCursor(QCursor(cursorFor(rec->pointer)));
        return;
    }
    // No enclosing window shows a pointer, so the shape takes effect at once.
    widget.setCursor(shape);
}

} // namespace platform::window
