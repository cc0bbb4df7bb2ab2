/*
 * Turns presentation names and face names into fonts and installed families through the window
 * engine's font functions.
 */
#include "platform/window/ifont.h"

#include "platform/window/classsupport.h"
#include "platform/window/qt/fonts.h"

namespace engine = platform::window;

IFont IFont::fromPresentationName(const char* name) {
    return engine::toIFont(engine::fontFromPresentationName(name));
}

IString IFont::familyName() const {
    return engine::familyFor(name());
}
