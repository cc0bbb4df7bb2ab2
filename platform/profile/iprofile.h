#pragma once
// The class library's profile: named applications, each holding keys with an
// integer or a string value, kept in a text file. Every read sees what any
// writer stored last, in this process or another; every write is one atomic
// replacement of the file (see profilefile.h), so nothing a reader or
// another writer does is lost.
//
// An application name of 0 means the default application. All failures
// throw IException-family exceptions: IAccessError for the file,
// IInvalidRequest for a key that is absent or of the wrong type,
// IInvalidParameter for a bad argument.

#include "platform/base/iexception.h"
#include "platform/base/istring.h"

class IProfile {
public:
    // Opens the file, creating it empty when it does not exist. A relative
    // name is taken relative to the current directory of this moment.
    explicit IProfile(const char* profileName);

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

private:
    IString application(const char* applName) const;

    IString path;
    IString defaultApp;
};
