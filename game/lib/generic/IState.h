// IState: a state of a StateMachine<TKey>: entered, updated each frame and left, each time with
// the machine (in this slot order).
#pragma once

class StateMachineCore;

namespace Runtime
{
template <class T>
class ClassBuilder;
}

class IState
{
public:
    virtual ~IState() = default;
    virtual void OnEnter(StateMachineCore* machine) = 0;
    virtual void OnUpdate(StateMachineCore* machine) = 0;
    virtual void OnExit(StateMachineCore* machine) = 0;

    static void RegisterClass(Runtime::ClassBuilder<IState>& builder);
};
