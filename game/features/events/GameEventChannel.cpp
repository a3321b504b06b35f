#include "game/features/events/GameEventChannel.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The call of a combined delegate's entries, in their order.
System::Object* InvokeCombined(System::Object* self, void** args)
{
    return static_cast<System::Delegate*>(self)->DynamicInvoke(args);
}

// Ends a delivery however it ends (a listener's exception leaves Fire at once).
struct DeliveryScope
{
    int32_t& depth;
    explicit DeliveryScope(int32_t& d) : depth(d) { ++depth; }
    ~DeliveryScope() { --depth; }
};
} // namespace

GameEventChannel::GameEventChannel()
    : listeners(Runtime::New<System::Collections::Generic::List<System::Delegate*>>()),
      invokers(Runtime::New<System::Collections::Generic::List<intptr_t>>()),
      targets(Runtime::New<System::Collections::Generic::List<System::Object*>>())
{
}

int32_t GameEventChannel::IndexOf(const System::Delegate* listener) const
{
    const int32_t count = listeners->GetCount();
    System::Delegate* const* entries = listeners->GetItems() == nullptr ? nullptr : listeners->GetItems()->Data();
    for (int32_t i = 0; i < count; ++i)
    {
        if (entries[i] != nullptr && System::Delegate::AreEqual(entries[i], listener))
            return i;
    }
    return -1;
}

void GameEventChannel::AddListener(System::Delegate* listener)
{
    if (listener == nullptr || IndexOf(listener) >= 0)
        return;
    listeners->Add(listener);
    const bool single = listener->GetInvocationCount() == 1 && listener->GetInvoker() != nullptr;
    invokers->Add(reinterpret_cast<intptr_t>(single ? listener->GetInvoker() : &InvokeCombined));
    targets->Add(single ? listener->GetTarget() : listener);
}

void GameEventChannel::RemoveListener(System::Delegate* listener)
{
    if (listener == nullptr)
        return;
    const int32_t index = IndexOf(listener);
    if (index < 0)
        return;
    if (depth > 0)
    {
        listeners->Set(index, nullptr);
        invokers->Set(index, 0);
        targets->Set(index, nullptr);
        blanked = true;
        return;
    }
    listeners->RemoveAt(index);
    invokers->RemoveAt(index);
    targets->RemoveAt(index);
}

void GameEventChannel::RemoveAllListeners()
{
    if (depth == 0)
    {
        listeners->Clear();
        invokers->Clear();
        targets->Clear();
        return;
    }
    const int32_t count = listeners->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        listeners->Set(i, nullptr);
        invokers->Set(i, 0);
        targets->Set(i, nullptr);
    }
    blanked = count > 0 || blanked;
}

void GameEventChannel::Compact()
{
    int32_t kept = 0;
    const int32_t count = listeners->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        System::Delegate* entry = listeners->Get(i);
        if (entry == nullptr)
            continue;
        listeners->Set(kept, entry);
        invokers->Set(kept, invokers->Get(i));
        targets->Set(kept, targets->Get(i));
        ++kept;
    }
    listeners->RemoveRange(kept, count - kept);
    invokers->RemoveRange(kept, count - kept);
    targets->RemoveRange(kept, count - kept);
    blanked = false;
}

void GameEventChannel::Fire(void** slots)
{
    if (listeners->GetCount() < 1)
        return;
    {
        DeliveryScope scope(depth);
        // Count and backing arrays are read again for every entry: a listener may add listeners
        // (and so replace the arrays) during the delivery. The lists themselves are the
        // channel's for its whole life.
        System::Collections::Generic::List<intptr_t>* const entryInvokers = invokers;
        System::Collections::Generic::List<System::Object*>* const entryTargets = targets;
        for (int32_t i = 0; i < entryInvokers->GetCount(); ++i)
        {
            const intptr_t invoker = entryInvokers->GetItems()->Data()[i];
            if (invoker == 0)
                continue;
            reinterpret_cast<Runtime::Invoker>(invoker)(entryTargets->GetItems()->Data()[i], slots);
        }
    }
    if (depth == 0 && blanked)
        Compact();
}

int32_t GameEventChannel::GetListenerCount() const
{
    int32_t count = 0;
    const int32_t total = listeners->GetCount();
    for (int32_t i = 0; i < total; ++i)
        count += listeners->Get(i) != nullptr ? 1 : 0;
    return count;
}

void GameEventChannel::RegisterClass(Runtime::ClassBuilder<GameEventChannel>& builder)
{
    builder.Field("listeners", &GameEventChannel::listeners);
    builder.Field("invokers", &GameEventChannel::invokers);
    builder.Field("targets", &GameEventChannel::targets);
    builder.Field("depth", &GameEventChannel::depth);
    builder.Field("blanked", &GameEventChannel::blanked);
}
