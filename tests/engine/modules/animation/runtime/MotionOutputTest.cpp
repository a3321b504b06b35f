/*
 * Checks how motion outputs are summed, copied, blended and turned into velocities, and how clip
 * times are worked out, mostly from tables of cases with their expected results. A weighted sum
 * takes a fixed order: clear the accumulator, add each source with its weight, then finish with
 * the total weight. Two flags, root motion and humanoid, together with the pose mask decide which
 * fields an operation handles.
 */
#include "engine/modules/animation/runtime/MotionOutput.h"

#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvin;
using namespace animationtests;

namespace
{
MotionOutput Source(const float4& velocity, const float4& rotation, const float4& translation)
{
    MotionOutput m;
    // Gives the remaining fields a defined start, so the tests need to set only what they check.
    InitMotionOutput(m);
    m.m_Velocity = velocity;
    m.m_GravityWeight = 1.0f;
    m.m_MotionX.t = translation;
    m.m_MotionX.q = rotation;
    m.m_PivotWeightFactor = 1.0f;
    return m;
}
} // namespace

TEST(MotionOutputTest, WeightedSumsAndTheirFinish)
{
    const HumanPoseMask full = FullHumanPoseMask();
    // Both turns are about the same axis, so the even mix is exactly halfway: (0.4 + 1.2) / 2 =
    // 0.8.
    const float4 qa = AxisAngle(0, 1, 0, 0.4f), qb = AxisAngle(0, 1, 0, 1.2f);
    struct Case
    {
        const char* name;
        float4 rotations[2];
        float weights[2];
        // How many of the two sources are added; the total goes to the finish separately and is
        // not derived from the weights.
        int count;
        float total;
        float4 velocity;    // expected
        float4 rotation;    // expected
        float4 translation; // expected
        float gravity;      // expected
    };
    const float4 v1{2, 0, 0, 0};
    // The gravity weight is divided by the total, unlike velocity and translation. In the quarter
    // case 0.25 × 1 / 0.25 gives 1, while the velocity stays at 0.25 × 2 = 0.5.
    const Case cases[] = {
        // Two halves: the average velocity and the rotation halfway between (normalized sum).
        {"average", {qa, qb}, {0.5f, 0.5f}, 2, 1.0f, {2, 0, 0, 0}, AxisAngle(0, 1, 0, 0.8f), {1, 0, 0, 0}, 1.0f},
        // One quarter: translations and velocities stay at a quarter, rotation three quarters to identity.
        {"quarter",
         {qb, qb},
         {0.25f, 0.0f},
         1,
         0.25f,
         {0.5f, 0, 0, 0},
         Unit(0.25f * qb + float4(0, 0, 0, 0.75f)),
         {0.25f, 0, 0, 0},
         1.0f},
        // q and −q accumulate as 2q.
        {"opposite signs", {qb, -qb}, {0.5f, 0.5f}, 2, 1.0f, {2, 0, 0, 0}, qb, {1, 0, 0, 0}, 1.0f},
        // Nothing added: the identity stays, no division by the zero total.
        {"zero total", {qa, qb}, {0.0f, 0.0f}, 0, 0.0f, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MotionOutput sum;
        // Has to run before the first add, which builds on what is already in the sum.
        ClearMotionAccumulator(sum);
        for (int i = 0; i < c.count; ++i)
            AddMotionOutput(sum, Source(v1, c.rotations[i], {1, 0, 0, 0}), true, true, full, c.weights[i]);
        FinishMotionOutput(sum, true, true, full, c.total);
        ExpectNear(sum.m_Velocity, c.velocity);
        ExpectNear(sum.m_MotionX.q, c.rotation);
        ExpectNear(sum.m_MotionX.t, c.translation);
        // The scale must end at 1 even when the weights add up to a quarter or to nothing.
        ExpectNear(sum.m_MotionX.s, {1, 1, 1, 1});
        EXPECT_NEAR(sum.m_GravityWeight, c.gravity, 1e-6f);
        // With a zero total, a plain division here would be 0 / 0; only finiteness is required,
        // not a certain value.
        EXPECT_TRUE(std::isfinite(sum.m_PivotWeightFactor));
    }
}

TEST(MotionOutputTest, MasksChooseTheHandledFields)
{
    // Each transform gets its own translation, so a field copied from the wrong neighbour would
    // show.
    MotionOutput source = Source({1, 2, 3, 0}, AxisAngle(1, 0, 0, 0.5f), {4, 5, 6, 0});
    source.m_PrevRootX.t = {7, 0, 0, 0};
    source.m_PrevLeftFootX.t = {8, 0, 0, 0};
    source.m_PrevRightFootX.t = {9, 0, 0, 0};
    source.m_PrevMotionX.t = {10, 0, 0, 0};
    source.m_LeftFootSpeed = 3.0f;
    struct Case
    {
        bool rootMotion;
        bool humanoid;
        HumanPoseMask mask;
        bool velocity, motion, root, left, right, human;
    };
    const HumanPoseMask none{0, 0, 0};
    const HumanPoseMask rootOnly{1u, 0, 0};
    // Bit 53 is the left foot goal; it falls in the second word as bit 21.
    const HumanPoseMask leftFoot{0, 1u << (53 - 32), 0};
    // Velocity and gravity are copied for root motion or for a humanoid whose root bit is set, the
    // motion transform for root motion only. The previous root and foot transforms need the
    // humanoid flag and their own mask bit, while foot speeds need just the flag.
    const Case cases[] = {
        {false, false, FullHumanPoseMask(), false, false, false, false, false, false},
        {true, false, none, true, true, false, false, false, false},
        {false, true, none, false, false, false, false, false, true},
        {false, true, rootOnly, true, false, true, false, false, true},
        {false, true, leftFoot, false, false, false, true, false, true},
        {true, true, FullHumanPoseMask(), true, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rootMotion << c.humanoid << " " << c.mask.word0 << "," << c.mask.word1);
        MotionOutput copy;
        InitMotionOutput(copy);
        CopyMotionOutput(copy, source, c.rootMotion, c.humanoid, c.mask);
        // Comparing the equality with the expected flag tests both ways: handled fields must match
        // the source, and the others must still differ from it.
        EXPECT_EQ(copy.m_Velocity == source.m_Velocity, c.velocity);
        EXPECT_EQ(copy.m_GravityWeight == 1.0f, c.velocity);
        EXPECT_EQ(copy.m_MotionX == source.m_MotionX, c.motion);
        EXPECT_EQ(copy.m_PrevRootX == source.m_PrevRootX, c.root);
        EXPECT_EQ(copy.m_PrevLeftFootX == source.m_PrevLeftFootX, c.left);
        EXPECT_EQ(copy.m_PrevRightFootX == source.m_PrevRightFootX, c.right);
        EXPECT_EQ(copy.m_LeftFootSpeed == 3.0f, c.human);
        // The source holds 10 in this transform, yet no combination of flags and mask copies it.
        EXPECT_EQ(copy.m_PrevMotionX, xform());
    }
}

TEST(MotionOutputTest, BlendCopiesAtOneAndRenormalisesAtZero)
{
    const HumanPoseMask full = FullHumanPoseMask();
    MotionOutput source = Source({1, 2, 3, 0}, AxisAngle(0, 0, 1, 0.7f), {4, 5, 6, 0});
    source.m_MotionX.s = {2, 2, 2, 1};
    source.m_LeftFootSpeed = 2.0f;
    MotionOutput a;
    InitMotionOutput(a);
    // A rotation of length 2 shows whether the blend overwrites or normalises it.
    a.m_MotionX.q = {0, 0, 0, 2};
    BlendMotionOutput(a, source, true, true, full, 1.0f);
    // At weight 1 the comparison is exact, scale included, so the source must be copied and not
    // interpolated.
    EXPECT_EQ(a.m_MotionX, source.m_MotionX);
    EXPECT_EQ(a.m_Velocity, source.m_Velocity);

    MotionOutput b;
    InitMotionOutput(b);
    b.m_MotionX.q = {0, 0, 0, 2};
    // A weight of 0 is not a no-op: the rotation is normalised from (0, 0, 0, 2) to (0, 0, 0, 1),
    // and the foot speed still rises to 2.
    BlendMotionOutput(b, source, true, true, full, 0.0f);
    ExpectNear(b.m_MotionX.q, {0, 0, 0, 1});
    ExpectNear(b.m_MotionX.t, {0, 0, 0, 0});
    EXPECT_EQ(b.m_LeftFootSpeed, 2.0f); // foot speeds take the larger value

    MotionOutput c;
    InitMotionOutput(c);
    BlendMotionOutput(c, source, true, true, full, 0.5f);
    ExpectNear(c.m_Velocity, {0.5f, 1, 1.5f, 0});
    // Scale is interpolated from its initial 1 towards 2, giving 1.5 at half weight, and the turn
    // of 0.7 becomes 0.35.
    ExpectNear(c.m_MotionX.s, {1.5f, 1.5f, 1.5f, 1});
    ExpectNear(c.m_MotionX.q, AxisAngle(0, 0, 1, 0.35f));
}

TEST(MotionOutputTest, DeltasAndVelocities)
{
    MotionOutput m;
    InitMotionOutput(m);
    m.m_DeltaTime = 0.5f;
    const float4 turn = AxisAngle(0.6f, 0.0f, 0.8f, 1.0f);
    // Velocity is the translation over the time step, 1 / 0.5 = 2. Angular velocity is axis times
    // angle over the step: 0.6 × 1 / 0.5 = 1.2 and 0.8 × 1 / 0.5 = 1.6.
    SetVelocitiesFromDeltaX(m, xform{{1, 2, 3, 0}, turn, {1, 1, 1, 1}});
    ExpectNear(m.m_Velocity, {2, 4, 6, 0});
    ExpectNear(m.m_AngularVelocity, {1.2f, 0, 1.6f, 0});
    // Multiplies by the same time step again, so the original delta must come back.
    const xform back = GetDeltaX(m);
    ExpectNear(back.t, {1, 2, 3, 0});
    ExpectNear(back.q, turn);

    // With no time step there is nothing to divide by: the velocities must become zero, not
    // infinite, and the delta rotation the identity.
    m.m_DeltaTime = 0.0f;
    SetVelocitiesFromDeltaX(m, xform{{1, 2, 3, 0}, turn, {1, 1, 1, 1}});
    EXPECT_EQ(m.m_Velocity, float4());
    EXPECT_EQ(m.m_AngularVelocity, float4());
    EXPECT_EQ(GetDeltaRotation(m), IdentityQuaternion());
}

TEST(MotionOutputTest, ClipTimes)
{
    struct Case
    {
        const char* name;
        bool loop;
        float tau, offset, start, stop, speed;
        bool negative;
        float time, u, cycles;
    };
    const float range = 2.0f;
    // Looping adds the offset, splits off whole cycles and keeps the fraction; a reversed speed
    // takes one minus it, and the time is start plus fraction times range. So 2.25 gives 2 cycles,
    // 0.25 and 1 + 0.25 × 2 = 1.5, or 2.5 reversed. Without looping the input is clamped to 0..1
    // and the offset ignored. A speed of -0 counts as reversed, so the sign bit matters and a test
    // for less than zero would miss it.
    const Case cases[] = {
        {"loop, 2.25", true, 2.25f, 0, 1, 3, 1, false, 1.5f, 0.25f, 2},
        {"loop, 2.25 reversed", true, 2.25f, 0, 1, 3, -1, false, 2.5f, 0.75f, 2},
        {"loop at 1.0 gives the start", true, 1.0f, 0, 1, 3, 1, false, 1.0f, 0.0f, 1},
        {"clamp at 1.0 gives the stop", false, 1.0f, 0, 1, 3, 1, false, 3.0f, 1.0f, 0},
        {"clamp 1.7", false, 1.7f, 0, 1, 3, 1, false, 3.0f, 1.0f, 0},
        {"clamp 1.3 ignores the offset", false, 1.3f, 0.4f, 1, 3, 1, false, 3.0f, 1.0f, 0},
        {"clamp -0.3", false, -0.3f, 0.4f, 1, 3, 1, false, 1.0f, 0.0f, 0},
        {"speed -1 at 0.2", true, 0.2f, 0, 1, 3, -1, false, 1.0f + 0.8f * range, 0.8f, 0},
        {"speed -0 reverses", true, 0.2f, 0, 1, 3, -0.0f, false, 1.0f + 0.8f * range, 0.8f, 0},
        {"offset 0.25 at 0.9", true, 0.9f, 0.25f, 0, 1, 1, false, 0.15f, 0.15f, 1},
        {"negative time", true, -0.25f, 0, 0, 1, 1, true, 0.75f, 0.75f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ClipTime t = ComputeClipTime(c.loop, c.tau, c.offset, c.start, c.stop, c.speed, c.negative);
        EXPECT_NEAR(t.time, c.time, 1e-5f);
        EXPECT_NEAR(t.normalized, c.u, 1e-5f);
        EXPECT_FLOAT_EQ(t.rangeLength, c.stop - c.start);
        // The cycle count is compared for looping clips only.
        if (c.loop)
        {
            EXPECT_EQ(t.cycles, c.cycles);
        }
    }
}
