#pragma once
// The arithmetic of the resize dialog's texts: a size as a reduced ratio or
// as the angle of its diagonal, and the size a preset's label names.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"

namespace sizetexts {

// "w:h", reduced by the greatest common divisor when both are 2 or more.
IString ratio(const IPair& size);

// The diagonal's angle in degrees as exactly six characters, rounded to the
// last digit that fits, with decimalSeparator in place of the point.
IString angle(const IPair& size, char decimalSeparator);

// The size a label such as "~1  640x480" names: the text is cut at its first
// "x"; the part before it, less its first word, is the width, the rest the
// height, each read as strtol reads a decimal number.
ISize presetSize(const IString& label);

} // namespace sizetexts
