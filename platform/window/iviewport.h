#pragma once
// A view port: shows its one child window, the view window, at the view
// port's upper-left corner, with scroll bars as needed when the child is
// larger. A canvas child is as large as its extent. A pop-up menu request
// over the empty part goes to the view window, as if it covered the whole
// view port.

#include "platform/window/icanvas.h"

class IViewPort : public ICanvas {
public:
    IViewPort(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());
};
