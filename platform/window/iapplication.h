#pragma once
// The application: its event loop and its resources. The window system is
// started at the first call, on the thread that becomes the user-interface
// thread.

#include "platform/base/istring.h"

class IResourceLibrary;
class ICurrentApplication;

class IApplication {
public:
    static ICurrentApplication& current();
};

class ICurrentApplication {
public:
    // Runs the user-interface thread's event loop. It returns when the last
    // window of the thread whose parent is the desktop is destroyed (at once
    // when there is none).
    ICurrentApplication& run();
    // Whether run is processing messages.
    Boolean isRunning() const;

    // The program's own resources, unless another library was handed in.
    const IResourceLibrary& userResourceLibrary() const;
    // Hands in another library (tests); it must outlive its use. Null
    // returns to the program's own resources.
    ICurrentApplication& setUserResourceLibrary(const IResourceLibrary* library);

private:
    friend class IApplication;
    ICurrentApplication() = default;
    const IResourceLibrary* resources = nullptr;
};
