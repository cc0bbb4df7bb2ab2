/*
 * Makes a new entry field or wraps one taken from a dialog, in both cases on the GUI thread.
 * Questions about the limit and about writing go to the window engine by handle.
 */
#include "platform/window/ientryfield.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/controlops.h"
#include "platform/window/qt/guicall.h"

namespace engine = platform::window;
using enum engine::ControlKind;

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& initial, const Style& style) {
    engine::onGui([&] {
        startHandlingEventsFor(engine::createEntryField(
            engine::childInfo(id, parent, owner, style.asUnsignedLong()), initial));
    });
}

IEntryField::IEntryField(unsigned long id, IWindow* dialog) {
    // This is cleared before the wrapper attaches, so that the dialog, and not this object, ends
    // the field's window.
    setAutoDestroyWindow(false);
    engine::onGui([&] { startHandlingEventsFor(engine::dialogControl(dialog, id, entryField)); });
}

IEntryField& IEntryField::setLimit(unsigned long characters) {
    engine::setEntryLimit(handle(), characters);
    return *this;
}

unsigned long IEntryField::limit() const {
    return engine::entryLimit(handle());
}

Boolean IEntryField::isWriteable() const {
    return engine::isEntryWriteable(handle());
}
