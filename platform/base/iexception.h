/*
 * Declares the exceptions the class library throws. IException keeps its texts, id, severity and
 * visited locations, with each setter returning the exception for chaining. A macro stamps out
 * subclasses that differ only in the name they report. IEXCEPTION_LOCATION captures the current
 * file, function and line for addLocation, and what() hands the standard library the latest text.
 */
#pragma once
// The class library's exceptions: a stack of texts (index 0 is the latest),
// an error id, a severity and the locations the exception passed through.

#include "platform/base/istring.h"

#include <exception>
#include <vector>

// Holds the names as IStrings built from the pointers, so a location outlives the strings it was
// made from; a null name becomes empty.
class IExceptionLocation {
public:
    IExceptionLocation(const char* fileName = "", const char* functionName = "",
                       unsigned long lineNumber = 0);
    const char* fileName() const { return file; }
    const char* functionName() const { return function; }
    unsigned long lineNumber() const { return line; }

private:
    IString file;
    IString function;
    unsigned long line;
};

#define IEXCEPTION_LOCATION() IExceptionLocation(__FILE__, __func__, __LINE__)

class IException : public std::exception {
public:
    enum Severity { unrecoverable, recoverable };

    // An id of 0 and unrecoverable severity are the defaults; the subclasses made by the macro
    // below take the same three arguments.
    explicit IException(const char* errorText, unsigned long errorId = 0,
                        Severity severity = unrecoverable);
    ~IException() override;

    // Text at indexFromTop: 0 is the latest text added.
    const char* text(unsigned long indexFromTop = 0) const;
    unsigned long textCount() const { return texts.size(); }
    IException& appendText(const char* errorText); // becomes the latest
    IException& setText(const char* errorText);    // replaces the latest

    unsigned long errorId() const { return id; }
    IException& setErrorId(unsigned long errorId);
    Severity severity() const { return sev; }
    Boolean isRecoverable() const { return sev == recoverable; }
    IException& setSeverity(Severity severity);

    IException& addLocation(const IExceptionLocation& location);
    unsigned long locationCount() const { return locations.size(); }
    const IExceptionLocation* locationAtIndex(unsigned long index) const;

    // Hands the exception to the class library's trace: silent unless the
    // trace is switched on with the environment variable ICLUI_TRACE.
    IException& logExceptionData();

    // Overridden by each class the macro declares, so logExceptionData prints the most derived
    // class's name.
    virtual const char* name() const { return "IException"; }
    const char* what() const noexcept override;

private:
    std::vector<IString> texts;
    unsigned long id;
    Severity sev;
    std::vector<IExceptionLocation> locations;
};

// Stringizes Child, so name() returns the class name exactly as written, for example IOutOfMemory.
#define ZELTOR_DECLARE_EXCEPTION(Child, Parent)                                                    \
    class Child : public Parent {                                                                  \
    public:                                                                                        \
        explicit Child(const char* errorText, unsigned long errorId = 0,                          \
                       Severity severity = unrecoverable)                                          \
            : Parent(errorText, errorId, severity) {}                                              \
        const char* name() const override { return #Child; }                                      \
    }

ZELTOR_DECLARE_EXCEPTION(IAccessError, IException);
ZELTOR_DECLARE_EXCEPTION(IAssertionFailure, IException);
ZELTOR_DECLARE_EXCEPTION(IDeviceError, IException);
ZELTOR_DECLARE_EXCEPTION(IInvalidParameter, IException);
ZELTOR_DECLARE_EXCEPTION(IInvalidRequest, IException);
ZELTOR_DECLARE_EXCEPTION(IResourceExhausted, IException);
// These three derive from IResourceExhausted, so one handler for it catches running out of memory,
// system or window resources.
ZELTOR_DECLARE_EXCEPTION(IOutOfMemory, IResourceExhausted);
ZELTOR_DECLARE_EXCEPTION(IOutOfSystemResource, IResourceExhausted);
ZELTOR_DECLARE_EXCEPTION(IOutOfWindowResource, IResourceExhausted);
