/*
 * strerrordesc_np gives glibc's description regardless of locale, or null for an unknown number.
 */
#include "platform/base/errortext.h"

#include <cstring>

namespace platform {

std::string errorText(int error) {
    if (const char* text = strerrordesc_np(error))
        return text;
    return "Unknown error " + std::to_string(error);
}

} // namespace platform
