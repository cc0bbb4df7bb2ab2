// The program's own resources, as the windows will find them.

#include "platform/resources/iresource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Returns the shared program library; ParsedOnce checks that each call gives the same object.
const IResourceLibrary& lib() {
    return IResourceLibrary::programResources();
}

// One expected entry; for a separator the text is not checked.
struct ExpectedItem {
    ResourceId id; // 0: separator
    const char* text;
};

// Checks that submenu is a submenu with this title and id 0 and holds exactly the expected
// entries, in order. Each text entry must be enabled and match its id and text. ASSERT on the
// count stops the loop from indexing past either vector.
void expectSubmenu(const MenuItem& submenu, const char* title,
                   const std::vector<ExpectedItem>& expected) {
    SCOPED_TRACE(title);
    EXPECT_EQ(submenu.kind, MenuItem::submenu);
    EXPECT_EQ(submenu.text, title);
    EXPECT_EQ(submenu.id, 0u);
    ASSERT_EQ(submenu.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MenuItem& item = submenu.items[i];
        if (expected[i].id == 0) {
            EXPECT_EQ(item.kind, MenuItem::separator) << i;
            continue;
        }
        EXPECT_EQ(item.kind, MenuItem::textItem) << i;
        EXPECT_EQ(item.id, expected[i].id) << i;
        EXPECT_EQ(item.text, expected[i].text) << i;
        EXPECT_FALSE(item.isDisabled()) << i;
        // Any other checked id fails, and so does 1108 if it is left unchecked.
        EXPECT_EQ(item.isChecked(), item.id == 1108) << "only Vertical starts checked";
    }
}

// Resource 100 is the menu bar, with the File, Image and Display submenus in that order.
TEST(ProgramResources, MenuBar) {
    const MenuTemplate& menu = lib().loadMenu(100);
    ASSERT_EQ(menu.items.size(), 3u);
    expectSubmenu(menu.items[0], "~File",
                  {{1118, "~Open...\tAlt+O"},
                   {1119, "~Save\tAlt+S"},
                   {1120, "Save ~as...\tAlt+A"},
                   {0, ""},
                   {1122, "~Close view"}});
    expectSubmenu(menu.items[1], "~Image",
                  {{1111, "Rotate ~90 degrees\tCtrl+9"},
                   {1112, "Reflect ~horizontally\tCtrl+H"},
                   {1113, "Reflect ~vertically\tCtrl+V"},
                   {1114, "Transpose\tCtrl+T"},
                   {1117, "~Crop\tCtrl+C"},
                   {1123, "~Resize\tCtrl+R"},
                   {0, ""},
                   {1115, "~Compression options\tAlt+C"},
                   {1116, "~Decompression options\tAlt+D"}});
    expectSubmenu(menu.items[2], "~Display",
                  {{1107, "~Horizontal\tAlt+H"},
                   {1108, "~Vertical\tAlt+V"},
                   {0, ""},
                   {1109, "View ~Source\tAlt+1"},
                   {1110, "View ~Destination\tAlt+2"},
                   {0, ""},
                   {1121, "~About...\tF12"}});
}

// Accelerator table 100 must match entry by entry in this exact order, which is why 'r' comes
// before 'R' for 1123 while the other letters list upper case first. Each letter command appears
// in both cases with the same flags and command. The digits and the last key appear once, making
// 28 entries.
TEST(ProgramResources, AcceleratorTableHasBothLetterCases) {
    const AcceleratorEntry expected[] = {
        {'A', 0x21, 1120}, {'a', 0x21, 1120}, {'C', 0x21, 1115}, {'c', 0x21, 1115},
        {'D', 0x21, 1116}, {'d', 0x21, 1116}, {'H', 0x21, 1107}, {'h', 0x21, 1107},
        {'O', 0x21, 1118}, {'o', 0x21, 1118}, {'S', 0x21, 1119}, {'s', 0x21, 1119},
        {'V', 0x21, 1108}, {'v', 0x21, 1108}, {'1', 0x21, 1109}, {'2', 0x21, 1110},
        {'9', 0x11, 1111}, {'C', 0x11, 1117}, {'c', 0x11, 1117}, {'H', 0x11, 1112},
        {'h', 0x11, 1112}, {'r', 0x11, 1123}, {'R', 0x11, 1123}, {'T', 0x11, 1114},
        {'t', 0x11, 1114}, {'V', 0x11, 1113}, {'v', 0x11, 1113}, {0x2B, 0x02, 1121},
    };
    const auto& entries = lib().loadAcceleratorTable(100).entries;
    ASSERT_EQ(entries.size(), 28u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i].key) << "entry " << i + 1;
        EXPECT_EQ(entries[i].flags, expected[i].flags) << "entry " << i + 1;
        EXPECT_EQ(entries[i].command, expected[i].command) << "entry " << i + 1;
    }
}

// Each listed control id must load exactly this hover string. The second loop lists ids, among
// them 1 and 2, that must load no string.
TEST(ProgramResources, HoverTexts) {
    const std::pair<ResourceId, const char*> expected[] = {
        {1101, "size (in bytes) of original image"},
        {1102, "number of colours in original image"},
        {1103, "dimensions of original image"},
        {1104, "size (in bytes) of new image"},
        {1105, "number of colours in new image"},
        {1106, "dimensions of new image"},
        {1200, "render the image in 24-bit RGB colour (recommended)"},
        {1201, "render the image with only 256 colours or less (not recommended)"},
        {1202, "select the number of colours to use"},
        {1204, "faster than 2-pass but of much lower quality"},
        {1205, "slower than 1-pass but renders much better quality"},
        {1206, "fastest speed, lowest quality"},
        {1207, "medium speed, medium quality"},
        {1208, "slowest speed, best quality"},
        {1209, "upsampling is marginally slower and often does not produce noticeable "
               "difference"},
        {1210, "progressive JPEG may appear blocky during loading without block smoothing"},
        {1300, "slow but high-quality compression"},
        {1301, "fast and low-quality compression"},
        {1302, "comparable in quality to slow integer compression but sometimes faster"},
        {1303, "optimize tables after compression, slower but may reduce file size"},
        {1304, "larger values for quality result in larger, better-quality files"},
        {1306, "set to 0 to disable image smoothing"},
        {1308, "force baseline, only used when quality is less than 25"},
        {1309, "create progressive JPEG files; file will be slightly larger"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(lib().tryToLoadString(id), IString(text)) << id;
    // Controls without a hover text.
    for (ResourceId id : {1203ul, 1211ul, 1305ul, 1307ul, 1500ul, 1505ul, 1510ul, 1ul, 2ul})
        EXPECT_EQ(lib().tryToLoadString(id), std::nullopt) << id;
}

// Black text and border on grey, in the given font: the colours every item
// of the option windows carries.
void expectDialogColours(const DialogItem& item, const char* font, RgbColor background,
                         RgbColor hiliteBackground) {
    // SCOPED_TRACE labels every failure below with the item's id and line field.
    const PresentationParameters& p = item.presParams;
    SCOPED_TRACE(testing::Message() << "item " << item.id << " at line " << item.line);
    EXPECT_EQ(p.foreground, 0u);
    EXPECT_EQ(p.background, background);
    EXPECT_EQ(p.hiliteForeground, 0u);
    EXPECT_EQ(p.hiliteBackground, hiliteBackground);
    EXPECT_EQ(p.disabledForeground, 0u);
    EXPECT_EQ(p.disabledBackground, 0xCCCCCCu);
    EXPECT_EQ(p.border, 0u);
    EXPECT_EQ(p.fontNameSize, IString(font));
}

// Dialog 104 is twelve centred static lines in a 164-wide frame, each spanning the full width,
// with no focus item.
TEST(ProgramResources, VerseTemplate) {
    const DialogTemplate& d = lib().loadDialogTemplate(104);
    EXPECT_EQ(d.frame.text, "ZELTOR");
    EXPECT_EQ(d.frame.id, 104u);
    EXPECT_EQ(d.frame.style, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER |
                                 FS_NOMOVEWITHOWNER | FS_MOUSEALIGN);
    EXPECT_EQ(d.frame.frameFlags, FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN);
    EXPECT_EQ((std::vector{d.frame.x, d.frame.y, d.frame.cx, d.frame.cy}),
              (std::vector{-85, -60, 164, 104}));
    EXPECT_EQ(d.frame.presParams.background, 0x80C0A0u);
    EXPECT_FALSE(d.focusItem);
    ASSERT_EQ(d.items.size(), 12u);
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        const DialogItem& line = d.items[i];
        SCOPED_TRACE(testing::Message() << "line " << i + 1);
        EXPECT_EQ(line.windowClass, WC_STATIC);
        EXPECT_EQ(line.id, 65535u);
        EXPECT_EQ(line.style, SS_TEXT | DT_CENTER | DT_VCENTER | WS_VISIBLE);
        EXPECT_EQ((std::vector{line.x, line.cx, line.cy}), (std::vector{0, 164, 8}));
        EXPECT_FALSE(line.text.isEmpty());
        EXPECT_LE(line.text.length(), 40u) << line.text.c_str();
        // Same parameters as the frame but the foreground: blue fading to black.
        PresentationParameters expected = d.frame.presParams;
        expected.foreground = i < 11 ? RgbColor(180 - 18 * i) : RgbColor(0x800000);
        EXPECT_EQ(line.presParams, expected);
        EXPECT_EQ(line.y, i < 11 ? int(94 - 8 * i) : 3);
    }
}

// Dialog 105: the items must come in this id order, with 65535 marking the static texts, and all
// use 10.Helv. Spin buttons are the only items expected on a white background.
TEST(ProgramResources, ResizeTemplate) {
    const DialogTemplate& d = lib().loadDialogTemplate(105);
    EXPECT_EQ(d.frame.text, "ZELTOR - Resize");
    EXPECT_EQ(d.frame.style, WS_SAVEBITS | FS_DLGBORDER | FS_MOUSEALIGN | FS_NOMOVEWITHOWNER);
    EXPECT_EQ(d.frame.frameFlags, FCF_TITLEBAR | FCF_SYSMENU | FCF_NOBYTEALIGN);
    EXPECT_EQ((std::vector{d.frame.x, d.frame.y, d.frame.cx, d.frame.cy}),
              (std::vector{-67, -67, 127, 123}));
    const ResourceId order[] = {1500, 1501, 1502, 65535, 65535, 1503, 1504, 65535,
                                1505, 1506, 1507, 1508,  1509,  1510, 1,    2};
    ASSERT_EQ(d.items.size(), std::size(order));
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        EXPECT_EQ(d.items[i].id, order[i]) << i;
        bool spin = d.items[i].windowClass == WC_SPINBUTTON;
        expectDialogColours(d.items[i], "10.Helv", spin ? 0xFFFFFF : 0xCCCCCC, 0xCCCCCC);
    }
    // The frame carries the same colours and font as its items.
    expectDialogColours(d.frame, "10.Helv", 0xCCCCCC, 0xCCCCCC);

    const DialogItem* ratio = d.itemWithId(1500);
    EXPECT_EQ(ratio->text, "R~atio");
    EXPECT_EQ(ratio->style, BS_PUSHBUTTON | BS_NOPOINTERFOCUS | WS_GROUP | WS_TABSTOP | WS_VISIBLE);
    const DialogItem* width = d.itemWithId(1505);
    EXPECT_EQ(width->windowClass, WC_SPINBUTTON);
    EXPECT_EQ(width->style, SPBS_NUMERICONLY | SPBS_JUSTCENTER | SPBS_MASTER | SPBS_FASTSPIN |
                                WS_TABSTOP | WS_VISIBLE);
    EXPECT_EQ((std::vector{width->x, width->y, width->cx, width->cy}),
              (std::vector{32, 81, 42, 12}));
    // items[7] is the third static text in order, the "~Size" label, so reordering the template
    // breaks this index.
    EXPECT_EQ(d.items[7].text, "~Size");
    EXPECT_TRUE(d.items[7].hasStyle(SS_TEXT | DT_MNEMONIC | WS_GROUP));
    EXPECT_EQ(d.itemWithId(1508)->text, "~1  640x480");
    EXPECT_EQ(d.itemWithId(1510)->text, "~3  1024x768");
    EXPECT_EQ(d.itemWithId(1)->style, BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(2)->text, "~Cancel");
}

// Dialog 102 has fifteen items in 8.Helv and starts with a group box. Sliders take 0x80C0A0 as
// their highlight background; every other item takes 0xCCCCCC.
TEST(ProgramResources, DecompressionTemplate) {
    const DialogTemplate& d = lib().loadDialogTemplate(102);
    EXPECT_EQ(d.frame.text, "JPEG Decompression");
    EXPECT_EQ(d.frame.style,
              WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_MOUSEALIGN | FS_NOMOVEWITHOWNER);
    EXPECT_EQ(d.frame.frameFlags, FCF_TITLEBAR | FCF_NOBYTEALIGN);
    EXPECT_EQ((std::vector{d.frame.x, d.frame.y, d.frame.cx, d.frame.cy}),
              (std::vector{-158, -55, 309, 96}));
    ASSERT_EQ(d.items.size(), 15u);
    EXPECT_EQ(d.items[0].style, SS_GROUPBOX | WS_VISIBLE);
    for (const DialogItem& item : d.items)
        expectDialogColours(item, "8.Helv", 0xCCCCCC,
                            item.windowClass == WC_SLIDER ? 0x80C0A0 : 0xCCCCCC);

    const DialogItem* slider = d.itemWithId(1202);
    EXPECT_EQ(slider->windowClass, WC_SLIDER);
    EXPECT_EQ(slider->style, SLS_HORIZONTAL | SLS_SNAPTOINCREMENT | SLS_BUTTONSLEFT |
                                 SLS_RIBBONSTRIP | SLS_HOMELEFT | WS_GROUP | WS_TABSTOP |
                                 WS_VISIBLE);
    EXPECT_EQ(slider->slider, (SliderData{256, 0, 256, 0}));
    EXPECT_EQ((std::vector{slider->x, slider->y, slider->cx, slider->cy}),
              (std::vector{78, 63, 201, 14}));
    EXPECT_EQ(d.itemWithId(1203)->style,
              ES_READONLY | ES_CENTER | ES_MARGIN | ES_AUTOSCROLL | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(1211)->text, "~Number of colours:");
    EXPECT_EQ(d.itemWithId(1200)->text, "Use 2~4-bit RGB colour");
    EXPECT_EQ(d.itemWithId(1201)->style, BS_AUTORADIOBUTTON | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(1210)->style, BS_AUTOCHECKBOX | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(1)->text, "Rel~oad");
    EXPECT_EQ(d.itemWithId(1)->style,
              BS_PUSHBUTTON | BS_DEFAULT | WS_GROUP | WS_TABSTOP | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(2)->style, BS_PUSHBUTTON | WS_VISIBLE);
}

// Dialog 103 follows the colour rule of 102 with fourteen items. items[4] and items[7] are the
// Quality and Smoothing labels, so their positions are fixed.
TEST(ProgramResources, CompressionTemplate) {
    const DialogTemplate& d = lib().loadDialogTemplate(103);
    EXPECT_EQ(d.frame.text, "JPEG Compression");
    EXPECT_EQ((std::vector{d.frame.x, d.frame.y, d.frame.cx, d.frame.cy}),
              (std::vector{-150, -51, 296, 88}));
    EXPECT_EQ(d.frame.frameFlags, FCF_TITLEBAR | FCF_NOBYTEALIGN);
    ASSERT_EQ(d.items.size(), 14u);
    for (const DialogItem& item : d.items)
        expectDialogColours(item, "8.Helv", 0xCCCCCC,
                            item.windowClass == WC_SLIDER ? 0x80C0A0 : 0xCCCCCC);
    // Both sliders share the same slider data and are tab stops that do not start a group.
    for (ResourceId id : {1304ul, 1306ul}) {
        const DialogItem* slider = d.itemWithId(id);
        EXPECT_EQ(slider->slider, (SliderData{101, 0, 101, 0})) << id;
        EXPECT_FALSE(slider->hasStyle(WS_GROUP)) << id;
        EXPECT_TRUE(slider->hasStyle(WS_TABSTOP | SLS_RIBBONSTRIP)) << id;
    }
    EXPECT_EQ(d.items[4].text, "~Quality:");
    EXPECT_EQ(d.items[4].style, SS_TEXT | DT_MNEMONIC | WS_VISIBLE);
    EXPECT_EQ(d.items[7].text, "~Smoothing:");
    EXPECT_EQ(d.itemWithId(1300)->text, "Compress using slo~w integer method");
    EXPECT_EQ(d.itemWithId(1308)->style, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(1309)->style, BS_AUTOCHECKBOX | WS_VISIBLE);
    EXPECT_EQ((std::vector{d.itemWithId(1307)->x, d.itemWithId(1307)->y}), (std::vector{277, 25}));
}

// Reads n bytes from at as a little-endian unsigned number, as BMP headers store them; for
// example, bytes F0 00 at offset 18 give 240. n must be at most 4 to fit.
std::uint32_t le(const ResourceBytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= std::uint32_t(b[at + i]) << (8 * i);
    return v;
}

// Bitmap 1100 must be a BMP with the 64-byte OS/2 2.0 header, 240 by 180 pixels, 4 bits per pixel
// and 16 palette colours. Pixel data starts at 142: 14 bytes of file header plus 64 of information
// header make 78, and 16 palette entries of 4 bytes add 64.
TEST(ProgramResources, BannerBitmapIsAnOs2RunLengthBitmap) {
    const ResourceBytes& b = lib().loadBitmap(1100);
    // There must be more than the 142 bytes that come before the pixel data.
    ASSERT_GT(b.size(), 142u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le(b, 2, 4), b.size());
    EXPECT_EQ(le(b, 10, 4), 78u + 16 * 4) << "pixel data follows the header and palette";
    EXPECT_EQ(le(b, 14, 4), 64u) << "OS/2 2.0 information header";
    EXPECT_EQ(le(b, 18, 4), 240u);
    EXPECT_EQ(le(b, 22, 4), 180u);
    EXPECT_EQ(le(b, 26, 2), 1u);
    EXPECT_EQ(le(b, 28, 2), 4u);
    EXPECT_EQ(le(b, 30, 4), 2u) << "RLE4";
    // The image size field counts only the bytes after offset 142.
    EXPECT_EQ(le(b, 34, 4), b.size() - 142);
    EXPECT_EQ(le(b, 46, 4), 16u);

    // The run-length data covers every row exactly and ends with end of bitmap.
    std::size_t i = 142, x = 0, rows = 0;
    bool ended = false;
    // Walks RLE4 pairs. A nonzero first byte is a run of that many pixels. A zero first byte is an
    // escape: its second byte is 0 for end of row, 1 for end of bitmap, 2 for a delta, or
    // otherwise a count of literal pixels.
    while (!ended && i + 1 < b.size()) {
        std::uint8_t count = b[i], value = b[i + 1];
        i += 2;
        if (count) {
            x += count;
        } else if (value == 0 || value == 1) {
            // Each row must reach exactly the width of 240 pixels before its end-of-row or
            // end-of-bitmap escape.
            ASSERT_EQ(x, 240u) << "row " << rows;
            x = 0;
            ++rows;
            ended = value == 1;
        } else {
            ASSERT_GE(value, 3) << "no deltas";
            x += value;
            // Literal pixels pack two to a byte, and the run is padded to an even byte count: 5
            // pixels take 3 bytes plus 1 pad, so i moves 4 further.
            std::size_t bytes = (value + 1) / 2;
            i += bytes + bytes % 2;
        }
        // Checked after every pair, so an overlong run fails on the row where it occurs.
        ASSERT_LE(x, 240u) << "row " << rows;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(rows, 180u);
    // The data must stop exactly at the end of the resource, with nothing after end of bitmap.
    EXPECT_EQ(i, b.size());
}

TEST(ProgramResources, IconIsAPng) {
    const ResourceBytes& icon = lib().loadIcon(100);
    ASSERT_GT(icon.size(), 8u);
    // The first eight bytes must be the standard PNG signature.
    EXPECT_EQ(std::memcmp(icon.data(), "\x89PNG\r\n\x1a\n", 8), 0);
}

// The library is one shared object, and an IResourceId built on it reports the library name
// zeltor.rc.
TEST(ProgramResources, ParsedOnce) {
    EXPECT_EQ(&IResourceLibrary::programResources(), &IResourceLibrary::programResources());
    EXPECT_EQ(IResourceId(104, lib()).resourceLibrary().name(), "zeltor.rc");
}

} // namespace
