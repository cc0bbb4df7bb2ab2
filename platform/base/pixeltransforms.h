#pragma once
// The picture transforms on a bitmap's pixels. Coordinates count x from the
// left and y from the bottom of an image w wide and h high; the pixels are
// stored with the top row first. Large images are shared out among the
// platform's band workers.

#include "platform/base/pixelbuffer.h"

namespace platform {

// (x, y) moves to (h-1-y, x): a quarter turn counter-clockwise. h wide, w high.
PixelBuffer rotatedBy90(const PixelBuffer& pixels);
// (x, y) moves to (y, x). h wide, w high.
PixelBuffer transposedXForY(const PixelBuffer& pixels);
// (x, y) moves to (w-1-x, y), in place.
void reflectHorizontally(PixelBuffer& pixels);
// (x, y) moves to (x, h-1-y), in place.
void reflectVertically(PixelBuffer& pixels);
// The same two into new pixels, the given ones unchanged.
PixelBuffer reflectedHorizontally(const PixelBuffer& pixels);
PixelBuffer reflectedVertically(const PixelBuffer& pixels);
// Point sampling: the result's (x, y) is the pixel at (x*w/width, y*h/height),
// each quotient rounded down. Throws IInvalidRequest for an empty image and
// a result that is not empty.
PixelBuffer scaledTo(const PixelBuffer& pixels, int width, int height);

} // namespace platform
