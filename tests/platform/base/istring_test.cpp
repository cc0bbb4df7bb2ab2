/*
 * Tests IString conversions and editing: numbers to text and back, positions that count from one,
 * insertion, stripping, replacing and justifying. Reading numbers follows strtol and strtoul in
 * the C locale. Doubles are formatted with fifteen significant digits and a point, whatever the
 * locale.
 */
#include "platform/base/istring.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

TEST(IString, ErrorCodeTextIsEightUpperCaseHexDigits) {
    struct Case {
        unsigned long code;
        const char* text;
    } cases[] = {
        {0, "00000000"}, {0x1F, "0000001F"}, {0x2064, "00002064"}, {0xDEADBEEF, "DEADBEEF"}};
    for (const auto& c : cases) {
        // d2c and c2x give the code's hex digits, and rightJustify pads them with zeros to eight,
        // so 0x1F becomes 1F and then 0000001F.
        IString text = IString(c.code).d2c().c2x().rightJustify(8, '0');
        EXPECT_EQ(text, IString(c.text)) << c.code;
    }
}

// These hold under every locale the process runs in: the test stages run
// them again under de_DE and fr_FR, whose decimal point is ",".
TEST(IString, DoubleUsesFifteenSignificantDigitsAndAPoint) {
    // Values cast from float keep the float's rounding, which fifteen digits expose. Very small or
    // very large values switch to exponent form as %.15g does, so 1e-7 gives 1e-07.
    const std::pair<double, const char*> cases[] = {
        {45.0, "45"},
        {static_cast<double>(36.8698959350586f), "36.8698959350586"},
        {0.0, "0"},
        {-2.5, "-2.5"},
        {static_cast<double>(0.00573015119880438f), "0.00573015119880438"},
        {1e-7, "1e-07"},
        {123456789012345678.0, "1.23456789012346e+17"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(IString(value), IString(text)) << text;
}

TEST(IString, NumbersAreReadAsStrtolReadsThemInTheCLocale) {
    // Leading blanks and a sign are accepted, and reading stops at the first non-digit, so 1,234
    // gives 1. Text with no digits gives 0, and overflow saturates at LONG_MAX or LONG_MIN.
    const std::pair<const char*, long> signedCases[] = {
        {"640", 640},
        {"  \t-42x", -42},
        {"+7", 7},
        {"", 0},
        {"x12", 0},
        {"- 5", 0},
        {"1.234", 1},
        {"1,234", 1},
        {"99999999999999999999", LONG_MAX},
        {"-99999999999999999999", LONG_MIN},
    };
    for (const auto& [text, value] : signedCases)
        EXPECT_EQ(IString(text).asInt(), value) << text;
    // As with strtoul, -1 wraps to ULONG_MAX and overflow saturates there.
    const std::pair<const char*, unsigned long> unsignedCases[] = {
        {"4294967295", 4294967295UL},
        {" 12", 12},
        {"-1", ULONG_MAX},
        {"99999999999999999999", ULONG_MAX},
    };
    for (const auto& [text, value] : unsignedCases)
        EXPECT_EQ(IString(text).asUnsigned(), value) << text;
    EXPECT_EQ(IString(-1234567L), IString("-1234567"));
    EXPECT_EQ(IString(1234567UL), IString("1234567"));
}

TEST(IString, PositionsCountFromOne) {
    IString s("a.b.c");
    // Positions start at 1, and 0 means not found.
    EXPECT_EQ(s.indexOf('.'), 2u);
    EXPECT_EQ(s.lastIndexOf('.'), 4u);
    EXPECT_EQ(s.indexOf('x'), 0u);
    EXPECT_EQ(s.subString(3), IString("b.c"));
    EXPECT_EQ(s.subString(3, 2), IString("b."));
    EXPECT_EQ(s[1], 'a');
}

TEST(IString, InsertBehindPosition) {
    IString s("1234567");
    // insert puts the text after the given position, so position 0 puts it in front.
    s.insert(",", 1);
    EXPECT_EQ(s, IString("1,234567"));
    s.insert(",", 0);
    EXPECT_EQ(s, IString(",1,234567"));
}

TEST(IString, StripAndChange) {
    EXPECT_EQ(IString(",,12,,").strip(','), IString("12"));
    EXPECT_EQ(IString(",,,").strip(','), IString(""));
    EXPECT_EQ(IString("~~1  640x480").stripLeading('~'), IString("1  640x480"));
    EXPECT_EQ(IString("36.870").change(".", ","), IString("36,870"));
}

TEST(IString, Justify) {
    EXPECT_EQ(IString("abc").rightJustify(5, '0'), IString("00abc"));
    // Justifying to a narrower width keeps the rightmost characters.
    EXPECT_EQ(IString("abcdef").rightJustify(4), IString("cdef"));
    EXPECT_EQ(IString("ab").leftJustify(4, '0'), IString("ab00"));
}
