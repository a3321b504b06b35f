/*
 * Checks how a particle system spends time: how a frame is divided into steps, how long waits are
 * caught up, and when emission starts and ends. Most tests advance a system with
 * ParticleTestScene::Step. Those that must set or inspect state in mid-frame call PreUpdate,
 * Update and FinishUpdate themselves, in that order. The fast-forward tests compare two systems
 * built by the same lambda with the same seed, so a difference comes from the path taken and not
 * from the random values. Bounds are tested on the analytic path and from live particles.
 */
#include "tests/engine/modules/particles/ParticleTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{
TEST(ParticleSteppingTest, SubStepsOfAFrame)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Steps");
    struct Case
    {
        float speed, frame;
        uint64_t steps;
        float step;
    };
    // The frame is scaled by the speed and then cut into equal steps. 0.03 s still fits in one
    // step, 0.05 s needs two of 0.025 s, and speed 2 turns 0.05 s into 0.1 s, which needs four.
    // Speed 0 leaves no time to step.
    const Case cases[] = {{1, 0.05f, 2, 0.025f}, {1, 0.03f, 1, 0.03f}, {2, 0.05f, 4, 0.025f}, {0, 0.05f, 0, 0}};
    for (const Case& c : cases)
    {
        system.Stop();
        system.Play();
        system.GetSettings().speed = c.speed;
        // Only the difference is checked, so the test does not depend on whether Stop and Play
        // reset the counter.
        const uint64_t before = system.GetState().stepCount;
        ParticleTestScene::Step(system, c.frame);
        EXPECT_EQ(system.GetState().stepCount - before, c.steps) << c.speed << " " << c.frame;
        // Without a step in this frame, lastStep says nothing about it and is not compared.
        if (c.steps > 0)
        {
            EXPECT_NEAR(system.GetState().lastStep, c.step, 1e-6f);
        }
        // The steps use up the whole frame; no remainder is carried into the next one.
        EXPECT_NEAR(system.GetState().pendingTime, 0.0f, 1e-5f);
    }
}

TEST(ParticleSteppingTest, LongPendingTimesAndTheStartDelay)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Long");
    system.Play();
    system.PreUpdate(false, 0.03f);
    // Set between PreUpdate and Update, so that together with the frame's own 0.03 s exactly 150 s
    // are waiting.
    system.GetState().pendingTime = 150.0f - 0.03f;
    const uint64_t before = system.GetState().stepCount;
    system.Update(system.GetBuffer(), false, false, 0, 0.03f);
    system.FinishUpdate();
    // 50 one-second steps while more than 100 s are pending, then 0.03 s steps.
    const uint64_t steps = system.GetState().stepCount - before;
    // 50 + 3333.3 gives about 3383 steps. The tolerance of 2 covers the fraction and the rounding
    // of a float that is reduced thousands of times.
    EXPECT_NEAR(double(steps), 50.0 + 100.0 / 0.03, 2.0);
    EXPECT_NEAR(system.GetState().lastStep, 0.03f, 1e-6f);

    ParticleSystem& short_ = scene.MakeSystem("Short loop");
    // A long step is no longer than the loop. With a loop of 0.5 s, the 50 s above the limit take
    // 100 steps instead of 50.
    short_.GetSettings().lengthInSec = 0.5f;
    short_.Play();
    short_.PreUpdate(false, 0.03f);
    short_.GetState().pendingTime = 150.0f - 0.03f;
    short_.Update(short_.GetBuffer(), false, false, 0, 0.03f);
    short_.FinishUpdate();
    // The system is new, so its counter is read without subtracting an earlier value.
    EXPECT_NEAR(double(short_.GetState().stepCount), 100.0 + 100.0 / 0.03, 2.0);

    // A start delay of 2 s swallows the first 2 s: nothing emitted or moved.
    ParticleSystem& delayed = scene.MakeSystem("Delayed");
    delayed.GetSettings().startDelay = 2.0f;
    delayed.emission.enabled = true;
    delayed.emission.rate.SetScalar(50.0f);
    delayed.Play();
    // 66 frames of 0.03 s make 1.98 s, just inside the delay. The ten frames further down bring
    // the total to 2.28 s, and the 0.28 s past the delay are ample at 50 particles per second.
    for (int i = 0; i < 66; ++i)
        ParticleTestScene::Step(delayed, 0.03f);
    EXPECT_EQ(delayed.GetParticleCount(), 0u);
    EXPECT_FLOAT_EQ(delayed.GetState().time, 0.0f);
    for (int i = 0; i < 10; ++i)
        ParticleTestScene::Step(delayed, 0.03f);
    EXPECT_GT(delayed.GetParticleCount(), 0u);
}

TEST(ParticleSteppingTest, NonLoopingSystemsStopAtTheirDurationAndDrain)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Once");
    system.GetSettings().looping = false;
    system.GetSettings().lengthInSec = 0.5f;
    // Longer than the 0.01 s between the burst and the end, so a burst that fired would still be
    // alive at the check. A count of 0 therefore means it never fired.
    system.initial.startLifetime.SetScalar(0.2f);
    system.emission.enabled = true;
    system.emission.m_BurstCount = 1;
    system.emission.burstTimes[0] = 0.49f;
    system.emission.burstCounts[0] = 10;
    // With no continuous emission, the burst is the only possible source of particles.
    system.emission.rate.SetScalar(0);
    system.Play();
    for (int i = 0; i < 5; ++i)
        ParticleTestScene::Step(system, 0.1f);
    // The step that reaches the duration emits nothing: the burst at 0.49 never fires.
    EXPECT_EQ(system.GetParticleCount(), 0u);
    // Reaching the duration sets both flags without a call to Stop.
    EXPECT_TRUE(system.GetState().stopEmitting);
    EXPECT_TRUE(system.GetState().needRestart);
}

TEST(ParticleSteppingTest, ContinuousParticlesAreSpreadOverTheStep)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Spread");
    system.initial.startSpeed.SetScalar(10.0f);
    system.emission.enabled = true;
    // 250 particles per second, so one step of 0.02 s emits exactly five. At speed 10 their
    // expected z values are 0, 0.04, 0.08, 0.12 and 0.16.
    system.emission.rate.SetScalar(5.0f / 0.02f);
    system.Play();
    system.PreUpdate(false, 0.02f);
    // The frame is below the 0.03 s limit and stays a single step. With several steps the even
    // spacing would be worked out for each step separately.
    system.Update(system.GetBuffer(), false, false, 0, 0.02f);
    const ParticleBuffer& buffer = system.GetBuffer();
    ASSERT_EQ(buffer.GetCount(), 5u);
    // Particle k was pre-simulated for k / 5 of the step (along +z at speed 10).
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(buffer.position[k].z, 10.0f * (0.02f * float(k) / 5.0f), 1e-5f) << k;
    system.FinishUpdate();
}

TEST(FastForwardTest, SimulateEqualsSteppingAndPrewarmFillsTheLoop)
{
    ParticleTestScene scene;
    auto make = [&](const char* name) -> ParticleSystem& {
        // Both compared systems get the same seed, so they draw the same directions from the
        // shape.
        ParticleSystem& s = scene.MakeSystem(name, 4321);
        s.GetSettings().moveWithTransform = false;
        s.shape.enabled = true;
        s.initial.startLifetime.SetScalar(2.0f);
        s.initial.startSpeed.SetScalar(3.0f);
        s.emission.enabled = true;
        s.emission.rate.SetScalar(6.3f);
        return s;
    };
    ParticleSystem& simulated = make("Simulated");
    ParticleSystem& stepped = make("Stepped");
    simulated.Simulate(true, 1.0f);
    // Simulate leaves the system paused or stopped and outside the manager's list, unlike Play.
    EXPECT_FALSE(simulated.IsPlaying());
    EXPECT_EQ(simulated.GetManagerIndex(), -1);
    stepped.Play();
    // The rest of this block performs by hand, as one frame of 1 s, what Simulate is expected to
    // do.
    stepped.GetState().deferSubEmission = false;
    stepped.PreUpdate(true, 1.0f);
    stepped.Update(stepped.GetBuffer(), true, false, 0, 1.0f);
    stepped.FinishUpdate();
    // Equal counts are required before the loop below indexes both buffers with the same i.
    ASSERT_EQ(simulated.GetParticleCount(), stepped.GetParticleCount());
    ASSERT_GT(simulated.GetParticleCount(), 3u);
    // The fast-forward starts its carry 1e-4 above the stepped system's 0: the same particles,
    // emitted that sliver earlier.
    for (size_t i = 0; i < simulated.GetParticleCount(); ++i)
        EXPECT_TRUE(Near(simulated.GetBuffer().position[i], stepped.GetBuffer().position[i], 1e-4f))
            << i << " " << simulated.GetBuffer().position[i].x << " " << stepped.GetBuffer().position[i].x << " "
            << simulated.GetBuffer().age[i] << " " << stepped.GetBuffer().age[i];

    // Prewarm: the longest life is simulated first, so a restarted looping system starts full.
    ParticleSystem& prewarmed = make("Prewarmed");
    // Must be set before Play, because Play itself does the fast-forward.
    prewarmed.GetSettings().prewarm = true;
    prewarmed.Play();
    EXPECT_FLOAT_EQ(prewarmed.GetState().time, 0.0f);
    EXPECT_TRUE(prewarmed.IsPlaying());
    // At 6.3 particles per second and a life of 2 s, about 12.6 are alive at once.
    EXPECT_NEAR(double(prewarmed.GetParticleCount()), 6.3 * 2.0, 2.0);
    float oldest = 0;
    for (float age : prewarmed.GetBuffer().age)
        oldest = std::max(oldest, age);
    // Age is a percentage of the lifetime. Particles are born about 0.16 s apart, 8 percent of 2
    // s, so the oldest should be past 90; 85 leaves some margin.
    EXPECT_GT(oldest, 85.0f);
}

TEST(FastForwardTest, ProceduralEqualsParticleByParticle)
{
    ParticleTestScene scene;
    auto make = [&](const char* name) -> ParticleSystem& {
        ParticleSystem& s = scene.MakeSystem(name, 777);
        s.shape.enabled = true;
        s.initial.startLifetime.SetScalar(2.0f);
        s.initial.startSpeed.SetScalar(4.0f);
        s.initial.startRotation.SetScalar(0.0f);
        s.emission.enabled = true;
        s.emission.rate.SetScalar(20.0f);
        s.emission.m_BurstCount = 1;
        s.emission.burstCounts[0] = 5;
        // Constant velocity and spin have a simple closed form, so the analytic path can reach the
        // same state without taking the steps.
        s.velocity->enabled = true;
        s.velocity->x.SetScalar(0.5f);
        s.velocity->y.SetScalar(-1.0f);
        s.velocity->z.SetScalar(0.25f);
        s.rotation->enabled = true;
        s.rotation->curve.SetScalar(1.5f);
        return s;
    };
    ParticleSystem& analytic = make("Analytic");
    ParticleSystem& stepped = make("Stepped");
    ASSERT_TRUE(analytic.CanBeProcedural());
    // The flags force one system onto each path; otherwise both might take the same one and the
    // comparison would prove nothing.
    analytic.GetState().supportsProcedural = true;
    stepped.GetState().supportsProcedural = false;
    analytic.Simulate(true, 1.5f);
    stepped.Simulate(true, 1.5f);
    ASSERT_EQ(analytic.GetParticleCount(), stepped.GetParticleCount());
    // The life of 2 s exceeds the 1.5 s simulated, so nothing has died, and the rate alone gives
    // about 30 particles.
    ASSERT_GT(analytic.GetParticleCount(), 20u);
    // The two paths may store particles in a different order, so they are paired by their random
    // seed instead of their index.
    std::map<uint32_t, size_t> bySeed;
    for (size_t i = 0; i < stepped.GetParticleCount(); ++i)
        bySeed[stepped.GetBuffer().randomSeed[i]] = i;
    for (size_t i = 0; i < analytic.GetParticleCount(); ++i)
    {
        auto found = bySeed.find(analytic.GetBuffer().randomSeed[i]);
        ASSERT_NE(found, bySeed.end());
        const size_t j = found->second;
        EXPECT_TRUE(Near(analytic.GetBuffer().position[i], stepped.GetBuffer().position[j], 1e-4f)) << i;
        EXPECT_NEAR(analytic.GetBuffer().rotation[i], stepped.GetBuffer().rotation[j], 1e-4f);
        EXPECT_NEAR(analytic.GetBuffer().age[i], stepped.GetBuffer().age[j], 1e-3f);
    }
}

TEST(FastForwardTest, ACulledProceduralSystemCatchesUpWhenVisible)
{
    ParticleTestScene scene;
    auto make = [&](const char* name) -> ParticleSystem& {
        ParticleSystem& s = scene.MakeSystem(name, 31);
        s.initial.startLifetime.SetScalar(1.5f);
        s.initial.startSpeed.SetScalar(2.0f);
        s.emission.enabled = true;
        s.emission.rate.SetScalar(8.0f);
        return s;
    };
    ParticleSystem& culled = make("Culled");
    ParticleSystem& reference = make("Reference");
    culled.Play();
    culled.GetState().supportsProcedural = true;
    ASSERT_TRUE(culled.IsProcedural());
    culled.Cull();
    EXPECT_TRUE(culled.GetState().culled);
    EXPECT_EQ(culled.GetManagerIndex(), -1);
    // Moves the moment of culling 100 s into the past, which stands for 100 s out of sight without
    // waiting for them.
    culled.GetState().cullTime -= 100.0;
    culled.RendererBecameVisible();
    EXPECT_FALSE(culled.GetState().culled);
    EXPECT_TRUE(culled.IsPlaying());

    reference.GetState().supportsProcedural = false;
    reference.Simulate(true, 100.0f);
    // About 8 x 1.5 = 12 particles are alive. One more or less is allowed, as a birth or death may
    // fall on either side of the final moment.
    ASSERT_NEAR(double(culled.GetParticleCount()), double(reference.GetParticleCount()), 1.0);
    std::vector<float> a, b;
    for (const Vector3f& p : culled.GetBuffer().position)
        a.push_back(p.z);
    for (const Vector3f& p : reference.GetBuffer().position)
        b.push_back(p.z);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const size_t n = std::min(a.size(), b.size());
    // The sorted lists are lined up at their far ends, where the oldest particles are. With 12 and
    // 11 entries, n is 11 and the comparison skips the first entry of the longer list, its
    // youngest particle. At speed 2 the tolerance of 0.05 equals 0.025 s of movement.
    for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(a[a.size() - n + i], b[b.size() - n + i], 0.05f) << i;

    // Too large for float precision: the message, and the system is left cleared.
    ParticleSystem& huge = make("Huge");
    huge.GetSettings().lengthInSec = 100000.0f;
    huge.initial.startLifetime.SetScalar(100000.0f);
    // Created before Simulate so that the message is caught.
    LogCapture capture;
    // Near 3e7 neighbouring floats are 2 apart, so a time in seconds can no longer express a
    // normal step.
    huge.Simulate(true, 3e7f);
    bool reported = false;
    for (const CapturedMessage& m : capture.Messages())
        reported = reported || m.text.find("Precision issue while prewarming particle system") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(huge.GetParticleCount(), 0u);
}

TEST(BoundsTest, EmptyAnalyticAndStretchedBounds)
{
    ParticleTestScene scene;
    // Placed away from the origin to show that an empty system gets a zero box, not a point at its
    // position.
    ParticleSystem& empty = scene.MakeSystem("Empty", 1, Vector3f(5, 6, 7));
    empty.UpdateBounds();
    EXPECT_EQ(empty.GetState().boundsMin, Vector3f(0, 0, 0));
    EXPECT_EQ(empty.GetState().boundsMax, Vector3f(0, 0, 0));

    // Analytic: lifetime 2 and speed 5 reach at least 10 along +z plus the size margin.
    ParticleSystem& analytic = scene.MakeSystem("Analytic bounds");
    analytic.initial.startLifetime.SetScalar(2.0f);
    analytic.initial.startSpeed.SetScalar(5.0f);
    analytic.GetState().supportsProcedural = true;
    analytic.GetState().proceduralBlocked = false;
    // The particle moves at speed 1 from the origin, so a box around it alone would not reach 10.
    // Only the analytic box, built from start speed and lifetime, passes the check.
    Spawn(analytic, Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    analytic.UpdateBounds();
    EXPECT_GE(analytic.GetState().boundsMax.z, 10.0f + 0.71f - 1e-4f);

    // Stretched rendering disables the analytic mode and adds each particle's tail.
    ASSERT_NE(analytic.GetRenderer(), nullptr);
    ParticleSystemRenderer& renderer = *analytic.GetRenderer();
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderStretched;
    renderer.m_LengthScale = 2.0f;
    // supportsProcedural and proceduralBlocked have not been changed since they were set above;
    // the render mode alone turns the answer to false.
    EXPECT_FALSE(analytic.IsProcedural());
    // The tail trails the movement: velocity 1 times length scale 2 puts its end at z = -2, and
    // the size margin takes the box to -2.71.
    analytic.GetBuffer().velocity[0] = Vector3f(0, 0, 1);
    analytic.UpdateBounds();
    EXPECT_NEAR(analytic.GetState().boundsMin.z, -2.0f - 0.71f, 1e-4f);
}
} // namespace

namespace
{
TEST(ParticleSteppingTest, UnboundedSpeedsDropThePendingTimeInsteadOfWalkingForever)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Racing");
    system.emission.enabled = true;
    system.emission.rate.SetScalar(5.0f);
    system.Play();
    // 1e9 is finite, but it turns 0.02 s into 2e7 s, which would take millions of steps even at
    // one second each. Coming after NAN on the same system, it also shows that no bad value stays
    // behind.
    for (float speed : {3e38f, INFINITY, NAN, 1e9f})
    {
        system.GetSettings().speed = speed;
        ParticleTestScene::Step(system, 0.02f);
        EXPECT_TRUE(std::isfinite(system.GetState().pendingTime)) << speed;
        // A small remainder may be left, but nearly all of the huge time must be gone after a
        // single frame.
        EXPECT_LT(system.GetState().pendingTime, 1.0f) << speed;
    }
}
} // namespace
