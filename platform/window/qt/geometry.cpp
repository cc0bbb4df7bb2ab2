// The platform's coordinates (origin at the lower-left corner of the parent,
// y up) against Qt's (origin at the top-left, y down).
//
// A top-level window's rectangle is its widget's: the window manager's
// decorations lie outside it.
//
// A window's children are placed for the height their parent had when they
// were placed (its record's layoutHeight); when the parent's height changes
// they move with its bottom edge, as they do on the platform.

#include "platform/window/qt/geometry.h"

#include "platform/window/qt/framestate.h"
#include "platform/window/qt/windowbridge.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace platform::window {

QRect toQtRect(const IRectangle& rect, int parentHeight) {
    return QRect(rect.left(), parentHeight - rect.top(), rect.width(), rect.height());
}

IRectangle fromQtRect(const QRect& rect, int parentHeight) {
    return IRectangle(rect.x(), parentHeight - (rect.y() + rect.height()), rect.x() + rect.width(),
                      parentHeight - rect.y());
}

QRect desktopGeometry() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

int screenHeight() {
    return desktopGeometry().height();
}

int arrangedHeight(const QWidget* parent) {
    if (!parent)
        return screenHeight();
    if (WindowRecord* rec = recordOf(parent); rec && rec->layoutHeight >= 0)
        return rec->layoutHeight;
    return parent->height();
}

IRectangle rectOf(const WindowRecord& rec) {
    if (rec.handle == HWND_DESKTOP) {
        QRect d = desktopGeometry();
        return IRectangle(0, 0, d.width(), d.height());
    }
    QWidget* w = rec.widget.data();
    if (!w)
        return IRectangle();
    if (w->isWindow()) {
        QRect d = desktopGeometry();
        return fromQtRect(w->geometry().translated(-d.topLeft()), d.height());
    }
    return fromQtRect(w->geometry(), arrangedHeight(w->parentWidget()));
}

void setRectOf(WindowRecord& rec, const IRectangle& rect) {
    QWidget* w = rec.widget.data();
    if (!w)
        return;
    if (!w->isWindow()) {
        w->setGeometry(toQtRect(rect, arrangedHeight(w->parentWidget())));
        keepChildrenAtBottom(rec);
        return;
    }
    QRect d = desktopGeometry();
    QRect target = toQtRect(rect, d.height()).translated(d.topLeft());
    target.setWidth(std::max(0, target.width()));
    target.setHeight(std::max(0, target.height()));
    if (rec.fixedSize)
        w->setFixedSize(target.size());
    w->setGeometry(target);
    keepChildrenAtBottom(rec);
    // A hidden frame gets no resize event until it is shown.
    if (rec.frame)
        static_cast<FrameWidget*>(w)->layoutFrame();
}

QPoint toGlobal(const WindowRecord& rec, const IPoint& point) {
    QWidget* w = rec.widget.data();
    QRect d = desktopGeometry();
    if (rec.handle == HWND_DESKTOP || !w)
        return QPoint(d.x() + point.x(), d.y() + d.height() - 1 - point.y());
    return w->mapToGlobal(QPoint(point.x(), w->height() - 1 - point.y()));
}

IPoint fromGlobal(const WindowRecord& rec, const QPoint& global) {
    QWidget* w = rec.widget.data();
    QRect d = desktopGeometry();
    if (rec.handle == HWND_DESKTOP || !w)
        return IPoint(global.x() - d.x(), d.y() + d.height() - 1 - global.y());
    QPoint local = w->mapFromGlobal(global);
    return IPoint(local.x(), w->height() - 1 - local.y());
}

IPoint pointerOnDesktop() {
    QRect d = desktopGeometry();
    QPoint p = QCursor::pos();
    return IPoint(p.x() - d.x(), d.y() + d.height() - 1 - p.y());
}

void raiseWindow(QWidget* window) {
    // The offscreen plugin keeps no z-order and says so at every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
}

void keepChildrenAtBottom(WindowRecord& rec) {
    QWidget* w = rec.widget.data();
    if (!w)
        return;
    const int height = w->height();
    const int shift = rec.layoutHeight < 0 ? 0 : height - rec.layoutHeight;
    rec.layoutHeight = height;
    if (shift == 0)
        return;
    for (HWND child : childrenOf(rec.handle)) {
        QWidget* c = widgetOf(child);
        if (c && !c->isWindow() && c->parentWidget() == w)
            c->move(c->x(), c->y() + shift);
    }
}

} // namespace platform::window
