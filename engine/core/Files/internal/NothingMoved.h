// The answer of a read or write that moved no bytes: the accessor without a handler and the
// handlers that cannot hold open files give it. Pure; any thread may call it.
#pragma once

#include <cstdint>

// Sets the moved-byte count to 0 when one is asked for; false (the operation failed).
inline bool NothingMoved(uint64_t* count)
{
    if (count != nullptr)
        *count = 0;
    return false;
}
