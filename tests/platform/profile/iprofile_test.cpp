/*
 * Tests IProfile, a settings file of applications (bracketed sections) whose keys hold integer or
 * string values. Values must read back through any object on the file. Refused or failed writes
 * must leave the file's text as it was, and a file that does not parse is never overwritten.
 * Writes by another object, another thread, through a symlink or straight to the disk must be
 * seen. WriteBatch gathers writes that reach the file only on commit, and the stored text must not
 * depend on the locale.
 */
#include "platform/profile/iprofile.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Every byte value from 0 to 255, nul and the bytes above 127 included, so a string value is shown
// to round-trip whatever it holds.
std::string allBytes() {
    std::string s;
    for (int c = 0; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

// The file's text must not change when a write fails.
void expectWriteFails(IProfile& profile, const std::string& path) {
    std::string before = readFile(path);
    // Any exception other than IAccessError leaves this helper and fails the test; a thrown
    // IAccessError must name the file.
    try {
        profile.addOrReplaceElementWithKey("k", 2L, "A");
        ADD_FAILURE() << "the write succeeded";
    } catch (const IAccessError& e) {
        EXPECT_NE(std::string(e.text()).find(path), std::string::npos) << e.text();
    }
    EXPECT_EQ(readFile(path), before);
}

} // namespace

TEST(IProfile, StoredValuesReadBackFromAnyProfileObject) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    // INT32_MIN and INT32_MAX are the ends of the range a write accepts; one past the top is
    // refused in the tests below.
    const long integers[] = {0, 1, -1, 640, INT32_MIN, INT32_MAX};
    // Escapes, line breaks, non-ASCII text, blanks at the ends and a nul (kept by the
    // length-taking constructor) must all come back unchanged.
    const std::string strings[] = {"",
                                   "*.JPG;*.BMP",
                                   "/home/ann/my pictures/",
                                   "say \"cheese\" \\ or not",
                                   "two\nlines\r\n\tand a tab",
                                   "Grüße, ¥, 😀",
                                   "  blanks at both ends  ",
                                   allBytes(),
                                   std::string("nul\0inside", 10)};
    // Keys holding '=', brackets, quotes, blanks and a 0xFF byte, each stored with itself as its
    // value.
    const char* keys[] = {"x1", "load directory", "a = b", "[odd]", " spaced ", "\"q\"", "k\xff"};
    {
        // This object is destroyed at the closing brace, so the reads below go through a new
        // object on the same file.
        IProfile profile(path.c_str());
        EXPECT_TRUE(std::filesystem::exists(path));
        int i = 0;
        for (long n : integers)
            profile.addOrReplaceElementWithKey(("int " + std::to_string(i++)).c_str(), n,
                                               "ZELTOR Main Window");
        i = 0;
        for (const auto& s : strings)
            profile.addOrReplaceElementWithKey(("str " + std::to_string(i++)).c_str(), IString(s),
                                               "we]ird \"app\"");
        for (const char* k : keys)
            profile.addOrReplaceElementWithKey(k, IString(k), "ZELTOR Main Window");
    }
    IProfile profile(path.c_str());
    int i = 0;
    for (long n : integers)
        EXPECT_EQ(
            profile.integerWithKey(("int " + std::to_string(i++)).c_str(), "ZELTOR Main Window"),
            n);
    i = 0;
    for (const auto& s : strings) {
        std::string key = "str " + std::to_string(i++);
        EXPECT_TRUE(profile.containsKeyName(key.c_str(), "we]ird \"app\"")) << key;
        EXPECT_EQ(profile.elementWithKey(key.c_str(), "we]ird \"app\"").str(), s) << key;
    }
    for (const char* k : keys)
        EXPECT_EQ(profile.elementWithKey(k, "ZELTOR Main Window"), IString(k)) << k;
}

TEST(IProfile, ReplacesAndDeletesKeys) {
    TempDir dir;
    IProfile profile(dir.path("zeltor.ini").c_str());
    profile.addOrReplaceElementWithKey("vertical", 1L, "A");
    profile.addOrReplaceElementWithKey("vertical", IString("now a string"), "A");
    EXPECT_EQ(profile.elementWithKey("vertical", "A"), IString("now a string"));
    profile.addOrReplaceElementWithKey("other", 7L, "A");
    profile.deleteElementWithKey("vertical", "A");
    EXPECT_FALSE(profile.containsKeyName("vertical", "A"));
    EXPECT_TRUE(profile.containsApplication("A"));
    profile.deleteElementWithKey("other", "A");
    // Deleting a key that is not there does not throw, and removing the last key also removes
    // application A.
    profile.deleteElementWithKey("never there", "A");
    EXPECT_FALSE(profile.containsApplication("A"));
}

TEST(IProfile, AbsentKeysAndWrongTypesThrow) {
    TempDir dir;
    IProfile profile(dir.path("zeltor.ini").c_str());
    profile.addOrReplaceElementWithKey("x1", 5L, "A");
    profile.addOrReplaceElementWithKey("text", IString("abc"), "A");
    profile.addOrReplaceElementWithKey("digits", IString("-42"), "A");

    EXPECT_FALSE(profile.containsKeyName("filemask", "A"));
    EXPECT_FALSE(profile.containsKeyName("x1", "B"));
    EXPECT_THROW(profile.integerWithKey("filemask", "A"), IException);
    EXPECT_THROW(profile.elementWithKey("filemask", "A"), IException);
    EXPECT_THROW(profile.elementWithKey("x1", "B"), IException);
    // A string that is not a number cannot be read as an integer, while the string "-42" can.
    EXPECT_THROW(profile.integerWithKey("text", "A"), IException);
    EXPECT_EQ(profile.integerWithKey("digits", "A"), -42);
    // An integer read as a string comes back as four little-endian bytes: 5 is 05 00 00 00.
    EXPECT_EQ(profile.elementWithKey("x1", "A"), IString("\x05\x00\x00\x00", 4));

    std::string before = readFile(profile.name().str());
    // 1L << 31 is 2147483648, one above INT32_MAX; this value, an empty key and a null key must be
    // refused before the file changes.
    EXPECT_THROW(profile.addOrReplaceElementWithKey("big", 1L << 31, "A"), IInvalidParameter);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("", 1L, "A"), IInvalidParameter);
    EXPECT_THROW(profile.addOrReplaceElementWithKey(nullptr, 1L, "A"), IInvalidParameter);
    EXPECT_EQ(readFile(profile.name().str()), before);
}

TEST(IProfile, ApplicationZeroIsTheDefault) {
    TempDir dir;
    IProfile profile(dir.path("zeltor.ini").c_str());
    // Calls without an application name use the default, and they throw while none is set.
    EXPECT_THROW(profile.containsKeyName("x1"), IException); // no default yet
    profile.setDefaultApplicationName("ZELTOR Main Window");
    EXPECT_EQ(profile.defaultApplicationName(), IString("ZELTOR Main Window"));
    profile.addOrReplaceElementWithKey("x1", 10L);
    profile.setDefaultApplicationName("ZELTOR Resize");
    // Changing the default moves later writes to the new application; the old one keeps 10.
    profile.addOrReplaceElementWithKey("x1", 20L);
    EXPECT_EQ(profile.integerWithKey("x1"), 20);
    EXPECT_EQ(profile.integerWithKey("x1", "ZELTOR Main Window"), 10);
    EXPECT_TRUE(profile.containsApplication());
}

TEST(IProfile, AFileThatDoesNotParseIsNamedAndNeverOverwritten) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    const std::string broken = "[ZELTOR Main Window]\nx1 = 1\ny1 = one\n";
    writeFile(path, broken);
    try {
        IProfile profile(path.c_str());
        ADD_FAILURE() << "opened";
    } catch (const IException& e) {
        std::string text = e.text();
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find("line 3"), std::string::npos) << text;
    }
    EXPECT_EQ(readFile(path), broken);

    // Broken by someone else while open: reads and writes fail, the file stays.
    writeFile(path, "[A]\n");
    IProfile profile(path.c_str());
    // The file breaks after a good open, so reads must throw IAccessError, and writes must fail as
    // well.
    writeFile(path, broken);
    EXPECT_THROW(profile.containsKeyName("x1", "A"), IAccessError);
    expectWriteFails(profile, path);
}

TEST(IProfile, AProfileThatCannotBeOpenedThrows) {
    TempDir dir;
    std::filesystem::create_directory(dir.path("adir"));
    // A directory, a path under missing directories and an empty name cannot be opened; the empty
    // name only has to throw some IException.
    EXPECT_THROW(IProfile(dir.path("adir").c_str()), IAccessError);
    EXPECT_THROW(IProfile(dir.path("no/such/dir/zeltor.ini").c_str()), IAccessError);
    EXPECT_THROW(IProfile(""), IException);
}

TEST(IProfile, ReadOnlyFilesAndDirectoriesAreLeftWhole) {
    TempDir dir;
    std::string sub = dir.path("settings");
    std::filesystem::create_directory(sub);
    std::string path = sub + "/zeltor.ini";
    IProfile profile(path.c_str());
    profile.addOrReplaceElementWithKey("k", 1L, "A");

    // A read-only file must refuse the write; the mode is set back before the next case.
    chmod(path.c_str(), 0444);
    expectWriteFails(profile, path);
    chmod(path.c_str(), 0644);

    // With the directory read-only but the file itself writable, writes must still fail while
    // reads go on.
    chmod(sub.c_str(), 0555);
    expectWriteFails(profile, path);
    EXPECT_EQ(profile.integerWithKey("k", "A"), 1); // still readable
    chmod(sub.c_str(), 0755);

    profile.addOrReplaceElementWithKey("k", 3L, "A");
    EXPECT_EQ(profile.integerWithKey("k", "A"), 3);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644)); // the mode survives the replacement
    // No file named path + ".new" may be left beside the profile after the writes.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(IProfile, TwoProfilesOnOneFileKeepEachOthersKeys) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    // Two objects on one file: each write must keep the keys the other object stored.
    IProfile first(path.c_str()), second(path.c_str());
    first.addOrReplaceElementWithKey("x1", 1L, "ZELTOR Main Window");
    second.addOrReplaceElementWithKey("Ratio", 0L, "ZELTOR Resize");
    first.addOrReplaceElementWithKey("y1", 2L, "ZELTOR Main Window");
    second.addOrReplaceElementWithKey("x1", 9L, "ZELTOR Resize");
    EXPECT_EQ(second.integerWithKey("y1", "ZELTOR Main Window"), 2);
    EXPECT_EQ(first.integerWithKey("Ratio", "ZELTOR Resize"), 0);
    EXPECT_EQ(first.integerWithKey("x1", "ZELTOR Main Window"), 1);

    // Writers at the same time, each on its own object, lose nothing.
    std::vector<std::thread> writers;
    // Four threads, each with its own object, write 20 keys under their own application; all 80
    // must be found afterwards.
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&path, w] {
            IProfile own(path.c_str());
            for (int k = 0; k < 20; ++k)
                own.addOrReplaceElementWithKey(("key " + std::to_string(k)).c_str(), long{k},
                                               ("writer " + std::to_string(w)).c_str());
        });
    for (auto& t : writers)
        t.join();
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(first.integerWithKey(("key " + std::to_string(k)).c_str(),
                                           ("writer " + std::to_string(w)).c_str()),
                      k);
}

TEST(IProfile, WritesThroughALinkToItsFile) {
    TempDir dir;
    std::string real = dir.path("real.ini"), link = dir.path("zeltor.ini");
    writeFile(real, "; mine\n");
    std::filesystem::create_symlink(real, link);
    IProfile profile(link.c_str());
    profile.addOrReplaceElementWithKey("x1", 4L, "A");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The link must still be a link after the write. The new section goes to the real file, after
    // a blank line below the comment that was there.
    EXPECT_EQ(readFile(real), "; mine\n\n[A]\nx1 = 4\n");
}

TEST(IProfileWriteBatch, CommitStoresEveryWriteInOneReplacement) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    // CRLF line ends and a comment, both of which the committed text must keep.
    writeFile(path, "; mine\r\n[A]\r\nold = 1\r\n");
    IProfile profile(path.c_str());
    struct stat st {};
    stat(path.c_str(), &st);
    // The inode is kept to show that the file is not replaced before commit.
    const ino_t original = st.st_ino;
    {
        IProfile::WriteBatch batch(profile);
        profile.setDefaultApplicationName("ZELTOR Main Window");
        // Writes return the profile, so they chain. A key added and deleted within the batch
        // leaves no trace, and old is replaced where it stands in [A].
        profile.addOrReplaceElementWithKey("x1", -5L)
            .addOrReplaceElementWithKey("filemask", IString("*.JPG"))
            .addOrReplaceElementWithKey("gone", 1L)
            .deleteElementWithKey("gone")
            .addOrReplaceElementWithKey("old", 2L, "A");
        // Reads see the writes; the file does not yet.
        EXPECT_EQ(profile.integerWithKey("x1"), -5);
        EXPECT_FALSE(profile.containsKeyName("gone"));
        EXPECT_EQ(readFile(path), "; mine\r\n[A]\r\nold = 1\r\n");
        stat(path.c_str(), &st);
        EXPECT_EQ(st.st_ino, original);
        batch.commit();
        EXPECT_THROW(batch.commit(), IInvalidRequest);
    }
    // The new section follows a blank line, with keys in the order written, the string in quotes
    // and CRLF line ends like the rest of the file.
    EXPECT_EQ(readFile(path), "; mine\r\n[A]\r\nold = 2\r\n\r\n"
                              "[ZELTOR Main Window]\r\nx1 = -5\r\nfilemask = \"*.JPG\"\r\n");
    EXPECT_EQ(IProfile(path.c_str()).integerWithKey("x1", "ZELTOR Main Window"), -5);
}

TEST(IProfileWriteBatch, WithoutCommitNothingIsWritten) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    IProfile profile(path.c_str());
    profile.addOrReplaceElementWithKey("k", 1L, "A");
    const std::string before = readFile(path);

    // An exception part of the way, and a key that cannot be stored: the
    // file stays as it was, earlier writes of the batch included.
    auto save = [&](long last) {
        // Leaving the batch by an exception without a commit must discard its writes, in the
        // object as well as in the file.
        IProfile::WriteBatch batch(profile);
        profile.addOrReplaceElementWithKey("k", 2L, "A");
        profile.addOrReplaceElementWithKey("l", IString("text"), "A");
        profile.addOrReplaceElementWithKey("m", last, "A");
        throw std::runtime_error("the save stops");
    };
    EXPECT_THROW(save(3), std::runtime_error);
    // Here the third write throws first: INT32_MAX + 1 is refused, and the writes before it are
    // dropped too.
    EXPECT_THROW(save(long{INT32_MAX} + 1), IInvalidParameter);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(profile.integerWithKey("k", "A"), 1);
    EXPECT_FALSE(profile.containsKeyName("l", "A"));

    // The batch is over: single writes go to the file again.
    profile.addOrReplaceElementWithKey("k", 4L, "A");
    EXPECT_EQ(IProfile(path.c_str()).integerWithKey("k", "A"), 4);
}

TEST(IProfileWriteBatch, ACommitThatFailsLeavesTheFileWhole) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    IProfile profile(path.c_str());
    profile.addOrReplaceElementWithKey("k", 1L, "A");
    const std::string good = readFile(path);

    chmod(path.c_str(), 0444);
    {
        IProfile::WriteBatch batch(profile);
        profile.addOrReplaceElementWithKey("k", 2L, "A");
        // A commit on a read-only file throws IAccessError; the pending writes are dropped when
        // the batch ends.
        EXPECT_THROW(batch.commit(), IAccessError);
    }
    chmod(path.c_str(), 0644);
    EXPECT_EQ(readFile(path), good);
    EXPECT_EQ(profile.integerWithKey("k", "A"), 1) << "the failed writes are gone";

    // Broken by someone else: a file that does not parse is never overwritten.
    const std::string broken = "[A]\nk = ?\n";
    // k = ? does not parse, so the commit must not replace the file or leave a .new file behind.
    writeFile(path, broken);
    {
        IProfile::WriteBatch batch(profile);
        profile.addOrReplaceElementWithKey("k", 3L, "A");
        EXPECT_THROW(batch.commit(), IAccessError);
    }
    EXPECT_EQ(readFile(path), broken);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(IProfileWriteBatch, KeysAnotherWriterStoredMeanwhileSurvive) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    IProfile mine(path.c_str()), other(path.c_str());
    IProfile::WriteBatch batch(mine);
    mine.addOrReplaceElementWithKey("x1", 1L, "ZELTOR Main Window");
    // other writes straight to the file while mine's batch is open; the commit must keep Ratio and
    // overwrite x1 with mine's value.
    other.addOrReplaceElementWithKey("Ratio", 0L, "ZELTOR Resize");
    other.addOrReplaceElementWithKey("x1", 7L, "ZELTOR Main Window");
    mine.addOrReplaceElementWithKey("y1", 2L, "ZELTOR Main Window");
    EXPECT_THROW(IProfile::WriteBatch{mine}, IInvalidRequest) << "one batch at a time";
    batch.commit();

    IProfile after(path.c_str());
    EXPECT_EQ(after.integerWithKey("Ratio", "ZELTOR Resize"), 0);
    EXPECT_EQ(after.integerWithKey("x1", "ZELTOR Main Window"), 1) << "the later save wins";
    EXPECT_EQ(after.integerWithKey("y1", "ZELTOR Main Window"), 2);
}

TEST(IProfile, ReadsSeeEveryChangeOnDisk) {
    TempDir dir;
    std::string path = dir.path("zeltor.ini");
    writeFile(path, "[A]\nk = 1\n");
    IProfile profile(path.c_str());
    EXPECT_EQ(profile.integerWithKey("k", "A"), 1);

    // Written in place with the same size, at once and a while later: the
    // inode and the size stay, only the times tell the versions apart.
    writeFile(path, "[A]\nk = 2\n");
    EXPECT_EQ(profile.integerWithKey("k", "A"), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(profile.integerWithKey("k", "A"), 2);
    writeFile(path, "[A]\nk = 3\n");
    EXPECT_EQ(profile.integerWithKey("k", "A"), 3);

    // Replaced by another writer, removed, and made again.
    IProfile(path.c_str()).addOrReplaceElementWithKey("k", 4L, "A");
    EXPECT_EQ(profile.integerWithKey("k", "A"), 4);
    // Once the file is removed the application reads as absent rather than throwing, and a file
    // made again is read afresh.
    std::filesystem::remove(path);
    EXPECT_FALSE(profile.containsApplication("A"));
    writeFile(path, "[A]\nk = 5\n");
    EXPECT_EQ(profile.integerWithKey("k", "A"), 5);
}

TEST(IProfile, NumbersAreTheSameUnderEveryLocale) {
    TempDir dir;
    // Seven-digit numbers and the int32 ends, which a locale with digit grouping would print
    // differently.
    const long numbers[] = {-1234567, 1234567, INT32_MIN, INT32_MAX};
    auto store = [&](const std::string& name) {
        IProfile profile(dir.path(name).c_str());
        for (long n : numbers)
            profile.addOrReplaceElementWithKey(("k" + std::to_string(n)).c_str(), n, "A");
        for (long n : numbers)
            EXPECT_EQ(profile.integerWithKey(("k" + std::to_string(n)).c_str(), "A"), n) << name;
        return readFile(dir.path(name));
    };
    const std::string inC = store("c.ini");
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // The C locale's name is copied before the next setlocale call, which may overwrite the
        // returned string. Both the C locale and the C++ global locale are set back after each
        // store.
        const std::string previous = setlocale(LC_ALL, nullptr);
        if (!setlocale(LC_ALL, name)) {
            std::cout << "[  SKIPPED ] locale " << name << " is not installed\n";
            continue;
        }
        std::locale::global(std::locale(name));
        const std::string written = store(std::string(name) + ".ini");
        std::locale::global(std::locale::classic());
        setlocale(LC_ALL, previous.c_str());
        // Each file written under a locale must equal the C-locale file byte for byte.
        EXPECT_EQ(written, inC) << name;
    }
}
