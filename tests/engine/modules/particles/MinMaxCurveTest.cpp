/*
 * Checks how particle values are worked out over a particle's life: curves and colours mixed by a
 * random weight, their precomputed forms, the cubic solver and the seeded random draw. The curve
 * tests fill an AnimationCurve, pick a mode on MinMaxCurve, then compare the result with the
 * source curve or with a number worked out by hand. Where both are set, the keys go in before
 * SetMode, and IsOptimized is read after it.
 */
#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Replaces the whole key list in the order given, without sorting, so callers pass ascending
// times. The cache is dropped last because the keys were edited in place through GetKeys.
void SetKeys(AnimationCurve& curve, std::initializer_list<Keyframe> keys)
{
    curve.GetKeys().Clear();
    for (const Keyframe& key : keys)
        curve.GetKeys().PushBack(key);
    curve.InvalidateCache();
}

TEST(MinMaxCurveTest, EvaluatesEachModeAsTheRulesSay)
{
    MinMaxCurve flat;
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f, 0.7f), 1.0f);
    EXPECT_EQ(flat.GetRange(), std::make_pair(1.0f, 1.0f));
    flat.SetMode(MinMaxCurve::kCurve);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f, 0.7f), 1.0f);

    // Two constants 0.25 and 1 under scalar 2.
    MinMaxCurve constants;
    SetKeys(constants.GetMinCurve(), {{0, 0.25f, 0, 0}, {1, 0.25f, 0, 0}});
    constants.SetScalar(2.0f);
    constants.SetMode(MinMaxCurve::kTwoConstants);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.5f, 0.5f), 1.25f);

    // Random between a rising and a flat curve: the weight mixes them.
    MinMaxCurve random;
    SetLinearCurve(random.GetMaxCurve(), 0.0f, 4.0f);
    SetFlatCurve(random.GetMinCurve(), 2.0f);
    random.SetMode(MinMaxCurve::kTwoCurves);
    EXPECT_TRUE(random.IsOptimized());
    EXPECT_NEAR(random.Evaluate(0.5f, 1.0f), 2.0f, 1e-5f);
    // At time 1 the rising curve gives 4 and the flat one 2, so a weight of 0.25 yields 1 + 1.5 =
    // 2.5.
    EXPECT_NEAR(random.Evaluate(1.0f, 0.25f), 0.25f * 4.0f + 0.75f * 2.0f, 1e-5f);
    EXPECT_NEAR(random.GetRange().first, 0.0f, 1e-6f);
    EXPECT_NEAR(random.GetRange().second, 4.0f, 1e-6f);
}

TEST(MinMaxCurveTest, PolynomialFormOnlyForCurvesSpanningZeroToOneWithAtMostThreeKeys)
{
    MinMaxCurve three;
    SetKeys(three.GetMaxCurve(), {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    three.SetMode(MinMaxCurve::kCurve);
    ASSERT_TRUE(three.IsOptimized());
    EXPECT_FLOAT_EQ(three.GetMaxPoly().split, 0.5f);
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f})
        EXPECT_NEAR(three.Evaluate(t, 1.0f), three.GetMaxCurve().Evaluate(t), 1e-5f) << t;

    MinMaxCurve late;
    // Two keys are few enough, but the first lies at 0.1, which alone rules out the polynomial
    // form. Evaluation must still agree with the source curve.
    SetKeys(late.GetMaxCurve(), {{0.1f, 0, 0, 0}, {1, 1, 0, 0}});
    late.SetMode(MinMaxCurve::kCurve);
    EXPECT_FALSE(late.IsOptimized());
    EXPECT_NEAR(late.Evaluate(0.55f, 1.0f), late.GetMaxCurve().Evaluate(0.55f), 1e-6f);

    // More keys than the polynomial takes: the general evaluation.
    MinMaxCurve many;
    SetKeys(many.GetMaxCurve(), {{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 0, 0}});
    many.SetMode(MinMaxCurve::kCurve);
    EXPECT_FALSE(many.IsOptimized());
    EXPECT_NEAR(many.Evaluate(0.25f, 1.0f), 1.0f, 1e-6f);

    // A stepped pair holds the first key's value.
    MinMaxCurve stepped;
    // The infinite outgoing slope makes the step: at 0.8 the value is still 3, with no blend
    // towards 7.
    SetKeys(stepped.GetMaxCurve(), {{0, 3, 0, INFINITY}, {1, 7, 0, 0}});
    stepped.SetMode(MinMaxCurve::kCurve);
    ASSERT_TRUE(stepped.IsOptimized());
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.8f, 1.0f), 3.0f);
}

TEST(MinMaxCurveTest, SegmentedFormAndIntegrals)
{
    AnimationCurve nine;
    nine.GetKeys().Clear();
    for (int i = 0; i < 9; ++i)
        nine.GetKeys().PushBack(Keyframe{float(i) / 8.0f, float(i), 0, 0});
    EXPECT_TRUE(FitsSegmented(nine));
    AnimationCurve inner;
    inner.GetKeys().Clear();
    // Again nine keys, now from 0.1 to 0.9. The eight gaps between them plus a constant lead
    // before 0.1 are more than the form holds.
    for (int i = 0; i < 9; ++i)
        inner.GetKeys().PushBack(Keyframe{0.1f + 0.1f * float(i), float(i), 0, 0});
    EXPECT_FALSE(FitsSegmented(inner));

    // A leading constant segment before the first key at 0.2.
    AnimationCurve leading;
    SetKeys(leading, {{0.2f, 5, 0, 0}, {1, 5, 0, 0}});
    SegmentedPolynomialCurve segmented;
    segmented.Build(leading, 1.0f);
    EXPECT_EQ(segmented.count, 2);
    EXPECT_FLOAT_EQ(segmented.endTimes[0], 0.2f);
    EXPECT_NEAR(segmented.Integral(1.0f), 5.0f, 1e-5f);

    for (float v : {3.0f, -2.0f})
    {
        MinMaxCurve constant;
        constant.SetScalar(v);
        EXPECT_NEAR(constant.IntegralMixed(0.6f, 1.0f, false), v * 0.6f, 1e-6f);
        // The flag selects the double integral, v * t * t / 2: at time 0.6 that is 0.54 for 3 and
        // -0.36 for -2.
        EXPECT_NEAR(constant.IntegralMixed(0.6f, 1.0f, true), v * 0.36f / 2.0f, 1e-6f);
        const std::pair<float, float> extremes = constant.IntegralExtremes();
        // The integral is 0 at time zero, so 0 is one of the extremes: (0, 3) for 3 and (-2, 0)
        // for -2.
        EXPECT_FLOAT_EQ(extremes.first, std::min(v, 0.0f));
        EXPECT_FLOAT_EQ(extremes.second, std::max(v, 0.0f));
        // The same through the polynomial and the segmented forms of a flat curve.
        MinMaxCurve curve;
        SetFlatCurve(curve.GetMaxCurve(), v);
        curve.SetMode(MinMaxCurve::kCurve);
        EXPECT_NEAR(curve.IntegralMixed(0.6f, 1.0f, true), v * 0.18f, 1e-5f);
        SegmentedPolynomialCurve flat;
        flat.Build(curve.GetMaxCurve(), 1.0f);
        EXPECT_NEAR(flat.DoubleIntegral(0.6f), v * 0.18f, 1e-5f);
    }
}

TEST(MinMaxCurveTest, CubicSolverFindsRealRoots)
{
    struct Case
    {
        float a, b, c, d;
        std::vector<float> roots;
    };
    // One case per degree, reached by zero leading coefficients: (x-1)(x-2)(x-3), then 2x*x - 8,
    // then 3x - 6, then a constant without roots. The last, x*x + 1, has no real root.
    const Case cases[] = {
        {1, -6, 11, -6, {1, 2, 3}},
        {0, 2, 0, -8, {-2, 2}},
        {0, 0, 3, -6, {2}},
        {0, 0, 0, 1, {}},
        {0, 1, 0, 1, {}},
    };
    for (const Case& c : cases)
    {
        float roots[3];
        const int n = SolveCubic(c.a, c.b, c.c, c.d, roots);
        ASSERT_EQ(size_t(n), c.roots.size()) << c.a << " " << c.b << " " << c.c << " " << c.d;
        std::vector<float> found(roots, roots + n);
        // Sorted first, so the solver is free to return its roots in any order.
        std::sort(found.begin(), found.end());
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], c.roots[i], 1e-3f);
    }
}

TEST(MinMaxGradientTest, ColoursGradientsAndPackedArithmetic)
{
    MinMaxGradient two;
    two.minMaxState = MinMaxGradient::kTwoColors;
    two.minColor = 0x40102030u;
    two.maxColor = 0xF0E0D0C0u;
    EXPECT_EQ(two.Evaluate(0, 0), two.minColor);
    const uint32_t high = two.Evaluate(0, 255);
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int got = int((high >> shift) & 0xFF), want = int((two.maxColor >> shift) & 0xFF);
        // Compared byte by byte: at the full weight of 255 a channel may land one below the
        // maximum colour but not above it.
        EXPECT_LE(want - got, 1);
        EXPECT_GE(want - got, 0);
    }

    // White to black over the life: half brightness at the middle, both from the key lists and
    // from the baked form.
    MinMaxGradient fade;
    fade.minMaxState = MinMaxGradient::kGradient;
    fade.maxGradient.m_Keys[1] = ColorRGBA32(0, 0, 0, 255);
    const uint32_t middle = fade.Evaluate(NormalizedTimeTo16(0.5f), 0);
    EXPECT_NEAR(int(middle & 0xFF), 127, 1);
    EXPECT_EQ(middle >> 24, 255u);
    BakedGradient maxBaked, minBaked;
    fade.BuildOptimized(maxBaked, minBaked);
    EXPECT_NEAR(int(fade.EvaluateOptimized(maxBaked, minBaked, NormalizedTimeTo16(0.5f), 0) & 0xFF), 127, 1);
    // A zeroed baked gradient evaluates to opaque white, which leaves a colour unchanged when
    // multiplied in.
    BakedGradient empty{};
    EXPECT_EQ(EvaluateBakedGradient(empty, 100), 0xFFFFFFFFu);

    EXPECT_EQ(MultiplyPackedColor32(0x80402010u, 0xFFFFFFFFu), 0x80402010u);
    // Each byte is scaled on its own: 0xFF keeps the top byte at 0x80, while the zero bytes clear
    // the other three.
    EXPECT_EQ(MultiplyPackedColor32(0x80402010u, 0xFF000000u), 0x80000000u);
    EXPECT_EQ(NormalizedTimeTo16(-1.0f), 0u);
    EXPECT_EQ(NormalizedTimeTo16(2.0f), 65535u);
}

TEST(ParticleRandomTest, MatchesTheFirstDrawOfASeededGenerator)
{
    ModuleRandom fresh;
    EXPECT_EQ(fresh.w, 1900727103u);
    EXPECT_EQ(fresh.z, 1812433254u);
    for (uint32_t seed : {0u, 1u, 4920u, 0xDEADBEEFu})
        for (uint32_t offset : {ParticleSalt::kStartSpeed, ParticleSalt::kColor, 0u})
        {
            ModuleRandom random(seed + offset);
            // Exact equality is intended: the shortcut must give the same float as the first draw
            // of a generator seeded with the sum, which wraps as unsigned arithmetic.
            EXPECT_EQ(ParticleRandom(seed, offset), random.GetFloat());
        }
    // The largest 23-bit integer times this factor rounds to exactly 1, so a draw scaled this way
    // can reach 1 itself.
    EXPECT_EQ(float(0x7FFFFF) * 1.1920930e-7f, 1.0f);
}
} // namespace
