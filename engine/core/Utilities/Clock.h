// The engine's monotonic clock: seconds since the clock's first reading, over the platform's
// tick counter and timebase. The first call fixes the origin (and returns 0); it must complete
// on one thread before other threads call (engine start-up makes the first call). After that any
// thread may call. Values never decrease.
#pragma once

// Seconds since the first call. Reads 0 for ever when the platform timebase cannot be read.
double GetTimeSinceStartup();
