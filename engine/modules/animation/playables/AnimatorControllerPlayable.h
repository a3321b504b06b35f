// `AnimatorControllerPlayable`: runs the state machines of one controller asset as a playable. It
// owns the controller's run-time records (parameter values, one state machine memory per state
// machine, the workspace and the per-layer goto requests), and a private subgraph: a layer mixer
// at input 0, one two-input transition mixer per layer (current state, next state), and under each
// the state mixers of clip playables the state machine step builds. Once per frame
// `UpdateStateMachines` steps every state machine, resets the consumed triggers and sets the layer
// weights; parameter, state and goto requests come from the animator between frames. It hosts the
// controller's state machine behaviours (one copy per animator) and sends them the selector
// messages. A controller whose asset recompiled its constant is rebuilt (every layer back in its
// default state) at the next `PrepareFrame`. Main thread, except `Evaluate` and
// `PrepareAnimation`, which run in the animator's evaluation after the frame's update.
#pragma once

#include "engine/modules/animation/StateMachineBehaviourMessages.h"
#include "engine/modules/animation/playables/AnimationMixerPlayable.h"
#include "engine/modules/animation/runtime/ControllerMemory.h"

#include <memory>
#include <vector>

class RuntimeAnimatorController;
class AnimationClipPlayable;

class AnimatorControllerPlayable : public AnimationPlayable, public IStateMachineBehaviourSender
{
public:
    static constexpr AnimationPlayableKind kKind = kAnimationPlayableController;

    AnimatorControllerPlayable();
    ~AnimatorControllerPlayable() override;

    void PrepareFrame(const FrameData& frame) override;
    void ReleaseResources() override;
    void Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                  quorvin::PlayableEvalOutput& output) override;
    void CollectAnimationClips(std::vector<AnimationClip*>& clips) override;
    void PrepareAnimation(const PlayableEvalConstant& constant, const quorvin::PlayableEvalOutput* previousPose) override;
    void CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables) override;
    void CreateStateMachineBehaviours(Nuvra::Object* animator) override;
    void DestroyStateMachineBehaviours() override;
    void ClearBindings() override;
    void CollectDependencies(UserList& users) override;
    int32_t SetFloat(uint32_t id, const float* value) override;
    int32_t GetFloat(uint32_t id, float* value) override;
    int32_t SetInteger(uint32_t id, const int32_t* value) override;
    int32_t GetInteger(uint32_t id, int32_t* value) override;
    int32_t SetBool(uint32_t id, const bool* value) override;
    int32_t GetBool(uint32_t id, bool* value) override;
    int32_t ResetTrigger(uint32_t id) override;
    int32_t SetTrigger(uint32_t id) override;
    Nuvra::Object* GetAnimationAsset() const override;
    void DestroySelf(quorvin::memory::Allocator& allocator) override;

    // IStateMachineBehaviourSender
    bool IsValid() override { return m_Memory.memory != nullptr; }
    bool HasBehaviours() override { return !m_Behaviours.empty(); }
    const std::vector<int32_t>& GetBehaviours() override { return m_Behaviours; }
    const StateMachineBehaviourVectorDescription* GetBehaviourVectorDescription() override;

    void SetController(RuntimeAnimatorController* controller);
    void ReplaceControllerKeepMemory(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetController() const { return m_Controller; }
    void UpdateStateMachines(float deltaTime);
    int32_t GetLayerCount() const;
    bool ValidateLayerIndex(int32_t layer) const;
    // which: 0 current, 1 next, 2 exit.
    bool GetStateInfo(int32_t layer, int32_t which, AnimatorStateInfo& out) const;
    bool GetStateInfoByIndex(int32_t layer, uint32_t stateIndex, AnimatorStateInfo& out) const;
    bool GotoState(int32_t layer, int32_t stateID, float normalizedTime, float transitionDuration,
                   float transitionTime);
    void AdvanceFirstEvaluation();
    const quorvin::StateMachineConstant* GetLayerStateMachineConstant(int32_t layer) const;

    const quorvin::ControllerConstant* GetControllerConstant() const { return m_Memory.constant; }
    quorvin::ControllerMemory* GetControllerMemory() const { return m_Memory.memory; }
    quorvin::ControllerInput* GetControllerInput() const { return m_Memory.input; }
    quorvin::ControllerWorkspace* GetControllerWorkspace() const { return m_Memory.workspace; }
    AnimationLayerMixerPlayable* GetLayerMixer() const;
    // The transition mixer of state machine `machine`, motion set `motionSet` (null when none).
    AnimationMixerPlayable* GetTransitionMixer(uint32_t machine, uint32_t motionSet) const;
    StateMachineBehaviourContext& GetBehaviourContext() { return m_Context; }

    // The state subgraph of `state` on `motionSet`: a state mixer with one clip playable per
    // blend-tree leaf whose clip binding holds a clip (an override replacing it when one resolves).
    AnimationMixerPlayable* CreateStatePlayable(const quorvin::StateConstant& state, uint32_t motionSet);

private:
    struct Memory
    {
        virtual ~Memory() = default;
        const quorvin::ControllerConstant* constant = nullptr;
        quorvin::ControllerInput* input = nullptr;
        quorvin::ControllerMemory* memory = nullptr;
        quorvin::ControllerWorkspace* workspace = nullptr;
    };
    class StateGraph;

    void RebuildController();
    void ReleaseControllerRuntime();
    void BuildControllerGraph();
    void CheckControllerConstant();
    void DestroyInputs();
    const quorvin::AnimationSet* GetAnimationSet() const;
    // The parameter of `id`: its type and slot; false when absent.
    bool FindParameter(uint32_t id, uint32_t& type, uint32_t& slot, int32_t& index) const;
    int32_t AccessParameter(uint32_t id, uint32_t type, bool set, void* value);
    void ApplyParameterCurves(const PlayableEvalConstant& constant, const quorvin::PlayableEvalOutput& output);

    RuntimeAnimatorController* m_Controller = nullptr;
    Memory m_Memory;
    std::vector<int32_t> m_Behaviours;
    StateMachineBehaviourContext m_Context;
    std::vector<std::vector<AnimationMixerPlayable*>> m_TransitionMixers;
    std::vector<std::unique_ptr<StateGraph>> m_Graphs;
    std::vector<const quorvin::ClipMuscleConstant*> m_ClipConstants;
    bool m_HadInput = false;
};
