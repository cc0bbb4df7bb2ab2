// The Qt application under the platform: its start, the user-interface
// thread and the calls carried over to it, and the event loops.

#include "platform/window/qt/eventloop.h"
#include "platform/base/iexception.h"
#include "platform/window/qt/guicall.h"
#include "platform/window/qt/windowbridge.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::window {

void installApplicationFilter(); // eventfilter.cpp
void installAccessibility();     // accessibility.cpp

namespace {
struct LoopState {
    std::vector<QEventLoop*> loops; // innermost last
    std::vector<QEventLoop*> runLoops;
    std::exception_ptr pending;
};
LoopState& loopState() {
    static LoopState state;
    return state;
}
} // namespace

void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zeltor";
    static char* argv[] = {name, nullptr};
    // Never deleted: windows may outlive main's locals.
    auto* app = new QApplication(argc, argv);
    // Our loop ends by its own rule; a parentless message box must not end it.
    app->setQuitOnLastWindowClosed(false);
    installApplicationFilter();
    installAccessibility();
}

void pushLoop(QEventLoop* loop) {
    loopState().loops.push_back(loop);
}

void popLoop(QEventLoop* loop) {
    auto& loops = loopState().loops;
    loops.erase(std::remove(loops.begin(), loops.end(), loop), loops.end());
}

void deliverException(std::exception_ptr error) {
    LoopState& state = loopState();
    if (!state.pending)
        state.pending = error;
    if (!state.loops.empty())
        state.loops.back()->exit(1);
}

void rethrowPendingException() {
    LoopState& state = loopState();
    if (state.pending) {
        std::exception_ptr error = state.pending;
        state.pending = nullptr;
        std::rethrow_exception(error);
    }
}

void lastDesktopWindowGone() {
    for (QEventLoop* loop : loopState().runLoops)
        loop->exit(0);
}

void runEventLoop() {
    ensureApplication();
    if (!platform::isGuiThread())
        throw IInvalidRequest("The event loop runs on the user-interface thread only.");
    rethrowPendingException();
    if (desktopWindowCount() == 0)
        return;
    QEventLoop loop;
    LoopState& state = loopState();
    state.runLoops.push_back(&loop);
    pushLoop(&loop);
    loop.exec();
    popLoop(&loop);
    state.runLoops.erase(std::remove(state.runLoops.begin(), state.runLoops.end(), &loop),
                         state.runLoops.end());
    rethrowPendingException();
}

bool eventLoopRunning() {
    return !loopState().runLoops.empty();
}

} // namespace platform::window

using namespace platform::window;

bool platform::isGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void platform::runOnGuiThread(const std::function<void()>& work) {
    ensureApplication();
    if (isGuiThread()) {
        work();
        return;
    }
    // The wait is ours rather than Qt's blocking connection, so that thread
    // checkers see it. The call's state is set when the queued call object
    // goes away: after it ran, or when Qt drops it unrun.
    struct CallState {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool ran = false;
        std::exception_ptr error;
    };
    struct Finish {
        std::shared_ptr<CallState> state;
        ~Finish() {
            if (!state)
                return;
            std::lock_guard lock(state->mutex);
            state->done = true;
            state->finished.notify_all();
        }
    };
    auto state = std::make_shared<CallState>();
    auto finish = std::make_shared<Finish>();
    finish->state = state;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [finish = std::move(finish), &work] {
            std::exception_ptr error;
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(finish->state->mutex);
            finish->state->ran = true;
            finish->state->error = error;
        },
        Qt::QueuedConnection);
    std::unique_lock lock(state->mutex);
    state->finished.wait(lock, [&] { return state->done; });
    if (!state->ran)
        throw IInvalidRequest("The user-interface thread did not run the call.");
    if (state->error)
        std::rethrow_exception(state->error);
}

void platform::processPendingEvents() {
    ensureApplication();
    if (!isGuiThread())
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
