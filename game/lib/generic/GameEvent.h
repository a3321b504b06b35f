// GameEvent<T>: the game's typed event over GameEventCore (which holds the rules of adding,
// removing and raising): listeners are GameEventHandler<T> delegates, a value argument reaches
// them by value. Every T shares the core's body; this face only types the calls. Registers on
// first use ("Game.Generic.GameEvent`1"). Main thread only.
#pragma once

#include "game/lib/generic/GameEventCore.h"
#include "game/lib/generic/GameEventHandler.h"
#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Invoker.h"

template <class T>
class GameEvent final : public GameEventCore
{
public:
    GameEvent() {}

    void AddListener(GameEventHandler<T>* listener) { GameEventCore::AddListener(listener); }
    void RemoveListener(GameEventHandler<T>* listener) { GameEventCore::RemoveListener(listener); }
    void Invoke(T argument) { InvokeWithSlot(Runtime::detail::ToArgument(argument)); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<GameEvent>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::GameEvent), {Runtime::ClassOf<T>()});
    }
};
