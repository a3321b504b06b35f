// `AnimationPosePlayable`: one fixed pose, output on every evaluation. Created with a pending
// capture (the frozen pose of an interrupted transition), it copies the previous pose its parent
// hands it in `PrepareAnimation` once, over the full body mask, and replays it from then on within
// the context's body mask. Before its capture it outputs its freshly made pose.
#pragma once

#include "engine/modules/animation/playables/AnimationPlayable.h"

class AnimationPosePlayable : public AnimationPlayable
{
public:
    static constexpr AnimationPlayableKind kKind = kAnimationPlayablePose;

    AnimationPosePlayable() : AnimationPlayable(kKind) {}
    ~AnimationPosePlayable() override;

    void ReleaseResources() override;
    void AllocateMemory(const PlayableEvalConstant& constant) override;
    void Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                  quorvin::PlayableEvalOutput& output) override;
    void PrepareAnimation(const PlayableEvalConstant& constant, const quorvin::PlayableEvalOutput* previousPose) override;

    const quorvin::PlayableEvalOutput* GetPose() const { return m_Pose; }

private:
    quorvin::PlayableEvalOutput* m_Pose = nullptr;
};
