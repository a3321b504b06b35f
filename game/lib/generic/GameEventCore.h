// GameEventCore: the one body of GameEvent<T>, the game's typed event: an ordered list of
// listener delegates (one parameter, the event's argument; results discarded) that code adds to,
// removes from and raises. AddListener appends unless the very same delegate object is listed
// (identity), so two delegates made separately for one method and target are both kept; a null
// listener is appended every time and skipped by a raise. RemoveListener takes away the first
// entry equal by delegate equality (same target and method); absent ones are ignored. A raise
// calls entry i for i below the count as read before each entry: a listener added during a pass
// runs in that pass; removing the running listener (or one before it) makes the entry after it
// miss that pass; RemoveAllListeners during a pass ends it. A listener's exception leaves the
// raise at once. The four operations are virtual in this order: AddListener, RemoveListener,
// Invoke, RemoveAllListeners. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class Delegate;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class GameEventCore : public System::Object
{
public:
    virtual void AddListener(System::Delegate* listener);
    virtual void RemoveListener(System::Delegate* listener);
    // The argument in the runtime's argument-slot convention: a reference argument is the object
    // pointer itself, a value argument the address of the value.
    virtual void InvokeWithSlot(void* argument);
    virtual void RemoveAllListeners();

    int32_t GetListenerCount() const;
    // Entry index of the listener list (null entries included).
    System::Delegate* GetListener(int32_t index) const;

protected:
    GameEventCore();

private:
    // Makes room in `calls` for one more entry (a longer array, the entries copied over).
    void ReserveCall();

    System::Collections::Generic::List<System::Delegate*>* listeners;
    // Per entry of `listeners`, at 2 x index: the invoker of a single delegate and its target (0
    // and 0 for a null or combined entry, which a raise takes from `listeners`), so that a raise
    // calls single delegates without reading the delegate objects; delegates never change, so
    // the pair holds for the entry's life. `callEnd` is 2 x the entry count (always the list's):
    // where the pairs in use end. The delegates in `listeners` keep the targets alive.
    System::ArrayOf<intptr_t>* calls;
    intptr_t callEnd;
};
