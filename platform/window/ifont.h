#pragma once
// A font by face name and size in points. The old face names map onto fonts
// installed here ("Helv" is Liberation Sans, whose widths are Helvetica's),
// so layouts do not change with the machine.

#include "platform/base/istring.h"

class IFont {
public:
    // The two flags choose among the old platform's bitmap and outline
    // fonts; every font here is an outline font.
    IFont(const char* faceName = "Helv", unsigned long pointSize = 8,
          Boolean /*useFixedSize*/ = false, Boolean /*useVectorOnly*/ = false)
        : face(faceName), points(pointSize) {}

    // "8.Helv": points, a point, then the face name (as presentation
    // parameters name a font). A text without a size gives 8 points.
    static IFont fromPresentationName(const char* name);

    const IString& name() const { return face; }
    unsigned long pointSize() const { return points; }
    Boolean isBold() const { return bold; }
    Boolean isItalic() const { return italic; }
    IFont& setName(const char* faceName) {
        face = faceName;
        return *this;
    }
    IFont& setPointSize(unsigned long pointSize) {
        points = pointSize;
        return *this;
    }
    IFont& setBold(Boolean on = true) {
        bold = on;
        return *this;
    }
    IFont& setItalic(Boolean on = true) {
        italic = on;
        return *this;
    }
    // The installed family that the face name stands for.
    IString familyName() const;

private:
    IString face;
    unsigned long points;
    Boolean bold = false;
    Boolean italic = false;
};
