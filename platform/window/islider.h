#pragma once
// A progress indicator and its interactive form, the slider: an arm that
// stands on one of the ticks 0 to n-1 of its primary scale. The owner's
// ISliderArmHandler hears positionChanged once the user's arm has come to
// rest on a new tick, and moving while it is dragged.

#include "platform/window/iwindow.h"

class IProgressIndicator : public IWindow {
public:
    // Wraps the slider with the id that the dialog's template made; the
    // window stays the dialog's.
    IProgressIndicator(unsigned long id, IWindow* dialog);

    unsigned long armTickOffset() const;
    // Without notifying the owner; a tick beyond the last means the last.
    IProgressIndicator& moveArmToTick(unsigned long tick);
    unsigned long numberOfTicks() const;

protected:
    IProgressIndicator() = default;
};

class ISlider : public IProgressIndicator {
public:
    ISlider(unsigned long id, IWindow* dialog);
};
