// OnceCallback<T>: a value bound to a two-argument action (the bound value and the argument of
// the call), fired at most once: the first Invoke sets fired and then calls the action; later
// ones do nothing until Rearm. fired is set before the action runs, so an action that invokes
// the same callback again does not run twice, and a null action raises NullReferenceException
// with fired already set. A managed object (Runtime::New); its instance registers on first use
// of its C++ type. Main thread.
#pragma once

#include "game/lib/generic/GenericHelperClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Object.h"

template <class T>
class OnceCallback final : public System::Object
{
public:
    OnceCallback() {}
    OnceCallback(System::Delegate* action, T value) : value(value), action(action) {}

    T get_Value() const { return value; }
    bool IsFired() const { return fired; }

    void Invoke(System::Object* argument)
    {
        if (fired)
            return;
        fired = true;
        if (action == nullptr)
            Runtime::ThrowNullReference();
        action->Invoke(value, argument);
    }

    void Rearm() { fired = false; }

    static void RegisterGenericInstance(Runtime::ClassBuilder<OnceCallback>& builder)
    {
        builder.InstanceOf(GetHelperDefinition(HelperDefinition::OnceCallback), {Runtime::ClassOf<T>()});
        builder.Field("value", &OnceCallback::value);
        builder.Field("fired", &OnceCallback::fired);
        builder.Field("action", &OnceCallback::action);
    }

private:
    T value{};
    bool fired = false;
    System::Delegate* action = nullptr;
};
