// Helpers shared by the lock-free container tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

// A node's payload word made from a plain number, so that each value can be told apart.
inline void* Payload(uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

// A stress thread's wait for another's progress: a yield at first, then short sleeps, so that on
// a machine with more busy threads than processors the thread that holds the progress runs (a
// thread that only yields keeps its processor against busy ones). `waits` counts the calls since
// the last progress; the caller sets it back to 0 then.
inline void WaitForProgress(int& waits)
{
    if (++waits < 64)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}
