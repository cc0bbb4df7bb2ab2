#pragma once
// Mouse pointers. IPointerHandle(0) stands for the window's default pointer.

#include "platform/window/iwindowdefs.h"

class IPointerHandle {
public:
    constexpr IPointerHandle(unsigned long handle = 0) : value(handle) {}
    constexpr unsigned long asUnsigned() const { return value; }
    constexpr operator unsigned long() const { return value; }
    constexpr bool operator==(const IPointerHandle&) const = default;

private:
    unsigned long value;
};

// One of the system's pointers; the default is the wait pointer.
class ISystemPointerHandle : public IPointerHandle {
public:
    enum Identifier { arrow = SPTR_ARROW, text = SPTR_TEXT, wait = SPTR_WAIT, move = SPTR_MOVE };
    constexpr ISystemPointerHandle(Identifier id = wait) : IPointerHandle(systemBase + id) {}

    // System pointers have handles of their own, apart from loaded ones.
    static constexpr unsigned long systemBase = 0xFFFF0000;
};
