/*
 * Defines the window system's handle, message-parameter and result types, inline helpers that pack
 * numbers into pointer-sized words and take them out again, and the numeric ids of messages,
 * command sources, dialog results, system commands, frame parts, window classes, notifications,
 * positioning flags and system pointers. The helpers always convert through std::uintptr_t, either
 * one 32-bit number or two 16-bit halves per word. Several groups reuse the same numbers, so the
 * message or field a value arrives in decides what it means.
 */
#pragma once
// Types, message ids and constants of the window system. The style bits,
// window classes, accelerator flags and virtual keys are those the resource
// templates carry.

#include "platform/gpi/gpidefs.h"
#include "platform/resources/styleflags.h"

#include <cstdint>

using HWND = unsigned long;
using IWindowHandle = HWND;
using MPARAM = void*;
using MRESULT = void*;

// Packing and unpacking of message parameters: two 16-bit halves or one
// 32-bit number in a pointer-sized word.
inline MPARAM MPFROMLONG(unsigned long l) {
    // Zero-extends the number into the word; LONGFROMMP gives it back unchanged.
    return reinterpret_cast<MPARAM>(std::uintptr_t(l));
}
inline MPARAM MPFROMSHORT(unsigned short s) {
    return reinterpret_cast<MPARAM>(std::uintptr_t(s));
}
// s1 takes the low 16 bits and s2 the next 16: MPFROM2SHORT(3, 5) is the word 0x00050003, from
// which SHORT1FROMMP and SHORT2FROMMP return 3 and 5.
inline MPARAM MPFROM2SHORT(unsigned short s1, unsigned short s2) {
    return reinterpret_cast<MPARAM>(std::uintptr_t(s1) | (std::uintptr_t(s2) << 16));
}
// Keeps only as many low bits as unsigned long holds, so a word made by MPFROM2SHORT comes back as
// s1 | s2 << 16.
inline unsigned long LONGFROMMP(MPARAM mp) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(mp));
}
// Masks the low 16 bits whatever the higher bits hold.
inline unsigned short SHORT1FROMMP(MPARAM mp) {
    return static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(mp) & 0xFFFF);
}
// Shifts the second half down and masks it, so any bits above the lowest 32 are dropped.
inline unsigned short SHORT2FROMMP(MPARAM mp) {
    return static_cast<unsigned short>((reinterpret_cast<std::uintptr_t>(mp) >> 16) & 0xFFFF);
}
// Results use the same packing as parameters; LONGFROMMR reverses it.
inline MRESULT MRFROMLONG(unsigned long l) {
    return reinterpret_cast<MRESULT>(std::uintptr_t(l));
}
inline unsigned long LONGFROMMR(MRESULT mr) {
    return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(mr));
}

// Special window handles.
inline constexpr HWND HWND_DESKTOP = 1;
// The special handles are small fixed numbers; windowWithHandle maps HWND_DESKTOP to the desktop
// object instead of asking the engine.
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// Messages.
inline constexpr unsigned long WM_NULL = 0x0000;
inline constexpr unsigned long WM_CREATE = 0x0001;
inline constexpr unsigned long WM_DESTROY = 0x0002;
inline constexpr unsigned long WM_ENABLE = 0x0004;
inline constexpr unsigned long WM_SHOW = 0x0005;
inline constexpr unsigned long WM_MOVE = 0x0006;
inline constexpr unsigned long WM_SIZE = 0x0007;
inline constexpr unsigned long WM_ACTIVATE = 0x000D;
inline constexpr unsigned long WM_SETFOCUS = 0x000F;
inline constexpr unsigned long WM_COMMAND = 0x0020;
inline constexpr unsigned long WM_SYSCOMMAND = 0x0021;
inline constexpr unsigned long WM_HELP = 0x0022;
inline constexpr unsigned long WM_PAINT = 0x0023;
inline constexpr unsigned long WM_TIMER = 0x0024;
inline constexpr unsigned long WM_CLOSE = 0x0029;
inline constexpr unsigned long WM_QUIT = 0x002A;
inline constexpr unsigned long WM_CONTROL = 0x0030;
inline constexpr unsigned long WM_MENUEND = 0x0035;
inline constexpr unsigned long WM_MOUSEMOVE = 0x0070;
inline constexpr unsigned long WM_BUTTON1DOWN = 0x0071;
inline constexpr unsigned long WM_BUTTON1UP = 0x0072;
inline constexpr unsigned long WM_BUTTON1DBLCLK = 0x0073;
inline constexpr unsigned long WM_BUTTON2DOWN = 0x0074;
inline constexpr unsigned long WM_BUTTON2UP = 0x0075;
inline constexpr unsigned long WM_CHAR = 0x007A;
inline constexpr unsigned long WM_VRNDISABLED = 0x007E;
inline constexpr unsigned long WM_VRNENABLED = 0x007F;
inline constexpr unsigned long WM_CONTEXTMENU = 0x0416;
// Ids from WM_USER upward are left for messages of the program's own.
inline constexpr unsigned long WM_USER = 0x1000;

// Where a WM_COMMAND came from (low half of its second parameter).
inline constexpr unsigned short CMDSRC_OTHER = 0;
// The sources number 1 to 5 from push button to file dialog; 0 stands for any other source.
inline constexpr unsigned short CMDSRC_PUSHBUTTON = 1;
inline constexpr unsigned short CMDSRC_MENU = 2;
inline constexpr unsigned short CMDSRC_ACCELERATOR = 3;
inline constexpr unsigned short CMDSRC_FONTDLG = 4;
inline constexpr unsigned short CMDSRC_FILEDLG = 5;

// Dialog results and standard button ids.
inline constexpr unsigned long DID_OK = 1;
inline constexpr unsigned long DID_CANCEL = 2;
inline constexpr unsigned long DID_ERROR = 0xFFFF;

// System menu commands.
inline constexpr unsigned long SC_SIZE = 0x8000;
// The SC_ values are also the ids ISystemMenu publishes, so both name the same commands.
inline constexpr unsigned long SC_MOVE = 0x8001;
inline constexpr unsigned long SC_MINIMIZE = 0x8002;
inline constexpr unsigned long SC_MAXIMIZE = 0x8003;
inline constexpr unsigned long SC_CLOSE = 0x8004;
inline constexpr unsigned long SC_RESTORE = 0x8008;

// Ids of the frame's own parts.
inline constexpr unsigned long FID_SYSMENU = 0x8002;
// Frame part ids share numbers with system commands: FID_SYSMENU equals SC_MINIMIZE, FID_TITLEBAR
// SC_MAXIMIZE, FID_MINMAX SC_CLOSE and FID_CLIENT SC_RESTORE, so a value means a part only as a
// window id and a command only inside WM_SYSCOMMAND.
inline constexpr unsigned long FID_TITLEBAR = 0x8003;
inline constexpr unsigned long FID_MINMAX = 0x8004;
inline constexpr unsigned long FID_MENU = 0x8005;
inline constexpr unsigned long FID_CLIENT = 0x8008;

// Window classes beyond those of the templates.
inline constexpr WindowClass WC_CANVAS = static_cast<WindowClass>(0xFFFF0100); // canvases
inline constexpr WindowClass WC_OTHER = static_cast<WindowClass>(0xFFFF01FF);

// Notification codes (high half of WM_CONTROL's first parameter); they
// repeat between classes, so a handler looks at the control's class too.
inline constexpr unsigned short BN_CLICKED = 1;
// Example of the repeats: 1 is BN_CLICKED, EN_SETFOCUS, LN_SELECT and SLN_CHANGE alike, so a code
// of 1 says nothing until the control's class is known.
inline constexpr unsigned short BN_DBLCLICKED = 2;
inline constexpr unsigned short BN_PAINT = 3;
// Each entry field code is a single bit.
inline constexpr unsigned short EN_SETFOCUS = 0x0001;
inline constexpr unsigned short EN_KILLFOCUS = 0x0002;
inline constexpr unsigned short EN_CHANGE = 0x0004;
inline constexpr unsigned short EN_SCROLL = 0x0008;
inline constexpr unsigned short EN_OVERFLOW = 0x0020;
inline constexpr unsigned short LN_SELECT = 1;
inline constexpr unsigned short LN_SETFOCUS = 2;
inline constexpr unsigned short LN_KILLFOCUS = 3;
inline constexpr unsigned short LN_ENTER = 5;
// The spin button codes run from 0x020A to 0x020F and overlap none of the other notification
// groups here.
inline constexpr unsigned short SPBN_UPARROW = 0x020A;
inline constexpr unsigned short SPBN_DOWNARROW = 0x020B;
inline constexpr unsigned short SPBN_ENDSPIN = 0x020C;
inline constexpr unsigned short SPBN_CHANGE = 0x020D;
inline constexpr unsigned short SPBN_SETFOCUS = 0x020E;
inline constexpr unsigned short SPBN_KILLFOCUS = 0x020F;
inline constexpr unsigned short SLN_CHANGE = 1;
inline constexpr unsigned short SLN_SLIDERTRACK = 2;
inline constexpr unsigned short SLN_SETFOCUS = 3;
inline constexpr unsigned short SLN_KILLFOCUS = 4;

// WinSetWindowPos flags.
inline constexpr unsigned long SWP_SIZE = 0x0001;
// Each SWP_ flag is a single bit, so several combine with |; moveSizeTo passes SWP_MOVE |
// SWP_SIZE, that is 0x0003.
inline constexpr unsigned long SWP_MOVE = 0x0002;
inline constexpr unsigned long SWP_ZORDER = 0x0004;
// SWP_SHOW and SWP_HIDE are separate bits; show passes exactly one of them.
inline constexpr unsigned long SWP_SHOW = 0x0008;
inline constexpr unsigned long SWP_HIDE = 0x0010;
inline constexpr unsigned long SWP_NOREDRAW = 0x0020;
inline constexpr unsigned long SWP_NOADJUST = 0x0040;
inline constexpr unsigned long SWP_ACTIVATE = 0x0080;
inline constexpr unsigned long SWP_DEACTIVATE = 0x0100;
inline constexpr unsigned long SWP_MINIMIZE = 0x0400;
inline constexpr unsigned long SWP_MAXIMIZE = 0x0800;
inline constexpr unsigned long SWP_RESTORE = 0x1000;

// Mouse pointers of the system.
inline constexpr unsigned long SPTR_ARROW = 1;
// SPTR_ARROW is what systemPointerOf falls back to for a nonzero handle below systemBase, while 0
// there means the default pointer.
inline constexpr unsigned long SPTR_TEXT = 2;
inline constexpr unsigned long SPTR_WAIT = 3;
inline constexpr unsigned long SPTR_MOVE = 5;
