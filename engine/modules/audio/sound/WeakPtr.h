// The shared record behind sound handles and sound channels: an atomic reference count and a
// pointer to the object, cleared to null when the object dies. The object holds one reference;
// every handle holds one. The last release frees the record. Counts may drop on any thread.
#pragma once

#include <atomic>

template <class T>
struct WeakPtrSharedData
{
    std::atomic<int> refCount{1};
    T* object = nullptr;

    void Retain() { refCount.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
};
