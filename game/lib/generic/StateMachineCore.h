// StateMachineCore: the one body of StateMachine<TKey>: one current state out of a table of
// states by key. ChangeTo leaves the current state (OnExit) and enters the next (OnEnter); a
// key that is not registered changes nothing and calls no hook; changing to the current key
// leaves and re-enters it. For class-typed keys a null key leaves the current state and clears
// it (NullReferenceException when there is none). Update forwards the frame to the current
// state. Managed object; main thread only.
#pragma once

#include "platform/runtime/System/Object.h"

class IState;
class StateTableCore;

class StateMachineCore : public System::Object
{
public:
    void Update();
    IState* get_Current() const;

protected:
    explicit StateMachineCore(StateTableCore* states);

    StateTableCore* GetStates() const { return states; }
    void ChangeTo(IState* next);
    // The change for a null class-typed key.
    void Leave();

private:
    StateTableCore* states;
    // The current state (a managed object implementing IState), null until the first change.
    System::Object* current;
};
