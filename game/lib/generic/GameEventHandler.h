// GameEventHandler<T>: the delegate type of a GameEvent<T> listener: one parameter of type T,
// any result discarded. Registers on first use of its C++ type ("Game.Generic.GameEventHandler`1").
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/MulticastDelegate.h"

template <class T>
class GameEventHandler final : public System::MulticastDelegate
{
public:
    static void RegisterGenericInstance(Runtime::ClassBuilder<GameEventHandler>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::GameEventHandler), {Runtime::ClassOf<T>()});
    }
};
