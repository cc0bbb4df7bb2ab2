#pragma once
// Hover help as the engine runs it: while the mouse pointer rests on a window
// inside the watched ones, the fly text window shows that window's text. It
// follows the pointer through the events Qt delivers anyway, and asks the
// window system nothing. Any thread.

#include "platform/base/istring.h"
#include "platform/window/iwindowdefs.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform::window {

class FlyOverWatcher;

class FlyOverHelp {
public:
    // The text of a window's id, or none (then nothing shows). Delays in
    // milliseconds: before the first text, and before the next one while a
    // text shows.
    using TextOf = std::function<std::optional<IString>(unsigned long id)>;
    FlyOverHelp(HWND flyText, TextOf textOf, unsigned long initialDelay, unsigned long delay);
    ~FlyOverHelp();
    FlyOverHelp(const FlyOverHelp&) = delete;
    FlyOverHelp& operator=(const FlyOverHelp&) = delete;

    unsigned long initialDelay() const;
    unsigned long delay() const;
    void watch(HWND window);
    void stopWatching(HWND window);

private:
    std::unique_ptr<FlyOverWatcher> watcher;
};

} // namespace platform::window
