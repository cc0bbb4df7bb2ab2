/*
 * Test helpers for the profile tests. TempDir makes a private directory under the system temporary
 * path and removes it with its contents on destruction. readFile and writeFile move raw bytes in
 * and out of files, and ScopedEnv sets or clears one environment variable and restores the old
 * state on destruction.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "profile-XXXXXX").string();
        // mkdtemp fills in the XXXXXX and creates the directory; if it fails, dir stays empty.
        if (mkdtemp(pattern.data()))
            dir = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // Owner permissions are added back first so remove_all can enter a directory a test left
        // unreadable. Errors are dropped so the destructor never throws.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return dir + "/" + name; }
    const std::string& str() const { return dir; }

private:
    std::string dir;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps "\r\n" as written, and a file that cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sets an environment variable (or removes it, for nullopt) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : var(name) {
        if (const char* old = std::getenv(name))
            saved = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Restores the value saved at construction, so nested objects on the same name undo in reverse
    // order.
    ~ScopedEnv() {
        if (saved)
            setenv(var.c_str(), saved->c_str(), 1);
        else
            unsetenv(var.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string var;
    std::optional<std::string> saved;
};
