#pragma once
// Matching a key press against an accelerator table.

#include "platform/resources/resourcedata.h"

#include <vector>

class QKeyEvent;

namespace platform::window {

// A character entry matches the character typed (so Shift and Caps Lock
// change the letter, and a table lists both cases); a virtual key entry
// matches the key with exactly its Shift state. Alt and Ctrl must match
// either way.
const AcceleratorEntry* findAccelerator(const std::vector<AcceleratorEntry>& table,
                                        const QKeyEvent& key);

// The virtual key code of a Qt key, or 0.
unsigned short virtualKeyOf(int qtKey);

} // namespace platform::window
