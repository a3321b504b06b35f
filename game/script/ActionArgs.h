// The argument helpers of the event-script actions stored by the layers above: an argument is
// absent when it holds 2147483647; ranges are tested as unsigned numbers, so an absent or
// negative value fails them (Within); InRange and InRangeFloat are the plain signed tests; End
// makes the run end (result 255).
#pragma once

#include "game/script/EventActionTable.h"
#include "game/script/EventScriptRun.h"

#include <cstdint>

namespace ActionArgs
{
using Values = System::ArrayOf<int32_t>;

inline bool Present(Values* v, int32_t n)
{
    return v->At(n) != EventActionTable::kAbsent;
}

inline int32_t Or(Values* v, int32_t n, int32_t fallback)
{
    return Present(v, n) ? v->At(n) : fallback;
}

inline bool Within(int32_t value, uint32_t low, uint32_t high)
{
    const uint32_t u = static_cast<uint32_t>(value);
    return u >= low && u <= high;
}

// Signed tests, both bounds included: low <= value <= high.
inline bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

inline bool InRangeFloat(int32_t low, int32_t high, float value)
{
    return static_cast<float>(low) <= value && value <= static_cast<float>(high);
}

inline void End(EventScriptRun& run)
{
    run.result = EventScriptRun::kEnd;
}
} // namespace ActionArgs
