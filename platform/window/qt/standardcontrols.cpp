// The control classes that dialog templates can hold, each registered with
// registerControlFactory. Kept beside the controls.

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

} // namespace platform::window
