/*
 * Transfers each key's integer between the profile and its bound control, in table order: read
 * moves stored values into buttons and slider arms, and save collects them back under one profile
 * write batch.
 */
#include "options/profilekeys.h"

#include "platform/profile/iprofile.h"
#include "platform/window/isettingbutton.h"
#include "platform/window/islider.h"

#include <algorithm>

namespace profilekeys {

bool read(IProfile& profile, const char* application, std::span<const Key> keys) {
    profile.setDefaultApplicationName(application);
    if (keys.empty() || !profile.containsKeyName(keys.front().name))
        return false;
    for (const Key& key : keys) {
        const long value = profile.integerWithKey(key.name);
        // A key without a button is taken to have a slider.
        if (key.button) {
            key.button->select(value != 0);
        } else {
            // Only a hand-edited file holds a tick the slider lacks.
            const long lastTick = static_cast<long>(key.slider->numberOfTicks()) - 1;
            // With 5 ticks, lastTick is 4, so a stored 7 becomes 4 and -2 becomes 0; a slider
            // without ticks gives lastTick -1, which the max lifts to 0.
            const long tick = std::clamp(value, 0L, std::max(lastTick, 0L));
            key.slider->moveArmToTick(static_cast<unsigned long>(tick));
        }
    }
    return true;
}

void save(IProfile& profile, const char* application, std::span<const Key> keys) {
    profile.setDefaultApplicationName(application);
    IProfile::WriteBatch batch(profile);
    for (const Key& key : keys) {
        const long value = key.button ? (key.button->isSelected() ? 1L : 0L)
                                      : static_cast<long>(key.slider->armTickOffset());
        profile.addOrReplaceElementWithKey(key.name, value);
    }
    batch.commit();
}

} // namespace profilekeys
