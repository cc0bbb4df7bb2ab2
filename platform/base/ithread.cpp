#include "platform/base/ithread.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<HAB> nextAnchorBlock{1};

struct ThreadState {
    ICurrentThread* current = nullptr;
    ERRORID lastError = 0;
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
    std::thread([own, autoInitGUI]() {
        if (autoInitGUI)
            IThread::current().initializeGUI();
        own->run();
    }).detach();
}

IThread::~IThread() = default;

ERRORID WinGetLastError(HAB hab) {
    if (hab != IThread::current().anchorBlock())
        return 0;
    ERRORID error = state.lastError;
    state.lastError = 0;
    return error;
}

void platform::setLastError(ERRORID error) { state.lastError = error; }
