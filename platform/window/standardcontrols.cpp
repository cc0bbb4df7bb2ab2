// The control classes that dialog templates can hold, each registered with
// registerControlFactory. Kept beside the controls.

#include "platform/window/buttonwidgets.h"
#include "platform/window/entryfieldwidget.h"
#include "platform/window/sliderwidget.h"
#include "platform/window/spinbuttonwidget.h"
#include "platform/window/statictextwidget.h"
#include "platform/window/windowbridge.h"

namespace platform::window {

void registerStandardControls() {
    registerControlFactory(WC_BUTTON, createButtonControl);
    registerControlFactory(WC_STATIC, createStaticControl);
    registerControlFactory(WC_ENTRYFIELD, createEntryFieldControl);
    registerControlFactory(WC_SPINBUTTON, createSpinButtonControl);
    registerControlFactory(WC_SLIDER, createSliderControl);
}

} // namespace platform::window
