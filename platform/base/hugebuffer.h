#pragma once
// An image-sized block of memory. Large blocks are mapped so that they fault
// in huge pages: the first touch of a 72 MB buffer in 4 KiB pages costs more
// than decoding the image that fills it.

#include <cstddef>
#include <cstdint>

class HugeBuffer {
public:
    HugeBuffer() = default;
    // Throws IOutOfMemory when the block cannot be had.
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

private:
    void release() noexcept;
    std::uint8_t* bytes = nullptr;
    std::size_t length = 0;
    bool mapped = false;
};
