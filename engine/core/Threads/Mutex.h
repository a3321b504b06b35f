// The engine mutex: always recursive, so one thread may lock it again (several allocators rely
// on nested locking inside one operation) and must unlock it as often. Any thread may use it.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <pthread.h>

class Mutex : public NonCopyable
{
public:
    Mutex();
    ~Mutex();

    void Lock();
    void Unlock();
    // True when the lock was taken without waiting.
    bool TryLock();

    // Locks the mutex for the lifetime of the scope.
    class AutoLock : public NonCopyable
    {
    public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(&mutex) { m_Mutex->Lock(); }
        ~AutoLock() { ScopedLockRelease(); }

        // Unlocks early; the destructor then does nothing.
        void ScopedLockRelease()
        {
            if (m_Mutex)
                m_Mutex->Unlock();
            m_Mutex = nullptr;
        }

    private:
        Mutex* m_Mutex;
    };

private:
    pthread_mutex_t m_Mutex;
};
