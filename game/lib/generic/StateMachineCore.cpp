#include "game/lib/generic/StateMachineCore.h"

#include "game/lib/generic/IState.h"
#include "game/lib/generic/StateTableCore.h"
#include "platform/runtime/Throw.h"

StateMachineCore::StateMachineCore(StateTableCore* states) : states(states) {}

IState* StateMachineCore::get_Current() const
{
    return dynamic_cast<IState*>(current);
}

void StateMachineCore::ChangeTo(IState* next)
{
    if (next == nullptr)
        return;
    if (IState* leaving = get_Current())
        leaving->OnExit(this);
    current = dynamic_cast<System::Object*>(next);
    next->OnEnter(this);
}

void StateMachineCore::Leave()
{
    IState* leaving = get_Current();
    if (leaving == nullptr)
        Runtime::ThrowNullReference();
    leaving->OnExit(this);
    current = nullptr;
}

void StateMachineCore::Update()
{
    if (IState* state = get_Current())
        state->OnUpdate(this);
}
