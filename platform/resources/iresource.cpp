/*
 * Holds one library's resources, filled by parsing a resource script in the constructor, and
 * serves them by id from one map per kind. The find functions give a pointer into those maps, null
 * for an unknown id; the load functions give a reference and throw IAccessError instead.
 */
#include "platform/resources/iresource.h"

#include "platform/resources/scriptparser.h"

#include <string>

namespace {

// Uses find rather than operator[], so looking up a missing id adds no entry to the map.
template <typename T> const T* findIn(const std::map<ResourceId, T>& table, ResourceId id) {
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

template <typename T>
const T& loadFrom(const std::map<ResourceId, T>& table, ResourceId id, const char* kind,
                  const IString& library) {
    if (const T* found = findIn(table, id))
        return *found;
    // Example: loadMenu(7) with no menu 7 throws "Menu 7 not found in ", then the library name and
    // a period.
    std::string text =
        std::string(kind) + " " + std::to_string(id) + " not found in " + library.c_str() + ".";
    throw IAccessError(text.c_str());
}

} // namespace

IResourceLibrary::IResourceLibrary(std::string_view scriptText, const AssetLoader& assets,
                                   const IString& name)
    : scriptName(name) {
    // The parser is handed the library itself and fills its maps; anything it throws leaves the
    // constructor, so no library object results.
    ResourceScriptParser(scriptText, assets, *this).parse();
}

const MenuTemplate* IResourceLibrary::findMenu(ResourceId id) const {
    return findIn(menus, id);
}
const AcceleratorTable* IResourceLibrary::findAcceleratorTable(ResourceId id) const {
    return findIn(accelerators, id);
}
const DialogTemplate* IResourceLibrary::findDialogTemplate(ResourceId id) const {
    return findIn(dialogs, id);
}
const ResourceBytes* IResourceLibrary::findIcon(ResourceId id) const {
    return findIn(icons, id);
}
const ResourceBytes* IResourceLibrary::findBitmap(ResourceId id) const {
    return findIn(bitmaps, id);
}

// Returns a copy of the string, where the other find functions hand out pointers.
std::optional<IString> IResourceLibrary::tryToLoadString(ResourceId id) const {
    if (const IString* s = findIn(strings, id))
        return *s;
    return std::nullopt;
}

const MenuTemplate& IResourceLibrary::loadMenu(ResourceId id) const {
    return loadFrom(menus, id, "Menu", scriptName);
}
const AcceleratorTable& IResourceLibrary::loadAcceleratorTable(ResourceId id) const {
    return loadFrom(accelerators, id, "Accelerator table", scriptName);
}
const DialogTemplate& IResourceLibrary::loadDialogTemplate(ResourceId id) const {
    return loadFrom(dialogs, id, "Dialog template", scriptName);
}
const ResourceBytes& IResourceLibrary::loadIcon(ResourceId id) const {
    return loadFrom(icons, id, "Icon", scriptName);
}
const ResourceBytes& IResourceLibrary::loadBitmap(ResourceId id) const {
    return loadFrom(bitmaps, id, "Bitmap", scriptName);
}
IString IResourceLibrary::loadString(ResourceId id) const {
    return loadFrom(strings, id, "String", scriptName);
}
