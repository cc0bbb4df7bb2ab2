/*
 * Each table and the association mutex is a function-local static, built on first use; the
 * distinct kind tags make a handle of one kind miss in another table.
 */
#include "platform/gpi/gpiobjects.h"

namespace platform {

namespace {
// Nonzero and below 0xFF, as the handle encoding needs.
enum Kind : unsigned { bitmapKind = 1, presSpaceKind = 2, deviceContextKind = 3 };
}

HandleTable<BitmapObject>& bitmapTable() {
    static HandleTable<BitmapObject> table(bitmapKind);
    return table;
}

HandleTable<DeviceContextObject>& deviceContextTable() {
    static HandleTable<DeviceContextObject> table(deviceContextKind);
    return table;
}

HandleTable<PresSpaceObject>& presSpaceTable() {
    static HandleTable<PresSpaceObject> table(presSpaceKind);
    return table;
}

std::mutex& associationLock() {
    static std::mutex lock;
    return lock;
}

HBITMAP addBitmap(std::shared_ptr<BitmapObject> bitmap) {
    HBITMAP hbm = bitmapTable().add(std::move(bitmap));
    if (!hbm)
        setLastError(PMERR_TOO_MANY_HANDLES);
    return hbm;
}

} // namespace platform
