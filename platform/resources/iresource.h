#pragma once
// The resource library: the resources of one resource script, parsed once,
// and the id that names a resource in a library.

#include "platform/base/iexception.h"
#include "platform/base/istring.h"
#include "platform/resources/resourcedata.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>

class IResourceLibrary {
public:
    // Gives the bytes of a file that an ICON or BITMAP statement names;
    // nullopt when there is no such file.
    using AssetLoader = std::function<std::optional<ResourceBytes>(std::string_view fileName)>;

    // Parses scriptText at once. A syntax error, an unknown name, a duplicate
    // id or a missing asset throws IInvalidParameter whose text begins with
    // "<scriptName>, line <n>: ".
    IResourceLibrary(std::string_view scriptText, const AssetLoader& assets,
                     const IString& scriptName = "resources");

    IResourceLibrary(IResourceLibrary&&) = default;
    IResourceLibrary& operator=(IResourceLibrary&&) = default;
    IResourceLibrary(const IResourceLibrary&) = delete;
    IResourceLibrary& operator=(const IResourceLibrary&) = delete;

    // The program's own resources, embedded in the executable, parsed at the
    // first call (safe from any thread). A fault in them throws, at every call.
    static const IResourceLibrary& programResources();

    // Look-ups that return null when the library holds no such resource.
    const MenuTemplate* findMenu(ResourceId id) const;
    const AcceleratorTable* findAcceleratorTable(ResourceId id) const;
    const DialogTemplate* findDialogTemplate(ResourceId id) const;
    const ResourceBytes* findIcon(ResourceId id) const;
    const ResourceBytes* findBitmap(ResourceId id) const;
    // nullopt: no such string (a control without one shows no hover text).
    std::optional<IString> tryToLoadString(ResourceId id) const;

    // Look-ups that throw IAccessError naming the resource when it is absent.
    const MenuTemplate& loadMenu(ResourceId id) const;
    const AcceleratorTable& loadAcceleratorTable(ResourceId id) const;
    const DialogTemplate& loadDialogTemplate(ResourceId id) const;
    const ResourceBytes& loadIcon(ResourceId id) const;
    const ResourceBytes& loadBitmap(ResourceId id) const;
    IString loadString(ResourceId id) const;

    const IString& name() const { return scriptName; }

private:
    friend class ResourceScriptParser;

    IString scriptName;
    std::map<ResourceId, MenuTemplate> menus;
    std::map<ResourceId, AcceleratorTable> accelerators;
    std::map<ResourceId, DialogTemplate> dialogs;
    std::map<ResourceId, IString> strings;
    std::map<ResourceId, ResourceBytes> icons;
    std::map<ResourceId, ResourceBytes> bitmaps;
};

// A resource id together with the library that holds it. The library must
// outlive the id.
class IResourceId {
public:
    IResourceId(ResourceId id, const IResourceLibrary& library) : resId(id), lib(&library) {}

    ResourceId id() const { return resId; }
    operator ResourceId() const { return resId; }
    const IResourceLibrary& resourceLibrary() const { return *lib; }

private:
    ResourceId resId;
    const IResourceLibrary* lib;
};
