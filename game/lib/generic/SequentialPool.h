// SequentialPool<T>: hands out the items of a growing list in order and takes them all back at
// once. Get returns the item at the cursor and runs the reuse action, or makes a new T, appends it
// and runs the creation action; either way the cursor moves on. Reset puts the cursor back to the
// first item: the same items come out again, in the same order, without being released one by
// one. Thin typed face over SequentialPoolCore. One thread at a time.
#pragma once

#include "game/lib/generic/SequentialPoolCore.h"
#include "platform/runtime/New.h"

#include <cstdint>

template <class T>
class SequentialPool
{
public:
    using Action = void (*)(T*);

    SequentialPool(int32_t capacity, Action onGet, Action onCreate) : m_Core(capacity, &Make), m_OnGet(onGet), m_OnCreate(onCreate)
    {
    }

    T* Get()
    {
        bool reused = false;
        T* item = static_cast<T*>(m_Core.Take(reused));
        Action action = reused ? m_OnGet : m_OnCreate;
        if (action != nullptr)
            action(item);
        return item;
    }
    void Reset() { m_Core.Rewind(); }

    int32_t GetItemCount() { return m_Core.GetItemCount(); }

private:
    static System::Object* Make() { return Runtime::New<T>(); }

    SequentialPoolCore m_Core;
    Action m_OnGet;
    Action m_OnCreate;
};
