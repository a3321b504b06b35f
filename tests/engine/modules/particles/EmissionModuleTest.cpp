#include "engine/modules/particles/EmissionModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(EmissionModuleTest, RateOverTimeCarriesTheFraction)
{
    EmissionModule emission;
    emission.rate.SetScalar(10.0f);
    EmissionAccumulator accumulator;
    std::vector<uint32_t> counts;
    float t = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        counts.push_back(emission.Update(accumulator, Vector3f(0, 0, 0), t, t + 0.03f, 0.03f, 5.0f).total);
        t += 0.03f;
        EXPECT_NEAR(accumulator.spacing, 1.0f / 0.3f, 1e-3f);
    }
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 0, 0, 1}));
    EXPECT_NEAR(accumulator.carry, 0.2f, 1e-5f);
    uint32_t total = 1;
    while (t < 1.0f - 1e-4f)
    {
        total += emission.Update(accumulator, Vector3f(0, 0, 0), t, t + 0.03f, 0.03f, 5.0f).total;
        t += 0.03f;
    }
    EXPECT_NEAR(double(total), 10.0, 1.0);
}

TEST(EmissionModuleTest, BurstsFireInHalfOpenWindowsAndAcrossTheLoopWrap)
{
    EmissionModule emission;
    emission.rate.SetScalar(0.0f);
    emission.m_BurstCount = 2;
    emission.burstTimes[0] = 0.0f;
    emission.burstCounts[0] = 30;
    emission.burstTimes[1] = 2.0f;
    emission.burstCounts[1] = 5;
    struct Case
    {
        float t0, t1;
        uint32_t total;
    };
    const Case cases[] = {
        {0.0f, 0.03f, 30},  // the first window holds time 0
        {4.98f, 0.01f, 30}, // the wrapped window reaches time 0 of the next loop
        {1.97f, 2.0f, 0},   // a burst at the window's end fires in the next window
        {2.0f, 2.03f, 5},
        {0.5f, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        EmissionAccumulator accumulator;
        EXPECT_EQ(emission.Update(accumulator, Vector3f(0, 0, 0), c.t0, c.t1, 0.03f, 5.0f).total, c.total)
            << c.t0 << " .. " << c.t1;
    }
}

TEST(EmissionModuleTest, DistanceRandomRatesAndDeathWindows)
{
    EmissionModule emission;
    emission.rate.SetScalar(10.0f);
    emission.m_Type = 1;
    EmissionAccumulator resting;
    EXPECT_EQ(emission.Update(resting, Vector3f(0, 0, 0), 0, 1, 1, 5).total, 0u);
    EmissionAccumulator moving;
    EXPECT_EQ(emission.Update(moving, Vector3f(3, 4, 0), 0, 1, 1, 5).total, 50u);

    // Two curves: the maximum side's rate.
    EmissionModule random;
    SetFlatCurve(random.rate.GetMaxCurve(), 20.0f);
    SetFlatCurve(random.rate.GetMinCurve(), 0.0f);
    random.rate.SetMode(MinMaxCurve::kTwoCurves);
    EmissionAccumulator accumulator;
    EXPECT_EQ(random.Update(accumulator, Vector3f(0, 0, 0), 0, 1, 1, 5).total, 20u);

    // A death window of 1e-4 with a fresh accumulator: rate 100 gives no continuous particle, a
    // burst at 0 fires.
    EmissionModule death;
    death.rate.SetScalar(100.0f);
    death.m_BurstCount = 1;
    death.burstCounts[0] = 3;
    EmissionAccumulator fresh;
    const EmissionCounts counts = death.Update(fresh, Vector3f(0, 0, 0), 0, 1e-4f, 1e-4f, 1);
    EXPECT_EQ(counts.continuous, 0u);
    EXPECT_EQ(counts.total, 3u);

    // Stored negative values.
    EmissionModule stored;
    stored.rate.SetScalar(-5.0f);
    stored.m_BurstCount = 1;
    stored.burstTimes[0] = -2.0f;
    stored.Validate();
    EXPECT_FLOAT_EQ(stored.rate.GetScalar(), 0.0f);
    EXPECT_FLOAT_EQ(stored.burstTimes[0], 0.0f);

    // An enormous rate is cut to the limit before it is counted.
    EmissionModule huge;
    huge.rate.SetScalar(3e38f);
    EmissionAccumulator big;
    EXPECT_EQ(huge.Update(big, Vector3f(0, 0, 0), 0, 1, 1, 5, 1000.0f).total, 1000u);
}
} // namespace
