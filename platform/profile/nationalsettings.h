#pragma once
// The national settings of the process's locale (LC_NUMERIC of the
// environment), as the user profile holds them.

#include "platform/profile/profiledata.h"

#include <string>
#include <string_view>

namespace platform::profile {

// "PM_National" with "sDecimal", "sList" (";" where the decimal separator is
// ",", else ",") and, when the locale groups digits, "sThousand". The
// program reads separators as single bytes, so each is one byte or absent.
ProfileData nationalSettings();

// The one byte that stands for a locale's separator: an ASCII separator as
// it is, a space-like one (no-break, narrow, thin) as " ", an apostrophe-like
// one as "'"; empty when there is none.
std::string singleByteSeparator(std::string_view separator);

} // namespace platform::profile
