// StateTable<TKey>: a state machine's registry of IState objects by key, over StateTableCore.
// Registers on first use ("Game.Generic.StateTable`1"). Main thread only.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/StateTableCore.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"

template <class TKey>
class StateTable final : public StateTableCore
{
public:
    StateTable() {}

    void Add(const TKey& key, IState* state) { AddBoxed(Runtime::Box<TKey>(key), state); }
    IState* Get(const TKey& key) const { return GetBoxed(Runtime::Box<TKey>(key)); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<StateTable>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::StateTable), {Runtime::ClassOf<TKey>()});
    }
};
