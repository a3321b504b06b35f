/*
 * Poses a test human through retargeting, twist splitting, look-at, limb stretching and IK, then
 * checks joint positions and rotations against geometry worked out in the test. Each Body bundles
 * one human with a local, a global and a scratch pose. The solvers change the local pose, so a
 * test calls Globalise afterwards before it reads joint positions. Reference lengths and positions
 * are taken before a solve, because solving can move joints and stretch bones.
 */
#include "engine/modules/animation/runtime/BoneDoF.h"
#include "engine/modules/animation/runtime/HumanBody.h"
#include "engine/modules/animation/runtime/HumanIK.h"
#include "engine/modules/animation/runtime/HumanRetarget.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvin;
using namespace animationfixtures;
using namespace animationtests;

namespace
{
// The human and its poses are allocated from the allocator in the same object and nothing frees
// them one by one, so do not keep these pointers after the Body is gone.
struct Body
{
    memory::ChainedAllocator allocator{1 << 16};
    Human* human = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;
    SkeletonPose* scratch = nullptr;

    Body()
    {
        human = BuildIKHuman(allocator);
        local = CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
        global = CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
        scratch = CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
    }
    // Human bone numbers and skeleton node indices are two different numberings; the pose arrays
    // take the node index.
    int32_t Node(int32_t bone) const { return human->m_HumanBoneIndex[bone]; }
    // Nothing refreshes the global pose when the local one is edited, so call this after each
    // change and before Position.
    void Globalise() { PoseLocalToGlobal(*human->m_Skeleton, *local, *global); }
    // Reads the last globalised pose; after an edit of the local pose alone it still returns the
    // old place.
    float4 Position(int32_t bone) const { return global->m_X[uint32_t(Node(bone))].t; }
};

// The factor scales the body muscles only; root and goals are the same for every k. Goal 0 gets a
// rotation without a translation and goal 1 a translation without a rotation, so each foot
// exercises one half of the goal correction.
HumanPose MusclePose(float k)
{
    HumanPose pose;
    for (uint32_t j = 0; j < kBodyDoFCount; ++j)
        pose.m_DoFArray[j] = k * std::sin(float(j) * 1.7f);
    pose.m_RootX.t = {0.2f, 0.9f, -0.1f, 0};
    pose.m_RootX.q = Unit({0, 0.2f, 0, 1});
    pose.m_GoalArray[0].m_X.q = Unit({0.1f, 0.3f, 0, 1});
    pose.m_GoalArray[1].m_X.t = {0.1f, 0.1f, 0.2f, 0};
    return pose;
}

// Uses x, y and z only, so w does not affect the length.
float Length(const float4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
} // namespace

TEST(HumanRetargetTest, IdentityAvatarKeepsTheRootAndPullsTheFeetBack)
{
    Body b;
    b.human->m_HasTDoF = false;
    const HumanPose pose = MusclePose(0.3f);
    HumanPose output;
    // The null second pose means that this one pose drives both the hips and the limbs.
    HumanPoseToSkeletonPose(*b.human, pose, nullptr, xform(), output, *b.local, *b.global);
    ExpectNear(output.m_RootX.t, pose.m_RootX.t);
    ExpectNear(output.m_RootX.q, pose.m_RootX.q);
    for (uint32_t g = 0; g < 2; ++g)
    {
        SCOPED_TRACE(g);
        const xform& in = pose.m_GoalArray[g].m_X;
        // The foot goals shift by -0.2 along the goal's own x axis, so the offset is turned by the
        // goal rotation first. The hand goal checked after the loop gets no such shift.
        ExpectNear(output.m_GoalArray[g].m_X.t, in.t + Rotate(in.q, {-0.2f, 0, 0, 0}));
    }
    ExpectNear(output.m_GoalArray[2].m_X.t, pose.m_GoalArray[2].m_X.t);
    // The retargeted skeleton's mass centre is the pose's root; so is its body orientation, to
    // within what the body rotation's unnormalised axes allow once the muscles bend the body.
    b.Globalise();
    // The body transform is computed from the global pose, which is why Globalise has to run
    // first.
    const xform body = ComputeBodyTransform(*b.human, *b.global);
    ExpectNear(body.t, pose.m_RootX.t, 1e-4f);
    ExpectNear(body.q, pose.m_RootX.q, 3e-3f);
    // All muscles are zero in this pose. With the body unbent the orientation must match to 1e-5
    // instead of 3e-3.
    HumanPose still;
    still.m_RootX = pose.m_RootX;
    HumanPoseToSkeletonPose(*b.human, still, nullptr, xform(), output, *b.local, *b.global);
    b.Globalise();
    ExpectNear(ComputeBodyTransform(*b.human, *b.global).q, pose.m_RootX.q, 1e-5f);
}

TEST(HumanRetargetTest, SecondPoseMovesTheLimbsAndTheFirstPlacesTheHips)
{
    // One body gets the first pose alone, one the second alone, and one both; the combined result
    // is then compared with the single ones node by node.
    Body first, second, both;
    const HumanPose a = MusclePose(0.3f), c = MusclePose(-0.4f);
    HumanPose out;
    // The same output pose is overwritten by all three calls, so the goal check at the end sees
    // the result of the last one.
    HumanPoseToSkeletonPose(*first.human, a, nullptr, xform(), out, *first.local, *first.global);
    HumanPoseToSkeletonPose(*second.human, c, nullptr, xform(), out, *second.local, *second.global);
    HumanPoseToSkeletonPose(*both.human, a, &c, xform(), out, *both.local, *both.global);
    const uint32_t hips = uint32_t(both.Node(kHips));
    // The hips must match the run with the first pose alone, in place and in rotation.
    ExpectNear(both.local->m_X[hips].t, first.local->m_X[hips].t, 1e-5f);
    ExpectNear(both.local->m_X[hips].q, first.local->m_X[hips].q, 1e-5f);
    for (int32_t bone : {kLeftLowerLeg, kRightUpperArm, kSpine, kHead})
    {
        SCOPED_TRACE(bone);
        const uint32_t node = uint32_t(both.Node(bone));
        // Limbs, spine and head are compared in local space; in global space the hips of the first
        // pose would carry into them and hide the match.
        ExpectNear(both.local->m_X[node].q, second.local->m_X[node].q, 1e-5f);
    }
    // The goals come from the second pose.
    ExpectNear(out.m_GoalArray[1].m_X.t, c.m_GoalArray[1].m_X.t + float4(-0.2f, 0, 0, 0));
}

TEST(HumanRetargetTest, TranslationDoFAndTwist)
{
    Body b;
    HumanPose pose = MusclePose(0.2f);
    HumanPose out;
    HumanPoseToSkeletonPose(*b.human, pose, nullptr, xform(), out, *b.local, *b.global);
    // Saved by value before the translation is applied to the same local pose.
    const xform spine = b.local->m_X[uint32_t(b.Node(kSpine))];
    pose.m_TDoFArray[0] = {0.1f, 0, 0, 0};
    // An entry of 0.1 must move the spine by a length of 0.1. Only the distance is checked, not
    // the direction, and the rotation must not change.
    ApplyTranslationDoF(*b.human, pose, *b.local, *b.scratch);
    const xform moved = b.local->m_X[uint32_t(b.Node(kSpine))];
    EXPECT_NEAR(Length(moved.t - spine.t), 0.1f, 1e-5f);
    ExpectNear(moved.q, spine.q, 1e-5f);

    // Twist split with factor 0: no twist left; the child keeps its orientation under the
    // twisted bone's parent.
    const int32_t forearm = b.Node(kLeftLowerArm), hand = b.Node(kLeftHand);
    // Reads all angles, changes only x, the twist, and writes them back, so the other two keep
    // their values.
    float4 dof = GetBoneDoF(*b.human->m_Skeleton, *b.local, forearm);
    dof.x = 0.6f;
    SetBoneDoF(*b.human->m_Skeleton, *b.local, dof, forearm);
    // The product of the two local rotations is the hand's orientation in the frame of the
    // forearm's parent. Twist taken out of the forearm has to be put into the hand for this
    // product to stay the same.
    const float4 handUnderParent =
        Unit(QuatMul(b.local->m_X[uint32_t(forearm)].q, b.local->m_X[uint32_t(hand)].q));
    const float4 untouched = b.local->m_X[uint32_t(forearm)].q;
    // A factor of 1 leaves the whole twist on the forearm, so the pose comes out nearly unchanged
    // and can serve as the start of the factor 0 call below.
    SplitTwist(*b.human, *b.local, *b.scratch, kLeftLowerArm, kLeftHand, 1.0f);
    ExpectNear(b.local->m_X[uint32_t(forearm)].q, untouched, 2e-3f);
    SplitTwist(*b.human, *b.local, *b.scratch, kLeftLowerArm, kLeftHand, 0.0f);
    EXPECT_NEAR(GetBoneDoF(*b.human->m_Skeleton, *b.local, forearm).x, 0.0f, 2e-3f);
    ExpectNear(Unit(QuatMul(b.local->m_X[uint32_t(forearm)].q, b.local->m_X[uint32_t(hand)].q)), handUnderParent,
               2e-3f);
}

TEST(HumanIKTest, HandGoalsWithinAndBeyondReach)
{
    struct Case
    {
        const char* name;
        float4 offset; // from the shoulder joint
        bool reachable;
    };
    // The goals lie 0.45, about 0.27 and about 1.63 from the shoulder.
    const Case cases[] = {
        {"within reach", {-0.35f, -0.2f, 0.2f, 0}, true},
        {"close in", {-0.2f, 0.1f, 0.15f, 0}, true},
        {"beyond reach", {-1.5f, 0.5f, 0.4f, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new body for each case, since the solve changes the local pose.
        Body b;
        PoseCopy(*b.human->m_SkeletonPose, *b.local);
        b.Globalise();
        const float4 shoulder = b.Position(kLeftUpperArm);
        // Upper arm plus forearm, measured before the solve because the solver may lengthen both
        // segments.
        const float reach = Length(b.Position(kLeftLowerArm) - shoulder) +
                            Length(b.Position(kLeftHand) - b.Position(kLeftLowerArm));
        const float4 otherHand = b.Position(kRightHand);
        HumanPose pose;
        // Only the left hand gets a position weight; the other goals keep their defaults, which is
        // why the right hand must not move.
        pose.m_GoalArray[2].m_WeightT = 1.0f;
        pose.m_GoalArray[2].m_X.t = shoulder + c.offset;
        SolveHumanIK(*b.human, pose, *b.local, *b.global, *b.scratch);
        b.Globalise();
        const float4 hand = b.Position(kLeftHand);
        // The shoulder is the fixed root of the chain: the solve may turn it but not shift it.
        EXPECT_NEAR(Length(b.Position(kLeftUpperArm) - shoulder), 0.0f, 1e-6f);
        if (c.reachable)
        {
            ExpectNear(hand, pose.m_GoalArray[2].m_X.t, 1e-4f);
        }
        else
        {
            // Straight, stretched to its limit, pointing at the goal.
            const float4 toGoal = pose.m_GoalArray[2].m_X.t - shoulder, toHand = hand - shoulder;
            // Dot product over both lengths is the cosine of the angle between shoulder-to-goal
            // and shoulder-to-hand; 1 means the arm points at the goal.
            EXPECT_NEAR(Dot(toGoal, toHand) / (Length(toGoal) * Length(toHand)), 1.0f, 1e-4f);
            // The arm stops at its length times one plus the stretch setting, even though the goal
            // lies further out.
            EXPECT_NEAR(Length(toHand), reach * (1.0f + b.human->m_ArmStretch), 1e-3f);
        }
        // The other limbs stay where they were.
        ExpectNear(b.Position(kRightHand), otherHand, 1e-6f);
    }
}

TEST(HumanIKTest, LookAtClampAndWeights)
{
    const float4 ahead{0, 0, 1, 0};
    const float pi = 3.14159265f;
    struct Case
    {
        float clamp;
        float degrees;
        bool limited;
    };
    // A turn by an angle has w equal to the cosine of half of it: 60 degrees gives 0.866, 90 gives
    // 0.7071 and 120 gives 0.5. With a clamp of 0.5 the limit is 0.7071, so 90 degrees just passes
    // and 120 is cut back. A clamp of 0 lets 120 through.
    const Case cases[] = {{0.0f, 120, false}, {0.5f, 90, false}, {0.5f, 60, false}, {0.5f, 120, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.clamp << " " << c.degrees);
        const float a = c.degrees * pi / 180.0f;
        // The target lies in the xz plane, so the full turn from straight ahead is about y by the
        // same angle.
        const float4 g{std::sin(a), 0, std::cos(a), 0};
        const float4 o = ClampLookAtRotation(ahead, g, c.clamp);
        const float4 full = AxisAngle(0, 1, 0, a);
        if (!c.limited)
        {
            // The function's result need not have unit length, so it is normalised before the
            // comparison.
            ExpectNear(Unit(o), full, 2e-4f);
            continue;
        }
        // o.w = 0.5 against c = cos 45°: u ≈ 0.2929, o = (o.xyz · 0.7071, 0.7929).
        EXPECT_NEAR(o.y, full.y * 0.70710677f, 2e-4f);
        // Here the raw result is checked: y is 0.866 × 0.7071 ≈ 0.612, which with w gives a length
        // near 1.002. Normalised, that is a turn of about 75 degrees instead of 120.
        EXPECT_NEAR(o.w, 0.79289323f, 2e-4f);
    }
    // A weight of 0 gives the identity turn; a look point already on the target gives it too.
    xform bone;
    // The look point would need a turn of 45 degrees, so the identity can only come from the zero
    // weight.
    const float4 r0 = LookAtRotation(bone, {0, 0, 0, 0}, IdentityQuaternion(), {0, 0, 1, 0}, {1, 0, 1, 0}, 0.0f);
    ExpectNear(r0, {0, 0, 0, 1});
    // The point is straight ahead at distance 3: only its direction counts.
    const float4 r1 = LookAtRotation(bone, {0, 0, 0, 0}, IdentityQuaternion(), {0, 0, 1, 0}, {0, 0, 3, 0}, 1.0f);
    ExpectNear(r1, {0, 0, 0, 1});
    // From z towards x is a quarter turn about y, taken in full at weight 1.
    const float4 r2 = LookAtRotation(bone, {0, 0, 0, 0}, IdentityQuaternion(), {0, 0, 1, 0}, {1, 0, 0, 0}, 1.0f);
    ExpectNear(r2, AxisAngle(0, 1, 0, pi / 2), 1e-5f);
}

TEST(HumanIKTest, StretchAndPowerApproximation)
{
    // Stretch 0.05 and a target at 1.02 of the reach: segments lengthen by 1.0245.
    Body b;
    PoseCopy(*b.human->m_SkeletonPose, *b.local);
    b.Globalise();
    const int32_t top = b.Node(kLeftUpperArm), middle = b.Node(kLeftLowerArm), end = b.Node(kLeftHand);
    const float reach = Length(b.Position(kLeftLowerArm) - b.Position(kLeftUpperArm)) +
                        Length(b.Position(kLeftHand) - b.Position(kLeftLowerArm));
    // The length of the middle joint's local translation is the length of the upper arm, so
    // scaling this vector is what stretches the segment.
    const float4 middleT = b.local->m_X[uint32_t(middle)].t;
    StretchLimb(*b.human->m_Skeleton, top, middle, end, b.Position(kLeftUpperArm) + float4(-1.02f * reach, 0, 0, 0),
                0.05f, *b.local, *b.global);
    // The factor 1.0245 lies between the target ratio 1.02 and the limit 1.05, so the stretched
    // chain is slightly longer than the distance to the target.
    ExpectNear(b.local->m_X[uint32_t(middle)].t, middleT * 1.0245f, 1e-5f);
    // The true values run from 1 through 0.0625 at 0.5 and 0.0001 at 0.9 down to 0; the
    // approximation may be off by 0.003.
    for (float w : {0.0f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(FastFourthPowerOfComplement(w), std::pow(1.0f - w, 4.0f), 3e-3f) << w;
}

TEST(HumanIKTest, RotationGoalsAndHints)
{
    // A rotation goal of weight 1 turns the hand's axes frame onto the goal rotation.
    Body b;
    PoseCopy(*b.human->m_SkeletonPose, *b.local);
    b.Globalise();
    const int32_t hand = b.Node(kLeftHand);
    // Goals are expressed in the axes frame, which is the bone's global rotation times this post
    // rotation, so both the goal and the result are built with it.
    const float4 post = b.human->m_Skeleton->m_AxesArray[uint32_t(b.human->m_Skeleton->m_Node[hand].m_AxesId)].m_PostQ;
    HumanPose pose;
    pose.m_GoalArray[2].m_WeightR = 1.0f;
    // Turns the hand's present frame by 0.7 radians about a tilted axis, so a solver that does
    // nothing would fail.
    pose.m_GoalArray[2].m_X.q = Unit(QuatMul(AxisAngle(0.6f, 0.0f, 0.8f, 0.7f), QuatMul(b.global->m_X[uint32_t(hand)].q, post)));
    SolveHumanIK(*b.human, pose, *b.local, *b.global, *b.scratch);
    b.Globalise();
    const float4 frame = Unit(QuatMul(b.global->m_X[uint32_t(hand)].q, post));
    const float4 goal = pose.m_GoalArray[2].m_X.q;
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(Dot(frame, goal)), 1.0f, 1e-4f);

    // A hint pulls a bent elbow towards it; a nearly straight limb is left alone.
    struct Case
    {
        float offsetShare; // of the chain length, the elbow's distance from the shoulder-hand line
        bool moves;
    };
    for (const Case& c : {Case{0.04f, false}, Case{0.2f, true}})
    {
        SCOPED_TRACE(c.offsetShare);
        Body h;
        PoseCopy(*h.human->m_SkeletonPose, *h.local);
        const uint32_t elbow = uint32_t(h.Node(kLeftLowerArm)), wrist = uint32_t(h.Node(kLeftHand));
        // The elbow is set back by the share times 0.6 and the wrist brought forward by the same
        // amount, which gives 0.024 for the nearly straight limb and 0.12 for the bent one.
        h.local->m_X[elbow].t = {-0.3f, 0, -c.offsetShare * 0.6f, 0};
        h.local->m_X[wrist].t = {-0.3f, 0, c.offsetShare * 0.6f, 0};
        h.Globalise();
        const float4 before = h.Position(kLeftLowerArm);
        HumanPose hinted;
        hinted.m_GoalArray[2].m_HintWeightT = 1.0f;
        // The hint lies 0.5 below the shoulder, so an elbow that follows it must lose height.
        hinted.m_GoalArray[2].m_HintT = h.Position(kLeftUpperArm) + float4(-0.3f, -0.5f, 0, 0);
        SolveHumanIK(*h.human, hinted, *h.local, *h.global, *h.scratch);
        h.Globalise();
        const float moved = Length(h.Position(kLeftLowerArm) - before);
        if (c.moves)
        {
            EXPECT_GT(moved, 0.01f);
            EXPECT_LT(h.Position(kLeftLowerArm).y, before.y); // towards the hint below
        }
        else
        {
            EXPECT_LT(moved, 1e-6f);
        }
    }
}
