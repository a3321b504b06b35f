// ResettablePool<T>: a stack pool whose items (T implements IPoolItem) are reset when reused:
// Get pops the most recently released item, runs its OnReuse and then the reuse action, or makes
// a new T and runs the creation action. Release keeps every item (no cap, no test for a second
// release). Shares PoolCore with ObjectPool<T>. One thread at a time.
#pragma once

#include "game/lib/generic/IPoolItem.h"
#include "game/lib/generic/PoolCore.h"
#include "platform/runtime/New.h"

#include <cstdint>
#include <type_traits>

template <class T>
class ResettablePool
{
    static_assert(std::is_base_of_v<IPoolItem, T>, "the items of a ResettablePool implement IPoolItem");

public:
    using Action = void (*)(T*);

    ResettablePool(int32_t capacity, Action onGet, Action onCreate)
        : m_Core(capacity, 0, &Make), m_OnGet(onGet), m_OnCreate(onCreate)
    {
    }

    T* Get()
    {
        bool reused = false;
        T* item = static_cast<T*>(m_Core.Take(reused));
        if (reused)
            item->OnReuse();
        Action action = reused ? m_OnGet : m_OnCreate;
        if (action != nullptr)
            action(item);
        return item;
    }
    void Release(T* item) { m_Core.Put(item); }

    int32_t GetFreeCount() { return m_Core.GetFreeCount(); }

private:
    static System::Object* Make() { return Runtime::New<T>(); }

    PoolCore m_Core;
    Action m_OnGet;
    Action m_OnCreate;
};
