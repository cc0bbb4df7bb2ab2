/*
 * Reads the user profile anew on each query, with nothing cached between calls, then copies the
 * found value's bytes into the caller's buffer.
 */
#include "platform/profile/userprofile.h"

#include "platform/profile/nationalsettings.h"
#include "platform/profile/profilefile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

BOOL PrfQueryProfileData(HINI hini, PCSZ app, PCSZ key, PVOID buffer, PULONG length) {
    // A null buffer passes only with *length 0; the call then just reports whether the key exists,
    // setting *length to 0.
    if (hini != HINI_USERPROFILE || !app || !key || !length || (!buffer && *length != 0))
        return FALSE;
    try {
        using namespace platform::profile;
        const char* file = std::getenv("USER_INI");
        ProfileData data = file && *file ? readProfileFile(file, false) : nationalSettings();
        const Value* value = data.find(app, key);
        if (!value)
            return FALSE;
        std::string bytes = value->bytes();
        // A short buffer truncates the value: *length 2 on an integer copies its two low bytes.
        ULONG copied = std::min<ULONG>(*length, bytes.size());
        if (copied)
            std::memcpy(buffer, bytes.data(), copied);
        *length = copied;
        return TRUE;
    } catch (...) {
        // A C-style call reports every failure, an unreadable profile too,
        // by its result.
        return FALSE;
    }
}
