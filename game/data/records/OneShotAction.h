// OneShotAction<T>: a payload and an action (a delegate taking the payload and the run's
// argument) that runs at most once until re-armed: the first Run calls the action with the
// payload and that run's argument, later runs do nothing until Rearm. The argument is a managed
// object or null: a dictionary of arguments for the table-backed actions, a parameterless action
// for the waits of event scripts. Run sets done before it invokes, so a run reached from the
// action itself does nothing and a null action raises NullReferenceException with done already
// set. KeyAction fixes the payload to KeyActionArgs. Managed objects; main thread.
#pragma once

#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

using ActionArguments = System::Collections::Generic::Dictionary<System::String*, System::Object*>;

template <class T>
class OneShotAction : public System::Object
{
public:
    OneShotAction() {}
    OneShotAction(System::Delegate* action, const T& payload) : payload(payload), done(false), action(action) {}

    T GetPayload() const { return payload; }
    bool IsDone() const { return done; }
    void Run(System::Object* argument)
    {
        if (done)
            return;
        done = true;
        Runtime::Ref<System::Delegate>(action)->Invoke(payload, argument);
    }
    void Rearm() { done = false; }

protected:
    T payload;
    bool done;
    System::Delegate* action;
};

struct KeyActionArgs
{
    uint16_t key;
    int32_t number;
    bool flag;

    static void RegisterClass(Runtime::ClassBuilder<KeyActionArgs>& builder);
};

class KeyAction final : public OneShotAction<KeyActionArgs>
{
public:
    KeyAction() {}
    KeyAction(System::Delegate* action, const KeyActionArgs& payload) : OneShotAction(action, payload) {}

    int32_t get_Number() const { return payload.number; }
    void set_Number(int32_t value) { payload.number = value; }
    bool get_Flag() const { return payload.flag; }
    void set_Flag(bool value) { payload.flag = value; }

    static void RegisterClass(Runtime::ClassBuilder<KeyAction>& builder);
};
