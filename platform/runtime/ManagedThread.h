// Runtime threads: a thread must be attached to the runtime before it touches managed objects
// (the collector stops and scans only attached threads) and detached before it ends. The main
// thread is attached by ManagedRuntime::Initialize and stays attached. Each attached thread
// owns a small collector-visible ring that keeps exceptions in flight reachable.
// Attach and Detach act on the calling thread; GetCurrent is thread-safe.
#pragma once

namespace System
{
class Exception;
}

namespace Runtime
{
class Domain;

class ManagedThread
{
public:
    // The runtime thread of the calling thread, or null when it is not attached.
    static ManagedThread* GetCurrent();
    // Attaches the calling thread to the domain (the current thread if already attached).
    static ManagedThread* Attach(Domain* domain);
    // Detaches the calling thread; thread must be its own. The main thread is never detached
    // (reported and refused).
    static void Detach(ManagedThread* thread);
    static bool IsMainThread();

    Domain* GetDomain() const { return m_Domain; }
    bool IsMain() const { return m_IsMain; }

    // Keeps an exception reachable until several later exceptions have been raised on this
    // thread (used by Runtime::Throw).
    void KeepInFlight(System::Exception* exception);

private:
    ManagedThread() = default;
    friend class ManagedRuntime;

    Domain* m_Domain = nullptr;
    bool m_IsMain = false;
    // Collector-visible ring of exceptions in flight.
    System::Exception** m_InFlight = nullptr;
    unsigned m_InFlightNext = 0;
};
} // namespace Runtime
