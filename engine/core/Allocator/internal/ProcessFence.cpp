#include "engine/core/Allocator/internal/ProcessFence.h"

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace
{
bool RegisterHeavyFence()
{
#if defined(__linux__) && defined(SYS_membarrier)
    const long commands = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
        return false;
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}
} // namespace

bool HeavyFenceAvailable()
{
    static const bool available = RegisterHeavyFence();
    return available;
}

namespace
{
// Registered at the process's start, while it is most likely one thread: once other threads run,
// the system's registration waits for every processor to pass a quiescent state (16 to 33 ms
// measured, on the main thread of a program that started one thread before its heap); before,
// it takes microseconds.
[[maybe_unused]] const bool gRegisteredAtStart = HeavyFenceAvailable();
} // namespace

void HeavyFence()
{
#if defined(__linux__) && defined(SYS_membarrier)
    syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
#endif
}
