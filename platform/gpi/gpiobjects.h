#pragma once
// The objects behind the graphics handles, and their tables. Internal to the
// graphics module.

#include "platform/base/ithread.h"
#include "platform/base/pixelbuffer.h"
#include "platform/gpi/gpidefs.h"
#include "platform/gpi/gpitesting.h"
#include "platform/gpi/handletable.h"
#include "platform/gpi/sharedpixels.h"

#include <memory>
#include <mutex>
#include <shared_mutex>

namespace platform {

// A platform bitmap. Readers of the pixels hold `access` shared, anything
// that changes or replaces them holds it exclusively. A plain copy of a
// whole bitmap shares its pixels (see SharedPixels).
struct BitmapObject {
    explicit BitmapObject(PixelBuffer&& p) : pixels(std::move(p)) {}
    explicit BitmapObject(const SharedPixels& same) : pixels(same) {}
    mutable std::shared_mutex access;
    SharedPixels pixels;
    HDC selectedIn = 0; // under associationLock()
};

struct DeviceContextObject {
    HPS associatedPS = 0; // under associationLock()
    HBITMAP selected = 0; // under associationLock()
};

struct PresSpaceObject {
    explicit PresSpaceObject(bool forDisplay) : display(forDisplay) {}
    const bool display;
    HDC associatedDC = 0; // under associationLock()
};

HandleTable<BitmapObject>& bitmapTable();
HandleTable<DeviceContextObject>& deviceContextTable();
HandleTable<PresSpaceObject>& presSpaceTable();

// Guards which presentation space is associated with which device context
// and which bitmap is selected where. Taken before any table's own lock.
std::mutex& associationLock();

// A bitmap object added to the table; 0 with PMERR_TOO_MANY_HANDLES set
// when the table is full.
HBITMAP addBitmap(std::shared_ptr<BitmapObject> bitmap);

// Records error for the calling thread and returns failure, for the one-line
// error exits of the calls.
template <class T> T fail(ERRORID error, T failure) {
    setLastError(error);
    return failure;
}

// True, with the error recorded, when a test asked the current call to fail.
bool injectedFailure(gpitesting::Call call);

} // namespace platform
