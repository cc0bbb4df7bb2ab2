#pragma once
// The widget behind an entry field (WC_ENTRYFIELD): one line of text whose
// length the user can type up to the limit. Its minimum size holds the
// limit's number of characters. A field with a margin (ES_MARGIN) draws its
// border and margin outside the rectangle it is made with, so that its text
// stands where that rectangle says: its window is moved and grown by them.

#include "platform/window/qt/controlsupport.h"

#include <QLineEdit>

namespace platform::window {

class EntryFieldWidget : public QLineEdit, public TextWidget {
public:
    EntryFieldWidget(QWidget* parent, unsigned long style);

    // The program's own texts are shown whole, even beyond the limit; the
    // limit holds back what the user types.
    void setPlatformText(const IString& text) override;
    IString platformText() const override { return fromQt(QLineEdit::text()); }
    void setLimit(unsigned long characters);
    unsigned long limit() const { return textLimit; }

    // The border and margin around the text: none without ES_MARGIN.
    QMargins outerMargins() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    void fitMaxLength();
    unsigned long textLimit = 32;
};

// The template's WC_ENTRYFIELD items.
HWND createEntryFieldControl(const ControlRequest& request);

} // namespace platform::window
