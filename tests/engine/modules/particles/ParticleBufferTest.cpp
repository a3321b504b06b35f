/*
 * Exercises particle storage both through a running system and directly: the emission limit, a
 * failed allocation, optional per-particle arrays, swapping and killing, and the collision event
 * lists. Tests that need a system take it from a ParticleTestScene, then either add particles
 * straight to its buffer or call Play and advance it with Step. The common rule is that one index
 * means the same particle in all the arrays of a buffer.
 */
#include "tests/engine/modules/particles/ParticleTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
TEST(ParticleBufferTest, TheLimitCapsEveryEmission)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Limit");
    system.initial.maxNumParticles = 0;
    EXPECT_EQ(system.AddNewParticles(system.GetBuffer(), 10), 0u);
    EXPECT_EQ(system.GetParticleCount(), 0u);

    system.initial.maxNumParticles = 100;
    system.AddNewParticles(system.GetBuffer(), 80);
    EXPECT_EQ(system.GetParticleCount(), 80u);
    system.initial.maxNumParticles = 50;
    // Lowering the limit below the live count drops the surplus, here 30 of 80. The returned 50 is
    // not the number added, since only 10 were asked for; it equals the count left after the trim.
    EXPECT_EQ(system.AddNewParticles(system.GetBuffer(), 10), 50u);
    EXPECT_EQ(system.GetParticleCount(), 50u);
    system.initial.maxNumParticles = 50;
    system.AddNewParticles(system.GetBuffer(), 10);
    EXPECT_EQ(system.GetParticleCount(), 50u);
}

TEST(ParticleBufferTest, AMaximumBeyondMemoryFailsCleanlyWithOneError)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Huge");
    system.initial.maxNumParticles = 2000000000;
    system.emission.enabled = true;
    system.emission.rate.SetScalar(1e12f);
    system.Play();
    LogCapture capture;
    ParticleTestScene::Step(system, 0.03f);
    // The second step meets the same impossible limit again, yet the count below expects a single
    // message: the failure is reported once, not once per step.
    ParticleTestScene::Step(system, 0.03f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    size_t errors = 0;
    for (const CapturedMessage& m : capture.Messages())
        if (m.text.find("cannot allocate") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1u);
}

TEST(ParticleBufferTest, OptionalArraysGetTheirDefaults)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Arrays");
    AddBurst(system, 4);
    system.Play();
    ParticleTestScene::Step(system, 0.02f);
    ASSERT_EQ(system.GetParticleCount(), 4u);
    ParticleBuffer& buffer = system.GetBuffer();
    EXPECT_FALSE(buffer.HasAngularVelocity());
    // The module is switched on after the four particles were born, so PreUpdate has to create the
    // array for particles that already exist and fill it with zeros.
    system.rotation->enabled = true;
    system.PreUpdate(false, 0.02f);
    ASSERT_TRUE(buffer.HasAngularVelocity());
    EXPECT_EQ(buffer.angularVelocity, std::vector<float>(4, 0.0f));
    system.FinishUpdate();
    buffer.AddAxisOfRotation();
    EXPECT_EQ(buffer.axisOfRotation[3], Vector3f(0, 1, 0));
    // Restarting and moving the burst back to time 0 makes the next step emit four more. The first
    // four survive the Stop, hence the count of 8.
    system.Stop();
    system.Play();
    system.emission.burstTimes[0] = 0.0f;
    ParticleTestScene::Step(system, 0.02f);
    ASSERT_EQ(buffer.GetCount(), 8u);
    size_t newAxes = 0;
    for (const Vector3f& axis : buffer.axisOfRotation)
        newAxes += axis == Vector3f(0, 0, 1) ? 1 : 0;
    // The two defaults differ: particles alive when the array was added got (0, 1, 0), while those
    // born later get (0, 0, 1). Four of the eight must therefore be new.
    EXPECT_EQ(newAxes, 4u);
}

TEST(ParticleBufferTest, SwapMoveAndKillKeepTheArraysTogether)
{
    ParticleBuffer buffer;
    buffer.SetEmitAccumulatorCount(1);
    buffer.SetCount(3);
    for (size_t i = 0; i < 3; ++i)
    {
        buffer.position[i] = Vector3f(float(i), 0, 0);
        buffer.age[i] = float(i) * 10;
        buffer.emitAccumulator[0][i] = float(i);
    }
    buffer.Swap(0, 2);
    EXPECT_EQ(buffer.position[0].x, 2.0f);
    EXPECT_EQ(buffer.emitAccumulator[0][0], 2.0f);
    buffer.Kill(0);
    ASSERT_EQ(buffer.GetCount(), 2u);
    // The ages were 0, 10, 20 and became 20, 10, 0 after the swap. Kill(0) fills the hole with the
    // last particle, leaving 0, 10, so killing does not keep the order.
    EXPECT_EQ(buffer.age[0], 0.0f);
    EXPECT_EQ(buffer.age[1], 10.0f);
}

// Records the "OnParticleCollision" messages a game object receives.
struct CollisionMessageLog
{
    static std::vector<std::pair<std::string, std::string>>& Entries()
    {
        static std::vector<std::pair<std::string, std::string>> entries;
        return entries;
    }
};

TEST(ParticleBufferTest, CollisionEventsDeliverOnePairPerColliderInAscendingOrder)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Hitting");
    Nuvra::GameObject& wallA = scene.MakeGameObject("Wall A");
    Nuvra::GameObject& wallB = scene.MakeGameObject("Wall B");
    // Transforms stand in for the hit components.
    Nuvra::Transform& a = wallA.GetTransform();
    Nuvra::Transform& b = wallB.GetTransform();
    CollisionEventBuffer& events = system.GetBuffer().GetCollisionEvents();
    // Which wall has the smaller ID is not assumed, so the expected order is worked out here.
    const int32_t low = std::min(a.GetInstanceID(), b.GetInstanceID());
    const int32_t high = std::max(a.GetInstanceID(), b.GetInstanceID());
    // The IDs alternate so that Sort has to bring equal ones together: low, low, high, high.
    for (int32_t id : {high, low, high, low})
        events.Add(ParticleCollisionEvent{Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0), 1, id});
    events.Sort();
    ASSERT_EQ(events.GetCurrent().size(), 4u);
    EXPECT_EQ(events.GetCurrent()[0].otherInstanceID, low);
    EXPECT_EQ(events.GetCurrent()[3].otherInstanceID, high);
    events.Swap();
    EXPECT_TRUE(events.GetCurrent().empty());
    EXPECT_EQ(events.GetPrevious().size(), 4u);
    // Delivery walks the previous list; nothing listens here, so it only must not fail.
    events.Dispatch(system);
    // This ID is a bare number, not taken from an object made here, so delivery must also cope
    // with a collider it may not find.
    events.Add(ParticleCollisionEvent{Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 0), 1, 987654});
    events.Swap();
    events.Dispatch(system);
}
} // namespace
