// GameEventChannel: one channel of the game-event hub, an ordered list of listener delegates
// that the hub adds to, removes from and fires. A listener is one entry however often it is
// added (delegate equality: the same target and method); a null listener is ignored; removing
// one that is not listed does nothing. Fire calls every listed entry in the order of addition and
// reads the count again before every step, so a listener added during a delivery is called in
// it. A listener removed during a delivery (by itself or by another listener) is not called
// afterwards in that delivery and no other listener is skipped: its entry is blanked while any
// delivery runs and the list is compacted when the outermost one ends. Deliveries may nest (a
// listener may fire the same channel); the inner one completes first. Firing a channel without
// listeners does nothing. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class Delegate;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

namespace Runtime
{
template <class T>
class ClassBuilder;
}

class GameEventChannel final : public System::Object
{
public:
    GameEventChannel();

    void AddListener(System::Delegate* listener);
    void RemoveListener(System::Delegate* listener);
    void RemoveAllListeners();
    // The arguments in the runtime's argument-slot convention (Method.h): a value argument is the
    // address of the value, a reference argument the object pointer; the array ends with null.
    void Fire(void** slots);

    // The listeners now listed (blanked entries of a running delivery not counted).
    int32_t GetListenerCount() const;
    bool IsFiring() const { return depth > 0; }

    static void RegisterClass(Runtime::ClassBuilder<GameEventChannel>& builder);

private:
    int32_t IndexOf(const System::Delegate* listener) const;
    void Compact();

    System::Collections::Generic::List<System::Delegate*>* listeners;
    // Per entry, two values side by side: what a delivery calls, the resultless invoker and
    // target of a single delegate that has one, or a thunk and the delegate itself for any other
    // (a combined one, one made from a method record or a bare invoker); a blanked entry has an
    // invoker that does nothing and target 0. The targets are held by the listed delegates, which the listeners list
    // keeps alive.
    System::Collections::Generic::List<intptr_t>* entries;
    int32_t depth = 0;
    bool blanked = false;
};
