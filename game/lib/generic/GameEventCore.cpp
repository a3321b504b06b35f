#include "game/lib/generic/GameEventCore.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <cstring>

namespace
{
// Room for four entries at first: most events have a handful of listeners.
constexpr int32_t kFirstCallCapacity = 4;
} // namespace

GameEventCore::GameEventCore()
    : listeners(Runtime::New<System::Collections::Generic::List<System::Delegate*>>()),
      calls(nullptr),
      callEnd(0)
{
}

void GameEventCore::ReserveCall()
{
    const int32_t length = calls != nullptr ? calls->GetLength() : 0;
    if (callEnd < length)
        return;
    System::ArrayOf<intptr_t>* grown = System::ArrayOf<intptr_t>::New(length > 0 ? 2 * length : 2 * kFirstCallCapacity);
    if (callEnd > 0)
        std::memcpy(grown->Data(), calls->Data(), size_t(callEnd) * sizeof(intptr_t));
    calls = grown;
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
    // The room first: a refusal then leaves the list and the pairs as they were.
    ReserveCall();
    listeners->Add(listener);
    intptr_t* call = calls->Data() + callEnd;
    const bool single = listener != nullptr && listener->GetInvocationCount() == 1;
    call[0] = single ? reinterpret_cast<intptr_t>(listener->GetInvoker()) : 0;
    call[1] = single ? reinterpret_cast<intptr_t>(listener->GetTarget()) : 0;
    callEnd += 2;
}

void GameEventCore::RemoveListener(System::Delegate* listener)
{
    const int32_t index = listeners->IndexOf(listener);
    if (index < 0)
        return;
    listeners->RemoveAt(index);
    intptr_t* pair = calls->Data() + 2 * intptr_t(index);
    callEnd -= 2;
    std::memmove(pair, pair + 2, size_t(calls->Data() + callEnd - pair) * sizeof(intptr_t));
}

void GameEventCore::InvokeWithSlot(void* argument)
{
    if (callEnd < 2)
        return;
    void* slots[2] = {argument, nullptr};
    // The count and the pairs are read again for every entry: a listener may add or remove
    // listeners (and so replace the array) during the pass.
    for (intptr_t at = 0; at < callEnd; at += 2)
    {
        const intptr_t* call = calls->Data() + at;
        slots[0] = argument;
        if (call[0] != 0)
        {
            reinterpret_cast<Runtime::Invoker>(call[0])(reinterpret_cast<System::Object*>(call[1]), slots);
            continue;
        }
        if (System::Delegate* entry = listeners->GetItems()->Data()[at / 2])
            entry->DynamicInvoke(slots);
    }
}

void GameEventCore::RemoveAllListeners()
{
    listeners->Clear();
    callEnd = 0;
}

int32_t GameEventCore::GetListenerCount() const
{
    return listeners->GetCount();
}

System::Delegate* GameEventCore::GetListener(int32_t index) const
{
    return listeners->Get(index);
}
