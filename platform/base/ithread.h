#pragma once
// Threads of the class library: a function object run on a new thread, the
// current thread's anchor block, and the per-thread error code of the
// platform's calls.

#include "platform/base/irefcounted.h"
#include "platform/base/istring.h"
#include "platform/base/ostypes.h"

using ERRORID = unsigned long;
using IAnchorBlockHandle = HAB;

class IThreadFn : public IRefCounted {
public:
    virtual void run() = 0;
};

class ICurrentThread {
public:
    // The anchor block of this thread; each thread has its own, never 0.
    IAnchorBlockHandle anchorBlock() const { return hab; }
    Boolean isGUIInitialized() const { return gui; }
    void initializeGUI() { gui = true; }

private:
    friend class IThread;
    explicit ICurrentThread(HAB h) : hab(h) {}
    HAB hab;
    Boolean gui = false;
};

class IThread {
public:
    // Starts a new thread at once that runs fn; the thread takes its own
    // reference to it. Destroying this object leaves the thread running.
    // Throws IOutOfSystemResource when the system cannot start a thread.
    IThread(const IReference<IThreadFn>& fn, Boolean autoInitGUI = defaultAutoInitGUI());
    ~IThread();
    IThread(const IThread&) = delete;
    IThread& operator=(const IThread&) = delete;

    static Boolean defaultAutoInitGUI() { return true; }
    static ICurrentThread& current();
};

// The error code of the latest failed platform call on the thread that owns
// the anchor block; reading it resets it to 0.
ERRORID WinGetLastError(HAB hab);

namespace platform {
// Records the error of a failing platform call on the calling thread.
void setLastError(ERRORID error);
} // namespace platform

namespace platform::threadtesting {
// Lets a test make the next count thread starts on the calling thread fail
// as the system fails them when it has no resources left.
void failThreadStarts(int count);
} // namespace platform::threadtesting
