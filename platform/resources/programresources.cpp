/*
 * Finds the resource script among the files embedded in the executable and parses it into the
 * program's resource library. The same embedded files serve as the assets that its ICON and BITMAP
 * statements name.
 */
#include "platform/resources/embeddedfiles.h"
#include "platform/resources/iresource.h"

#include <algorithm>

namespace {

// Searches linearly for an exact name match; returns null when no embedded file has that name.
const EmbeddedFile* embeddedFile(std::string_view name) {
    auto files = embeddedResourceFiles();
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const EmbeddedFile& f) { return f.name == name; });
    return it == files.end() ? nullptr : &*it;
}

IResourceLibrary parseProgramResources() {
    const EmbeddedFile* script = embeddedFile("zeltor.rc");
    if (!script)
        throw IAccessError("The program's resource script zeltor.rc is missing.");
    // Views the script's bytes as text in place, with no copy, for as long as the parse runs.
    std::string_view text(reinterpret_cast<const char*>(script->bytes.data()),
                          script->bytes.size());
    return IResourceLibrary(
        text,
        [](std::string_view name) -> std::optional<ResourceBytes> {
            // Copies each asset out of its embedded file into bytes that the library then owns.
            if (const EmbeddedFile* f = embeddedFile(name))
                return ResourceBytes(f->bytes.begin(), f->bytes.end());
            return std::nullopt;
        },
        "zeltor.rc");
}

} // namespace

const IResourceLibrary& IResourceLibrary::programResources() {
    // A throwing initialisation is retried at the next call, so a fault
    // shows every time rather than once.
    static const IResourceLibrary library = parseProgramResources();
    return library;
}
