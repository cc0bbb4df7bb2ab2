#pragma once
// What a system error number means, for the texts of the class library's exceptions.

#include <string>

namespace platform {

// English under every locale, so that a message reads in one language.
std::string errorText(int error);

} // namespace platform
