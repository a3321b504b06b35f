/*
 * Builds poses from a seeded sine sequence, runs them through the masked copy, reset, mirror, add,
 * subtract, accumulate and blend operations, and compares the result with the source or with a
 * value worked out by hand. The same seed gives the same pose, so a test calls SamplePose again
 * with that seed to get an untouched reference. Fields that do not depend on the seed let
 * ExpectRestKept check that an operation left them alone. Whole poses are compared as bytes where
 * the result must be exact, and with a tolerance where rotations are recomputed.
 */
#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace quorvin;
using namespace animationtests;

namespace
{
// A pose with every part distinct and non-trivial.
HumanPose SamplePose(float seed)
{
    HumanPose p;
    // Depends only on the seed and the index, so two calls of SamplePose with equal seeds agree
    // bit for bit and can be compared with memcmp.
    auto value = [&seed](int k) { return std::sin(seed * 1.3f + float(k) * 0.77f); };
    int k = 0;
    // The next value in turn (the elements of a braced list are taken in order).
    auto next = [&] { return value(k++); };
    auto transform = [&](xform& x)
    {
        x.t = {next(), next(), next(), 0};
        // The fixed w of 1.5 keeps the length at 1.5 or more before normalising, so no seed can
        // give a zero quaternion.
        x.q = Unit({next(), next(), next(), 1.5f});
    };
    transform(p.m_RootX);
    for (HumanGoal& goal : p.m_GoalArray)
    {
        transform(goal.m_X);
        // These constants, and the look-at position and grab below, are the same for every seed;
        // ExpectRestKept repeats them, so change both together.
        goal.m_WeightT = 0.5f;
        goal.m_HintT = {1, 2, 3, 0};
    }
    // The counter runs on through the body, hand and translation arrays, so equal indices in two
    // arrays take different points of the sine and a left/right mix-up shows.
    for (float& m : p.m_DoFArray)
        m = value(k++);
    for (float& m : p.m_LeftHandPose.m_DoFArray)
        m = value(k++);
    for (float& m : p.m_RightHandPose.m_DoFArray)
        m = value(k++);
    for (float4& t : p.m_TDoFArray)
        t = {next(), next(), next(), 0};
    p.m_LookAtPosition = {4, 5, 6, 0};
    p.m_LeftHandPose.m_Grab = 0.75f;
    return p;
}

// With the default tolerance of 0 the muscles must be exactly equal.
void ExpectSameMuscles(const HumanPose& a, const HumanPose& b, float tolerance = 0.0f)
{
    for (uint32_t j = 0; j < kBodyDoFCount; ++j)
        EXPECT_NEAR(a.m_DoFArray[j], b.m_DoFArray[j], tolerance) << "muscle " << j;
    for (uint32_t j = 0; j < kHandDoFCount; ++j)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[j], b.m_LeftHandPose.m_DoFArray[j], tolerance);
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[j], b.m_RightHandPose.m_DoFArray[j], tolerance);
    }
    for (uint32_t k = 0; k < kTranslationDoFCount; ++k)
        ExpectNear(a.m_TDoFArray[k], b.m_TDoFArray[k], tolerance);
}

// Compares translation and rotation only; scales, goal weights and hints take no part.
void ExpectSameTransforms(const HumanPose& a, const HumanPose& b, float tolerance)
{
    ExpectNear(a.m_RootX.t, b.m_RootX.t, tolerance);
    ExpectNear(a.m_RootX.q, b.m_RootX.q, tolerance);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        SCOPED_TRACE(g);
        ExpectNear(a.m_GoalArray[g].m_X.t, b.m_GoalArray[g].m_X.t, tolerance);
        ExpectNear(a.m_GoalArray[g].m_X.q, b.m_GoalArray[g].m_X.q, tolerance);
    }
}

// Holds only for poses that started as a SamplePose. It samples one goal weight, one hint and the
// left grab rather than checking them all.
void ExpectRestKept(const HumanPose& p)
{
    EXPECT_EQ(p.m_LookAtPosition, float4(4, 5, 6, 0));
    EXPECT_EQ(p.m_GoalArray[3].m_WeightT, 0.5f);
    EXPECT_EQ(p.m_GoalArray[1].m_HintT, float4(1, 2, 3, 0));
    EXPECT_EQ(p.m_LeftHandPose.m_Grab, 0.75f);
}
} // namespace

TEST(HumanPoseOperationsTest, MaskedCopies)
{
    const HumanPose source = SamplePose(1.0f);
    // Starts from the same seed as the masked pose below, so fields that neither copy writes still
    // match in the byte comparison.
    HumanPose plain = SamplePose(2.0f);
    CopyHumanPose(plain, source, false);
    // The second mask sets every bit of the first two words and the low three of the third; it
    // must copy the same as the full mask.
    for (const HumanPoseMask& mask : {FullHumanPoseMask(), HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 7u}})
    {
        SCOPED_TRACE(mask.word2);
        HumanPose masked = SamplePose(2.0f);
        CopyHumanPoseMasked(masked, source, mask);
        EXPECT_EQ(std::memcmp(&masked, &plain, sizeof(HumanPose)), 0);
    }
    // Cleared bits leave identity or zero, never the destination's old values.
    const HumanPoseMask partial{1u | (1u << 5), (1u << (54 - 32)) | (1u << (57 - 32)) | (1u << (62 - 32)), 0u};
    // In the mask, bit 0 is the root, bit 5 muscle 4, bit 54 goal 1, bit 57 the left hand and bit
    // 62 translation entry 3 (62 - 59). Bits from 32 up sit in the second word, hence the - 32.
    // Muscle 3 belongs to bit 4, which is clear, so it must become 0.
    HumanPose masked = SamplePose(2.0f);
    CopyHumanPoseMasked(masked, source, partial);
    EXPECT_EQ(masked.m_RootX, source.m_RootX);
    EXPECT_EQ(masked.m_DoFArray[4], source.m_DoFArray[4]);
    EXPECT_EQ(masked.m_DoFArray[3], 0.0f);
    EXPECT_EQ(masked.m_GoalArray[1].m_X, source.m_GoalArray[1].m_X);
    EXPECT_EQ(masked.m_GoalArray[0].m_X, xform());
    EXPECT_EQ(masked.m_LeftHandPose.m_DoFArray[7], source.m_LeftHandPose.m_DoFArray[7]);
    EXPECT_EQ(masked.m_RightHandPose.m_DoFArray[7], 0.0f);
    EXPECT_EQ(masked.m_TDoFArray[62 - 59], source.m_TDoFArray[62 - 59]);
    EXPECT_EQ(masked.m_TDoFArray[0], float4());
    ExpectRestKept(masked);

    // Resetting the source in place under the same mask must give the same bytes as copying it
    // through that mask.
    HumanPose reset = source;
    ResetHumanPoseMasked(reset, partial);
    EXPECT_EQ(std::memcmp(&reset, &masked, sizeof(HumanPose)), 0);
}

TEST(HumanPoseOperationsTest, MirrorTwiceAndArithmetic)
{
    const HumanPose source = SamplePose(3.0f);
    HumanPose p = source;
    // Mirroring negates muscle 1 in place and exchanges the limb muscles of the two sides: 18 with
    // 26, 34 with 43. Hands, goals and translation entries swap sides too, and x changes sign.
    MirrorHumanPose(p);
    EXPECT_EQ(p.m_DoFArray[1], -source.m_DoFArray[1]);
    EXPECT_EQ(p.m_DoFArray[18], source.m_DoFArray[26]);
    EXPECT_EQ(p.m_DoFArray[43], source.m_DoFArray[34]);
    EXPECT_EQ(p.m_LeftHandPose.m_DoFArray[0], source.m_RightHandPose.m_DoFArray[0]);
    EXPECT_EQ(p.m_GoalArray[0].m_X.t.x, -source.m_GoalArray[1].m_X.t.x);
    EXPECT_EQ(p.m_TDoFArray[3].x, -source.m_TDoFArray[4].x);
    MirrorHumanPose(p);
    // Two mirrorings must restore the muscles exactly, while the transforms get a small tolerance.
    ExpectSameMuscles(p, source);
    ExpectSameTransforms(p, source, 1e-5f);
    ExpectRestKept(p);

    // p − p is identity and zero; adding composes the transforms and sums the muscles.
    HumanPose d = source;
    // One object is both operands and the destination, so the function must not read a value it
    // has already overwritten.
    SubtractHumanPose(d, d, d);
    ExpectSameTransforms(d, HumanPose(), 1e-6f);
    ExpectSameMuscles(d, HumanPose());
    HumanPose b = SamplePose(4.0f);
    HumanPose sum = b;
    // The destination is also the second operand. The source pose acts as the parent: its goal
    // rotation turns b's translation before its own is added.
    AddHumanPose(sum, source, sum);
    EXPECT_FLOAT_EQ(sum.m_DoFArray[30], source.m_DoFArray[30] + b.m_DoFArray[30]);
    ExpectNear(sum.m_GoalArray[2].m_X.t,
               source.m_GoalArray[2].m_X.t + Rotate(source.m_GoalArray[2].m_X.q, b.m_GoalArray[2].m_X.t));
}

TEST(HumanPoseOperationsTest, AccumulationAndLayers)
{
    const HumanPose in = SamplePose(5.0f);
    HumanPose sum = SamplePose(6.0f);
    // Clears what will be summed, but the look-at, hint, goal weight and grab survive, as
    // ExpectRestKept confirms below.
    ZeroHumanPose(sum);
    AccumulateHumanPose(sum, in, 0.25f);
    // The total of 0.25 falls short of 1, so the missing 0.75 is filled with the identity rotation
    // before normalising. Translations and muscles are not divided by the total and stay at a
    // quarter.
    FinishHumanPoseAccumulation(sum, 0.25f);
    ExpectNear(sum.m_RootX.q, Unit(0.25f * in.m_RootX.q + float4(0, 0, 0, 0.75f)));
    ExpectNear(sum.m_RootX.t, 0.25f * in.m_RootX.t);
    EXPECT_FLOAT_EQ(sum.m_DoFArray[9], 0.25f * in.m_DoFArray[9]);
    ExpectRestKept(sum);

    HumanPose over = SamplePose(6.0f);
    AccumulateHumanPose(over, in, 1.0f);
    const float4 beforeFinish = over.m_GoalArray[2].m_X.q;
    // A total above 1 leaves no share for the identity, so finishing only normalises the rotation.
    FinishHumanPoseAccumulation(over, 1.5f);
    ExpectNear(over.m_GoalArray[2].m_X.q, Unit(beforeFinish));

    const HumanPoseMask full = FullHumanPoseMask();
    // A NaN compares false with everything, so a guard written as w <= 0 would let it through;
    // here it must act like a weight of 0 and change no byte.
    for (float w : {0.0f, -1.0f, std::nanf("")})
    {
        HumanPose untouched = SamplePose(7.0f);
        BlendHumanPoseOverride(untouched, in, full, w);
        BlendHumanPoseAdditive(untouched, in, full, w);
        const HumanPose reference = SamplePose(7.0f);
        EXPECT_EQ(std::memcmp(&untouched, &reference, sizeof(HumanPose)), 0);
    }
    HumanPose copied = SamplePose(7.0f);
    // A weight of 1 must give an exact copy, not a lerp that is off by rounding.
    BlendHumanPoseOverride(copied, in, full, 1.0f);
    ExpectSameMuscles(copied, in);
    EXPECT_EQ(copied.m_GoalArray[3].m_X, in.m_GoalArray[3].m_X);
    HumanPose half = SamplePose(7.0f);
    const HumanPose start = half;
    BlendHumanPoseOverride(half, in, full, 0.5f);
    EXPECT_FLOAT_EQ(half.m_DoFArray[20], 0.5f * start.m_DoFArray[20] + 0.5f * in.m_DoFArray[20]);

    // An additive identity goal leaves the goal as it was.
    HumanPose identity = in;
    identity.m_GoalArray[0].m_X = xform();
    HumanPose layered = SamplePose(8.0f);
    const xform goal = layered.m_GoalArray[0].m_X;
    // Only goal 0 is the identity here; the other parts still carry non-trivial values, so the
    // check shows that an identity goal adds nothing even at a weight of 0.6.
    BlendHumanPoseAdditive(layered, identity, full, 0.6f);
    ExpectNear(layered.m_GoalArray[0].m_X.t, goal.t);
    ExpectNear(layered.m_GoalArray[0].m_X.q, goal.q);
}
