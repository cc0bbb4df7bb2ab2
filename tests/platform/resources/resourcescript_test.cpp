/*
 * Checks that resource script text compiles into menus, accelerator tables, dialog templates,
 * string tables, icons and bitmaps, and that a bad script fails with one exact message naming its
 * line. Each test builds an IResourceLibrary through library(), which gives the parser a loader
 * over an in-memory file map and the script name test.rc. Lookups then go through find* (null when
 * absent), load* (IAccessError when absent) or tryToLoadString (empty optional). parseError turns
 * a construction failure into its text, so the error table can compare whole messages.
 */
#include "platform/resources/iresource.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A library from script text, with the files of a small in-memory folder.
IResourceLibrary library(std::string_view script, std::map<std::string, ResourceBytes> files = {}) {
    // The lambda captures the map by value, so the loader holds its own copy of the files however
    // long the library keeps it; test.rc is the name every error message below starts with.
    return IResourceLibrary(
        script,
        [files](std::string_view name) -> std::optional<ResourceBytes> {
            // A std::map keyed by std::string with the default comparator looks up only by
            // std::string, hence the conversion; an unknown name gives nullopt, which the parser
            // reports as a missing file, as in the banner.bmp case.
            auto it = files.find(std::string(name));
            if (it == files.end())
                return std::nullopt;
            return it->second;
        },
        "test.rc");
}

// Returns the text of the IInvalidParameter the constructor throws, or "(no error)" so that a
// script that parses shows up as a mismatch rather than a pass; an exception of any other type
// escapes and fails the test.
std::string parseError(std::string_view script) {
    try {
        library(script);
    } catch (const IInvalidParameter& e) {
        return e.text();
    }
    return "(no error)";
}

TEST(ResourceScript, MenuWithSubmenusSeparatorsAndAttributes) {
    auto lib = library(R"(
        MENU 7
        BEGIN
            SUBMENU "~File", 0
            BEGIN
                MENUITEM "~Open...\tAlt+O", 11
                MENUITEM SEPARATOR
                MENUITEM "Gone", 12, MIS_TEXT, MIA_DISABLED | MIA_CHECKED
            END
            MENUITEM "~Help", 13
        END)");
    const MenuTemplate& menu = lib.loadMenu(7);
    // The SUBMENU holds its own three items, so the top level has only two.
    ASSERT_EQ(menu.items.size(), 2u);
    const MenuItem& file = menu.items[0];
    EXPECT_EQ(file.kind, MenuItem::submenu);
    EXPECT_EQ(file.text, "~File");
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, "~Open...\tAlt+O");
    EXPECT_EQ(file.items[0].id, 11u);
    EXPECT_FALSE(file.items[0].isChecked());
    EXPECT_EQ(file.items[1].kind, MenuItem::separator);
    // MIA_DISABLED | MIA_CHECKED on item 12 sets both attributes, while item 11, given none, is
    // unchecked.
    EXPECT_TRUE(file.items[2].isChecked());
    EXPECT_TRUE(file.items[2].isDisabled());
    // A plain MENUITEM is a text item and has no children of its own.
    EXPECT_EQ(menu.items[1].kind, MenuItem::textItem);
    EXPECT_TRUE(menu.items[1].items.empty());
}

TEST(ResourceScript, AcceleratorKeysAndFlags) {
    auto lib = library(R"(
        ACCELTABLE 3 {
            "a", 20, CHAR, ALT
            "9", 21, CONTROL
            VK_F12, 22, VIRTUALKEY
            0x41, 23, CHAR, SHIFT
        })");
    // Four forms of key: a one-character string with CHAR, a string with no kind, a virtual key
    // name with VIRTUALKEY, and a number, which is taken as the character code, so 0x41 is 'A'.
    const auto& e = lib.loadAcceleratorTable(3).entries;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].key, 'a');
    EXPECT_EQ(e[0].flags, 0x0021);
    EXPECT_EQ(e[0].command, 20u);
    EXPECT_EQ(e[1].flags, 0x0011) << "a character key without a kind is a CHAR key";
    EXPECT_EQ(e[2].key, 0x2B);
    EXPECT_EQ(e[2].flags, 0x0002);
    EXPECT_EQ(e[3].key, 'A');
    EXPECT_EQ(e[3].flags, AF_CHAR | AF_SHIFT);
}

TEST(ResourceScript, DialogTemplateFrameControlsAndTheirData) {
    auto lib = library(R"(
        DLGTEMPLATE 50 LOADONCALL MOVEABLE DISCARDABLE
        BEGIN
            DIALOG "Title", 51, -10, -20, 100, 80, WS_VISIBLE | FS_DLGBORDER,
                    FCF_TITLEBAR | FCF_SYSMENU
                PRESPARAMS PP_BACKGROUNDCOLOR, 0x00CCCCCCL
                PRESPARAMS PP_FONTNAMESIZE, "8.Helv"
            BEGIN
                CONTROL "", 60, 1, 2, 30, 14, WC_SLIDER, SLS_SNAPTOINCREMENT | WS_TABSTOP
                    CTLDATA 12, 0, 256, 0, 256, 0
                    PRESPARAMS PP_HILITEBACKGROUNDCOLOR, 0x0080C0A0L
                CONTROL "", 61, 3, 4, 40, 12, WC_SPINBUTTON, SPBS_MASTER
                    CTLDATA 24L, 4L, 1L, 9999L, 0L, 0L
                CONTROL "~OK", 1, 5, 6, 40, 14, WC_BUTTON, 0x0400 | WS_VISIBLE
                CONTROL "x", 65535, 0, 0, 8, 8, WC_STATIC
            END
        END)");
    // The DIALOG line becomes the frame, with class WC_FRAME, and its coordinates may be negative;
    // PRESPARAMS before BEGIN belong to the frame, and those after a CONTROL belong to that
    // control.
    const DialogTemplate& d = lib.loadDialogTemplate(50);
    EXPECT_EQ(d.frame.windowClass, WC_FRAME);
    EXPECT_EQ(d.frame.text, "Title");
    EXPECT_EQ(d.frame.id, 51u);
    EXPECT_EQ(d.frame.x, -10);
    EXPECT_EQ(d.frame.y, -20);
    EXPECT_EQ(d.frame.cx, 100);
    EXPECT_EQ(d.frame.cy, 80);
    EXPECT_EQ(d.frame.style, WS_VISIBLE | FS_DLGBORDER);
    EXPECT_EQ(d.frame.frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
    // The L suffix only marks a 32-bit value, so 0x00CCCCCCL reads as 0xCCCCCC.
    EXPECT_EQ(d.frame.presParams.background, 0xCCCCCCu);
    EXPECT_EQ(d.frame.presParams.fontNameSize, IString("8.Helv"));
    // Parameters that are not given stay empty, and no focus item is set.
    EXPECT_FALSE(d.frame.presParams.foreground);
    EXPECT_FALSE(d.focusItem);

    ASSERT_EQ(d.items.size(), 4u);
    const DialogItem& slider = d.items[0];
    EXPECT_EQ(slider.windowClass, WC_SLIDER);
    EXPECT_EQ(slider.style, SLS_SNAPTOINCREMENT | WS_TABSTOP);
    // Unsuffixed CTLDATA values are 16-bit words, so the slider's six values give the 12 bytes of
    // controlData; after the leading 12, 0, the four values 256, 0, 256, 0 fill SliderData.
    EXPECT_EQ(slider.slider, (SliderData{256, 0, 256, 0}));
    EXPECT_EQ(slider.controlData.size(), 12u);
    EXPECT_EQ(slider.presParams.hiliteBackground, 0x80C0A0u);
    EXPECT_EQ(slider.line, 9u);
    // With the L suffix each value is 32 bits wide, so the same layout carries 9999 for the spin
    // button.
    EXPECT_EQ(d.items[1].spinButton, (SpinButtonData{4, 1, 9999, 0}));
    // The button's 0x0400 in the script comes back as BS_DEFAULT; itemWithId searches by id and
    // gives null for an id that no item has.
    EXPECT_EQ(d.itemWithId(1)->style, BS_DEFAULT | WS_VISIBLE);
    EXPECT_EQ(d.itemWithId(1)->text, "~OK");
    EXPECT_EQ(d.items[3].id, 65535u);
    // A CONTROL with no style field gets style 0, and id 65535 is still accepted.
    EXPECT_EQ(d.items[3].style, 0u);
    EXPECT_EQ(d.itemWithId(99), nullptr);
}

TEST(ResourceScript, StringsCommentsAndEscapes) {
    auto lib = library(R"(
        // a line comment
        CODEPAGE 850
        STRINGTABLE
        BEGIN
            1, "tab\there"   /* a comment
                                over two lines */
            2 "quote \"q\" and ""q"", backslash \\"
            3, ""
        END)");
    // Comments, the CODEPAGE line and the string table share one script, and \t becomes a real
    // tab.
    EXPECT_EQ(lib.loadString(1), "tab\there");
    EXPECT_EQ(lib.loadString(2), "quote \"q\" and \"q\", backslash \\");
    // An entry defined as empty is found and is empty, while an undefined id gives nullopt.
    EXPECT_EQ(lib.tryToLoadString(3), IString(""));
    EXPECT_EQ(lib.tryToLoadString(4), std::nullopt) << "absent differs from empty";
}

TEST(ResourceScript, IconsAndBitmapsComeFromTheAssetLoader) {
    // File names may be bare or quoted, options such as PRELOAD are accepted, and the loader
    // supplies the bytes.
    auto lib = library("ICON 5 app.png\nBITMAP 6 PRELOAD \"pic.bmp\"",
                       {{"app.png", {1, 2}}, {"pic.bmp", {3}}});
    EXPECT_EQ(lib.loadIcon(5), (ResourceBytes{1, 2}));
    EXPECT_EQ(lib.loadBitmap(6), (ResourceBytes{3}));
    // Icons and bitmaps are kept apart, so icon 5 is not found as a bitmap.
    EXPECT_EQ(lib.findBitmap(5), nullptr);
}

TEST(ResourceScript, MissingResourcesGiveNullOrThrow) {
    // Only string 1 exists, so find* gives null for everything else and load* throws IAccessError,
    // whose text names the kind, the id and the script.
    auto lib = library("STRINGTABLE BEGIN 1, \"x\" END");
    EXPECT_EQ(lib.findMenu(100), nullptr);
    EXPECT_EQ(lib.findAcceleratorTable(100), nullptr);
    EXPECT_EQ(lib.findDialogTemplate(104), nullptr);
    EXPECT_EQ(lib.findIcon(100), nullptr);
    try {
        lib.loadDialogTemplate(104);
        FAIL() << "no exception";
    } catch (const IAccessError& e) {
        EXPECT_STREQ(e.text(), "Dialog template 104 not found in test.rc.");
    }
    EXPECT_THROW(lib.loadMenu(100), IAccessError);
    EXPECT_THROW(lib.loadAcceleratorTable(100), IAccessError);
    EXPECT_THROW(lib.loadString(2), IAccessError);
    EXPECT_THROW(lib.loadIcon(100), IAccessError);
    EXPECT_THROW(lib.loadBitmap(1100), IAccessError);
}

TEST(ResourceScript, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* message; // the whole text of the exception
    };
    // Each message is compared whole. An unclosed string or comment names its opening line, a
    // missing END names the last line, and a repeated menu item id names the MENU line. A repeated
    // string or template names the line of its second definition.
    const Case cases[] = {
        {"\nFOO 1", "test.rc, line 2: unknown statement 'FOO'"},
        {"STRINGTABLE BEGIN\n1, \"open\nEND", "test.rc, line 2: string is not closed"},
        {"STRINGTABLE BEGIN 1, \"\\q\" END", "test.rc, line 1: unknown escape '\\q' in string"},
        {"/* never\nclosed", "test.rc, line 1: comment is not closed"},
        {"MENU 1 BEGIN\n MENUITEM \"a\", 2, MIS_TEXT, MIA_CHEKED\nEND",
         "test.rc, line 2: unknown name 'MIA_CHEKED' in the item's attributes"},
        {"MENU 1 BEGIN\n MENUITEM \"a\" 2\nEND", "test.rc, line 2: expected ',', found '2'"},
        {"MENU 1 BEGIN\n MENUITEM \"a\", 2\n", "test.rc, line 3: END is missing at the end of "
                                               "the script"},
        {"MENU 1 BEGIN\nMENUITEM \"a\", 2\nMENUITEM \"b\", 2\nEND",
         "test.rc, line 1: menu 1 has item id 2 twice"},
        {"STRINGTABLE BEGIN 1, \"a\" END\nSTRINGTABLE BEGIN\n1, \"b\" END",
         "test.rc, line 3: string 1 is defined twice"},
        {"MENU 0 BEGIN END", "test.rc, line 1: resource id 0 is out of range 1 to 65535"},
        {"ACCELTABLE 1 BEGIN\nVK_F12, 5\nEND",
         "test.rc, line 2: virtual key VK_F12 needs the option VIRTUALKEY"},
        {"ACCELTABLE 1 BEGIN\n\"ab\", 5\nEND",
         "test.rc, line 2: an accelerator key is one character, found \"ab\""},
        {"ACCELTABLE 1 BEGIN\n\"a\", 5, META\nEND",
         "test.rc, line 2: unknown accelerator option 'META'"},
        {"DLGTEMPLATE 1 BEGIN DIALOG \"\", 1, 0, 0, 9, 9\nBEGIN\n"
         "CONTROL \"\", 2, 0, 0, 9, 9, WC_SLIDER\nCTLDATA 12, 0, 256\nEND END",
         "test.rc, line 3: slider control data is cbSize 12 and four 16-bit values"},
        {"DLGTEMPLATE 1 BEGIN DIALOG \"\", 1, 0, 0, 9, 9 BEGIN\n"
         "CONTROL \"\", 2, 0, 0, 9, 9, WC_BUTTON\nCTLDATA 70000\nEND END",
         "test.rc, line 3: 70000 does not fit 16 bits; write it with an L suffix"},
        {"DLGTEMPLATE 1 BEGIN DIALOG \"\", 1, 0, 0, 9, 9 BEGIN\n"
         "CONTROL \"\", 2, 0, 0, 9, 9, WC_KNOB\nEND END",
         "test.rc, line 2: expected a window class (WC_...), found 'WC_KNOB'"},
        {"DLGTEMPLATE 1 BEGIN DIALOG \"\", 1, 0, 0, 9, 9\n"
         "PRESPARAMS PP_BACKGROUNDCOLOR, 0x1000000\nBEGIN END END",
         "test.rc, line 2: expected a colour 0x00RRGGBB, found '0x1000000'"},
        {"DLGTEMPLATE 1 BEGIN DIALOG \"\", 1, 0, 0, 9, 9\nPRESPARAMS PP_FONTNAMESIZE, \"a\"\n"
         "PRESPARAMS PP_FONTNAMESIZE, \"b\"\nBEGIN END END",
         "test.rc, line 3: PP_FONTNAMESIZE is given twice"},
        {"DLGTEMPLATE 1 BEGIN\nDIALOG \"\", 1, 0, 0, 9, 9 BEGIN END\nEND\n"
         "DLGTEMPLATE 1 BEGIN\nDIALOG \"\", 1, 0, 0, 9, 9 BEGIN END\nEND",
         "test.rc, line 4: dialog template 1 is defined twice"},
        {"MENU 99999999999 BEGIN END", "test.rc, line 1: number is too large"},
        {"MENU 12ab BEGIN END", "test.rc, line 1: malformed number '12ab'"},
        {"\n\nBITMAP 1100 banner.bmp", "test.rc, line 3: bitmap file \"banner.bmp\" not found"},
    };
    // The last case shows that asset files are read while the script is parsed, so a missing file
    // fails the construction rather than a later loadBitmap.
    for (const Case& c : cases)
        EXPECT_EQ(parseError(c.script), c.message) << c.script;
}

} // namespace
