// ObjectPool<T>: free managed objects of class T kept for reuse. Get pops a free object and runs
// the reuse action on it, or makes a new T (parameterless constructor) and runs the creation
// action; Release pushes the object back unless maxFree is above 0 and that many are already
// kept, in which case it is dropped for the collector. Either action may be null. The free
// objects live in a managed stack held by a GC handle, so a pool may itself be a static.
// One thread at a time (the game's pools are main-thread only).
#pragma once

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"

#include <cstdint>

template <class T>
class ObjectPool
{
public:
    using Action = void (*)(T*);

    ObjectPool(int32_t initialCapacity, int32_t maxFreeCount, Action onReuse, Action onCreate)
        : m_MaxFree(maxFreeCount), m_OnReuse(onReuse), m_OnCreate(onCreate), m_InitialCapacity(initialCapacity)
    {
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Runtime::GCHandle::Free(m_Handle); }

    T* Get()
    {
        Stack* free = FreeStack();
        if (free->GetCount() > 0)
        {
            T* object = free->Pop();
            if (m_OnReuse != nullptr)
                m_OnReuse(object);
            return object;
        }
        T* object = Runtime::New<T>();
        ++m_Created;
        if (m_OnCreate != nullptr)
            m_OnCreate(object);
        return object;
    }

    void Release(T* object)
    {
        Stack* free = FreeStack();
        if (m_MaxFree > 0 && free->GetCount() >= m_MaxFree)
            return;
        free->Push(object);
    }

    int32_t GetFreeCount() { return FreeStack()->GetCount(); }
    // Objects this pool has made so far.
    int64_t GetCreatedCount() const { return m_Created; }

private:
    using Stack = System::Collections::Generic::Stack<T*>;

    Stack* FreeStack()
    {
        if (m_Handle == 0)
            m_Handle = Runtime::GCHandle::New(Runtime::New<Stack>(m_InitialCapacity));
        return static_cast<Stack*>(Runtime::GCHandle::GetTarget(m_Handle));
    }

    int32_t m_MaxFree;
    Action m_OnReuse;
    Action m_OnCreate;
    int32_t m_InitialCapacity;
    uint32_t m_Handle = 0;
    int64_t m_Created = 0;
};
