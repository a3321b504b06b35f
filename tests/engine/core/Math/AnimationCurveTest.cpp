/*
 * Checks keyframe curve evaluation against hand-worked numbers, mostly on float curves, with
 * vector and quaternion curves where components matter. A typical test builds a curve, samples it,
 * then inspects the cache that the sampling left behind. Evaluate, EvaluateWithoutCache and
 * EvaluateClamp must agree at times inside the keys. A cache holds one polynomial and the time
 * window it is valid for, so a change of keys or wrap mode has to empty it; several tests sample
 * first so that a stale window would show.
 */
#include "engine/core/Math/AnimationCurve.h"

#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace
{
// Has three uses here: an infinite slope marks a stepped key, an infinite window start marks an
// empty cache, and an infinite window end belongs to the clamped tail.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Engine wrap modes as the setters take them.
constexpr int kWrapClampForever = 8;
// The curve stores other numbers than these: 2 becomes 1, 4 becomes 0 and 8 becomes 2.
constexpr int kWrapLoop = 2;
constexpr int kWrapPingPong = 4;

// Keys are {time, value, inSlope, outSlope}. They may come in any order because AddKey sorts by
// time, but the -1 it returns for a repeated time is dropped here, so a list with equal times
// gives a shorter curve without a failure.
AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int preWrap = kWrapClampForever,
                         int postWrap = kWrapClampForever)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    curve.SetPreInfinity(preWrap);
    curve.SetPostInfinity(postWrap);
    return curve;
}

// (0, 0) to (1, 1) with flat tangents: 3s² − 2s³.
AnimationCurve UnitCurve(int preWrap = kWrapClampForever, int postWrap = kWrapClampForever)
{
    return MakeCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, preWrap, postWrap);
}

// Expected value of UnitCurve at a time already wrapped into 0 to 1: s = 0.25 gives 0.1875 −
// 0.03125 = 0.15625. It neither wraps nor clamps s, so a case table has to pass the wrapped
// position.
float SmoothStep(float s)
{
    return 3.0f * s * s - 2.0f * s * s * s;
}
} // namespace

// Slopes are per unit of time, so they are multiplied by the segment width dx before they are
// weighted. Cases with dx 1 cannot show a lost factor; the one with keys at 0 and 2 can, as it
// would give 0.625 instead of 0.75.
TEST(AnimationCurve, HermiteSegmentsMatchHandValues)
{
    struct Case
    {
        Keyframe a, b;
        float t;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.5f, 0.5f},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.75f, 0.84375f},
        // dx 2, dy 1, outgoing slope 1: 0.125·(2·1) + 0.5·1.
        {{0, 0, 0, 1}, {2, 1, 0, 0}, 1.0f, 0.75f},
        // Straight line: slopes equal to dy/dx.
        {{1, 2, 3, 3}, {3, 8, 3, 3}, 2.5f, 6.5f},
        // Incoming slope -2 at the right key over dx 1: s = 0.5 gives 0.5 + (−0.125)·(−2).
        {{0, 0, 0, 0}, {1, 1, -2, 0}, 0.5f, 0.75f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({c.a, c.b});
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kTolerance) << "t " << c.t;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.t), c.expected, kTolerance) << "t " << c.t;
        EXPECT_NEAR(curve.EvaluateClamp(c.t), c.expected, kTolerance) << "t " << c.t;
    }
}

// The keys span 0 to 1, so the period is 1. Repeat adds or removes whole periods: 3.75 lands on
// 0.75, and −2.25 + 3 does too. Ping-pong runs every second period backwards, so 1.25 lands on
// 0.75 and −1.75 on 0.25. A wrapping case sets one side and clamps the other, so swapped modes
// would fail.
TEST(AnimationCurve, InfinityModesWrapTimesOutsideTheKeys)
{
    struct Case
    {
        int preWrap, postWrap;
        float t;
        float expected;
    };
    const Case cases[] = {
        {kWrapClampForever, kWrapClampForever, 1.0f, 1.0f},
        {kWrapClampForever, kWrapClampForever, 7.0f, 1.0f},
        {kWrapClampForever, kWrapClampForever, -3.0f, 0.0f},
        {kWrapClampForever, kWrapLoop, 1.25f, SmoothStep(0.25f)},
        {kWrapClampForever, kWrapLoop, 3.75f, SmoothStep(0.75f)},
        {kWrapLoop, kWrapClampForever, -0.75f, SmoothStep(0.25f)},
        {kWrapLoop, kWrapClampForever, -2.25f, SmoothStep(0.75f)},
        {kWrapClampForever, kWrapPingPong, 1.25f, SmoothStep(0.75f)},
        {kWrapClampForever, kWrapPingPong, 2.25f, SmoothStep(0.25f)},
        {kWrapPingPong, kWrapClampForever, -0.25f, SmoothStep(0.25f)},
        {kWrapPingPong, kWrapClampForever, -1.25f, SmoothStep(0.75f)},
        {kWrapPingPong, kWrapClampForever, -1.75f, SmoothStep(0.25f)},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = UnitCurve(c.preWrap, c.postWrap);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kTolerance) << "t " << c.t;
        EXPECT_NEAR(curve.EvaluateWithoutCache(c.t), c.expected, kTolerance) << "t " << c.t;
        // Evaluating again answers from the cache window with the same value.
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kTolerance) << "t " << c.t;
    }
}

// The steps share one curve and depend on the window left by the step before, so their order
// matters.
TEST(AnimationCurve, EvaluationCacheWindowsFollowTheSegmentAndTheModes)
{
    AnimationCurve curve = UnitCurve(kWrapClampForever, kWrapClampForever);
    // No finite time is at or past +infinity, so the first sample cannot be answered from an empty
    // cache.
    EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
    EXPECT_EQ(curve.GetEvaluationCache().index, 0);

    curve.Evaluate(0.5f);
    EXPECT_EQ(curve.GetEvaluationCache().time, 0.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, 1.0f);

    // The clamped tail: one window from the last key on, a constant.
    curve.Evaluate(1.0f);
    // The last key's own time belongs to the tail, not to the segment before it. The constant term
    // is the last entry of coeff, here the last key's value.
    EXPECT_EQ(curve.GetEvaluationCache().time, 1.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, kInf);
    EXPECT_EQ(curve.GetEvaluationCache().coeff[3], 1.0f);
    // The clamped head: [t − 1000, first).
    curve.Evaluate(-2.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, -1002.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, 0.0f);
    // EvaluateClamp keeps its own cache.
    curve.EvaluateClamp(0.5f);
    EXPECT_EQ(curve.GetEvaluationCache().time, -1002.0f);
    EXPECT_EQ(curve.GetClampCache().time, 0.0f);

    // Repeat: the window covers this repetition of the segment.
    curve.SetPostInfinity(kWrapLoop);
    // Setting a mode empties the cache; a clamped window kept from before could otherwise go on
    // answering for times that now repeat.
    EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
    curve.Evaluate(2.25f);
    // 2.25 wraps to 0.25, and the window is the segment 0 to 1 moved on by two periods.
    EXPECT_EQ(curve.GetEvaluationCache().time, 2.0f);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, 3.0f);

    // Ping-pong evaluates without the cache and leaves it as it was.
    curve.SetPostInfinity(kWrapPingPong);
    curve.Evaluate(0.25f);
    // A copy, so the next sample cannot alter what it is compared with. It holds the window filled
    // by the sample at 0.25.
    const CurveCache<float> before = curve.GetEvaluationCache();
    EXPECT_NEAR(curve.Evaluate(1.25f), SmoothStep(0.75f), kTolerance);
    EXPECT_EQ(curve.GetEvaluationCache().time, before.time);
    EXPECT_EQ(curve.GetEvaluationCache().timeEnd, before.timeEnd);
    EXPECT_EQ(curve.GetEvaluationCache().index, before.index);
}

// The index in a cache is only a starting point for the search; the result must depend on the time
// alone. From the last key on, lhs equals rhs, so there is no segment with a width.
TEST(AnimationCurve, SegmentSearchFindsTheSegmentFromAnyHint)
{
    AnimationCurve curve;
    for (int i = 0; i < 6; ++i)
        curve.AddKey({static_cast<float>(i), 0.0f, 0.0f, 0.0f});

    struct Case
    {
        int hint;
        float t;
        int lhs, rhs;
    };
    const Case cases[] = {
        {1, 3.5f, 3, 4},  // three steps forward
        {0, 4.5f, 4, 5},  // past three steps: binary search
        {4, 2.5f, 2, 3},  // backwards
        {-1, 1.0f, 1, 2}, // no hint; a key time starts its segment
        {2, 5.0f, 5, 5},  // the last key
        {3, 9.0f, 5, 5},
        {40, 2.5f, 2, 3},  // a stale hint past the keys
        {3, -1.0f, 0, 1}, // before the first key: the first segment
    };
    for (const Case& c : cases)
    {
        // The hint is planted in a copy, so one case cannot influence the next through the curve's
        // own cache.
        CurveCache<float> cache = curve.GetEvaluationCache();
        cache.index = c.hint;
        // Not an index any case expects, so an output left unwritten fails.
        int lhs = -7, rhs = -7;
        curve.FindIndexForSampling(cache, c.t, lhs, rhs);
        EXPECT_EQ(lhs, c.lhs) << "hint " << c.hint << " t " << c.t;
        EXPECT_EQ(rhs, c.rhs) << "hint " << c.hint << " t " << c.t;
    }
}

TEST(AnimationCurve, PreRepeatTimeRoundedBelowTheFirstKeyStaysInTheKeys)
{
    // With keys at 0.1 and 0.2, single-precision wrapping of the float just below −1.8 lands
    // just below 0.1.
    AnimationCurve curve = MakeCurve({{0.1f, 0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.0f, 0.0f}}, kWrapLoop);
    const float t = std::nextafter(-1.8f, -2.0f);
    // Guards the premise: if the wrapped time fell inside the keys, the checks below would pass
    // without meeting the rounding case.
    ASSERT_LT(curve.WrapTime(t), 0.1f);
    const float value = curve.Evaluate(t);
    // A time just below the first key still has to use the segment of keys 0 and 1. The curve is
    // flat there, so the tiny undershoot stays within 1e-3 of the first value, 0.
    EXPECT_EQ(curve.GetEvaluationCache().index, 0);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    EXPECT_NEAR(curve.EvaluateWithoutCache(t), 0.0f, 1e-3f);
}

TEST(AnimationCurve, SegmentsShorterThanTheMinimumUseTheMinimumWidth)
{
    AnimationCurve curve = MakeCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.00005f, 1.0f, 0.0f, 0.0f}});
    CurveCache<float> cache = curve.GetEvaluationCache();
    curve.CalculateCacheData(cache, 0, 1, 0.0f);
    const double dx = 0.0001;
    // coeff runs from the cubic term down to the constant. With the width raised from 0.00005 to
    // 0.0001 these are −2e12 and 3e8; the real width would give −1.6e13 and 1.2e9. The tolerances
    // allow about one part in ten thousand.
    EXPECT_NEAR(cache.coeff[0], -2.0 / (dx * dx * dx), 2e12 * 1e-4);
    EXPECT_NEAR(cache.coeff[1], 3.0 / (dx * dx), 3e8 * 1e-4);
    EXPECT_EQ(cache.coeff[2], 0.0f);
    EXPECT_EQ(cache.coeff[3], 0.0f);
    EXPECT_EQ(cache.time, 0.0f);
    // Only the divisor is widened; the window still ends at the real time of the right key.
    EXPECT_EQ(cache.timeEnd, 0.00005f);
}

// An infinite slope on either side of a segment, outgoing at the left key or incoming at the
// right, makes it a step. Put through the polynomial, such a slope would give infinity or NaN
// (infinity times 0 at t = 0), so the left value has to come back exactly.
TEST(AnimationCurve, SteppedKeysHoldTheLeftValue)
{
    const Keyframe steppedOut[] = {{0.0f, 2.0f, 0.0f, kInf}, {1.0f, 5.0f, 0.0f, 0.0f}};
    const Keyframe steppedIn[] = {{0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 5.0f, kInf, 0.0f}};
    for (const Keyframe* keys : {steppedOut, steppedIn})
    {
        AnimationCurve curve = MakeCurve({keys[0], keys[1]});
        for (float t : {0.0f, 0.5f, 0.999f})
        {
            EXPECT_EQ(curve.Evaluate(t), 2.0f) << t;
            EXPECT_EQ(curve.EvaluateWithoutCache(t), 2.0f) << t;
            EXPECT_EQ(curve.EvaluateClamp(t), 2.0f) << t;
        }
        // The step ends on the right key itself, not after it.
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    }
}

TEST(AnimationCurve, SteppedVectorComponentsHoldAloneAndQuaternionsWhole)
{
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    AnimationCurveVec3 vectors;
    vectors.AddKey({0.0f, Vector3f(1.0f, 1.0f, 1.0f), zero, Vector3f(kInf, 0.0f, 0.0f)});
    vectors.AddKey({1.0f, Vector3f(3.0f, 3.0f, 3.0f), Vector3f(0.0f, 0.0f, kInf), zero});
    // x is stepped by the left key's outgoing slope and z by the right key's incoming one. y has
    // finite slopes, so it reaches the midpoint (1 + 3) / 2 = 2.
    const Vector3f v = vectors.EvaluateClamp(0.5f);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_NEAR(v.y, 2.0f, kTolerance);
    EXPECT_EQ(v.z, 1.0f);

    const Quaternionf q0(0.0f, 0.0f, 0.0f, 1.0f);
    const Quaternionf q1(0.0f, 1.0f, 0.0f, 0.0f);
    const Quaternionf flat(0.0f, 0.0f, 0.0f, 0.0f);
    AnimationCurveQuat rotations;
    rotations.AddKey({0.0f, q0, flat, Quaternionf(0.0f, kInf, 0.0f, 0.0f)});
    rotations.AddKey({1.0f, q1, flat, flat});
    // Only y has an infinite slope, yet all four components come from q0. Holding y alone would
    // give (0, 0, 0, 0.5), a mix that matches neither key.
    EXPECT_EQ(rotations.EvaluateClamp(0.5f), q0);

    // Without a stepped component the raw (unnormalised) polynomial comes back.
    AnimationCurveQuat smooth;
    smooth.AddKey({0.0f, q0, flat, flat});
    smooth.AddKey({1.0f, q1, flat, flat});
    const Quaternionf half = smooth.EvaluateClamp(0.5f);
    // The result (0, 0.5, 0, 0.5) has a length of about 0.707, so a caller that needs a unit
    // rotation has to normalise it.
    EXPECT_NEAR(half.y, 0.5f, kTolerance);
    EXPECT_NEAR(half.w, 0.5f, kTolerance);
}

// Both helpers correct a result that was computed beforehand: they overwrite what a stepped slope
// affects and leave the rest. The starting values differ from the keys so that either outcome can
// be seen.
TEST(AnimationCurve, HandleSteppedHelpers)
{
    const Keyframe lhs = {0.0f, 2.0f, 0.0f, kInf};
    const Keyframe rhs = {1.0f, 5.0f, 0.0f, 0.0f};
    float value = 4.0f;
    float tangent = 1.0f;
    HandleSteppedCurve(lhs, rhs, value);
    HandleSteppedTangent(lhs, rhs, tangent);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(tangent, kInf);

    const Vector3f zero(0.0f, 0.0f, 0.0f);
    const KeyframeTpl<Vector3f> vl = {0.0f, Vector3f(1.0f, 1.0f, 1.0f), zero, Vector3f(0.0f, kInf, 0.0f)};
    const KeyframeTpl<Vector3f> vr = {1.0f, Vector3f(3.0f, 3.0f, 3.0f), Vector3f(0.0f, 0.0f, kInf), zero};
    Vector3f v(9.0f, 9.0f, 9.0f);
    Vector3f vt(0.5f, 0.5f, 0.5f);
    HandleSteppedCurve(vl, vr, v);
    HandleSteppedTangent(vl, vr, vt);
    // x has finite slopes on both sides and keeps the 9 passed in; y is stepped by the left key
    // and z by the right.
    EXPECT_EQ(v, Vector3f(9.0f, 1.0f, 1.0f));
    EXPECT_EQ(vt, Vector3f(0.5f, kInf, kInf));

    const Quaternionf flat(0.0f, 0.0f, 0.0f, 0.0f);
    const KeyframeTpl<Quaternionf> ql = {0.0f, Quaternionf(1.0f, 2.0f, 3.0f, 4.0f), flat, Quaternionf(0.0f, 0.0f, kInf, 0.0f)};
    const KeyframeTpl<Quaternionf> qr = {1.0f, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), flat, flat};
    Quaternionf q(9.0f, 9.0f, 9.0f, 9.0f);
    Quaternionf qt(0.5f, 0.5f, 0.5f, 0.5f);
    HandleSteppedCurve(ql, qr, q);
    HandleSteppedTangent(ql, qr, qt);
    // For quaternions the helpers differ: one infinite slope replaces the whole value, but only
    // its own component of the tangent.
    EXPECT_EQ(q, Quaternionf(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(qt, Quaternionf(0.5f, 0.5f, kInf, 0.5f));
}

// AddKey returns the index at which the key landed, or -1 for a time already taken. A refused key
// changes nothing: the key at time 2 keeps 20, not 99.
TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesEqualTimes)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({2.0f, 20.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({3.0f, 30.0f, 0.0f, 0.0f}), 2);
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f}), 1);
    EXPECT_EQ(curve.AddKey({2.0f, 99.0f, 0.0f, 0.0f}), -1);
    // A key of the curve itself, passed while the array grows.
    EXPECT_EQ(curve.AddKey(curve.GetKey(3)), -1);
    ASSERT_EQ(curve.GetKeyCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(curve.GetKey(i).time, static_cast<float>(i));
        EXPECT_EQ(curve.GetKey(i).value, 10.0f * i);
    }

    // Fills the cache with the segment 1 to 2, which gives 15 here. The new key splits that
    // segment, so without an emptied cache the next sample would still return 15.
    curve.Evaluate(1.5f);
    curve.AddKey({1.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
    EXPECT_EQ(curve.Evaluate(1.5f), 0.0f);
}

TEST(AnimationCurve, FindIndexAndGetRange)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.FindIndex(0.0f), -1);
    // The empty range is reversed, so merging it with another range by minimum and maximum leaves
    // the other unchanged.
    EXPECT_EQ(empty.GetRange().first, kInf);
    EXPECT_EQ(empty.GetRange().second, -kInf);

    AnimationCurve curve = MakeCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}});
    EXPECT_EQ(curve.GetRange().first, 0.0f);
    EXPECT_EQ(curve.GetRange().second, 3.0f);
    // The time must lie strictly between the first and last key. An inner key time belongs to the
    // segment that ends there (1.0 gives 0), whereas FindIndexForSampling lets it start the next
    // one.
    const struct
    {
        float t;
        int index;
    } cases[] = {{0.0f, -1}, {3.0f, -1}, {-1.0f, -1}, {0.5f, 0}, {1.0f, 0}, {1.5f, 1}, {2.5f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(curve.FindIndex(c.t), c.index) << c.t;
}

TEST(AnimationCurve, WrapModeSettersConvertTheEngineValue)
{
    // Stored values are 0 for ping-pong, 1 for repeat and 2 for clamp. Values outside the known
    // modes, such as 3 and −1, fall back to clamp.
    const struct
    {
        int wrapMode;
        int stored;
    } cases[] = {{0, 2}, {1, 2}, {2, 1}, {4, 0}, {8, 2}, {3, 2}, {-1, 2}};
    for (const auto& c : cases)
    {
        AnimationCurve curve = UnitCurve();
        // Fills the cache, so that the infinite start checked below shows the setter emptied it.
        curve.Evaluate(0.5f);
        curve.SetPreInfinity(c.wrapMode);
        EXPECT_EQ(curve.GetPreInfinityInternal(), c.stored) << c.wrapMode;
        EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
        curve.SetPostInfinity(c.wrapMode);
        EXPECT_EQ(curve.GetPostInfinityInternal(), c.stored) << c.wrapMode;
    }
    AnimationCurve fresh;
    EXPECT_EQ(fresh.GetPreInfinityInternal(), 2);
    EXPECT_EQ(fresh.GetPostInfinityInternal(), 2);
}

TEST(AnimationCurve, ScaleTimeAndRemoveKeysEditTheKeys)
{
    AnimationCurve curve = MakeCurve({{0, 0, 0, 1}, {1, 1, 2, 0}, {2, 0, 0, 0}, {3, 5, 0, 0}});
    const float original = curve.Evaluate(0.5f);
    // Doubling the times halves the slopes, 2 to 1 and 1 to 0.5, which keeps the shape: the value
    // once found at 0.5 is now at 1.
    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.GetKey(1).time, 2.0f);
    EXPECT_EQ(curve.GetKey(1).inSlope, 1.0f);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.5f);
    EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
    EXPECT_NEAR(curve.Evaluate(1.0f), original, kTolerance);

    // The range is half open: keys 1 and 2 go, and the key now at time 6 moves down to index 1.
    // The sample above refilled the cache, so the check for an empty one has something to prove.
    curve.RemoveKeys(1, 3);
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_EQ(curve.GetKey(1).time, 6.0f);
    EXPECT_EQ(curve.GetEvaluationCache().time, kInf);
    curve.RemoveKeys(1, 10); // limited to the keys present
    EXPECT_EQ(curve.GetKeyCount(), 1);
}

TEST(AnimationCurve, EmptyOneKeyAndZeroLengthCurves)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateWithoutCache(1.0f), 0.0f);
    EXPECT_EQ(empty.EvaluateClamp(1.0f), 0.0f);
    AnimationCurveVec3 emptyVectors;
    EXPECT_EQ(emptyVectors.EvaluateClamp(1.0f), Vector3f(0.0f, 0.0f, 0.0f));

    // A single key leaves no length to wrap over, so its value is the answer at any of these times
    // in either mode.
    AnimationCurve single = MakeCurve({{1.0f, 4.0f, 0.0f, 0.0f}}, kWrapLoop, kWrapPingPong);
    for (float t : {-5.0f, 1.0f, 9.0f})
    {
        EXPECT_EQ(single.Evaluate(t), 4.0f);
        EXPECT_EQ(single.EvaluateWithoutCache(t), 4.0f);
        EXPECT_EQ(single.EvaluateClamp(t), 4.0f);
    }

    // Keys edited to one time: the wrap has no length to divide by.
    for (int mode : {kWrapLoop, kWrapPingPong})
    {
        AnimationCurve flat = MakeCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}, mode, mode);
        // Editing in place gets past AddKey, which refuses equal times. Both keys hold 1, so the
        // expected value does not depend on which is picked, while a division by the zero length
        // could surface as NaN.
        flat.GetKeys()[1].time = 0.0f;
        flat.InvalidateCache();
        for (float t : {-2.0f, 0.0f, 3.0f})
        {
            EXPECT_EQ(flat.Evaluate(t), 1.0f) << t;
            EXPECT_EQ(flat.EvaluateWithoutCache(t), 1.0f) << t;
            EXPECT_EQ(flat.EvaluateClamp(t), 1.0f) << t;
        }
    }
}
