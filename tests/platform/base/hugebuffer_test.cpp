// Image-sized blocks: a released one is kept mapped for the next of its size
// or a little smaller, grown for a larger one, and the pool stays small.

#include "platform/base/hugebuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t MB = 1u << 20;

// Empties the shared pool before and after each test, so poolState counts only the blocks released
// by that test.
struct HugeBufferPool : ::testing::Test {
    HugeBufferPool() { HugeBuffer::emptyPool(); }
    ~HugeBufferPool() override { HugeBuffer::emptyPool(); }
};

} // namespace

TEST_F(HugeBufferPool, ReusesAReleasedBlockForTheNextImage) {
    const std::uint8_t* first;
    {
        HugeBuffer a(24 * MB);
        std::memset(a.data(), 0x5A, a.size());
        first = a.data();
    }
    // Releasing the buffer puts its block into the pool rather than unmapping it.
    EXPECT_EQ(HugeBuffer::poolState().blocks, 1u);
    // Of the same size, and of a somewhat smaller one.
    {
        HugeBuffer b(24 * MB);
        EXPECT_EQ(b.data(), first);
        EXPECT_EQ(b.size(), 24 * MB);
        EXPECT_EQ(HugeBuffer::poolState().blocks, 0u);
    }
    {
        // 18 MB out of a pooled 24 MB block counts as only a little smaller, so the same address
        // comes back, reporting the requested size.
        HugeBuffer c(18 * MB);
        EXPECT_EQ(c.data(), first);
        EXPECT_EQ(c.size(), 18 * MB);
    }
    // Far smaller ones do not tie it up.
    HugeBuffer d(2 * MB);
    // 2 MB is far below the pooled 24 MB, so a new block is made and the pooled one stays, leaving
    // one block.
    EXPECT_NE(d.data(), first);
    EXPECT_EQ(HugeBuffer::poolState().blocks, 1u);
}

TEST_F(HugeBufferPool, GrowsAPooledBlockForALargerImage) {
    {
        HugeBuffer a(6 * MB);
        std::memset(a.data(), 1, a.size());
    }
    // The pooled 6 MB block is taken and grown to 16 MB, which empties the pool. Writing the last
    // byte checks that the grown part is usable.
    HugeBuffer b(16 * MB);
    EXPECT_EQ(HugeBuffer::poolState().blocks, 0u);
    std::memset(b.data(), 2, b.size());
    EXPECT_EQ(b.data()[16 * MB - 1], 2);
}

TEST_F(HugeBufferPool, KeepsTwoBlocksAtMostAndTheLargest) {
    {
        std::vector<HugeBuffer> many;
        for (std::size_t size : {4 * MB, 12 * MB, 8 * MB, 10 * MB})
            many.emplace_back(size);
    }
    const HugeBuffer::PoolState pool = HugeBuffer::poolState();
    // Of four released blocks only the two largest stay, 12 MB and 10 MB, which makes 22 MB.
    EXPECT_EQ(pool.blocks, 2u);
    EXPECT_EQ(pool.bytes, 22 * MB);
    HugeBuffer::emptyPool();
    EXPECT_EQ(HugeBuffer::poolState().blocks, 0u);
}

TEST_F(HugeBufferPool, SmallBlocksAndMovesAndThreads) {
    HugeBuffer small(100);
    std::memset(small.data(), 3, 100);
    HugeBuffer moved(std::move(small));
    EXPECT_TRUE(small.empty());
    EXPECT_EQ(moved.size(), 100u);
    EXPECT_TRUE(HugeBuffer().empty());

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 20; ++i) {
                // Sizes cycle from 2 to 6 MB, and each move-assignment releases the block it
                // replaces, so four threads race to release and reuse blocks. The pool must still
                // end with at most two.
                HugeBuffer b((2 + (i + t) % 5) * MB);
                std::memset(b.data(), t, b.size());
                HugeBuffer other = std::move(b);
                other = HugeBuffer(3 * MB);
                other.data()[0] = 1;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_LE(HugeBuffer::poolState().blocks, 2u);
}
