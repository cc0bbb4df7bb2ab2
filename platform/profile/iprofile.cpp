/*
 * Implements IProfile on top of ProfileFile and ProfileData. Reads go through State::contents,
 * which returns the file's current parse or, while a WriteBatch holds changes, a copy with those
 * changes applied. Every write becomes a Change after its key, application and range are checked.
 * Without a batch, the Change is applied inside one ProfileFile::update. With a batch, it is held
 * and applied with the others in a single update on commit.
 */
#include "platform/profile/iprofile.h"

#include "platform/base/errortext.h"
#include "platform/profile/profilefile.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

using platform::profile::decimal;
using platform::profile::ProfileData;
using platform::profile::ProfileFile;
using platform::profile::Value;

namespace {

// Null and empty names are refused alike. The result is a std::string for the ProfileData calls.
std::string checkedKey(const char* keyName) {
    if (!keyName || !*keyName)
        throw IInvalidParameter("A profile key name must not be empty.");
    return keyName;
}

// Returns the exception rather than throwing it, so callers write "throw absent(...)".
IInvalidRequest absent(const std::string& key, const IString& app, const IString& path) {
    return IInvalidRequest(("The profile \"" + path.str() + "\" has no key \"" + key +
                            "\" in application \"" + app.str() + "\".")
                               .c_str());
}

} // namespace

// One write, as held in a batch or applied directly to the file's data.
struct IProfile::Change {
    std::string app;
    std::string key;
    std::optional<Value> value; // none: the key goes

    // set adds or replaces; erase also drops the application when its last key goes.
    void applyTo(ProfileData& data) const {
        if (value)
            data.set(app, key, *value);
        else
            data.erase(app, key);
    }
};

struct IProfile::State {
    explicit State(std::string path) : file(std::move(path)) {}

    // What a read sees: the file, and over it the open batch's writes.
    const ProfileData& contents() {
        const ProfileData& onDisk = file.read(true);
        // Without held changes, the file's own parse is returned with no copy.
        if (!batch || batch->empty())
            return onDisk;
        // The copy is rebuilt on every read while the batch holds changes. They are replayed in
        // order, so a later change to the same key wins. The reference stays valid only until the
        // next call.
        withBatch = onDisk;
        for (const Change& change : *batch)
            change.applyTo(withBatch);
        return withBatch;
    }

    ProfileFile file;
    // Disengaged means no batch is open; an engaged empty vector means a batch is open with
    // nothing written yet.
    std::optional<std::vector<Change>> batch;
    ProfileData withBatch;
};

IProfile::IProfile(const char* profileName) {
    if (!profileName || !*profileName)
        throw IInvalidParameter("A profile file name must not be empty.");
    std::error_code error;
    // Resolved against the current directory at this moment, so a later directory change does not
    // move the profile.
    auto absolute = std::filesystem::absolute(profileName, error);
    if (error)
        throw IAccessError(("Cannot open the profile file \"" + std::string(profileName) +
                            "\": " + platform::errorText(error.value()) + ".")
                               .c_str(),
                           static_cast<unsigned long>(error.value()), IException::recoverable);
    path = absolute.string();
    state = std::make_unique<State>(path.str());
    state->file.create();
    state->file.read(false);
}

IProfile::~IProfile() = default;

IProfile& IProfile::setDefaultApplicationName(const char* applName) {
    defaultApp = applName;
    return *this;
}

IString IProfile::application(const char* applName) const {
    // Null selects the default application. An explicitly empty name and a missing default are
    // both refused, with different messages.
    IString app = applName ? IString(applName) : defaultApp;
    if (app.isEmpty())
        throw IInvalidParameter(applName ? "A profile application name must not be empty."
                                         : "The profile has no default application name.");
    return app;
}

Boolean IProfile::containsApplication(const char* applName) const {
    IString app = application(applName);
    return state->contents().containsApplication(app.str());
}

// Checks the key and application before looking anything up, so a bad argument throws even when
// the key is absent. The returned pointer points into contents() and is only good until the next
// read or write.
const Value* IProfile::find(const char* keyName, const char* applName, bool required) const {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    const Value* value = state->contents().find(app.str(), key);
    if (!value && required)
        throw absent(key, app, path);
    return value;
}

Boolean IProfile::containsKeyName(const char* keyName, const char* applName) const {
    return find(keyName, applName, false) != nullptr;
}

long IProfile::integerWithKey(const char* keyName, const char* applName) const {
    const Value* value = find(keyName, applName, true);
    // Integers come back as stored; a string value must parse as a 4-byte decimal.
    if (value->type == Value::integer)
        return value->number;
    std::int32_t n = 0;
    const std::string& text = value->text;
    // One leading '+' is skipped, then the rest must be an int32 in full. "+42" and "-5" pass;
    // "42x", "", "+" and "3000000000" throw.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || begin == end)
        throw IInvalidRequest(("The profile key \"" + std::string(keyName) +
                               "\" in application \"" + application(applName).str() +
                               "\" holds no 4-byte integer.")
                                  .c_str());
    return n;
}

IString IProfile::elementWithKey(const char* keyName, const char* applName) const {
    // bytes() gives an integer as its 4 bytes, least significant first.
    return IString(find(keyName, applName, true)->bytes());
}

void IProfile::write(Change change) {
    // With a batch open, the change is only recorded; reads still see it through contents.
    if (state->batch) {
        state->batch->push_back(std::move(change));
        return;
    }
    // Outside a batch, every write is its own update of the file.
    state->file.update([&](ProfileData& data) { change.applyTo(data); });
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, long value,
                                               const char* applName) {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    // long may be wider than 4 bytes, so the range is checked here, and an out-of-range value
    // throws before anything is recorded.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw IInvalidParameter(("The value " + decimal(value) + " of the profile key \"" + key +
                                 "\" does not fit in 4 bytes.")
                                    .c_str());
    write({app.str(), key, Value::ofInteger(static_cast<std::int32_t>(value))});
    return *this;
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, const IString& value,
                                               const char* applName) {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    write({app.str(), key, Value::ofString(value.str())});
    return *this;
}

IProfile& IProfile::deleteElementWithKey(const char* keyName, const char* applName) {
    std::string key = checkedKey(keyName);
    IString app = application(applName);
    // Deleting an absent key still records a Change; erase then leaves the data as it was.
    write({app.str(), key, std::nullopt});
    return *this;
}

IProfile::WriteBatch::WriteBatch(IProfile& profile) : profile(profile) {
    // A second batch throws and leaves the open one untouched.
    if (profile.state->batch)
        throw IInvalidRequest("A write batch is already open on the profile.");
    profile.state->batch.emplace();
}

IProfile::WriteBatch::~WriteBatch() {
    // A batch that was never committed is discarded, and its changes never reach the file.
    if (open)
        profile.state->batch.reset();
}

void IProfile::WriteBatch::commit() {
    if (!open)
        throw IInvalidRequest("The write batch was committed already.");
    // The batch is closed before the update. If the update throws, the changes are dropped and
    // later writes go straight to the file.
    std::vector<Change> changes = std::move(*profile.state->batch);
    profile.state->batch.reset();
    open = false;
    // An empty batch does not touch the file.
    if (changes.empty())
        return;
    // Every change is applied in order, in one update, to whatever the file holds at that moment.
    profile.state->file.update([&](ProfileData& data) {
        for (const Change& change : changes)
            change.applyTo(data);
    });
}
