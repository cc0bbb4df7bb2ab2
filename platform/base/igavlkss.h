#pragma once
// The class library's key-sorted set on an AVL tree: at most one element per
// key, found in logarithmic time. Keys are compared through operator< alone,
// once per level: two keys of which neither is less are the same key. An
// element is its own key when Element and Key are the same type; otherwise
// key(element), found by argument-dependent lookup, gives it.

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
    IGAvlKSS(const IGAvlKSS&) = delete;
    IGAvlKSS& operator=(const IGAvlKSS&) = delete;

    // Adds a copy of element unless an element with its key is present, in
    // which case the set stays as it is. Returns whether it was added.
    // Throws IOutOfMemory when the set cannot grow.
    Boolean add(const Element& element);
    Boolean containsElementWithKey(const Key& key) const { return find(key) != nullptr; }
    Boolean contains(const Element& element) const {
        return containsElementWithKey(keyOf(element));
    }
    // The element with that key, or null.
    const Element* elementWithKey(const Key& key) const;

    INumber numberOfElements() const { return count; }
    Boolean isEmpty() const { return count == 0; }
    void removeAll();

    // Levels of the tree, 0 when empty: at most about 1.44 log2(n + 2).
    INumber height() const { return heightOf(root); }

    // -1, 0 or 1 as a is less than, the same as, or greater than b.
    static int compareKeys(const Key& a, const Key& b) { return a < b ? -1 : (b < a ? 1 : 0); }

private:
    static constexpr int maxDepth = 64; // an AVL tree of 2^32 nodes is under 48 levels
    // Nodes are allocated in blocks that never move: the set holds at most one
    // block beyond its elements, never copies them as it grows, and a link is
    // the node's address.
    static constexpr std::size_t blockNodes = 4096;

    struct Node {
        // The height may use the element's tail padding.
        [[no_unique_address]] Element element;
        std::uint8_t height = 1;
        Node* left = nullptr;
        Node* right = nullptr;
    };

    static const Key& keyOf(const Element& element) {
        if constexpr (std::is_same_v<Element, Key>)
            return element;
        else
            return key(element);
    }
    static std::uint8_t heightOf(const Node* n) { return n ? n->height : 0; }
    static void update(Node* n) {
        n->height = static_cast<std::uint8_t>(1 + std::max(heightOf(n->left), heightOf(n->right)));
    }
    static Node* rotateRight(Node* n);
    static Node* rotateLeft(Node* n);
    static Node* rebalance(Node* n);
    const Node* find(const Key& key) const;
    Node* append(const Element& element);

    std::vector<std::vector<Node>> blocks;
    INumber count = 0;
    Node* root = nullptr;
};

template <class Element, class Key> IGAvlKSS<Element, Key>::IGAvlKSS(INumber expectedSize) {
    try {
        blocks.reserve(std::min<INumber>(expectedSize / blockNodes + 1, 1u << 20));
    } catch (const std::bad_alloc&) {
        throw IOutOfMemory("The key-sorted set cannot hold the expected number of elements.");
    }
}

// Each level makes one decision, key < node: the last node where the key was
// not less is the only one it can equal.
template <class Element, class Key>
auto IGAvlKSS<Element, Key>::find(const Key& key) const -> const Node* {
    const Node* candidate = nullptr;
    for (const Node* n = root; n;) {
        if (key < keyOf(n->element)) {
            n = n->left;
        } else {
            candidate = n;
            n = n->right;
        }
    }
    return candidate && !(keyOf(candidate->element) < key) ? candidate : nullptr;
}

template <class Element, class Key>
const Element* IGAvlKSS<Element, Key>::elementWithKey(const Key& key) const {
    const Node* n = find(key);
    return n ? &n->element : nullptr;
}

template <class Element, class Key>
auto IGAvlKSS<Element, Key>::append(const Element& element) -> Node* {
    try {
        if (blocks.empty() || blocks.back().size() == blockNodes) {
            std::vector<Node> block;
            block.reserve(blockNodes);
            blocks.push_back(std::move(block));
        }
        // The block has room: the push never moves its nodes.
        blocks.back().push_back(Node{element});
    } catch (const std::bad_alloc&) {
        throw IOutOfMemory("The key-sorted set cannot grow.");
    }
    ++count;
    return &blocks.back().back();
}

template <class Element, class Key> Boolean IGAvlKSS<Element, Key>::add(const Element& element) {
    Node** link[maxDepth]; // the links from the root down to the new node's place
    int depth = 0;
    const Node* candidate = nullptr;
    const Key& key = keyOf(element);
    Node** at = &root;
    while (Node* n = *at) {
        link[depth++] = at;
        if (key < keyOf(n->element)) {
            at = &n->left;
        } else {
            candidate = n;
            at = &n->right;
        }
    }
    if (candidate && !(keyOf(candidate->element) < key))
        return false;
    *at = append(element);
    // Up the path: each subtree whose height changed is balanced again.
    while (depth-- > 0) {
        Node* n = *link[depth];
        const std::uint8_t before = n->height;
        Node* top = rebalance(n);
        *link[depth] = top;
        if (top == n && n->height == before)
            break; // nothing above changes
    }
    return true;
}

template <class Element, class Key> void IGAvlKSS<Element, Key>::removeAll() {
    blocks.clear();
    count = 0;
    root = nullptr;
}

template <class Element, class Key> auto IGAvlKSS<Element, Key>::rotateRight(Node* n) -> Node* {
    Node* l = n->left;
    n->left = l->right;
    l->right = n;
    update(n);
    update(l);
    return l;
}

template <class Element, class Key> auto IGAvlKSS<Element, Key>::rotateLeft(Node* n) -> Node* {
    Node* r = n->right;
    n->right = r->left;
    r->left = n;
    update(n);
    update(r);
    return r;
}

template <class Element, class Key> auto IGAvlKSS<Element, Key>::rebalance(Node* n) -> Node* {
    update(n);
    const int balance = heightOf(n->left) - heightOf(n->right);
    if (balance > 1) {
        if (heightOf(n->left->left) < heightOf(n->left->right))
            n->left = rotateLeft(n->left);
        return rotateRight(n);
    }
    if (balance < -1) {
        if (heightOf(n->right->right) < heightOf(n->right->left))
            n->right = rotateRight(n->right);
        return rotateLeft(n);
    }
    return n;
}
