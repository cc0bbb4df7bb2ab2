/*
 * Builds a frame's title from its earlier title, an object text, a view text and a view number,
 * and sets it on the frame whenever a text changes.
 */
#include "platform/window/ititle.h"

#include "platform/window/iframewindow.h"

ITitle::ITitle(IWindow* titledFrame, const char* objectText, const char* viewText,
               unsigned long viewNumber)
    : frame(titledFrame), object(objectText), view(viewText), number(viewNumber) {
    // Only an IFrameWindow has a title to take; any other window leaves base empty, and update
    // then does nothing.
    if (auto* f = dynamic_cast<IFrameWindow*>(frame))
        base = f->title();
    // Without texts of its own the title stays as the frame had it.
    if (!object.isEmpty() || !view.isEmpty() || number != 0)
        update();
}

ITitle::~ITitle() = default;

ITitle& ITitle::setObjectText(const char* text) {
    object = text;
    update();
    return *this;
}

ITitle& ITitle::setViewText(const char* text) {
    view = text;
    update();
    return *this;
}

IString ITitle::text() const {
    // Example: object Editor, view notes and number 2 give Editor - notes:2; with no object and an
    // empty base it is just notes:2.
    IString shown = object.isEmpty() ? base : object;
    if (!view.isEmpty())
        shown = shown.isEmpty() ? view : shown + " - " + view;
    if (number != 0)
        shown += IString(":") + IString(number);
    return shown;
}

void ITitle::update() {
    if (auto* f = dynamic_cast<IFrameWindow*>(frame))
        f->setTitle(text());
}
