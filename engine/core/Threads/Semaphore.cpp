/*
 * Wraps a POSIX semaphore stored inside the object, with a handle that stays null unless
 * initialisation succeeded; signalling and waiting test it first. Waits start again when a signal
 * handler interrupts them.
 */
#include "engine/core/Threads/Semaphore.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <semaphore.h>

Semaphore::Semaphore()
    : m_Handle(nullptr)
    , m_Storage()
{
}

Semaphore::~Semaphore()
{
    Destroy();
}

void Semaphore::Create()
{
    // Initialising a live POSIX semaphore again is undefined, so the old one goes first.
    Destroy();
    if (sem_init(&m_Storage, 0, 0) == 0)
        m_Handle = &m_Storage;
}

void Semaphore::WaitForSignal()
{
    if (m_Handle == nullptr)
        return;
    // A signal delivered to this thread interrupts the wait without taking a count.
    while (sem_wait(m_Handle) != 0 && errno == EINTR)
    {
    }
}

bool Semaphore::TryWaitForSignal()
{
    if (m_Handle == nullptr)
        return false;
    for (;;)
    {
        if (sem_trywait(m_Handle) == 0)
            return true;
        // Finding no count gives EAGAIN and ends the attempt; only an interruption tries again.
        if (errno != EINTR)
            return false;
    }
}

bool Semaphore::WaitForSignal(double seconds)
{
    if (m_Handle == nullptr)
        return false;
    timespec deadline;
    // The deadline is absolute, so an interrupted wait resumes with only the time left.
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const double whole = std::floor(seconds > 0.0 ? seconds : 0.0);
    deadline.tv_sec += time_t(whole);
    deadline.tv_nsec += long((seconds - whole) * 1e9);
    if (deadline.tv_nsec >= 1000000000L)
    {
        // With 500000000 ns on the clock, 1.75 s gives 1250000000 ns, carried as one more second
        // and 250000000 ns.
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    for (;;)
    {
        if (sem_clockwait(m_Handle, CLOCK_MONOTONIC, &deadline) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

void Semaphore::Signal()
{
    if (m_Handle != nullptr)
        sem_post(m_Handle);
}

void Semaphore::Destroy()
{
    if (m_Handle == nullptr)
        return;
    sem_destroy(m_Handle);
    m_Handle = nullptr;
}
