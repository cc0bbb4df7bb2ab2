// Fonts by presentation name, and the installed families behind the old
// face names.

#include "platform/window/qt/fonts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::window {

namespace {
// Converting through unsigned char keeps tolower away from negative values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

FontSpec fontFromPresentationName(const char* name) {
    std::string text = name ? name : "";
    unsigned long points = 8;
    // Points are read only from all-digit text before the first dot: "10.Helv.Bold" gives 10 and
    // "Helv.Bold"; a leading dot or any non-digit keeps 8.
    std::size_t dot = text.find('.');
    if (dot != std::string::npos && dot > 0 &&
        std::all_of(text.begin(), text.begin() + dot,
                    [](unsigned char c) { return std::isdigit(c); })) {
        points = std::stoul(text.substr(0, dot));
        text = text.substr(dot + 1);
    }
    // "Helv.Bold": attributes follow the face name.
    bool bold = false, italic = false;
    // Attributes are stripped from the right in any letter case: "Helv.Bold.Italic" gives Helv.
    // The first unknown part stops the loop, so it stays in the face name.
    for (;;) {
        std::size_t last = text.rfind('.');
        if (last == std::string::npos)
            break;
        std::string attribute = lower(text.substr(last + 1));
        if (attribute == "bold")
            bold = true;
        else if (attribute == "italic")
            italic = true;
        else
            break;
        text.erase(last);
    }
    // An empty face name falls back to Helv.
    return {text.empty() ? "Helv" : text.c_str(), points, bold, italic};
}

IString familyFor(const IString& name) {
    // Face names match in any letter case; an unknown name comes back unchanged, in its own case.
    const std::string face = lower(name.str());
    if (face == "helv" || face == "helvetica" || face == "system proportional" ||
        face == "warpsans" || face.empty())
        return "Liberation Sans"; // Helvetica's widths, so that template texts fit
    if (face == "tms rmn" || face == "times new roman" || face == "times")
        return "DejaVu Serif";
    if (face == "courier" || face == "system monospaced" || face == "system vio")
        return "DejaVu Sans Mono";
    return name;
}

} // namespace platform::window
