#pragma once
// A split canvas: its child windows, the panes, side by side (vertical
// split) or one above the other (horizontal split, the first pane on top),
// with a split bar between two panes that the user can drag. Each pane has a
// share in percent; the panes divide the room in proportion to their shares
// (equally while no share is set or all are 0).

#include "platform/window/icanvas.h"

class ISplitCanvas : public ICanvas {
public:
    using Style = IStyle<ISplitCanvas>;
    static constexpr Style horizontal{0, 0x00000100};
    static constexpr Style vertical{0, 0x00000200};
    // Visible, split vertically.
    static constexpr Style classDefaultStyle{WS_VISIBLE, 0x00000200};
    static Style defaultStyle() { return classDefaultStyle; }

    enum Orientation { horizontalSplit, verticalSplit };

    ISplitCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                 const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());

    // Sets the style horizontal or vertical and lays the panes out again.
    ISplitCanvas& setOrientation(Orientation orientation);
    Orientation orientation() const;

    // Throws IInvalidParameter for a window that is no pane of the canvas.
    // A share is a 4-byte integer, as a profile stores it: the percentage is
    // taken as its low 4 bytes, signed, so a stored -1 arrives as -1, and a
    // negative share counts as 0. A share above 100 weighs as much as it
    // says. The share reported is never negative and always fits in 4 bytes.
    ISplitCanvas& setSplitWindowPercentage(IWindow* pane, unsigned long percentage);
    unsigned long splitWindowPercentage(IWindow* pane) const;

    ISplitCanvas& setSplitBarMiddleColor(const IColor& color);
    IColor splitBarMiddleColor() const;
};
