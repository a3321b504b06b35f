#include "engine/core/Allocator/internal/ThreadSlot.h"

#include <atomic>
#include <cstdint>

static_assert(kThreadSlotCount == 64, "the slots are the bits of one word");

namespace
{
// Bit n set: slot n is taken. Taking a slot acquires and giving it back releases, so the next
// thread in a slot sees everything its previous thread wrote to the slot's entries.
std::atomic<uint64_t> s_UsedSlots{0};

struct SlotRelease
{
    ~SlotRelease()
    {
        const int slot = t_ThreadSlot;
        // From here on, what the thread's remaining destructors allocate uses the shared entries.
        t_ThreadSlot = kNoThreadSlot;
        if (slot >= 0)
            s_UsedSlots.fetch_and(~(uint64_t(1) << slot), std::memory_order_release);
    }
};
} // namespace

constinit thread_local int t_ThreadSlot = kSlotNotTaken;

int TakeThreadSlot()
{
    uint64_t used = s_UsedSlots.load(std::memory_order_relaxed);
    for (;;)
    {
        if (~used == 0)
        {
            t_ThreadSlot = kNoThreadSlot;
            return kNoThreadSlot;
        }
        const int slot = __builtin_ctzll(~used);
        if (s_UsedSlots.compare_exchange_weak(used, used | (uint64_t(1) << slot), std::memory_order_acquire,
                                              std::memory_order_relaxed))
        {
            t_ThreadSlot = slot;
            // Registers the release for this thread's exit.
            static thread_local SlotRelease release;
            (void)release;
            return slot;
        }
    }
}

int UsedThreadSlotCount()
{
    return __builtin_popcountll(s_UsedSlots.load(std::memory_order_relaxed));
}
