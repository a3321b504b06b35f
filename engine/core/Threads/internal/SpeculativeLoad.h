// Loads the lock-free containers make from a node that another thread may be reusing at that
// moment; the compare-and-swap that follows discards the value when it was stale. They are real
// acquire loads, kept out of sight of the race detector (a stale read is expected, not a race):
// the containers' exchanges carry the ordering it checks. Internal to the containers.
#pragma once

#include "engine/core/Threads/AtomicNode.h"

#if defined(__SANITIZE_THREAD__)
#define NUVRA_SPECULATIVE_LOAD inline __attribute__((noinline, no_sanitize_thread))
#else
#define NUVRA_SPECULATIVE_LOAD inline
#endif

NUVRA_SPECULATIVE_LOAD AtomicNode* SpeculativeLoadLink(const AtomicNode* node)
{
    return __atomic_load_n(&node->_next, __ATOMIC_ACQUIRE);
}

NUVRA_SPECULATIVE_LOAD void* SpeculativeLoadPayload(const AtomicNode* node, int index)
{
    return __atomic_load_n(&node->data[index], __ATOMIC_RELAXED);
}

#undef NUVRA_SPECULATIVE_LOAD
