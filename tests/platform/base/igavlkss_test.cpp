/*
 * Tests the keyed sorted sets IGAvlKSS and IWStOnKSS. Sorted insertions must keep the tree height
 * within the AVL bound, and add and lookup must agree with std::set on random keys. A duplicate
 * key must leave the first element in place, and the set's copies must be destroyed with it.
 * Elements comparable by operator< alone must serve as their own keys.
 */
#include "platform/base/igavlkss.h"
#include "platform/base/iwstonkss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>

namespace {

// Comparable through operator< alone: the sets must not need more.
struct Colour {
    unsigned char red, green, blue;
    // Orders by red, then green, then blue, so {0,5,0} sorts before {5,0,0}.
    bool operator<(const Colour& o) const {
        if (red != o.red)
            return red < o.red;
        if (green != o.green)
            return green < o.green;
        return blue < o.blue;
    }
};

struct Entry {
    int id;
    std::shared_ptr<int> payload;
};
const int& key(const Entry& e) {
    return e.id;
}

// This is the AVL height bound for n nodes. For n = 100000, log2(100002) is about 16.61, which
// gives about 23.6.
double avlHeightBound(double n) {
    return 1.4405 * std::log2(n + 2) - 0.3277;
}

} // namespace

TEST(IGAvlKSS, StaysBalancedUnderSortedInsertions) {
    const int n = 100000;
    // Sorted input is the worst case for an unbalanced tree. In both directions the height must
    // stay between the perfect-tree minimum, ceil(log2(100001)) = 17, and the AVL bound.
    for (bool ascending : {true, false}) {
        IGAvlKSS<int> set(100);
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(set.add(ascending ? i : n - i));
        EXPECT_EQ(set.numberOfElements(), static_cast<INumber>(n));
        EXPECT_LE(set.height(), avlHeightBound(n));
        EXPECT_GE(set.height(), std::ceil(std::log2(n + 1)));
        for (int i = 1; i < n; ++i)
            ASSERT_TRUE(set.containsElementWithKey(i)) << i;
        // Ascending adds 0 to n-1 and descending adds n down to 1. So keys 1 to n-1 are in both
        // sets, and only the key past the far end is absent.
        EXPECT_FALSE(set.containsElementWithKey(ascending ? n : 0));
    }
}

TEST(IGAvlKSS, AgreesWithAReferenceSetOnRandomKeys) {
    // The fixed seed repeats the same 20000 draws from 5000 keys in every run, with many
    // duplicates for add to reject.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> keys(0, 4999);
    IGAvlKSS<int> set;
    std::set<int> reference;
    for (int i = 0; i < 20000; ++i) {
        int k = keys(random);
        EXPECT_EQ(set.add(k), reference.insert(k).second);
    }
    EXPECT_EQ(set.numberOfElements(), reference.size());
    EXPECT_LE(set.height(), avlHeightBound(static_cast<double>(reference.size())));
    for (int k = -1; k <= 5000; ++k)
        ASSERT_EQ(set.containsElementWithKey(k), reference.count(k) == 1) << k;
}

TEST(IGAvlKSS, KeepsTheFirstElementOfAKeyAndDestroysAllItsCopies) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    {
        IGAvlKSS<Entry, int> set(0);
        EXPECT_TRUE(set.isEmpty());
        EXPECT_TRUE(set.add(Entry{5, first}));
        EXPECT_FALSE(set.add(Entry{5, second}));
        EXPECT_TRUE(set.add(Entry{6, second}));
        EXPECT_EQ(set.numberOfElements(), 2u);
        ASSERT_NE(set.elementWithKey(5), nullptr);
        EXPECT_EQ(set.elementWithKey(5)->payload, first);
        EXPECT_EQ(set.elementWithKey(7), nullptr);
        // Only the first Entry's copy is held, since the rejected duplicate's payload is not kept.
        // Leaving the scope drops both counts back to one.
        EXPECT_EQ(first.use_count(), 2); // the set holds a copy
    }
    EXPECT_EQ(first.use_count(), 1);
    EXPECT_EQ(second.use_count(), 1);
}

TEST(IWStOnKSS, ElementsAreTheirOwnKeys) {
    struct Case {
        Colour a, b;
        INumber count;
    } cases[] = {
        {{255, 0, 0}, {0, 0, 255}, 2}, {{10, 20, 30}, {10, 20, 31}, 2}, {{1, 0, 0}, {0, 0, 1}, 2},
        {{0, 5, 0}, {5, 0, 0}, 2},     {{7, 7, 7}, {7, 7, 7}, 1},
    };
    for (const auto& c : cases) {
        IWStOnKSS<Colour> set(100);
        set.add(c.a);
        set.add(c.b);
        // Adding a again must not count it twice, so two distinct colours give 2 and equal ones
        // give 1.
        set.add(c.a);
        EXPECT_EQ(set.numberOfElements(), c.count);
        EXPECT_TRUE(set.contains(c.b));
    }
    IWStOnKSS<Colour> set;
    EXPECT_FALSE(set.contains(Colour{1, 2, 3}));
    // compareKeys turns operator< into -1, 0 or 1.
    EXPECT_EQ(IGAvlKSS<Colour>::compareKeys({1, 2, 3}, {1, 2, 4}), -1);
    EXPECT_EQ(IGAvlKSS<Colour>::compareKeys({1, 2, 4}, {1, 2, 3}), 1);
    EXPECT_EQ(IGAvlKSS<Colour>::compareKeys({1, 2, 3}, {1, 2, 3}), 0);
}
