#pragma once
// An option window's settings as a table of profile keys, each bound to the
// control that shows its value: a button or check box (1 selected, 0 not) or
// a slider (its arm's tick). The table's order is the order of reading and
// writing, and its first key tells whether settings were ever stored.

#include <span>

class IProfile;
class IProgressIndicator;
class ISettingButton;

namespace profilekeys {

struct Key {
    const char* name;
    ISettingButton* button;
    IProgressIndicator* slider;
};

inline Key button(const char* name, ISettingButton& control) {
    return Key{name, &control, nullptr};
}
inline Key slider(const char* name, IProgressIndicator& control) {
    return Key{name, nullptr, &control};
}

// Makes application the profile's default application. When it holds the
// first key, reads every key in order, applies each value to its control
// (a tick outside the slider's scale is clamped into it) and returns true;
// otherwise touches no control and returns false. A later key that is
// missing throws the profile's exception, and the keys after it are not read.
bool read(IProfile& profile, const char* application, std::span<const Key> keys);

// Makes application the default application and writes every key in order,
// replacing its value, all in one replacement of the file. A failing write
// throws and leaves the file as it was.
void save(IProfile& profile, const char* application, std::span<const Key> keys);

} // namespace profilekeys
