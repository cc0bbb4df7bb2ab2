/*
 * Tests DosQueryPathInfo on files made in a fresh temporary directory. At level FIL_STANDARD it
 * fills a FILESTATUS3 with size, allocated size, attributes, and write and access dates. The
 * fixture creates the directory in SetUp and removes it with all its contents in TearDown. Its
 * helpers write a file of a given length and query a path while expecting NO_ERROR. Sizes of 4 GiB
 * and more are clamped to 0xFFFFFFFF, dates are local and count from 1980, and bad arguments come
 * back as error codes.
 */
#include "platform/base/pathinfo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DosQueryPathInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pathinfo-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so afterwards the buffer holds the new
        // directory's name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string file(const std::string& name, std::size_t bytes = 0) {
        std::string path = dir + "/" + name;
        // The temporary stream is flushed and closed at the end of this statement, before the path
        // is returned.
        std::ofstream(path) << std::string(bytes, 'z');
        return path;
    }
    static FILESTATUS3 query(const std::string& path) {
        FILESTATUS3 status{};
        EXPECT_EQ(DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status), NO_ERROR)
            << path;
        return status;
    }

    std::string dir;
};

// A sparse file of the given size, or false where the file system has none.
bool makeSparse(const std::string& path, off_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // ftruncate lengthens the empty file without writing data, so file systems with holes allocate
    // almost nothing.
    bool ok = fd >= 0 && ftruncate(fd, size) == 0;
    if (fd >= 0)
        close(fd);
    return ok;
}

} // namespace

TEST_F(DosQueryPathInfoTest, GivesTheSizeAndAttributes) {
    FILESTATUS3 status = query(file("photo.jpg", 1234567));
    EXPECT_EQ(status.cbFile, 1234567u);
    EXPECT_GE(status.cbFileAlloc, status.cbFile);
    EXPECT_EQ(status.attrFile, FILE_NORMAL);

    EXPECT_EQ(query(file("empty")).cbFile, 0u);
    EXPECT_EQ(query(dir).attrFile, FILE_DIRECTORY);
    // A leading dot in the name marks the file hidden.
    EXPECT_EQ(query(file(".hidden", 1)).attrFile, FILE_HIDDEN);
    std::string locked = file("locked", 3);
    // Removing every write permission makes the file read-only.
    chmod(locked.c_str(), 0444);
    EXPECT_EQ(query(locked).attrFile, FILE_READONLY);
}

TEST_F(DosQueryPathInfoTest, ClampsSizesOf4GiBAndMore) {
    struct Case {
        off_t size;
        std::uint32_t cbFile;
    } cases[] = {{0xFFFFFFFEll, 0xFFFFFFFEu},
                 {0xFFFFFFFFll, 0xFFFFFFFFu},
                 {0x100000000ll, 0xFFFFFFFFu},
                 {5ll << 30, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        std::string path = dir + "/big";
        if (!makeSparse(path, c.size))
            GTEST_SKIP() << "no sparse files of that size here";
        FILESTATUS3 status = query(path);
        EXPECT_EQ(status.cbFile, c.cbFile) << c.size;
        EXPECT_LT(status.cbFileAlloc, 1u << 20); // sparse: almost nothing allocated
    }
}

TEST_F(DosQueryPathInfoTest, GivesLocalDatesFrom1980On) {
    std::string path = file("dated");
    std::tm local{};
    local.tm_year = 2021 - 1900;
    // tm_mon counts from 0, so 2 is March. tm_isdst of -1 lets mktime decide on daylight saving.
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    FILESTATUS3 status = query(path);
    EXPECT_EQ(status.fdateLastWrite.day, 4);
    EXPECT_EQ(status.fdateLastWrite.month, 3);
    // Years count from 1980, so 2021 gives 41. twosecs holds the seconds halved, so 9 gives 4.
    EXPECT_EQ(status.fdateLastWrite.year, 41);
    EXPECT_EQ(status.ftimeLastWrite.hours, 5);
    EXPECT_EQ(status.ftimeLastWrite.minutes, 6);
    EXPECT_EQ(status.ftimeLastWrite.twosecs, 4);
    EXPECT_EQ(status.fdateLastAccess.year, 41);

    // Times before 1980 come out as 1 January 1980, the earliest date the fields can hold.
    times[0] = times[1] = {86400 * 2, 0}; // 1970
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    status = query(path);
    EXPECT_EQ(status.fdateLastWrite.year, 0);
    EXPECT_EQ(status.fdateLastWrite.month, 1);
    EXPECT_EQ(status.fdateLastWrite.day, 1);
}

TEST_F(DosQueryPathInfoTest, ReportsErrorsByCode) {
    std::string plain = file("plain", 1);
    FILESTATUS3 status{};
    struct Case {
        std::string path;
        ULONG level;
        ULONG size;
        APIRET result;
    } cases[] = {
        {dir + "/missing.jpg", FIL_STANDARD, sizeof status, ERROR_FILE_NOT_FOUND},
        {dir + "/no/such/dir/a.jpg", FIL_STANDARD, sizeof status, ERROR_PATH_NOT_FOUND},
        {plain + "/a.jpg", FIL_STANDARD, sizeof status, ERROR_PATH_NOT_FOUND},
        {"", FIL_STANDARD, sizeof status, ERROR_PATH_NOT_FOUND},
        {plain, 2, sizeof status, ERROR_INVALID_PARAMETER},
        {plain, 0, sizeof status, ERROR_INVALID_PARAMETER},
        {plain, FIL_STANDARD, sizeof status - 1, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DosQueryPathInfo(c.path.c_str(), c.level, &status, c.size), c.result) << c.path;
    // A null path and a null buffer are both rejected rather than followed.
    EXPECT_EQ(DosQueryPathInfo(nullptr, FIL_STANDARD, &status, sizeof status),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryPathInfo(plain.c_str(), FIL_STANDARD, nullptr, sizeof status),
              ERROR_INVALID_PARAMETER);
}
