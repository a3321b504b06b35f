#include "game/features/events/GameEventChannel.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The call of a delegate that has no resultless invoker (a combined one calls its entries in
// their order).
void InvokeDelegate(System::Object* self, void** args)
{
    (void)static_cast<System::Delegate*>(self)->DynamicInvoke(args);
}

// What a blanked entry calls until the list is compacted: nothing. The delivery loop then calls
// every entry without testing it first.
void InvokeNothing(System::Object*, void**) {}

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
      entries(Runtime::New<System::Collections::Generic::List<intptr_t>>())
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
    // A delivery drops the listeners' results, so a single delegate's entry is its resultless
    // invoker and target: one call a listener, the method's call its last step.
    const Runtime::ResultlessInvoker direct =
        listener->GetInvocationCount() == 1 ? listener->GetResultlessInvoker() : nullptr;
    entries->Add(reinterpret_cast<intptr_t>(direct != nullptr ? direct : &InvokeDelegate));
    entries->Add(reinterpret_cast<intptr_t>(direct != nullptr ? listener->GetTarget() : listener));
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
        entries->Set(2 * index, reinterpret_cast<intptr_t>(&InvokeNothing));
        entries->Set(2 * index + 1, 0);
        blanked = true;
        return;
    }
    listeners->RemoveAt(index);
    entries->RemoveRange(2 * index, 2);
}

void GameEventChannel::RemoveAllListeners()
{
    if (depth == 0)
    {
        listeners->Clear();
        entries->Clear();
        return;
    }
    const int32_t count = listeners->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        listeners->Set(i, nullptr);
        entries->Set(2 * i, reinterpret_cast<intptr_t>(&InvokeNothing));
        entries->Set(2 * i + 1, 0);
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
        entries->Set(2 * kept, entries->Get(2 * i));
        entries->Set(2 * kept + 1, entries->Get(2 * i + 1));
        ++kept;
    }
    listeners->RemoveRange(kept, count - kept);
    entries->RemoveRange(2 * kept, 2 * (count - kept));
    blanked = false;
}

void GameEventChannel::Fire(void** slots)
{
    // The entries list holds two values a listener, so its count is zero exactly when no
    // listener is listed.
    System::Collections::Generic::List<intptr_t>* const entryList = entries;
    if (entryList->GetCount() == 0)
        return;
    {
        DeliveryScope scope(depth);
        // Count and backing array are read again for every entry: a listener may add listeners
        // (and so replace the array) during the delivery. The list itself is the channel's for
        // its whole life. The count is never negative, so the unsigned index compares the same.
        size_t i = 0;
        do
        {
            const char* const items = reinterpret_cast<const char*>(entryList->GetItems());
            const intptr_t* const entry =
                reinterpret_cast<const intptr_t*>(items + System::Array::kDataOffset) + i;
            reinterpret_cast<Runtime::ResultlessInvoker>(entry[0])(reinterpret_cast<System::Object*>(entry[1]), slots);
            i += 2;
        } while (i < static_cast<uint32_t>(entryList->GetCount()));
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
    builder.Field("entries", &GameEventChannel::entries);
    builder.Field("depth", &GameEventChannel::depth);
    builder.Field("blanked", &GameEventChannel::blanked);
}
