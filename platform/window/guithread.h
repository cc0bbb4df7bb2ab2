#pragma once
// The user-interface thread. A call from another thread is carried over to it
// and waited for; on the user-interface thread itself it runs at once.

#include <functional>

namespace platform {

// Runs work on the user-interface thread as one step: no painting, command or
// other message is processed in between. Waits for it to finish and passes
// on what it throws. Starts the window system when it is not yet running.
void runOnGuiThread(const std::function<void()>& work);

// Whether the calling thread is the user-interface thread.
bool isGuiThread();

// Runs the messages waiting on the user-interface thread, then returns (tests).
void processPendingEvents();

} // namespace platform
