/*
 * Measures steady_clock time against a function-local static start, whose initialisation the
 * language runs once even when threads race.
 */
#include "platform/kits/network/NetworkClock.h"

#include <chrono>
#include <thread>

uint64_t GetNetworkTimeMS()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

void YieldNetworkThread()
{
    std::this_thread::yield();
}
