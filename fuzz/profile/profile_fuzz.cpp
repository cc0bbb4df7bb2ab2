// The profile parser on any text: it either parses, and then writes the
// text back byte for byte and, after a change, text that parses back to the
// same values, or refuses with an IException.

#include "platform/base/iexception.h"
#include "platform/profile/profiledata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using platform::profile::ProfileData;
using platform::profile::Value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<ProfileData> first;
    try {
        first = ProfileData::parse(text, "fuzz.ini");
    } catch (const IException&) {
        return 0;
    }
    if (first->serialize() != text)
        std::abort(); // untouched lines are written as they were read
    first->set("ZELTOR Main Window", "filemask", Value::ofString(std::string(text.substr(0, 16))));
    first->set(std::string(text.substr(0, 8)) + "]", "k", Value::ofInteger(-1));
    const std::string written = first->serialize();
    try {
        ProfileData second = ProfileData::parse(written, "fuzz.ini");
        if (second.serialize() != written || !(*second.find("ZELTOR Main Window", "filemask") ==
                                               *first->find("ZELTOR Main Window", "filemask")))
            std::abort(); // a written file must read back as written
    } catch (const IException&) {
        std::abort(); // what the program writes, it can read
    }
    return 0;
}
