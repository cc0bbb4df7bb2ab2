#pragma once
// Command ids of a frame's system menu, as WM_SYSCOMMAND carries them.

#include "platform/window/iwindowdefs.h"

class ISystemMenu {
public:
    static constexpr unsigned long idSize = SC_SIZE;
    static constexpr unsigned long idMove = SC_MOVE;
    static constexpr unsigned long idMinimize = SC_MINIMIZE;
    static constexpr unsigned long idMaximize = SC_MAXIMIZE;
    static constexpr unsigned long idClose = SC_CLOSE;
    static constexpr unsigned long idRestore = SC_RESTORE;
};
