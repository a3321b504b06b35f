/*
 * Subtracts the process's start time, read from /proc, from the current boot-time clock; both
 * count from the boot.
 */
#include "engine/core/Utilities/ProcessStartTime.h"

#include <cstdio>
#include <cstring>

#include <time.h>
#include <unistd.h>

double SecondsSinceProcessStart()
{
    FILE* file = std::fopen("/proc/self/stat", "r");
    if (file == nullptr)
        return -1.0;
    char text[1024] = {};
    const size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    text[length] = 0;
    // The command name in brackets may hold spaces: the fields are counted after its ')'.
    const char* field = std::strrchr(text, ')');
    // The start time is field 22. The state after the bracket is field 3, so 19 fields are
    // skipped.
    unsigned long long startTicks = 0;
    if (field == nullptr ||
        std::sscanf(field + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &startTicks) != 1)
        return -1.0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1.0;
    // With 100 ticks per second, start tick 12345 is 123.45 s; at 130 s the result is 6.55.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
           static_cast<double>(startTicks) / static_cast<double>(ticksPerSecond);
}
