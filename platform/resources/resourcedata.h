#pragma once
// The program's resources as plain data: menus, accelerator tables, dialog
// templates, strings, icons and bitmaps, as the resource library parsed them
// from the resource script. Texts keep the script's markers: '~' before a
// mnemonic letter, a tab before a menu item's accelerator text.

#include "platform/base/istring.h"
#include "platform/resources/styleflags.h"

#include <cstdint>
#include <optional>
#include <vector>

using ResourceId = unsigned long;
using ResourceBytes = std::vector<std::uint8_t>;

// ---- Menus ----

struct MenuItem {
    enum Kind { textItem, separator, submenu };

    Kind kind = textItem;
    ResourceId id = 0;           // 0 for separators and, by convention, submenu titles
    IString text;                // "~Open...\tAlt+O"
    StyleFlags style = 0;        // MIS_* as written; kind already reflects them
    StyleFlags attributes = 0;   // MIA_CHECKED, MIA_DISABLED, ...
    std::vector<MenuItem> items; // the submenu's items

    bool isChecked() const { return (attributes & MIA_CHECKED) != 0; }
    bool isDisabled() const { return (attributes & MIA_DISABLED) != 0; }
};

struct MenuTemplate {
    ResourceId id = 0;
    std::vector<MenuItem> items;
};

// ---- Accelerators ----

struct AcceleratorEntry {
    std::uint16_t key = 0;   // a character code (AF_CHAR) or a VK_* code (AF_VIRTUALKEY)
    std::uint16_t flags = 0; // AF_*
    ResourceId command = 0;
};

struct AcceleratorTable {
    ResourceId id = 0;
    std::vector<AcceleratorEntry> entries;
};

// ---- Dialog templates ----

// A colour as the platform stores it: 0x00RRGGBB.
using RgbColor = std::uint32_t;

inline constexpr std::uint8_t redOf(RgbColor c) {
    return (c >> 16) & 0xff;
}
inline constexpr std::uint8_t greenOf(RgbColor c) {
    return (c >> 8) & 0xff;
}
inline constexpr std::uint8_t blueOf(RgbColor c) {
    return c & 0xff;
}

struct PresentationParameters {
    std::optional<RgbColor> foreground;         // PP_FOREGROUNDCOLOR
    std::optional<RgbColor> background;         // PP_BACKGROUNDCOLOR
    std::optional<RgbColor> hiliteForeground;   // PP_HILITEFOREGROUNDCOLOR
    std::optional<RgbColor> hiliteBackground;   // PP_HILITEBACKGROUNDCOLOR
    std::optional<RgbColor> disabledForeground; // PP_DISABLEDFOREGROUNDCOLOR
    std::optional<RgbColor> disabledBackground; // PP_DISABLEDBACKGROUNDCOLOR
    std::optional<RgbColor> border;             // PP_BORDERCOLOR
    std::optional<IString> fontNameSize;        // PP_FONTNAMESIZE, "8.Helv"

    bool operator==(const PresentationParameters&) const = default;
};

// Control data of a slider (cbSize 12, then four 16-bit values): the
// increments of its two scales and the spacing between them in pixels
// (0: the slider chooses).
struct SliderData {
    int scale1Increments = 0;
    int scale1Spacing = 0;
    int scale2Increments = 0;
    int scale2Spacing = 0;

    bool operator==(const SliderData&) const = default;
};

// Control data of a spin button (cbSize 24, then 32-bit values).
struct SpinButtonData {
    unsigned long textLimit = 0;
    long lowerLimit = 0;
    long upperLimit = 0;
    ResourceId masterId = 0; // 0: no master

    bool operator==(const SpinButtonData&) const = default;
};

// One window of a template: the frame or a control. Positions are dialog
// units from the lower-left corner of the parent (of the mouse pointer for
// FS_MOUSEALIGN frames), y upward.
struct DialogItem {
    WindowClass windowClass = WC_STATIC;
    IString text;
    ResourceId id = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    StyleFlags style = 0;      // WS_* together with the class's own (FS_*, BS_*, SS_*|DT_*, ...)
    StyleFlags frameFlags = 0; // FCF_*, frames only
    PresentationParameters presParams;
    // CTLDATA as written: 16-bit little-endian values, 32-bit for numbers
    // with an L suffix. Sliders and spin buttons have it decoded as well.
    ResourceBytes controlData;
    std::optional<SliderData> slider;
    std::optional<SpinButtonData> spinButton;
    unsigned long line = 0; // line of the script, for messages

    bool hasStyle(StyleFlags flags) const { return (style & flags) == flags; }
};

struct DialogTemplate {
    ResourceId id = 0;
    DialogItem frame;
    std::vector<DialogItem> items;        // the frame's children, in template order
    std::optional<std::size_t> focusItem; // index into items; none: the first tab stop

    // The first item with that id, or null.
    const DialogItem* itemWithId(ResourceId itemId) const {
        for (const DialogItem& item : items)
            if (item.id == itemId)
                return &item;
        return nullptr;
    }
};
