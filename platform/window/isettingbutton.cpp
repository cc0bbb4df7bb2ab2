#include "platform/window/isettingbutton.h"

#include "platform/window/qt/buttonwidgets.h"
#include "platform/window/qt/guicall.h"

using namespace platform::window;

ISettingButton& ISettingButton::select(Boolean selected) {
    onGui([&] {
        if (auto* radio = widgetAs<RadioButtonWidget>(handle()))
            radio->select(selected);
        else if (auto* box = widgetAs<CheckBoxWidget>(handle()))
            box->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    });
    return *this;
}

Boolean ISettingButton::isSelected() const {
    return onGui([&] {
        auto* button = widgetAs<QAbstractButton>(handle());
        return button && button->isChecked();
    });
}
