#pragma once
// Presentation spaces compatible with the display, as windows lend them out
// for drawing and for creating bitmaps.

#include "platform/gpi/gpidefs.h"

namespace platform {

// A new presentation space of its own for each caller; any thread. Throws
// IOutOfSystemResource when no handle is left.
HPS acquireDisplayPresSpace();
// Ends a presentation space from acquireDisplayPresSpace; ignores any other.
void releaseDisplayPresSpace(HPS hps);

} // namespace platform
