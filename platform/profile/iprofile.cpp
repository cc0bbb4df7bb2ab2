#include "platform/profile/iprofile.h"

#include "platform/profile/profilefile.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

using platform::profile::ProfileData;
using platform::profile::Value;

namespace {

std::string checkedKey(const char* keyName) {
    if (!keyName || !*keyName)
        throw IInvalidParameter("A profile key name must not be empty.");
    return keyName;
}

IInvalidRequest absent(const std::string& key, const IString& app, const IString& path) {
    return IInvalidRequest(("The profile \"" + path.str() + "\" has no key \"" + key +
                            "\" in application \"" + app.str() + "\".")
                               .c_str());
}

} // namespace

IProfile::IProfile(const char* profileName) {
    if (!profileName || !*profileName)
        throw IInvalidParameter("A profile file name must not be empty.");
    std::error_code error;
    auto absolute = std::filesystem::absolute(profileName, error);
    if (error)
        throw IAccessError(("Cannot open the profile file \"" + std::string(profileName) +
                            "\": " + error.message() + ".")
                               .c_str(),
                           static_cast<unsigned long>(error.value()), IException::recoverable);
    path = absolute.string();
    platform::profile::createProfileFile(path.str());
    platform::profile::readProfileFile(path.str(), false);
}

IProfile& IProfile::setDefaultApplicationName(const char* applName) {
    defaultApp = applName;
    return *this;
}

IString IProfile::application(const char* applName) const {
    IString app = applName ? IString(applName) : defaultApp;
    if (app.isEmpty())
        throw IInvalidParameter(applName ? "A profile application name must not be empty."
                                         : "The profile has no default application name.");
    return app;
}

Boolean IProfile::containsApplication(const char* applName) const {
    IString app = application(applName);
    return platform::profile::readProfileFile(path.str(), true).containsApplication(app.str());
}

Boolean IProfile::containsKeyName(const char* keyName, const char* applName) const {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    return platform::profile::readProfileFile(path.str(), true).find(app.str(), key) != nullptr;
}

long IProfile::integerWithKey(const char* keyName, const char* applName) const {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    ProfileData data = platform::profile::readProfileFile(path.str(), true);
    const Value* value = data.find(app.str(), key);
    if (!value)
        throw absent(key, app, path);
    if (value->type == Value::integer)
        return value->number;
    std::int32_t n = 0;
    const std::string& text = value->text;
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || begin == end)
        throw IInvalidRequest(("The profile key \"" + key + "\" in application \"" + app.str() +
                               "\" holds no 4-byte integer.")
                                  .c_str());
    return n;
}

IString IProfile::elementWithKey(const char* keyName, const char* applName) const {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    ProfileData data = platform::profile::readProfileFile(path.str(), true);
    const Value* value = data.find(app.str(), key);
    if (!value)
        throw absent(key, app, path);
    return IString(value->bytes());
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, long value,
                                               const char* applName) {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw IInvalidParameter(("The value " + std::to_string(value) + " of the profile key \"" +
                                 key + "\" does not fit in 4 bytes.")
                                    .c_str());
    platform::profile::updateProfileFile(path.str(), [&](ProfileData& data) {
        data.set(app.str(), key, Value::ofInteger(static_cast<std::int32_t>(value)));
    });
    return *this;
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, const IString& value,
                                               const char* applName) {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    platform::profile::updateProfileFile(path.str(), [&](ProfileData& data) {
        data.set(app.str(), key, Value::ofString(value.str()));
    });
    return *this;
}

IProfile& IProfile::deleteElementWithKey(const char* keyName, const char* applName) {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    platform::profile::updateProfileFile(path.str(),
                                         [&](ProfileData& data) { data.erase(app.str(), key); });
    return *this;
}
