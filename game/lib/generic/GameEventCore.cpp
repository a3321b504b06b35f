#include "game/lib/generic/GameEventCore.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

GameEventCore::GameEventCore()
    : listeners(Runtime::New<System::Collections::Generic::List<System::Delegate*>>()),
      single(Runtime::New<System::Collections::Generic::List<bool>>())
{
}

void GameEventCore::AddListener(System::Delegate* listener)
{
    // Identity, not delegate equality: a search for null finds nothing, so null is appended.
    const int32_t count = listeners->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        System::Delegate* entry = listeners->Get(i);
        if (entry != nullptr && entry == listener)
            return;
    }
    listeners->Add(listener);
    single->Add(listener != nullptr && listener->GetInvocationCount() == 1);
}

void GameEventCore::RemoveListener(System::Delegate* listener)
{
    const int32_t index = listeners->IndexOf(listener);
    if (index < 0)
        return;
    listeners->RemoveAt(index);
    single->RemoveAt(index);
}

void GameEventCore::InvokeWithSlot(void* argument)
{
    if (listeners->GetCount() < 1)
        return;
    void* slots[2] = {argument, nullptr};
    // The count and the backing array are read again for every entry: a listener may add or
    // remove listeners (and so replace the array) during the pass.
    for (int32_t i = 0; i < listeners->GetCount(); ++i)
    {
        System::Delegate* entry = listeners->GetItems()->Data()[i];
        if (entry == nullptr)
            continue;
        slots[0] = argument;
        if (single->GetItems()->Data()[i])
            entry->GetInvoker()(entry->GetTarget(), slots);
        else
            entry->DynamicInvoke(slots);
    }
}

void GameEventCore::RemoveAllListeners()
{
    listeners->Clear();
    single->Clear();
}

int32_t GameEventCore::GetListenerCount() const
{
    return listeners->GetCount();
}

System::Delegate* GameEventCore::GetListener(int32_t index) const
{
    return listeners->Get(index);
}
