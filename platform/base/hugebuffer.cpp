#include "platform/base/hugebuffer.h"

#include "platform/base/iexception.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {
constexpr std::size_t kMapThreshold = 1u << 20;
constexpr std::size_t kHugePage = 2u << 20;
} // namespace

HugeBuffer::HugeBuffer(std::size_t size) : length(size) {
    if (size == 0)
        return;
    if (size >= kMapThreshold) {
        std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
        void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1,
                       0);
        if (p == MAP_FAILED) {
            length = 0;
            throw IOutOfMemory("Not enough memory for the image.", 0, IException::recoverable);
        }
        madvise(p, rounded, MADV_HUGEPAGE);
        bytes = static_cast<std::uint8_t*>(p);
        mapped = true;
    } else {
        bytes = static_cast<std::uint8_t*>(std::malloc(size));
        if (!bytes) {
            length = 0;
            throw IOutOfMemory("Not enough memory for the image.", 0, IException::recoverable);
        }
    }
}

HugeBuffer::~HugeBuffer() { release(); }

HugeBuffer::HugeBuffer(HugeBuffer&& other) noexcept
    : bytes(std::exchange(other.bytes, nullptr)), length(std::exchange(other.length, 0)),
      mapped(std::exchange(other.mapped, false)) {}

HugeBuffer& HugeBuffer::operator=(HugeBuffer&& other) noexcept {
    if (this != &other) {
        release();
        bytes = std::exchange(other.bytes, nullptr);
        length = std::exchange(other.length, 0);
        mapped = std::exchange(other.mapped, false);
    }
    return *this;
}

void HugeBuffer::release() noexcept {
    if (!bytes)
        return;
    if (mapped)
        munmap(bytes, (length + kHugePage - 1) / kHugePage * kHugePage);
    else
        std::free(bytes);
    bytes = nullptr;
    length = 0;
}
