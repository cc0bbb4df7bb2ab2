/*
 * Tests that IThread runs its function object on a new thread with its own anchor block and its
 * own last-error code. On that thread WinGetLastError returns the code once and zero on the next
 * call. It also tests that a failed start throws IOutOfSystemResource without running the function
 * or keeping a reference to it.
 */
#include "platform/base/ithread.h"

#include "platform/base/iexception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {
class Probe : public IThreadFn {
public:
    explicit Probe(std::promise<HAB>& p) : promise(p) {}
    void run() override {
        platform::setLastError(0x2064);
        // The anchor block is sent before the error is read, so the test can compare it with the
        // calling thread's own.
        promise.set_value(IThread::current().anchorBlock());
        lastError = WinGetLastError(IThread::current().anchorBlock());
        second = WinGetLastError(IThread::current().anchorBlock());
        done.set_value();
    }
    std::promise<HAB>& promise;
    std::promise<void> done;
    ERRORID lastError = 0, second = 1;
};
} // namespace

TEST(IThread, RunsOnItsOwnThreadWithItsOwnErrorCode) {
    std::promise<HAB> hab;
    auto* probe = new Probe(hab);
    IReference<IThreadFn> ref(probe);
    probe->removeRef(); // the reference now holds the only count
    auto doneFuture = probe->done.get_future();
    { IThread thread(ref); }
    HAB other = hab.get_future().get();
    doneFuture.get();
    EXPECT_NE(other, IThread::current().anchorBlock());
    EXPECT_EQ(probe->lastError, 0x2064u);
    EXPECT_EQ(probe->second, 0u);
    // Setting the code on the other thread left this thread's code at zero.
    EXPECT_EQ(WinGetLastError(IThread::current().anchorBlock()), 0u);
}

TEST(IThread, AThreadThatCannotStartIsReportedAsTheLibrarysException) {
    struct Never : IThreadFn {
        void run() override { ran = true; }
        std::atomic<bool> ran{false};
    };
    auto* fn = new Never;
    IReference<IThreadFn> ref(fn);
    fn->removeRef();
    // Makes the next thread start fail, so the constructor takes its error path.
    platform::threadtesting::failThreadStarts(1);
    try {
        IThread thread(ref);
        FAIL() << "the thread started";
    } catch (const IOutOfSystemResource& e) {
        EXPECT_STREQ(e.text(), "A new thread cannot be started: Resource temporarily unavailable.");
        EXPECT_TRUE(e.isRecoverable());
    }
    EXPECT_FALSE(fn->ran);
    // The function object is still held only by the test's reference.
    EXPECT_EQ(fn->useCount(), 1u);
}
