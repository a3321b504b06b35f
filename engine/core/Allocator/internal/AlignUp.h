// Rounding of addresses and sizes up to an alignment, for the allocators that place entries in
// their own blocks. Pure; any thread may call it.
#pragma once

#include <cstdint>

// The value rounded up to a multiple of `align`, a power of two.
inline uintptr_t AlignUp(uintptr_t value, uintptr_t align)
{
    return (value + align - 1) & ~(align - 1);
}
