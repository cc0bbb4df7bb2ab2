#pragma once
// The contents of a profile file and its text form:
//
//     ; a comment
//     [ZELTOR Main Window]
//     x1 = -4
//     load directory = "/home/ann/pictures/"
//     "a \"quoted\" key" = "tab\there, byte \xFF"
//
// An application is a section, a key a line. A number is a 4-byte signed
// integer; a string is quoted, with \\ \" \n \r \t and \xHH escapes, so any
// bytes survive (valid UTF-8 is written as it stands). Names that would be
// ambiguous bare are quoted the same way. A comment runs from ';' or '#' at
// the start of a line or after a value to its end. Lines may end in LF or
// CR LF. Comments, blank lines and the lines of untouched keys are written
// back byte for byte as they were read, line ends and a leading byte order
// mark included; a new line ends as the file's first line does.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

// A number's decimal digits, the same under every locale.
std::string decimal(long long number);

struct Value {
    enum Type { integer, string };
    Type type = string;
    std::int32_t number = 0;
    std::string text;

    static Value ofInteger(std::int32_t n) { return {integer, n, {}}; }
    static Value ofString(std::string s) { return {string, 0, std::move(s)}; }
    // The bytes the platform hands out: a string's characters, or the
    // integer's four bytes, least significant first.
    std::string bytes() const;
    bool operator==(const Value&) const = default;
};

class ProfileData {
public:
    // Throws IAccessError "<fileName>, line <n>: <problem>" for text that is
    // not a profile.
    static ProfileData parse(std::string_view text, const std::string& fileName);
    std::string serialize() const;

    bool containsApplication(const std::string& app) const;
    // Null when the key is absent.
    const Value* find(const std::string& app, const std::string& key) const;
    // Adds the key (and its application) or replaces its value.
    void set(const std::string& app, const std::string& key, const Value& value);
    // Removes the key, and its application when no key is left. Returns
    // whether the key was there.
    bool erase(const std::string& app, const std::string& key);

private:
    struct Line {
        std::string raw;    // as read, or as written after a change
        std::string ending; // what ended it: CRs and LF, or only CRs or nothing at the end
        bool entry = false;
        std::string key;
        Value value;
    };
    struct Section {
        std::string name;
        Line header;
        std::vector<Line> lines;
        std::map<std::string, std::size_t> keys; // key -> index in lines
        void reindex();
    };

    Section* section(const std::string& app);
    const Section* section(const std::string& app) const;

    bool byteOrderMark = false;
    std::string newline = "\n"; // for lines that the file did not end
    std::vector<Line> preamble; // comments and blanks before the first section
    std::vector<Section> sections;
    std::map<std::string, std::size_t> index; // application -> index in sections
};

} // namespace platform::profile
