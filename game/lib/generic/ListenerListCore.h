// ListenerListCore: the shared body of every ListenerList<T>, over a managed list of listener
// objects. Add keeps one entry per object (reference equality; a null listener counts once);
// Remove drops the first equal entry; Dispatch calls notify for each non-null entry in order,
// reading the count again before every step, so a listener added during a dispatch is called
// in it and removing the current or an earlier entry skips the entry that moves into its
// place; an error of a listener ends the dispatch. Clear nulls every entry, then empties the
// list. One thread at a time.
#pragma once

namespace System
{
class Object;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class ListenerListCore
{
public:
    using Listeners = System::Collections::Generic::List<System::Object*>;
    using Notifier = void (*)(System::Object* listener, const void* value);

    static void Add(Listeners* listeners, System::Object* listener);
    static void Remove(Listeners* listeners, System::Object* listener);
    static void Dispatch(Listeners* listeners, const void* value, Notifier notify);
    static void Clear(Listeners* listeners);
};
