/*
 * Checks three sizetexts helpers against tables of cases. ratio writes a width and height as a
 * proportion, angle writes the diagonal's angle in six characters with a chosen decimal separator,
 * and presetSize reads a width and height out of a preset label. Each row's input goes into the
 * failure message so a failing case can be identified.
 */
#include "options/sizetexts.h"

#include <gtest/gtest.h>

TEST(SizeTexts, Ratio) {
    struct Case {
        Coord w, h;
        const char* text;
    } cases[] = {{640, 480, "4:3"},    {800, 600, "4:3"}, {1024, 768, "4:3"}, {1600, 1200, "4:3"},
                 {1920, 1080, "16:9"}, {300, 100, "3:1"}, {45, 15, "3:1"},    {15, 45, "1:3"},
                 {3, 3, "1:1"},        {480, 480, "1:1"}, {7, 5, "7:5"},      {1, 7, "1:7"},
                 {0, 0, "0:0"},        {0, 5, "0:5"},     {-4, 2, "-4:2"}};
    // 640x480 divides by 160 to give 4:3. Zero and negative inputs come out unreduced, as 0:5 and
    // -4:2 show.
    for (const auto& c : cases)
        EXPECT_EQ(sizetexts::ratio(IPair(c.w, c.h)), IString(c.text)) << c.w << "x" << c.h;
}

TEST(SizeTexts, Angle) {
    struct Case {
        Coord w, h;
        const char* text;
    } cases[] = {{640, 480, "36.870"}, {800, 600, "36.870"},  {1024, 768, "36.870"},
                 {1, 1, "45.000"},     {2, 1, "26.565"},      {100, 1, "0.5729"},
                 {9999, 1, "0.0057"},  {1, 9999, "89.994"},   {2, 7, "74.055"},
                 {10, 143, "86.000"},  {1225, 216, "10.000"}, {401, 7, "1.0001"},
                 {0, 0, "0.0000"},     {480, 480, "45.000"}};
    // The angle is atan(h/w) in degrees, so 640x480 gives atan(0.75) = 36.870. Below one degree
    // more decimals fill the six characters, as 100x1 gives 0.5729.
    for (const auto& c : cases)
        EXPECT_EQ(sizetexts::angle(IPair(c.w, c.h), '.'), IString(c.text)) << c.w << "x" << c.h;
}

TEST(SizeTexts, AngleUsesTheDecimalSeparator) {
    EXPECT_EQ(sizetexts::angle(IPair(640, 480), ','), IString("36,870"));
    EXPECT_EQ(sizetexts::angle(IPair(1, 1), ','), IString("45,000"));
}

TEST(SizeTexts, TinyAnglesStayWithinSixCharacters) {
    // At 1000000x1 the angle is about 0.0000573 degrees, which rounds to 0.0000 rather than
    // spilling into more characters.
    EXPECT_EQ(sizetexts::angle(IPair(1000000, 1), '.'), IString("0.0000"));
}

TEST(SizeTexts, PresetSize) {
    struct Case {
        const char* label;
        Coord w, h;
    } cases[] = {{"~1  640x480", 640, 480},
                 {"~3  1024x768", 1024, 768},
                 {"whatever 1600x1200", 1600, 1200},
                 {"~1  640", 640, 0},
                 {"640x480", 0, 480},
                 {"", 0, 0},
                 {"~1  99999999999x1", INT32_MAX, 1}};
    // A label without the x part gives a height of zero, and one without its leading word gives a
    // width of zero. A number too large for Coord is clamped to INT32_MAX.
    for (const auto& c : cases)
        EXPECT_EQ(sizetexts::presetSize(c.label), ISize(c.w, c.h)) << c.label;
}
