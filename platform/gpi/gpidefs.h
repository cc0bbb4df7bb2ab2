#pragma once
// Types, structures and constants of the graphics interface: handles,
// bitmap headers, device-context open data, option flags and error codes.

#include "platform/base/ostypes.h"

#include <cstdint>

using HBITMAP = LHANDLE;
using HPS = LHANDLE;
using HDC = LHANDLE;

inline constexpr LHANDLE NULLHANDLE = 0;

// Fixed-width fields, so that the header is the 64 bytes its cbFix says.
struct BITMAPINFOHEADER2 {
    std::uint32_t cbFix;
    std::uint32_t cx;
    std::uint32_t cy;
    std::uint16_t cPlanes;
    std::uint16_t cBitCount;
    std::uint32_t ulCompression;
    std::uint32_t cbImage;
    std::uint32_t cxResolution;
    std::uint32_t cyResolution;
    std::uint32_t cclrUsed;
    std::uint32_t cclrImportant;
    std::uint16_t usUnits;
    std::uint16_t usReserved;
    std::uint16_t usRecording;
    std::uint16_t usRendering;
    std::uint32_t cSize1;
    std::uint32_t cSize2;
    std::uint32_t ulColorEncoding;
    std::uint32_t ulIdentifier;
};
static_assert(sizeof(BITMAPINFOHEADER2) == 64);

struct RGB2 {
    BYTE bBlue;
    BYTE bGreen;
    BYTE bRed;
    BYTE fcOptions;
};

// The header fields, then the colour table. The table starts cbFix bytes
// after the start of the structure and has cclrUsed entries (all 2^cBitCount
// when cclrUsed is 0); a caller with more colours allocates more room.
struct BITMAPINFO2 {
    std::uint32_t cbFix;
    std::uint32_t cx;
    std::uint32_t cy;
    std::uint16_t cPlanes;
    std::uint16_t cBitCount;
    std::uint32_t ulCompression;
    std::uint32_t cbImage;
    std::uint32_t cxResolution;
    std::uint32_t cyResolution;
    std::uint32_t cclrUsed;
    std::uint32_t cclrImportant;
    std::uint16_t usUnits;
    std::uint16_t usReserved;
    std::uint16_t usRecording;
    std::uint16_t usRendering;
    std::uint32_t cSize1;
    std::uint32_t cSize2;
    std::uint32_t ulColorEncoding;
    std::uint32_t ulIdentifier;
    RGB2 argbColor[1];
};
static_assert(sizeof(BITMAPINFO2) == 68);

using PBITMAPINFOHEADER2 = BITMAPINFOHEADER2*;
using PBITMAPINFO2 = BITMAPINFO2*;

struct SIZEL {
    LONG cx;
    LONG cy;
};

struct DEVOPENSTRUC {
    PSZ pszLogAddress;
    PSZ pszDriverName;
    void* pdriv;
    PSZ pszDataType;
    PSZ pszComment;
    PSZ pszQueueProcName;
    PSZ pszQueueProcParams;
    PSZ pszSpoolerParams;
    PSZ pszNetworkParams;
};
// The open data as DevOpenDC takes it: lCount pointers to strings.
using PDEVOPENDATA = PSZ*;

// Bitmap header values.
inline constexpr std::uint32_t BCA_UNCOMP = 0;
inline constexpr std::uint16_t BRA_BOTTOMUP = 0;
inline constexpr std::uint32_t BCE_RGB = 0;

// GpiCreateBitmap options.
inline constexpr ULONG CBM_INIT = 0x0004;

// DevOpenDC types.
inline constexpr LONG OD_DIRECT = 5;
inline constexpr LONG OD_MEMORY = 8;

// GpiCreatePS options.
inline constexpr ULONG PU_PELS = 0x0008;
inline constexpr ULONG GPIT_NORMAL = 0;
inline constexpr ULONG GPIT_MICRO = 0x1000;
inline constexpr ULONG GPIA_NOASSOC = 0;
inline constexpr ULONG GPIA_ASSOC = 0x4000;

// Results that mean failure.
inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;
inline constexpr LONG GPI_ALTERROR = -1;
inline constexpr HBITMAP HBM_ERROR = static_cast<HBITMAP>(-1);
inline constexpr LONG DEV_ERROR = 0;
inline constexpr LONG DEV_OK = 1;

// Error codes that WinGetLastError returns after a failed call.
inline constexpr unsigned long PMERR_OK = 0;
inline constexpr unsigned long PMERR_INV_HBITMAP = 0x2064;
inline constexpr unsigned long PMERR_INV_HDC = 0x2066;
inline constexpr unsigned long PMERR_INV_HPS = 0x207F;
inline constexpr unsigned long PMERR_INSUFFICIENT_MEMORY = 0x203E;
inline constexpr unsigned long PMERR_INV_INFO_TABLE = 0x2083;
inline constexpr unsigned long PMERR_INV_BITMAP_DIMENSION = 0x2058;
inline constexpr unsigned long PMERR_INV_OR_INCOMPAT_OPTIONS = 0x20D3;
inline constexpr unsigned long PMERR_INV_LENGTH_OR_COUNT = 0x2092;
inline constexpr unsigned long PMERR_INV_SCAN_START = 0x20BA;
inline constexpr unsigned long PMERR_INV_DC_TYPE = 0x2060;
inline constexpr unsigned long PMERR_INV_DRIVER_NAME = 0x206E;
inline constexpr unsigned long PMERR_BITMAP_IS_SELECTED = 0x2011;
inline constexpr unsigned long PMERR_BITMAP_NOT_SELECTED = 0x2012;
inline constexpr unsigned long PMERR_DC_IS_ASSOCIATED = 0x2022;
inline constexpr unsigned long PMERR_PS_IS_ASSOCIATED = 0x2023;
inline constexpr unsigned long PMERR_INCOMPATIBLE_PS = 0x20A4;
inline constexpr unsigned long PMERR_TOO_MANY_HANDLES = 0x2100;
