#pragma once
// The system's user profile, read only: the profile file that the
// environment variable USER_INI names when it is set; otherwise the national
// settings of the process's locale, application "PM_National" with the
// strings "sThousand", "sDecimal" and "sList".

#include "platform/base/ostypes.h"

inline constexpr HINI HINI_USERPROFILE = static_cast<HINI>(-1);

// Copies at most *length bytes of the value into buffer and sets *length to
// the number copied: a string's characters without terminator, an integer's
// 4 bytes. FALSE, with *length unchanged, for a missing application or key,
// another profile handle, a null argument, or a user profile that cannot be
// read.
BOOL PrfQueryProfileData(HINI hini, PCSZ app, PCSZ key, PVOID buffer, PULONG length);
