#include "engine/core/Utilities/PlatformInfo.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

namespace
{
struct Timebase
{
    uint32_t numerator;
    uint32_t denominator;
};

// The processors this process may run on: a process limited to some of the machine's (a
// container's share, a pinned run) would otherwise start a worker for every processor of the
// machine and have them take turns on the few it has.
int QueryProcessorCount()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    {
        const int count = CPU_COUNT(&allowed);
        if (count >= 1)
            return count;
    }
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    if (count < 1)
        return 1;
    return static_cast<int>(count);
}

int QueryPhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages < 1 || pageSize < 1)
        return 1;
    const unsigned long long megabytes =
        static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) / (1024ull * 1024ull);
    return megabytes < 1 ? 1 : static_cast<int>(megabytes > 0x7fffffffull ? 0x7fffffffull : megabytes);
}

// The monotonic clock counts nanoseconds.
Timebase QueryTimebase()
{
    return Timebase{1, 1};
}
} // namespace

int GetProcessorCount()
{
    static const int s_Count = QueryProcessorCount();
    return s_Count;
}

int GetPhysicalMemoryMB()
{
    static const int s_MemoryMB = QueryPhysicalMemoryMB();
    return s_MemoryMB;
}

uint64_t GetPlatformTicks()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    static const Timebase s_Timebase = QueryTimebase();
    return TicksToNanoseconds(ticks, s_Timebase.numerator, s_Timebase.denominator);
}

uint64_t TicksToNanoseconds(uint64_t ticks, uint32_t timebaseNumerator, uint32_t timebaseDenominator)
{
    if (timebaseDenominator == 0)
        return 0;
    const unsigned __int128 product = static_cast<unsigned __int128>(ticks) * timebaseNumerator;
    return static_cast<uint64_t>(product / timebaseDenominator);
}
