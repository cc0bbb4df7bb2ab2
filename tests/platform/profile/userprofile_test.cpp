/*
 * Tests PrfQueryProfileData on HINI_USERPROFILE. When USER_INI names a file, values are read from
 * it; the caller passes the buffer size in length and gets the byte count back. Without USER_INI,
 * the PM_National separators come from the current locale, narrowed to at most one byte by
 * singleByteSeparator. The failing calls shown return false and leave the caller's buffer and
 * length alone.
 */
#include "platform/profile/userprofile.h"

#include "platform/profile/nationalsettings.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// glibc's newlocale leaks its copy of LOCPATH on every call; only the test
// sets LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer reads this list at start-up, and each "leak:" line hides leaks whose stack
    // holds the named function.
    return "leak:__argz_add_sep\n";
}

namespace {

// The value, or "<none>" when the query fails.
std::string query(const char* app, const char* key, ULONG size = 16) {
    // size must not exceed the 16-byte buffer. The string takes length bytes, so zero bytes inside
    // an integer value are kept.
    char buffer[16] = {};
    ULONG length = size;
    if (!PrfQueryProfileData(HINI_USERPROFILE, app, key, buffer, &length))
        return "<none>";
    return std::string(buffer, length);
}

} // namespace

TEST(PrfQueryProfileData, ReadsTheFileThatUserIniNames) {
    TempDir dir;
    std::string path = dir.path("user.ini");
    writeFile(path, "[PM_National]\nsDecimal = \",x\"\nsList = \";\"\n[Other]\nn = 258\n");
    ScopedEnv env("USER_INI", path);

    EXPECT_EQ(query("PM_National", "sThousand"), "<none>");
    // A length of 1 cuts ",x" to its first byte and still succeeds.
    EXPECT_EQ(query("PM_National", "sDecimal", 1), ",");
    EXPECT_EQ(query("PM_National", "sDecimal"), ",x");
    EXPECT_EQ(query("PM_National", "sList", 1), ";");
    // The integer 258 comes back as 4 bytes, low byte first: 0x0102 gives 02 01 00 00.
    EXPECT_EQ(query("Other", "n"), std::string("\x02\x01\x00\x00", 4));
    EXPECT_EQ(query("Other", "n", 0), "");

    // The separators as the main window reads them: one byte each, the
    // missing one left as it was.
    char thousands = 0, decimal = 0, list = 0;
    ULONG one = 1;
    PrfQueryProfileData(HINI_USERPROFILE, "PM_National", "sThousand", &thousands, &one);
    // The failed query for the missing sThousand leaves one at 1, so the same variable serves the
    // next two calls.
    EXPECT_EQ(one, 1u);
    PrfQueryProfileData(HINI_USERPROFILE, "PM_National", "sDecimal", &decimal, &one);
    PrfQueryProfileData(HINI_USERPROFILE, "PM_National", "sList", &list, &one);
    EXPECT_EQ(thousands, 0);
    EXPECT_EQ(decimal, ',');
    EXPECT_EQ(list, ';');
}

TEST(PrfQueryProfileData, FailsWithoutHarm) {
    TempDir dir;
    std::string path = dir.path("user.ini");
    writeFile(path, "[PM_National]\nsDecimal = \",\"\n");
    ScopedEnv env("USER_INI", path);
    char byte = 'q';
    ULONG length = 1;
    EXPECT_FALSE(PrfQueryProfileData(0, "PM_National", "sDecimal", &byte, &length));
    EXPECT_FALSE(PrfQueryProfileData(HINI_USERPROFILE, nullptr, "sDecimal", &byte, &length));
    EXPECT_FALSE(PrfQueryProfileData(HINI_USERPROFILE, "PM_National", nullptr, &byte, &length));
    EXPECT_FALSE(
        PrfQueryProfileData(HINI_USERPROFILE, "PM_National", "sDecimal", nullptr, &length));
    EXPECT_FALSE(PrfQueryProfileData(HINI_USERPROFILE, "PM_National", "sDecimal", &byte, nullptr));
    EXPECT_EQ(byte, 'q');
    EXPECT_EQ(length, 1u);

    // The next call reads the rewritten file, so a malformed file and then a missing one both give
    // a failed query rather than a thrown error.
    writeFile(path, "[PM_National\n");
    EXPECT_EQ(query("PM_National", "sDecimal"), "<none>");
    // Nested inside env, this object puts back the earlier path when it ends, before env removes
    // USER_INI.
    ScopedEnv missing("USER_INI", dir.path("missing.ini"));
    EXPECT_EQ(query("PM_National", "sDecimal"), "<none>");
}

TEST(PrfQueryProfileData, WithoutUserIniTakesTheLocale) {
    ScopedEnv noFile("USER_INI", std::nullopt);
    ScopedEnv c("LC_ALL", "C");
    EXPECT_EQ(query("PM_National", "sThousand"), "<none>"); // C groups no digits
    EXPECT_EQ(query("PM_National", "sDecimal"), ".");
    EXPECT_EQ(query("PM_National", "sList"), ",");
    // iCountry and any other application give no value from the locale.
    EXPECT_EQ(query("PM_National", "iCountry"), "<none>");
    EXPECT_EQ(query("Other", "sDecimal"), "<none>");
}

TEST(PrfQueryProfileData, TakesTheSeparatorsOfRealLocales) {
    TempDir dir;
    struct Case {
        const char* locale;
        const char* thousand;
        const char* decimal;
        const char* list;
    } cases[] = {
        {"de_DE", ".", ",", ";"},
        {"en_US", ",", ".", ","},
        {"fr_FR", " ", ",", ";"}, // a narrow no-break space, as one byte
    };
    ScopedEnv noFile("USER_INI", std::nullopt);
    // localedef compiles each locale into the temporary directory, and LOCPATH points newlocale
    // there. Without localedef the test is skipped.
    ScopedEnv path("LOCPATH", dir.str());
    for (const auto& c : cases) {
        std::string name = std::string(c.locale) + ".UTF-8";
        std::string command = "localedef -i " + std::string(c.locale) + " -f UTF-8 " +
                              dir.path(name) + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "localedef cannot build " << name;
        ScopedEnv locale("LC_ALL", name);
        EXPECT_EQ(query("PM_National", "sThousand"), c.thousand) << name;
        EXPECT_EQ(query("PM_National", "sDecimal"), c.decimal) << name;
        EXPECT_EQ(query("PM_National", "sList"), c.list) << name;
    }
}

// ASCII separators and the empty one pass through, the listed non-ASCII ones become an ASCII
// look-alike, and the last two become empty.
TEST(NationalSettings, SeparatorsBecomeOneByte) {
    struct Case {
        const char* separator;
        const char* byte;
    } cases[] = {
        {",", ","},      {".", "."},      {"'", "'"},     {"", ""},
        {"\u202F", " "}, {"\u00A0", " "}, {"\xA0", " "},  {"\u2019", "'"},
        {"\u066B", "."}, {"\u066C", ","}, {"\u3000", ""}, {"\xE9", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::profile::singleByteSeparator(c.separator), c.byte) << c.separator;
}
