#pragma once
// The answers of a message box, as the window engine that shows it gives
// them back.

namespace platform::window::messagebox {

enum Response { enter, ok, cancel, abort, retry, ignore, yes, no, help, unknown };

} // namespace platform::window::messagebox
