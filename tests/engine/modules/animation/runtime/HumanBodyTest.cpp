#include "engine/modules/animation/runtime/BoneDoF.h"
#include "engine/modules/animation/runtime/HumanBody.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvin;
using namespace animationfixtures;
using namespace animationtests;

namespace
{
// One node with one axes record of `type`, limits ±`limit` (or the "no scaling" default for 0).
struct OneBone
{
    memory::ChainedAllocator allocator{4096};
    Skeleton* skeleton = nullptr;
    SkeletonPose* pose = nullptr;

    OneBone(uint32_t type, float limit)
    {
        skeleton = CreateSkeleton(1, 1, allocator);
        skeleton->m_Node[0].m_AxesId = 0;
        Axes& axes = skeleton->m_AxesArray[0];
        axes.m_Type = type;
        if (limit != 0.0f)
        {
            axes.m_Limit.m_Min = {-limit, -limit, -limit, 0};
            axes.m_Limit.m_Max = {limit, limit, limit, 0};
        }
        pose = CreateSkeletonPose(skeleton, allocator);
    }
    Axes& axes() { return skeleton->m_AxesArray[0]; }
};

// Euler rotation qz · qy · qx from the C library.
float4 Euler(float x, float y, float z)
{
    return QuatMul(QuatMul(AxisAngle(0, 0, 1, z), AxisAngle(0, 1, 0, y)), AxisAngle(1, 0, 0, x));
}
} // namespace

TEST(BoneDoFTest, NodesWithoutAxes)
{
    memory::ChainedAllocator allocator(4096);
    Skeleton* skeleton = CreateSkeleton(1, 0, allocator);
    SkeletonPose* pose = CreateSkeletonPose(skeleton, allocator);
    EXPECT_EQ(GetBoneDoF(*skeleton, *pose, 0), float4(0, 0, 0, 0));
    SetBoneDoF(*skeleton, *pose, {1, 0, 0, 0}, 0);
    ExpectNear(pose->m_X[0].q, AxisAngle(1, 0, 0, 1.5707964f));
    float4 rotation = AxisAngle(0, 1, 0, 0.3f);
    EXPECT_EQ(RealignBoneAxis(*skeleton, IdentityQuaternion(), rotation, 0), rotation);
}

TEST(BoneDoFTest, RoundTripsLimitsAndSigns)
{
    const float4 muscles{0.3f, -0.5f, 0.2f, 0.0f};
    for (uint32_t type : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(type);
        // Limits of ±1 rad: muscle values are angles; writing and reading back returns them.
        OneBone bone(type, 1.0f);
        bone.axes().m_PreQ = AxisAngle(0, 0, 1, 0.4f);
        bone.axes().m_PostQ = AxisAngle(1, 0, 0, -0.2f);
        SetBoneDoF(*bone.skeleton, *bone.pose, muscles, 0);
        // Euler bones go through the coarser arc tangent and arc sine.
        ExpectNear(GetBoneDoF(*bone.skeleton, *bone.pose, 0), muscles, type == 3 ? 8e-3f : 2e-3f);
        float4 same = bone.pose->m_X[0].q;
        ExpectNear(RealignBoneAxis(*bone.skeleton, same, same, 0), bone.pose->m_X[0].q, 1e-5f);
    }

    // One swing alone is a rotation about that axis by the angle.
    OneBone plain(0, 1.0f);
    SetBoneDoF(*plain.skeleton, *plain.pose, {0, 0.5f, 0, 0}, 0);
    ExpectNear(plain.pose->m_X[0].q, AxisAngle(0, 1, 0, 0.5f), 1e-3f);
    // A negative sign mirrors that component; Euler bones ignore it.
    plain.axes().m_Sgn = {1, -1, 1, 1};
    SetBoneDoF(*plain.skeleton, *plain.pose, {0, 0.5f, 0, 0}, 0);
    ExpectNear(plain.pose->m_X[0].q, AxisAngle(0, 1, 0, -0.5f), 1e-3f);
    OneBone euler(3, 1.0f);
    euler.axes().m_Sgn = {1, -1, 1, 1};
    SetBoneDoF(*euler.skeleton, *euler.pose, {0, 0.5f, 0, 0}, 0);
    ExpectNear(euler.pose->m_X[0].q, AxisAngle(0, 1, 0, 0.5f), 1e-3f);

    // A zero limit zeroes that side both ways.
    OneBone zero(0, 1.0f);
    zero.axes().m_Limit.m_Min.y = 0.0f;
    SetBoneDoF(*zero.skeleton, *zero.pose, {0, -0.5f, 0, 0}, 0);
    ExpectNear(zero.pose->m_X[0].q, {0, 0, 0, 1}, 1e-6f);
    zero.pose->m_X[0].q = AxisAngle(0, 1, 0, -0.5f);
    EXPECT_EQ(GetBoneDoF(*zero.skeleton, *zero.pose, 0).y, 0.0f);
    zero.pose->m_X[0].q = AxisAngle(0, 1, 0, 0.5f);
    EXPECT_NEAR(GetBoneDoF(*zero.skeleton, *zero.pose, 0).y, 0.5f, 1e-5f);

    // Euler bones divide by the limits when read but take radians when written.
    OneBone wide(3, 2.0f);
    wide.pose->m_X[0].q = Euler(0.3f, 0.6f, -0.14f);
    const float4 read = GetBoneDoF(*wide.skeleton, *wide.pose, 0);
    ExpectNear(read, {0.15f, 0.3f, -0.07f, 0}, 3e-3f);
    SetBoneDoF(*wide.skeleton, *wide.pose, read, 0);
    ExpectNear(wide.pose->m_X[0].q, Euler(read.x, read.y, read.z), 1e-3f);
}

TEST(BoneDoFTest, FastTrigonometry)
{
    for (float u : {-0.7f, -0.25f, 0.0f, 0.1f, 0.33f, 0.5f, 1.9f})
    {
        SCOPED_TRACE(u);
        EXPECT_NEAR(CosTurn(u), std::cos(6.2831853f * u), 1e-3f);
        EXPECT_NEAR(SinTurn(u), std::sin(6.2831853f * u), 1e-3f);
    }
    for (float y : {-2.0f, -0.3f, 0.0f, 0.5f, 3.0f})
        for (float x : {-1.0f, 0.25f, 2.0f})
            EXPECT_NEAR(FastAtan2(y, x), std::atan2(y, x), 6e-3f) << y << "," << x;
    for (float v : {-1.0f, -0.4f, 0.0f, 0.7f, 1.0f})
        EXPECT_NEAR(FastArcSin(v), std::asin(v), 1e-3f) << v;
    const float4 t = TanHalfAngle({0.5f, -1.0f, 3.1415927f * 2.0f + 0.5f, 10.0f});
    EXPECT_NEAR(t.x, std::tan(0.25f), 1e-3f);
    EXPECT_NEAR(t.y, std::tan(-0.5f), 1e-3f);
    EXPECT_NEAR(t.z, std::tan(0.25f), 1e-3f);
    EXPECT_TRUE(std::isfinite(TanHalfAngle({3.1415927f, 0, 0, 0}).x));
}

TEST(HumanBodyTest, FoldingAbsentBones)
{
    memory::ChainedAllocator allocator(4096);
    Human* human = BuildHuman(allocator);
    HumanPose pose;
    for (uint32_t j = 0; j < kBodyDoFCount; ++j)
        pose.m_DoFArray[j] = 0.01f * float(j);
    const HumanPose before = pose;
    FoldAbsentBoneMuscles(*human, pose);
    for (uint32_t j = 0; j < kBodyDoFCount; ++j)
        EXPECT_EQ(pose.m_DoFArray[j], before.m_DoFArray[j]);

    human->m_HumanBoneIndex[kNeck] = -1;
    human->m_HumanBoneIndex[kLeftShoulder] = -1;
    HumanPose p;
    p.m_DoFArray[6] = 0.2f;
    p.m_DoFArray[9] = 0.1f;
    p.m_DoFArray[34] = 1.0f;
    FoldAbsentBoneMuscles(*human, p);
    EXPECT_FLOAT_EQ(p.m_DoFArray[9], 0.3f);
    EXPECT_EQ(p.m_DoFArray[6], 0.0f);
    EXPECT_FLOAT_EQ(p.m_DoFArray[36], 0.15f);
    EXPECT_EQ(p.m_DoFArray[34], 0.0f);

    EXPECT_EQ(TDoFBoneIndex(7), -1);
    EXPECT_EQ(TDoFBoneIndex(-1), -1);
    EXPECT_EQ(TDoFBoneIndex(3), kLeftUpperLeg);
    EXPECT_STREQ(MuscleName(51), "Right Hand In-Out");
    EXPECT_EQ(BoneMuscle(kLeftLowerLeg, 2), 21);
}

TEST(HumanBodyTest, BodyTransformAndFallbacks)
{
    memory::ChainedAllocator allocator(4096);
    Human* human = BuildHuman(allocator);
    SkeletonPose* pose = CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
    // Facing +z, +x to the right, +y up; every bone at a distinct height.
    for (uint32_t b = 0; b < kHumanBoneCount; ++b)
        pose->m_X[b].t = {0.0f, 0.1f * float(b), 0.05f, 0.0f};
    pose->m_X[kLeftUpperLeg].t = {-0.1f, 1.0f, 0, 0};
    pose->m_X[kRightUpperLeg].t = {0.1f, 1.0f, 0, 0};
    pose->m_X[kLeftUpperArm].t = {-0.2f, 1.5f, 0, 0};
    pose->m_X[kRightUpperArm].t = {0.2f, 1.5f, 0, 0};
    ExpectNear(ComputeBodyRotation(*human, *pose), {0, 0, 0, 1}, 1e-5f);

    // Without chest, neck and shoulders the spine and chest rows use the upper arms, and the
    // absent bones' masses drop out.
    for (int32_t b : {kChest, kNeck, kLeftShoulder, kRightShoulder})
        human->m_HumanBoneIndex[b] = -1;
    const float4 arms = pose->m_X[kLeftUpperArm].t + pose->m_X[kRightUpperArm].t;
    ExpectNear(BodyPartPosition(*human, *pose, kSpine), pose->m_X[kSpine].t * 0.1f + arms * 0.45f);
    float mass = 0.0f;
    float4 centre;
    for (uint32_t b = 0; b < kHumanBoneCount; ++b)
    {
        if (human->m_HumanBoneIndex[b] < 0)
            continue;
        mass += human->m_HumanBoneMass[b];
        centre = centre + human->m_HumanBoneMass[b] * BodyPartPosition(*human, *pose, b);
    }
    ExpectNear(ComputeBodyTransform(*human, *pose).t, centre * (1.0f / mass), 1e-5f);
    // A human lacking a bone the body needs (from a damaged bundle) reads it at the origin.
    Human* partial = BuildHuman(allocator);
    partial->m_HumanBoneIndex[kLeftUpperLeg] = -1;
    partial->m_HumanBoneIndex[kLeftFoot] = -1;
    const xform lacking = ComputeBodyTransform(*partial, *pose);
    EXPECT_TRUE(std::isfinite(lacking.t.x) && std::isfinite(lacking.q.w));
    ExpectNear(GoalHintPosition(*partial, *pose, 0), pose->m_X[kLeftLowerLeg].t);
    // A hand's hint is its elbow; a foot's hint is in front of the knee.
    ExpectNear(GoalHintPosition(*human, *pose, 2), pose->m_X[kLeftLowerArm].t);
    const float4 knee = pose->m_X[kLeftLowerLeg].t;
    ExpectNear(GoalHintPosition(*human, *pose, 0), knee - float4(0, 0.25f * human->m_Scale, 0, 0), 1e-5f);
}

TEST(HumanBodyTest, MusclesOntoTheSkeleton)
{
    memory::ChainedAllocator allocator(4096);
    Human* human = BuildHuman(allocator);
    // Twist-then-swing axes, whose muscles read back as written (limits ±0.5 rad).
    for (uint32_t a = 0; a < human->m_Skeleton->m_AxesCount; ++a)
        human->m_Skeleton->m_AxesArray[a].m_Type = 1;
    SkeletonPose* pose = CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
    HumanPose muscles;
    muscles.m_DoFArray[21] = 0.5f; // left lower leg stretch: its z swing
    muscles.m_LeftHandPose.m_DoFArray[1] = 0.25f;
    human->m_HumanBoneIndex[kJaw] = 99; // outside the skeleton: skipped
    pose->m_X[kHips].q = AxisAngle(0, 1, 0, 0.7f);
    ApplyHumanMuscles(*human, muscles, *pose);
    ExpectNear(pose->m_X[kHips].q, AxisAngle(0, 1, 0, 0.7f));
    const float4 lowerLeg = GetBoneDoF(*human->m_Skeleton, *pose, kLeftLowerLeg);
    EXPECT_NEAR(lowerLeg.z, 0.5f, 2e-3f);
    EXPECT_NEAR(lowerLeg.x, 0.0f, 1e-5f);
    ExpectNear(pose->m_X[kSpine].q, {0, 0, 0, 1}, 1e-6f);
}
