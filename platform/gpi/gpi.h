#pragma once
// The graphics interface's calls on bitmaps, presentation spaces and memory
// device contexts. Each call checks its handles; a failing call records an
// error code for the calling thread (WinGetLastError) and returns the
// failure value named below.

#include "platform/base/ithread.h"
#include "platform/gpi/gpidefs.h"

// Creates a bitmap of the header's size. With CBM_INIT it is filled from
// data, described by info: rows bottom-up, each padded to 4 bytes, 24 bits
// blue-green-red, 32 bits blue-green-red-unused, or 1, 4 and 8 bits indexing
// the colour table that follows info's cbFix bytes. Without CBM_INIT the
// bitmap is black. Returns 0 on failure.
HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* header, ULONG flOptions, const BYTE* data,
                        const BITMAPINFO2* info);
// Fails while the bitmap is selected into a device context.
BOOL GpiDeleteBitmap(HBITMAP hbm);
// Fills the first cbFix bytes (16 to 64) of header. Every bitmap is kept as
// 32 bits per pixel, and says so in cBitCount.
BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* header);
// Selects hbm (0: none) into the memory device context of hps. Returns the
// bitmap selected before (0 if none), HBM_ERROR on failure.
HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm);
// Copies scan lines of the selected bitmap, counted from the bottom, into
// buffer in the layout that info's cBitCount asks for (24 or 32, rows padded
// to 4 bytes) and sets info's cx and cy. Returns the number of lines copied,
// GPI_ALTERROR on failure.
LONG GpiQueryBitmapBits(HPS hps, LONG lScanStart, LONG lScans, BYTE* buffer, BITMAPINFO2* info);

// Only OD_MEMORY contexts of the "DISPLAY" driver. Returns 0 on failure.
HDC DevOpenDC(HAB hab, LONG lType, const char* pszToken, LONG lCount, PDEVOPENDATA pdopData,
              HDC hdcComp);
// Also ends an association and releases a selected bitmap. DEV_OK or DEV_ERROR.
LONG DevCloseDC(HDC hdc);
// With GPIA_ASSOC, associated at once with hdc. Returns 0 on failure.
HPS GpiCreatePS(HAB hab, HDC hdc, const SIZEL* psizlSize, ULONG flOptions);
// hdc 0 ends the association; the bitmap stays selected in the context.
BOOL GpiAssociate(HPS hps, HDC hdc);
BOOL GpiDestroyPS(HPS hps);
