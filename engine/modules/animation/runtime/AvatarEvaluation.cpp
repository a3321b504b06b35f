/*
 * Makes, copies and frees one avatar's evaluation records and runs its per-frame steps on them.
 * Root-motion evaluation corrects the motion delta around the feet pivot and predicts a root in
 * the workspace; integration applies the delta from the motion output to the root in the memory.
 * The retarget places the human pose at that root, the IK step adjusts the workspace poses, and
 * the finishing step maps the local pose onto the avatar's nodes. The records are the only link
 * between the steps, so their order matters. A step whose records are missing does nothing.
 */
#include "engine/modules/animation/runtime/AvatarEvaluation.h"

#include "engine/modules/animation/runtime/HumanBody.h"
#include "engine/modules/animation/runtime/HumanIK.h"
#include "engine/modules/animation/runtime/HumanRetarget.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <algorithm>
#include <cmath>

namespace quorvin
{
namespace
{
template <class T>
void Free(T* record, memory::Allocator& allocator)
{
    if (record != nullptr)
        allocator.Deallocate(record);
}

MotionOutput* NewMotionOutput(memory::Allocator& allocator)
{
    MotionOutput* motion = memory::New<MotionOutput>(allocator);
    if (motion != nullptr)
        InitMotionOutput(*motion);
    return motion;
}

// The human and its skeleton when the avatar is humanoid and the evaluation records fit it.
const Human* UsableHuman(const AvatarConstant& constant, const AvatarWorkspace& workspace, const AvatarOutput& output)
{
    // The poses are null when the avatar has no avatar skeleton, since CreateAvatarWorkspace then
    // makes none. A pose larger than the human skeleton is accepted; a smaller one would be
    // indexed past its end.
    if (!IsHumanoid(constant) || output.m_HumanPose == nullptr || workspace.m_LocalPose == nullptr ||
        workspace.m_GlobalPose == nullptr || workspace.m_ScratchPose == nullptr)
        return nullptr;
    const Human* human = constant.m_Human.Get();
    const uint32_t nodes = human->m_Skeleton->m_NodeCount;
    if (workspace.m_LocalPose->m_X.size() < nodes || workspace.m_GlobalPose->m_X.size() < nodes ||
        workspace.m_ScratchPose->m_X.size() < nodes)
        return nullptr;
    return human;
}

float Length4(const float4& v)
{
    return std::sqrt(Dot(v, v));
}

// Only weights go to 0. Goal transforms and hint positions stay, so SetFootGoal can switch a goal
// on again and build on its present transform.
void ClearRequests(HumanPose& pose)
{
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 0.0f;
    pose.m_LookAtWeight = float4();
}
} // namespace

PlayableEvalInput* CreateAvatarInput(memory::Allocator& allocator)
{
    return memory::New<PlayableEvalInput>(allocator);
}

void DestroyAvatarInput(PlayableEvalInput* input, memory::Allocator& allocator)
{
    Free(input, allocator);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    return memory::New<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    Free(memory, allocator);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = memory::New<AvatarWorkspace>(allocator);
    if (workspace == nullptr || !IsHumanoid(constant) || constant.m_AvatarSkeleton.IsNull())
        return workspace;
    const Skeleton* human = constant.m_Human->m_Skeleton.Get();
    workspace->m_LocalPose = CreateSkeletonPose(human, allocator);
    workspace->m_GlobalPose = CreateSkeletonPose(human, allocator);
    workspace->m_ScratchPose = CreateSkeletonPose(human, allocator);
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    DestroySkeletonPose(workspace->m_LocalPose, allocator);
    DestroySkeletonPose(workspace->m_GlobalPose, allocator);
    DestroySkeletonPose(workspace->m_ScratchPose, allocator);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool hasTransformHierarchy, bool applyRootMotion,
                                 memory::Allocator& allocator)
{
    AvatarOutput* output = memory::New<AvatarOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const Skeleton* skeleton = constant.m_AvatarSkeleton.Get();
    const bool hasHuman = !constant.m_Human.IsNull();
    // Given a skeleton with nodes, the pose is left out in one case: a transform hierarchy and no
    // human. Users of m_SkeletonPose must therefore test it for null.
    if (skeleton != nullptr && skeleton->m_NodeCount > 0 && (!hasTransformHierarchy || hasHuman))
        output->m_SkeletonPose = CreateSkeletonPose(skeleton, allocator);
    if (hasHuman || constant.m_RootMotionBoneIndex != -1 || applyRootMotion)
        output->m_MotionOutput = NewMotionOutput(allocator);
    if (hasHuman)
    {
        output->m_SecondHumanPose = memory::New<HumanPose>(allocator);
        output->m_HumanPose = memory::New<HumanPose>(allocator);
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValueMask, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    Free(output->m_MotionOutput, allocator);
    Free(output->m_SecondHumanPose, allocator);
    Free(output->m_HumanPose, allocator);
    allocator.Deallocate(output);
}

PlayableEvalOutput* CreatePlayableEvalOutput(const ValueArrayConstant* values, uint32_t rootMotion, bool humanoid,
                                             uint32_t noSecondPose, memory::Allocator& allocator)
{
    PlayableEvalOutput* output = memory::New<PlayableEvalOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values = CreateValueArray(values, allocator);
    output->m_ValueMask = CreateValueArrayMask(values, allocator);
    if ((rootMotion & 1u) != 0 || humanoid)
        output->m_MotionOutput = NewMotionOutput(allocator);
    if (humanoid)
    {
        output->m_HumanPose = memory::New<HumanPose>(allocator);
        if ((noSecondPose & 1u) == 0)
            output->m_SecondHumanPose = memory::New<HumanPose>(allocator);
    }
    return output;
}

void DestroyPlayableEvalOutput(PlayableEvalOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValueMask, allocator);
    Free(output->m_MotionOutput, allocator);
    Free(output->m_HumanPose, allocator);
    Free(output->m_SecondHumanPose, allocator);
    allocator.Deallocate(output);
}

void CopyPlayableEvalOutput(const PlayableEvalOutput& source, PlayableEvalOutput& destination, bool rootMotion,
                            bool humanoid, const HumanPoseMask& mask)
{
    // The helpers differ in argument order: CopyValueArray takes the source first, the others here
    // take the destination first. A part missing on either side is skipped, and the destination
    // keeps what it had.
    if (source.m_Values != nullptr && destination.m_Values != nullptr)
        CopyValueArray(*source.m_Values, *destination.m_Values);
    if (source.m_ValueMask != nullptr && destination.m_ValueMask != nullptr)
        CopyValueArrayMask(*destination.m_ValueMask, *source.m_ValueMask);
    if (source.m_MotionOutput != nullptr && destination.m_MotionOutput != nullptr)
        CopyMotionOutput(*destination.m_MotionOutput, *source.m_MotionOutput, rootMotion, humanoid, mask);
    if (!humanoid || source.m_HumanPose == nullptr || destination.m_HumanPose == nullptr)
        return;
    CopyHumanPoseMasked(*destination.m_HumanPose, *source.m_HumanPose, mask);
    if (destination.m_SecondHumanPose != nullptr && source.m_SecondHumanPose != nullptr)
        CopyHumanPoseMasked(*destination.m_SecondHumanPose, *source.m_SecondHumanPose, mask);
}

// Uses the pivot and weight of the previous evaluation and then replaces both, so it belongs once
// in a step: a second run would measure the new pivot against the old feet.
void EvaluateAvatarRootMotion(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarMemory& memory,
                              AvatarWorkspace& workspace, AvatarOutput& output)
{
    if (!IsHumanoid(constant) || output.m_MotionOutput == nullptr || output.m_HumanPose == nullptr)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    const HumanPose& pose = *output.m_HumanPose;
    xform delta = GetDeltaX(motion);
    const float4 left = pose.m_GoalArray[0].m_X.t, right = pose.m_GoalArray[1].m_X.t;
    const xform& previousLeft = motion.m_PrevLeftFootX;
    const xform& previousRight = motion.m_PrevRightFootX;
    const float dt = motion.m_DeltaTime;

    // 1. How fast each foot moves over the step.
    float speeds[2] = {0.0f, 0.0f};
    if (dt != 0.0f)
    {
        const float4 goals[2] = {left, right};
        const xform* previous[2] = {&previousLeft, &previousRight};
        for (int i = 0; i < 2; ++i)
        {
            // The goal is relative to the new root; delta carries it into the previous root's
            // space, where the previous foot transform can be compared with it. A foot that ends
            // 0.1 away in its own old frame after a dt of 0.5 has speed 0.2.
            const float4 p = delta.t + Rotate(delta.q, goals[i] * delta.s);
            speeds[i] = Length4(Rotate(Conjugate(previous[i]->q), p - previous[i]->t) / previous[i]->s) / dt;
        }
    }
    // 2. Keep the pivot where it was.
    if (!memory.m_FirstEval)
    {
        // The previous feet are blended with the weight stored beside the pivot, so this has to
        // happen before step 3 overwrites both. A first evaluation has no earlier pivot to compare
        // with.
        const float4 drift = memory.m_Pivot - (previousLeft.t + (previousRight.t - previousLeft.t) * memory.m_PivotWeight);
        const float k = input.m_FeetPivotFactor * motion.m_PivotWeightFactor;
        // The y part is dropped, so a change in the pivot's height is not corrected. With k = 1 a
        // drift of 0.03 on x is taken back in full, with k = 0.5 only 0.015 of it.
        const float4 c{k * drift.x, 0.0f, k * drift.z, drift.w};
        delta.t = delta.t + Rotate(delta.q, c * delta.s);
        // The corrected translation goes back into the motion output because
        // IntegrateAvatarRootMotion reads its delta from there, not from the workspace.
        SetVelocityFromDelta(motion, delta.t);
    }
    // 3. The pivot moves towards the foot that moves less.
    const float sum = speeds[0] + speeds[1];
    // Speeds 1 and 3 give w = 0.25 - 0.5 = -0.25 and, at factor 1, a weight of 0.25: the pivot
    // lies a quarter of the way from left to right, nearer the slower left foot. Two resting feet
    // or a zero dt give the midpoint, and the test on sum avoids 0 / 0.
    const float w = sum > 0.0f ? std::clamp(speeds[0] / sum, 0.0f, 1.0f) - 0.5f : 0.0f;
    memory.m_PivotWeight = w * motion.m_PivotWeightFactor + 0.5f;
    memory.m_Pivot = left + (right - left) * memory.m_PivotWeight;
    // 4. The root this evaluation predicts.
    const float hs = constant.m_Human->m_Scale;
    const xform& m = memory.m_AvatarX;
    // The delta is in units of a human of scale 1: with human scale 0.9 and avatar scale 2, a
    // delta of length 1 moves the root by 1.8. The root in the memory is left alone here.
    workspace.m_AvatarX.t = m.t + Rotate(m.q, (delta.t * hs) * m.s);
    workspace.m_AvatarX.q = Normalize(QuatMul(m.q, delta.q));
    workspace.m_AvatarX.s = m.s * delta.s;
}

void IntegrateAvatarRootMotion(const AvatarConstant& constant, const PlayableEvalInput&, AvatarOutput& output,
                               AvatarMemory& memory)
{
    if (output.m_MotionOutput == nullptr)
        return;
    xform delta = GetDeltaX(*output.m_MotionOutput);
    if (IsHumanoid(constant))
        delta.t = delta.t * constant.m_Human->m_Scale;
    xform& x = memory.m_AvatarX;
    // The translation comes first because it needs the rotation and scale from before this step;
    // updating those earlier would turn or stretch the move. Normalize keeps rounding errors from
    // building up over many frames.
    x.t = x.t + Rotate(x.q, delta.t * x.s);
    x.q = Normalize(QuatMul(x.q, delta.q));
    x.s = x.s * delta.s;
}

void SetFootGoal(uint32_t side, const AvatarConstant& constant, const PlayableEvalInput&, AvatarMemory& memory,
                 AvatarWorkspace&, AvatarOutput& output)
{
    if (!IsHumanoid(constant) || output.m_HumanPose == nullptr || side > 1)
        return;
    const Human& human = *constant.m_Human;
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[side];
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float spacing = human.m_Scale * human.m_FeetSpacing;
    // The offset runs along the goal's own z axis, negative for the left foot: scale 1 and spacing
    // 0.1 give -0.1 and +0.1. Clearing y after the rotation keeps the goal's height even when the
    // foot is tilted.
    float4 r = Rotate(goal.m_X.q, {0.0f, 0.0f, side == 0 ? -spacing : spacing, 0.0f});
    r.y = 0.0f;
    goal.m_X.t = goal.m_X.t + memory.m_AvatarX.s * r;
}

void RetargetAvatar(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, bool singleLayer)
{
    const Human* human = UsableHuman(constant, workspace, output);
    if (human == nullptr || output.m_SecondHumanPose == nullptr)
        return;
    // This is the root in the memory, not the workspace's prediction, so the pose follows this
    // frame's motion only after IntegrateAvatarRootMotion has run.
    const xform x = memory.m_AvatarX;
    HumanPose& pose = *output.m_HumanPose;
    HumanPose& second = *output.m_SecondHumanPose;
    // The pose is itself handed on as the argument after x, so its present content goes in through
    // a copy. A single layer puts that copy in the second pose; otherwise the second pose keeps
    // its own content and the copy is a local one, passed as an extra input.
    if (singleLayer)
    {
        CopyHumanPose(second, pose, false);
        HumanPoseToSkeletonPose(*human, second, nullptr, x, pose, *workspace.m_LocalPose, *workspace.m_GlobalPose);
    }
    else
    {
        HumanPose first;
        CopyHumanPose(first, pose, false);
        HumanPoseToSkeletonPose(*human, second, &first, x, pose, *workspace.m_LocalPose, *workspace.m_GlobalPose);
    }
    // Clearing has to come before SetFootGoal, which sets its weights to 1; the other way round
    // SolveAvatarIK would find no foot requests.
    ClearRequests(pose);
    if (input.m_IKOnFeet)
    {
        SetFootGoal(0, constant, input, memory, workspace, output);
        SetFootGoal(1, constant, input, memory, workspace, output);
    }
}

bool HasIKRequests(const HumanPose& pose)
{
    bool requests = pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f || pose.m_LookAtWeight.z > 0.0f ||
                    pose.m_LookAtWeight.w > 0.0f;
    for (const HumanGoal& goal : pose.m_GoalArray)
        requests = requests || goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f || goal.m_HintWeightT > 0.0f;
    return requests;
}

void SolveAvatarIK(const AvatarConstant& constant, const PlayableEvalInput&, AvatarOutput& output,
                   AvatarMemory& memory, AvatarWorkspace& workspace, bool firstIKPass)
{
    const Human* human = UsableHuman(constant, workspace, output);
    if (human == nullptr)
        return;
    HumanPose& pose = *output.m_HumanPose;
    const bool requests = HasIKRequests(pose);
    SkeletonPose& local = *workspace.m_LocalPose;
    SkeletonPose& global = *workspace.m_GlobalPose;
    // FinishAvatarSkeleton takes human node 0 from the local pose, so the root is written even
    // when there is nothing to solve.
    local.m_X[0] = pose.m_RootX;
    if (requests || firstIKPass)
    {
        PoseLocalToGlobal(*human->m_Skeleton, local, global);
        // Hints are taken from the pose before the solve, and only on the first pass, so a later
        // pass keeps hints set in between. They need the global pose even when nothing is
        // requested.
        if (firstIKPass)
            for (uint32_t g = 0; g < kGoalCount; ++g)
                pose.m_GoalArray[g].m_HintT = GoalHintPosition(*human, global, g);
        if (requests)
            SolveHumanIK(*human, pose, local, global, *workspace.m_ScratchPose);
    }
    memory.m_LeftFootX = pose.m_GoalArray[0].m_X;
    memory.m_RightFootX = pose.m_GoalArray[1].m_X;
    // With the weights cleared, the next pass solves only for requests made after this one.
    ClearRequests(pose);
}

bool FinishAvatarSkeleton(const AvatarConstant& constant, const PlayableEvalInput&, AvatarOutput& output,
                          AvatarMemory& memory, AvatarWorkspace& workspace)
{
    const Human* human = UsableHuman(constant, workspace, output);
    const Skeleton* avatar = constant.m_AvatarSkeleton.Get();
    const SkeletonPose* avatarPose = constant.m_AvatarSkeletonPose.Get();
    SkeletonPose* out = output.m_SkeletonPose;
    if (human == nullptr || avatar == nullptr || avatarPose == nullptr || out == nullptr ||
        constant.m_HumanSkeletonIndexArray.empty() || out->m_X.size() < avatar->m_NodeCount)
        return false;
    const Skeleton& skeleton = *human->m_Skeleton;
    // The array maps human nodes to avatar nodes, so c is the avatar node of human node 0. Human
    // node 1 is used directly below, hence the minimum of two nodes.
    const int32_t c = constant.m_HumanSkeletonIndexArray[0];
    if (c < 0 || uint32_t(c) >= avatar->m_NodeCount || skeleton.m_NodeCount < 2)
        return false;
    // The global pose serves as a scratch copy of the local one from here on and no longer holds
    // global transforms afterwards.
    SkeletonPose& g = *workspace.m_GlobalPose;
    PoseCopy(*workspace.m_LocalPose, g);
    DistributeLimbTwist(*human, g, *workspace.m_ScratchPose);
    PoseCopy(*avatarPose, *out);
    out->m_X[0] = memory.m_AvatarX;
    // Human node 0 has to take the place of avatar node c without moving human node 1. Both are
    // brought to global, node 0 gets c's transform, and the way back to local expresses node 1
    // under its new parent. Swapping before node 1 is global would drag it along.
    PoseLocalToGlobalChain(*avatar, *out, *out, c, 0);
    PoseLocalToGlobalChain(skeleton, g, g, 1, 1);
    g.m_X[0] = out->m_X[uint32_t(c)];
    PoseGlobalToLocalChain(*avatar, *out, *out, c, 0);
    PoseGlobalToLocalChain(skeleton, g, g, 1, 1);
    // The avatar chain is local again, so node 0 takes c's local transform and the loop below
    // writes node c back unchanged.
    g.m_X[0] = out->m_X[uint32_t(c)];
    const uint32_t count = std::min(constant.m_HumanSkeletonIndexArray.size(), skeleton.m_NodeCount);
    for (uint32_t k = 0; k < count; ++k)
    {
        const int32_t node = constant.m_HumanSkeletonIndexArray[k];
        // A negative index skips that human node. With the map {2, -1, 5} avatar nodes 2 and 5 are
        // written, and the others keep what was set above.
        if (node >= 0 && uint32_t(node) < out->m_X.size())
            out->m_X[uint32_t(node)] = g.m_X[k];
    }
    return true;
}

} // namespace quorvin
