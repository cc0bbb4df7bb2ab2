/*
 * Tests parsing an IString with operator>> into fields, literal patterns and skipWord. A pattern
 * cuts the text at its first occurrence after the current position. The fields before a pattern
 * share their part word by word, and the last of them takes the remainder. Fields with nothing
 * left to take come out empty.
 */
#include "platform/base/istringparser.h"

#include <gtest/gtest.h>

TEST(IStringParser, PresetLabelGivesWidthAndHeight) {
    struct Case {
        const char* label;
        const char* width;
        const char* height;
    } cases[] = {
        {"~1  640x480", "640", "480"},
        {"~3  1024x768", "1024", "768"},
        {"~1  640", "640", ""},
        {"640x480", "", "480"},
        {"", "", ""},
        {"~1  6x4x2", "6", "4x2"},
        {"x12", "", "12"}, // cut at the first "x", searched from the start
    };
    for (const auto& c : cases) {
        // Starting both fields at "stale" shows that each field is overwritten, even when the
        // result is empty.
        IString width("stale"), height("stale");
        // skipWord drops the leading word. Text up to the first x goes to width and the rest to
        // height, and with no x the width takes everything.
        IString(c.label) >> IStringParser::skipWord >> width >> "x" >> height;
        EXPECT_EQ(width, IString(c.width)) << c.label;
        EXPECT_EQ(height, IString(c.height)) << c.label;
    }
}

TEST(IStringParser, FieldsShareTheirPartByWords) {
    IString a, b, c;
    IString("  one two   three ") >> a >> b;
    EXPECT_EQ(a, IString("one"));
    EXPECT_EQ(b, IString("two   three ")); // the rest, its inner and trailing blanks kept

    IString("  alone  ") >> a; // a field alone takes its part exactly
    EXPECT_EQ(a, IString("  alone  "));

    IString("one") >> a >> b >> c;
    EXPECT_EQ(a, IString("one"));
    EXPECT_EQ(b, IString(""));
    EXPECT_EQ(c, IString(""));
}

TEST(IStringParser, PatternsCutFromWhereTheParseStands) {
    IString key, value, rest;
    IString("a=b=c") >> key >> "=" >> value;
    EXPECT_EQ(key, IString("a"));
    EXPECT_EQ(value, IString("b=c"));

    IString("a=b=c") >> key >> "=" >> value >> "=" >> rest;
    EXPECT_EQ(value, IString("b"));
    EXPECT_EQ(rest, IString("c"));

    const IString pattern(", ");
    IString("left, right") >> key >> pattern >> value;
    EXPECT_EQ(key, IString("left"));
    EXPECT_EQ(value, IString("right"));

    IString("no pattern") >> key >> ";" >> value; // missing: the part runs to the end
    EXPECT_EQ(key, IString("no pattern"));
    EXPECT_EQ(value, IString(""));
}
