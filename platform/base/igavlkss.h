#pragma once
// The class library's key-sorted set on an AVL tree: at most one element per
// key, found in logarithmic time. Keys are compared through operator< alone:
// two keys of which neither is less are the same key. An element is its own
// key when Element and Key are the same type; otherwise key(element), found
// by argument-dependent lookup, gives it.

#include "platform/base/iexception.h"
#include "platform/base/istring.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

using INumber = unsigned long;

template <class Element, class Key = Element> class IGAvlKSS {
public:
    // expectedSize is a hint for the first allocation; the set grows as
    // needed.
    explicit IGAvlKSS(INumber expectedSize = 100);

    // Adds a copy of element unless an element with its key is present, in
    // which case the set stays as it is. Returns whether it was added.
    // Throws IOutOfMemory when the set cannot grow.
    Boolean add(const Element& element);
    Boolean containsElementWithKey(const Key& key) const { return find(key) != none; }
    Boolean contains(const Element& element) const {
        return containsElementWithKey(keyOf(element));
    }
    // The element with that key, or null.
    const Element* elementWithKey(const Key& key) const;

    INumber numberOfElements() const { return nodes.size(); }
    Boolean isEmpty() const { return nodes.empty(); }
    void removeAll();

    // Levels of the tree, 0 when empty: at most about 1.44 log2(n + 2).
    INumber height() const { return heightOf(root); }

    // -1, 0 or 1 as a is less than, the same as, or greater than b.
    static int compareKeys(const Key& a, const Key& b) { return a < b ? -1 : (b < a ? 1 : 0); }

private:
    using Index = std::uint32_t;
    static constexpr Index none = 0xFFFFFFFFu;
    static constexpr int maxDepth = 64; // an AVL tree of 2^32 nodes is under 48 levels

    struct Node {
        Element element;
        Index left = none;
        Index right = none;
        std::uint8_t height = 1;
    };

    static const Key& keyOf(const Element& element) {
        if constexpr (std::is_same_v<Element, Key>)
            return element;
        else
            return key(element);
    }
    std::uint8_t heightOf(Index n) const { return n == none ? 0 : nodes[n].height; }
    void update(Index n) {
        nodes[n].height = static_cast<std::uint8_t>(
            1 + std::max(heightOf(nodes[n].left), heightOf(nodes[n].right)));
    }
    Index rotateRight(Index n);
    Index rotateLeft(Index n);
    Index rebalance(Index n);
    Index find(const Key& key) const;

    std::vector<Node> nodes;
    Index root = none;
};

template <class Element, class Key> IGAvlKSS<Element, Key>::IGAvlKSS(INumber expectedSize) {
    try {
        nodes.reserve(std::min<INumber>(expectedSize, 1u << 20));
    } catch (const std::bad_alloc&) {
        throw IOutOfMemory("The key-sorted set cannot hold the expected number of elements.");
    }
}

template <class Element, class Key>
typename IGAvlKSS<Element, Key>::Index IGAvlKSS<Element, Key>::find(const Key& key) const {
    Index n = root;
    while (n != none) {
        int c = compareKeys(key, keyOf(nodes[n].element));
        if (c == 0)
            return n;
        n = c < 0 ? nodes[n].left : nodes[n].right;
    }
    return none;
}

template <class Element, class Key>
const Element* IGAvlKSS<Element, Key>::elementWithKey(const Key& key) const {
    Index n = find(key);
    return n == none ? nullptr : &nodes[n].element;
}

template <class Element, class Key> Boolean IGAvlKSS<Element, Key>::add(const Element& element) {
    Index path[maxDepth];
    bool wentRight[maxDepth];
    int depth = 0;
    const Key& key = keyOf(element);
    for (Index n = root; n != none; ++depth) {
        int c = compareKeys(key, keyOf(nodes[n].element));
        if (c == 0)
            return false;
        path[depth] = n;
        wentRight[depth] = c > 0;
        n = c < 0 ? nodes[n].left : nodes[n].right;
    }
    if (nodes.size() >= none)
        throw IOutOfMemory("The key-sorted set is full.");
    Index added = static_cast<Index>(nodes.size());
    try {
        Node node{element};
        nodes.push_back(std::move(node));
    } catch (const std::bad_alloc&) {
        throw IOutOfMemory("The key-sorted set cannot grow.");
    }
    if (depth == 0) {
        root = added;
        return true;
    }
    (wentRight[depth - 1] ? nodes[path[depth - 1]].right : nodes[path[depth - 1]].left) = added;
    while (depth-- > 0) {
        Index n = path[depth];
        std::uint8_t before = nodes[n].height;
        Index top = rebalance(n);
        if (top != n) {
            if (depth == 0)
                root = top;
            else
                (wentRight[depth - 1] ? nodes[path[depth - 1]].right
                                      : nodes[path[depth - 1]].left) = top;
        } else if (nodes[n].height == before) {
            break; // nothing above changes
        }
    }
    return true;
}

template <class Element, class Key> void IGAvlKSS<Element, Key>::removeAll() {
    nodes.clear();
    root = none;
}

template <class Element, class Key>
typename IGAvlKSS<Element, Key>::Index IGAvlKSS<Element, Key>::rotateRight(Index n) {
    Index l = nodes[n].left;
    nodes[n].left = nodes[l].right;
    nodes[l].right = n;
    update(n);
    update(l);
    return l;
}

template <class Element, class Key>
typename IGAvlKSS<Element, Key>::Index IGAvlKSS<Element, Key>::rotateLeft(Index n) {
    Index r = nodes[n].right;
    nodes[n].right = nodes[r].left;
    nodes[r].left = n;
    update(n);
    update(r);
    return r;
}

template <class Element, class Key>
typename IGAvlKSS<Element, Key>::Index IGAvlKSS<Element, Key>::rebalance(Index n) {
    update(n);
    int balance = heightOf(nodes[n].left) - heightOf(nodes[n].right);
    if (balance > 1) {
        Index l = nodes[n].left;
        if (heightOf(nodes[l].left) < heightOf(nodes[l].right))
            nodes[n].left = rotateLeft(l);
        return rotateRight(n);
    }
    if (balance < -1) {
        Index r = nodes[n].right;
        if (heightOf(nodes[r].right) < heightOf(nodes[r].left))
            nodes[n].right = rotateRight(r);
        return rotateLeft(n);
    }
    return n;
}
