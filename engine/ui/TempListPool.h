// NuvraEngine.UI.TempListPool<T>: one process-wide pool of managed lists per element
// type, created on first use, whose return callback clears the list (its capacity is kept). Every
// caller returns each list it takes before it finishes, also on its early exits (`PooledList` does
// so at scope exit), and never uses a list after returning it. Main thread only.
#pragma once

#include "engine/ui/ElementPool.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace NuvraEngine::UI
{
template <class T>
class TempListPool
{
public:
    using ListType = System::Collections::Generic::List<T>;

    static ListType* Take() { return Pool().Take(); }
    static void Return(ListType* list) { Pool().Return(list); }
    static ElementPool<ListType>& Pool()
    {
        static ElementPool<ListType>* pool = new ElementPool<ListType>(nullptr, &ClearList);
        return *pool;
    }

private:
    static void ClearList(ListType* list) { list->Clear(); }
};

// A list taken from TempListPool<T> for one scope and returned when the scope ends.
template <class T>
class PooledList
{
public:
    PooledList() : m_List(TempListPool<T>::Take()) {}
    ~PooledList() { TempListPool<T>::Return(m_List); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    typename TempListPool<T>::ListType* get() const { return m_List; }
    typename TempListPool<T>::ListType* operator->() const { return m_List; }

private:
    typename TempListPool<T>::ListType* m_List;
};
} // namespace NuvraEngine::UI
