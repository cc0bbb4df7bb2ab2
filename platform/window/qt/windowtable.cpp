// The handle table: every platform window, its widget, its wrapper object,
// and the order in which a window and the windows it owns and holds go away.

#include "platform/base/iexception.h"
#include "platform/window/qt/eventloop.h"
#include "platform/window/qt/framestate.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/menustate.h"
#include "platform/window/qt/windowbridge.h"

#include <QApplication>

#include <map>

namespace platform::window {

QObject* windowEventFilter(); // eventfilter.cpp

WindowRecord::WindowRecord() = default;
WindowRecord::~WindowRecord() = default;

namespace {
struct Table {
    // Ordered by handle, which is the order of creation.
    std::map<HWND, std::unique_ptr<WindowRecord>> records;
    std::map<const QWidget*, HWND> byWidget;
    HWND next = 0x10000;

    Table() {
        auto desktop = std::make_unique<WindowRecord>();
        desktop->handle = HWND_DESKTOP;
        desktop->parent = 0;
        desktop->style = WS_VISIBLE;
        records.emplace(HWND_DESKTOP, std::move(desktop));
    }
};
Table& table() {
    static Table* t = new Table; // outlives every window, even at exit
    return *t;
}

// Qt deleted the widget behind our back (its Qt parent went): the window
// goes the usual way, without deleting the widget again.
void widgetGone(HWND handle) {
    if (WindowRecord* rec = record(handle)) {
        rec->widget = nullptr;
        destroyWindow(handle);
    }
}

bool countsForLoop(const WindowRecord& rec) {
    return rec.parent == HWND_DESKTOP && rec.windowClass != WC_MENU;
}
} // namespace

HWND registerWindow(QWidget* widget, const WindowInfo& info) {
    if (!widget)
        throw IInvalidParameter("A window needs a widget.");
    ensureApplication();
    Table& t = table();
    auto rec = std::make_unique<WindowRecord>();
    HWND handle = t.next++;
    rec->handle = handle;
    rec->id = info.id;
    rec->parent = info.parent;
    rec->owner = info.owner;
    rec->windowClass = info.windowClass;
    rec->style = info.style;
    rec->extendedStyle = info.extendedStyle;
    rec->widget = widget;
    rec->layoutHeight = widget->height();
    rec->destroyedConnection =
        QObject::connect(widget, &QObject::destroyed, [handle] { widgetGone(handle); });
    widget->installEventFilter(windowEventFilter());
    if (info.style & WS_DISABLED)
        widget->setEnabled(false);
    if (info.parent != HWND_DESKTOP)
        widget->setVisible((info.style & WS_VISIBLE) != 0);
    t.byWidget[widget] = handle;
    t.records.emplace(handle, std::move(rec));
    return handle;
}

WindowRecord* record(HWND handle) {
    Table& t = table();
    auto it = t.records.find(handle);
    return it == t.records.end() ? nullptr : it->second.get();
}

WindowRecord* recordOf(const QWidget* widget) {
    Table& t = table();
    auto it = t.byWidget.find(widget);
    return it == t.byWidget.end() ? nullptr : record(it->second);
}

WindowRecord* enclosingRecord(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (WindowRecord* rec = recordOf(w))
            return rec;
    return nullptr;
}

QWidget* widgetOf(HWND handle) {
    WindowRecord* rec = record(handle);
    return rec ? rec->widget.data() : nullptr;
}

QWidget* childParentWidget(HWND handle) {
    WindowRecord* rec = record(handle);
    if (!rec)
        return nullptr;
    if (rec->childParent)
        return rec->childParent;
    return rec->widget.data();
}

HWND childWithId(HWND parent, unsigned long id) {
    return onGui([&]() -> HWND {
        for (const auto& [handle, rec] : table().records)
            if (rec->parent == parent && rec->id == id && handle != HWND_DESKTOP)
                return handle;
        return 0;
    });
}

std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> children;
    for (const auto& [handle, rec] : table().records)
        if (rec->parent == parent && handle != HWND_DESKTOP)
            children.push_back(handle);
    return children;
}

std::vector<HWND> windowsOwnedBy(HWND owner) {
    std::vector<HWND> owned;
    for (const auto& [handle, rec] : table().records)
        if (rec->owner == owner && handle != HWND_DESKTOP)
            owned.push_back(handle);
    return owned;
}

std::vector<HWND> allWindows() {
    std::vector<HWND> handles;
    for (const auto& entry : table().records)
        if (entry.first != HWND_DESKTOP)
            handles.push_back(entry.first);
    return handles;
}

int desktopWindowCount() {
    return onGui([] {
        int count = 0;
        for (const auto& entry : table().records)
            if (entry.first != HWND_DESKTOP && countsForLoop(*entry.second))
                ++count;
        return count;
    });
}

namespace {
void destroyRecord(HWND handle) {
    WindowRecord* rec = record(handle);
    if (!rec || rec->destroying)
        return;
    rec->destroying = true;

    for (HWND owned : windowsOwnedBy(handle))
        if (WindowRecord* o = record(owned); o && o->parent != handle)
            destroyRecord(owned);
    sendMessage(handle, WM_DESTROY);
    for (HWND child : childrenOf(handle))
        destroyRecord(child);

    rec = record(handle);
    if (!rec)
        return;
    if (rec->frame)
        rec->frame->windowDestroyed();
    const bool counted = countsForLoop(*rec);
    WindowObject* object = rec->object;
    QWidget* widget = rec->widget.data();
    QObject::disconnect(rec->destroyedConnection);
    Table& t = table();
    if (widget) {
        t.byWidget.erase(widget);
        widget->removeEventFilter(windowEventFilter());
    }
    std::unique_ptr<WindowRecord> gone = std::move(t.records[handle]);
    t.records.erase(handle);
    gone.reset();

    if (widget) {
        // The widget may be on the stack below us (a close event): it goes
        // once control is back in the event loop.
        widget->hide();
        widget->deleteLater();
    }
    if (object)
        object->windowGone();
    if (counted && desktopWindowCount() == 0)
        lastDesktopWindowGone();
}
} // namespace

bool destroyWindow(HWND handle) {
    return onGui([&] {
        if (!record(handle) || handle == HWND_DESKTOP)
            return false;
        destroyRecord(handle);
        return true;
    });
}

} // namespace platform::window
