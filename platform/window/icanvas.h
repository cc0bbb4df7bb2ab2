#pragma once
// A canvas: a window that places its child windows by its own rules. Canvases
// nest; the frame gives the outermost one its size.

#include "platform/window/iwindow.h"

namespace platform::window {
enum class CanvasKind;
}

class ICanvas : public IWindow {
public:
    using Style = IStyle<ICanvas>;
    static constexpr Style classDefaultStyle{WS_VISIBLE};
    static Style defaultStyle() { return classDefaultStyle; }

    // What setLayoutDistorted can say.
    static constexpr unsigned long layoutChanged = 0x008;
    static constexpr unsigned long minimumSizeChanged = 0x010;
    static constexpr unsigned long immediateUpdate = 0x100;

    // A canvas that leaves its children where they are put.
    ICanvas(unsigned long id, IWindow* parent, IWindow* owner,
            const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());

    // Flags to set and flags to clear. A changed layout or minimum size lays
    // the canvas out again, and the canvas around it, which takes the new
    // size into account (a view port scrolls over it). With immediateUpdate a
    // visible canvas is laid out and repainted before the call returns, also
    // when its size stayed.
    virtual ICanvas& setLayoutDistorted(unsigned long layoutAttributesOn,
                                        unsigned long layoutAttributesOff);

protected:
    ICanvas() = default;
    // Makes the window of a canvas of that kind, a child of parent.
    void createCanvas(platform::window::CanvasKind kind, unsigned long id, IWindow* parent,
                      IWindow* owner, const IRectangle& initial, unsigned long style,
                      unsigned long extendedStyle = 0);
};
