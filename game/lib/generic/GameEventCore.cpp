#include "game/lib/generic/GameEventCore.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

GameEventCore::GameEventCore() : listeners(Runtime::New<System::Collections::Generic::List<System::Delegate*>>()) {}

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
}

void GameEventCore::RemoveListener(System::Delegate* listener)
{
    listeners->Remove(listener);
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
        entry->DynamicInvoke(slots);
    }
}

void GameEventCore::RemoveAllListeners()
{
    listeners->Clear();
}

int32_t GameEventCore::GetListenerCount() const
{
    return listeners->GetCount();
}

System::Delegate* GameEventCore::GetListener(int32_t index) const
{
    return listeners->Get(index);
}
