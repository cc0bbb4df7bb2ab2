/*
 * Derives the PM_National separator keys from the environment's LC_NUMERIC settings. A Locale owns
 * a numeric-only locale handle and reads langinfo strings from it. singleByteSeparator reduces
 * each separator to one byte or to nothing, and nationalSettings stores the results in a new
 * ProfileData.
 */
#include "platform/profile/nationalsettings.h"

#include <langinfo.h>
#include <locale.h>

#include <utility>

namespace platform::profile {

namespace {

class Locale {
public:
    Locale() {
        // "" takes the numeric locale from the environment, with "C" as the fallback. If both fail
        // the handle stays null, and text then returns "".
        handle = ::newlocale(LC_NUMERIC_MASK, "", locale_t(0));
        if (!handle)
            handle = ::newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    }
    ~Locale() {
        if (handle)
            ::freelocale(handle);
    }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    std::string text(nl_item item) const {
        const char* s = handle ? ::nl_langinfo_l(item, handle) : nullptr;
        return s ? s : "";
    }

private:
    locale_t handle;
};

} // namespace

std::string singleByteSeparator(std::string_view separator) {
    // A single byte: ASCII is kept, 0xA0 becomes a space, and any other high byte gives "".
    if (separator.size() == 1)
        return static_cast<unsigned char>(separator[0]) < 0x80 ? std::string(separator)
               : separator[0] == '\xA0'                        ? " " // no-break space, Latin-1
                                                               : "";
    // Multi-byte separators must match an entry exactly; anything unlisted gives "".
    static const std::pair<std::string_view, const char*> known[] = {
        {"\u00A0", " "}, {"\u2007", " "}, {"\u2009", " "}, {"\u202F", " "},
        {"\u2019", "'"}, {"\u02BC", "'"}, {"\u066B", "."}, {"\u066C", ","},
    };
    for (const auto& [from, to] : known)
        if (separator == from)
            return to;
    return "";
}

ProfileData nationalSettings() {
    Locale locale;
    std::string thousand = singleByteSeparator(locale.text(THOUSEP));
    std::string decimal = singleByteSeparator(locale.text(RADIXCHAR));
    ProfileData data;
    if (!thousand.empty())
        data.set("PM_National", "sThousand", Value::ofString(thousand));
    if (!decimal.empty())
        data.set("PM_National", "sDecimal", Value::ofString(decimal));
    // sList is always set: ";" when the decimal separator is ",", and "," otherwise, including
    // when there is no decimal separator.
    data.set("PM_National", "sList", Value::ofString(decimal == "," ? ";" : ","));
    return data;
}

} // namespace platform::profile
