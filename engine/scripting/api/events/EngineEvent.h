// NuvraEngine.Events: the engine's delegates and events as far as they are built yet.
// - EngineAction (no arguments) and EngineAction1<T> (one argument): plain callbacks.
// - EngineEventBase: an event's runtime listeners (delegates added by scripts), invoked in the
//   order added from a snapshot taken at the first invocation after a change, so a listener
//   added during an invocation is first called in the next one. A listener whose target is an
//   engine object that is gone is skipped. RemoveAllListeners clears the runtime listeners only
//   (listeners stored with the owning object, which the loader binds, are not part of this
//   yet).
// - EngineEvent: the parameterless event.
// Registered in "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Script thread only.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
class EngineAction : public System::MulticastDelegate
{
};

template <class T0>
class EngineAction1 : public System::MulticastDelegate
{
};

class EngineEventBase : public System::Object
{
public:
    EngineEventBase();

    // Appends a runtime listener (a null one is ignored).
    void AddCall(System::Delegate* listener);
    // Removes every runtime listener equal to the one given.
    void RemoveCall(System::Delegate* listener);
    void RemoveAllListeners();

    static void RegisterClass(Runtime::ClassBuilder<EngineEventBase>& builder);

protected:
    // Calls the listeners of the snapshot with the argument slots.
    void InvokeCalls(void** args);

private:
    System::Collections::Generic::List<System::Delegate*>* m_RuntimeCalls;
    System::Collections::Generic::List<System::Delegate*>* m_ExecutingCalls;
    bool m_NeedsUpdate;
};

class EngineEvent : public EngineEventBase
{
public:
    void AddListener(EngineAction* action) { AddCall(action); }
    void RemoveListener(EngineAction* action) { RemoveCall(action); }
    void Invoke() { InvokeCalls(nullptr); }

    static void RegisterClass(Runtime::ClassBuilder<EngineEvent>& builder);
};
} // namespace NuvraEngine
