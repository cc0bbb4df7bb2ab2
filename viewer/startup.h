#pragma once
// The program's start: the main window, the verse frame at second 25 of a
// minute, the event loop, and the report of a platform exception.

#include <ctime>
#include <functional>

using Clock = std::function<std::time_t()>;

// Returns the process's exit code: 0 after the event loop ended, -1 after a
// platform exception was reported.
int startZeltor(const Clock& clock);
