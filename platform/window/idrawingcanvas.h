#pragma once
// A drawing canvas: draws a list of graphics, with the origin at its
// lower-left corner. Its size is the extent of the graphics (from the origin
// to their upper-right corner), so that a view port around it scrolls over
// them; after the graphics changed, setLayoutDistorted makes it take the new
// extent.

#include "platform/window/icanvas.h"

class IGList;

class IDrawingCanvas : public ICanvas {
public:
    IDrawingCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());

    // The list is not copied and must outlive its use; null draws nothing.
    IDrawingCanvas& setGraphicList(IGList* list);
    IDrawingCanvas& setGraphicList(IGList& list) { return setGraphicList(&list); }
    IGList* graphicList() const;
};
