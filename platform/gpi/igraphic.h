#pragma once
// Graphics that a drawing canvas shows, the list that holds them, and the
// painter through which the window layer draws them.
//
// Coordinates are the platform's: origin at the lower-left corner of the
// canvas, y upward.

#include "platform/base/igeometry.h"
#include "platform/base/istring.h"

#include <cstddef>
#include <vector>

class PixelBuffer;

namespace platform {

// Implemented by the window layer for the duration of one paint. It draws
// only what lies in the exposed part of the canvas and wraps the pixels as
// they are (32 bits, rows from the top) without converting the whole image.
// A bitmap's pixels may move to other memory after a transform: wrap them
// anew at every paint, never keep a pointer between paints.
class Painter {
public:
    virtual ~Painter() = default;
    // The image's bottom row lands at lowerLeft.y(), its left column at
    // lowerLeft.x(); the buffer's first row is the image's top row.
    virtual void drawPixels(const PixelBuffer& pixels, const IPoint& lowerLeft) = 0;
};

} // namespace platform

class IGraphic {
public:
    IGraphic() = default;
    IGraphic(const IGraphic&) = default;
    IGraphic& operator=(const IGraphic&) = default;
    virtual ~IGraphic() = default;

    // The area the graphic covers: lower-left corner inclusive, upper-right
    // exclusive.
    virtual IRectangle boundingRect() const = 0;
    virtual void drawOn(platform::Painter& painter) const = 0;
};

// An ordered list of graphics that it does not own: removing a graphic, or
// destroying the list, never deletes it. Drawn from the first to the last,
// so the last lies on top. Not synchronised: the owner of the list keeps
// changes off the thread that paints it.
class IGList : public IGraphic {
public:
    using const_iterator = std::vector<IGraphic*>::const_iterator;

    IGList() = default;
    IGList(const IGList&) = delete;
    IGList& operator=(const IGList&) = delete;

    IGList& addAsFirst(IGraphic& graphic);
    IGList& addAsLast(IGraphic& graphic);
    // Does nothing to an empty list.
    IGList& removeFirst();

    Boolean isEmpty() const { return items.empty(); }
    unsigned long numberOfGraphics() const { return items.size(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    // The smallest rectangle around every graphic; empty at the origin for
    // an empty list.
    IRectangle boundingRect() const override;
    void drawOn(platform::Painter& painter) const override;

private:
    std::vector<IGraphic*> items;
};
