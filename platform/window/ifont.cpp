#include "platform/window/ifont.h"

#include "platform/window/qt/fonts.h"

namespace engine = platform::window;

IFont IFont::fromPresentationName(const char* name) {
    const engine::FontSpec spec = engine::fontFromPresentationName(name);
    IFont font(spec.face.c_str(), spec.points);
    font.setBold(spec.bold).setItalic(spec.italic);
    return font;
}

IString IFont::familyName() const {
    return engine::familyFor(name());
}
