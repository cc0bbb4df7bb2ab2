/*
 * Turns sizes into the resize dialog's proportion texts and preset labels into sizes. ratio
 * reduces by the gcd, angle formats the atan2 result in degrees with its own decimal rounding and
 * fixed width, and presetSize parses with the platform's string parser, clamping each number into
 * int's range.
 */
#include "options/sizetexts.h"

#include "platform/base/istringparser.h"

#include <climits>
#include <cmath>
#include <numeric>
#include <string>

namespace {

// Adds one unit in the last place of a decimal text of digits and at most
// one point, carrying through nines.
std::string roundUp(std::string digits) {
    for (auto i = digits.size(); i-- > 0;) {
        char& c = digits[i];
        if (c == '.')
            continue;
        if (c < '0' || c > '9')
            return digits.insert(i + 1, 1, '1');
        if (c != '9') {
            ++c;
            return digits;
        }
        c = '0';
    }
    // All nines carry out of the front: "99.9" becomes "100.0".
    return digits.insert(0, 1, '1');
}

Coord toCoord(const IString& text) {
    const long v = text.asInt();
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<Coord>(v);
}

} // namespace

namespace sizetexts {

IString ratio(const IPair& size) {
    long long w = size.coord1();
    long long h = size.coord2();
    // Without this test, 0 by 480 would reduce to 0:1, since std::gcd(0, 480) is 480.
    if (w >= 2 && h >= 2) {
        long long d = std::gcd(w, h);
        w /= d;
        h /= d;
    }
    return IString(w) + ":" + IString(h);
}

IString angle(const IPair& size, char decimalSeparator) {
    float a = static_cast<float>(
        std::atan2(static_cast<double>(size.coord2()), static_cast<double>(size.coord1())));
    float d = static_cast<float>(a * 180.0 / 3.141592654);
    std::string t = IString(static_cast<double>(d)).str();

    std::string text;
    if (t.find_first_of("eE") != std::string::npos) {
        // Below 0.0001 degree, which only a hand-edited preset can give.
        text = "0.";
    } else if (auto point = t.find('.'); point == std::string::npos) {
        text = t + ".";
    } else {
        std::string whole = t.substr(0, point);
        std::string fraction = t.substr(point + 1);
        // keep leaves room for six characters: whole "36" keeps 3 decimals, so if t is "36.8699",
        // fraction[3] is '9' and "36.869" rounds up to "36.870".
        std::size_t keep = whole.size() < 5 ? 5 - whole.size() : 0;
        fraction.resize(std::max(fraction.size(), keep + 1), '0');
        bool up = fraction[keep] >= '5';
        text = whole + "." + fraction.substr(0, keep);
        if (up)
            text = roundUp(text);
    }

    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    // Pads short texts with zeros and cuts one that a carry lengthened: "9.9999" rounded up is
    // "10.0000", cut to "10.000".
    text.resize(6, '0');
    return IString(text);
}

ISize presetSize(const IString& label) {
    IString width, height;
    label >> IStringParser::skipWord >> width >> "x" >> height;
    return ISize(toCoord(width), toCoord(height));
}

} // namespace sizetexts
