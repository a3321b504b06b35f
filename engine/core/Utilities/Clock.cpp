#include "engine/core/Utilities/Clock.h"

#include "engine/core/Utilities/PlatformInfo.h"

#include <cstdint>

double GetTimeSinceStartup()
{
    const uint64_t now = GetPlatformTicks();
    // The first caller's reading becomes the origin, so the first call reads exactly 0.
    static const uint64_t s_Origin = now;
    // A reading taken just before another thread fixed the origin counts as the origin.
    if (now <= s_Origin)
        return 0.0;
    return double(TicksToNanoseconds(now - s_Origin)) * 1e-9;
}
