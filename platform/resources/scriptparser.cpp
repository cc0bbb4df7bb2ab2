/*
 * Reads a resource script statement by statement and fills the maps of the IResourceLibrary it was
 * given, which it reaches as a friend. parse dispatches on each statement's first word to a parse
 * method for that resource kind. Menus, accelerator tables and dialog templates are built whole
 * and added at the end, after a check that their id is new; strings are added one entry at a time.
 * The helpers at the end read one token or construct through the lexer and turn any mismatch into
 * an error naming the token's line. Any fault therefore ends the whole parse with an exception.
 */
#include "platform/resources/scriptparser.h"

#include "platform/resources/stylenames.h"

#include <set>

namespace {

bool isWord(const ScriptToken& t, const char* word) {
    return t.kind == ScriptToken::word && t.text == word;
}

void appendLittleEndian(ResourceBytes& out, std::uint32_t value, int bytes) {
    // Appends the low bytes of value, lowest first. With bytes 2 the upper half is dropped, so -1
    // becomes ff ff.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// at plus bytes must lie within in; parseItemOptions checks the data's size before any read.
std::uint32_t readLittleEndian(const ResourceBytes& in, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return v;
}

// Walks depth-first, taking each item and then its submenu's items, so ids in nested submenus are
// checked against the whole menu. The pointers stay valid only while items is unchanged.
void collectIds(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
    for (const MenuItem& item : items) {
        out.push_back(&item);
        collectIds(item.items, out);
    }
}

} // namespace

// The lexer takes the library's scriptName so that messages name the script. into must outlive the
// parser, which writes into it.
ResourceScriptParser::ResourceScriptParser(std::string_view text,
                                           const IResourceLibrary::AssetLoader& assets,
                                           IResourceLibrary& into)
    : lex(text, into.scriptName), loadAsset(assets), lib(into) {}

void ResourceScriptParser::failAt(const ScriptToken& token, const std::string& message) {
    lex.fail(token.line, message);
}

// Every statement starts with a word. CODEPAGE's number is read and range-checked but stored
// nowhere.
void ResourceScriptParser::parse() {
    for (;;) {
        ScriptToken t = lex.next();
        if (t.kind == ScriptToken::end)
            return;
        if (t.kind != ScriptToken::word)
            failAt(t, "expected a statement, found " + describe(t));
        if (t.text == "CODEPAGE")
            parseNumber("a code page");
        else if (t.text == "MENU")
            parseMenu();
        else if (t.text == "ACCELTABLE")
            parseAccelTable();
        else if (t.text == "DLGTEMPLATE")
            parseDialogTemplate();
        else if (t.text == "STRINGTABLE")
            parseStringTable();
        else if (t.text == "ICON")
            parseAsset(lib.icons, "icon");
        else if (t.text == "BITMAP")
            parseAsset(lib.bitmaps, "bitmap");
        else
            failAt(t, "unknown statement " + describe(t));
    }
}

// ---- Menus ----

void ResourceScriptParser::parseMenu() {
    // line is copied at once because at refers to the lexer's lookahead, which the next call
    // overwrites. The duplicate message therefore names the line of the menu id.
    const ScriptToken& at = lex.peek();
    unsigned long line = at.line;
    MenuTemplate menu;
    menu.id = parseResourceId("a menu id");
    if (lib.menus.count(menu.id))
        lex.fail(line, "menu " + std::to_string(menu.id) + " is defined twice");
    skipLoadOptions();
    expectBegin();
    parseMenuItems(menu.items);

    // Duplicate ids are checked only after the whole tree is parsed. Only text items with a
    // nonzero id count, so separators and submenus may share ids with other items.
    std::vector<const MenuItem*> all;
    collectIds(menu.items, all);
    std::set<ResourceId> seen;
    for (const MenuItem* item : all)
        if (item->kind == MenuItem::textItem && item->id != 0 && !seen.insert(item->id).second)
            lex.fail(line, "menu " + std::to_string(menu.id) + " has item id " +
                               std::to_string(item->id) + " twice");
    lib.menus.emplace(menu.id, std::move(menu));
}

void ResourceScriptParser::parseMenuItems(std::vector<MenuItem>& items) {
    // Reads items until END or '}', which atEnd consumes. A SUBMENU recurses for its own BEGIN ...
    // END block.
    while (!atEnd()) {
        ScriptToken t = lex.next();
        bool isSubmenu = isWord(t, "SUBMENU");
        if (!isSubmenu && !isWord(t, "MENUITEM"))
            failAt(t, "expected MENUITEM, SUBMENU or END, found " + describe(t));
        MenuItem item;
        // MENUITEM SEPARATOR takes no text or id. SUBMENU SEPARATOR instead goes on to read a
        // string and fails there.
        if (!isSubmenu && peekWord("SEPARATOR")) {
            lex.next();
            item.kind = MenuItem::separator;
            item.style = MIS_SEPARATOR;
            items.push_back(std::move(item));
            continue;
        }
        item.text = parseString("the item's text");
        expectComma();
        item.id = static_cast<ResourceId>(parseNumber("the item's id"));
        // Without a written style the item gets MIS_TEXT. A written style replaces that entirely,
        // with MIS_SUBMENU added back for a SUBMENU so that its kind and style agree.
        item.style = isSubmenu ? MIS_TEXT | MIS_SUBMENU : MIS_TEXT;
        if (acceptComma()) {
            item.style = parseFlags("the item's style");
            if (isSubmenu)
                item.style |= MIS_SUBMENU;
            if (acceptComma())
                item.attributes = parseFlags("the item's attributes");
        }
        if (isSubmenu) {
            item.kind = MenuItem::submenu;
            expectBegin();
            parseMenuItems(item.items);
        } else if (item.style & MIS_SUBMENU) {
            failAt(t, "a MENUITEM cannot be a submenu; use SUBMENU");
        } else if (item.style & MIS_SEPARATOR) {
            item.kind = MenuItem::separator;
        }
        items.push_back(std::move(item));
    }
}

// ---- Accelerators ----

void ResourceScriptParser::parseAccelTable() {
    unsigned long line = lex.peek().line;
    AcceleratorTable table;
    table.id = parseResourceId("an accelerator table id");
    if (lib.accelerators.count(table.id))
        lex.fail(line, "accelerator table " + std::to_string(table.id) + " is defined twice");
    skipLoadOptions();
    expectBegin();
    while (!atEnd()) {
        ScriptToken key = lex.next();
        AcceleratorEntry entry;
        bool namedVirtualKey = false;
        // A key is a one-character string, a number from 0 to 0xFFFF, or a virtual-key name. A
        // string key's byte is read as unsigned, so characters above 127 keep values 128 to 255.
        if (key.kind == ScriptToken::string) {
            if (key.text.size() != 1)
                failAt(key, "an accelerator key is one character, found " + describe(key));
            entry.key = static_cast<unsigned char>(key.text[0]);
        } else if (key.kind == ScriptToken::number) {
            if (key.value < 0 || key.value > 0xffff)
                failAt(key, "accelerator key " + key.text + " is out of range");
            entry.key = static_cast<std::uint16_t>(key.value);
        } else if (auto vk =
                       key.kind == ScriptToken::word ? virtualKeyNamed(key.text) : std::nullopt) {
            entry.key = *vk;
            namedVirtualKey = true;
        } else {
            failAt(key, "expected an accelerator key, found " + describe(key));
        }
        expectComma();
        entry.command = static_cast<ResourceId>(parseNumber("the command id"));
        // Options may repeat and combine, and each known word ORs in its flag.
        while (acceptComma()) {
            ScriptToken opt = lex.next();
            static const std::pair<const char*, std::uint16_t> options[] = {
                {"CHAR", AF_CHAR},       {"VIRTUALKEY", AF_VIRTUALKEY}, {"SCANCODE", AF_SCANCODE},
                {"SHIFT", AF_SHIFT},     {"CONTROL", AF_CONTROL},       {"ALT", AF_ALT},
                {"LONEKEY", AF_LONEKEY}, {"SYSCOMMAND", AF_SYSCOMMAND}, {"HELP", AF_HELP}};
            bool known = false;
            for (const auto& [word, flag] : options)
                if (isWord(opt, word)) {
                    entry.flags |= flag;
                    known = true;
                }
            if (!known)
                failAt(opt, "unknown accelerator option " + describe(opt));
        }
        // Only string keys get a default kind. For example "a", 100, CONTROL gets AF_CHAR added,
        // whereas 65, 100, CONTROL fails. A named virtual key needs VIRTUALKEY written out.
        constexpr std::uint16_t keyKinds = AF_CHAR | AF_VIRTUALKEY | AF_SCANCODE;
        if (namedVirtualKey && !(entry.flags & AF_VIRTUALKEY))
            failAt(key, "virtual key " + key.text + " needs the option VIRTUALKEY");
        if (key.kind == ScriptToken::string && !(entry.flags & keyKinds))
            entry.flags |= AF_CHAR;
        if (!(entry.flags & keyKinds))
            failAt(key, "the key " + describe(key) + " needs CHAR, VIRTUALKEY or SCANCODE");
        table.entries.push_back(entry);
    }
    lib.accelerators.emplace(table.id, std::move(table));
}

// ---- Dialog templates ----

void ResourceScriptParser::parseDialogTemplate() {
    // A template is DLGTEMPLATE id, BEGIN, one DIALOG head with its options, then a BEGIN ... END
    // block of CONTROL statements, and finally an END that closes the template.
    unsigned long line = lex.peek().line;
    DialogTemplate dlg;
    dlg.id = parseResourceId("a dialog template id");
    if (lib.dialogs.count(dlg.id))
        lex.fail(line, "dialog template " + std::to_string(dlg.id) + " is defined twice");
    skipLoadOptions();
    expectBegin();
    ScriptToken head = lex.next();
    if (!isWord(head, "DIALOG"))
        failAt(head, "expected DIALOG, found " + describe(head));
    dlg.frame = parseDialogHead();
    // line is set before parseItemOptions runs because its control data errors report item.line.
    dlg.frame.line = head.line;
    parseItemOptions(dlg.frame);
    expectBegin();
    while (!atEnd()) {
        ScriptToken t = lex.next();
        if (!isWord(t, "CONTROL"))
            failAt(t, "expected CONTROL or END, found " + describe(t));
        DialogItem item = parseControl();
        item.line = t.line;
        parseItemOptions(item);
        dlg.items.push_back(std::move(item));
    }
    // This atEnd consumes the END that closes the template, after the controls' own END.
    if (!atEnd())
        failAt(lex.peek(),
               "expected the END of the dialog template, found " + describe(lex.peek()));
    lib.dialogs.emplace(dlg.id, std::move(dlg));
}

// The title, id, x, y, width and height are required. The style and then the frame flags are
// optional, in that order. The numbers go through parseNumber, so coordinates lie between -32768
// and 65535.
DialogItem ResourceScriptParser::parseDialogHead() {
    DialogItem frame;
    frame.windowClass = WC_FRAME;
    frame.text = parseString("the dialog's title");
    expectComma();
    frame.id = static_cast<ResourceId>(parseNumber("the dialog's id"));
    expectComma();
    frame.x = parseNumber("x");
    expectComma();
    frame.y = parseNumber("y");
    expectComma();
    frame.cx = parseNumber("the width");
    expectComma();
    frame.cy = parseNumber("the height");
    if (acceptComma()) {
        frame.style = parseFlags("the frame's style");
        if (acceptComma())
            frame.frameFlags = parseFlags("the frame creation flags");
    }
    return frame;
}

DialogItem ResourceScriptParser::parseControl() {
    DialogItem item;
    item.text = parseString("the control's text");
    expectComma();
    long id = parseNumber("the control's id");
    // parseNumber lets negative values through, so negative control ids are rejected here.
    if (id < 0 || id > 0xffff)
        failAt(lex.peek(), "control id " + std::to_string(id) + " is out of range 0 to 65535");
    item.id = static_cast<ResourceId>(id);
    expectComma();
    item.x = parseNumber("x");
    expectComma();
    item.y = parseNumber("y");
    expectComma();
    item.cx = parseNumber("the width");
    expectComma();
    item.cy = parseNumber("the height");
    expectComma();
    ScriptToken cls = lex.next();
    // The class must be a known WC_ name other than WC_FRAME, which only the DIALOG head may have.
    // The style is optional.
    auto wc = cls.kind == ScriptToken::word ? windowClassNamed(cls.text) : std::nullopt;
    if (!wc)
        failAt(cls, "expected a window class (WC_...), found " + describe(cls));
    if (*wc == WC_FRAME)
        failAt(cls, "a CONTROL cannot be a frame");
    item.windowClass = *wc;
    if (acceptComma())
        item.style = parseFlags("the control's style");
    return item;
}

// PRESPARAMS and CTLDATA may follow an item in any order and any number of times, and each CTLDATA
// appends to the same bytes. Afterwards, slider and spin button data are checked and decoded;
// other classes keep only the raw bytes.
void ResourceScriptParser::parseItemOptions(DialogItem& item) {
    for (;;) {
        if (peekWord("PRESPARAMS")) {
            lex.next();
            parsePresParam(item);
        } else if (peekWord("CTLDATA")) {
            lex.next();
            parseControlData(item);
        } else {
            break;
        }
    }
    const ResourceBytes& data = item.controlData;
    if (data.empty())
        return;
    if (item.windowClass == WC_SLIDER) {
        // For example, CTLDATA 12L, 5, 0, 3, 0 gives 12 bytes: cbSize 12, then increments 5 and 3,
        // with spacing 0 for both scales.
        if (data.size() != 12 || readLittleEndian(data, 0, 4) != 12)
            lex.fail(item.line, "slider control data is cbSize 12 and four 16-bit values");
        SliderData s;
        s.scale1Increments = static_cast<int>(readLittleEndian(data, 4, 2));
        s.scale1Spacing = static_cast<int>(readLittleEndian(data, 6, 2));
        s.scale2Increments = static_cast<int>(readLittleEndian(data, 8, 2));
        s.scale2Spacing = static_cast<int>(readLittleEndian(data, 10, 2));
        item.slider = s;
    } else if (item.windowClass == WC_SPINBUTTON) {
        // The spin button's 24 bytes are six 32-bit values ending in 0. The limits are read as
        // signed, so 0xFFFFFFFFL as a lower limit gives -1.
        if (data.size() != 24 || readLittleEndian(data, 0, 4) != 24 ||
            readLittleEndian(data, 20, 4) != 0)
            lex.fail(item.line, "spin button control data is cbSize 24L, text limit, lower "
                                "limit, upper limit, master id and 0L");
        SpinButtonData s;
        s.textLimit = readLittleEndian(data, 4, 4);
        s.lowerLimit = static_cast<std::int32_t>(readLittleEndian(data, 8, 4));
        s.upperLimit = static_cast<std::int32_t>(readLittleEndian(data, 12, 4));
        s.masterId = readLittleEndian(data, 16, 4);
        item.spinButton = s;
    }
}

// Takes a PP_ name, a comma and one value: a quoted string for PP_FONTNAMESIZE, otherwise a colour
// number. Each parameter may be given at most once per item.
void ResourceScriptParser::parsePresParam(DialogItem& item) {
    ScriptToken name = lex.next();
    auto pp = name.kind == ScriptToken::word ? presParamNamed(name.text) : std::nullopt;
    if (!pp)
        failAt(name, "expected a presentation parameter (PP_...), found " + describe(name));
    expectComma();
    PresentationParameters& p = item.presParams;
    if (*pp == PP_FONTNAMESIZE) {
        if (p.fontNameSize)
            failAt(name, name.text + " is given twice");
        p.fontNameSize = parseString("a font such as \"8.Helv\"");
        return;
    }
    std::optional<RgbColor>* colour = nullptr;
    switch (*pp) {
    case PP_FOREGROUNDCOLOR:
        colour = &p.foreground;
        break;
    case PP_BACKGROUNDCOLOR:
        colour = &p.background;
        break;
    case PP_HILITEFOREGROUNDCOLOR:
        colour = &p.hiliteForeground;
        break;
    case PP_HILITEBACKGROUNDCOLOR:
        colour = &p.hiliteBackground;
        break;
    case PP_DISABLEDFOREGROUNDCOLOR:
        colour = &p.disabledForeground;
        break;
    case PP_DISABLEDBACKGROUNDCOLOR:
        colour = &p.disabledBackground;
        break;
    default:
        // Every parameter not listed above is stored as the border colour.
        colour = &p.border;
        break;
    }
    if (*colour)
        failAt(name, name.text + " is given twice");
    ScriptToken value = lex.next();
    // For example, 0x00FF0000 is accepted, while 0x01000000, a negative number or a string fails.
    if (value.kind != ScriptToken::number || value.value < 0 || value.value > 0xffffff)
        failAt(value, "expected a colour 0x00RRGGBB, found " + describe(value));
    *colour = static_cast<RgbColor>(value.value);
}

// Reads one or more comma-separated numbers in the order written. Each number without L becomes
// two bytes and each with L becomes four. The ranges admit both signed and unsigned forms, so -1
// and 65535 both give ff ff.
void ResourceScriptParser::parseControlData(DialogItem& item) {
    do {
        ScriptToken t = lex.next();
        if (t.kind != ScriptToken::number)
            failAt(t, "expected a number of control data, found " + describe(t));
        if (t.isLong) {
            if (t.value < INT32_MIN || t.value > UINT32_MAX)
                failAt(t, t.text + " does not fit 32 bits");
            appendLittleEndian(item.controlData, static_cast<std::uint32_t>(t.value), 4);
        } else {
            if (t.value < INT16_MIN || t.value > UINT16_MAX)
                failAt(t, t.text + " does not fit 16 bits; write it with an L suffix");
            appendLittleEndian(item.controlData, static_cast<std::uint32_t>(t.value), 2);
        }
    } while (acceptComma());
}

// ---- Strings and files ----

void ResourceScriptParser::parseStringTable() {
    // The table has no id of its own. Each entry is an id, an optional comma and a string. Entries
    // from several STRINGTABLE statements share one id space.
    skipLoadOptions();
    expectBegin();
    while (!atEnd()) {
        unsigned long line = lex.peek().line;
        ResourceId id = parseResourceId("a string id");
        acceptComma();
        IString text = parseString("the string");
        if (!lib.strings.emplace(id, std::move(text)).second)
            lex.fail(line, "string " + std::to_string(id) + " is defined twice");
    }
}

void ResourceScriptParser::parseAsset(std::map<ResourceId, ResourceBytes>& table,
                                      const char* kind) {
    // The file name may be a bare word, which the lexer lets contain '.' and '-', or a quoted
    // string. With an empty loader, the first asset fails as not found.
    unsigned long line = lex.peek().line;
    ResourceId id = parseResourceId(kind);
    if (table.count(id))
        lex.fail(line, std::string(kind) + " " + std::to_string(id) + " is defined twice");
    skipLoadOptions();
    ScriptToken file = lex.next();
    if (file.kind != ScriptToken::word && file.kind != ScriptToken::string)
        failAt(file, "expected a file name, found " + describe(file));
    std::optional<ResourceBytes> bytes = loadAsset ? loadAsset(file.text) : std::nullopt;
    if (!bytes)
        failAt(file, std::string(kind) + " file \"" + file.text + "\" not found");
    table.emplace(id, std::move(*bytes));
}

// ---- Small pieces ----

ResourceId ResourceScriptParser::parseResourceId(const char* what) {
    // Resource ids run from 1 to 65535, so 0 is never a resource id.
    ScriptToken t = lex.next();
    if (t.kind != ScriptToken::number)
        failAt(t, std::string("expected ") + what + ", found " + describe(t));
    if (t.value < 1 || t.value > 0xffff)
        failAt(t, "resource id " + t.text + " is out of range 1 to 65535");
    return static_cast<ResourceId>(t.value);
}

void ResourceScriptParser::skipLoadOptions() {
    // Skips any of these load option words, in any order and repeated, and keeps none of them. The
    // outer loop repeats until a pass skips nothing.
    static const char* const options[] = {"PRELOAD",  "LOADONCALL",  "FIXED",
                                          "MOVEABLE", "DISCARDABLE", "SEGALIGN"};
    for (;;) {
        bool skipped = false;
        for (const char* o : options)
            if (peekWord(o)) {
                lex.next();
                skipped = true;
            }
        if (!skipped)
            return;
    }
}

void ResourceScriptParser::expectBegin() {
    ScriptToken t = lex.next();
    if (!isWord(t, "BEGIN") && t.kind != ScriptToken::openBrace)
        failAt(t, "expected BEGIN, found " + describe(t));
}

// Consumes END or '}' when it is next and returns true; otherwise it leaves the token for the
// caller. Reaching the end of the text inside a block fails, so every loop built on atEnd
// terminates.
bool ResourceScriptParser::atEnd() {
    const ScriptToken& t = lex.peek();
    if (isWord(t, "END") || t.kind == ScriptToken::closeBrace) {
        lex.next();
        return true;
    }
    if (t.kind == ScriptToken::end)
        failAt(t, "END is missing at the end of the script");
    return false;
}

void ResourceScriptParser::expectComma() {
    ScriptToken t = lex.next();
    if (t.kind != ScriptToken::comma)
        failAt(t, "expected ',', found " + describe(t));
}

bool ResourceScriptParser::acceptComma() {
    if (lex.peek().kind != ScriptToken::comma)
        return false;
    lex.next();
    return true;
}

// Accepts -32768 to 65535, the range of a 16-bit value whether signed or unsigned, and returns it
// as long.
long ResourceScriptParser::parseNumber(const char* what) {
    ScriptToken t = lex.next();
    if (t.kind != ScriptToken::number)
        failAt(t, std::string("expected ") + what + ", found " + describe(t));
    if (t.value < -32768 || t.value > 0xffff)
        failAt(t, std::string(what) + " " + t.text + " is out of range");
    return static_cast<long>(t.value);
}

// Reads one or more terms joined by '|', each a non-negative number or a known style name, and ORs
// them together. Numbers here come straight from the lexer, so they are not limited to
// parseNumber's range. The comma operator in the loop condition consumes the bar only when one is
// next.
StyleFlags ResourceScriptParser::parseFlags(const char* what) {
    StyleFlags flags = 0;
    do {
        ScriptToken t = lex.next();
        if (t.kind == ScriptToken::number) {
            if (t.value < 0)
                failAt(t, std::string("a negative number in ") + what);
            flags |= static_cast<StyleFlags>(t.value);
        } else if (auto v = t.kind == ScriptToken::word ? styleFlagNamed(t.text) : std::nullopt) {
            flags |= *v;
        } else if (t.kind == ScriptToken::word) {
            failAt(t, "unknown name " + describe(t) + " in " + what);
        } else {
            failAt(t, std::string("expected ") + what + ", found " + describe(t));
        }
    } while (lex.peek().kind == ScriptToken::bar && (lex.next(), true));
    return flags;
}

IString ResourceScriptParser::parseString(const char* what) {
    ScriptToken t = lex.next();
    if (t.kind != ScriptToken::string)
        failAt(t, std::string("expected ") + what + " in quotes, found " + describe(t));
    // The text is the lexer's result after escapes and doubled quotes, with no '~' or tab markers
    // removed.
    return IString(t.text);
}

bool ResourceScriptParser::peekWord(const char* word) {
    return isWord(lex.peek(), word);
}
