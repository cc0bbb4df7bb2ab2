#include "platform/window/inumericspinbutton.h"

#include "platform/window/qt/guicall.h"
#include "platform/window/qt/spinbuttonwidget.h"

#include <algorithm>
#include <climits>

using namespace platform::window;

namespace {
int toInt(long value) {
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
} // namespace

IBaseSpinButton& IBaseSpinButton::setLimit(unsigned long characters) {
    onGui([&] {
        if (auto* w = widgetAs<SpinButtonWidget>(handle()))
            w->setLimit(characters);
    });
    return *this;
}

unsigned long IBaseSpinButton::limit() const {
    return onGui([&]() -> unsigned long {
        auto* w = widgetAs<SpinButtonWidget>(handle());
        return w ? w->limit() : 0;
    });
}

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] {
        startHandlingEventsFor(controlOfKind<SpinButtonWidget>(dialog, id, WC_SPINBUTTON));
    });
}

INumericSpinButton& INumericSpinButton::setRange(const IRange& newRange) {
    onGui([&] {
        if (auto* w = widgetAs<SpinButtonWidget>(handle()))
            w->setRange(toInt(std::min(newRange.lowerBound(), newRange.upperBound())),
                        toInt(std::max(newRange.lowerBound(), newRange.upperBound())));
    });
    return *this;
}

IRange INumericSpinButton::range() const {
    return onGui([&] {
        auto* w = widgetAs<SpinButtonWidget>(handle());
        return w ? IRange(w->minimum(), w->maximum()) : IRange();
    });
}

INumericSpinButton& INumericSpinButton::spinTo(long newValue, Boolean validate) {
    onGui([&] {
        auto* w = widgetAs<SpinButtonWidget>(handle());
        if (!w)
            return;
        const bool inside = newValue >= w->minimum() && newValue <= w->maximum();
        if (inside || !validate)
            w->setValue(toInt(std::clamp<long>(newValue, w->minimum(), w->maximum())));
    });
    return *this;
}

long INumericSpinButton::value() const {
    return onGui([&]() -> long {
        auto* w = widgetAs<SpinButtonWidget>(handle());
        return w ? w->value() : 0;
    });
}
