/*
 * Keeps no state of its own: each function works on the list passed in, finds listeners by
 * pointer, and leaves the type of the value to the notifier.
 */
#include "game/lib/generic/ListenerListCore.h"

#include "platform/runtime/System/Collections/Generic/List.h"

void ListenerListCore::Add(Listeners* listeners, System::Object* listener)
{
    for (int32_t i = 0; i < listeners->GetCount(); ++i)
    {
        if (listeners->Get(i) == listener)
            return;
    }
    listeners->Add(listener);
}

void ListenerListCore::Remove(Listeners* listeners, System::Object* listener)
{
    for (int32_t i = 0; i < listeners->GetCount(); ++i)
    {
        if (listeners->Get(i) == listener)
        {
            listeners->RemoveAt(i);
            return;
        }
    }
}

void ListenerListCore::Dispatch(Listeners* listeners, const void* value, Notifier notify)
{
    if (listeners->GetCount() == 0)
        return;
    // For entries A, B, C where A removes itself during its call, B moves to index 0 and the next
    // step, at index 1, calls C.
    for (int32_t i = 0; i < listeners->GetCount(); ++i)
    {
        System::Object* listener = listeners->Get(i);
        if (listener != nullptr)
            notify(listener, value);
    }
}

void ListenerListCore::Clear(Listeners* listeners)
{
    for (int32_t i = 0; i < listeners->GetCount(); ++i)
        listeners->Set(i, nullptr);
    listeners->Clear();
}
