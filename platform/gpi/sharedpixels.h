#pragma once
// The pixels of a platform bitmap, which a plain copy of the bitmap shares
// until either of them changes its picture. Internal to the graphics module:
// to the program the two stay separate bitmaps. The bitmap that holds a
// SharedPixels guards it with its own lock; the count of holders is atomic,
// so that each bitmap may act on its own lock alone.

#include "platform/base/pixelbuffer.h"

#include <atomic>
#include <utility>

namespace platform {

class SharedPixels {
public:
    explicit SharedPixels(PixelBuffer&& pixels) : block(new Block{std::move(pixels)}) {}
    SharedPixels(const SharedPixels& other) noexcept : block(other.block) {
        block->holders.fetch_add(1, std::memory_order_relaxed);
    }
    SharedPixels& operator=(const SharedPixels&) = delete;
    ~SharedPixels() { drop(); }

    const PixelBuffer& get() const { return block->pixels; }
    // Whether another bitmap holds these pixels too. The acquire pairs with
    // the release of a holder that lets go, so that its last reads come
    // before any write that follows a false answer.
    bool shared() const { return block->holders.load(std::memory_order_acquire) > 1; }
    // The pixels to change in place; only when they are not shared.
    PixelBuffer& unshared() { return block->pixels; }
    // New pixels for this bitmap alone; another holder keeps the old ones.
    void replace(PixelBuffer&& pixels) {
        Block* fresh = new Block{std::move(pixels)};
        drop();
        block = fresh;
    }

private:
    struct Block {
        PixelBuffer pixels;
        std::atomic<long> holders{1};
    };
    void drop() noexcept {
        if (block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete block;
    }
    Block* block;
};

} // namespace platform
