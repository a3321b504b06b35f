// Small facts about the machine the engine runs on: the processor count, the memory size and the platform's
// monotonic tick source with its conversion to nanoseconds. Every function may be called from
// any thread; values read from the system are read once and cached.
#pragma once

#include <cstdint>

// The number of processors this process may run on (its affinity; else the number the system
// reports), at least 1.
int GetProcessorCount();

// The machine's physical memory in megabytes (read once from the system), at least 1.
int GetPhysicalMemoryMB();

// The monotonic clock in platform ticks. On this platform a tick is one nanosecond.
uint64_t GetPlatformTicks();

// A duration in platform ticks in nanoseconds (ticks x numerator / denominator of the platform
// timebase).
uint64_t TicksToNanoseconds(uint64_t ticks);
// The same conversion for a given timebase. A zero denominator gives 0; the product is formed
// without overflow and the result is cut to 64 bits.
uint64_t TicksToNanoseconds(uint64_t ticks, uint32_t timebaseNumerator, uint32_t timebaseDenominator);
