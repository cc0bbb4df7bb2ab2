#pragma once
// The class library's set over a key-sorted set: each element is its own key,
// so adding an element the set holds changes nothing.

#include "platform/base/igavlkss.h"

template <class Element, class Base = IGAvlKSS<Element, Element>> class IWStOnKSS {
public:
    explicit IWStOnKSS(INumber expectedSize = 100) : base(expectedSize) {}

    // Throws IOutOfMemory when the set cannot grow.
    Boolean add(const Element& element) { return base.add(element); }
    Boolean contains(const Element& element) const { return base.containsElementWithKey(element); }
    INumber numberOfElements() const { return base.numberOfElements(); }
    Boolean isEmpty() const { return base.isEmpty(); }
    void removeAll() { base.removeAll(); }

private:
    Base base;
};
