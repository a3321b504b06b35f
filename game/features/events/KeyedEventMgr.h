// KeyedEventMgr: the keyed event manager. One ListenerList per member of its event-kind
// enumeration, made once when the manager starts; adding, removing and dispatching for a kind go
// to that kind's list (a value outside the enumeration does nothing); DispatchAll dispatches
// every list with its own kind, in the enumeration's order; Reset empties every list (the lists
// stay). The lists keep ListenerList's rules. Plain singleton; main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/lib/generic/IListener.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

template <class T>
class ListenerList;

enum class KeyedEventKind : int32_t
{
    Kind0,
    Kind1,
    Kind2,
    Kind3,
    Kind4,
    Kind5,
    Kind6,
    Kind7,
    Count
};

class KeyedEventMgr : public Singleton<KeyedEventMgr>
{
public:
    using Listeners = ListenerList<KeyedEventKind>;
    static constexpr int32_t kKindCount = static_cast<int32_t>(KeyedEventKind::Count);

    KeyedEventMgr() {}
    void OnInit();

    void AddListener(KeyedEventKind kind, IListener<KeyedEventKind>* listener);
    void RemoveListener(KeyedEventKind kind, IListener<KeyedEventKind>* listener);
    void Dispatch(KeyedEventKind kind);
    void DispatchAll();
    void Reset();

    // The list of a kind; null outside the enumeration.
    Listeners* GetListeners(KeyedEventKind kind) const;

    static void RegisterClass(Runtime::ClassBuilder<KeyedEventMgr>& builder);

private:
    System::ArrayOf<Listeners*>* lists = nullptr;
};

// Registers the event-kind enumeration and the manager; later calls do nothing.
void RegisterKeyedEventClasses();
