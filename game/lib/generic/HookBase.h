// HookBase<T>: an empty base class with two overridable hooks that do nothing. Registers on
// first use ("Game.Generic.HookBase`1").
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

template <class T>
class HookBase : public System::Object
{
public:
    HookBase() {}

    virtual void OnFirstHook() {}
    virtual void OnSecondHook() {}

    static void RegisterGenericInstance(Runtime::ClassBuilder<HookBase>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::HookBase), {Runtime::ClassOf<T>()});
    }
};
