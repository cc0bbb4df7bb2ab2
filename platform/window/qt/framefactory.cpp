// Building frames: from a style and a resource id, or from a dialog template
// with its controls.

#include "platform/base/iexception.h"
#include "platform/imageio/imagefile.h"
#include "platform/window/ievent.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/geometry.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menustate.h"

#include <QImage>
#include <QMenuBar>

#include <cmath>
#include <map>
#include <mutex>

namespace platform::window {

namespace {
// Maps FCF_* bits to Qt window hints. With neither a title bar nor a system menu the window is
// frameless; otherwise CustomizeWindowHint drops the default decorations, so only the asked-for
// title, close, minimize and maximize buttons appear.
Qt::WindowFlags windowFlags(unsigned long frameFlags) {
    const bool title = frameFlags & FCF_TITLEBAR, sysMenu = frameFlags & FCF_SYSMENU;
    if (!title && !sysMenu)
        return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (title)
        flags |= Qt::WindowTitleHint;
    if (sysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frameFlags & FCF_MINBUTTON)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frameFlags & FCF_MAXBUTTON)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Where the platform puts a new top-level window: a generous part of the
// screen, a little in from its top-left corner.
IRectangle shellPosition() {
    QRect d = desktopGeometry();
    const int w = d.width() * 3 / 4, h = d.height() * 3 / 4;
    const int x = d.width() / 16, topGap = d.height() / 16;
    // Coordinates count upward from the desktop's bottom edge, so the top is the larger y. On a
    // 1600x1200 desktop: w 1200, h 900, x 100 and gap 75 give (100, 225, 1300, 1125).
    return IRectangle(x, d.height() - topGap - h, x + w, d.height() - topGap);
}

// The bytes are tried first as any format QImage reads, then through the bitmap reader.
void loadIcon(QWidget* widget, const ResourceBytes& bytes) {
    QImage png;
    if (png.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
        widget->setWindowIcon(QIcon(QPixmap::fromImage(png)));
        return;
    }
    try {
        PixelBuffer pixels = platform::imageio::readBitmapData(bytes);
        QImage image(reinterpret_cast<const uchar*>(pixels.pixels()), pixels.width(),
                     pixels.height(), static_cast<qsizetype>(pixels.stride()),
                     QImage::Format_ARGB32);
        // The QImage above only wraps the PixelBuffer's memory, which goes when pixels leaves
        // scope; copy() gives the icon pixels of its own.
        widget->setWindowIcon(QIcon(QPixmap::fromImage(image.copy())));
    } catch (const IException&) {
        // An icon the readers cannot decode leaves the default one.
    }
}

// The frame class's procedure: true when it handled the event, false to leave it to default
// processing.
bool handleFrameMessage(HWND frame, IEvent& event) {
    FrameState* st = frameState(frame);
    QWidget* w = widgetOf(frame);
    if (!st || !w)
        return false;
    switch (event.eventId()) {
    case WM_SYSCOMMAND:
        // number1 of parameter1 carries the SC_* command; any other command is left unhandled.
        switch (event.parameter1().number1()) {
        case SC_CLOSE:
            sendMessage(frame, WM_CLOSE);
            return true;
        case SC_MINIMIZE:
            w->showMinimized();
            return true;
        case SC_MAXIMIZE:
            w->showMaximized();
            return true;
        case SC_RESTORE:
            w->showNormal();
            return true;
        }
        return false;
    case WM_CLOSE:
        // A modal frame is dismissed with DID_CANCEL rather than destroyed, which ends
        // runModally's loop so that it returns.
        if (st->modal)
            st->dismiss(frame, DID_CANCEL);
        else
            destroyWindow(frame);
        return true;
    case WM_COMMAND:
        // Cancel, from Esc or a button, ends a modal run; other commands go on to default
        // processing.
        if (st->modal && event.parameter1().number1() == DID_CANCEL) {
            st->dismiss(frame, DID_CANCEL);
            return true;
        }
        return false;
    }
    return false;
}

// Starts from the template's explicit frame flags and adds the FCF_* flag for each FS_* bit in the
// style: a style with FS_DLGBORDER and FS_ICON adds FCF_DLGBORDER and FCF_ICON.
unsigned long frameFlagsOf(const DialogItem& frame) {
    unsigned long flags = frame.frameFlags;
    const std::pair<StyleFlags, StyleFlags> styles[] = {
        {FS_DLGBORDER, FCF_DLGBORDER},
        {FS_SIZEBORDER, FCF_SIZEBORDER},
        {FS_BORDER, FCF_BORDER},
        {FS_NOMOVEWITHOWNER, FCF_NOMOVEWITHOWNER},
        {FS_SYSMODAL, FCF_SYSMODAL},
        {FS_TASKLIST, FCF_TASKLIST},
        {FS_MOUSEALIGN, FCF_MOUSEALIGN},
        {FS_SCREENALIGN, FCF_SCREENALIGN},
        {FS_ICON, FCF_ICON},
        {FS_ACCELTABLE, FCF_ACCELTABLE},
        {FS_SHELLPOSITION, FCF_SHELLPOSITION},
        {FS_NOBYTEALIGN, FCF_NOBYTEALIGN},
    };
    for (auto [style, flag] : styles)
        if (frame.style & style)
            flags |= flag;
    return flags;
}

// The control factories by window class and whether the standard set is registered, both under one
// mutex.
struct Factories {
    std::mutex lock;
    bool standardRegistered = false;
    std::map<WindowClass, ControlFactory> byClass;
};
Factories& factories() {
    // Allocated once and never deleted, so it stays valid while other static objects are destroyed
    // at exit.
    static Factories* f = new Factories;
    return *f;
}

// Used for a window class without a factory: an empty child widget in the control's place,
// registered under the control's id, class and style, with the frame as parent and owner.
HWND placeholderControl(const ControlRequest& request) {
    auto* widget = new QWidget(request.parentWidget);
    widget->setGeometry(request.geometry);
    return registerWindow(widget, {request.item.id, request.frame, request.frame,
                                   request.item.windowClass, request.item.style});
}
} // namespace

namespace {
// The standard controls come first, so that a later registration (a test's)
// takes their place.
void ensureStandardControls() {
    Factories& f = factories();
    {
        // The flag is set before the standard set is registered, so a nested
        // registerControlFactory call returns at once; the lock is released first because
        // std::mutex is not recursive and registerControlFactory takes it.
        std::lock_guard guard(f.lock);
        if (f.standardRegistered)
            return;
        f.standardRegistered = true;
    }
    registerStandardControls();
}
} // namespace

void registerControlFactory(WindowClass windowClass, ControlFactory factory) {
    ensureStandardControls();
    Factories& f = factories();
    std::lock_guard guard(f.lock);
    // A later call for the same class replaces the earlier factory.
    f.byClass[windowClass] = std::move(factory);
}

const ControlFactory* controlFactory(WindowClass windowClass) {
    ensureStandardControls();
    Factories& f = factories();
    std::lock_guard guard(f.lock);
    auto it = f.byClass.find(windowClass);
    // Points at the map's entry; null when the class has no factory.
    return it == f.byClass.end() ? nullptr : &it->second;
}

HWND createFrame(const FrameParams& params) {
    // The widgets are built on the GUI thread.
    return onGui([&]() -> HWND {
        ensureApplication();
        auto* widget = new FrameWidget(windowFlags(params.frameFlags));
        widget->setWindowTitle(QString::fromLocal8Bit(params.title.c_str()));
        const HWND frame = registerWindow(widget, {params.id, params.parent, params.owner, WC_FRAME,
                                                   params.style, params.frameFlags});
        widget->setHandle(frame);
        WindowRecord* rec = record(frame);
        rec->frame = std::make_unique<FrameState>();
        rec->frame->frameFlags = params.frameFlags;
        rec->frame->fromTemplate = params.fromTemplate;
        // Without FCF_SIZEBORDER the frame cannot be resized; its size is locked below, or when
        // moveSizeToClient sets it.
        rec->fixedSize = !(params.frameFlags & FCF_SIZEBORDER);
        // Captures the handle, not the state, so each event looks the state up again.
        rec->classProcedure = [frame](IEvent& event) { return handleFrameMessage(frame, event); };
        // A missing resource throws from the library; the half-built frame is destroyed before the
        // exception goes on, so no registered handle is left behind.
        try {
            if (params.frameFlags & FCF_MENU) {
                const MenuTemplate& menu = params.library->loadMenu(params.id);
                auto* bar = new QMenuBar(widget);
                // Keeps the bar inside the window, where clientArea and layoutFrame measure and
                // place it.
                bar->setNativeMenuBar(false);
                const HWND menuHandle = registerWindow(bar, {FID_MENU, frame, frame, WC_MENU});
                record(menuHandle)->menu = std::make_unique<MenuState>();
                record(menuHandle)->menu->build(bar, menuHandle, menu.items);
                frameState(frame)->menu = menuHandle;
            }
            if (params.frameFlags & FCF_ACCELTABLE)
                frameState(frame)->accelerators =
                    params.library->loadAcceleratorTable(params.id).entries;
            if (params.frameFlags & FCF_ICON)
                loadIcon(widget, params.library->loadIcon(params.id));
            // An explicit rectangle wins over FCF_SHELLPOSITION; with neither, a fixed-size frame
            // keeps the widget's current size.
            if (params.rect)
                setRectOf(*record(frame), *params.rect);
            else if (params.frameFlags & FCF_SHELLPOSITION)
                setRectOf(*record(frame), shellPosition());
            else if (rec->fixedSize)
                widget->setFixedSize(widget->size());
            // Places the menu bar, client and extensions once the size is known.
            widget->layoutFrame();
        } catch (...) {
            destroyWindow(frame);
            throw;
        }
        return frame;
    });
}

HWND createFrameFromTemplate(const DialogTemplate& dialog, const IResourceLibrary& library,
                             HWND parent, HWND owner) {
    return onGui([&]() -> HWND {
        ensureApplication();
        const DialogItem& item = dialog.frame;
        // Without a font in the template "8.Helv" is assumed; its character size fixes the dialog
        // units that every coordinate below is scaled by.
        const FontSpec font = fontFromPresentationName(
            item.presParams.fontNameSize ? item.presParams.fontNameSize->c_str() : "8.Helv");
        const QFont qfont = toQFont(font);
        const DialogUnits units = dialogUnits(qfont);
        // Dialog units to pixels, rounded: 100 units at 1.75 pixels each give 175.
        auto px = [](int du, double unit) { return static_cast<int>(std::lround(du * unit)); };

        FrameParams params;
        params.title = item.text;
        params.id = dialog.id;
        params.parent = parent;
        params.owner = owner;
        // The low word holds the FS_* frame styles, which frameFlagsOf turns into frame flags.
        params.style = item.style & 0xFFFF0000; // the window styles; FS_* become frame flags
        params.frameFlags = frameFlagsOf(item);
        params.library = &library;
        params.fromTemplate = true;
        IPoint origin;
        // Template coordinates are relative to the mouse pointer with FCF_MOUSEALIGN, else to the
        // parent's origin in desktop coordinates; for the desktop or a missing parent the origin
        // stays (0, 0).
        if (params.frameFlags & FCF_MOUSEALIGN)
            origin = pointerOnDesktop();
        else if (WindowRecord* p = record(parent); p && parent != HWND_DESKTOP)
            origin = fromGlobal(*record(HWND_DESKTOP), toGlobal(*p, IPoint(0, 0)));
        const int x = origin.x() + px(item.x, units.x), y = origin.y() + px(item.y, units.y);
        params.rect = IRectangle(x, y, x + px(item.cx, units.x), y + px(item.cy, units.y));

        const HWND frame = createFrame(params);
        try {
            applyPresentationParameters(frame, item.presParams);
            // applyPresentationParameters sets the template's font when it names one; otherwise
            // the default font is set here explicitly.
            if (!item.presParams.fontNameSize) {
                record(frame)->font = font;
                widgetOf(frame)->setFont(qfont);
            }
            QWidget* frameWidget = widgetOf(frame);
            HWND firstTabStop = 0;
            for (std::size_t i = 0; i < dialog.items.size(); ++i) {
                const DialogItem& control = dialog.items[i];
                // Far edges are converted from x + cx rather than from added converted sizes, so
                // adjacent controls stay flush: at 1.5 pixels a unit, x 1 and cx 1 give 2 to 3,
                // and a control at x 2 also starts at 3.
                const IRectangle area(px(control.x, units.x), px(control.y, units.y),
                                      px(control.x + control.cx, units.x),
                                      px(control.y + control.cy, units.y));
                const QFont controlFont = control.presParams.fontNameSize
                                              ? toQFont(fontFromPresentationName(
                                                    control.presParams.fontNameSize->c_str()))
                                              : qfont;
                // area is in the frame's upward coordinates; toQtRect flips it by the frame's
                // arranged height into Qt's top-down ones.
                ControlRequest request{control, frame, frameWidget,
                                       toQtRect(area, arrangedHeight(frameWidget)), controlFont};
                const ControlFactory* factory = controlFactory(control.windowClass);
                const HWND handle = factory ? (*factory)(request) : placeholderControl(request);
                applyPresentationParameters(handle, control.presParams);
                // focusItem is an index into dialog.items; without one the first control with
                // WS_TABSTOP, or none, gets the initial focus.
                if (dialog.focusItem && *dialog.focusItem == i)
                    frameState(frame)->initialFocus = handle;
                if (!firstTabStop && (control.style & WS_TABSTOP))
                    firstTabStop = handle;
            }
            if (!dialog.focusItem)
                frameState(frame)->initialFocus = firstTabStop;
        } catch (...) {
            // A control factory that throws destroys the frame before the exception goes on.
            destroyWindow(frame);
            throw;
        }
        return frame;
    });
}

} // namespace platform::window
