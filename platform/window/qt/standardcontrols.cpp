// The control classes that dialog templates can hold, each registered with
// registerControlFactory, and how a control class finds the one a template
// made. Kept beside the controls.

#include "platform/base/iexception.h"
#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/entryfieldwidget.h"
#include "platform/window/qt/sliderwidget.h"
#include "platform/window/qt/spinbuttonwidget.h"
#include "platform/window/qt/statictextwidget.h"
#include "platform/window/qt/windowbridge.h"

#include <iterator>

namespace platform::window {

void registerStandardControls() {
    registerControlFactory(WC_BUTTON, createButtonControl);
    registerControlFactory(WC_STATIC, createStaticControl);
    registerControlFactory(WC_ENTRYFIELD, createEntryFieldControl);
    registerControlFactory(WC_SPINBUTTON, createSpinButtonControl);
    registerControlFactory(WC_SLIDER, createSliderControl);
}

namespace {
template <class W> bool madeAs(HWND handle) {
    return widgetAs<W>(handle) != nullptr;
}

// Each kind's window class and widget, in the order of ControlKind.
struct Kind {
    WindowClass windowClass;
    bool (*isOfKind)(HWND);
};
constexpr Kind kKinds[] = {
    {WC_BUTTON, madeAs<PushButtonWidget>},     {WC_BUTTON, madeAs<RadioButtonWidget>},
    {WC_BUTTON, madeAs<CheckBoxWidget>},       {WC_ENTRYFIELD, madeAs<EntryFieldWidget>},
    {WC_SPINBUTTON, madeAs<SpinButtonWidget>}, {WC_SLIDER, madeAs<SliderWidget>},
    {WC_STATIC, madeAs<StaticTextWidget>},
};
static_assert(std::size(kKinds) == std::size_t(ControlKind::staticText) + 1);
} // namespace

HWND dialogControl(HWND dialog, unsigned long id, ControlKind kind) {
    return onGui([&] {
        const HWND handle = dialog ? childWithId(dialog, id) : 0;
        WindowRecord* rec = handle ? record(handle) : nullptr;
        if (!rec)
            throw IInvalidParameter(
                (IString("The dialog has no control with the id ") + IString(id) + ".").c_str());
        const Kind& wanted = kKinds[static_cast<std::size_t>(kind)];
        if (rec->windowClass != wanted.windowClass || !wanted.isOfKind(handle))
            throw IInvalidParameter(
                (IString("The control ") + IString(id) + " is of another kind.").c_str());
        return handle;
    });
}

} // namespace platform::window
