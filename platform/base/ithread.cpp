/*
 * Gives each thread, on its first request, its own ICurrentThread with an anchor block numbered
 * from 1 by a shared atomic counter. It also keeps, per thread, the last platform error and the
 * number of thread starts still to fail. A start runs the function on a detached std::thread, and
 * a start's system_error is rethrown as IOutOfSystemResource.
 */
#include "platform/base/ithread.h"

#include "platform/base/errortext.h"
#include "platform/base/iexception.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

namespace {
std::atomic<HAB> nextAnchorBlock{1};

struct ThreadState {
    ICurrentThread* current = nullptr;
    ERRORID lastError = 0;
    int failingStarts = 0;
};
thread_local ThreadState state;
} // namespace

ICurrentThread& IThread::current() {
    if (!state.current) {
        static thread_local ICurrentThread self(nextAnchorBlock.fetch_add(1));
        state.current = &self;
    }
    return *state.current;
}

IThread::IThread(const IReference<IThreadFn>& fn, Boolean autoInitGUI) {
    IReference<IThreadFn> own(fn);
    try {
        // A forced failure throws the same exception std::thread throws when the system refuses a
        // thread, so both take the catch below.
        if (state.failingStarts > 0) {
            --state.failingStarts;
            throw std::system_error(EAGAIN, std::generic_category(), "thread");
        }
        std::thread([own, autoInitGUI]() {
            if (autoInitGUI)
                IThread::current().initializeGUI();
            own->run();
        }).detach();
    } catch (const std::system_error& error) {
        // The class library reports its failures in its own exceptions.
        const std::string text =
            "A new thread cannot be started: " + platform::errorText(error.code().value()) + ".";
        throw IOutOfSystemResource(text.c_str(), static_cast<unsigned long>(error.code().value()),
                                   IException::recoverable);
    }
}

IThread::~IThread() = default;

ERRORID WinGetLastError(HAB hab) {
    // Another thread's anchor block reads 0 and leaves this thread's error in place.
    if (hab != IThread::current().anchorBlock())
        return 0;
    ERRORID error = state.lastError;
    state.lastError = 0;
    return error;
}

void platform::setLastError(ERRORID error) {
    state.lastError = error;
}

void platform::threadtesting::failThreadStarts(int count) {
    state.failingStarts = count;
}
