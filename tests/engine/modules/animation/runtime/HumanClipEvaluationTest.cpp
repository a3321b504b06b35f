/*
 * Evaluates small muscle clips with a few hand-picked curves and compares the resulting motion,
 * root, goals and muscles with values worked out by hand. The fixture owns one clip with its
 * memory and outputs and runs the evaluation steps in their required order. Tests change the
 * clip's settings between evaluations, so a later check in a test depends on the flags and start
 * transforms set earlier in it. The last tests cover reading a pose straight from curve values and
 * blending a loop.
 */
#include "engine/modules/animation/runtime/HumanClipEvaluation.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvin;
using namespace animationfixtures;
using namespace animationtests;

namespace
{
struct HumanClip
{
    // Clip, memory and curves are allocated from here, so the three pointers are valid only as
    // long as the fixture lives.
    memory::ChainedAllocator allocator{4096};
    ClipMuscleConstant* clip = nullptr;
    ClipMemory* memory = nullptr;
    ClipOutput* curves = nullptr;
    MotionOutput output;
    HumanPose pose;

    explicit HumanClip(const std::vector<MuscleCurve>& list)
    {
        // The clip lasts one second and a curve's two values are its start and end, so {0, 2}
        // reads 1.5 at time 0.75.
        clip = BuildMuscleClip(list, 1.0f, allocator);
        memory = CreateClipMemory(*clip->m_Clip, GetClipCurveCount(*clip), allocator);
        curves = CreateClipOutput(*clip->m_Clip, allocator);
    }

    void Evaluate(ClipInput input)
    {
        // The output is reused between calls and must be reset first. The previous time is sampled
        // before the current one, with both passes sharing the clip memory. EvaluateClip then
        // fills the curve values that EvaluateHumanClip reads, so these two cannot be swapped.
        InitMotionOutput(output);
        PresampleHumanPreviousTime(*clip, input, output, *memory);
        const float time = ComputeClipTime(*clip, input, input.m_Time, input.m_Time < 0.0f).time;
        EvaluateClip(*clip->m_Clip, time, *memory, *curves);
        EvaluateHumanClip(*clip, input, CurveValues{curves->m_Values.Get(), curves->m_Count}, output, pose, *memory);
    }
};

ClipInput Times(float previous, float current)
{
    ClipInput input;
    input.m_PreviousTime = previous;
    input.m_Time = current;
    input.m_TargetTime = 0.5f;
    return input;
}

// Reference products: inv(a) · b without scale.
xform Relative(const xform& a, const xform& b)
{
    // The offset is turned into a's frame and the rotation is normalised; the scale keeps its
    // default.
    xform r;
    r.t = Rotate(Conjugate(a.q), b.t - a.t);
    r.q = Unit(QuatMul(Conjugate(a.q), b.q));
    return r;
}
} // namespace

TEST(HumanClipEvaluationTest, MotionCurvesSeparateTheRoot)
{
    // A half-radian turn about y, entered below as its y and w components. They run from the
    // identity (0 and 1) to this quaternion.
    const float4 turn = AxisAngle(0, 1, 0, 0.5f);
    HumanClip h({{kMotionTSlot + 2, {0, 2}},
                 {kMotionTSlot + 4, {0, turn.y}},
                 {kMotionTSlot + 6, {1, turn.w}},
                 {kRootTSlot + 1, {1, 1}},
                 {kRootTSlot + 2, {0, 2.5f}},
                 {kGoalSlot + 1, {-1, -1}},
                 {kBodyMuscleSlot + 3, {0, 1}}});
    h.Evaluate(Times(0.25f, 0.75f));
    xform motionNow, motionPrev, rootNow;
    motionNow.t = {0, 0, 1.5f, 0};
    // Quaternion components are interpolated separately and then normalised, hence Unit. At 0.75
    // the w component is a quarter of 1 plus three quarters of turn.w.
    motionNow.q = Unit({0, 0.75f * turn.y, 0, 0.25f + 0.75f * turn.w});
    motionPrev.t = {0, 0, 0.5f, 0};
    motionPrev.q = Unit({0, 0.25f * turn.y, 0, 0.75f + 0.25f * turn.w});
    // The root has no rotation curve and stays unrotated in clip space; its z is 0.75 of 2.5.
    rootNow.t = {0, 1, 1.875f, 0};
    ExpectNear(h.output.m_MotionX.t, motionNow.t);
    ExpectNear(h.output.m_MotionX.q, motionNow.q);
    const xform root = Relative(motionNow, rootNow);
    ExpectNear(h.pose.m_RootX.t, root.t);
    ExpectNear(h.pose.m_RootX.q, root.q);
    // The left foot goal rides on the motion-relative root.
    ExpectNear(h.pose.m_GoalArray[0].m_X.t, root.t + Rotate(root.q, {0, -1, 0, 0}));
    EXPECT_FLOAT_EQ(h.pose.m_DoFArray[3], 0.75f);
    EXPECT_FLOAT_EQ(h.output.m_DeltaTime, 0.5f);
    // The step from 0.25 to 0.75 takes half a second, so dividing by the delta time means
    // multiplying by 2.
    ExpectNear(h.output.m_Velocity, Relative(motionPrev, motionNow).t * 2.0f, 1e-5f);
    EXPECT_GT(h.output.m_AngularVelocity.y, 0.0f);

    // Mirrored by the clip and by the input: no mirroring.
    const HumanPose plain = h.pose;
    h.clip->m_Mirror = true;
    ClipInput both = Times(0.25f, 0.75f);
    both.m_Mirror = true;
    h.Evaluate(both);
    ExpectNear(h.pose.m_RootX.t, plain.m_RootX.t);
    // Now only the clip's flag is set, so mirroring does happen: the root's x changes sign while
    // muscle 3 keeps its value.
    h.Evaluate(Times(0.25f, 0.75f));
    EXPECT_NEAR(h.pose.m_RootX.t.x, -plain.m_RootX.t.x, 1e-6f);
    EXPECT_NEAR(h.pose.m_DoFArray[3], plain.m_DoFArray[3], 1e-6f);
}

TEST(HumanClipEvaluationTest, RootDerivedMotionAndTargets)
{
    // Without motion or root curves: identity motion and root.
    HumanClip empty({{kBodyMuscleSlot, {0, 1}}});
    empty.Evaluate(Times(0.25f, 0.5f));
    ExpectNear(empty.output.m_MotionX, xform());
    ExpectNear(empty.pose.m_RootX.t, {0, 0, 0, 0});
    ExpectNear(empty.pose.m_RootX.q, {0, 0, 0, 1});
    EXPECT_EQ(empty.output.m_PivotWeightFactor, 1.0f);

    // Root at height 1 with the feet below it, the left one lower.
    HumanClip walk({{kRootTSlot + 1, {1, 1}},
                    {kRootTSlot + 2, {0, 2}},
                    {kGoalSlot + 1, {-0.9f, -0.9f}},
                    {kGoalSlot + 7 + 1, {-0.6f, -0.6f}}});
    // The ground height now comes from the lower foot. The feet sit at 1 - 0.9 = 0.1 and 1 - 0.6 =
    // 0.4, so the motion takes 0.1 and leaves 0.9 for the root.
    walk.clip->m_HeightFromFeet = true;
    walk.clip->m_StartX.t = {0, 1, 0, 0};
    walk.clip->m_LeftFootStartX.t = {0, -0.9f, 0, 0};
    walk.clip->m_RightFootStartX.t = {0, -0.6f, 0, 0};
    ClipInput input = Times(0.25f, 0.5f);
    input.m_TargetIndex = 0;
    input.m_TargetTime = 0.75f;
    walk.Evaluate(input);
    EXPECT_NEAR(walk.output.m_MotionX.t.y, 0.1f, 1e-6f);
    // The target's motion takes the higher foot: 0.4, seen from the current motion.
    EXPECT_NEAR(walk.output.m_TargetX.t.y, 0.4f - 0.1f, 1e-6f);
    // The root moves 2 units in z per second: 1.5 at the target time, less 1.0 at the current
    // time.
    EXPECT_NEAR(walk.output.m_TargetX.t.z, 1.5f - 1.0f, 1e-6f);
    EXPECT_NEAR(walk.pose.m_RootX.t.y, 0.9f, 1e-6f);
    EXPECT_NEAR(walk.output.m_Velocity.z, 2.0f, 1e-5f);
    EXPECT_GT(walk.output.m_LeftFootSpeed, 0.0f);

    // Target index 1 at exactly 1.0: the stop root, relative to the current motion.
    walk.clip->m_DeltaPose.m_RootX.t = {0, 0, -2, 0};
    // The delta pose holds start minus stop, so -2 places the stop root at z = 2.
    input.m_TargetIndex = 1;
    input.m_TargetTime = 1.0f;
    walk.Evaluate(input);
    xform stop = walk.clip->m_StartX;
    stop.t.z = 2.0f;
    ExpectNear(walk.output.m_TargetX.t, Relative(walk.output.m_MotionX, stop).t, 1e-5f);

    // Speed 0: no delta time, no velocities, no foot speeds.
    input.m_Speed = 0.0f;
    walk.Evaluate(input);
    EXPECT_EQ(walk.output.m_DeltaTime, 0.0f);
    EXPECT_EQ(walk.output.m_Velocity, float4());
    EXPECT_EQ(walk.output.m_LeftFootSpeed, 0.0f);
    EXPECT_EQ(walk.output.m_RightFootAngularSpeed, 0.0f);
}

TEST(HumanClipEvaluationTest, PoseFromValuesIgnoresOutsideIndices)
{
    HumanClip h({{kRootTSlot, {3, 3}}, {kTDoFSlot + 4, {0.5f, 0.7f}}, {kRightFingerSlot + 19, {0.2f, 0.4f}}});
    // Far beyond the clip's curves: the entry must be skipped, leaving muscle 5 at zero.
    h.clip->m_IndexArray[kBodyMuscleSlot + 5] = 1000;
    HumanPose pose;
    GetHumanPoseFromStartValues(*h.clip, pose);
    EXPECT_EQ(pose.m_RootX.t.x, 3.0f);
    // Slot 4 is the second vector's y component, since each translation takes three slots.
    EXPECT_EQ(pose.m_TDoFArray[1].y, 0.5f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 0.2f);
    EXPECT_EQ(pose.m_DoFArray[5], 0.0f);
    // Values are matched by curve number: curve 0 is the root's x and curve 1 the translation,
    // which therefore reads 2.
    const float values[] = {1, 2};
    GetHumanPoseFromCurveValues(*h.clip, CurveValues{values, 2}, pose);
    EXPECT_EQ(pose.m_TDoFArray[1].y, 2.0f);
    // The pose still held 0.2 from the call above, so a missing value is written as zero and not
    // left alone.
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 0.0f); // curve 2 is past the values given
}

TEST(HumanClipEvaluationTest, LoopPoseBlend)
{
    // A looping walk whose stop pose differs from its start: the blend adds nothing at the start
    // and brings the pose most of the way back to the start just before the end.
    HumanClip h({{kRootTSlot + 2, {0, 2}}, {kGoalSlot + 0, {0, 0.3f}}, {kBodyMuscleSlot + 7, {0.2f, 0.6f}}});
    h.clip->m_LoopTime = true;
    h.clip->m_LoopBlend = true;
    // Start minus stop again, here -0.4: adding it in full to the stop value 0.6 gives the start
    // value 0.2.
    h.clip->m_DeltaPose.m_DoFArray[7] = 0.2f - 0.6f;
    h.clip->m_DeltaPose.m_GoalArray[0].m_X.t = {-0.3f, 0, 0, 0};
    h.Evaluate(Times(0.0f, 0.0f));
    // Copied because the next evaluation, the unblended reference, overwrites h.pose.
    const HumanPose blended = h.pose;
    h.clip->m_LoopBlend = false;
    h.Evaluate(Times(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(blended.m_DoFArray[7], h.pose.m_DoFArray[7]);
    ExpectNear(blended.m_GoalArray[0].m_X.t, h.pose.m_GoalArray[0].m_X.t);

    h.clip->m_LoopBlend = true;
    h.Evaluate(Times(0.98f, 0.999f));
    // The curve alone reads 0.5996 at this time, so nearly the full -0.4 must have been added to
    // land this close to 0.2.
    EXPECT_NEAR(h.pose.m_DoFArray[7], 0.2f, 2e-3f);
    EXPECT_NEAR(h.pose.m_GoalArray[0].m_X.t.x, 0.0f, 2e-3f);
}
