#pragma once
// Window styles: a word of window-system style bits and a word of the class
// library's own (extended) bits. Each window class has its own Style type;
// any style combines with the styles of IWindow.

class IBitFlag {
public:
    constexpr IBitFlag() = default;
    constexpr explicit IBitFlag(unsigned long value, unsigned long extendedValue = 0)
        : bits(value), extendedBits(extendedValue) {}
    constexpr unsigned long asUnsignedLong() const { return bits; }
    constexpr unsigned long asExtendedUnsignedLong() const { return extendedBits; }
    constexpr bool contains(const IBitFlag& other) const {
        return (bits & other.bits) == other.bits &&
               (extendedBits & other.extendedBits) == other.extendedBits;
    }
    constexpr bool operator==(const IBitFlag&) const = default;

protected:
    unsigned long bits = 0;
    unsigned long extendedBits = 0;
};

template <class Owner> class IStyle : public IBitFlag {
public:
    constexpr IStyle() = default;
    constexpr explicit IStyle(unsigned long value, unsigned long extendedValue = 0)
        : IBitFlag(value, extendedValue) {}
    // Styles of a base class (IWindow's visible, ...) turn into this class's.
    constexpr IStyle(const IBitFlag& other) : IBitFlag(other) {}

    constexpr IStyle operator|(const IBitFlag& other) const {
        return IStyle(bits | other.asUnsignedLong(), extendedBits | other.asExtendedUnsignedLong());
    }
    constexpr IStyle operator&(const IBitFlag& other) const {
        return IStyle(bits & other.asUnsignedLong(), extendedBits & other.asExtendedUnsignedLong());
    }
    constexpr IStyle operator~() const { return IStyle(~bits, ~extendedBits); }
    IStyle& operator|=(const IBitFlag& other) { return *this = *this | other; }
    IStyle& operator&=(const IBitFlag& other) { return *this = *this & other; }
};
