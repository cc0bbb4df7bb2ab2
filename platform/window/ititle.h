#pragma once
// A frame's title made of an object text and a view text: "object - view",
// or the frame's own title while the view text is empty.

#include "platform/base/istring.h"

class IWindow;

class ITitle {
public:
    ITitle(IWindow* frame, const char* objectText = nullptr, const char* viewText = nullptr,
           unsigned long viewNumber = 0);
    ~ITitle();
    ITitle(const ITitle&) = delete;
    ITitle& operator=(const ITitle&) = delete;

    ITitle& setObjectText(const char* text);
    ITitle& setViewText(const char* text);
    IString viewText() const { return view; }
    // What the title bar shows.
    IString text() const;

private:
    void update();
    IWindow* frame;
    IString base; // the frame's title when the object was made
    IString object;
    IString view;
    unsigned long number;
};
