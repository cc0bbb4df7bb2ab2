#pragma once
// The engine's inside: the handle table's records, how a window class puts a
// Qt widget under a handle and sends its notifications, how a window's
// colours and font reach its widget, and how a frame built from a dialog
// template gets its controls. Nothing outside platform/window includes this
// but the tests.

#include "platform/resources/resourcedata.h"
#include "platform/window/qt/windowobject.h"
#include "platform/window/qt/windowops.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::window {

struct FrameState; // frames only
struct MenuState;  // menus only

// The colours a window paints with, by role; unset ones come from its parent.
struct Colors {
    std::array<std::optional<QColor>, 7> byRole;

    std::optional<QColor>& operator[](ColorRole role) {
        return byRole[static_cast<std::size_t>(role)];
    }
    const std::optional<QColor>& operator[](ColorRole role) const {
        return byRole[static_cast<std::size_t>(role)];
    }
};

// One entry of the handle table.
struct WindowRecord {
    HWND handle = 0;
    unsigned long id = 0;
    HWND parent = HWND_DESKTOP;
    HWND owner = 0;
    WindowClass windowClass = WC_OTHER;
    unsigned long style = 0;         // WS_* and the class's own bits
    unsigned long extendedStyle = 0; // the class library's bits
    QPointer<QWidget> widget;
    // Where children go when not into the widget itself (a scroll area's inside).
    QPointer<QWidget> childParent;
    WindowObject* object = nullptr; // the wrapper, if any
    Colors colors;
    std::optional<FontSpec> font;
    bool visibleRegionNotify = false;
    bool destroying = false;
    bool fixedSize = false; // a frame without sizing border
    int layoutHeight = -1;  // the height its children are placed for
    // The system pointer set on it, 0 for none; while one is set, the
    // widgets inside that have a pointer of their own, with it.
    unsigned long pointer = 0;
    std::vector<std::pair<QPointer<QWidget>, QCursor>> coveredPointers;
    std::unique_ptr<FrameState> frame;
    std::unique_ptr<MenuState> menu;
    // The class's own default processing, asked before the common one; it
    // returns true when it handled the event.
    std::function<bool(IEvent&)> classProcedure;
    QMetaObject::Connection destroyedConnection;

    WindowRecord();
    ~WindowRecord();
};

// ---- The handle table (user-interface thread only) ----

// Puts the widget under a new handle; WS_VISIBLE and WS_DISABLED of the
// style are applied to it. Destroying the window deletes the widget.
HWND registerWindow(QWidget* widget, const WindowInfo& info);
WindowRecord* record(HWND handle);             // null for an unknown handle
WindowRecord* recordOf(const QWidget* widget); // the record whose widget it is, or null
// The record of the widget or of its nearest ancestor that has one.
WindowRecord* enclosingRecord(const QWidget* widget);
QWidget* widgetOf(HWND handle);
// The widget into which the window's children go.
QWidget* childParentWidget(HWND handle);
std::vector<HWND> childrenOf(HWND parent);
std::vector<HWND> windowsOwnedBy(HWND owner);
std::vector<HWND> allWindows();

// ---- Messages ----

void dispatchEvent(IEvent& event);

// A control's notification (WM_CONTROL with its id and the code): the
// control's own handlers see it first, then its owner's (and so on up the
// owner chain while a non-frame owner does not handle it).
MRESULT notifyOwner(HWND control, unsigned short notifyCode, MPARAM mp2 = nullptr);
// A push button's command: WM_COMMAND to the owner the same way.
MRESULT commandToOwner(HWND control, unsigned long commandId,
                       unsigned short source = CMDSRC_PUSHBUTTON, bool fromMouse = true);

// WM_VRNENABLED to every frame with visible-region notification on that the
// top-level widget now covers (after it was shown or raised). Posted when
// post is true.
void notifyCoveredFrames(const QWidget* raised, bool post = false);

// ---- Coordinates ----

// Between the platform's rectangles (y up from the parent's lower-left
// corner) and Qt's within the parent widget (y down from its top).
QRect toQtRect(const IRectangle& rect, int parentHeight);
IRectangle fromQtRect(const QRect& rect, int parentHeight);
int screenHeight();

// ---- Colours and fonts ----

QColor toQColor(RgbColor color);
RgbColor fromQColor(const QColor& color);
// Qt's font for one of ours ("Helv" becomes Liberation Sans).
QFont toQFont(const FontSpec& font);
// Applies the record's colours and font to its widget's palette and font
// (foreground: WindowText and Text; background: Window, Base and Button;
// highlight: Highlight and HighlightedText; disabled: the Disabled group).
void applyColors(HWND handle);
// Sets the template's presentation parameters on the window.
void applyPresentationParameters(HWND handle, const PresentationParameters& params);

// Pixels of one dialog unit for a font: a quarter of its average character
// width across, an eighth of its height up.
struct DialogUnits {
    double x;
    double y;
};
DialogUnits dialogUnits(const QFont& font);

// ---- Pointers ----

// A pointer the widget shows of its own; while a window around it shows a
// pointer over all inside it (setPointer), the widget's waits for its turn.
void setOwnPointer(QWidget& widget, Qt::CursorShape shape);

// ---- Controls of dialog templates ----

// What a factory gets to create one control of a template.
struct ControlRequest {
    const DialogItem& item;
    HWND frame;            // parent and owner
    QWidget* parentWidget; // where the control's widget goes
    QRect geometry;        // in pixels, Qt's coordinates within parentWidget
    QFont font;            // the item's font, or the frame's
};
// Creates the widget, registers it (registerWindow, with the item's id and
// style, parent and owner the frame) and returns its handle. The builder then
// applies the item's presentation parameters.
using ControlFactory = std::function<HWND(const ControlRequest&)>;

void registerControlFactory(WindowClass windowClass, ControlFactory factory);
// Called once, before the first template is built: registers the factory of
// every control class (defined beside the controls).
void registerStandardControls();

} // namespace platform::window
