// Copying a time window of a clip's curves into another clip.
#include "engine/modules/animation/ClipRangeExtraction.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
FloatCurve Triangle()
{
    FloatCurve curve;
    curve.attribute = "m_Value";
    curve.path = "Arm";
    curve.classID = 114;
    for (auto [t, v] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}})
        curve.curve.AddKey({t, v, 0.0f, 0.0f});
    return curve;
}

std::vector<float> Times(const AnimationCurve& curve)
{
    std::vector<float> times;
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        times.push_back(curve.GetKey(i).time);
    return times;
}
} // namespace

TEST(ClipRangeExtractionTest, FloatCurveWindows)
{
    struct Case
    {
        float from, to;
        bool loop;
        std::vector<float> times; // empty: no curve is appended
    };
    const Case cases[] = {
        {0.5f, 1.5f, false, {0.0f, 0.5f, 1.0f}},
        {1.5f, 0.5f, false, {0.0f, 0.5f, 1.0f}},          // the ends are taken in either order
        {0.5f, 1.5f, true, {0.0f, 0.5f, 1.0f, 1.1f}},     // loop frame one sample (10 Hz) later
        {5.0f, 6.0f, false, {}},                          // clamped to an empty range
        {-1.0f, 2.0f, false, {1.0f, 2.0f, 3.0f}},         // shifted by the requested start
    };
    for (const Case& c : cases)
    {
        AnimationObjects objects;
        AnimationClip& source = objects.Make<AnimationClip>();
        source.m_SampleRate = 10.0f;
        source.m_FloatCurves.push_back(Triangle());
        source.m_Events.push_back(AnimationEvent{});
        AnimationClip& cut = objects.Make<AnimationClip>();
        CopyCurvesInRange(source, cut, c.loop, c.from, c.to);
        EXPECT_TRUE(cut.m_Events.empty()) << "events are not copied";
        if (c.times.empty())
        {
            EXPECT_TRUE(cut.m_FloatCurves.empty()) << c.from;
            continue;
        }
        ASSERT_EQ(cut.m_FloatCurves.size(), 1u) << c.from;
        const FloatCurve& out = cut.m_FloatCurves[0];
        EXPECT_EQ(out.path, "Arm");
        EXPECT_EQ(out.classID, 114);
        const std::vector<float> times = Times(out.curve);
        ASSERT_EQ(times.size(), c.times.size()) << c.from << " " << c.loop;
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1e-6f) << c.from << " key " << i;
        EXPECT_EQ(out.curve.GetPreInfinityInternal(), AnimationCurve::kInternalClamp);
        if (c.from == 0.5f && !c.loop)
        {
            // Split keys on the Hermite segments: 0.5 at both ends, the peak between.
            EXPECT_FLOAT_EQ(out.curve.GetKey(0).value, 0.5f);
            EXPECT_FLOAT_EQ(out.curve.GetKey(1).value, 1.0f);
            EXPECT_FLOAT_EQ(out.curve.GetKey(2).value, 0.5f);
            EXPECT_FLOAT_EQ(out.curve.GetKey(0).outSlope, 1.5f);
        }
        if (c.loop)
        {
            EXPECT_FLOAT_EQ(out.curve.GetKey(3).value, out.curve.GetKey(0).value);
            // Key 0 smoothed as the loop's seam: its incoming side comes from key n - 2 (flat, 0),
            // its outgoing side rises 0.5 over 0.5 s; the tangent is their mean.
            EXPECT_FLOAT_EQ(out.curve.GetKey(0).inSlope, 0.5f);
            EXPECT_FLOAT_EQ(out.curve.GetKey(0).outSlope, 0.5f);
        }
    }
}

TEST(ClipRangeExtractionTest, SplitKeysAndLoopFrames)
{
    // Inside a stepped segment the split key keeps the left value with an infinite slope.
    const float inf = std::numeric_limits<float>::infinity();
    const Keyframe stepped = cliprange::SplitKeyAtTime(Keyframe{0, 2, 0, inf}, Keyframe{1, 5, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(stepped.value, 2.0f);
    EXPECT_EQ(stepped.outSlope, inf);
    // Outside the segment: the nearer key's value, flat.
    const Keyframe before = cliprange::SplitKeyAtTime(Keyframe{0, 2, 1, 1}, Keyframe{1, 5, 1, 1}, -1.0f);
    EXPECT_FLOAT_EQ(before.value, 2.0f);
    EXPECT_FLOAT_EQ(before.inSlope, 0.0f);

    // A loop frame on an existing key time is not added; the smoothing still runs.
    AnimationCurve curve;
    curve.AddKey({0, 0, 3, 3});
    curve.AddKey({1, 1, 3, 3});
    cliprange::AddLoopFrame(curve, 1.0f);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 0.5f);

    // A quaternion loop frame in the opposite hemisphere of the key before it is turned over.
    AnimationCurveQuat rotation;
    const Quaternionf zero(0, 0, 0, 0);
    rotation.AddKey({0, Quaternionf(0, 0, 0, -1), zero, zero});
    rotation.AddKey({1, Quaternionf(0, 0.6f, 0, 0.8f), zero, zero});
    cliprange::AddLoopFrame(rotation, 2.0f);
    cliprange::EnsureLastKeyContinuity(rotation);
    ASSERT_EQ(rotation.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(rotation.GetKey(2).value.w, 1.0f);
}
