#pragma once
// The platform's scalar types and handles, as its calls name them. The types
// of fixed-layout records are fixed-width in the records themselves, since a
// ULONG here is as wide as the machine's unsigned long.

using BYTE = unsigned char;
using UCHAR = unsigned char;
using CHAR = char;
using USHORT = unsigned short;
using SHORT = short;
using ULONG = unsigned long;
using LONG = long;
using BOOL = unsigned long;
using APIRET = unsigned long;

using PSZ = char*;
using PCSZ = const char*;
using PVOID = void*;
using PULONG = ULONG*;

using LHANDLE = unsigned long;
using HAB = LHANDLE;
using HINI = LHANDLE;

// Macros, as the platform and the JPEG library both have them, so that
// either may come first.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
