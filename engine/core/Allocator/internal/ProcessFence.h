// An asymmetric fence between the threads of the process. A thread on a fast path orders its
// store before a later load with a compiler barrier only (`LightFence`); a thread on a rare path
// that must see that store, or be seen by that load, calls `HeavyFence`, which makes every other
// running thread of the process execute a full memory barrier before it returns. Where the
// system offers no such call, `HeavyFenceAvailable` answers false and callers keep their
// read-modify-writes.
#pragma once

#include <atomic>

// Answers the same for the whole process; the first call registers it with the system.
bool HeavyFenceAvailable();
// Only when `HeavyFenceAvailable` answered true.
void HeavyFence();

inline void LightFence()
{
    std::atomic_signal_fence(std::memory_order_seq_cst);
}
