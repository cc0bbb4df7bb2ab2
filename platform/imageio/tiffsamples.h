#pragma once
// The samples of a TIFF image row by row, through libtiff's strip and tile
// interface: for the forms its RGBA interface cannot read or reads wrong.

#include <tiffio.h>

#include <cstdint>
#include <functional>

namespace platform::imageio {

using SampleRow = std::function<void(int y, const std::uint16_t* samples)>;

// Calls row for every row from the top, with the row's samples pixel by
// pixel (all samples of a pixel together, whatever the planar
// configuration), each as stored, of 8 or 16 bits. False when libtiff
// cannot decode a strip or tile; its error handler has heard why. Refuses
// a strip or row of tiles of more than bandLimit bytes.
bool readSampleRows(TIFF* tif, std::uint64_t bandLimit, const SampleRow& row);

} // namespace platform::imageio
