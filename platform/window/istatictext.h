#pragma once
// A static text: a text the user cannot change, aligned within its window.
// With the mnemonic style its '~' letter moves the focus to the control
// after it.

#include "platform/window/itextcontrol.h"

class IStaticText : public ITextControl {
public:
    using Style = IStyle<IStaticText>;
    static constexpr Style mnemonic{DT_MNEMONIC};
    static constexpr Style wordBreak{DT_WORDBREAK};
    static constexpr Style halftone{DT_HALFTONE};
    // Visible, left aligned and vertically centred.
    static constexpr Style classDefaultStyle{WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER};
    static Style defaultStyle() { return classDefaultStyle; }

    enum Alignment {
        topLeft,
        topCenter,
        topRight,
        centerLeft,
        centerCenter,
        centerRight,
        bottomLeft,
        bottomCenter,
        bottomRight
    };

    IStaticText(unsigned long id, IWindow* parent, IWindow* owner,
                const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());
    // Wraps the static text with the id that the dialog's template made; the
    // window stays the dialog's.
    IStaticText(unsigned long id, IWindow* dialog);

    IStaticText& setAlignment(Alignment alignment);
    Alignment alignment() const;

    // The same as the base class's, for chaining.
    IStaticText& setText(const char* text);
    IStaticText& setFont(const IFont& font) override;
};
