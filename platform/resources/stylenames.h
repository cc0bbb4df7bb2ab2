#pragma once
// The names a resource script may use for the numbers of styleflags.h.

#include "platform/resources/styleflags.h"

#include <optional>
#include <string_view>

// WS_*, FS_*, FCF_*, BS_*, SS_*, DT_*, ES_*, SLS_*, SPBS_*, MIS_*, MIA_*.
std::optional<StyleFlags> styleFlagNamed(std::string_view name);
std::optional<WindowClass> windowClassNamed(std::string_view name);
std::optional<std::uint16_t> virtualKeyNamed(std::string_view name);
std::optional<std::uint32_t> presParamNamed(std::string_view name);
