/*
 * Drives the avatar evaluation steps in the order a frame uses them: root motion, retarget, IK,
 * skeleton finish and integration. The steps hand data on through four shared structures: the
 * input, the memory that lasts between frames, the workspace for scratch poses, and the output
 * with motion, human pose and skeleton pose. The tests set these by hand, run one or more steps
 * and read the results, first for a generic avatar, then for a humanoid's feet pivot, walk clip
 * and IK. The last test covers the creation and masked copy of playable outputs.
 */
#include "engine/modules/animation/runtime/AvatarEvaluation.h"
#include "engine/modules/animation/runtime/HumanClipEvaluation.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace quorvin;
using namespace animationfixtures;
using namespace animationtests;

namespace
{
// Bundles an avatar with the four structures the steps take. The avatar's constants live in a
// chained allocator and go with it; the rest must be destroyed one by one.
struct Animator
{
    memory::ChainedAllocator constants{1 << 16};
    memory::QuorvinAllocator allocator{kMemAnimation};
    AvatarConstant* avatar = nullptr;
    PlayableEvalInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;

    explicit Animator(bool humanoid)
    {
        // The avatar comes first because the workspace and the output are sized from it.
        avatar = humanoid ? BuildIKHumanoidAvatar(constants) : BuildGenericAvatar(4, constants);
        memory = CreateAvatarMemory(allocator);
        input = CreateAvatarInput(allocator);
        workspace = CreateAvatarWorkspace(*avatar, allocator);
        output = CreateAvatarOutput(*avatar, false, true, allocator);
    }
    // Releases in the reverse order of creation, while the avatar and both allocators still exist.
    ~Animator()
    {
        DestroyAvatarOutput(output, allocator);
        DestroyAvatarWorkspace(workspace, allocator);
        DestroyAvatarInput(input, allocator);
        DestroyAvatarMemory(memory, allocator);
    }
};
} // namespace

TEST(AvatarEvaluationTest, GenericAvatarsOnlyIntegrateRootMotion)
{
    Animator a(false);
    ASSERT_NE(a.output->m_MotionOutput, nullptr);
    EXPECT_EQ(a.output->m_HumanPose, nullptr);
    EXPECT_EQ(a.workspace->m_LocalPose, nullptr);
    MotionOutput& motion = *a.output->m_MotionOutput;
    motion.m_DeltaTime = 0.5f;
    motion.m_Velocity = {2, 0, 4, 0};
    motion.m_AngularVelocity = {0, 1, 0, 0};
    // Copies taken before the four steps, to show afterwards that they changed nothing.
    const AvatarMemory memoryBefore = *a.memory;
    const MotionOutput motionBefore = motion;
    const xform avatarBefore = a.workspace->m_AvatarX;
    const xform nodeBefore = a.output->m_SkeletonPose->m_X[2];

    // For an avatar without a human these four steps must leave memory, motion, workspace and
    // skeleton pose as they were. Only the integration further down may move the avatar.
    EvaluateAvatarRootMotion(*a.avatar, *a.input, *a.memory, *a.workspace, *a.output);
    RetargetAvatar(*a.avatar, *a.input, *a.output, *a.memory, *a.workspace, true);
    SolveAvatarIK(*a.avatar, *a.input, *a.output, *a.memory, *a.workspace, true);
    FinishAvatarSkeleton(*a.avatar, *a.input, *a.output, *a.memory, *a.workspace);
    EXPECT_EQ(std::memcmp(a.memory, &memoryBefore, sizeof(AvatarMemory)), 0);
    EXPECT_EQ(std::memcmp(&motion, &motionBefore, sizeof(MotionOutput)), 0);
    EXPECT_EQ(a.workspace->m_AvatarX, avatarBefore);
    EXPECT_EQ(a.output->m_SkeletonPose->m_X[2], nodeBefore);

    // Half a second at velocity (2, 0, 4) moves the avatar by (1, 0, 2), and one radian per second
    // about y turns it by 0.5 radians.
    IntegrateAvatarRootMotion(*a.avatar, *a.input, *a.output, *a.memory);
    ExpectNear(a.memory->m_AvatarX.t, {1, 0, 2, 0});
    ExpectNear(a.memory->m_AvatarX.q, AxisAngle(0, 1, 0, 0.5f));
}

TEST(AvatarEvaluationTest, FeetPivot)
{
    // `weight` is the expected pivot weight: 0 puts the pivot on the left foot, 1 on the right,
    // 0.5 midway.
    struct Case
    {
        const char* name;
        float dt;
        float4 rightFootMove;
        float pivotFactor;
        float weight;
    };
    // The pivot goes to the foot that stays put. If the right foot alone moves, the weight drops
    // to 0, the left foot; with no time passed, a factor of 0 or two still feet there is nothing
    // to choose by, and it stays at 0.5.
    const Case cases[] = {
        {"no time passes", 0.0f, {0.5f, 0, 0, 0}, 1.0f, 0.5f},
        {"right foot moves", 0.5f, {0.5f, 0, 0, 0}, 1.0f, 0.0f},
        {"pivot factor 0", 0.5f, {0.5f, 0, 0, 0}, 0.0f, 0.5f},
        {"both still", 0.5f, {0, 0, 0, 0}, 1.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new Animator for each case, since the pivot and its weight are kept in the memory and
        // would carry over.
        Animator a(true);
        MotionOutput& motion = *a.output->m_MotionOutput;
        HumanPose& pose = *a.output->m_HumanPose;
        motion.m_DeltaTime = c.dt;
        motion.m_PivotWeightFactor = c.pivotFactor;
        motion.m_PrevLeftFootX.t = {-0.1f, 0, 0, 0};
        motion.m_PrevRightFootX.t = {0.1f, 0, 0, 0};
        // Goals 0 and 1 are the left and right foot. The left is where it was in the previous
        // frame; the right is displaced by the case's move.
        pose.m_GoalArray[0].m_X.t = motion.m_PrevLeftFootX.t;
        pose.m_GoalArray[1].m_X.t = motion.m_PrevRightFootX.t + c.rightFootMove;
        EvaluateAvatarRootMotion(*a.avatar, *a.input, *a.memory, *a.workspace, *a.output);
        EXPECT_EQ(a.memory->m_PivotWeight, c.weight);
        const float4 left = pose.m_GoalArray[0].m_X.t, right = pose.m_GoalArray[1].m_X.t;
        // In the first case the feet are at x = -0.1 and 0.6, so weight 0.5 puts the pivot at
        // 0.25. In the second, weight 0 puts it on the left foot at -0.1.
        ExpectNear(a.memory->m_Pivot, left + (right - left) * c.weight);
    }

    // After the first evaluation the pivot's drift corrects the root motion.
    Animator a(true);
    MotionOutput& motion = *a.output->m_MotionOutput;
    motion.m_DeltaTime = 0.5f;
    motion.m_PivotWeightFactor = 1.0f;
    // A stored pivot away from the feet, which would call for a correction if this were not the
    // first evaluation.
    a.memory->m_Pivot = {0.2f, 0, 0.4f, 0};
    a.memory->m_PivotWeight = 0.5f;
    EvaluateAvatarRootMotion(*a.avatar, *a.input, *a.memory, *a.workspace, *a.output);
    ExpectNear(motion.m_Velocity, {0, 0, 0, 0}); // first evaluation: no correction
    // The evaluation does not clear the flag itself, so the test does.
    a.memory->m_FirstEval = false;
    // Set again because the evaluation above stored a new pivot. The height of 0.3 is there to
    // show that vertical drift is not corrected.
    a.memory->m_Pivot = {0.2f, 0.3f, 0.4f, 0};
    a.memory->m_PivotWeight = 0.5f;
    EvaluateAvatarRootMotion(*a.avatar, *a.input, *a.memory, *a.workspace, *a.output);
    // The pivot drifted by (0.2, 0.3, 0.4) in 0.5 s. Dividing by the time gives 0.4 along x and
    // 0.8 along z, with y left at 0; the workspace's avatar transform moves by the drift itself,
    // 0.2 and 0.4.
    ExpectNear(motion.m_Velocity, {0.4f, 0, 0.8f, 0});
    ExpectNear(a.workspace->m_AvatarX.t, {0.2f, 0, 0.4f, 0});
}

TEST(AvatarEvaluationTest, WalkClipMovesTheRootByItsRootMotion)
{
    Animator a(true);
    memory::ChainedAllocator clips(1 << 16);
    ClipMuscleConstant* walk = BuildWalkClip(clips);
    // Allocated from `clips`, like the clip itself, so neither the memory nor the curves need
    // destroying.
    ClipMemory* clipMemory = CreateClipMemory(*walk->m_Clip, GetClipCurveCount(*walk), clips);
    ClipOutput* curves = CreateClipOutput(*walk->m_Clip, clips);
    // Keeps the pivot correction out, so the sum is the clip's own root motion.
    a.input->m_FeetPivotFactor = 0.0f;
    const float length = walk->m_StopTime - walk->m_StartTime;
    // The totals expected below hold for a clip of 2 s, so the test stops here for another length.
    ASSERT_FLOAT_EQ(length, 2.0f);
    xform sum;
    for (int frame = 0; frame < 30; ++frame)
    {
        ClipInput input;
        // Times are fractions of the clip's length: 30 steps of 1/60 reach 0.5, which for a clip
        // of 2 s is the one second checked at the end.
        input.m_PreviousTime = float(frame) / 60.0f;
        input.m_Time = float(frame + 1) / 60.0f;
        MotionOutput& motion = *a.output->m_MotionOutput;
        // The previous time is sampled before the current one, so that EvaluateHumanClip finds
        // both ends of the step and can form the motion between them.
        PresampleHumanPreviousTime(*walk, input, motion, *clipMemory);
        EvaluateClip(*walk->m_Clip, ComputeClipTime(*walk, input, input.m_Time, false).time, *clipMemory, *curves);
        EvaluateHumanClip(*walk, input, CurveValues{curves->m_Values.Get(), curves->m_Count}, motion,
                          *a.output->m_HumanPose, *clipMemory);
        EvaluateAvatarRootMotion(*a.avatar, *a.input, *a.memory, *a.workspace, *a.output);
        // Each frame's delta is composed on the right, in the frame of the root reached so far, so
        // the walk bends as the root turns.
        sum = Compose(sum, GetDeltaX(motion));
        // Applies the same delta to the memory's avatar transform, which must therefore end where
        // `sum` does.
        IntegrateAvatarRootMotion(*a.avatar, *a.input, *a.output, *a.memory);
        // Left set, the flag would make each frame count as a first evaluation.
        a.memory->m_FirstEval = false;
    }
    // One second of the walk: 1.5 m along z, a quarter of the cycle's turn (π/4 about y), and
    // the bob back where it started.
    ExpectNear(sum.t, {0, 0, 1.5f, 0}, 1e-4f);
    ExpectNear(sum.q, AxisAngle(0, 1, 0, 3.14159265f / 4.0f), 1e-4f);
    ExpectNear(a.memory->m_AvatarX.t, sum.t, 1e-4f);
    ExpectNear(a.memory->m_AvatarX.q, sum.q, 1e-4f);
}

TEST(AvatarEvaluationTest, RetargetIKAndFinish)
{
    Animator a(true);
    HumanPose& pose = *a.output->m_HumanPose;
    pose.m_RootX.t = {0, 0.95f, 0, 0};
    pose.m_DoFArray[21] = 0.3f;
    // Leftover requests, a hand goal and a look-at, that the retarget has to clear before new ones
    // can be made.
    pose.m_GoalArray[2].m_WeightT = 1.0f;
    pose.m_LookAtWeight = {0.5f, 0.5f, 0.5f, 0.5f};
    a.memory->m_AvatarX.t = {1, 0, 0, 0};
    a.input->m_IKOnFeet = true;
    RetargetAvatar(*a.avatar, *a.input, *a.output, *a.memory, *a.workspace, true);
    // Requests are cleared; IK on feet asks for both feet.
    EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.0f);
    EXPECT_EQ(pose.m_LookAtWeight, float4());
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, 1.0f);
    EXPECT_EQ(pose.m_GoalArray[1].m_WeightR, 1.0f);
    // The retarget moves the human pose into the world: the avatar at x = 1 and the body at height
    // 0.95 give (1, 0.95, 0).
    ExpectNear(pose.m_RootX.t, {1, 0.95f, 0, 0});

    // A hand goal asked for after the retarget is met by the IK step.
    pose.m_GoalArray[0].m_WeightR = pose.m_GoalArray[1].m_WeightR = 0.0f;
    pose.m_GoalArray[0].m_WeightT = pose.m_GoalArray[1].m_WeightT = 0.0f;
    // Kept to check that the IK step records the left foot in the memory for the next frame. The
    // foot weights were zeroed above so that the hand is the sole goal to solve.
    const xform leftFoot = pose.m_GoalArray[0].m_X;
    // Relative to the body, this comes to (0.5, 1.45, 0.2) in the world.
    const float4 reach = pose.m_RootX.t + float4(-0.5f, 0.5f, 0.2f, 0);
    pose.m_GoalArray[2].m_X.t = reach;
    pose.m_GoalArray[2].m_WeightT = 1.0f;
    SolveAvatarIK(*a.avatar, *a.input, *a.output, *a.memory, *a.workspace, true);
    // The weight is a request for one solve and is used up by it.
    EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.0f);
    EXPECT_EQ(a.memory->m_LeftFootX, leftFoot);
    // Goal 3 was not asked for, yet its hint is filled in: hints are written regardless of the
    // weights.
    EXPECT_NE(pose.m_GoalArray[3].m_HintT, float4());

    FinishAvatarSkeleton(*a.avatar, *a.input, *a.output, *a.memory, *a.workspace);
    // The avatar pose holds the twist-distributed human pose under the avatar's root.
    SkeletonPose& out = *a.output->m_SkeletonPose;
    // Two index steps are needed: m_HumanBoneIndex leads from a human bone to its node in the
    // human skeleton, and this array from there to the node in the avatar's skeleton.
    const int32_t* index = a.avatar->m_HumanSkeletonIndexArray.data();
    const uint32_t kneeNode = uint32_t(a.avatar->m_Human->m_HumanBoneIndex[3]);
    // The output is parent-relative, as the conversion to global below shows, so at this point the
    // workspace's m_GlobalPose holds parent-relative transforms too, despite its name.
    EXPECT_EQ(out.m_X[uint32_t(index[kneeNode])], a.workspace->m_GlobalPose->m_X[kneeNode]);
    ExpectNear(out.m_X[0].t, a.memory->m_AvatarX.t);
    // Seen from the world the hand is on its goal (the twist leaves positions alone).
    SkeletonPose* global = CreateSkeletonPose(a.avatar->m_AvatarSkeleton.Get(), a.allocator);
    PoseLocalToGlobal(*a.avatar->m_AvatarSkeleton, out, *global);
    const uint32_t handNode = uint32_t(index[a.avatar->m_Human->m_HumanBoneIndex[17]]);
    // Checks the whole chain at once: the goal set in world space must come back after IK, twist,
    // the copy into the avatar's skeleton and the walk down its hierarchy.
    ExpectNear(global->m_X[handNode].t, reach, 1e-4f);
    DestroySkeletonPose(global, a.allocator);
}

TEST(AvatarEvaluationTest, EvalOutputsAndCopies)
{
    memory::QuorvinAllocator allocator(kMemAnimation);
    memory::ChainedAllocator constants(4096);
    ValueArrayConstant* values = CreateValueArrayConstant(kFloatType, 2, constants);
    // Without a human the output gets neither motion nor human pose, and both pointers stay null.
    PlayableEvalOutput* generic = CreatePlayableEvalOutput(values, 0, false, 0, allocator);
    EXPECT_EQ(generic->m_MotionOutput, nullptr);
    EXPECT_EQ(generic->m_HumanPose, nullptr);
    PlayableEvalOutput* source = CreatePlayableEvalOutput(values, 1, true, 0, allocator);
    PlayableEvalOutput* single = CreatePlayableEvalOutput(values, 0, true, 1, allocator);
    EXPECT_NE(single->m_HumanPose, nullptr);
    EXPECT_EQ(single->m_SecondHumanPose, nullptr);
    source->m_Values->m_FloatValues[1] = 3.0f;
    source->m_HumanPose->m_DoFArray[7] = 0.25f;
    source->m_HumanPose->m_DoFArray[8] = 0.5f;
    source->m_MotionOutput->m_Velocity = {1, 2, 3, 0};
    // Bits 0 and 8 are set. DoF 7 is copied and DoF 8 is not, so a DoF's bit lies one above its
    // index.
    HumanPoseMask mask{1u | (1u << 8), 0, 0};
    CopyPlayableEvalOutput(*source, *single, true, true, mask);
    EXPECT_EQ(single->m_Values->m_FloatValues[1], 3.0f);
    EXPECT_EQ(single->m_HumanPose->m_DoFArray[7], 0.25f);
    // The source has 0.5 here; the masked-out DoF keeps the target's initial 0.
    EXPECT_EQ(single->m_HumanPose->m_DoFArray[8], 0.0f);
    EXPECT_EQ(single->m_MotionOutput->m_Velocity, float4(1, 2, 3, 0));
    for (PlayableEvalOutput* output : {generic, source, single})
        DestroyPlayableEvalOutput(output, allocator);
    // Destroying null is allowed and does nothing.
    DestroyPlayableEvalOutput(nullptr, allocator);
}
