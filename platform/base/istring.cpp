/*
 * Implements IString over a std::string, translating the class's 1-based positions to the string's
 * 0-based ones in each method. Numbers become text through to_chars and text becomes numbers
 * through readDecimal, so neither depends on the process locale. d2c, asInt and asUnsigned share
 * readDecimal and differ only in how they map its sign, magnitude and overflow onto their result.
 */
#include "platform/base/istring.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

// Every conversion here is the C locale's, whatever locale the process runs
// under: the application object sets it from the environment, and under
// de_DE printf would write "36,87" and strtod stop at the ".".
namespace {
template <typename T> std::string decimal(T n) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, end);
}

// What strtol and strtoul read in base 10: white space, an optional sign and
// the digits up to the first other character. A value beyond the range
// gives the limit on that side; strtoul negates a "-" number as unsigned.
struct DecimalText {
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
};
DecimalText readDecimal(const std::string& s) {
    DecimalText d;
    std::size_t i = s.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return d;
    if (s[i] == '+' || s[i] == '-')
        d.negative = s[i++] == '-';
    const char* begin = s.data() + i;
    const char* end = s.data() + s.size();
    // from_chars takes no sign and no blank: exactly the digits that follow.
    if (begin == end || *begin < '0' || *begin > '9')
        return DecimalText{};
    auto [last, ec] = std::from_chars(begin, end, d.magnitude);
    // On out-of-range from_chars leaves magnitude untouched, so the overflow flag alone tells the
    // callers to clamp.
    d.overflow = ec == std::errc::result_out_of_range;
    return d;
}
} // namespace

IString::IString(const char* text) : s(text ? text : "") {}
IString::IString(const char* text, std::size_t length) : s(text ? text : "", text ? length : 0) {}
IString::IString(int n) : s(decimal(n)) {}
IString::IString(unsigned n) : s(decimal(n)) {}
IString::IString(long n) : s(decimal(n)) {}
IString::IString(unsigned long n) : s(decimal(n)) {}
IString::IString(long long n) : s(decimal(n)) {}
IString::IString(unsigned long long n) : s(decimal(n)) {}

IString::IString(double d) {
    char buffer[64];
    // Fifteen significant digits in general format: 0.1 prints as 0.1 and 1e20 as 1e+20.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 15);
    s.assign(buffer, end);
}

char& IString::operator[](std::size_t index1) {
    // Position 0 wraps to the largest size_t, so at() throws std::out_of_range for it as for any
    // position past the end.
    return s.at(index1 - 1);
}
char IString::operator[](std::size_t index1) const {
    return s.at(index1 - 1);
}

IString& IString::operator+=(const IString& other) {
    s += other.s;
    return *this;
}
IString operator+(const IString& a, const IString& b) {
    return IString(a.s + b.s);
}
IString operator+(const IString& a, const char* b) {
    return IString(a.s + (b ? b : ""));
}
IString operator+(const char* a, const IString& b) {
    return IString((a ? a : "") + b.s);
}

std::size_t IString::indexOf(const IString& what, std::size_t startPos) const {
    if (startPos == 0)
        startPos = 1;
    // In "abcabc", indexOf("c", 4) searches from offset 3, finds offset 5 and returns 6.
    auto pos = s.find(what.s, startPos - 1);
    return pos == std::string::npos ? 0 : pos + 1;
}
std::size_t IString::indexOf(char c, std::size_t startPos) const {
    return indexOf(IString(c), startPos);
}
std::size_t IString::lastIndexOf(char c) const {
    auto pos = s.rfind(c);
    return pos == std::string::npos ? 0 : pos + 1;
}

IString IString::subString(std::size_t startPos) const {
    if (startPos == 0)
        startPos = 1;
    if (startPos > s.size())
        return IString();
    return IString(s.substr(startPos - 1));
}
IString IString::subString(std::size_t startPos, std::size_t length, char pad) const {
    if (startPos == 0)
        startPos = 1;
    // Pads on the right to exactly length: "abc".subString(2, 4, '*') is "bc**", and a start past
    // the end gives all padding.
    std::string out = startPos > s.size() ? std::string() : s.substr(startPos - 1, length);
    out.resize(length, pad);
    return IString(std::move(out));
}

IString& IString::insert(const IString& text, std::size_t index, char pad) {
    // "ab".insert("X", 4, '.') pads to "ab.." before inserting, giving "ab..X".
    if (index > s.size())
        s.resize(index, pad);
    s.insert(index, text.s);
    return *this;
}

IString& IString::stripLeading(char c) {
    s.erase(0, std::min(s.find_first_not_of(c), s.size()));
    return *this;
}
IString& IString::stripTrailing(char c) {
    auto last = s.find_last_not_of(c);
    s.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}
IString& IString::strip(char c) {
    return stripLeading(c).stripTrailing(c);
}
IString& IString::strip() {
    return strip(' ');
}

IString& IString::change(const IString& from, const IString& to) {
    if (from.s.empty())
        return *this;
    std::string out;
    std::size_t pos = 0;
    // Matches are found left to right without overlap in the original text, so replacement text is
    // never searched: "aaa" with "aa" changed to "b" gives "ba".
    for (auto hit = s.find(from.s); hit != std::string::npos; hit = s.find(from.s, pos)) {
        out.append(s, pos, hit - pos).append(to.s);
        pos = hit + from.s.size();
    }
    out.append(s, pos);
    s = std::move(out);
    return *this;
}

IString& IString::rightJustify(std::size_t length, char pad) {
    // A longer text loses its leftmost characters: "12345" justified to 3 is "345", and "7" with
    // pad '0' becomes "007".
    if (s.size() > length)
        s.erase(0, s.size() - length);
    else
        s.insert(0, length - s.size(), pad);
    return *this;
}
IString& IString::leftJustify(std::size_t length, char pad) {
    s.resize(length, pad);
    return *this;
}

IString& IString::d2c() {
    const DecimalText d = readDecimal(s);
    // Overflow gives all ones, and a negative number wraps as unsigned, so "-1" becomes eight 0xFF
    // bytes where unsigned long long is 64 bits.
    unsigned long long n = d.overflow   ? std::numeric_limits<unsigned long long>::max()
                           : d.negative ? 0 - d.magnitude
                                        : d.magnitude;
    std::string bytes;
    // Runs at least once, so 0 or text with no number gives a single zero byte; 258 gives bytes
    // 0x01 0x02.
    do {
        bytes.insert(bytes.begin(), static_cast<char>(n & 0xFF));
        n >>= 8;
    } while (n != 0);
    s = std::move(bytes);
    return *this;
}

IString& IString::c2x() {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(s.size() * 2);
    // Reading each byte as unsigned keeps bytes at or above 0x80 in range for the table: 0xC3
    // becomes "C3".
    for (unsigned char c : s) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    s = std::move(hex);
    return *this;
}

long IString::asInt() const {
    using Limits = std::numeric_limits<long>;
    const DecimalText d = readDecimal(s);
    // The negative limit is one larger, the magnitude of LONG_MIN; that value is returned directly
    // because negating it as long would overflow.
    const auto limit = static_cast<unsigned long long>(Limits::max()) + (d.negative ? 1 : 0);
    if (d.overflow || d.magnitude > limit)
        return d.negative ? Limits::min() : Limits::max();
    if (d.negative)
        return d.magnitude == limit ? Limits::min() : -static_cast<long>(d.magnitude);
    return static_cast<long>(d.magnitude);
}
unsigned long IString::asUnsigned() const {
    const DecimalText d = readDecimal(s);
    if (d.overflow || d.magnitude > std::numeric_limits<unsigned long>::max())
        return std::numeric_limits<unsigned long>::max();
    const auto n = static_cast<unsigned long>(d.magnitude);
    // As with strtoul, "-1" wraps to the largest unsigned long; any overflow, of either sign,
    // gives the maximum.
    return d.negative ? 0 - n : n;
}
Boolean IString::isDigits() const {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
