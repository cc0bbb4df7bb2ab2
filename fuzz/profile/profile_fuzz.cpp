// The profile parser on any text: it either parses, and then writes text
// that parses back to the same values, or refuses with an IException.

#include "platform/base/iexception.h"
#include "platform/profile/profiledata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using platform::profile::ProfileData;
using platform::profile::Value;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        ProfileData first = ProfileData::parse(text, "fuzz.ini");
        first.set("ZELTOR Main Window", "filemask",
                  Value::ofString(std::string(text.substr(0, 16))));
        std::string written = first.serialize();
        ProfileData second = ProfileData::parse(written, "fuzz.ini");
        if (second.serialize() != written)
            std::abort(); // a written file must read back as written
    } catch (const IException&) {
    }
    return 0;
}
