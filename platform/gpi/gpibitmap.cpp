// The calls on bitmaps: creation from rows, deletion, the header query, and
// selection into and reading out of a memory device context.

#include "platform/gpi/gpi.h"

#include "platform/base/iexception.h"
#include "platform/gpi/bitmaprows.h"
#include "platform/gpi/gpiobjects.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace platform;

namespace {

// The fields of a header that its cbFix covers; the others read as 0.
bool readHeader(const void* p, BITMAPINFOHEADER2& header) {
    // 16 is the smallest header that still holds cBitCount; a cbFix over 64 would overrun header.
    if (!p)
        return false;
    std::uint32_t cbFix;
    std::memcpy(&cbFix, p, sizeof cbFix);
    if (cbFix < 16 || cbFix > sizeof(BITMAPINFOHEADER2))
        return false;
    // Zeroing first gives the uncovered fields 0, which is BCA_UNCOMP, BRA_BOTTOMUP and BCE_RGB,
    // so a 16-byte header passes uncompressedRgb.
    header = {};
    std::memcpy(&header, p, cbFix);
    return true;
}

bool storedBitCount(unsigned bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

bool uncompressedRgb(const BITMAPINFOHEADER2& h) {
    return h.cPlanes == 1 && storedBitCount(h.cBitCount) && h.ulCompression == BCA_UNCOMP &&
           h.usRecording == BRA_BOTTOMUP && h.ulColorEncoding == BCE_RGB;
}

// The colour table behind info's cbFix bytes, padded with black to 2^bits.
void readPalette(const BITMAPINFO2* info, const BITMAPINFOHEADER2& h, std::uint32_t* palette) {
    // Only called for 1, 4 or 8 bits, so size is 2, 16 or 256 and fits the caller's 256-entry
    // array.
    const std::uint32_t size = 1u << h.cBitCount;
    // cclrUsed 0 means a full table; 300 with 8 bits reads 256 entries, and 3 with 4 bits reads 3
    // and pads 13 with black.
    const std::uint32_t used = h.cclrUsed == 0 ? size : std::min(h.cclrUsed, size);
    const auto* table = reinterpret_cast<const BYTE*>(info) + h.cbFix;
    for (std::uint32_t i = 0; i < size; ++i) {
        RGB2 c{0, 0, 0, 0};
        if (i < used)
            std::memcpy(&c, table + i * sizeof(RGB2), sizeof(RGB2));
        palette[i] = PixelBuffer::rgb(c.bRed, c.bGreen, c.bBlue);
    }
}

// The bitmap selected into the memory device context of hps; null with the
// error recorded when there is none.
std::shared_ptr<BitmapObject> selectedBitmap(HPS hps) {
    // Held across all three lookups so no association or selection changes between them.
    std::lock_guard guard(associationLock());
    auto ps = presSpaceTable().find(hps);
    if (!ps)
        return fail<std::shared_ptr<BitmapObject>>(PMERR_INV_HPS, nullptr);
    auto dc = deviceContextTable().find(ps->associatedDC);
    if (!dc || !dc->selected)
        return fail<std::shared_ptr<BitmapObject>>(PMERR_BITMAP_NOT_SELECTED, nullptr);
    auto bitmap = bitmapTable().find(dc->selected);
    if (!bitmap)
        return fail<std::shared_ptr<BitmapObject>>(PMERR_INV_HBITMAP, nullptr);
    return bitmap;
}

} // namespace

HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* header, ULONG flOptions, const BYTE* data,
                        const BITMAPINFO2* info) {
    // hps is only checked for validity; the new bitmap is not tied to it.
    if (!presSpaceTable().find(hps))
        return fail<HBITMAP>(PMERR_INV_HPS, 0);
    if (flOptions & ~CBM_INIT)
        return fail<HBITMAP>(PMERR_INV_OR_INCOMPAT_OPTIONS, 0);
    BITMAPINFOHEADER2 h;
    if (!readHeader(header, h) || h.cPlanes != 1 || !storedBitCount(h.cBitCount))
        return fail<HBITMAP>(PMERR_INV_INFO_TABLE, 0);
    // Each side must fit the int that PixelBuffer takes; the 64-bit product of two 32-bit sides
    // cannot overflow.
    if (h.cx > INT_MAX || h.cy > INT_MAX || std::uint64_t(h.cx) * h.cy > kMaxImagePixels)
        return fail<HBITMAP>(PMERR_INV_BITMAP_DIMENSION, 0);

    const bool init = flOptions & CBM_INIT;
    BITMAPINFOHEADER2 in;
    std::uint32_t palette[256];
    if (init) {
        // The row data is read as cy bottom-up rows of bitmapRowBytes each, with no size given, so
        // info must agree with header on both sides.
        if (!data || !readHeader(info, in) || !uncompressedRgb(in) || in.cx != h.cx ||
            in.cy != h.cy)
            return fail<HBITMAP>(PMERR_INV_INFO_TABLE, 0);
        // 24- and 32-bit rows never look at the palette, so it is left unset for them.
        if (in.cBitCount <= 8)
            readPalette(info, in, palette);
    }
    // Checked after validation, so a test makes an otherwise valid call fail, with the error
    // recorded by injectedFailure.
    if (injectedFailure(gpitesting::Call::createBitmap))
        return 0;

    std::shared_ptr<BitmapObject> bitmap;
    // Allocating the pixels or the object can throw either exception; both become
    // PMERR_INSUFFICIENT_MEMORY and no handle is made.
    try {
        PixelBuffer pixels(static_cast<int>(h.cx), static_cast<int>(h.cy));
        if (init)
            importBitmapRows(data, in.cBitCount, palette, pixels);
        else
            std::fill_n(pixels.pixels(), std::size_t(h.cx) * h.cy, PixelBuffer::rgb(0, 0, 0));
        bitmap = std::make_shared<BitmapObject>(std::move(pixels));
    } catch (const std::bad_alloc&) {
        return fail<HBITMAP>(PMERR_INSUFFICIENT_MEMORY, 0);
    } catch (const IOutOfMemory&) {
        return fail<HBITMAP>(PMERR_INSUFFICIENT_MEMORY, 0);
    }
    // A full table yields 0 with PMERR_TOO_MANY_HANDLES set by addBitmap.
    return addBitmap(std::move(bitmap));
}

BOOL GpiDeleteBitmap(HBITMAP hbm) {
    // The lock keeps the bitmap from being selected between the check and the removal.
    std::lock_guard guard(associationLock());
    auto bitmap = bitmapTable().find(hbm);
    if (!bitmap)
        return fail(PMERR_INV_HBITMAP, FALSE);
    if (bitmap->selectedIn)
        return fail(PMERR_BITMAP_IS_SELECTED, FALSE);
    bitmapTable().remove(hbm);
    return TRUE;
}

BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* header) {
    BITMAPINFOHEADER2 h;
    // The caller's own cbFix decides how many bytes are written back, and a valid read also proves
    // header is not null.
    if (!readHeader(header, h))
        return fail(PMERR_INV_INFO_TABLE, FALSE);
    auto bitmap = bitmapTable().find(hbm);
    if (!bitmap) {
        // A caller that ignores the failure sizes nothing from stale fields.
        header->cx = 0;
        header->cy = 0;
        return fail(PMERR_INV_HBITMAP, FALSE);
    }
    BITMAPINFOHEADER2 full{};
    full.cbFix = h.cbFix;
    {
        std::shared_lock read(bitmap->access);
        full.cx = static_cast<std::uint32_t>(bitmap->pixels.get().width());
        full.cy = static_cast<std::uint32_t>(bitmap->pixels.get().height());
    }
    full.cPlanes = 1;
    full.cBitCount = 32;
    const std::uint64_t bytes = std::uint64_t(full.cx) * full.cy * 4;
    // cbImage is 0 when the byte count exceeds 32 bits, e.g. 40000 by 30000 pixels is 4.8 billion
    // bytes.
    full.cbImage = bytes > UINT32_MAX ? 0 : static_cast<std::uint32_t>(bytes);
    std::memcpy(header, &full, h.cbFix);
    return TRUE;
}

HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm) {
    std::lock_guard guard(associationLock());
    auto ps = presSpaceTable().find(hps);
    if (!ps)
        return fail(PMERR_INV_HPS, HBM_ERROR);
    const HDC hdc = ps->associatedDC;
    auto dc = deviceContextTable().find(hdc);
    // A display space, or one with no associated context, has nowhere to select a bitmap.
    if (ps->display || !dc)
        return fail(PMERR_INCOMPATIBLE_PS, HBM_ERROR);
    std::shared_ptr<BitmapObject> bitmap;
    if (hbm) {
        bitmap = bitmapTable().find(hbm);
        if (!bitmap)
            return fail(PMERR_INV_HBITMAP, HBM_ERROR);
        // Selecting the bitmap already selected in this context again is allowed and returns it.
        if (bitmap->selectedIn && bitmap->selectedIn != hdc)
            return fail(PMERR_BITMAP_IS_SELECTED, HBM_ERROR);
    }
    // previous is 0 when nothing is selected; find(0) names nothing, since no handle of any kind
    // is 0.
    const HBITMAP previous = dc->selected;
    if (auto old = bitmapTable().find(previous))
        old->selectedIn = 0;
    dc->selected = hbm;
    if (bitmap)
        bitmap->selectedIn = hdc;
    return previous;
}

LONG GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, BYTE* buffer, BITMAPINFO2* info) {
    auto bitmap = selectedBitmap(hps);
    if (!bitmap)
        return GPI_ALTERROR;
    BITMAPINFOHEADER2 want;
    if (!readHeader(info, want) || want.cPlanes != 1 ||
        (want.cBitCount != 24 && want.cBitCount != 32))
        return fail(PMERR_INV_INFO_TABLE, GPI_ALTERROR);
    if (lScanStart < 0)
        return fail(PMERR_INV_SCAN_START, GPI_ALTERROR);
    // lScans 0 needs no buffer and copies nothing.
    if (lScans < 0 || (lScans > 0 && !buffer))
        return fail(PMERR_INV_LENGTH_OR_COUNT, GPI_ALTERROR);
    if (injectedFailure(gpitesting::Call::queryBitmapBits))
        return GPI_ALTERROR;

    std::shared_lock read(bitmap->access);
    const PixelBuffer& pixels = bitmap->pixels.get();
    // Lines that exist from lScanStart up, capped at lScans: height 10, start 8 and lScans 5 copy
    // 2; a start at or above the top copies 0.
    const LONG lines = std::clamp<LONG>(pixels.height() - lScanStart, 0, lScans);
    exportBitmapRows(pixels, static_cast<int>(lScanStart), static_cast<int>(lines), want.cBitCount,
                     buffer);
    info->cx = static_cast<std::uint32_t>(pixels.width());
    info->cy = static_cast<std::uint32_t>(pixels.height());
    return lines;
}
