/*
 * Implements the exception's bookkeeping: texts sit in a vector oldest first, so lookups from the
 * top count back from its end, and each setter returns the exception so calls can be chained
 * before a throw.
 */
#include "platform/base/iexception.h"

#include <cstdio>
#include <cstdlib>

IExceptionLocation::IExceptionLocation(const char* fileName, const char* functionName,
                                       unsigned long lineNumber)
    : file(fileName), function(functionName), line(lineNumber) {}

// The constructor seeds the first text and no method removes one, so texts is never empty and
// setText's back() always has an element.
IException::IException(const char* errorText, unsigned long errorId, Severity severity)
    : texts{IString(errorText)}, id(errorId), sev(severity) {}

IException::~IException() = default;

// With texts a, b, c added in that order, index 0 gives c and 2 gives a; any index past the oldest
// gives an empty text.
const char* IException::text(unsigned long indexFromTop) const {
    if (indexFromTop >= texts.size())
        return "";
    return texts[texts.size() - 1 - indexFromTop];
}

IException& IException::appendText(const char* errorText) {
    texts.emplace_back(errorText);
    return *this;
}

IException& IException::setText(const char* errorText) {
    texts.back() = IString(errorText);
    return *this;
}

IException& IException::setErrorId(unsigned long errorId) {
    id = errorId;
    return *this;
}

IException& IException::setSeverity(Severity severity) {
    sev = severity;
    return *this;
}

IException& IException::addLocation(const IExceptionLocation& location) {
    locations.push_back(location);
    return *this;
}

const IExceptionLocation* IException::locationAtIndex(unsigned long index) const {
    return index < locations.size() ? &locations[index] : nullptr;
}

IException& IException::logExceptionData() {
    // An unset or empty variable leaves the exception unlogged; otherwise one line goes to stderr,
    // then one per location in the order they were added.
    const char* trace = std::getenv("ICLUI_TRACE");
    if (!trace || !*trace)
        return *this;
    std::fprintf(stderr, "%s: %s (id %lu, %s)\n", name(), text(0), id,
                 isRecoverable() ? "recoverable" : "unrecoverable");
    for (const auto& location : locations)
        std::fprintf(stderr, "  at %s %s line %lu\n", location.fileName(),
                     location.functionName(), location.lineNumber());
    return *this;
}

const char* IException::what() const noexcept { return text(0); }
