/*
 * Draws and drives a horizontal slider whose arm rests on one of tickCount ticks, with an optional
 * pair of arrow buttons at the left or right end. All geometry is worked out again on each call
 * from the widget size and the style: buttonSize and armWidth feed shaftRect, shaftRect gives
 * track (the pixel range of arm centres), and armCentre and tickAt map between ticks and pixels
 * along it. Mouse, key and arrow input goes through userMove or the drag handlers, which change
 * current, repaint and tell the owner through notify. setTick and moveArmToTick change current
 * without telling anyone.
 */
#include "platform/window/qt/sliderwidget.h"

#include "platform/base/iexception.h"
#include "platform/window/qt/guicall.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>

namespace platform::window {

// A tick count below one is raised to one, so tickCount - 1 is never negative in the clamps below.
SliderWidget::SliderWidget(QWidget* parent, unsigned long sliderStyle, int ticks)
    : QWidget(parent), style(sliderStyle), tickCount(std::max(1, ticks)) {
    setFocusPolicy(focusPolicyFor(sliderStyle));
    notifyFocusChanges(this, SLN_SETFOCUS, SLN_KILLFOCUS);
}

void SliderWidget::setTick(int tick) {
    // Clamped into 0 to tickCount - 1 and repainted, with no notification, unlike userMove.
    current = std::clamp(tick, 0, tickCount - 1);
    update();
}

// Buttons are square, as high as the widget but no more than 16 pixels. The size is 0 when neither
// button style is set, which makes decrementButton null.
int SliderWidget::buttonSize() const {
    if (!(style & (SLS_BUTTONSLEFT | SLS_BUTTONSRIGHT)))
        return 0;
    return std::min(height(), 16);
}

int SliderWidget::armWidth() const {
    // Half the height, held between 6 and 12: a 20-pixel widget gives a 10-pixel arm, and a
    // 40-pixel one gives 12.
    return std::clamp(height() / 2, 6, 12);
}

// Buttons on the left sit at x 0 and b; buttons on the right fill the last 2b pixels, decrement
// first. Both are centred vertically, and the null rect returned with no button style tells
// paintEvent to draw none.
QRect SliderWidget::decrementButton() const {
    const int b = buttonSize(), y = (height() - b) / 2;
    if (style & SLS_BUTTONSLEFT)
        return QRect(0, y, b, b);
    if (style & SLS_BUTTONSRIGHT)
        return QRect(width() - 2 * b, y, b, b);
    return QRect();
}

QRect SliderWidget::incrementButton() const {
    const QRect dec = decrementButton();
    // The increment button is the decrement button moved one button width to the right, or null
    // along with it.
    return dec.isNull() ? QRect() : dec.translated(dec.width(), 0);
}

QRect SliderWidget::shaftRect() const {
    const int b = buttonSize();
    // The shaft keeps a 1-pixel margin at each end, plus both buttons and a 3-pixel gap on the
    // side that holds them. For example, a height of 20 gives b = 16, so buttons on the left push
    // the shaft's start to 35.
    int left = 1, right = width() - 1;
    if (style & SLS_BUTTONSLEFT)
        left = 2 * b + 3;
    else if (style & SLS_BUTTONSRIGHT)
        right = width() - 2 * b - 3;
    // At least 4 pixels thick, otherwise a third of the height, and centred; the width is held at
    // 0 on a widget too narrow for the buttons.
    const int thickness = std::max(4, height() / 3);
    return QRect(left, (height() - thickness) / 2, std::max(0, right - left), thickness);
}

// The arm's centre comes no closer to a shaft end than half the arm's width, so the arm stays
// inside the shaft; last is kept at least first when the shaft is shorter than the arm.
SliderWidget::Track SliderWidget::track() const {
    const QRect shaft = shaftRect();
    const int half = armWidth() / 2;
    const int first = shaft.left() + half;
    return {first, std::max(first, shaft.right() - half)};
}

// Linear between the track ends: with a track from 10 to 90 and 5 ticks, tick 2 stands at 10 + 80
// * 2 / 4 = 50. The product is taken in long long so a wide track times a large tick cannot
// overflow int.
int SliderWidget::armCentre(int tick) const {
    const Track t = track();
    if (tickCount <= 1)
        return t.first;
    return t.first +
           static_cast<int>(static_cast<long long>(t.last - t.first) * tick / (tickCount - 1));
}

// The inverse of armCentre, rounded to the nearest tick: with a track from 10 to 90 and 5 ticks, x
// 52 gives 42 * 4 / 80 = 2.1, which rounds to 2. Points beyond either end clamp to the first or
// last tick, and a single tick or a zero-length track gives 0.
int SliderWidget::tickAt(int x) const {
    const Track t = track();
    if (tickCount <= 1 || t.last == t.first)
        return 0;
    const double at = double(x - t.first) * (tickCount - 1) / (t.last - t.first);
    return std::clamp(static_cast<int>(at + 0.5), 0, tickCount - 1);
}

QRect SliderWidget::armRect() const {
    // The arm is 2 pixels shorter than the widget (at least 6 pixels) and is centred on the
    // current tick's position.
    const int w = armWidth(), h = std::max(6, height() - 2);
    return QRect(armCentre(current) - w / 2, (height() - h) / 2, w, h);
}

QSize SliderWidget::minimumSizeHint() const {
    // 100 by 14 pixels.
    return QSize(4 * 16 + 3 * 12, 14);
}

namespace {
// Fills r with the button colour and edges it in one pixel: light on the top and left and dark on
// the bottom and right when raised, swapped when sunken.
void bevel(QPainter& p, const QRect& r, const QPalette& palette, bool sunken) {
    p.fillRect(r, palette.color(QPalette::Button));
    const QColor light = palette.color(QPalette::Light), dark = palette.color(QPalette::Dark);
    p.setPen(sunken ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? light : dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A filled triangle centred in r, with s a quarter of r's width: the tip lies s from the centre on
// the pointing side, and the base lies s/2 on the other side and spans 2s.
void arrow(QPainter& p, const QRect& r, bool pointsLeft, const QColor& color) {
    const QPointF c = QRectF(r).center();
    const double s = r.width() / 4.0;
    QPainterPath path;
    if (pointsLeft) {
        path.moveTo(c.x() - s, c.y());
        path.lineTo(c.x() + s / 2, c.y() - s);
        path.lineTo(c.x() + s / 2, c.y() + s);
    } else {
        path.moveTo(c.x() + s, c.y());
        path.lineTo(c.x() - s / 2, c.y() - s);
        path.lineTo(c.x() - s / 2, c.y() + s);
    }
    path.closeSubpath();
    p.fillPath(path, color);
}
} // namespace

void SliderWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect shaft = shaftRect();
    // Painting order matters: shaft background, then ribbon, then outline, and the buttons and arm
    // on top.
    p.fillRect(shaft, pal.color(QPalette::Base));
    if (style & SLS_RIBBONSTRIP) {
        const int centre = armCentre(current);
        // The ribbon fills the shaft from its left edge to the arm's centre.
        p.fillRect(QRect(QPoint(shaft.left(), shaft.top()), QPoint(centre, shaft.bottom())),
                   pal.color(QPalette::Highlight));
    }
    p.setPen(pal.color(QPalette::Dark));
    // Rectangles are shrunk by one pixel before outlining, since drawRect with a one-pixel pen
    // covers one pixel beyond the width and height.
    p.drawRect(shaft.adjusted(0, 0, -1, -1));
    if (!decrementButton().isNull()) {
        bevel(p, decrementButton().adjusted(0, 0, -1, -1), pal, false);
        bevel(p, incrementButton().adjusted(0, 0, -1, -1), pal, false);
        arrow(p, decrementButton(), true, pal.color(QPalette::WindowText));
        arrow(p, incrementButton(), false, pal.color(QPalette::WindowText));
    }
    const QRect arm = armRect().adjusted(0, 0, -1, -1);
    bevel(p, arm, pal, false);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(arm.center().x(), arm.top() + 2, arm.center().x(), arm.bottom() - 2);
    // A dotted rectangle around the arm marks keyboard focus.
    if (hasFocus()) {
        QPen dotted(pal.color(QPalette::WindowText), 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(arm.adjusted(-2, -1, 1, 0));
    }
}

// The message carries the arm centre's pixel offset from the tick-0 position, not the tick number.
// Nothing is sent while the widget has no handle, and the send runs inside guarded.
void SliderWidget::notify(unsigned short code) {
    if (const HWND handle = handleOf(this)) {
        const int offset = armCentre(current) - track().first;
        guarded([&] { notifyOwner(handle, code, MPFROMLONG(static_cast<unsigned long>(offset))); });
    }
}

void SliderWidget::userMove(int tick) {
    tick = std::clamp(tick, 0, tickCount - 1);
    // Targets are clamped first, so the decrement arrow at tick 0 makes no change and sends
    // nothing. A read-only slider ignores every move.
    if (tick == current || (style & SLS_READONLY))
        return;
    current = tick;
    update();
    notify(SLN_CHANGE);
}

void SliderWidget::mousePressEvent(QMouseEvent* event) {
    // Only the left button on a writable slider is handled here; everything else goes to QWidget.
    if (event->button() != Qt::LeftButton || (style & SLS_READONLY)) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // The buttons are tested before the arm. The shaft test widens the shaft to the widget's whole
    // height, so a click above or below the shaft still counts.
    if (decrementButton().contains(at)) {
        userMove(current - 1);
    } else if (incrementButton().contains(at)) {
        userMove(current + 1);
    } else if (armRect().contains(at)) {
        dragging = true;
        tickAtPress = current;
        // dragOffset keeps where inside the arm the press landed, so the arm does not jump to
        // centre itself under the pointer on the first move.
        dragOffset = at.x() - armCentre(current);
    } else if (shaftRect().adjusted(0, -height(), 0, height()).contains(at)) {
        // A click beside the arm moves it one tick towards the pointer.
        userMove(current + (at.x() < armCentre(current) ? -1 : 1));
    }
    event->accept();
}

void SliderWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging)
        return;
    // The grab offset is subtracted so the tick follows the arm's centre. SLN_SLIDERTRACK goes out
    // on each tick change, while SLN_CHANGE waits for the release.
    const int tick = tickAt(event->position().toPoint().x() - dragOffset);
    if (tick != current) {
        current = tick;
        update();
        notify(SLN_SLIDERTRACK);
    }
}

void SliderWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging || event->button() != Qt::LeftButton)
        return;
    dragging = false;
    // Sent only if the drag ended on a different tick from where it began, so dragging back to the
    // start sends nothing.
    if (current != tickAtPress)
        notify(SLN_CHANGE);
}

void SliderWidget::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is dropped so that keypad arrows, Home and End count as unmodified keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && !(style & SLS_READONLY)) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            userMove(current - 1);
            return;
        case Qt::Key_Right:
        case Qt::Key_Up:
            userMove(current + 1);
            return;
        case Qt::Key_Home:
            userMove(0);
            return;
        case Qt::Key_End:
            userMove(tickCount - 1);
            return;
        default:
            break;
        }
    }
    // Any remaining single letter or digit, alone or with Shift, is offered to pressMnemonic. If
    // pressMnemonic takes the key the event ends here; otherwise QWidget handles it.
    if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && event->text().size() == 1 &&
        event->text()[0].isLetterOrNumber() && pressMnemonic(this, event->text()[0]))
        return;
    QWidget::keyPressEvent(event);
}

HWND createSliderControl(const ControlRequest& request) {
    const DialogItem& item = request.item;
    // Only horizontal sliders are built; a vertical style throws with the template line.
    if (item.style & SLS_VERTICAL)
        throw IInvalidParameter(
            (IString("Line ") + IString(item.line) + ": vertical sliders are not supported.")
                .c_str());
    // Without slider control data the slider has a single tick.
    const int ticks = item.slider ? item.slider->scale1Increments : 1;
    auto* widget = new SliderWidget(request.parentWidget, item.style, ticks);
    widget->setGeometry(request.geometry);
    widget->setFont(request.font);
    return registerWindow(widget, {item.id, request.frame, request.frame, WC_SLIDER, item.style});
}

// ---- The calls on a slider ----

unsigned long armTick(HWND slider) {
    return askWidget<SliderWidget>(slider, 0ul, [](SliderWidget& w) { return w.tick(); });
}

void moveArmToTick(HWND slider, unsigned long tick) {
    withWidgetAs<SliderWidget>(slider, [&](SliderWidget& w) {
        // Ticks beyond INT_MAX are cut to INT_MAX before the int cast, and setTick then clamps the
        // value to the last tick.
        w.setTick(static_cast<int>(std::min<unsigned long>(tick, INT_MAX)));
    });
}

unsigned long tickCount(HWND slider) {
    return askWidget<SliderWidget>(slider, 0ul, [](SliderWidget& w) { return w.ticks(); });
}

} // namespace platform::window
