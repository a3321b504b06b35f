// `AnimationClipPlayable`: plays one `AnimationClip`. It keeps the clip's local time (advanced by
// `PrepareFrame` once per frame ID while its play state is not 0, or set directly: inside a
// controller the state machine step sets its times, speed, mirror, cycle offset and state), binds
// to the clip's entry of the animator's clip bindings in `AllocateMemory`, and evaluates the clip
// into values, root motion and, on a humanoid avatar, the human pose. Values the clip does not
// animate are left unwritten (mask 0), or, when it does not write defaults, taken from the
// context's base values and marked written. An unbound clip (no muscle clip) writes nothing but
// that. `CollectAnimationEvents` queues the clip's event span of the last step.
#pragma once

#include "engine/modules/animation/playables/AnimationPlayable.h"

namespace quorvin
{
struct ClipMemory;
struct StateMachineMemory;
} // namespace quorvin

class AnimationClipPlayable : public AnimationPlayable
{
public:
    static constexpr AnimationPlayableKind kKind = kAnimationPlayableClip;

    AnimationClipPlayable() : AnimationPlayable(kKind) {}
    ~AnimationClipPlayable() override;

    void PrepareFrame(const FrameData& frame) override;
    void SetTime(double time) override;
    double GetTime() const override { return double(m_Time); }
    void ReleaseResources() override;
    void AllocateMemory(const PlayableEvalConstant& constant) override;
    void Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                  quorvin::PlayableEvalOutput& output) override;
    void CollectAnimationClips(std::vector<AnimationClip*>& clips) override;
    void CollectAnimationEvents(std::vector<AnimationEventRange>& events, float weight) override;
    void ClearBindings() override;
    Nuvra::Object* GetAnimationAsset() const override;
    void SetEventFlags(int32_t messages) override { m_Messages = messages; }

    void SetClip(AnimationClip* clip) { m_Clip = clip; }
    AnimationClip* GetClip() const { return m_Clip; }
    bool IsBound() const { return m_ClipConstant != nullptr; }

    float m_PreviousTime = 0.0f;
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
    bool m_WriteDefaults = true;
    int32_t m_Messages = 128;
    const quorvin::StateMachineMemory* m_StateMemory = nullptr;
    AnimatorStateInfo m_StateInfo;
    float m_TimeScale = 1.0f;
    float m_Time = 0.0f;

private:
    void Unbind();

    const quorvin::ClipMuscleConstant* m_ClipConstant = nullptr;
    const quorvin::ClipBindingTable* m_BindingTable = nullptr;
    quorvin::ClipMemory* m_ClipMemory = nullptr;
    AnimationClip* m_Clip = nullptr;
    uint32_t m_LastFrameID = 0xFFFFFFFFu;
};
