// A counting semaphore over the platform's: `Create` makes it with a count of 0, `Signal` adds
// one count and wakes one waiter, `WaitForSignal` waits without time limit and takes one count.
// Any thread may signal or wait once it is created; the owner creates it before sharing it and
// destroys it (the destructor releases the platform semaphore) after every waiter has returned.
// `TryWaitForSignal` takes one count when there is one and never sleeps; the timed
// `WaitForSignal` waits at most the given time (on the monotonic clock) for one.
// Before `Create` (and after a failed one) signalling does nothing and waiting returns at once.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <semaphore.h>

class Semaphore : public NonCopyable
{
public:
    Semaphore();
    ~Semaphore();

    // Creating it again replaces the platform semaphore and its count.
    void Create();
    void WaitForSignal();
    // True when a count was there (and is now taken); never sleeps. False before `Create`.
    bool TryWaitForSignal();
    // True when a count came within `seconds` (and is now taken); false once they passed, and at
    // once before `Create`.
    bool WaitForSignal(double seconds);
    void Signal();
    // A new platform semaphore with a count of 0: pending signals are dropped.
    void Reset() { Create(); }

    bool IsCreated() const { return m_Handle != nullptr; }

private:
    void Destroy();

    // Points at `m_Storage` while the platform semaphore exists.
    sem_t* m_Handle;
    sem_t m_Storage;
};
