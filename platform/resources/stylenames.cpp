/*
 * Maps the spelled-out constant names of styleflags.h to their values through four constant
 * tables, one per lookup function. Each table is searched by exact, case-sensitive name. A name
 * missing from its table yields an empty optional rather than a zero, which matters because
 * several listed flags, such as BS_PUSHBUTTON and DT_LEFT, are themselves 0.
 */
#include "platform/resources/stylenames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// One table entry: the constant's spelling as a script writes it, and its value.
template <typename T> struct Named {
    std::string_view name;
    T value;
};

// N(WS_VISIBLE) expands to { "WS_VISIBLE", WS_VISIBLE }, so each entry's name matches the constant
// it holds, and renaming a constant in styleflags.h renames it in scripts too.
#define N(name)                                                                                    \
    { #name, name }

// Every style family shares this one table, so any of these names is accepted wherever
// styleFlagNamed is used. Names that share a value, such as SLS_LEFT and SLS_BOTTOM, both resolve
// to 0x0002.
constexpr Named<StyleFlags> flagNames[] = {
    N(WS_VISIBLE),
    N(WS_DISABLED),
    N(WS_CLIPCHILDREN),
    N(WS_CLIPSIBLINGS),
    N(WS_PARENTCLIP),
    N(WS_SAVEBITS),
    N(WS_SYNCPAINT),
    N(WS_MINIMIZED),
    N(WS_MAXIMIZED),
    N(WS_ANIMATE),
    N(WS_GROUP),
    N(WS_TABSTOP),
    N(WS_MULTISELECT),
    N(FS_ICON),
    N(FS_ACCELTABLE),
    N(FS_SHELLPOSITION),
    N(FS_TASKLIST),
    N(FS_NOBYTEALIGN),
    N(FS_NOMOVEWITHOWNER),
    N(FS_SYSMODAL),
    N(FS_DLGBORDER),
    N(FS_BORDER),
    N(FS_SCREENALIGN),
    N(FS_MOUSEALIGN),
    N(FS_SIZEBORDER),
    N(FS_AUTOICON),
    N(FCF_TITLEBAR),
    N(FCF_SYSMENU),
    N(FCF_MENU),
    N(FCF_SIZEBORDER),
    N(FCF_MINBUTTON),
    N(FCF_MAXBUTTON),
    N(FCF_MINMAX),
    N(FCF_VERTSCROLL),
    N(FCF_HORZSCROLL),
    N(FCF_DLGBORDER),
    N(FCF_BORDER),
    N(FCF_SHELLPOSITION),
    N(FCF_TASKLIST),
    N(FCF_NOBYTEALIGN),
    N(FCF_NOMOVEWITHOWNER),
    N(FCF_ICON),
    N(FCF_ACCELTABLE),
    N(FCF_SYSMODAL),
    N(FCF_SCREENALIGN),
    N(FCF_MOUSEALIGN),
    N(FCF_AUTOICON),
    N(BS_PUSHBUTTON),
    N(BS_CHECKBOX),
    N(BS_AUTOCHECKBOX),
    N(BS_RADIOBUTTON),
    N(BS_AUTORADIOBUTTON),
    N(BS_3STATE),
    N(BS_AUTO3STATE),
    N(BS_USERBUTTON),
    N(BS_PRIMARYSTYLES),
    N(BS_HELP),
    N(BS_SYSCOMMAND),
    N(BS_DEFAULT),
    N(BS_NOPOINTERFOCUS),
    N(BS_NOBORDER),
    N(BS_NOCURSORSELECT),
    N(BS_AUTOSIZE),
    N(SS_TEXT),
    N(SS_GROUPBOX),
    N(SS_ICON),
    N(SS_BITMAP),
    N(SS_FGNDRECT),
    N(SS_HALFTONERECT),
    N(SS_BKGNDRECT),
    N(SS_FGNDFRAME),
    N(SS_HALFTONEFRAME),
    N(SS_BKGNDFRAME),
    N(SS_SYSICON),
    N(SS_PRIMARYSTYLES),
    N(SS_AUTOSIZE),
    N(DT_LEFT),
    N(DT_CENTER),
    N(DT_RIGHT),
    N(DT_TOP),
    N(DT_VCENTER),
    N(DT_BOTTOM),
    N(DT_HALFTONE),
    N(DT_MNEMONIC),
    N(DT_WORDBREAK),
    N(DT_ERASERECT),
    N(ES_LEFT),
    N(ES_CENTER),
    N(ES_RIGHT),
    N(ES_AUTOSCROLL),
    N(ES_MARGIN),
    N(ES_AUTOTAB),
    N(ES_READONLY),
    N(ES_COMMAND),
    N(ES_UNREADABLE),
    N(ES_AUTOSIZE),
    N(ES_ANY),
    N(SLS_HORIZONTAL),
    N(SLS_VERTICAL),
    N(SLS_CENTER),
    N(SLS_BOTTOM),
    N(SLS_TOP),
    N(SLS_LEFT),
    N(SLS_RIGHT),
    N(SLS_SNAPTOINCREMENT),
    N(SLS_BUTTONSLEFT),
    N(SLS_BUTTONSBOTTOM),
    N(SLS_BUTTONSRIGHT),
    N(SLS_BUTTONSTOP),
    N(SLS_OWNERDRAW),
    N(SLS_READONLY),
    N(SLS_RIBBONSTRIP),
    N(SLS_HOMELEFT),
    N(SLS_HOMEBOTTOM),
    N(SLS_HOMERIGHT),
    N(SLS_HOMETOP),
    N(SLS_PRIMARYSCALE1),
    N(SLS_PRIMARYSCALE2),
    N(SPBS_ALLCHARACTERS),
    N(SPBS_NUMERICONLY),
    N(SPBS_READONLY),
    N(SPBS_JUSTDEFAULT),
    N(SPBS_JUSTRIGHT),
    N(SPBS_JUSTLEFT),
    N(SPBS_JUSTCENTER),
    N(SPBS_SERVANT),
    N(SPBS_MASTER),
    N(SPBS_NOBORDER),
    N(SPBS_PADWITHZEROS),
    N(SPBS_FASTSPIN),
    N(MIS_TEXT),
    N(MIS_BITMAP),
    N(MIS_SEPARATOR),
    N(MIS_SUBMENU),
    N(MIS_BREAK),
    N(MIA_NODISMISS),
    N(MIA_FRAMED),
    N(MIA_CHECKED),
    N(MIA_DISABLED),
    N(MIA_HILITED),
};

// All 15 WindowClass enumerators.
constexpr Named<WindowClass> classNames[] = {
    N(WC_FRAME),      N(WC_COMBOBOX),  N(WC_BUTTON),    N(WC_MENU),     N(WC_STATIC),
    N(WC_ENTRYFIELD), N(WC_LISTBOX),   N(WC_SCROLLBAR), N(WC_TITLEBAR), N(WC_MLE),
    N(WC_SPINBUTTON), N(WC_CONTAINER), N(WC_SLIDER),    N(WC_VALUESET), N(WC_NOTEBOOK),
};

// All 32 VK_ constants.
constexpr Named<std::uint16_t> virtualKeyNames[] = {
    N(VK_BACKSPACE), N(VK_TAB),   N(VK_BACKTAB), N(VK_NEWLINE), N(VK_SHIFT),    N(VK_CTRL),
    N(VK_ALT),       N(VK_ESC),   N(VK_SPACE),   N(VK_PAGEUP),  N(VK_PAGEDOWN), N(VK_END),
    N(VK_HOME),      N(VK_LEFT),  N(VK_UP),      N(VK_RIGHT),   N(VK_DOWN),     N(VK_INSERT),
    N(VK_DELETE),    N(VK_ENTER), N(VK_F1),      N(VK_F2),      N(VK_F3),       N(VK_F4),
    N(VK_F5),        N(VK_F6),    N(VK_F7),      N(VK_F8),      N(VK_F9),       N(VK_F10),
    N(VK_F11),       N(VK_F12),
};

// All 8 presentation parameter ids.
constexpr Named<std::uint32_t> presParamNames[] = {
    N(PP_FOREGROUNDCOLOR),
    N(PP_BACKGROUNDCOLOR),
    N(PP_HILITEFOREGROUNDCOLOR),
    N(PP_HILITEBACKGROUNDCOLOR),
    N(PP_DISABLEDFOREGROUNDCOLOR),
    N(PP_DISABLEDBACKGROUNDCOLOR),
    N(PP_BORDERCOLOR),
    N(PP_FONTNAMESIZE),
};

#undef N

// The array size n is deduced from the reference, so the tables need no terminator. The scan runs
// in table order and returns the first entry whose name equals the argument; a name that differs
// in case or carries extra spaces finds nothing.
template <typename T, std::size_t n>
std::optional<T> find(const Named<T> (&table)[n], std::string_view name) {
    auto it = std::find_if(std::begin(table), std::end(table),
                           [&](const Named<T>& e) { return e.name == name; });
    if (it == std::end(table))
        return std::nullopt;
    return it->value;
}

} // namespace

// "FCF_MINMAX" gives 0x30, while "fcf_minmax" gives std::nullopt.
std::optional<StyleFlags> styleFlagNamed(std::string_view name) {
    return find(flagNames, name);
}

std::optional<WindowClass> windowClassNamed(std::string_view name) {
    return find(classNames, name);
}

std::optional<std::uint16_t> virtualKeyNamed(std::string_view name) {
    return find(virtualKeyNames, name);
}

// "PP_FONTNAMESIZE" gives 15.
std::optional<std::uint32_t> presParamNamed(std::string_view name) {
    return find(presParamNames, name);
}
