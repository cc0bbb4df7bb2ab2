#pragma once
// The platform's event loops (the application's, modal frames'), innermost
// last: where an exception from a handler ends up.

class QEventLoop;

namespace platform::window {

void pushLoop(QEventLoop* loop);
void popLoop(QEventLoop* loop);
// Ends the application loops: the last window whose parent is the desktop is gone.
void lastDesktopWindowGone();

} // namespace platform::window
