/*
 * Keeps IGList's graphics as pointers in drawing order and combines them: boundingRect takes the
 * union of every graphic's rectangle, and drawOn paints them first to last, so later graphics
 * cover earlier ones.
 */
#include "platform/gpi/igraphic.h"

#include <algorithm>

IGList& IGList::addAsFirst(IGraphic& graphic) {
    items.insert(items.begin(), &graphic);
    return *this;
}

IGList& IGList::addAsLast(IGraphic& graphic) {
    items.push_back(&graphic);
    return *this;
}

IGList& IGList::removeFirst() {
    if (!items.empty())
        items.erase(items.begin());
    return *this;
}

IRectangle IGList::boundingRect() const {
    if (items.empty())
        return {};
    // Starting from the first graphic's rectangle means no empty default joins the union; the
    // loop's first pass merges that rectangle with itself, which changes nothing.
    IRectangle all = items.front()->boundingRect();
    for (const IGraphic* g : items) {
        IRectangle r = g->boundingRect();
        all = IRectangle(std::min(all.minX(), r.minX()), std::min(all.minY(), r.minY()),
                         std::max(all.maxX(), r.maxX()), std::max(all.maxY(), r.maxY()));
    }
    return all;
}

void IGList::drawOn(platform::Painter& painter) const {
    for (const IGraphic* g : items)
        g->drawOn(painter);
}
