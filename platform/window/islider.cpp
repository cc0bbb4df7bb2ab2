#include "platform/window/islider.h"

#include "platform/window/qt/guicall.h"
#include "platform/window/qt/sliderwidget.h"

#include <algorithm>
#include <climits>

using namespace platform::window;

IProgressIndicator::IProgressIndicator(unsigned long id, IWindow* dialog) {
    setAutoDestroyWindow(false);
    onGui([&] { startHandlingEventsFor(controlOfKind<SliderWidget>(dialog, id, WC_SLIDER)); });
}

unsigned long IProgressIndicator::armTickOffset() const {
    return onGui([&]() -> unsigned long {
        auto* w = widgetAs<SliderWidget>(handle());
        return w ? static_cast<unsigned long>(w->tick()) : 0;
    });
}

IProgressIndicator& IProgressIndicator::moveArmToTick(unsigned long tick) {
    onGui([&] {
        if (auto* w = widgetAs<SliderWidget>(handle()))
            w->setTick(static_cast<int>(std::min<unsigned long>(tick, INT_MAX)));
    });
    return *this;
}

unsigned long IProgressIndicator::numberOfTicks() const {
    return onGui([&]() -> unsigned long {
        auto* w = widgetAs<SliderWidget>(handle());
        return w ? static_cast<unsigned long>(w->ticks()) : 0;
    });
}

ISlider::ISlider(unsigned long id, IWindow* dialog) : IProgressIndicator(id, dialog) {}
