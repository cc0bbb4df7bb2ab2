#pragma once
// An entry field: one line of text the user can type into, up to a limit of
// characters (32 unless set), unless it is read-only.

#include "platform/window/itextcontrol.h"

class IEntryField : public ITextControl {
public:
    using Style = IStyle<IEntryField>;
    static constexpr Style leftAlign{ES_LEFT};
    static constexpr Style centerAlign{ES_CENTER};
    static constexpr Style rightAlign{ES_RIGHT};
    static constexpr Style autoScroll{ES_AUTOSCROLL};
    static constexpr Style margin{ES_MARGIN};
    static constexpr Style readOnly{ES_READONLY};
    static constexpr Style unreadable{ES_UNREADABLE};
    static constexpr Style anyData{ES_ANY};
    // Visible, auto-scroll, margin, any data, left aligned.
    static constexpr Style classDefaultStyle{WS_VISIBLE | ES_AUTOSCROLL | ES_MARGIN | ES_ANY};
    static Style defaultStyle() { return classDefaultStyle; }

    IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
                const IRectangle& initial = IRectangle(), const Style& style = defaultStyle());
    // Wraps the entry field with the id that the dialog's template made; the
    // window stays the dialog's.
    IEntryField(unsigned long id, IWindow* dialog);

    // The user can type no more than this; the program's own texts are shown
    // whole. The field's minimum size holds this many characters.
    IEntryField& setLimit(unsigned long characters);
    unsigned long limit() const;
    Boolean isWriteable() const;
};
