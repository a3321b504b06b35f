/*
 * Keeps one pose in an output of its own and copies it out at each evaluation. AllocateMemory has
 * to run before PrepareAnimation can capture anything into it, and the capture happens only if
 * someone set the pending flag.
 */
#include "engine/modules/animation/playables/AnimationPosePlayable.h"

#include "engine/modules/animation/runtime/HumanPoseOperations.h"

AnimationPosePlayable::~AnimationPosePlayable()
{
    quorvin::DestroyPlayableEvalOutput(m_Pose, m_Allocator);
}

void AnimationPosePlayable::ReleaseResources()
{
    // Tested before the base call clears the flag. Setting m_Pose to null keeps the destructor
    // from destroying the same output again.
    if (m_MemoryAllocated)
    {
        quorvin::DestroyPlayableEvalOutput(m_Pose, m_Allocator);
        m_Pose = nullptr;
    }
    AnimationPlayable::ReleaseResources();
}

void AnimationPosePlayable::AllocateMemory(const PlayableEvalConstant& constant)
{
    if (m_MemoryAllocated)
        return;
    m_Pose = CreatePlayableEvalOutputFor(constant, m_Allocator);
    m_MemoryAllocated = true;
}

void AnimationPosePlayable::Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                                     quorvin::PlayableEvalOutput& output)
{
    if (m_Pose == nullptr)
        return;
    const quorvin::HumanPoseMask mask = context.m_BodyMask != nullptr ? *context.m_BodyMask : quorvin::FullHumanPoseMask();
    quorvin::CopyPlayableEvalOutput(*m_Pose, output, constant.m_RootMotion, constant.m_Humanoid, mask);
}

void AnimationPosePlayable::PrepareAnimation(const PlayableEvalConstant& constant,
                                             const quorvin::PlayableEvalOutput* previousPose)
{
    // If the node has no memory yet, or no previous pose is handed in, the flag stays set and a
    // later call tries again.
    if (m_CapturePending && m_Pose != nullptr && previousPose != nullptr)
    {
        quorvin::CopyPlayableEvalOutput(*previousPose, *m_Pose, constant.m_RootMotion, constant.m_Humanoid,
                                        quorvin::FullHumanPoseMask());
        m_CapturePending = false;
    }
    AnimationPlayable::PrepareAnimation(constant, previousPose);
}
