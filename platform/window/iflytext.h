#pragma once
// The small window that shows a hover text beside the mouse pointer. It
// stays hidden until a fly-over help handler puts a text in it, and goes
// with its owner.

#include "platform/window/itextcontrol.h"

class IFlyText : public ITextControl {
public:
    IFlyText(unsigned long id, IWindow* owner);
};
