// Memory device contexts and the presentation spaces associated with them.

#include "platform/gpi/gpi.h"

#include "platform/gpi/gpiobjects.h"

#include <cstring>

using namespace platform;

namespace {

// The unit bits of the options; GpiCreatePS accepts them only when they equal PU_PELS.
constexpr ULONG kUnits = 0x00FC;
constexpr ULONG kKnownOptions = kUnits | GPIT_MICRO | GPIA_ASSOC;

void link(HPS hps, PresSpaceObject& ps, HDC hdc, DeviceContextObject& dc) {
    ps.associatedDC = hdc;
    dc.associatedPS = hps;
}

} // namespace

// The anchor block and token are ignored; a new context starts with no presentation space and no
// bitmap.
HDC DevOpenDC(HAB, LONG lType, const char*, LONG lCount, PDEVOPENDATA pdopData, HDC hdcComp) {
    if (lType != OD_MEMORY)
        return fail<HDC>(PMERR_INV_DC_TYPE, 0);
    if (lCount < 0 || (lCount > 0 && !pdopData))
        return fail<HDC>(PMERR_INV_LENGTH_OR_COUNT, 0);
    // The driver name is the open data's second field.
    if (lCount >= 2 && pdopData[1] && std::strcmp(pdopData[1], "DISPLAY") != 0)
        return fail<HDC>(PMERR_INV_DRIVER_NAME, 0);
    // hdcComp is only checked for validity; the new context does not depend on it.
    if (hdcComp && !deviceContextTable().find(hdcComp))
        return fail<HDC>(PMERR_INV_HDC, 0);
    HDC hdc = deviceContextTable().add(std::make_shared<DeviceContextObject>());
    if (!hdc)
        return fail<HDC>(PMERR_TOO_MANY_HANDLES, 0);
    return hdc;
}

LONG DevCloseDC(HDC hdc) {
    // Removing it first under the lock means no call can select into or associate with it while
    // its links are undone.
    std::lock_guard guard(associationLock());
    auto dc = deviceContextTable().remove(hdc);
    if (!dc)
        return fail(PMERR_INV_HDC, DEV_ERROR);
    // That presentation space lives on unassociated, so GpiSetBitmap on it fails with
    // PMERR_INCOMPATIBLE_PS.
    if (auto ps = presSpaceTable().find(dc->associatedPS))
        ps->associatedDC = 0;
    // The bitmap becomes free to delete or select elsewhere, but only if it still names this
    // context.
    if (auto bitmap = bitmapTable().find(dc->selected); bitmap && bitmap->selectedIn == hdc)
        bitmap->selectedIn = 0;
    return DEV_OK;
}

HPS GpiCreatePS(HAB, HDC hdc, const SIZEL* psizlSize, ULONG flOptions) {
    // GPIT_NORMAL is 0, so both it and GPIT_MICRO pass.
    if ((flOptions & ~kKnownOptions) || (flOptions & kUnits) != PU_PELS)
        return fail<HPS>(PMERR_INV_OR_INCOMPAT_OPTIONS, 0);
    // The size is only checked; a null size is accepted.
    if (psizlSize && (psizlSize->cx < 0 || psizlSize->cy < 0))
        return fail<HPS>(PMERR_INV_LENGTH_OR_COUNT, 0);
    // Held from the check of the context to the link, so two spaces cannot both associate with it.
    std::lock_guard guard(associationLock());
    std::shared_ptr<DeviceContextObject> dc;
    if (flOptions & GPIA_ASSOC) {
        dc = deviceContextTable().find(hdc);
        if (!dc)
            return fail<HPS>(PMERR_INV_HDC, 0);
        if (dc->associatedPS)
            return fail<HPS>(PMERR_DC_IS_ASSOCIATED, 0);
    }
    // Added before linking, so a full table leaves the context untouched.
    auto ps = std::make_shared<PresSpaceObject>(false);
    HPS hps = presSpaceTable().add(ps);
    if (!hps)
        return fail<HPS>(PMERR_TOO_MANY_HANDLES, 0);
    if (dc)
        link(hps, *ps, hdc, *dc);
    return hps;
}

BOOL GpiAssociate(HPS hps, HDC hdc) {
    std::lock_guard guard(associationLock());
    auto ps = presSpaceTable().find(hps);
    if (!ps)
        return fail(PMERR_INV_HPS, FALSE);
    if (ps->display)
        return fail(PMERR_INCOMPATIBLE_PS, FALSE);
    // Dissociating succeeds even with nothing associated.
    if (!hdc) {
        if (auto dc = deviceContextTable().find(ps->associatedDC))
            dc->associatedPS = 0;
        ps->associatedDC = 0;
        return TRUE;
    }
    if (ps->associatedDC)
        return fail(PMERR_PS_IS_ASSOCIATED, FALSE);
    auto dc = deviceContextTable().find(hdc);
    if (!dc)
        return fail(PMERR_INV_HDC, FALSE);
    if (dc->associatedPS)
        return fail(PMERR_DC_IS_ASSOCIATED, FALSE);
    link(hps, *ps, hdc, *dc);
    return TRUE;
}

BOOL GpiDestroyPS(HPS hps) {
    std::lock_guard guard(associationLock());
    auto ps = presSpaceTable().find(hps);
    // A display presentation space goes back through releaseDisplayPresSpace.
    if (!ps || ps->display)
        return fail(PMERR_INV_HPS, FALSE);
    // ps keeps the object alive after removal, so its context can still be unlinked.
    presSpaceTable().remove(hps);
    if (auto dc = deviceContextTable().find(ps->associatedDC))
        dc->associatedPS = 0;
    return TRUE;
}
