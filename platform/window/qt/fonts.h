#pragma once
// Fonts as the engine keeps them: a face name, a size in points, bold and
// italic. The old face names stand for fonts installed here ("Helv" is
// Liberation Sans, whose widths are Helvetica's), so that layouts do not
// change with the machine.

#include "platform/base/istring.h"

namespace platform::window {

struct FontSpec {
    IString face = "Helv";
    unsigned long points = 8;
    bool bold = false;
    bool italic = false;
};

// "8.Helv", "10.Helv.Bold": points, a point, the face name, then
// attributes. A text without a size gives 8 points, one without a face Helv.
FontSpec fontFromPresentationName(const char* name);

// The installed family that a face name stands for.
IString familyFor(const IString& face);

} // namespace platform::window
