// ObjectPool<T>: free managed objects of class T kept for reuse. Get pops the most recently
// released object and runs the reuse action on it, or makes a new T (parameterless constructor)
// and runs the creation action; Release pushes the object back unless maxSize is above 0 and
// that many are already kept, in which case it is dropped for the collector. Either action may
// be null. A thin typed face over PoolCore, which every T shares. One thread at a time (the
// game's pools are main-thread only).
#pragma once

#include "game/lib/generic/PoolCore.h"
#include "platform/runtime/New.h"

#include <cstdint>

template <class T>
class ObjectPool
{
public:
    using Action = void (*)(T*);

    ObjectPool(int32_t capacity, int32_t maxSize, Action onGet, Action onCreate)
        : m_Core(capacity, maxSize, &Make), m_OnGet(onGet), m_OnCreate(onCreate)
    {
    }

    T* Get()
    {
        bool reused = false;
        T* object = static_cast<T*>(m_Core.Take(reused));
        Action action = reused ? m_OnGet : m_OnCreate;
        if (action != nullptr)
            action(object);
        return object;
    }
    void Release(T* object) { m_Core.Put(object); }

    int32_t GetFreeCount() { return m_Core.GetFreeCount(); }
    // Objects this pool has made so far.
    int64_t GetCreatedCount() const { return m_Core.GetCreatedCount(); }

private:
    static System::Object* Make() { return Runtime::New<T>(); }

    PoolCore m_Core;
    Action m_OnGet;
    Action m_OnCreate;
};
