#pragma once
// An image-sized block of memory. Large blocks are mapped so that they fault
// in huge pages, and a released one waits, still mapped and touched, in a
// small pool for the next image: on this machine memory given back goes to
// the host, and getting it again costs more than the work done in it.

#include <cstddef>
#include <cstdint>

class HugeBuffer {
public:
    HugeBuffer() = default;
    // Throws IOutOfMemory when the block cannot be had. The bytes are not
    // initialised.
    explicit HugeBuffer(std::size_t bytes);
    ~HugeBuffer();
    HugeBuffer(HugeBuffer&& other) noexcept;
    HugeBuffer& operator=(HugeBuffer&& other) noexcept;
    HugeBuffer(const HugeBuffer&) = delete;
    HugeBuffer& operator=(const HugeBuffer&) = delete;

    std::uint8_t* data() { return bytes; }
    const std::uint8_t* data() const { return bytes; }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }

    // The pool of released blocks, for tests and benchmarks.
    struct PoolState {
        std::size_t blocks;
        std::size_t bytes;
    };
    static PoolState poolState();
    // Unmaps every pooled block.
    static void emptyPool();

private:
    void release() noexcept;
    std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
    std::size_t mappedBytes = 0; // 0 for a block from the heap
};
