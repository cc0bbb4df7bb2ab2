/*
 * Plain constants grouped by the kind of window or resource they apply to. Style values are
 * StyleFlags bit masks combined with |. Accelerator flags and virtual keys are 16-bit.
 * Presentation parameter ids are 32-bit ids rather than masks. stylenames.cpp maps most of these
 * names to their values for the script parser.
 */
#pragma once
// The platform's numbers for window classes, styles, menu attributes,
// accelerator flags, virtual keys and presentation parameters, as resource
// scripts and templates carry them. The resource script names them; the
// window layer reads them back from the templates.

#include <cstdint>

using StyleFlags = std::uint32_t;

// Window classes of dialog items.
enum WindowClass : std::uint32_t {
    // Every class value keeps 0xffff in the high 16 bits and numbers the class in the low 16 bits;
    // the low numbers jump from 0x000a to 0x0020 and from 0x0020 to 0x0025.
    WC_FRAME = 0xffff0001,
    WC_COMBOBOX = 0xffff0002,
    WC_BUTTON = 0xffff0003,
    WC_MENU = 0xffff0004,
    WC_STATIC = 0xffff0005,
    WC_ENTRYFIELD = 0xffff0006,
    WC_LISTBOX = 0xffff0007,
    WC_SCROLLBAR = 0xffff0008,
    WC_TITLEBAR = 0xffff0009,
    WC_MLE = 0xffff000a,
    WC_SPINBUTTON = 0xffff0020,
    WC_CONTAINER = 0xffff0025,
    WC_SLIDER = 0xffff0026,
    WC_VALUESET = 0xffff0027,
    WC_NOTEBOOK = 0xffff0028,
};

// Styles of every window.
inline constexpr StyleFlags WS_VISIBLE = 0x80000000;
// Each WS_* value is a single bit in the high half of the word, above the 16 bits that the FS_,
// BS_, SS_, DT_, ES_, SLS_, SPBS_, MIS_ and MIA_ values use, so a WS_ bit can be ORed with any of
// them without overlap.
inline constexpr StyleFlags WS_DISABLED = 0x40000000;
inline constexpr StyleFlags WS_CLIPCHILDREN = 0x20000000;
inline constexpr StyleFlags WS_CLIPSIBLINGS = 0x10000000;
inline constexpr StyleFlags WS_PARENTCLIP = 0x08000000;
inline constexpr StyleFlags WS_SAVEBITS = 0x04000000;
inline constexpr StyleFlags WS_SYNCPAINT = 0x02000000;
inline constexpr StyleFlags WS_MINIMIZED = 0x01000000;
inline constexpr StyleFlags WS_MAXIMIZED = 0x00800000;
inline constexpr StyleFlags WS_ANIMATE = 0x00400000;
// groupOf in controlsupport.cpp treats a sibling with this bit as the start of a new group.
inline constexpr StyleFlags WS_GROUP = 0x00010000;
inline constexpr StyleFlags WS_TABSTOP = 0x00020000;
inline constexpr StyleFlags WS_MULTISELECT = 0x00040000;

// Frame styles.
inline constexpr StyleFlags FS_ICON = 0x00000001;
inline constexpr StyleFlags FS_ACCELTABLE = 0x00000002;
inline constexpr StyleFlags FS_SHELLPOSITION = 0x00000004;
inline constexpr StyleFlags FS_TASKLIST = 0x00000008;
inline constexpr StyleFlags FS_NOBYTEALIGN = 0x00000010;
inline constexpr StyleFlags FS_NOMOVEWITHOWNER = 0x00000020;
inline constexpr StyleFlags FS_SYSMODAL = 0x00000040;
inline constexpr StyleFlags FS_DLGBORDER = 0x00000080;
inline constexpr StyleFlags FS_BORDER = 0x00000100;
inline constexpr StyleFlags FS_SCREENALIGN = 0x00000200;
inline constexpr StyleFlags FS_MOUSEALIGN = 0x00000400;
inline constexpr StyleFlags FS_SIZEBORDER = 0x00000800;
inline constexpr StyleFlags FS_AUTOICON = 0x00001000;

// Frame creation flags: which frame controls a frame gets.
inline constexpr StyleFlags FCF_TITLEBAR = 0x00000001;
inline constexpr StyleFlags FCF_SYSMENU = 0x00000002;
inline constexpr StyleFlags FCF_MENU = 0x00000004;
inline constexpr StyleFlags FCF_SIZEBORDER = 0x00000008;
inline constexpr StyleFlags FCF_MINBUTTON = 0x00000010;
inline constexpr StyleFlags FCF_MAXBUTTON = 0x00000020;
// FCF_MINMAX is FCF_MINBUTTON | FCF_MAXBUTTON (0x10 | 0x20 = 0x30), so naming it sets both
// buttons.
inline constexpr StyleFlags FCF_MINMAX = 0x00000030;
inline constexpr StyleFlags FCF_VERTSCROLL = 0x00000040;
inline constexpr StyleFlags FCF_HORZSCROLL = 0x00000080;
inline constexpr StyleFlags FCF_DLGBORDER = 0x00000100;
inline constexpr StyleFlags FCF_BORDER = 0x00000200;
inline constexpr StyleFlags FCF_SHELLPOSITION = 0x00000400;
inline constexpr StyleFlags FCF_TASKLIST = 0x00000800;
inline constexpr StyleFlags FCF_NOBYTEALIGN = 0x00001000;
inline constexpr StyleFlags FCF_NOMOVEWITHOWNER = 0x00002000;
inline constexpr StyleFlags FCF_ICON = 0x00004000;
inline constexpr StyleFlags FCF_ACCELTABLE = 0x00008000;
inline constexpr StyleFlags FCF_SYSMODAL = 0x00010000;
inline constexpr StyleFlags FCF_SCREENALIGN = 0x00020000;
inline constexpr StyleFlags FCF_MOUSEALIGN = 0x00040000;
// After FCF_MOUSEALIGN at 0x00040000 the numbering skips to bit 30.
inline constexpr StyleFlags FCF_AUTOICON = 0x40000000;

// Buttons: the low nibble is the kind, the rest are flags.
inline constexpr StyleFlags BS_PUSHBUTTON = 0x0000;
inline constexpr StyleFlags BS_CHECKBOX = 0x0001;
inline constexpr StyleFlags BS_AUTOCHECKBOX = 0x0002;
inline constexpr StyleFlags BS_RADIOBUTTON = 0x0003;
inline constexpr StyleFlags BS_AUTORADIOBUTTON = 0x0004;
inline constexpr StyleFlags BS_3STATE = 0x0005;
inline constexpr StyleFlags BS_AUTO3STATE = 0x0006;
inline constexpr StyleFlags BS_USERBUTTON = 0x0007;
// style & BS_PRIMARYSTYLES gives the kind, 0 to 7 here. Kinds are values, not bits: BS_3STATE (5)
// equals BS_CHECKBOX | BS_AUTORADIOBUTTON (1 | 4), so two kinds must never be ORed.
inline constexpr StyleFlags BS_PRIMARYSTYLES = 0x000f;
// The button flag bits start at 0x0100, leaving 0x0010 to 0x0080 unused by buttons.
inline constexpr StyleFlags BS_HELP = 0x0100;
inline constexpr StyleFlags BS_SYSCOMMAND = 0x0200;
inline constexpr StyleFlags BS_DEFAULT = 0x0400;
inline constexpr StyleFlags BS_NOPOINTERFOCUS = 0x0800;
inline constexpr StyleFlags BS_NOBORDER = 0x1000;
inline constexpr StyleFlags BS_NOCURSORSELECT = 0x2000;
inline constexpr StyleFlags BS_AUTOSIZE = 0x4000;

// Static controls: the low bits are the kind, DT_* give the text alignment.
inline constexpr StyleFlags SS_TEXT = 0x0001;
inline constexpr StyleFlags SS_GROUPBOX = 0x0002;
inline constexpr StyleFlags SS_ICON = 0x0003;
inline constexpr StyleFlags SS_BITMAP = 0x0004;
inline constexpr StyleFlags SS_FGNDRECT = 0x0005;
inline constexpr StyleFlags SS_HALFTONERECT = 0x0006;
inline constexpr StyleFlags SS_BKGNDRECT = 0x0007;
inline constexpr StyleFlags SS_FGNDFRAME = 0x0008;
inline constexpr StyleFlags SS_HALFTONEFRAME = 0x0009;
inline constexpr StyleFlags SS_BKGNDFRAME = 0x000a;
inline constexpr StyleFlags SS_SYSICON = 0x000b;
inline constexpr StyleFlags SS_PRIMARYSTYLES = 0x000f;
// SS_AUTOSIZE at 0x0040 sits between the kind nibble and the DT_ bits, which start at 0x0100, so
// one static style can carry kind, autosize and alignment together.
inline constexpr StyleFlags SS_AUTOSIZE = 0x0040;

// DT_LEFT and DT_TOP are both 0, the default. Horizontal choices use 0x0100 and 0x0200, vertical
// ones 0x0400 and 0x0800.
inline constexpr StyleFlags DT_LEFT = 0x0000;
inline constexpr StyleFlags DT_CENTER = 0x0100;
inline constexpr StyleFlags DT_RIGHT = 0x0200;
inline constexpr StyleFlags DT_TOP = 0x0000;
inline constexpr StyleFlags DT_VCENTER = 0x0400;
inline constexpr StyleFlags DT_BOTTOM = 0x0800;
inline constexpr StyleFlags DT_HALFTONE = 0x1000;
inline constexpr StyleFlags DT_MNEMONIC = 0x2000;
inline constexpr StyleFlags DT_WORDBREAK = 0x4000;
inline constexpr StyleFlags DT_ERASERECT = 0x8000;

// Entry fields.
inline constexpr StyleFlags ES_LEFT = 0x0000;
inline constexpr StyleFlags ES_CENTER = 0x0001;
inline constexpr StyleFlags ES_RIGHT = 0x0002;
inline constexpr StyleFlags ES_AUTOSCROLL = 0x0004;
inline constexpr StyleFlags ES_MARGIN = 0x0008;
inline constexpr StyleFlags ES_AUTOTAB = 0x0010;
inline constexpr StyleFlags ES_READONLY = 0x0020;
inline constexpr StyleFlags ES_COMMAND = 0x0040;
inline constexpr StyleFlags ES_UNREADABLE = 0x0080;
inline constexpr StyleFlags ES_AUTOSIZE = 0x0200;
inline constexpr StyleFlags ES_ANY = 0x0000;

// Sliders.
inline constexpr StyleFlags SLS_HORIZONTAL = 0x0000;
inline constexpr StyleFlags SLS_VERTICAL = 0x0001;
inline constexpr StyleFlags SLS_CENTER = 0x0000;
inline constexpr StyleFlags SLS_BOTTOM = 0x0002;
inline constexpr StyleFlags SLS_TOP = 0x0004;
// SLS_LEFT shares 0x0002 with SLS_BOTTOM and SLS_RIGHT shares 0x0004 with SLS_TOP. The BUTTONS and
// HOME pairs share bits the same way, so the stored bits cannot tell which name of a pair the
// script used.
inline constexpr StyleFlags SLS_LEFT = 0x0002;
inline constexpr StyleFlags SLS_RIGHT = 0x0004;
inline constexpr StyleFlags SLS_SNAPTOINCREMENT = 0x0008;
inline constexpr StyleFlags SLS_BUTTONSLEFT = 0x0010;
inline constexpr StyleFlags SLS_BUTTONSBOTTOM = 0x0010;
inline constexpr StyleFlags SLS_BUTTONSRIGHT = 0x0020;
inline constexpr StyleFlags SLS_BUTTONSTOP = 0x0020;
inline constexpr StyleFlags SLS_OWNERDRAW = 0x0040;
inline constexpr StyleFlags SLS_READONLY = 0x0080;
inline constexpr StyleFlags SLS_RIBBONSTRIP = 0x0100;
inline constexpr StyleFlags SLS_HOMELEFT = 0x0000;
inline constexpr StyleFlags SLS_HOMEBOTTOM = 0x0000;
inline constexpr StyleFlags SLS_HOMERIGHT = 0x0200;
inline constexpr StyleFlags SLS_HOMETOP = 0x0200;
inline constexpr StyleFlags SLS_PRIMARYSCALE1 = 0x0000;
inline constexpr StyleFlags SLS_PRIMARYSCALE2 = 0x0400;

// Spin buttons.
inline constexpr StyleFlags SPBS_ALLCHARACTERS = 0x0000;
inline constexpr StyleFlags SPBS_NUMERICONLY = 0x0001;
inline constexpr StyleFlags SPBS_READONLY = 0x0002;
inline constexpr StyleFlags SPBS_JUSTDEFAULT = 0x0000;
inline constexpr StyleFlags SPBS_JUSTRIGHT = 0x0004;
inline constexpr StyleFlags SPBS_JUSTLEFT = 0x0008;
inline constexpr StyleFlags SPBS_JUSTCENTER = 0x000c;
// SPBS_SERVANT is 0, so a spin button without SPBS_MASTER counts as a servant.
inline constexpr StyleFlags SPBS_SERVANT = 0x0000;
inline constexpr StyleFlags SPBS_MASTER = 0x0010;
inline constexpr StyleFlags SPBS_NOBORDER = 0x0020;
inline constexpr StyleFlags SPBS_PADWITHZEROS = 0x0080;
inline constexpr StyleFlags SPBS_FASTSPIN = 0x0100;

// Menu item styles and attributes.
inline constexpr StyleFlags MIS_TEXT = 0x0001;
inline constexpr StyleFlags MIS_BITMAP = 0x0002;
inline constexpr StyleFlags MIS_SEPARATOR = 0x0004;
inline constexpr StyleFlags MIS_SUBMENU = 0x0010;
inline constexpr StyleFlags MIS_BREAK = 0x0400;
inline constexpr StyleFlags MIA_NODISMISS = 0x0020;
inline constexpr StyleFlags MIA_FRAMED = 0x1000;
inline constexpr StyleFlags MIA_CHECKED = 0x2000;
inline constexpr StyleFlags MIA_DISABLED = 0x4000;
inline constexpr StyleFlags MIA_HILITED = 0x8000;

// Accelerator flags.
inline constexpr std::uint16_t AF_CHAR = 0x0001;
inline constexpr std::uint16_t AF_VIRTUALKEY = 0x0002;
inline constexpr std::uint16_t AF_SCANCODE = 0x0004;
inline constexpr std::uint16_t AF_SHIFT = 0x0008;
inline constexpr std::uint16_t AF_CONTROL = 0x0010;
inline constexpr std::uint16_t AF_ALT = 0x0020;
inline constexpr std::uint16_t AF_LONEKEY = 0x0040;
inline constexpr std::uint16_t AF_SYSCOMMAND = 0x0100;
inline constexpr std::uint16_t AF_HELP = 0x0200;

// Virtual keys.
inline constexpr std::uint16_t VK_BACKSPACE = 0x05;
inline constexpr std::uint16_t VK_TAB = 0x06;
inline constexpr std::uint16_t VK_BACKTAB = 0x07;
inline constexpr std::uint16_t VK_NEWLINE = 0x08;
inline constexpr std::uint16_t VK_SHIFT = 0x09;
inline constexpr std::uint16_t VK_CTRL = 0x0a;
inline constexpr std::uint16_t VK_ALT = 0x0b;
inline constexpr std::uint16_t VK_ESC = 0x0f;
inline constexpr std::uint16_t VK_SPACE = 0x10;
inline constexpr std::uint16_t VK_PAGEUP = 0x11;
inline constexpr std::uint16_t VK_PAGEDOWN = 0x12;
inline constexpr std::uint16_t VK_END = 0x13;
inline constexpr std::uint16_t VK_HOME = 0x14;
inline constexpr std::uint16_t VK_LEFT = 0x15;
inline constexpr std::uint16_t VK_UP = 0x16;
inline constexpr std::uint16_t VK_RIGHT = 0x17;
inline constexpr std::uint16_t VK_DOWN = 0x18;
inline constexpr std::uint16_t VK_INSERT = 0x1a;
inline constexpr std::uint16_t VK_DELETE = 0x1b;
inline constexpr std::uint16_t VK_ENTER = 0x1e;
// F1 to F12 are consecutive, 0x20 to 0x2b, so VK_F1 + n - 1 gives function key n for n from 1 to
// 12.
inline constexpr std::uint16_t VK_F1 = 0x20;
inline constexpr std::uint16_t VK_F2 = 0x21;
inline constexpr std::uint16_t VK_F3 = 0x22;
inline constexpr std::uint16_t VK_F4 = 0x23;
inline constexpr std::uint16_t VK_F5 = 0x24;
inline constexpr std::uint16_t VK_F6 = 0x25;
inline constexpr std::uint16_t VK_F7 = 0x26;
inline constexpr std::uint16_t VK_F8 = 0x27;
inline constexpr std::uint16_t VK_F9 = 0x28;
inline constexpr std::uint16_t VK_F10 = 0x29;
inline constexpr std::uint16_t VK_F11 = 0x2a;
inline constexpr std::uint16_t VK_F12 = 0x2b;

// Presentation parameter ids.
inline constexpr std::uint32_t PP_FOREGROUNDCOLOR = 1;
inline constexpr std::uint32_t PP_BACKGROUNDCOLOR = 3;
inline constexpr std::uint32_t PP_HILITEFOREGROUNDCOLOR = 5;
inline constexpr std::uint32_t PP_HILITEBACKGROUNDCOLOR = 7;
inline constexpr std::uint32_t PP_DISABLEDFOREGROUNDCOLOR = 9;
inline constexpr std::uint32_t PP_DISABLEDBACKGROUNDCOLOR = 11;
inline constexpr std::uint32_t PP_BORDERCOLOR = 13;
inline constexpr std::uint32_t PP_FONTNAMESIZE = 15;
