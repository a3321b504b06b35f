/*
 * Hands out objects from a stack that is created on first use. Take, Put and GetFreeCount all
 * reach it through StackOf, which makes the stack and its GC handle while the handle is still 0.
 */
#include "game/lib/generic/PoolCore.h"

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"

namespace
{
using FreeStack = System::Collections::Generic::Stack<System::Object*>;

// The collector does not move objects: the pointer stays valid while the handle holds it.
FreeStack* StackOf(uint32_t& handle, void*& target, int32_t capacity)
{
    if (handle == 0)
    {
        // A negative capacity is treated as 0.
        FreeStack* made = Runtime::New<FreeStack>(capacity < 0 ? 0 : capacity);
        handle = Runtime::GCHandle::New(made);
        target = made;
    }
    return static_cast<FreeStack*>(target);
}
} // namespace

PoolCore::PoolCore(int32_t capacity, int32_t maxSize, Make make) : m_Capacity(capacity), m_MaxSize(maxSize), m_Make(make)
{
}

PoolCore::~PoolCore()
{
    Runtime::GCHandle::Free(m_Handle);
}

System::Object* PoolCore::Take(bool& reused)
{
    FreeStack* free = StackOf(m_Handle, m_Target, m_Capacity);
    if (free->GetCount() > 0)
    {
        reused = true;
        return free->Pop();
    }
    reused = false;
    System::Object* object = m_Make();
    // Counted only once the factory has returned, so a factory that throws adds nothing.
    ++m_Created;
    return object;
}

void PoolCore::Put(System::Object* object)
{
    FreeStack* free = StackOf(m_Handle, m_Target, m_Capacity);
    // The cap limits free objects, not those in use: with m_MaxSize 2 and two kept, a third is not
    // pushed.
    if (m_MaxSize > 0 && free->GetCount() >= m_MaxSize)
        return;
    free->Push(object);
}

int32_t PoolCore::GetFreeCount()
{
    return StackOf(m_Handle, m_Target, m_Capacity)->GetCount();
}
