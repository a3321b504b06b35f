// One step of one state machine of an animator controller, and the per-instance records it keeps.
// The step consumes a pending goto request, advances the current state's normalized time, looks
// for a transition to start (any-state transitions, then the current and the next state's, as the
// running transition's interruption source allows), advances the running transition and the next
// state, cross-fades the two on every motion set and finishes the transition when its progress
// reaches 1. Motion set 0 is the layer owning the state machine; each synced layer using it is
// another.
//
// The step writes into the playable side through `IStateMachineGraph`: per motion set one
// transition mixer whose input 0 holds the current state's subgraph and input 1 the next state's;
// a state subgraph is a state mixer with one clip playable per blend-tree leaf that has a clip.
// The controller playable implements it over its mixers; the step never sees a playable.
//
// Behaviour messages (`StateMachineMessage` bits) are left on the clip inputs and in the output
// for the animator to dispatch; entry and exit selectors send theirs at once through the sender,
// and the step stops, keeping what it wrote, whenever the sender reports itself invalid after a
// message. Records follow the runtime's create and destroy convention (Memory.h). The steps of one
// controller run one after another on one thread; the step allocates nothing itself.
#pragma once

#include "engine/modules/animation/runtime/BlendTreeEvaluation.h"
#include "engine/modules/animation/runtime/StateMachineConstant.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

enum StateMachineMessage : int32_t
{
    kStateEnter = 1,
    kStateExit = 2,
    kStateUpdate = 4,
    kStateMove = 8,
    kStateIK = 16,
    kStateMachineEnter = 32,
    kStateMachineExit = 64,
    kNoMessage = 128,
    kEnterMessages = kStateEnter | kStateMove | kStateIK,
    kExitMessages = kStateExit | kStateMove | kStateIK,
    kUpdateMessages = kStateUpdate | kStateMove | kStateIK,
};

// A message set whose lowest byte, read as a signed byte, is negative (128) is unset.
inline bool IsMessageUnset(int32_t message)
{
    return int8_t(uint8_t(message & 0xFF)) < 0;
}

enum TransitionType : uint32_t
{
    kTransitionNormal = 1,
    kTransitionEntry = 2,
    kTransitionExit = 4,
};

struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_ExitStateIndex = 0;
    int32_t m_TransitionIndex = -1;
    int32_t m_TransitionSourceStateIndex = -1;
    uint32_t m_TransitionType = kTransitionNormal;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_CurrentStateSpeedModifier = 0.0f;
    float m_NextStateSpeedModifier = 0.0f;
    float m_ExitStateSpeedModifier = 0.0f;
    float m_TransitionStartTime = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_InDynamicTransition = false;
    bool m_ActiveGotoState = false;
    bool m_FixedTransition = false;
    bool m_TransitionFinished = false;
};

// A goto request of one layer. State ID 0 names no state: the record then only carries a start
// time for the current state (or, after a started transition, for the next one).
struct GotoStateInfo
{
    int32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_CarriedSeconds = 0.0f;
    bool m_FixedDuration = false;
};

struct StateMachineWorkspace
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeInput>> m_BlendTreeInputs;
    OffsetPtr<OffsetPtr<BlendTreeOutput>> m_BlendTreeOutputs;
    OffsetPtr<OffsetPtr<BlendTreeWorkspace>> m_BlendTreeWorkspaces;
    // Set by the controller before each step.
    const ValueArrayConstant* m_Values = nullptr;
    bool* m_ConsumedTriggers = nullptr;
};

struct StateMachineOutput
{
    bool m_IKOnFeet = false;
    int32_t m_CurrentMessage = kNoMessage;
    int32_t m_NextMessage = kNoMessage;
    bool m_Interrupted = false;
};

// What a clip playable of a state is handed each step (its clip time in seconds, from the
// normalized times and the clip's length).
struct StateClipTimes
{
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    const StateMachineMemory* m_Memory = nullptr;
    bool m_WriteDefaultValues = true;
    float m_NormalizedTime = 0.0f;
    float m_StateDuration = 0.0f;
    float m_StateSpeed = 1.0f;
    float m_SpeedModifier = 1.0f;
};

// The state and leaf settings of a clip playable.
struct StateClipSettings
{
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_FullPathID = 0;
    uint32_t m_TagID = 0;
    bool m_Loop = false;
};

enum StateSide : int32_t
{
    kCurrentSide = 0,
    kNextSide = 1,
};

class IStateMachineGraph
{
public:
    virtual ~IStateMachineGraph() = default;
    // The transition mixer of a motion set: its input count and whether `side` holds a subgraph.
    virtual uint32_t GetTransitionInputCount(uint32_t motionSet) = 0;
    virtual bool HasSubgraph(uint32_t motionSet, StateSide side) = 0;
    virtual void SetTransitionWeight(uint32_t motionSet, StateSide side, float weight) = 0;
    // The state mixer at `side` (0 inputs when there is none).
    virtual uint32_t GetStateInputCount(uint32_t motionSet, StateSide side) = 0;
    virtual float GetStateInputWeight(uint32_t motionSet, StateSide side, uint32_t input) = 0;
    virtual void SetStateInputWeight(uint32_t motionSet, StateSide side, uint32_t input, float weight) = 0;
    // A new state subgraph of state `stateIndex` at `side` (for the next side, one already there is
    // destroyed first).
    virtual void BuildStateSubgraph(uint32_t motionSet, StateSide side, uint32_t stateIndex) = 0;
    // The current subgraph destroyed and replaced by a pose playable capturing at its next
    // evaluation (the interrupted transition's frozen pose).
    virtual void ReplaceCurrentWithPose(uint32_t motionSet) = 0;
    // A capturing pose playable appended to the state mixer at `side`.
    virtual void AppendPose(uint32_t motionSet, StateSide side) = 0;
    // With two inputs: the subgraph at 0 destroyed, the one at 1 moved to 0.
    virtual void ReleaseFinishedTransition(uint32_t motionSet) = 0;
    // Whether input `input` of the state mixer is a clip playable playing an animation clip, with
    // the clip's length in seconds.
    virtual bool GetClipInput(uint32_t motionSet, StateSide side, uint32_t input, float& clipLength) = 0;
    virtual int32_t GetClipMessage(uint32_t motionSet, StateSide side, uint32_t input) = 0;
    virtual void SetClipMessage(uint32_t motionSet, StateSide side, uint32_t input, int32_t message) = 0;
    virtual void SetClipTimes(uint32_t motionSet, StateSide side, uint32_t input, const StateClipTimes& times) = 0;
    virtual void SetClipSettings(uint32_t motionSet, StateSide side, uint32_t input,
                                 const StateClipSettings& settings) = 0;
};

// The sender of behaviour messages: whether it can still deliver, and the selector messages.
class IStateMachineMessageSender
{
public:
    virtual ~IStateMachineMessageSender() = default;
    virtual bool IsValid() = 0;
    virtual void SendStateMachineMessage(uint32_t fullPathID, int32_t layerIndex, int32_t message) = 0;
};

struct StateMachineInput
{
    float m_DeltaTime = 0.0f;
    float m_Speed = 1.0f;
    ValueArray* m_Values = nullptr;
    // One per motion set: 1 for motion set 0, the layer weight for a synced layer affecting timing,
    // else 0.
    const float* m_MotionSetWeights = nullptr;
    GotoStateInfo* m_GotoState = nullptr;
    int32_t m_EvaluationCounter = 0;
    IStateMachineMessageSender* m_Sender = nullptr;
    int32_t m_LayerIndex = 0;
    IStateMachineGraph* m_Graph = nullptr;
    ClipList m_Clips;
};

StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
// Blend-tree records of capacity `capacity` per motion set.
StateMachineWorkspace* CreateStateMachineWorkspace(uint32_t motionSetCount, uint32_t capacity,
                                                   memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& allocator);

// The first state whose full path ID, path ID or name ID (tested in that order) is `id`; −1.
int32_t FindStateByID(const StateMachineConstant& constant, uint32_t id);
// The largest node count among the blend trees of the machine's states.
uint32_t GetLargestBlendTreeNodeCount(const StateMachineConstant& constant);

void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace);

// Exposed for tests: whether an exit time is crossed between two normalized times, with the
// overshoot past it.
bool TestExitTime(float exitTime, float previousTime, float currentTime, float& overshoot);

} // namespace quorvin
