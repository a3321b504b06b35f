/*
 * Runs an animator controller as a subtree: a layer mixer at input 0, below it a transition mixer
 * per layer, and below those the state mixers with their clips or poses. PrepareFrame steps the
 * state machines, which read parameters from m_Memory, rewire the tree through StateGraph and set
 * weights and clip times. Evaluate then blends the tree and copies curve-driven parameters back
 * for the next step. The constant, input, memory and workspace in m_Memory are set together or
 * null together. CheckControllerConstant rebuilds everything when the controller's constant has
 * been replaced.
 */
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/UserList.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/RuntimeAnimatorController.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/playables/AnimationClipPlayable.h"
#include "engine/modules/animation/playables/AnimationPosePlayable.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/serialize/CloneObject.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
// `allocator` must not be one of the subtree's own: a node's allocator goes with the node.
void DestroySubtree(AnimationPlayable* playable, quorvin::memory::Allocator& allocator)
{
    if (playable == nullptr)
        return;
    // Resources are released while the subtree is still linked, then its nodes are destroyed.
    // Callers disconnect the subtree from its parent first, otherwise the parent would keep a
    // pointer to a destroyed node.
    ReleaseResourcesRecursive(*playable);
    playable->DestroyTree(allocator);
}

void Warn(const char* text, int32_t context)
{
    ReportEngineMessage(text, 0, "", 0, kLogWarningWithFileLine, context);
}

// The behaviour's script class carries SharedBetweenAnimatorsAttribute.
bool IsSharedBetweenAnimators(const Nuvra::MonoBehaviour& behaviour)
{
    const MonoScriptCache* cache = behaviour.GetScriptCache();
    return cache != nullptr && cache->IsSharedBetweenAnimators();
}
} // namespace

// The state machine step's view of one state machine's transition mixers.
class AnimatorControllerPlayable::StateGraph final : public quorvin::IStateMachineGraph
{
public:
    // Stores no mixer pointers: calls look the mixer up through the owner again, so a subgraph
    // replaced in the middle of a step is seen at once. When a node is missing, getters answer 0,
    // false or kNoMessage and setters do nothing.
    StateGraph(AnimatorControllerPlayable& owner, uint32_t machine) : m_Owner(owner), m_Machine(machine) {}

    AnimationMixerPlayable* Mixer(uint32_t motionSet) const { return m_Owner.GetTransitionMixer(m_Machine, motionSet); }
    AnimationMixerPlayable* StateMixer(uint32_t motionSet, quorvin::StateSide side) const
    {
        // The side doubles as the slot number in the transition mixer: slot 0 holds the current
        // state, slot 1 the next. A frozen pose in that slot is not a mixer, so the cast yields
        // null for it.
        AnimationMixerPlayable* mixer = Mixer(motionSet);
        return mixer != nullptr ? AnimationPlayableCast<AnimationMixerPlayable>(mixer->GetAnimationInput(size_t(side))) : nullptr;
    }
    AnimationClipPlayable* ClipAt(uint32_t motionSet, quorvin::StateSide side, uint32_t input) const
    {
        // Also null for a pose added by AppendPose, since its stored kind is not the clip kind.
        // The step can therefore walk all inputs and have such a pose ignored by the clip setters.
        AnimationMixerPlayable* state = StateMixer(motionSet, side);
        return state != nullptr ? AnimationPlayableCast<AnimationClipPlayable>(state->GetAnimationInput(input)) : nullptr;
    }

    uint32_t GetTransitionInputCount(uint32_t motionSet) override
    {
        AnimationMixerPlayable* mixer = Mixer(motionSet);
        return mixer != nullptr ? uint32_t(mixer->GetInputs().size()) : 0;
    }
    bool HasSubgraph(uint32_t motionSet, quorvin::StateSide side) override
    {
        // Any animation node in the slot counts here, a frozen pose included, whereas StateMixer
        // accepts only a mixer.
        AnimationMixerPlayable* mixer = Mixer(motionSet);
        return mixer != nullptr && mixer->GetAnimationInput(size_t(side)) != nullptr;
    }
    void SetTransitionWeight(uint32_t motionSet, quorvin::StateSide side, float weight) override
    {
        if (AnimationMixerPlayable* mixer = Mixer(motionSet))
            mixer->SetInputWeight(side, weight);
    }
    uint32_t GetStateInputCount(uint32_t motionSet, quorvin::StateSide side) override
    {
        AnimationMixerPlayable* state = StateMixer(motionSet, side);
        return state != nullptr ? uint32_t(state->GetInputs().size()) : 0;
    }
    float GetStateInputWeight(uint32_t motionSet, quorvin::StateSide side, uint32_t input) override
    {
        AnimationMixerPlayable* state = StateMixer(motionSet, side);
        return state != nullptr ? state->GetInputWeight(int32_t(input)) : 0.0f;
    }
    void SetStateInputWeight(uint32_t motionSet, quorvin::StateSide side, uint32_t input, float weight) override
    {
        if (AnimationMixerPlayable* state = StateMixer(motionSet, side))
            state->SetInputWeight(int32_t(input), weight);
    }
    void BuildStateSubgraph(uint32_t motionSet, quorvin::StateSide side, uint32_t stateIndex) override
    {
        AnimationMixerPlayable* mixer = Mixer(motionSet);
        const quorvin::StateMachineConstant* machine = m_Owner.m_Memory.constant->m_StateMachineArray[m_Machine].Get();
        // These checks come before anything is destroyed, so a refused call leaves the graph as it
        // was. The slot for the side must already exist; BuildControllerGraph creates both.
        if (mixer == nullptr || machine == nullptr || stateIndex >= machine->m_StateConstantArray.size() ||
            mixer->GetInputs().size() <= size_t(side))
            return;
        if (AnimationPlayable* old = mixer->GetAnimationInput(size_t(side)))
        {
            // Unlinking comes first so that the mixer never points at a destroyed node. From here
            // on the slot stays empty if the state is null or its playable can't be created.
            DisconnectAnimationInput(*mixer, side);
            DestroySubtree(old, m_Owner.m_Allocator);
        }
        const quorvin::StateConstant* state = machine->m_StateConstantArray[stateIndex].Get();
        if (state == nullptr)
            return;
        AnimationMixerPlayable* subgraph = m_Owner.CreateStatePlayable(*state, motionSet);
        if (subgraph != nullptr)
            ConnectAnimationPlayables(subgraph, mixer, 0, side);
    }
    void ReplaceCurrentWithPose(uint32_t motionSet) override
    {
        AnimationMixerPlayable* mixer = Mixer(motionSet);
        if (mixer == nullptr || mixer->GetInputs().empty())
            return;
        if (AnimationPlayable* old = mixer->GetAnimationInput(0))
        {
            DisconnectAnimationInput(*mixer, 0);
            DestroySubtree(old, m_Owner.m_Allocator);
        }
        auto* pose = CreateAnimationPlayable<AnimationPosePlayable>(m_Owner.m_Allocator);
        if (pose == nullptr)
            return;
        ConnectAnimationPlayables(pose, mixer, 0, 0);
        // The old state is already gone, but the blend it took part in survives in the layer's
        // kept output. The controller's PrepareAnimation hands that output down, and the pending
        // flag makes the pose copy it once.
        pose->SetCapturePending(true);
    }
    void AppendPose(uint32_t motionSet, quorvin::StateSide side) override
    {
        AnimationMixerPlayable* state = StateMixer(motionSet, side);
        if (state == nullptr)
            return;
        auto* pose = CreateAnimationPlayable<AnimationPosePlayable>(m_Owner.m_Allocator);
        if (pose == nullptr)
            return;
        // The index -1 appends the pose behind the state's clips: with clips at inputs 0 and 1 it
        // lands at input 2, and the clip indices stay valid.
        ConnectAnimationPlayables(pose, state, 0, -1);
        pose->SetCapturePending(true);
    }
    void ReleaseFinishedTransition(uint32_t motionSet) override
    {
        AnimationMixerPlayable* mixer = Mixer(motionSet);
        if (mixer == nullptr || mixer->GetInputs().size() < 2)
            return;
        if (AnimationPlayable* old = mixer->GetAnimationInput(0))
        {
            DisconnectAnimationInput(*mixer, 0);
            DestroySubtree(old, m_Owner.m_Allocator);
        }
        // The next state is moved, not rebuilt, so its clips keep their times and settings. Slot 1
        // remains, empty, for the next transition, because BuildStateSubgraph refuses a slot that
        // doesn't exist.
        if (AnimationPlayable* next = mixer->GetAnimationInput(1))
        {
            DisconnectAnimationInput(*mixer, 1);
            ConnectAnimationPlayables(next, mixer, 0, 0);
        }
    }
    bool GetClipInput(uint32_t motionSet, quorvin::StateSide side, uint32_t input, float& clipLength) override
    {
        AnimationClipPlayable* clip = ClipAt(motionSet, side, input);
        // On false, clipLength is left untouched.
        if (clip == nullptr || clip->GetClip() == nullptr)
            return false;
        clipLength = clip->GetClip()->GetLength();
        return true;
    }
    int32_t GetClipMessage(uint32_t motionSet, quorvin::StateSide side, uint32_t input) override
    {
        AnimationClipPlayable* clip = ClipAt(motionSet, side, input);
        return clip != nullptr ? clip->m_Messages : quorvin::kNoMessage;
    }
    void SetClipMessage(uint32_t motionSet, quorvin::StateSide side, uint32_t input, int32_t message) override
    {
        if (AnimationClipPlayable* clip = ClipAt(motionSet, side, input))
            clip->m_Messages = message;
    }
    void SetClipTimes(uint32_t motionSet, quorvin::StateSide side, uint32_t input,
                      const quorvin::StateClipTimes& times) override
    {
        AnimationClipPlayable* clip = ClipAt(motionSet, side, input);
        if (clip == nullptr)
            return;
        clip->m_Time = times.m_Time;
        clip->m_PreviousTime = times.m_PreviousTime;
        clip->m_StateMemory = times.m_Memory;
        clip->m_WriteDefaults = times.m_WriteDefaultValues;
        // The clip's state info is filled in two halves: the moving values here, the IDs, tag and
        // loop flag in SetClipSettings. Events queued with this info need both calls to have been
        // made.
        clip->m_StateInfo.m_NormalizedTime = times.m_NormalizedTime;
        clip->m_StateInfo.m_Length = times.m_StateDuration;
        clip->m_StateInfo.m_Speed = times.m_StateSpeed;
        clip->m_StateInfo.m_SpeedMultiplier = times.m_SpeedModifier;
    }
    void SetClipSettings(uint32_t motionSet, quorvin::StateSide side, uint32_t input,
                         const quorvin::StateClipSettings& settings) override
    {
        AnimationClipPlayable* clip = ClipAt(motionSet, side, input);
        if (clip == nullptr)
            return;
        clip->m_Speed = settings.m_Speed;
        clip->m_Mirror = settings.m_Mirror;
        clip->m_CycleOffset = settings.m_CycleOffset;
        clip->m_StateInfo.m_NameID = int32_t(settings.m_NameID);
        clip->m_StateInfo.m_PathID = int32_t(settings.m_PathID);
        clip->m_StateInfo.m_FullPathID = int32_t(settings.m_FullPathID);
        clip->m_StateInfo.m_TagID = int32_t(settings.m_TagID);
        clip->m_StateInfo.m_Loop = settings.m_Loop ? 1 : 0;
    }

private:
    AnimatorControllerPlayable& m_Owner;
    uint32_t m_Machine;
};

AnimatorControllerPlayable::AnimatorControllerPlayable() : AnimationPlayable(kKind)
{
    // The state machine step receives m_Context as its sender, and UpdateStateMachines checks it
    // after each machine, so it must name this playable before the first step.
    m_Context.m_Playable = this;
    m_Context.SetBehaviourMessageSender(this);
}

AnimatorControllerPlayable::~AnimatorControllerPlayable()
{
    ReleaseControllerRuntime();
}

void AnimatorControllerPlayable::DestroySelf(quorvin::memory::Allocator& allocator)
{
    // DestroyTree has destroyed the inputs by now, so these mixer pointers no longer lead anywhere
    // and are dropped first. The base call then runs the destructor, which frees the controller
    // memory through m_Allocator; as a base class member that allocator is still alive at that
    // point.
    m_TransitionMixers.clear();
    m_Graphs.clear();
    AnimationPlayable::DestroySelf(allocator);
}

Nuvra::Object* AnimatorControllerPlayable::GetAnimationAsset() const
{
    return m_Controller;
}

const StateMachineBehaviourVectorDescription* AnimatorControllerPlayable::GetBehaviourVectorDescription()
{
    return m_Controller != nullptr ? m_Controller->GetStateMachineBehaviourVectorDescription() : nullptr;
}

AnimationLayerMixerPlayable* AnimatorControllerPlayable::GetLayerMixer() const
{
    return AnimationPlayableCast<AnimationLayerMixerPlayable>(GetAnimationInput(0));
}

AnimationMixerPlayable* AnimatorControllerPlayable::GetTransitionMixer(uint32_t machine, uint32_t motionSet) const
{
    // The bounds test also covers the time without a controller, when the table is empty. An entry
    // within bounds can still be null if no layer uses that motion set.
    if (machine >= m_TransitionMixers.size() || motionSet >= m_TransitionMixers[machine].size())
        return nullptr;
    return m_TransitionMixers[machine][motionSet];
}

const quorvin::AnimationSet* AnimatorControllerPlayable::GetAnimationSet() const
{
    AnimationSetBindings* bindings = m_Controller != nullptr ? m_Controller->GetAnimationSetBindings() : nullptr;
    return bindings != nullptr ? bindings->animationSet : nullptr;
}

void AnimatorControllerPlayable::SetController(RuntimeAnimatorController* controller)
{
    // Setting the controller that is already in place keeps its parameters and current states.
    if (controller == m_Controller)
        return;
    m_Controller = controller;
    RebuildController();
}

void AnimatorControllerPlayable::ReplaceControllerKeepMemory(RuntimeAnimatorController* controller)
{
    // Parameters and state machine memory survive because only the graph is rebuilt. They last as
    // long as the new controller gives the same constant pointer: with a different one, the next
    // CheckControllerConstant rebuilds the memory as well.
    m_Controller = controller;
    BuildControllerGraph();
}

void AnimatorControllerPlayable::ReleaseControllerRuntime()
{
    quorvin::DestroyControllerInput(m_Memory.input, m_Allocator);
    quorvin::DestroyControllerMemory(m_Memory.memory, m_Allocator);
    quorvin::DestroyControllerWorkspace(m_Memory.workspace, m_Allocator);
    m_Memory.input = nullptr;
    m_Memory.memory = nullptr;
    m_Memory.workspace = nullptr;
    m_Memory.constant = nullptr;
    // Only the lookup tables are emptied. The nodes stay connected until DestroyInputs takes them
    // down, but the state machine step can no longer reach them.
    m_TransitionMixers.clear();
    m_Graphs.clear();
}

void AnimatorControllerPlayable::RebuildController()
{
    ReleaseControllerRuntime();
    const quorvin::ControllerConstant* constant = m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    if (constant != nullptr)
    {
        m_Memory.constant = constant;
        m_Memory.input = quorvin::CreateControllerInput(*constant, m_Allocator);
        m_Memory.memory = quorvin::CreateControllerMemory(*constant, m_Allocator);
        m_Memory.workspace = quorvin::CreateControllerWorkspace(*constant, m_Allocator);
        // A partial set is never kept: if one allocation fails all of it is released and the
        // constant is null again. Methods can therefore test m_Memory.memory alone before using
        // the constant or the input.
        if (m_Memory.input == nullptr || m_Memory.memory == nullptr || m_Memory.workspace == nullptr)
            ReleaseControllerRuntime();
    }
    // Runs last since it reads m_Memory.constant. With a null constant it just removes the old
    // graph.
    BuildControllerGraph();
}

void AnimatorControllerPlayable::DestroyInputs()
{
    for (size_t i = GetInputs().size(); i-- > 0;)
        if (AnimationPlayable* input = GetAnimationInput(i))
        {
            // The emptied slot stays in the input list, which is why BuildControllerGraph can
            // connect to slot 0 again.
            DisconnectAnimationInput(*this, int32_t(i));
            DestroySubtree(input, m_Allocator);
        }
}

void AnimatorControllerPlayable::BuildControllerGraph()
{
    DestroyInputs();
    m_TransitionMixers.clear();
    m_Graphs.clear();
    m_ClipConstants.clear();
    const quorvin::ControllerConstant* constant = m_Memory.constant;
    if (m_Controller == nullptr || constant == nullptr)
        return;
    auto* layers = CreateAnimationPlayable<AnimationLayerMixerPlayable>(m_Allocator);
    if (layers == nullptr)
        return;
    // The first build appends the slot and later builds reuse it. Appending each time would move
    // the layer mixer away from input 0, where GetLayerMixer and PrepareFrame look for it.
    ConnectAnimationPlayables(layers, this, 0, m_HadInput ? 0 : -1);
    m_HadInput = true;

    const uint32_t machines = constant->m_StateMachineArray.size();
    m_TransitionMixers.resize(machines);
    for (uint32_t k = 0; k < machines; ++k)
    {
        const quorvin::StateMachineConstant* machine = constant->m_StateMachineArray[k].Get();
        // One entry per motion set, filled below by the layer that plays it. If layer 0 uses
        // machine 0 with set 0 and a synced layer 1 uses machine 0 with set 1, their mixers end up
        // at [0][0] and [0][1].
        m_TransitionMixers[k].assign(machine != nullptr ? machine->m_MotionSetCount : 0, nullptr);
        m_Graphs.push_back(std::make_unique<StateGraph>(*this, k));
    }
    for (uint32_t j = 0; j < constant->m_LayerArray.size(); ++j)
    {
        const quorvin::LayerConstant* layer = constant->m_LayerArray[j].Get();
        auto* mixer = CreateAnimationPlayable<AnimationMixerPlayable>(m_Allocator);
        if (mixer == nullptr)
            continue;
        // Mixers are connected in layer order, because the weight, layer info and kept output of a
        // layer are later looked up by the same index as the input.
        ConnectAnimationPlayables(mixer, layers, 0, -1);
        // Adds two empty slots, for the current and the next state. Both SetInput calls raise the
        // graph flag, so it is lowered again to avoid asking for a rebind.
        mixer->SetInput(nullptr, -1);
        mixer->SetInput(nullptr, -1);
        mixer->ClearGraphChanged();
        if (layer != nullptr && layer->m_StateMachineIndex < machines &&
            layer->m_StateMachineMotionSetIndex < m_TransitionMixers[layer->m_StateMachineIndex].size())
            m_TransitionMixers[layer->m_StateMachineIndex][layer->m_StateMachineMotionSetIndex] = mixer;
    }
    // Entry i is the clip of binding i, nulls included, so the state machine step can use the
    // set's clip indices on this list.
    if (const quorvin::AnimationSet* set = GetAnimationSet())
        for (uint32_t i = 0; i < set->m_ClipCount; ++i)
            m_ClipConstants.push_back(set->m_ClipBindings[i].m_Clip);
}

void AnimatorControllerPlayable::CheckControllerConstant()
{
    const quorvin::ControllerConstant* current = m_Controller != nullptr ? m_Controller->GetControllerConstant() : nullptr;
    // The constant is compared by address: a replaced constant leaves m_Memory laid out for the
    // old one. A rebuild starts over with new memory, so parameter values and current states are
    // lost.
    if (current != m_Memory.constant)
        RebuildController();
}

AnimationMixerPlayable* AnimatorControllerPlayable::CreateStatePlayable(const quorvin::StateConstant& state,
                                                                        uint32_t motionSet)
{
    auto* mixer = CreateAnimationPlayable<AnimationMixerPlayable>(m_Allocator);
    if (mixer == nullptr)
        return nullptr;
    // A state without a usable blend tree still gets a mixer, with no inputs. The transition slot
    // is then filled, and since the mixer writes nothing, the values fall back to their defaults.
    if (motionSet >= state.m_BlendTreeConstantIndexArray.size())
        return mixer;
    const int32_t treeIndex = state.m_BlendTreeConstantIndexArray[motionSet];
    if (treeIndex < 0 || uint32_t(treeIndex) >= state.m_BlendTreeConstantArray.size())
        return mixer;
    const quorvin::BlendTreeConstant* tree = state.m_BlendTreeConstantArray[uint32_t(treeIndex)].Get();
    const quorvin::AnimationSet* set = GetAnimationSet();
    if (tree == nullptr || set == nullptr)
        return mixer;
    const std::vector<int32_t> clipIDs = m_Controller->GetAnimationClips();
    const std::vector<AnimationClipOverride>* overrides = m_Controller->GetClipOverrides();
    for (uint32_t n = 0; n < tree->m_NodeArray.size(); ++n)
    {
        const quorvin::BlendTreeNodeConstant* node = tree->m_NodeArray[n].Get();
        // A clip ID indexes both the set's bindings and the controller's clip list, so it is
        // checked against both. Skipped nodes take no slot: if node 0 has no clip and nodes 1 and
        // 2 do, their clips become inputs 0 and 1.
        if (node == nullptr || node->m_ClipID == 0xFFFFFFFFu || node->m_ClipID >= set->m_ClipCount ||
            set->m_ClipBindings[node->m_ClipID].m_Clip == nullptr || node->m_ClipID >= clipIDs.size())
            continue;
        AnimationClip* clip = PPtr<AnimationClip>(clipIDs[node->m_ClipID]).Get();
        if (clip == nullptr)
            continue;
        // The first pair that names the original clip decides. If its replacement doesn't resolve,
        // the original clip is played.
        if (overrides != nullptr)
            for (const AnimationClipOverride& pair : *overrides)
                if (pair.m_OriginalClip == clip->GetInstanceID())
                {
                    if (AnimationClip* replacement = PPtr<AnimationClip>(pair.m_OverrideClip).Get())
                        clip = replacement;
                    break;
                }
        auto* playable = CreateAnimationPlayable<AnimationClipPlayable>(m_Allocator);
        if (playable == nullptr)
            continue;
        playable->SetClip(clip);
        // The clip doesn't run on its own: the state machine step writes its times through
        // SetClipTimes.
        playable->SetPlayState(kPlayStatePaused);
        ConnectAnimationPlayables(playable, mixer, 0, -1);
    }
    return mixer;
}

void AnimatorControllerPlayable::PrepareFrame(const FrameData& frame)
{
    if (m_Controller == nullptr || GetAnimationInput(0) == nullptr || m_Memory.memory == nullptr)
        return;
    CheckControllerConstant();
    // Checked a second time because the rebuild above may have failed or found no constant, which
    // leaves the memory null.
    if (m_Memory.memory == nullptr)
        return;
    const float delta = float(frame.time - frame.previousTime);
    // Leaves 0 at the first step in which time moves; AdvanceFirstEvaluation later turns 1 into 2.
    // The value reaches the state machines as the evaluation counter, so steps with a delta of 0
    // do not count as the first.
    if (m_Memory.memory->m_FirstEval == 0 && delta != 0.0f)
        m_Memory.memory->m_FirstEval = 1;
    UpdateStateMachines(delta);
}

void AnimatorControllerPlayable::UpdateStateMachines(float deltaTime)
{
    const quorvin::ControllerConstant* constant = m_Memory.constant;
    quorvin::ControllerWorkspace* workspace = m_Memory.workspace;
    quorvin::ControllerMemory* memory = m_Memory.memory;
    if (m_Controller == nullptr || constant == nullptr || workspace == nullptr || memory == nullptr ||
        m_Controller->GetControllerConstant() == nullptr)
        return;
    // Triggers consumed by any machine are gathered here over the whole step, so the flags have to
    // start out false.
    bool* consumed = workspace->m_ConsumedTriggers.Get();
    for (uint32_t k = 0; k < workspace->m_ConsumedTriggerCount; ++k)
        consumed[k] = false;
    workspace->m_IKOnFeet = false;
    float* weights = workspace->m_MotionSetWeights.Get();

    for (uint32_t i = 0; i < memory->m_StateMachineCount && i < workspace->m_StateMachineCount; ++i)
    {
        const quorvin::StateMachineConstant* machine = constant->m_StateMachineArray[i].Get();
        quorvin::StateMachineMemory* machineMemory = memory->m_StateMachineMemory[i].Get();
        quorvin::StateMachineWorkspace* machineWorkspace = workspace->m_StateMachineWorkspace[i].Get();
        quorvin::StateMachineOutput* output = workspace->m_StateMachineOutput[i].Get();
        if (machine == nullptr || machineMemory == nullptr || machineWorkspace == nullptr || output == nullptr)
            continue;
        quorvin::StateMachineInput input;
        input.m_DeltaTime = deltaTime;
        input.m_Speed = m_Memory.input->m_Speed;
        input.m_Values = memory->m_Values.Get();
        input.m_MotionSetWeights = weights;
        input.m_EvaluationCounter = memory->m_FirstEval;
        input.m_Sender = &m_Context;
        input.m_Graph = m_Graphs[i].get();
        input.m_Clips.m_Clips = m_ClipConstants.data();
        input.m_Clips.m_Count = uint32_t(m_ClipConstants.size());
        // One machine can serve several layers. The layer with motion set 0 supplies the goto
        // request and the layer index, and its set weighs 1. A synced layer adds a weight for its
        // own set: with a layer weight of 0.3 on set 1, weights[1] becomes 0.3 if the layer
        // affects timing and 0 if not. The array is shared by all machines, so it has to be filled
        // right before each machine is stepped.
        for (uint32_t j = 0; j < constant->m_LayerArray.size(); ++j)
        {
            const quorvin::LayerConstant* layer = constant->m_LayerArray[j].Get();
            if (layer == nullptr || layer->m_StateMachineIndex != i)
                continue;
            const uint32_t set = layer->m_StateMachineMotionSetIndex;
            if (set == 0)
            {
                if (j < m_Memory.input->m_LayerCount)
                    input.m_GotoState = &m_Memory.input->m_GotoStateInfos[j];
                input.m_LayerIndex = int32_t(j);
                if (weights != nullptr && workspace->m_MotionSetWeightCount > 0)
                    weights[0] = 1.0f;
            }
            else if (weights != nullptr && set < workspace->m_MotionSetWeightCount)
                weights[set] = layer->m_SyncedLayerAffectsTiming && j < memory->m_LayerCount ? memory->m_LayerWeights[j]
                                                                                              : 0.0f;
        }
        machineWorkspace->m_Values = constant->m_Values.Get();
        machineWorkspace->m_ConsumedTriggers = consumed;
        quorvin::EvaluateStateMachine(*machine, input, *output, *machineMemory, *machineWorkspace);
        // If the sender is no longer valid after the step, the pointers fetched at the top must
        // not be used again. The method leaves at once and skips the remaining machines, the
        // trigger reset and the layer weights.
        if (!IsBehaviourSenderValid(m_Context))
            return;
        workspace->m_IKOnFeet = workspace->m_IKOnFeet || output->m_IKOnFeet;
    }

    // Reset only after all machines have run, so that two machines waiting for the same trigger
    // both see it in this step. The index k counts slots of the bool array, where triggers are
    // stored too.
    quorvin::ValueArray* values = memory->m_Values.Get();
    for (uint32_t k = 0; values != nullptr && k < workspace->m_ConsumedTriggerCount && k < values->m_BoolValues.size(); ++k)
        if (consumed[k])
            values->m_BoolValues[k] = false;

    AnimationLayerMixerPlayable* layers = GetLayerMixer();
    for (uint32_t j = 0; layers != nullptr && j < constant->m_LayerArray.size() && j < layers->GetInputs().size(); ++j)
    {
        const quorvin::LayerConstant* layer = constant->m_LayerArray[j].Get();
        if (layer == nullptr)
            continue;
        // Layer 0 always has weight 1. The others multiply the weight this step computed for their
        // motion set with the layer's own: 0.5 * 0.8 gives 0.4. If either part is missing the
        // layer gets 0. This has to follow the machine loop, which brings the motion set weights
        // up to date.
        float weight = 1.0f;
        if (j != 0)
        {
            weight = 0.0f;
            if (layer->m_StateMachineIndex < memory->m_StateMachineCount)
                if (const quorvin::StateMachineMemory* machine =
                        memory->m_StateMachineMemory[layer->m_StateMachineIndex].Get())
                    if (layer->m_StateMachineMotionSetIndex < machine->m_MotionSetCount &&
                        !machine->m_MotionSetAutoWeightArray.IsNull())
                        weight = machine->m_MotionSetAutoWeightArray[layer->m_StateMachineMotionSetIndex] *
                                 (j < memory->m_LayerCount ? memory->m_LayerWeights[j] : 0.0f);
        }
        layers->SetInputWeight(int32_t(j), weight);
        layers->GetLayerInfo(j).m_Additive = layer->m_LayerBlendingMode == quorvin::kLayerBlendingAdditive;
    }
}

void AnimatorControllerPlayable::ReleaseResources()
{
    if (m_MemoryAllocated && m_Controller != nullptr)
    {
        // With the controller null, RebuildController frees the runtime memory and
        // BuildControllerGraph destroys the inputs without making new ones. Playing again takes a
        // new SetController call. A playable whose memory was never allocated keeps its
        // controller.
        m_Controller = nullptr;
        RebuildController();
    }
    AnimationPlayable::ReleaseResources();
}

void AnimatorControllerPlayable::Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                                          quorvin::PlayableEvalOutput& output)
{
    AnimationPlayable::Evaluate(constant, context, output);
    // Runs after the inputs because it reads the values they have just written. The state machines
    // see the copied parameters at their next step.
    if (m_Controller != nullptr && m_Memory.memory != nullptr)
        ApplyParameterCurves(constant, output);
}

void AnimatorControllerPlayable::ApplyParameterCurves(const PlayableEvalConstant& constant,
                                                      const quorvin::PlayableEvalOutput& output)
{
    const quorvin::AnimationSet* set = GetAnimationSet();
    const quorvin::ValueArrayConstant* parameters = m_Memory.constant->m_Values.Get();
    quorvin::ValueArray* values = m_Memory.memory->m_Values.Get();
    if (set == nullptr || set->m_AdditionalIndexArray == nullptr || parameters == nullptr || values == nullptr ||
        constant.m_Values == nullptr || output.m_Values == nullptr)
        return;
    // Parameter i is driven by the animated value whose number stands in
    // m_AdditionalIndexArray[i]; a negative entry means no curve. If entry 2 holds 7, parameter 2
    // takes animated value 7. Both numbers lead to a type and a slot, and the copy goes from slot
    // to slot. The smaller of the two counts is used so that neither array is read past its end.
    const uint32_t count = parameters->m_ValueArray.size() < set->m_AdditionalCount ? parameters->m_ValueArray.size()
                                                                                    : set->m_AdditionalCount;
    const auto isBool = [](uint32_t type) { return type == quorvin::kBoolType || type == quorvin::kTriggerType; };
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t animated = set->m_AdditionalIndexArray[i];
        if (animated < 0 || uint32_t(animated) >= constant.m_Values->m_ValueArray.size())
            continue;
        const quorvin::ValueConstant& from = constant.m_Values->m_ValueArray[uint32_t(animated)];
        const quorvin::ValueConstant& to = parameters->m_ValueArray[i];
        // Bools and triggers share one array, so either may drive the other. Other types must
        // match exactly, as nothing is converted.
        const bool same = from.m_Type == to.m_Type || (isBool(from.m_Type) && isBool(to.m_Type));
        if (!same || from.m_Index >= quorvin::GetSlotCount(*output.m_Values, from.m_Type) ||
            to.m_Index >= quorvin::GetSlotCount(*values, to.m_Type))
            continue;
        if (to.m_Type == quorvin::kFloatType)
            values->m_FloatValues[to.m_Index] = output.m_Values->m_FloatValues[from.m_Index];
        else if (to.m_Type == quorvin::kIntType)
            values->m_IntValues[to.m_Index] = output.m_Values->m_IntValues[from.m_Index];
        else if (isBool(to.m_Type))
            values->m_BoolValues[to.m_Index] = output.m_Values->m_BoolValues[from.m_Index];
    }
}

void AnimatorControllerPlayable::CollectAnimationClips(std::vector<AnimationClip*>& clips)
{
    if (m_Controller == nullptr || m_Memory.memory == nullptr)
        return;
    // The list comes from the controller, not from the tree: the tree holds clips just for states
    // that are playing or being entered, while the caller gets those of all states.
    for (int32_t id : m_Controller->GetAnimationClips())
        clips.push_back(PPtr<AnimationClip>(id).Get());
}

void AnimatorControllerPlayable::PrepareAnimation(const PlayableEvalConstant& constant,
                                                  const quorvin::PlayableEvalOutput*)
{
    AnimationLayerMixerPlayable* layers = GetLayerMixer();
    if (m_Controller == nullptr || layers == nullptr)
        return;
    // Does the work of the base method for this node and the layer mixer, whose own
    // PrepareAnimation is not called. The pose passed in is ignored: each layer gets its own kept
    // output, so a frozen pose captures that layer alone and not the blended result.
    ClearGraphChanged();
    layers->ClearGraphChanged();
    for (size_t j = 0; j < layers->GetInputs().size(); ++j)
    {
        AnimationPlayable* input = layers->GetAnimationInput(j);
        if (input == nullptr)
            continue;
        input->PrepareAnimation(constant, layers->GetLayerOutput(j));
        if (m_Memory.constant != nullptr && j < m_Memory.constant->m_LayerArray.size())
            if (const quorvin::LayerConstant* layer = m_Memory.constant->m_LayerArray[uint32_t(j)].Get())
                layers->GetLayerInfo(j).m_BodyMask = &layer->m_BodyMask;
    }
}

void AnimatorControllerPlayable::CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables)
{
    // This playable comes before any controllers nested below it.
    playables.push_back(this);
    AnimationPlayable::CollectControllerPlayables(playables);
}

void AnimatorControllerPlayable::CreateStateMachineBehaviours(Nuvra::Object* animator)
{
    // A non-empty list means the behaviours already exist, so calling this again makes no second
    // set of copies.
    if (m_Controller == nullptr || !m_Behaviours.empty() || m_Controller->GetControllerConstant() == nullptr)
        return;
    const std::vector<int32_t>* references = m_Controller->GetStateMachineBehaviours();
    m_Context.m_Animator = animator;
    m_Context.m_Playable = this;
    if (references != nullptr)
    {
        m_Behaviours.reserve(references->size());
        for (int32_t id : *references)
        {
            auto* behaviour = dynamic_cast<Nuvra::MonoBehaviour*>(PPtr<Nuvra::Object>(id).Get());
            if (behaviour == nullptr || behaviour->GetScriptClass() == nullptr)
                continue;
            // A class marked SharedBetweenAnimatorsAttribute runs its one asset for every
            // animator; every other animator plays its own copy (a behaviour's fields are per
            // animator).
            if (IsSharedBetweenAnimators(*behaviour))
            {
                m_Behaviours.push_back(id);
                continue;
            }
            Nuvra::Object* clone = CloneObject(behaviour);
            auto* copy = dynamic_cast<Nuvra::MonoBehaviour*>(clone);
            // A failed copy is stored as 0, so it keeps its place in the list and the entries
            // after it are not shifted.
            m_Behaviours.push_back(copy != nullptr ? copy->GetInstanceID() : 0);
            if (clone != nullptr)
                clone->SetHideFlags(61);
        }
    }
    AnimationPlayable::CreateStateMachineBehaviours(animator);
}

void AnimatorControllerPlayable::DestroyStateMachineBehaviours()
{
    // The shared assets stay: only the animator's copies go.
    for (int32_t id : m_Behaviours)
        if (Nuvra::Object* behaviour = Nuvra::Object::IDToPointer(id))
        {
            // An ID whose object has already been destroyed was skipped above. The shared test is
            // repeated here because m_Behaviours holds copies and shared assets side by side,
            // without a mark to tell them apart.
            auto* script = dynamic_cast<Nuvra::MonoBehaviour*>(behaviour);
            if (script == nullptr || !IsSharedBetweenAnimators(*script))
                DestroyObjectHighLevel(behaviour);
        }
    m_Behaviours.clear();
}

void AnimatorControllerPlayable::ClearBindings()
{
    // Rebuilds first if the controller's constant has changed, so that the inputs cleared below
    // belong to the current graph.
    CheckControllerConstant();
    AnimationPlayable::ClearBindings();
}

void AnimatorControllerPlayable::CollectDependencies(UserList& users)
{
    if (m_Controller != nullptr)
        m_Controller->GetUserList().AddUser(users);
    AnimationPlayable::CollectDependencies(users);
}

bool AnimatorControllerPlayable::FindParameter(uint32_t id, uint32_t& type, uint32_t& slot, int32_t& index) const
{
    // Requires a controller constant, which AccessParameter checks first. Two numbers come back:
    // `index` is the parameter's position in the list and is used for the curve lookup, `slot` its
    // position in the array of its type. The third parameter may have index 2 and slot 1 if it is
    // the second float.
    const quorvin::ValueArrayConstant* parameters = m_Memory.constant->m_Values.Get();
    index = quorvin::FindValueIndex(parameters, id);
    if (index < 0)
        return false;
    type = parameters->m_ValueArray[uint32_t(index)].m_Type;
    slot = parameters->m_ValueArray[uint32_t(index)].m_Index;
    return true;
}

int32_t AnimatorControllerPlayable::AccessParameter(uint32_t id, uint32_t type, bool set, void* value)
{
    // A failed read still writes a zero value, so the caller's variable is never left unset. On a
    // failed write `value` is the caller's input and is left alone.
    const auto clear = [&]
    {
        if (set)
            return;
        if (type == quorvin::kFloatType)
            *static_cast<float*>(value) = 0.0f;
        else if (type == quorvin::kIntType)
            *static_cast<int32_t*>(value) = 0;
        else
            *static_cast<bool*>(value) = false;
    };
    if (m_Memory.memory == nullptr || m_Memory.constant == nullptr)
    {
        clear();
        return kParameterNoControllerMemory;
    }
    uint32_t found = 0, slot = 0;
    int32_t index = -1;
    if (!FindParameter(id, found, slot, index))
    {
        clear();
        return kParameterNotFound;
    }
    const quorvin::AnimationSet* animationSet = GetAnimationSet();
    // Applies to writes only, since Evaluate would overwrite the value anyway; reads of such a
    // parameter go through. It precedes the type check, so a write of the wrong type to a
    // curve-driven parameter also reports the curve.
    if (set && animationSet != nullptr && animationSet->m_AdditionalIndexArray != nullptr &&
        uint32_t(index) < animationSet->m_AdditionalCount && animationSet->m_AdditionalIndexArray[index] != -1)
        return kParameterDrivenByCurve;
    const bool boolean = type == quorvin::kBoolType;
    // A trigger may be read and written as a bool. Floats and integers are not converted into each
    // other: asking for an integer on a float parameter gives kParameterWrongType.
    const bool matches = boolean ? (found == quorvin::kBoolType || found == quorvin::kTriggerType) : found == type;
    quorvin::ValueArray* values = m_Memory.memory->m_Values.Get();
    if (!matches || values == nullptr || slot >= quorvin::GetSlotCount(*values, found))
    {
        clear();
        return kParameterWrongType;
    }
    if (type == quorvin::kFloatType)
    {
        if (set)
            values->m_FloatValues[slot] = *static_cast<const float*>(value);
        else
            *static_cast<float*>(value) = values->m_FloatValues[slot];
    }
    else if (type == quorvin::kIntType)
    {
        if (set)
            values->m_IntValues[slot] = *static_cast<const int32_t*>(value);
        else
            *static_cast<int32_t*>(value) = values->m_IntValues[slot];
    }
    else if (set)
        values->m_BoolValues[slot] = *static_cast<const bool*>(value);
    else
        *static_cast<bool*>(value) = values->m_BoolValues[slot];
    return kParameterDone;
}

int32_t AnimatorControllerPlayable::SetFloat(uint32_t id, const float* value)
{
    // The const_cast does no harm, because AccessParameter only reads through the pointer when
    // `set` is true.
    return AccessParameter(id, quorvin::kFloatType, true, const_cast<float*>(value));
}

int32_t AnimatorControllerPlayable::GetFloat(uint32_t id, float* value)
{
    return AccessParameter(id, quorvin::kFloatType, false, value);
}

int32_t AnimatorControllerPlayable::SetInteger(uint32_t id, const int32_t* value)
{
    return AccessParameter(id, quorvin::kIntType, true, const_cast<int32_t*>(value));
}

int32_t AnimatorControllerPlayable::GetInteger(uint32_t id, int32_t* value)
{
    return AccessParameter(id, quorvin::kIntType, false, value);
}

int32_t AnimatorControllerPlayable::SetBool(uint32_t id, const bool* value)
{
    return AccessParameter(id, quorvin::kBoolType, true, const_cast<bool*>(value));
}

int32_t AnimatorControllerPlayable::GetBool(uint32_t id, bool* value)
{
    return AccessParameter(id, quorvin::kBoolType, false, value);
}

int32_t AnimatorControllerPlayable::ResetTrigger(uint32_t id)
{
    const bool value = false;
    return SetBool(id, &value);
}

int32_t AnimatorControllerPlayable::SetTrigger(uint32_t id)
{
    // Sets the bool slot, which stays true until a state machine consumes the trigger or
    // ResetTrigger clears it. Since the call goes through SetBool, it also works on a plain bool
    // parameter, which no step resets unless it is reported as consumed.
    const bool value = true;
    return SetBool(id, &value);
}

int32_t AnimatorControllerPlayable::GetLayerCount() const
{
    return m_Memory.memory != nullptr && m_Memory.constant != nullptr ? int32_t(m_Memory.constant->m_LayerArray.size())
                                                                      : 0;
}

bool AnimatorControllerPlayable::ValidateLayerIndex(int32_t layer) const
{
    // Without controller memory the answer is false with no warning; only a bad index on a working
    // controller is reported.
    if (m_Memory.memory == nullptr)
        return false;
    if (layer >= 0 && layer < GetLayerCount())
        return true;
    char text[64];
    // The longest text, with -2147483648, has 33 characters and fits the buffer.
    std::snprintf(text, sizeof(text), "Invalid Layer Index '%d'", layer);
    Warn(text, m_Controller != nullptr ? m_Controller->GetInstanceID() : 0);
    return false;
}

const quorvin::StateMachineConstant* AnimatorControllerPlayable::GetLayerStateMachineConstant(int32_t layer) const
{
    // Unlike ValidateLayerIndex this gives null without a warning, so GotoState can call it while
    // searching the layers.
    const quorvin::ControllerConstant* constant = m_Memory.constant;
    if (constant == nullptr || layer < 0 || uint32_t(layer) >= constant->m_LayerArray.size())
        return nullptr;
    const quorvin::LayerConstant* entry = constant->m_LayerArray[uint32_t(layer)].Get();
    if (entry == nullptr || entry->m_StateMachineIndex >= constant->m_StateMachineArray.size())
        return nullptr;
    return constant->m_StateMachineArray[entry->m_StateMachineIndex].Get();
}

bool AnimatorControllerPlayable::GetStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& out) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const quorvin::LayerConstant* entry = m_Memory.constant->m_LayerArray[uint32_t(layer)].Get();
    if (entry == nullptr || entry->m_StateMachineIndex >= m_Memory.memory->m_StateMachineCount)
        return false;
    const quorvin::StateMachineMemory* memory = m_Memory.memory->m_StateMachineMemory[entry->m_StateMachineIndex].Get();
    if (memory == nullptr)
        return false;
    constexpr uint32_t kNone = 0xFFFFFFFFu;
    // `which` is 0 for the current state, 1 for the next and 2 for the exit state. Outside a
    // transition there is no next state; kNone then lies beyond any state array, and
    // GetStateInfoByIndex returns false.
    const uint32_t index = which == 0   ? memory->m_CurrentStateIndex
                           : which == 1 ? (memory->m_InTransition ? memory->m_NextStateIndex : kNone)
                           : which == 2 ? memory->m_ExitStateIndex
                                        : kNone;
    return GetStateInfoByIndex(layer, index, out);
}

bool AnimatorControllerPlayable::GetStateInfoByIndex(int32_t layer, uint32_t stateIndex, AnimatorStateInfo& out) const
{
    const quorvin::StateMachineConstant* machine = GetLayerStateMachineConstant(layer);
    if (machine == nullptr || m_Memory.memory == nullptr || stateIndex >= machine->m_StateConstantArray.size())
        return false;
    const quorvin::StateConstant* state = machine->m_StateConstantArray[stateIndex].Get();
    // Needs no null check: GetLayerStateMachineConstant returned a machine, so the layer index and
    // its entry are known to be good.
    const quorvin::LayerConstant* entry = m_Memory.constant->m_LayerArray[uint32_t(layer)].Get();
    if (state == nullptr || entry->m_StateMachineIndex >= m_Memory.memory->m_StateMachineCount)
        return false;
    const quorvin::StateMachineMemory* memory = m_Memory.memory->m_StateMachineMemory[entry->m_StateMachineIndex].Get();
    if (memory == nullptr)
        return false;
    out.m_NameID = int32_t(state->m_NameID);
    out.m_PathID = int32_t(state->m_PathID);
    out.m_FullPathID = int32_t(state->m_FullPathID);
    out.m_Speed = state->m_Speed;
    out.m_TagID = int32_t(state->m_TagID);
    out.m_Loop = state->m_Loop ? 1 : 0;
    // Time, length and speed multiplier come from the machine's running memory, and which fields
    // are read depends on the state's role. A state that is neither current nor next is reported
    // as finished, with time 1 and the exit state's length and multiplier.
    if (stateIndex == memory->m_CurrentStateIndex)
    {
        out.m_NormalizedTime = memory->m_CurrentStatePreviousTime;
        out.m_Length = memory->m_CurrentStateDuration;
        out.m_SpeedMultiplier = memory->m_CurrentStateSpeedModifier;
    }
    else if (memory->m_InTransition && stateIndex == memory->m_NextStateIndex)
    {
        out.m_NormalizedTime = memory->m_NextStatePreviousTime;
        out.m_Length = memory->m_NextStateDuration;
        out.m_SpeedMultiplier = memory->m_NextStateSpeedModifier;
    }
    else
    {
        out.m_NormalizedTime = 1.0f;
        out.m_Length = memory->m_ExitStateDuration;
        out.m_SpeedMultiplier = memory->m_ExitStateSpeedModifier;
    }
    return true;
}

bool AnimatorControllerPlayable::GotoState(int32_t layer, int32_t stateID, float normalizedTime,
                                           float transitionDuration, float transitionTime)
{
    if (m_Memory.memory == nullptr)
        return false;
    const quorvin::ControllerConstant& constant = *m_Memory.constant;
    const int32_t context = m_Controller != nullptr ? m_Controller->GetInstanceID() : 0;
    // Layer -1 asks for a search. State ID 0 goes straight to layer 0; otherwise the first layer
    // that contains the state wins. Synced layers are passed over because they have no state
    // machine of their own to redirect. If nothing matches, layer stays -1 and the validation
    // below ends the call with false.
    if (layer == -1)
    {
        if (stateID == 0)
            layer = 0;
        else
        {
            for (uint32_t j = 0; j < constant.m_LayerArray.size() && layer == -1; ++j)
            {
                const quorvin::LayerConstant* entry = constant.m_LayerArray[j].Get();
                if (entry == nullptr || entry->m_StateMachineMotionSetIndex != 0)
                    continue;
                const quorvin::StateMachineConstant* machine = GetLayerStateMachineConstant(int32_t(j));
                if (machine != nullptr && quorvin::FindStateByID(*machine, uint32_t(stateID)) >= 0)
                    layer = int32_t(j);
            }
            if (layer == -1)
                Warn("Animator.GotoState: State could not be found", context);
        }
    }
    if (!ValidateLayerIndex(layer))
        return false;
    const quorvin::LayerConstant* entry = constant.m_LayerArray[uint32_t(layer)].Get();
    if (entry == nullptr || entry->m_StateMachineIndex == 0xFFFFFFFFu)
        return false;
    if (entry->m_StateMachineIndex >= m_Memory.memory->m_StateMachineCount)
    {
        Warn("Animator.GotoState: Cannot find statemachine", context);
        return false;
    }
    // A synced layer follows the machine of another layer, so a request has to be made on the
    // layer that uses motion set 0.
    if (entry->m_StateMachineMotionSetIndex != 0)
    {
        Warn("Calling Animator.GotoState on Synchronize layer", context);
        return false;
    }
    // Negative infinity means that no start time was given. If the layer is already in the
    // requested state, matched by full path, path or name ID, it plays on undisturbed and the call
    // succeeds. Otherwise the state starts at time 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f)
    {
        AnimatorStateInfo current;
        if (GetStateInfo(layer, 0, current) &&
            (stateID == current.m_FullPathID || stateID == current.m_PathID || stateID == current.m_NameID))
            return true;
        normalizedTime = 0.0f;
    }
    quorvin::StateMachineMemory* memory = m_Memory.memory->m_StateMachineMemory[entry->m_StateMachineIndex].Get();
    if (memory == nullptr || uint32_t(layer) >= m_Memory.input->m_LayerCount)
        return false;
    // Nothing changes state here: the request is stored for the layer, and the next
    // UpdateStateMachines passes it to the machine. A second call before that step overwrites the
    // first.
    memory->m_ActiveGotoState = true;
    quorvin::GotoStateInfo& info = m_Memory.input->m_GotoStateInfos[uint32_t(layer)];
    info.m_StateID = stateID;
    info.m_NormalizedTime = normalizedTime;
    info.m_TransitionDuration = transitionDuration;
    info.m_TransitionTime = transitionTime;
    return true;
}

void AnimatorControllerPlayable::AdvanceFirstEvaluation()
{
    // Moves on from 1 only, so a controller that has not yet seen a step with time in it stays at
    // 0, and one already at 2 is not changed.
    if (m_Controller != nullptr && m_Memory.memory != nullptr && m_Memory.memory->m_FirstEval == 1)
        m_Memory.memory->m_FirstEval = 2;
}
