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

namespace platform::window {

void registerStandardControls() {
    registerControlFactory(WC_BUTTON, createButtonControl);
    registerControlFactory(WC_STATIC, createStaticControl);
    registerControlFactory(WC_ENTRYFIELD, createEntryFieldControl);
    registerControlFactory(WC_SPINBUTTON, createSpinButtonControl);
    registerControlFactory(WC_SLIDER, createSliderControl);
}

namespace {
WindowClass classOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::pushButton:
    case ControlKind::radioButton:
    case ControlKind::checkBox:
        return WC_BUTTON;
    case ControlKind::entryField:
        return WC_ENTRYFIELD;
    case ControlKind::spinButton:
        return WC_SPINBUTTON;
    case ControlKind::slider:
        return WC_SLIDER;
    case ControlKind::staticText:
        break;
    }
    return WC_STATIC;
}

bool isOfKind(HWND handle, ControlKind kind) {
    switch (kind) {
    case ControlKind::pushButton:
        return widgetAs<PushButtonWidget>(handle);
    case ControlKind::radioButton:
        return widgetAs<RadioButtonWidget>(handle);
    case ControlKind::checkBox:
        return widgetAs<CheckBoxWidget>(handle);
    case ControlKind::entryField:
        return widgetAs<EntryFieldWidget>(handle);
    case ControlKind::spinButton:
        return widgetAs<SpinButtonWidget>(handle);
    case ControlKind::slider:
        return widgetAs<SliderWidget>(handle);
    case ControlKind::staticText:
        break;
    }
    return widgetAs<StaticTextWidget>(handle);
}
} // namespace

HWND dialogControl(HWND dialog, unsigned long id, ControlKind kind) {
    return onGui([&] {
        const HWND handle = dialog ? childWithId(dialog, id) : 0;
        WindowRecord* rec = handle ? record(handle) : nullptr;
        if (!rec)
            throw IInvalidParameter(
                (IString("The dialog has no control with the id ") + IString(id) + ".").c_str());
        if (rec->windowClass != classOf(kind) || !isOfKind(handle, kind))
            throw IInvalidParameter(
                (IString("The control ") + IString(id) + " is of another kind.").c_str());
        return handle;
    });
}

} // namespace platform::window
