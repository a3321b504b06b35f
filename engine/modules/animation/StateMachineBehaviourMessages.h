// Calls the state machine behaviours of a state (the `StateMachineBehaviour` scripts a controller
// lists per state and layer): "OnStateEnter", "OnStateExit", "OnStateUpdate", "OnStateMove" and
// "OnStateIK" with (animator, state info, layer index), "OnStateMachineEnter" and
// "OnStateMachineExit" with (animator, state machine path hash); a method with one parameter more
// also gets the controller playable. The behaviours of a key are found by binary search over the
// controller's ranges (ascending by state ID, then layer). Stale indices, destroyed, disabled or
// script-less behaviours are skipped; an unknown message ID is warned about ("Unknow Message ID:
// %x") once per behaviour that would have received it; a script exception is logged against the
// behaviour and the next one still runs. The sender is asked before every behaviour whether it can
// still deliver: a callback may replace the controller. Main thread.
#pragma once

#include "engine/modules/animation/RuntimeAnimatorController.h"
#include "engine/modules/animation/playables/AnimationPlayable.h"
#include "engine/modules/animation/runtime/StateMachineEvaluation.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class Object;
}

class IStateMachineBehaviourSender
{
public:
    virtual ~IStateMachineBehaviourSender() = default;
    virtual bool IsValid() = 0;
    virtual bool HasBehaviours() = 0;
    virtual const std::vector<int32_t>& GetBehaviours() = 0;
    virtual const StateMachineBehaviourVectorDescription* GetBehaviourVectorDescription() = 0;
};

// The animator whose behaviours run, the controller playable, and its sender part; it is also the
// state machine step's sender of the selector messages.
struct StateMachineBehaviourContext final : quorvin::IStateMachineMessageSender
{
    Nuvra::Object* m_Animator = nullptr;
    Playable* m_Playable = nullptr;
    IStateMachineBehaviourSender* m_Sender = nullptr;

    void SetBehaviourMessageSender(IStateMachineBehaviourSender* sender) { m_Sender = sender; }
    bool IsValid() override;
    void SendStateMachineMessage(uint32_t fullPathID, int32_t layerIndex, int32_t message) override;
};

// (0, 0) when the key has no behaviours.
StateRange FindBehaviourRange(const StateMachineBehaviourVectorDescription& description, StateKey key);
bool IsBehaviourSenderValid(const StateMachineBehaviourContext& context);
// True when at least one behaviour method ran without an exception.
bool SendStateMessage(StateMachineBehaviourContext& context, const AnimatorStateInfo& state, int32_t layerIndex,
                      int32_t message);
bool SendStateMachineMessage(StateMachineBehaviourContext& context, uint32_t pathHash, int32_t layerIndex,
                             int32_t message);
