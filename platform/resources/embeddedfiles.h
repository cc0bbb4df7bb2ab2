#pragma once
// The files of the program's resource folder, compiled into the executable
// by the build (see embed.cmake).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct EmbeddedFile {
    std::string_view name; // file name without folder
    std::span<const std::uint8_t> bytes;
};

std::span<const EmbeddedFile> embeddedResourceFiles();
