// IListener<T>: a listener of one kind of notification that carries a value of type T
// (ListenerList<T>). Implemented by managed classes (System::Object subclasses).
#pragma once

#include "game/lib/generic/GenericHelperClasses.h"
#include "platform/runtime/ClassBuilder.h"

template <class T>
class IListener
{
public:
    virtual ~IListener() = default;
    virtual void Notify(T value) = 0;

    static void RegisterGenericInstance(Runtime::ClassBuilder<IListener>& builder)
    {
        builder.InstanceOf(GetHelperDefinition(HelperDefinition::IListener), {Runtime::ClassOf<T>()});
    }
};
