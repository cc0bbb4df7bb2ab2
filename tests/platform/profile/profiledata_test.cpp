/*
 * Tests ProfileData, which parses a text profile of [application] sections with key = value lines
 * holding integers or quoted strings. find, set, erase and containsApplication read and change the
 * entries, and serialize writes the text back. parse takes the text and a file name, and on bad
 * input throws IAccessError naming both and the line. Untouched lines must come back byte for
 * byte, while changed and added lines follow the line ends the file already uses.
 */
#include "platform/profile/profiledata.h"

#include "platform/base/iexception.h"

#include <gtest/gtest.h>

using platform::profile::ProfileData;
using platform::profile::Value;

TEST(ProfileData, ParseErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
        // The two "4 bytes" cases lie just outside the signed 32-bit range: 2147483648 is 2^31,
        // and -2147483649 is one below -2^31.
        const char* problem;
    } cases[] = {
        {"x = 1\n", "line 1", "outside"},
        {"[A]\nx = 1\ny = \"open\n", "line 3", "closing quote"},
        {"[A\n", "line 1", "']'"},
        {"[]\n", "line 1", "empty application"},
        {"[A] x\n", "line 1", "after ']'"},
        {"[A]\n[B]\n[A]\n", "line 3", "twice"},
        {"[A]\nk = 1\nk = 2\n", "line 3", "twice"},
        {"[A]\nk = 2147483648\n", "line 2", "4 bytes"},
        {"[A]\nk = -2147483649\n", "line 2", "4 bytes"},
        {"[A]\nk = 12abc\n", "line 2", "neither"},
        {"[A]\nk = \n", "line 2", "missing value"},
        {"[A]\nk = ; note\n", "line 2", "missing value"},
        {"[A]\nk = 1 2\n", "line 2", "after the number"},
        {"[A]\nk 5\n", "line 2", "'='"},
        {"[A]\n= 5\n", "line 2", "empty key"},
        {"[A]\n\"k\" 5\n", "line 2", "'='"},
        {"[A]\nk = \"\\q\"\n", "line 2", "escape"},
        {"[A]\nk = \"\\x4\"\n", "line 2", "hexadecimal"},
        {"[A]\nk = \"a\" b\n", "line 2", "closing quote"},
        {"; fine\r\n[A]\r\nk = 1\r\nbad\r\n", "line 4", "'='"},
    };
    for (const auto& c : cases) {
        try {
            ProfileData::parse(c.text, "/tmp/zeltor.ini");
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const IAccessError& e) {
            std::string text = e.text();
            EXPECT_NE(text.find("/tmp/zeltor.ini"), std::string::npos) << text;
            EXPECT_NE(text.find(c.where), std::string::npos) << text;
            EXPECT_NE(text.find(c.problem), std::string::npos) << text;
        }
    }
}

// Accepted here: a UTF-8 byte order mark, '#' comments, mixed CRLF and LF, spaces around names and
// '=', keys with spaces, a leading '+', quoted names holding '=' or ']', and a last line with no
// line end. Spaces inside the brackets are trimmed.
TEST(ProfileData, ReadsWhatAPersonWrites) {
    auto data = ProfileData::parse("\xEF\xBB\xBF# settings\r\n"
                                   "[ ZELTOR Main Window ]\r\n"
                                   "  x1=-4\r\n"
                                   "split size 1 = +50\n"
                                   "\"a = b\" = \"tab\\there \\\"q\\\" \\\\ \\xff\"\n"
                                   "[\"we]ird\"]\n"
                                   "empty = \"\"",
                                   "f");
    EXPECT_EQ(*data.find("ZELTOR Main Window", "x1"), Value::ofInteger(-4));
    EXPECT_EQ(*data.find("ZELTOR Main Window", "split size 1"), Value::ofInteger(50));
    EXPECT_EQ(data.find("ZELTOR Main Window", "a = b")->text, "tab\there \"q\" \\ \xff");
    EXPECT_EQ(*data.find("we]ird", "empty"), Value::ofString(""));
    EXPECT_EQ(data.find("ZELTOR Main Window", "X1"), nullptr); // names are case-sensitive
}

// set leaves the line of an unchanged value alone and rewrites a changed one as "key = value". It
// puts a new key after the last entry of its application, ahead of the blank line and B's comment,
// and appends a new application after a blank line.
TEST(ProfileData, ChangesOnlyTheLinesItMustChange) {
    const char* text = "; kept\n"
                       "[A]\n"
                       "x=1   ; as the person wrote it\n"
                       "y = \"old\"\n"
                       "\n"
                       "# about B\n"
                       "[B]\n"
                       "z = 3\n";
    auto data = ProfileData::parse(text, "f");
    EXPECT_EQ(data.serialize(), text);

    data.set("A", "x", Value::ofInteger(1)); // the same value: the line stays
    data.set("A", "y", Value::ofString("new"));
    data.set("A", "added", Value::ofInteger(2));
    data.set("C", "k", Value::ofString("v"));
    EXPECT_EQ(data.serialize(), "; kept\n"
                                "[A]\n"
                                "x=1   ; as the person wrote it\n"
                                "y = \"new\"\n"
                                "added = 2\n"
                                "\n"
                                "# about B\n"
                                "[B]\n"
                                "z = 3\n"
                                "\n"
                                "[C]\n"
                                "k = \"v\"\n");

    // Erasing B's only key drops B too, and erasing the same key again reports false.
    EXPECT_TRUE(data.erase("B", "z"));
    EXPECT_FALSE(data.containsApplication("B"));
    EXPECT_FALSE(data.erase("B", "z"));
    EXPECT_EQ(data.find("C", "k")->text, "v");
}

// Covers CRLF, a byte order mark, mixed ends, no final line end, a '\r' before "\r\n", empty text
// and a lone line end.
TEST(ProfileData, WritesUntouchedLinesBackByteForByte) {
    const char* texts[] = {
        "; dos\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny = \"two\"\r\n",
        "\xEF\xBB\xBF[A]\nx = 1\n",
        "[A]\r\nx = 1\ny = 2\r\n", // mixed
        "[A]\nx = 1",              // no line end at the end
        "[A]\r\r\nx = 1 ; note\r\n",
        "",
        "\r\n",
        "[A]\r",
    };
    for (const char* text : texts)
        EXPECT_EQ(ProfileData::parse(text, "f").serialize(), text) << text;
}

// The byte order mark and "\r\n" ends carry over to the changed x line, the added z line and the
// new application B with its leading blank line.
TEST(ProfileData, ChangedAndNewLinesEndAsTheFileDoes) {
    auto data = ProfileData::parse("\xEF\xBB\xBF; kept\r\n[A]\r\nx = 1\r\ny = 2\r\n", "f");
    data.set("A", "x", Value::ofInteger(5));
    data.set("A", "z", Value::ofInteger(3));
    data.set("B", "k", Value::ofString("v"));
    EXPECT_EQ(data.serialize(), "\xEF\xBB\xBF; kept\r\n[A]\r\nx = 5\r\ny = 2\r\nz = 3\r\n"
                                "\r\n[B]\r\nk = \"v\"\r\n");

    // A last line without its line end gets one when a line follows it.
    auto open = ProfileData::parse("[A]\nx = 1", "f");
    open.set("A", "y", Value::ofInteger(2));
    EXPECT_EQ(open.serialize(), "[A]\nx = 1\ny = 2\n");
    auto lone = ProfileData::parse("[A]\r", "f");
    lone.set("A", "y", Value::ofInteger(2));
    // In both files the added line ends in "\n", and here the '\r' of "[A]\r" stays and is
    // followed by "\n".
    EXPECT_EQ(lone.serialize(), "[A]\r\ny = 2\n");
}
