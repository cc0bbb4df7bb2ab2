/*
 * Parses, edits and writes the profile's text while keeping every line as it was read. parse
 * splits the text into a preamble and sections of Lines, each keeping its raw text and line
 * ending, and indexes applications and keys by position. serialize writes the Lines back, so text
 * that was not edited comes out byte for byte. set and erase change Lines in place, rewriting only
 * the entry they touch, in a form that parse reads back to the same name and value. They then
 * rebuild the position indexes that the edit shifted.
 */
#include "platform/profile/profiledata.h"

#include "platform/base/iexception.h"

#include <charconv>
#include <limits>

namespace platform::profile {

std::string decimal(long long number) {
    // 24 characters hold any long long with its sign, so the result code can go unchecked.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, end);
}

namespace {

// Only space and tab are blanks here; carriage returns are split off by parse.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view s, std::size_t pos) {
    while (pos < s.size() && isBlank(s[pos]))
        ++pos;
    return pos;
}

std::string_view trim(std::string_view s) {
    std::size_t b = skipBlanks(s, 0);
    std::size_t e = s.size();
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Length of the valid UTF-8 sequence of a non-ASCII character at s[pos], or 0.
std::size_t utf8Length(std::string_view s, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    std::size_t n;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string gives 0.
    if (pos + n > s.size())
        return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return overlong || surrogate || cp > 0x10FFFF ? 0 : n;
}

// Builds a double-quoted literal that LineReader::quoted reads back to s. It uses five named
// escapes, keeps valid UTF-8 as it is, and writes other control or high bytes as \xHH. Example: a
// lone 0xFF byte becomes \xFF.
std::string quote(std::string_view s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        // Only a complete valid sequence is copied; a stray high byte falls through to the \x
        // form.
        if (c >= 0x80) {
            if (std::size_t n = utf8Length(s, i)) {
                out.append(s.substr(i, n));
                i += n - 1;
                continue;
            }
        }
        if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// A name is written bare when reading it back bare gives the same name.
std::string formatName(std::string_view name) {
    // A name needs quotes when it is empty or has edge blanks that trim would drop. It also needs
    // them for a character the parser treats specially or one outside printable ASCII.
    bool bare = !name.empty() && !isBlank(name.front()) && !isBlank(name.back());
    for (char c : name)
        if (c < 0x20 || c > 0x7E || std::string_view("\"\\=[];#").find(c) != std::string_view::npos)
            bare = false;
    return bare ? std::string(name) : quote(name);
}

// Integers are written bare in decimal and strings always quoted, matching the two forms value()
// accepts.
std::string formatEntry(const std::string& key, const Value& value) {
    return formatName(key) + " = " +
           (value.type == Value::integer ? decimal(value.number) : quote(value.text));
}

std::string formatHeader(const std::string& name) {
    std::string header = "[";
    header.append(formatName(name)).append("]");
    return header;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one line of the file; every problem is reported with its line.
class LineReader {
public:
    // line views the parsed text and fileName is held by reference, so both must outlive the
    // reader, as they do within parse.
    LineReader(std::string_view l, const std::string& file, std::size_t number)
        : line(l), fileName(file), lineNumber(number) {}

    [[noreturn]] void fail(const std::string& problem) const {
        throw IAccessError((fileName + ", line " + decimal(lineNumber) + ": " + problem).c_str(), 0,
                           IException::recoverable);
    }

    // The quoted text that starts at pos; pos then stands behind it.
    std::string quoted(std::size_t& pos) const {
        // Expects pos on the opening quote. \\, \", \n, \r, \t and \xHH are the only escapes; any
        // other escape, or a backslash ending the line, fails.
        std::string out;
        for (++pos; pos < line.size(); ++pos) {
            char c = line[pos];
            if (c == '"') {
                ++pos;
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (++pos == line.size())
                break;
            switch (line[pos]) {
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Both digit positions are bounds-checked, so "\x4" at the end of a line fails
                // instead of reading past it.
                int hi = pos + 1 < line.size() ? hexDigit(line[pos + 1]) : -1;
                int lo = pos + 2 < line.size() ? hexDigit(line[pos + 2]) : -1;
                if (hi < 0 || lo < 0)
                    fail("\\x needs two hexadecimal digits");
                out += static_cast<char>(hi * 16 + lo);
                // Leaves pos on the second digit; the loop's increment steps past it.
                pos += 2;
                break;
            }
            default:
                fail(std::string("unknown escape \\") + line[pos]);
            }
        }
        fail("string without its closing quote");
    }

    // Only blanks or a comment may follow.
    void expectEnd(std::size_t pos, const char* after) const {
        pos = skipBlanks(line, pos);
        // ';' and '#' begin a trailing comment.
        if (pos != line.size() && line[pos] != ';' && line[pos] != '#')
            fail(std::string("unexpected text after ") + after);
    }

    std::string sectionName() const {
        // Starts after the '['. A bare name runs to the first ']' and is trimmed, so "[ a b ]"
        // gives "a b" and a bare name cannot contain ']'.
        std::size_t pos = skipBlanks(line, 1);
        std::string name;
        if (pos < line.size() && line[pos] == '"') {
            name = quoted(pos);
            pos = skipBlanks(line, pos);
            if (pos == line.size() || line[pos] != ']')
                fail("missing ']'");
        } else {
            std::size_t close = line.find(']', pos);
            if (close == std::string_view::npos)
                fail("missing ']'");
            name = std::string(trim(line.substr(pos, close - pos)));
            pos = close;
        }
        if (name.empty())
            fail("empty application name");
        // Both branches leave pos on the ']'.
        expectEnd(pos + 1, "']'");
        return name;
    }

    std::string key(std::size_t& pos) const {
        std::string name;
        pos = skipBlanks(line, 0);
        // parse calls this only for a line with a non-blank character, so line[pos] exists.
        if (line[pos] == '"') {
            name = quoted(pos);
            pos = skipBlanks(line, pos);
            if (pos == line.size() || line[pos] != '=')
                fail("missing '=' after the key");
        } else {
            // A bare key is everything before the first '=', trimmed, so it cannot contain '='.
            std::size_t eq = line.find('=');
            if (eq == std::string_view::npos)
                fail("missing '=' after the key");
            name = std::string(trim(line.substr(pos, eq - pos)));
            pos = eq;
        }
        if (name.empty())
            fail("empty key name");
        ++pos;
        return name;
    }

    Value value(std::size_t pos) const {
        pos = skipBlanks(line, pos);
        // A value is required: an empty value, or one starting with a comment, fails.
        if (pos == line.size() || line[pos] == ';' || line[pos] == '#')
            fail("missing value: a number or a quoted string");
        if (line[pos] == '"') {
            std::string text = quoted(pos);
            expectEnd(pos, "the closing quote");
            return Value::ofString(std::move(text));
        }
        // The number runs up to the first blank or comment character.
        std::size_t end = pos;
        while (end < line.size() && !isBlank(line[end]) && line[end] != ';' && line[end] != '#')
            ++end;
        std::string_view number = line.substr(pos, end - pos);
        // number is not empty here. One '+' is removed because from_chars does not take it, so "+"
        // alone and "++5" still fail.
        if (number.front() == '+')
            number.remove_prefix(1);
        std::int32_t n = 0;
        auto [last, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // Trailing characters, as in "12abc", become invalid_argument. "2147483648" fails as out
        // of range.
        if (ec == std::errc() && last != number.data() + number.size())
            ec = std::errc::invalid_argument;
        if (ec == std::errc::result_out_of_range)
            fail("the number does not fit in 4 bytes: " + std::string(number));
        if (ec != std::errc())
            fail("the value is neither a number nor a quoted string");
        expectEnd(end, "the number");
        return Value::ofInteger(n);
    }

private:
    std::string_view line;
    const std::string& fileName;
    std::size_t lineNumber;
};

} // namespace

// An integer becomes four bytes, least significant first: 258 gives 02 01 00 00.
std::string Value::bytes() const {
    if (type == string)
        return text;
    auto u = static_cast<std::uint32_t>(number);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

// Rebuilds the key-to-position map; needed after any insertion or removal shifts later lines.
void ProfileData::Section::reindex() {
    keys.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].entry)
            keys[lines[i].key] = i;
}

ProfileData ProfileData::parse(std::string_view text, const std::string& fileName) {
    ProfileData data;
    // A UTF-8 byte order mark is removed before parsing and restored by serialize.
    if (text.starts_with("\xEF\xBB\xBF")) {
        data.byteOrderMark = true;
        text.remove_prefix(3);
    }
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        std::size_t content = line.size();
        // All trailing '\r' go into ending, so "a\r\n" gives content "a" and ending "\r\n".
        while (content > 0 && line[content - 1] == '\r')
            --content;
        std::string ending(line.substr(content));
        if (nl != std::string_view::npos)
            ending += '\n';
        // The first line's ending becomes the line end for lines the code adds. If the first line
        // has no '\n', newline keeps whatever it held.
        if (lineNumber == 1 && ending.ends_with('\n'))
            data.newline = ending;
        line = line.substr(0, content);

        LineReader reader(line, fileName, lineNumber);
        std::size_t first = skipBlanks(line, 0);
        // A blank line is treated like a comment.
        char lead = first < line.size() ? line[first] : ';';
        if (lead == ';' || lead == '#') {
            (data.sections.empty() ? data.preamble : data.sections.back().lines)
                .push_back(Line{std::string(line), std::move(ending), false, {}, {}});
        } else if (lead == '[') {
            std::string name = reader.sectionName();
            // A repeated application or key is an error, never merged.
            if (data.index.contains(name))
                reader.fail("application \"" + name + "\" appears twice");
            data.index[name] = data.sections.size();
            data.sections.push_back(
                Section{name, Line{std::string(line), std::move(ending), false, {}, {}}, {}, {}});
        } else {
            if (data.sections.empty())
                reader.fail("key outside of an [application] section");
            std::size_t pos = 0;
            std::string key = reader.key(pos);
            Section& s = data.sections.back();
            if (s.keys.contains(key))
                reader.fail("key \"" + key + "\" appears twice in [" + s.name + "]");
            // The key is indexed before its value is parsed; a bad value throws and discards the
            // whole parse anyway.
            s.keys[key] = s.lines.size();
            Value value = reader.value(pos);
            s.lines.push_back(Line{std::string(line), std::move(ending), true, key, value});
        }
    }
    return data;
}

std::string ProfileData::serialize() const {
    std::string out = byteOrderMark ? "\xEF\xBB\xBF" : "";
    // The file's last line may lack its line end; it gets one only when
    // another line follows it.
    bool open = false;
    // Only the file's last line can lack a '\n'. When an added line follows it, newline is written
    // first: "[x]\nk = 1" plus a new section keeps "k = 1" on a line of its own.
    auto put = [&](const Line& line) {
        if (open)
            out.append(newline);
        out.append(line.raw).append(line.ending);
        open = !line.ending.ends_with('\n');
    };
    for (const auto& line : preamble)
        put(line);
    for (const auto& s : sections) {
        put(s.header);
        for (const auto& line : s.lines)
            put(line);
    }
    return out;
}

ProfileData::Section* ProfileData::section(const std::string& app) {
    auto it = index.find(app);
    // Points into sections, so any change that adds or removes a section invalidates it.
    return it == index.end() ? nullptr : &sections[it->second];
}

const ProfileData::Section* ProfileData::section(const std::string& app) const {
    auto it = index.find(app);
    return it == index.end() ? nullptr : &sections[it->second];
}

bool ProfileData::containsApplication(const std::string& app) const {
    return section(app) != nullptr;
}

const Value* ProfileData::find(const std::string& app, const std::string& key) const {
    const Section* s = section(app);
    if (!s)
        return nullptr;
    auto it = s->keys.find(key);
    // Points into the section's lines, which set and erase may move.
    return it == s->keys.end() ? nullptr : &s->lines[it->second].value;
}

void ProfileData::set(const std::string& app, const std::string& key, const Value& value) {
    Section* s = section(app);
    if (!s) {
        // A new application goes at the end. A blank line goes before it unless the text is empty
        // or its last line is already blank.
        auto& before = sections.empty() ? preamble : sections.back().lines;
        bool separate = !before.empty() || !sections.empty();
        if (separate &&
            !trim(before.empty() ? sections.back().header.raw : before.back().raw).empty())
            before.push_back(Line{"", newline, false, {}, {}});
        index[app] = sections.size();
        // formatHeader makes the header parse back to exactly this name.
        sections.push_back(Section{app, Line{formatHeader(app), newline, false, {}, {}}, {}, {}});
        s = &sections.back();
    }
    auto it = s->keys.find(key);
    if (it != s->keys.end()) {
        Line& line = s->lines[it->second];
        // An equal value leaves the raw line alone, keeping its spacing and trailing comment.
        if (!(line.value == value)) {
            line.value = value;
            line.raw = formatEntry(key, value);
        }
        return;
    }
    // A new key goes right after the section's last entry, so comments and blanks after the
    // entries stay last. In a section without entries it goes first.
    std::size_t at = 0;
    for (std::size_t i = 0; i < s->lines.size(); ++i)
        if (s->lines[i].entry)
            at = i + 1;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at),
                    Line{formatEntry(key, value), newline, true, key, value});
    s->reindex();
}

bool ProfileData::erase(const std::string& app, const std::string& key) {
    Section* s = section(app);
    if (!s || !s->keys.contains(key))
        return false;
    s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(s->keys[key]));
    s->reindex();
    if (!s->keys.empty())
        return true;

    // The application goes; its comments stay where they stood.
    std::size_t i = index[app];
    auto& before = i == 0 ? preamble : sections[i - 1].lines;
    for (auto& line : s->lines)
        before.push_back(std::move(line));
    sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
    // Every later section moves down one position, so the whole application index is rebuilt.
    index.clear();
    for (std::size_t j = 0; j < sections.size(); ++j)
        index[sections[j].name] = j;
    return true;
}

} // namespace platform::profile
