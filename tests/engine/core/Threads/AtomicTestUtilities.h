// Helpers shared by the lock-free container tests.
#pragma once

#include <cstdint>

// A node's payload word made from a plain number, so that each value can be told apart.
inline void* Payload(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}
