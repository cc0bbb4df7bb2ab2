#pragma once
// A table of platform objects named by handles. A handle carries its kind,
// its slot and the slot's generation, so that a stale handle (its object
// deleted, the slot perhaps reused) or a handle of another kind is refused
// rather than reaching some other object. Lookups share ownership: an object
// deleted while another thread still works on it lives until that call ends.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

static_assert(sizeof(unsigned long) == 8, "handles carry kind, generation and slot in 64 bits");

namespace platform {

template <class T> class HandleTable {
public:
    explicit HandleTable(unsigned kind) : kindTag(kind) {}
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // 0 when the table is full.
    unsigned long add(std::shared_ptr<T> object) {
        std::lock_guard guard(lock);
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.front();
            freeSlots.pop_front();
        } else {
            if (slots.size() > kSlotMask)
                return 0;
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        slot.object = std::move(object);
        return encode(index, slot.generation);
    }

    // Null for a handle that names nothing of this kind.
    std::shared_ptr<T> find(unsigned long handle) const {
        std::lock_guard guard(lock);
        const Slot* slot = locate(handle);
        return slot ? slot->object : nullptr;
    }

    // Takes the object out of the table; null for a handle that names nothing.
    std::shared_ptr<T> remove(unsigned long handle) {
        std::lock_guard guard(lock);
        Slot* slot = const_cast<Slot*>(locate(handle));
        if (!slot)
            return nullptr;
        std::shared_ptr<T> object = std::move(slot->object);
        slot->object.reset();
        slot->generation = (slot->generation + 1) & kGenerationMask;
        freeSlots.push_back(static_cast<std::uint32_t>(handle & kSlotMask));
        return object;
    }

private:
    static constexpr unsigned long kSlotMask = (1ul << 24) - 1;
    static constexpr std::uint32_t kGenerationMask = 0xFFFFFFFFu;

    struct Slot {
        std::uint32_t generation = 0;
        std::shared_ptr<T> object;
    };

    // Kind in the top byte, never 0 and never 0xFF, so that no handle is 0
    // or the all-ones error value.
    unsigned long encode(std::uint32_t index, std::uint32_t generation) const {
        return (static_cast<unsigned long>(kindTag) << 56) |
               (static_cast<unsigned long>(generation) << 24) | index;
    }

    const Slot* locate(unsigned long handle) const {
        if ((handle >> 56) != kindTag)
            return nullptr;
        unsigned long index = handle & kSlotMask;
        if (index >= slots.size())
            return nullptr;
        const Slot& slot = slots[index];
        if (!slot.object || slot.generation != ((handle >> 24) & kGenerationMask))
            return nullptr;
        return &slot;
    }

    mutable std::mutex lock;
    std::vector<Slot> slots;
    std::deque<std::uint32_t> freeSlots;
    unsigned kindTag;
};

} // namespace platform
