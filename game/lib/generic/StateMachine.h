// StateMachine<TKey>: runs one state at a time out of the states registered under keys of type
// TKey (an enumeration in practice); the rules are StateMachineCore's, shared by every key type.
// AddState raises ArgumentException for a key registered before. Registers on first use
// ("Game.Generic.StateMachine`1"); a machine class of the game derives from it. Main thread.
#pragma once

#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/StateMachineCore.h"
#include "game/lib/generic/StateTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

#include <type_traits>

template <class TKey>
class StateMachine : public StateMachineCore
{
public:
    StateMachine() : StateMachineCore(Runtime::New<StateTable<TKey>>()) {}

    void AddState(const TKey& key, IState* state) { GetTable()->Add(key, state); }
    void ChangeState(const TKey& key)
    {
        if constexpr (std::is_pointer_v<TKey>)
        {
            if (key == nullptr)
            {
                Leave();
                return;
            }
        }
        ChangeTo(GetTable()->Get(key));
    }
    StateTable<TKey>* GetTable() const { return static_cast<StateTable<TKey>*>(GetStates()); }

    static void RegisterGenericInstance(Runtime::ClassBuilder<StateMachine>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::StateMachine), {Runtime::ClassOf<TKey>()});
    }
};
