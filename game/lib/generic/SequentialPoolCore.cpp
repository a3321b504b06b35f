/*
 * Serves items from a list by means of a cursor: those before it have been handed out, those from
 * it onward wait for reuse. Items stay in the list while in use, so the GC handle on the list
 * keeps them all alive.
 */
#include "game/lib/generic/SequentialPoolCore.h"

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

namespace
{
using ItemList = System::Collections::Generic::List<System::Object*>;

// The collector does not move objects: the pointer stays valid while the handle holds it.
ItemList* ListOf(uint32_t& handle, void*& target, int32_t capacity)
{
    if (handle == 0)
    {
        ItemList* made = Runtime::New<ItemList>(capacity < 0 ? 0 : capacity);
        handle = Runtime::GCHandle::New(made);
        target = made;
    }
    return static_cast<ItemList*>(target);
}
} // namespace

SequentialPoolCore::SequentialPoolCore(int32_t capacity, Make make) : m_Capacity(capacity), m_Make(make) {}

SequentialPoolCore::~SequentialPoolCore()
{
    Runtime::GCHandle::Free(m_Handle);
}

System::Object* SequentialPoolCore::Take(bool& reused)
{
    ItemList* items = ListOf(m_Handle, m_Target, m_Capacity);
    System::Object* item;
    // With three items and the cursor at 1, the item at index 1 is reused; at 3 a new one is made
    // and appended at index 3.
    if (m_Cursor < items->GetCount())
    {
        reused = true;
        item = items->Get(m_Cursor);
    }
    else
    {
        reused = false;
        item = m_Make();
        items->Add(item);
    }
    // Moves only after the item is in hand, so a factory that throws leaves the cursor in place.
    ++m_Cursor;
    return item;
}

int32_t SequentialPoolCore::GetItemCount()
{
    return ListOf(m_Handle, m_Target, m_Capacity)->GetCount();
}
