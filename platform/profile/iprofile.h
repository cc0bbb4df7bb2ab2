#pragma once
// The class library's profile: named applications, each holding keys with an
// integer or a string value, kept in a text file. Every read sees what any
// writer stored last, in this process or another; a file is parsed once and
// its parse kept while the file on disk is unchanged. Every write is one
// atomic replacement of the file (see profilefile.h), so nothing a reader or
// another writer does is lost; the writes of one save are grouped in a
// WriteBatch and reach the file together, or not at all.
//
// An application name of 0 means the default application. All failures
// throw IException-family exceptions: IAccessError for the file,
// IInvalidRequest for a key that is absent or of the wrong type,
// IInvalidParameter for a bad argument. An object is used by one thread at a
// time.

#include "platform/base/iexception.h"
#include "platform/base/istring.h"

#include <memory>

namespace platform::profile {
struct Value;
}

class IProfile {
public:
    // Opens the file, creating it empty when it does not exist. A relative
    // name is taken relative to the current directory of this moment.
    explicit IProfile(const char* profileName);
    ~IProfile();

    IString name() const { return path; }

    IProfile& setDefaultApplicationName(const char* applName);
    IString defaultApplicationName() const { return defaultApp; }

    Boolean containsApplication(const char* applName = 0) const;
    Boolean containsKeyName(const char* keyName, const char* applName = 0) const;

    // The stored 4-byte integer (a string that is a decimal integer counts).
    long integerWithKey(const char* keyName, const char* applName = 0) const;
    // The stored bytes: a string's characters, an integer's 4 bytes.
    IString elementWithKey(const char* keyName, const char* applName = 0) const;

    // value must fit in 4 bytes.
    IProfile& addOrReplaceElementWithKey(const char* keyName, long value, const char* applName = 0);
    IProfile& addOrReplaceElementWithKey(const char* keyName, const IString& value,
                                         const char* applName = 0);
    // Removes the key if present, and the application with its last key.
    IProfile& deleteElementWithKey(const char* keyName, const char* applName = 0);

    // While a batch is open, the profile's writes are checked at once but
    // held; reads see them. commit() stores them all, in their order, in one
    // replacement of the file, merged into what the file then holds. A batch
    // that ends without commit, by an exception for instance, drops them and
    // leaves the file as it was. One batch at a time per profile.
    class WriteBatch {
    public:
        explicit WriteBatch(IProfile& profile);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

        // Throws as a single write does, and the file stays as it was; the
        // writes are dropped either way.
        void commit();

    private:
        IProfile& profile;
        bool open = true;
    };

private:
    struct State;
    struct Change;

    IString application(const char* applName) const;
    // The key's value, or null when it is absent and not required.
    const platform::profile::Value* find(const char* keyName, const char* applName,
                                         bool required) const;
    void write(Change change);

    IString path;
    IString defaultApp;
    std::unique_ptr<State> state;
};
