#include "platform/base/istring.h"

#include <gtest/gtest.h>

TEST(IString, ErrorCodeTextIsEightUpperCaseHexDigits) {
    struct Case {
        unsigned long code;
        const char* text;
    } cases[] = {{0, "00000000"}, {0x1F, "0000001F"}, {0x2064, "00002064"},
                 {0xDEADBEEF, "DEADBEEF"}};
    for (const auto& c : cases) {
        IString text = IString(c.code).d2c().c2x().rightJustify(8, '0');
        EXPECT_EQ(text, IString(c.text)) << c.code;
    }
}

TEST(IString, DoubleUsesFifteenSignificantDigits) {
    EXPECT_EQ(IString(45.0), IString("45"));
    EXPECT_EQ(IString(static_cast<double>(36.8698959350586f)), IString("36.8698959350586"));
    EXPECT_EQ(IString(0.0), IString("0"));
}

TEST(IString, PositionsCountFromOne) {
    IString s("a.b.c");
    EXPECT_EQ(s.indexOf('.'), 2u);
    EXPECT_EQ(s.lastIndexOf('.'), 4u);
    EXPECT_EQ(s.indexOf('x'), 0u);
    EXPECT_EQ(s.subString(3), IString("b.c"));
    EXPECT_EQ(s.subString(3, 2), IString("b."));
    EXPECT_EQ(s[1], 'a');
}

TEST(IString, InsertBehindPosition) {
    IString s("1234567");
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
    EXPECT_EQ(IString("abcdef").rightJustify(4), IString("cdef"));
    EXPECT_EQ(IString("ab").leftJustify(4, '0'), IString("ab00"));
}
