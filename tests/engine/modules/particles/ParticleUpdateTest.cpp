/*
 * Drives whole particle frames through the static entry points and checks how they share work,
 * then tests the wind zone list and its noise function. A frame is PhysicsTestClock::Frame,
 * BeginUpdateAll, optionally SyncJobs, then EndUpdateAll. The tests work on process-wide state:
 * the quality settings manager, the job scheduler, the list of playing systems and the list of
 * wind zones. Each test that replaces or extends one of these puts it back, because later tests
 * read the same state.
 */
#include "tests/engine/modules/particles/ParticleTestSupport.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/modules/terrain/wind/PerlinNoise.h"
#include "engine/core/Objects/QualitySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// The quality level's raycast budget for the duration of a test.
class RaycastBudget
{
public:
    // Needs the class registry to be ready, since it produces its settings object by class ID.
    // Declare it after the ParticleTestScene, whose constructor sets the registry up.
    explicit RaycastBudget(int32_t budget)
    {
        m_Previous = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
        m_Settings = static_cast<Nuvra::QualitySettings*>(
            Nuvra::Object::Produce(Nuvra::QualitySettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
        std::vector<Nuvra::QualitySetting> levels(1);
        levels[0].particleRaycastBudget = budget;
        m_Settings->SetLevels(levels);
        SetManagerInContext(ManagerContext::kQualitySettings, m_Settings);
    }
    ~RaycastBudget()
    {
        // The previous manager goes back before the settings are destroyed, so the context does
        // not point at a dead object in between.
        SetManagerInContext(ManagerContext::kQualitySettings, m_Previous);
        DestroyObjectHighLevel(m_Settings, true);
    }

private:
    Nuvra::Object* m_Previous;
    Nuvra::QualitySettings* m_Settings;
};

// Returns a playing system whose particle count is known exactly: emission is off and the lifetime
// of 1000 seconds outlasts the test. The count matters because it caps the raycasts that a system
// is given.
ParticleSystem& WorldCollider(ParticleTestScene& scene, const char* name, int quality, size_t particles)
{
    ParticleSystem& system = scene.MakeSystem(name);
    system.collision->enabled = true;
    system.collision->type = 1;
    system.collision->quality = quality;
    for (size_t i = 0; i < particles; ++i)
        Spawn(system, Vector3f(0, 10, 0), Vector3f(0, 0, 0), 1000.0f);
    system.Play();
    return system;
}

TEST(ParticleUpdateTest, TheRaycastBudgetIsShared)
{
    ParticleTestScene scene;
    RaycastBudget budget(10);
    ParticleSystem& a = WorldCollider(scene, "A", 1, 2);
    ParticleSystem& b = WorldCollider(scene, "B", 1, 100);
    ParticleSystem& c = WorldCollider(scene, "C", 1, 100);
    ParticleSystem& high = WorldCollider(scene, "High", 0, 7);
    ParticleSystem::DistributeCollisionBudget();
    // A, B and C draw on the budget of 10 and use it up: 2 + 5 + 3. A has only 2 particles and
    // takes no more than that, which leaves 8 for the other two. The quality 0 system gets one
    // raycast for each of its 7 particles, outside the budget.
    EXPECT_EQ(a.collisionBudget, 2u);
    EXPECT_EQ(b.collisionBudget, 5u);
    EXPECT_EQ(c.collisionBudget, 3u);
    EXPECT_EQ(high.collisionBudget, 7u);

    // Quality 2: the countdown starts at 4; the next pass comes in the fifth frame.
    c.collision->quality = 2;
    std::vector<uint32_t> budgets;
    for (int frame = 0; frame < 6; ++frame)
    {
        ParticleSystem::DistributeCollisionBudget();
        budgets.push_back(c.collisionBudget);
    }
    // Index 4 is the fifth frame. The zero at index 5 shows that the countdown starts again after
    // a pass.
    EXPECT_EQ(budgets[0], 0u);
    EXPECT_EQ(budgets[3], 0u);
    EXPECT_GT(budgets[4], 0u);
    EXPECT_EQ(budgets[5], 0u);
}

TEST(ParticleUpdateTest, CollisionSystemsFinishBeforeTheStartHookReturns)
{
    ParticleTestScene scene;
    ParticleSystem& colliding = WorldCollider(scene, "Colliding", 0, 3);
    ParticleSystem& plain = scene.MakeSystem("Plain");
    Spawn(plain, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 1000.0f);
    plain.Play();
    PhysicsTestClock::Frame();
    // Step counts are compared rather than positions, so the test sees whether an update ran even
    // for particles that hardly move.
    const uint64_t collidingBefore = colliding.GetState().stepCount;
    const uint64_t plainBefore = plain.GetState().stepCount;
    ParticleSystem::BeginUpdateAll();
    // Without workers the second group runs only when someone waits for it.
    EXPECT_GT(colliding.GetState().stepCount, collidingBefore);
    // With workers, a job may already have stepped the plain system by now, so the unchanged count
    // can be expected only when there are none.
    if (GetJobScheduler()->GetWorkerCount() == 0)
    {
        EXPECT_EQ(plain.GetState().stepCount, plainBefore);
    }
    ParticleSystem::SyncJobs();
    EXPECT_GT(plain.GetState().stepCount, plainBefore);
    ParticleSystem::EndUpdateAll();

    // A drained system leaves the list at the end of the frame in which its last particle died.
    plain.initial.startLifetime.SetScalar(0.05f);
    // Drops the particle with the 1000 second lifetime, which would keep the stopped system
    // draining. The replacement lives 0.01 seconds and has to die within the next clock frame.
    plain.GetBuffer().SetCount(0);
    Spawn(plain, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.01f);
    plain.Stop();
    PhysicsTestClock::Frame();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::SyncJobs();
    // The particle is dead after SyncJobs, but the system is taken off the list only in
    // EndUpdateAll, on the calling thread.
    EXPECT_TRUE(plain.IsPlaying());
    ParticleSystem::EndUpdateAll();
    EXPECT_FALSE(plain.IsPlaying());
    EXPECT_EQ(plain.GetManagerIndex(), -1);
}

// Several systems through 30 frames of the full update; the particles of all of them.
std::vector<Vector3f> RunFrames(int workers)
{
    // Replaces the process-wide scheduler and leaves the new one in place, so the caller must
    // restore it. The scene lives in an inner block, so its systems are gone before the next call
    // destroys this scheduler.
    DestroyJobScheduler();
    CreateJobScheduler(workers);
    std::vector<Vector3f> positions;
    {
        ParticleTestScene scene;
        std::vector<ParticleSystem*> systems;
        for (int s = 0; s < 6; ++s)
        {
            // Fixed seeds 100 to 105 make both runs draw the same random numbers; seed 0 would
            // take new process seeds on each run.
            ParticleSystem& system = scene.MakeSystem("Worker run", 100 + uint32_t(s), Vector3f(float(s), 0, 0));
            system.shape.enabled = true;
            system.emission.enabled = true;
            system.emission.rate.SetScalar(40.0f + 10.0f * float(s));
            system.force->enabled = true;
            // A new random force between -1 and 1 each frame makes the positions depend on the
            // order of the random draws, so a draw moved by threading would show up.
            system.force->randomizePerFrame = true;
            SetFlatCurve(system.force->x.GetMinCurve(), -1.0f);
            SetFlatCurve(system.force->x.GetMaxCurve(), 1.0f);
            system.force->x.SetMode(MinMaxCurve::kTwoConstants);
            system.initial.gravityModifier = 0.5f;
            // Systems 0, 2 and 4 collide with a plane at y = -1 and the others do not, so a run
            // mixes both kinds. The plane is stored as the instance ID of a transform.
            if (s % 2 == 0)
            {
                system.collision->enabled = true;
                system.collision->type = 0;
                system.collision->planes[0] = scene.MakeGameObject("Floor", Vector3f(0, -1, 0)).GetTransform().GetInstanceID();
            }
            system.Play();
            systems.push_back(&system);
        }
        for (int frame = 0; frame < 30; ++frame)
        {
            PhysicsTestClock::Frame();
            ParticleSystem::BeginUpdateAll();
            ParticleSystem::EndUpdateAll();
        }
        // Positions are joined in creation order and then buffer order, so a changed particle
        // order counts as a difference too.
        for (ParticleSystem* system : systems)
            for (const Vector3f& p : system->GetBuffer().position)
                positions.push_back(p);
    }
    return positions;
}

TEST(ParticleUpdateTest, ResultsDoNotDependOnTheWorkerCount)
{
    const std::vector<Vector3f> one = RunFrames(1);
    const std::vector<Vector3f> four = RunFrames(4);
    // Back to no workers, as the other tests expect. This comes before the assertions because a
    // failing ASSERT leaves the function at once.
    DestroyJobScheduler();
    CreateJobScheduler(0);
    // Guards against a pass on two empty or nearly empty runs. The positions below are compared
    // exactly, without a tolerance.
    ASSERT_GT(one.size(), 100u);
    ASSERT_EQ(one.size(), four.size());
    for (size_t i = 0; i < one.size(); ++i)
        ASSERT_EQ(one[i], four[i]) << i;
}

TEST(WindZoneTest, ListOrderAndTheReachOfSphericalZones)
{
    ParticleTestScene scene;
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // Zones from elsewhere may already be listed, so later counts are relative to this one and the
    // no-wind checks run only on an empty list.
    const int before = CountWindZones();
    if (before == 0)
    {
        EXPECT_EQ(ComputeWindAtBounds(box).x, 0.0f);
        EXPECT_EQ(SumTreeWindZones(box, WindZone::kDirectional), Vector3f(0, 0, 0));
    }
    Nuvra::GameObject& go = scene.MakeGameObject("Sphere", Vector3f(4, 0, 0));
    WindZone& sphere = scene.Add<WindZone>(go);
    sphere.m_Mode = WindZone::kSpherical;
    sphere.m_Radius = 3.0f;
    Vector3f direction;
    float strength;
    // The squared distance to the box (9) equals the squared radius: no reach.
    EXPECT_FALSE(sphere.ComputeTreeWind(box, direction, strength));
    EXPECT_EQ(sphere.ComputeWind(box, 0.0f).x, 0.0f);
    // 3.5 squared is 12.25, more than 9, so the zone now reaches the box. The wind blows away from
    // the centre at x = 4 towards the box, hence the negative x.
    sphere.m_Radius = 3.5f;
    EXPECT_TRUE(sphere.ComputeTreeWind(box, direction, strength));
    EXPECT_LT(direction.x, 0.0f);

    Nuvra::GameObject& other = scene.MakeGameObject("Directional");
    WindZone& directional = scene.Add<WindZone>(other);
    directional.m_WindPulseMagnitude = 0.5f;
    EXPECT_EQ(CountWindZones(), before + 2);
    // At time 0 and a box at the origin the pulse is 1 + 0.999 x magnitude.
    EXPECT_NEAR(directional.ComputeWind(box, 0.0f).z, 1.0f + 0.999f * 0.5f, 1e-5f);
    // Re-enabling moves a zone to the end of the list.
    sphere.RemoveFromManager();
    sphere.AddToManager();
    // The list is circular around its head node, so the node before the head is the last zone.
    WindZoneListNode& head = GetWindZones();
    EXPECT_EQ(head.previous->zone, &sphere);
    sphere.RemoveFromManager();
    directional.RemoveFromManager();
    EXPECT_EQ(CountWindZones(), before);
}

TEST(WindZoneTest, PerlinNoiseIsZeroOnTheLatticeSymmetricAndBounded)
{
    for (float x = -3.0f; x <= 3.0f; x += 1.0f)
        for (float y = -2.0f; y <= 2.0f; y += 1.0f)
            EXPECT_EQ(PerlinNoise2D(x, y), 0.0f) << x << " " << y;
    EXPECT_EQ(PerlinNoise2D(300.0f, 7.0f), 0.0f);
    float lowest = 0.0f, highest = 0.0f, previous = PerlinNoise2D(0.0f, 0.37f);
    for (int i = 1; i <= 4000; ++i)
    {
        // x walks from 0.01 to 40 while y moves between 0.37 and 0.386, dropping back by 0.016
        // every 17 steps. The smoothness limit therefore covers small changes in both coordinates.
        const float x = float(i) * 0.01f, y = 0.37f + float(i % 17) * 0.001f;
        const float value = PerlinNoise2D(x, y);
        EXPECT_EQ(PerlinNoise2D(-x, y), value);
        EXPECT_EQ(PerlinNoise2D(x, -y), value);
        // A smooth field: neighbours 0.01 apart differ little.
        EXPECT_LT(std::fabs(value - previous), 0.1f) << x;
        previous = value;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    // It is not flat: the walk sees both signs.
    EXPECT_LT(lowest, -0.2f);
    EXPECT_GT(highest, 0.2f);
    // Values past the float range of whole numbers or not numbers at all stay harmless.
    EXPECT_EQ(PerlinNoise2D(std::nanf(""), 1.0f), 0.0f);
    EXPECT_TRUE(std::isfinite(PerlinNoise2D(1e30f, 0.5f)));
}
} // namespace
