#pragma once
// A group box: a frame with a title around controls that belong together.

#include "platform/window/itextcontrol.h"

class IGroupBox : public ITextControl {
public:
    // Wraps the group box with the id that the dialog's template made; the
    // window stays the dialog's.
    IGroupBox(unsigned long id, IWindow* dialog);
};
