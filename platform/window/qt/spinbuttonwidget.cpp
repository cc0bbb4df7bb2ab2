/*
 * Wraps QSpinBox as a numeric spin button that tells its owner of each step up or down and, once
 * per spin, of its end. stepBy and userSpinTo set the spinning flag after a value change. The key,
 * mouse and wheel release handlers call endSpin, which sends SPBN_ENDSPIN only while that flag is
 * set and then clears it. Range and text limit come from the template data or from the free
 * functions at the end, which clamp long values into int.
 */
#include "platform/window/qt/spinbuttonwidget.h"

#include "platform/window/qt/guicall.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <climits>

namespace platform::window {

SpinButtonWidget::SpinButtonWidget(QWidget* parent, unsigned long style) : QSpinBox(parent) {
    // The masked value picks centre or right alignment; any other value gives left alignment.
    switch (style & SPBS_JUSTCENTER) {
    case SPBS_JUSTCENTER:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    case SPBS_JUSTRIGHT:
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    }
    setReadOnly(style & SPBS_READONLY);
    setAccelerated(style & SPBS_FASTSPIN);
    setFrame(!(style & SPBS_NOBORDER));
    // The range starts at 0 to 0 until template data or setSpinRange widens it.
    setRange(0, 0);
    // Plain decimal digits under every locale, as the program reads them.
    setLocale(QLocale::c());
    setFocusPolicy(focusPolicyFor(style));
    notifyFocusChanges(this, SPBN_SETFOCUS, SPBN_KILLFOCUS);
}

void SpinButtonWidget::setLimit(unsigned long characters) {
    textLimit = characters;
    // A limit of 0 means 32767 characters; limits past INT_MAX are cut before the cast.
    lineEdit()->setMaxLength(
        characters ? static_cast<int>(std::min<unsigned long>(characters, INT_MAX)) : 32767);
}

void SpinButtonWidget::stepBy(int steps) {
    // The base class moves the value first. The owner then hears up or down according to the sign
    // of steps.
    QSpinBox::stepBy(steps);
    spinning = true;
    if (const HWND handle = handleOf(this))
        guarded([&] { notifyOwner(handle, steps > 0 ? SPBN_UPARROW : SPBN_DOWNARROW); });
}

void SpinButtonWidget::userSpinTo(int target) {
    target = std::clamp(target, minimum(), maximum());
    if (target == value())
        return;
    // The direction is taken before setValue changes value(). The change is reported as a whole
    // spin: one arrow notice, followed at once by the end notice.
    const bool up = target > value();
    setValue(target);
    spinning = true;
    if (const HWND handle = handleOf(this))
        guarded([&] { notifyOwner(handle, up ? SPBN_UPARROW : SPBN_DOWNARROW); });
    endSpin();
}

void SpinButtonWidget::endSpin() {
    if (!spinning)
        return;
    spinning = false;
    if (const HWND handle = handleOf(this))
        guarded([&] { notifyOwner(handle, SPBN_ENDSPIN); });
}

void SpinButtonWidget::keyReleaseEvent(QKeyEvent* event) {
    QSpinBox::keyReleaseEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Auto-repeat releases while a key is held are skipped, so a held key ends its spin once,
        // on the real release.
        if (!event->isAutoRepeat())
            endSpin();
        break;
    default:
        break;
    }
}

void SpinButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    QSpinBox::mouseReleaseEvent(event);
    endSpin();
}

void SpinButtonWidget::wheelEvent(QWheelEvent* event) {
    QSpinBox::wheelEvent(event);
    endSpin();
}

HWND createSpinButtonControl(const ControlRequest& request) {
    const DialogItem& item = request.item;
    auto* widget = new SpinButtonWidget(request.parentWidget, item.style);
    widget->setGeometry(request.geometry);
    widget->setFont(request.font);
    if (const auto& data = item.spinButton) {
        widget->setLimit(data->textLimit);
        auto clampInt = [](long v) {
            return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
        };
        // A reversed pair is swapped: a lower limit of 10 and an upper limit of 2 give the range 2
        // to 10.
        widget->setRange(clampInt(std::min(data->lowerLimit, data->upperLimit)),
                         clampInt(std::max(data->lowerLimit, data->upperLimit)));
    }
    return registerWindow(widget,
                          {item.id, request.frame, request.frame, WC_SPINBUTTON, item.style});
}

// ---- The calls on a spin button ----

namespace {
int toInt(long value) {
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
} // namespace

void setSpinLimit(HWND spin, unsigned long characters) {
    withWidgetAs<SpinButtonWidget>(spin, [&](SpinButtonWidget& w) { w.setLimit(characters); });
}

unsigned long spinLimit(HWND spin) {
    return askWidget<SpinButtonWidget>(spin, 0ul, [](SpinButtonWidget& w) { return w.limit(); });
}

void setSpinRange(HWND spin, long lowest, long highest) {
    withWidgetAs<SpinButtonWidget>(spin, [&](SpinButtonWidget& w) {
        w.setRange(toInt(std::min(lowest, highest)), toInt(std::max(lowest, highest)));
    });
}

IRange spinRange(HWND spin) {
    return askWidget<SpinButtonWidget>(
        spin, IRange(), [](SpinButtonWidget& w) { return IRange(w.minimum(), w.maximum()); });
}

void spinTo(HWND spin, long value, bool validate) {
    withWidgetAs<SpinButtonWidget>(spin, [&](SpinButtonWidget& w) {
        // With validate, an out-of-range value is dropped; without it, the value is clamped. For
        // example, range 0 to 10 with 15 gives 10.
        const bool inside = value >= w.minimum() && value <= w.maximum();
        if (inside || !validate)
            w.setValue(toInt(std::clamp<long>(value, w.minimum(), w.maximum())));
    });
}

long spinValue(HWND spin) {
    return askWidget<SpinButtonWidget>(spin, 0l, [](SpinButtonWidget& w) { return w.value(); });
}

} // namespace platform::window
