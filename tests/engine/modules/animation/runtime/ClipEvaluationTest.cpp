/*
 * Builds small muscle clips from slot and value pairs and checks name lookups, sampled transforms,
 * root motion and orientation offsets against expected numbers. A fixture turns the pairs into a
 * clip and the memory that sampling needs; tests read transforms straight from that clip or pass a
 * previous and a current time through the root motion evaluation. Clip flags are set on the built
 * clip before it is evaluated, and curves that a clip lacks must give default values.
 */
#include "engine/modules/animation/runtime/ClipEvaluation.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "tests/engine/modules/animation/runtime/AnimationTestHelpers.h"
#include "tools/animation/AnimationFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace quorvin;
using namespace animationfixtures;
using namespace animationtests;

namespace
{
uint32_t Crc(const std::string& text)
{
    return ComputeCRC32(text.data(), text.size());
}

// The allocator backs both the clip and its memory, so the two pointers are valid only as long as
// the fixture lives and nothing frees them one by one.
struct ClipFixture
{
    memory::ChainedAllocator allocator{4096};
    ClipMuscleConstant* clip = nullptr;
    ClipMemory* memory = nullptr;

    // Each pair is a slot and its values from clip start to clip end; at the default rate two
    // values span one second. The memory is sized from the finished clip's curve count, so the
    // clip has to be built first.
    explicit ClipFixture(const std::vector<MuscleCurve>& curves, float rate = 1.0f)
    {
        clip = BuildMuscleClip(curves, rate, allocator);
        memory = CreateClipMemory(*clip->m_Clip, GetClipCurveCount(*clip), allocator);
    }

    // Input and output are new on each call, but the clip memory is kept, so repeated calls on one
    // fixture also run with whatever an earlier call left there.
    MotionOutput Evaluate(float previous, float current, float speed = 1.0f)
    {
        ClipInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_Speed = speed;
        MotionOutput output;
        InitMotionOutput(output);
        EvaluateGenericRootMotion(*clip, input, output, *memory);
        return output;
    }
};
} // namespace

TEST(MuscleClipTest, SlotNamesAndLookups)
{
    InitMuscleCurveNames();
    struct Case
    {
        std::string name;
        int32_t slot;
    };
    // A transform takes seven slots, T.xyz then Q.xyzw: RootQ.w is 7 + 6 = 13 and LeftHandT.y is
    // 28 + 1 = 29. Six transforms fill slots 0 to 41, so the first muscle is at 42. An unknown
    // name gives -1.
    const Case cases[] = {
        {"MotionT.x", 0},
        {"RootQ.w", 13},
        {std::string("LeftHand") + "T" + ".y", 29},
        {"RightFootQ.w", 27},
        {"Spine Front-Back", 42},
        {"Right Hand In-Out", 93},
        {"LeftHand.Thumb.1 Stretched", 94},
        {"RightHand.Little.3 Stretched", 133},
        {"SpineTDOF.x", 134},
        {"RightShoulderTDOF.z", 154},
        {"Not a muscle", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindMuscleCurveIndex(Crc(c.name)), c.slot);
        // The reverse lookup is skipped for -1, which would turn into a huge unsigned slot.
        if (c.slot >= 0)
        {
            EXPECT_STREQ(GetMuscleCurveName(uint32_t(c.slot)), c.name.c_str());
        }
    }
}

TEST(MuscleClipTest, TransformsFromCurvesAndDefaults)
{
    // Root rotation curves giving (0, 0, 0, 2); no motion curves.
    ClipFixture f({{kRootTSlot + 2, {1, 3}}, {kRootTSlot + 6, {2, 2}}});
    EXPECT_FALSE(HasMotionCurves(*f.clip));
    EXPECT_TRUE(HasRootCurves(*f.clip));
    // Halfway between 1 and 3 the z curve gives 2. The raw rotation has length 2 and must come
    // back normalised, hence w = 1 below.
    const xform root = SampleRootX(*f.clip, *f.memory, 0.5f);
    ExpectNear(root.t, {0, 0, 2, 0});
    ExpectNear(root.q, {0, 0, 0, 1});
    ExpectNear(SampleMotionX(*f.clip, *f.memory, 0.5f), xform());
    ExpectNear(SampleGoalX(*f.clip, *f.memory, 1, 0.5f), xform());
    // Start and stop come from the clip without any memory: the z curve's end values, 1 and 3.
    ExpectNear(GetRootXStart(*f.clip).t, {0, 0, 1, 0});
    ExpectNear(GetRootXStop(*f.clip).t, {0, 0, 3, 0});
    ExpectNear(GetMotionXStop(*f.clip), xform());

    // A slot index past the clip's curves reads as absent.
    f.clip->m_IndexArray[kRootTSlot + 0] = 99;
    EXPECT_EQ(SampleRootX(*f.clip, *f.memory, 0.5f).t.x, 0.0f);
    EXPECT_EQ(GetRootXStop(*f.clip).t.x, 0.0f);
    // The check returns the name of the offending field, the same name that a refused read
    // reports.
    EXPECT_STREQ(FindBadIndex(*f.clip), "m_IndexArray");
}

TEST(ClipEvaluationTest, RootMotionAcrossLoopsAndReversal)
{
    // The root moves 2 m along z over the 1-second clip.
    struct Case
    {
        const char* name;
        bool loop;
        float previous, current, speed;
        float deltaZ, dt;
    };
    // Delta time is the time step divided by the size of the speed: 0.25 / 0.5 = 0.5. Clamping
    // shortens the move but not the delta time, so 0.9 to 1.3 covers 0.1 s × 2 m = 0.2 m over 0.4
    // s. With looping, 0.9 to 1.1 adds 0.2 m before the boundary and 0.2 m after it.
    const Case cases[] = {
        {"forward", false, 0.25f, 0.5f, 1, 0.5f, 0.25f},
        {"clamped past the end", false, 0.9f, 1.3f, 1, 0.2f, 0.4f},
        {"one loop boundary", true, 0.9f, 1.1f, 1, 0.4f, 0.2f},
        {"backwards through the start", true, 0.9f, 1.1f, -1, -0.4f, 0.2f},
        {"two boundaries add a cycle", true, 0.9f, 2.1f, 1, 2.4f, 1.2f},
        {"half speed", false, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipFixture f({{kRootTSlot + 2, {0, 2}}});
        f.clip->m_LoopTime = c.loop;
        const MotionOutput out = f.Evaluate(c.previous, c.current, c.speed);
        EXPECT_NEAR(out.m_DeltaTime, c.dt, 1e-6f);
        ExpectNear(out.m_Velocity, {0, 0, c.deltaZ / c.dt, 0}, 1e-4f);
        ExpectNear(out.m_AngularVelocity, {0, 0, 0, 0});
        // The stop transform describes the clip's end, so it is the same for every interval, speed
        // and loop setting.
        ExpectNear(out.m_MotionStopX.t, {0, 0, 2, 0});
    }
    ClipFixture still({{kRootTSlot + 2, {0, 2}}});
    // Speed zero would divide by zero in the delta time; the expected result is exact zeros, not
    // infinities or NaN.
    const MotionOutput stopped = still.Evaluate(0.25f, 0.5f, 0.0f);
    EXPECT_EQ(stopped.m_DeltaTime, 0.0f);
    EXPECT_EQ(stopped.m_Velocity, float4());
    EXPECT_EQ(stopped.m_AngularVelocity, float4());

    // Neither motion nor root curves: identity motion, nothing moves.
    ClipFixture empty({{kBodyMuscleSlot, {0, 1}}});
    const MotionOutput none = empty.Evaluate(0.25f, 0.5f);
    ExpectNear(none.m_MotionX, xform());
    EXPECT_EQ(none.m_Velocity, float4());
}

TEST(ClipEvaluationTest, RotationsAndOptions)
{
    const float4 tilt = AxisAngle(1, 0, 0, 0.4f);
    const float4 turn = AxisAngle(0, 1, 0, 0.4f);
    const float4 tiltTurn = Unit(QuatMul(turn, tilt));
    // Makes curves that go from identity to q while z moves from 0 to 1. The first slot is a
    // parameter so that the same movement can be given to the root or the motion slots.
    auto rotating = [](uint32_t first, const float4& q) -> std::vector<MuscleCurve>
    {
        return {{first + 2, {0, 1}}, {first + 3, {0, q.x}}, {first + 4, {0, q.y}}, {first + 5, {0, q.z}},
                {first + 6, {1, q.w}}};
    };
    // Root-derived motion keeps only the turn about the vertical axis.
    ClipFixture root(rotating(kRootTSlot, tiltTurn));
    // The step is one full second, so the velocities equal the total change: 0.4 rad of turn about
    // y, with the tilt about x gone.
    const MotionOutput r = root.Evaluate(0.0f, 1.0f);
    EXPECT_NEAR(r.m_AngularVelocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.m_AngularVelocity.z, 0.0f, 1e-5f);
    EXPECT_NEAR(r.m_AngularVelocity.y, 0.4f, 2e-2f);
    // Motion curves keep the whole rotation; a loop-blended orientation drops their turn.
    ClipFixture motion(rotating(kMotionTSlot, tilt));
    const MotionOutput m = motion.Evaluate(0.0f, 1.0f);
    EXPECT_NEAR(m.m_AngularVelocity.x, 0.4f, 2e-2f);
    ExpectNear(m.m_Velocity, {0, 0, 1, 0}, 1e-5f);
    ClipFixture turning(rotating(kMotionTSlot, turn));
    turning.clip->m_LoopBlendOrientation = true;
    const MotionOutput blended = turning.Evaluate(0.0f, 1.0f);
    ExpectNear(blended.m_AngularVelocity, {0, 0, 0, 0});
    ExpectNear(blended.m_Velocity, m.m_Velocity);

    // Root-derived motion kept in place in x and z.
    ClipFixture walk({{kRootTSlot + 0, {0.5f, 1.5f}}, {kRootTSlot + 2, {0.25f, 2}}});
    // The curves start away from the origin, at x = 0.5 and z = 0.25, so a zero result needs the
    // start offset removed as well as the travel.
    walk.clip->m_KeepOriginalPositionXZ = true;
    walk.clip->m_LoopBlendPositionXZ = true;
    for (float time : {0.0f, 0.3f, 1.0f})
    {
        const MotionOutput w = walk.Evaluate(0.0f, time);
        EXPECT_NEAR(w.m_MotionX.t.x, 0.0f, 1e-6f);
        EXPECT_NEAR(w.m_MotionX.t.z, 0.0f, 1e-6f);
    }
}

TEST(ClipEvaluationTest, OrientationOffsets)
{
    struct Case
    {
        float degrees;
        float4 rotation;
    };
    // Slightly less than half of pi, so the cosine stays just above zero and the sign of y tells
    // +180 from -180 degrees. Past 180 the angle wraps: 190 becomes -170.
    const float half = 1.5707954f;
    const Case cases[] = {
        {0.0f, {0, 0, 0, 1}},
        {90.0f, AxisAngle(0, 1, 0, 1.5707964f)},
        {190.0f, AxisAngle(0, 1, 0, -170.0f * 0.017453292f)},
        {180.0f, {0, std::sin(-half), 0, std::cos(-half)}},
        {-180.0f, {0, std::sin(half), 0, std::cos(half)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        ExpectNear(OrientationOffsetRotation(c.degrees), c.rotation, 1e-3f);
    }
}
