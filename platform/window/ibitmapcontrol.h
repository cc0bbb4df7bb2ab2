#pragma once
// A bitmap control: shows a bitmap of the resources as it is, its lower-left
// corner at the control's. With sizeToBitmap the control takes the bitmap's
// size.

#include "platform/window/iwindow.h"

class IResourceId;

class IBitmapControl : public IWindow {
public:
    using Style = IStyle<IBitmapControl>;
    static constexpr Style sizeToBitmap{SS_AUTOSIZE};
    static constexpr Style classDefaultStyle{WS_VISIBLE | SS_BITMAP};
    static Style defaultStyle() { return classDefaultStyle; }

    // Throws IAccessError when the library holds no such bitmap, an
    // IException of the readers when it cannot be decoded.
    IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner, const IResourceId& bitmap,
                   const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());
    // The bitmap of the application's user resource library.
    IBitmapControl(unsigned long id, IWindow* parent, IWindow* owner, unsigned long bitmapId,
                   const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());
    // The bitmap's size in pixels.
    ISize bitmapSize() const;
};
