#pragma once
// A control that shows a text: buttons, static texts, entry fields. A '~' in
// a button's or mnemonic text's text marks the letter that presses it; text
// returns the text as it was set, '~' included.

#include "platform/window/iwindow.h"

class ITextControl : public IWindow {
public:
    ITextControl& setText(const char* text);
    IString text() const;

protected:
    ITextControl() = default;
};
