#include "platform/base/hugebuffer.h"

#include "platform/base/bandworkers.h"
#include "platform/base/iexception.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELTOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELTOR_ASAN 1
#endif
#endif

namespace {

constexpr std::size_t kMapThreshold = 1u << 20;
constexpr std::size_t kHugePage = 2u << 20;
// Enough for a transform's result beside its source, or an open's pixel
// block beside its bitmap.
constexpr std::size_t kPooledBlocks = 2;
// Fresh memory at least this large is faulted in by the band workers at
// once: faults in different places proceed side by side.
constexpr std::size_t kParallelFaultBytes = 8u << 20;

std::size_t mappedSize(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

[[noreturn]] void outOfMemory() {
    throw IOutOfMemory("Not enough memory for the image.", 0, IException::recoverable);
}

struct Block {
    std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};

// Released blocks, mapped and touched. Never destroyed: buffers of static
// objects may come back after the end of main.
class Pool {
public:
    Pool() { idle.reserve(kPooledBlocks + 1); } // give() never allocates
    // The smallest block of at least `size` bytes that wastes no more than
    // the request, else the largest smaller one to be grown, else none.
    Block take(std::size_t size) {
        std::lock_guard guard(lock);
        auto best = idle.end();
        for (auto b = idle.begin(); b != idle.end(); ++b)
            if (b->size >= size && b->size <= 2 * size &&
                (best == idle.end() || b->size < best->size))
                best = b;
        if (best == idle.end())
            for (auto b = idle.begin(); b != idle.end(); ++b)
                if (b->size < size && (best == idle.end() || b->size > best->size))
                    best = b;
        if (best == idle.end())
            return {};
        const Block block = *best;
        idle.erase(best);
        ASAN_UNPOISON_MEMORY_REGION(block.bytes, block.size);
        return block;
    }

    // Keeps the block, and lets the smallest go when there are too many.
    void give(Block block) {
        ASAN_POISON_MEMORY_REGION(block.bytes, block.size);
        Block evicted;
        {
            std::lock_guard guard(lock);
            idle.push_back(block);
            if (idle.size() <= kPooledBlocks)
                return;
            auto smallest = std::min_element(idle.begin(), idle.end(),
                                             [](auto& a, auto& b) { return a.size < b.size; });
            evicted = *smallest;
            idle.erase(smallest);
        }
        unmap(evicted);
    }

    HugeBuffer::PoolState state() {
        std::lock_guard guard(lock);
        HugeBuffer::PoolState s{idle.size(), 0};
        for (const Block& b : idle)
            s.bytes += b.size;
        return s;
    }

    void empty() {
        std::vector<Block> gone;
        {
            std::lock_guard guard(lock);
            gone.swap(idle);
        }
        for (Block& b : gone)
            unmap(b);
    }

    static void unmap(Block block) {
        ASAN_UNPOISON_MEMORY_REGION(block.bytes, block.size);
        munmap(block.bytes, block.size);
    }

private:
    std::mutex lock;
    std::vector<Block> idle;
};

Pool& pool() {
    static Pool* const blocks = new Pool;
    return *blocks;
}

// Faults fresh memory in, the pages shared out among the band workers.
void faultIn(std::uint8_t* bytes, std::size_t size) {
    if (size < kParallelFaultBytes)
        return;
    const std::size_t pages = size / kHugePage;
    platform::forEachBand(pages, 4, [&](std::size_t first, std::size_t end) {
        std::uint8_t* from = bytes + first * kHugePage;
        const std::size_t length = (end - first) * kHugePage;
#ifdef MADV_POPULATE_WRITE
        if (madvise(from, length, MADV_POPULATE_WRITE) == 0)
            return;
#endif
        for (std::size_t at = 0; at < length; at += 4096)
            from[at] = 0; // fresh memory reads 0 already
    });
}

Block mapFresh(std::size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        outOfMemory();
    madvise(p, size, MADV_HUGEPAGE);
    Block block{static_cast<std::uint8_t*>(p), size};
    faultIn(block.bytes, block.size);
    return block;
}

Block mapBlock(std::size_t size) {
    Block block = pool().take(size);
    if (!block.bytes)
        return mapFresh(size);
    if (block.size < size) {
        // The old pages stay where they are; only the new end is fresh.
        void* p = mremap(block.bytes, block.size, size, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) {
            Pool::unmap(block);
            return mapFresh(size);
        }
        auto* bytes = static_cast<std::uint8_t*>(p);
        madvise(bytes, size, MADV_HUGEPAGE);
        faultIn(bytes + block.size, size - block.size);
        block = {bytes, size};
    }
#ifdef ZELTOR_ASAN
    // Checked builds see a reused block as fresh, so that a reader that
    // leaves pixels unwritten is still caught.
    std::memset(block.bytes, 0, block.size);
#endif
    return block;
}

} // namespace

HugeBuffer::HugeBuffer(std::size_t size) {
    if (size == 0)
        return;
    if (size >= kMapThreshold) {
        const Block block = mapBlock(mappedSize(size));
        bytes = block.bytes;
        mappedBytes = block.size;
    } else {
        bytes = static_cast<std::uint8_t*>(std::malloc(size));
        if (!bytes)
            outOfMemory();
    }
    length = size;
}

HugeBuffer::~HugeBuffer() {
    release();
}

HugeBuffer::HugeBuffer(HugeBuffer&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)), length(std::exchange(other.length, 0)),
      mappedBytes(std::exchange(other.mappedBytes, 0)) {}

HugeBuffer& HugeBuffer::operator=(HugeBuffer&& other) noexcept {
    if (this != &other) {
        release();
        bytes = std::exchange(other.bytes, nullptr);
        length = std::exchange(other.length, 0);
        mappedBytes = std::exchange(other.mappedBytes, 0);
    }
    return *this;
}

void HugeBuffer::release() noexcept {
    if (!bytes)
        return;
    if (mappedBytes) {
        try {
            pool().give({bytes, mappedBytes});
        } catch (...) {
            Pool::unmap({bytes, mappedBytes}); // no room to keep it
        }
    } else {
        std::free(bytes);
    }
    bytes = nullptr;
    length = 0;
    mappedBytes = 0;
}

HugeBuffer::PoolState HugeBuffer::poolState() {
    return pool().state();
}

void HugeBuffer::emptyPool() {
    pool().empty();
}
