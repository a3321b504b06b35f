/*
 * Drives the particle modules with small hand-made setups and compares what they leave in the
 * particle buffer or the render arrays with values worked out by hand. A test scene makes the
 * systems, and particles then come from a burst run through Play and Step or are written straight
 * into the buffer by Spawn. Tests that call a module directly set its fields first. Where the
 * module depends on the transform, wind zones, collision planes or sub-emitters, they bracket the
 * call with PreUpdate and FinishUpdate. Many cases reuse one system, so the buffer is emptied
 * before a new particle is read at index 0.
 */
#include "tests/engine/modules/particles/ParticleTestSupport.h"

#include "engine/modules/particles/ParticleModuleUtility.h"
#include "engine/modules/particles/ParticleRenderArrays.h"
#include "tools/physics/PhysicsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;

// Checks where particles start and which way they head for the default cone and a quarter circle,
// then the limits Validate applies and a mesh shape that has no mesh.
TEST(ShapeModuleTest, DefaultConeAndCircleArcPlacements)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Cone", 99);
    EXPECT_EQ(system.shape.type, ShapeModule::kCone);
    EXPECT_FLOAT_EQ(system.shape.radius, 1.0f);
    EXPECT_FLOAT_EQ(system.shape.angle, 25.0f);
    system.shape.enabled = true;
    AddBurst(system, 200);
    system.Play();
    // The step is tiny so that the positions read below are still almost the starting ones. A
    // longer step would carry particles along the cone and break the check that z is near 0.
    ParticleTestScene::Step(system, 1e-4f * 2);
    ParticleBuffer& buffer = system.GetBuffer();
    ASSERT_EQ(buffer.GetCount(), 200u);
    const float sinA = std::sin(25.0f * kPi / 180.0f);
    for (size_t i = 0; i < buffer.GetCount(); ++i)
    {
        const Vector3f& p = buffer.position[i];
        const Vector3f d = Normalize(buffer.velocity[i]);
        EXPECT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-4f);
        EXPECT_NEAR(p.z, 0.0f, 1e-3f);
        // Inside the cone, the more outward the farther from the axis the particle starts.
        EXPECT_GE(d.z, std::cos(25.0f * kPi / 180.0f) - 1e-4f);
        // The expected direction is (sinA * x, sinA * y, cosA) before normalising, and this is its
        // length. At the rim, (1, 0), the length is 1 and d.x is sin 25 = 0.423. At (0.5, 0) the
        // length is about 0.931 and d.x about 0.227. On the axis the particle goes straight along
        // z.
        const float length = std::sqrt(sinA * sinA * (p.x * p.x + p.y * p.y) + std::cos(25.0f * kPi / 180.0f) *
                                                                                   std::cos(25.0f * kPi / 180.0f));
        EXPECT_NEAR(d.x, sinA * p.x / length, 2e-3f);
    }

    ParticleSystem& circle = scene.MakeSystem("Circle", 5);
    circle.shape.enabled = true;
    circle.shape.type = ShapeModule::kCircle;
    // A 90 degree arc starting at +x covers the first quadrant, so neither x nor y may fall below
    // zero.
    circle.shape.arc = 90.0f;
    circle.shape.radius = 2.0f;
    AddBurst(circle, 300);
    circle.Play();
    ParticleTestScene::Step(circle, 2e-4f);
    float nearest = 10, farthest = 0;
    for (const Vector3f& p : circle.GetBuffer().position)
    {
        EXPECT_GE(p.x, -1e-4f);
        EXPECT_GE(p.y, -1e-4f);
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        nearest = std::min(nearest, r);
        farthest = std::max(farthest, r);
        EXPECT_LE(r, 2.0f + 1e-3f);
    }
    // Uniform in distance: both ends of the range are reached.
    EXPECT_LT(nearest, 0.1f);
    // With 300 draws uniform in distance over 0 to 2, about 15 are expected within 0.1 of either
    // end. If the draws were uniform in area instead, less than one would be expected within 0.1
    // of the centre, so the lower check tells the two apart.
    EXPECT_GT(farthest, 1.9f);

    // Stored values out of range.
    ShapeModule stored;
    // Validate pulls each value back to a limit: type 20 becomes 12, angle 120 becomes 90, and
    // radius 0 becomes 0.01, so the radius stays above zero.
    stored.type = 20;
    stored.angle = 120;
    stored.radius = 0;
    stored.Validate();
    EXPECT_EQ(stored.type, 12);
    EXPECT_FLOAT_EQ(stored.angle, 90.0f);
    EXPECT_FLOAT_EQ(stored.radius, 0.01f);

    // A mesh shape without a mesh emits nothing.
    ParticleSystem& mesh = scene.MakeSystem("Mesh shape", 5);
    mesh.shape.enabled = true;
    mesh.shape.type = ShapeModule::kMesh;
    AddBurst(mesh, 10);
    mesh.Play();
    // The burst of 10 is due within this step, so a count of zero shows that the shape held the
    // particles back.
    ParticleTestScene::Step(mesh, 0.02f);
    EXPECT_EQ(mesh.GetParticleCount(), 0u);
}

// Placements by a fixed seed: the module's draws go to the shape's terms in the order the shapes
// take them (a second generator with the same seed replays them).
TEST(ShapeModuleTest, PlacementsByAFixedSeedTakeTheDrawsInOrder)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Shapes", 1234);
    // Set by hand because this test calls Start directly, without Play or PreUpdate.
    system.GetState().emitterScale = Vector3f(1, 1, 1);
    ShapeModule& shape = system.shape;
    // Radius 2, box sides 2, 4 and 6 and length 3 all differ where they meet in one shape, so
    // swapped dimensions would show up in the expected positions.
    shape.radius = 2.0f;
    shape.boxX = 2.0f;
    shape.boxY = 4.0f;
    shape.boxZ = 6.0f;
    shape.length = 3.0f;
    struct Case
    {
        int type;
        bool randomDirection;
    };
    const Case cases[] = {{ShapeModule::kSphere, false},     {ShapeModule::kBox, false},
                          {ShapeModule::kCone, true},        {ShapeModule::kConeVolume, false},
                          {ShapeModule::kCircleEdge, false}, {ShapeModule::kSingleSidedEdge, true}};
    Matrix4x4f identity;
    identity.SetIdentity();
    for (const Case& c : cases)
    {
        shape.type = c.type;
        shape.randomDirection = c.randomDirection;
        // Puts the module's generator back at the start of its sequence for each case. Without
        // this the second shape would go on from where the first one stopped, while r below starts
        // afresh.
        shape.ResetSeed(system.GetSettings());
        // The seed must equal the one given to MakeSystem above, as r has to hand out the same
        // numbers as the module's own generator.
        ModuleRandom r(1234);
        system.GetBuffer().SetCount(0);
        // The particle is spawned with a velocity of length 1, so the velocity after Start can be
        // compared with a unit direction.
        Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 1));
        shape.Start(system.GetState(), system.GetBuffer(), identity, 0);
        // Uniform point on the unit sphere, taking z first and the angle second. Draws of 0.5 and
        // 0.75 give z = 0 and theta = pi / 2, which is (0, 1, 0). Each draw has its own statement
        // because the order decides the result.
        auto unit = [&r] {
            const float z = 1 - 2 * r.GetFloat();
            const float theta = 2 * kPi * (1 - r.GetFloat());
            const float s = std::sqrt(1 - z * z);
            return Vector3f(s * std::cos(theta), s * std::sin(theta), z);
        };
        // Uniform point in the unit disc, taking the angle first and the distance second. The
        // square root spreads points evenly by area: a draw of 0.75 gives rho = 0.5, and a quarter
        // of the area lies inside that.
        auto disc = [&r] {
            const float theta = 2 * kPi * (1 - r.GetFloat());
            const float rho = std::sqrt(1 - r.GetFloat());
            return Vector3f(rho * std::cos(theta), rho * std::sin(theta), 0);
        };
        const float sinA = std::sin(25.0f * kPi / 180.0f), cosA = std::cos(25.0f * kPi / 180.0f);
        Vector3f p, d;
        switch (c.type)
        {
        case ShapeModule::kSphere: {
            // The direction is drawn in a statement of its own, before the distance. In a single
            // product, C++ would not fix which operand draws first.
            const Vector3f v = unit();
            // The cube root spreads points evenly through the volume: a draw of 0.125 gives half
            // the radius, here a distance of 1, and an eighth of the ball lies inside that.
            p = v * (2.0f * std::pow(r.GetFloat(), 0.33333334f));
            d = p;
            break;
        }
        case ShapeModule::kBox: {
            // One draw for each axis, in the order x, y, z; declarators in one declaration are
            // evaluated from left to right. Draws of 0.25 each land at (0.5, 1, 1.5), halfway from
            // the centre to the faces of the 2 x 4 x 6 box.
            const float u1 = r.GetFloat(), u2 = r.GetFloat(), u3 = r.GetFloat();
            p = Vector3f(1 - 2 * u1, 2 * (1 - 2 * u2), 3 * (1 - 2 * u3));
            d = Vector3f(0, 0, 1);
            break;
        }
        case ShapeModule::kCone: {
            // With random direction on, the cone takes two separate discs, four draws in all: the
            // first places the particle and the second tilts it. The direction therefore no longer
            // depends on the starting point.
            p = disc() * 2.0f;
            const Vector3f q = disc();
            d = Vector3f(sinA * q.x, sinA * q.y, cosA);
            break;
        }
        case ShapeModule::kConeVolume: {
            // One disc serves both the place on the base and the tilt, so particles fan outwards.
            // The third draw is the distance along that direction, for example 0.5 * 3 = 1.5.
            const Vector3f q = disc();
            d = Vector3f(sinA * q.x, sinA * q.y, cosA);
            p = q * 2.0f + Normalize(d) * (3.0f * r.GetFloat());
            break;
        }
        case ShapeModule::kCircleEdge: {
            // An edge takes a single draw, for the angle. The distance is always the full radius
            // of 2.
            const float theta = 2 * kPi * (1 - r.GetFloat());
            p = Vector3f(2 * std::cos(theta), 2 * std::sin(theta), 0);
            d = p;
            break;
        }
        default:
            // In the table only the single-sided edge comes here. It is a line along x reaching 2
            // to each side of the centre, so a draw of 0.25 gives x = 1. The position's draw comes
            // before the two for the direction.
            p = Vector3f(2 * (1 - 2 * r.GetFloat()), 0, 0);
            d = unit(); // the general random direction replaces +y
            break;
        }
        EXPECT_TRUE(Near(system.GetBuffer().position[0], p, 1e-4f)) << c.type;
        EXPECT_TRUE(Near(system.GetBuffer().velocity[0], Normalize(d), 1e-4f)) << c.type;
    }
}

// The same curve, 1 along y, is read once in the system's space and once in world space. Turned 90
// degrees about z, local +y points along world -x, while a world curve ignores the turn.
TEST(VelocityModuleTest, LocalAndWorldCurvesInAWorldSystemTurnedAboutZ)
{
    ParticleTestScene scene;
    struct Case
    {
        bool moduleInWorld;
        Vector3f drift;
    };
    const Case cases[] = {{false, Vector3f(-1, 0, 0)}, {true, Vector3f(0, 1, 0)}};
    for (const Case& c : cases)
    {
        ParticleSystem& system = scene.MakeSystem("Velocity");
        // Particles are then simulated in world space, so the positions below are world positions
        // and the system's rotation shows in them.
        system.GetSettings().moveWithTransform = false;
        system.GetTransform().SetRotation(AboutAxis(Vector3f(0, 0, 1), 90.0f));
        system.velocity->enabled = true;
        system.velocity->inWorldSpace = c.moduleInWorld;
        system.velocity->x.SetScalar(0);
        system.velocity->y.SetScalar(1);
        system.velocity->z.SetScalar(0);
        system.Play();
        // Comes after the rotation and the curves are set, so that the update works from them.
        // FinishUpdate at the end of the loop closes it.
        system.PreUpdate(false, 0.02f);
        // The particle starts at rest, so its whole movement comes from the module: speed 1 for
        // 0.5 s is 0.5 along the drift.
        const size_t i = Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        system.UpdateParticles(system.GetBuffer(), 0, 0.5f);
        EXPECT_TRUE(Near(system.GetBuffer().position[i], c.drift * 0.5f, 1e-5f)) << c.moduleInWorld;
        system.FinishUpdate();
    }
}

// Covers the limit on overall speed, a particle at rest, separate limits for each axis, and the
// values Validate corrects.
TEST(ClampVelocityModuleTest, DampensTheExcessAndLimitsAxes)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Clamp");
    ClampVelocityModule& clamp = *system.clampVelocity;
    clamp.enabled = true;
    clamp.magnitude.SetScalar(2.0f);
    struct Case
    {
        float dampen, dt, expectedSpeed;
    };
    // The speed is 10 and the limit 2, so the excess is 8. What is left of it matches (1 - dampen)
    // to the power 30 * dt: with dampen 0.5, a step of 1/30 s keeps half, 2 + 4 = 6, and a step of
    // 1/60 s keeps 0.707, about 7.66. Two short steps thus slow a particle as much as one long
    // one.
    const Case cases[] = {
        {1.0f, 0.02f, 2.0f},
        {0.0f, 0.02f, 10.0f},
        {0.5f, 1.0f / 30.0f, 6.0f},
        {0.5f, 1.0f / 60.0f, 10.0f - 8.0f * (1.0f - std::sqrt(0.5f))},
    };
    for (const Case& c : cases)
    {
        clamp.dampen = c.dampen;
        system.GetBuffer().SetCount(0);
        Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 10, 0));
        clamp.Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 1, c.dt);
        EXPECT_NEAR(Magnitude(system.GetBuffer().velocity[0]), c.expectedSpeed, 1e-4f) << c.dampen << " " << c.dt;
    }
    // At rest: velocity becomes minus the animated velocity.
    clamp.dampen = 1.0f;
    system.GetBuffer().SetCount(0);
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // Zeroed so that the expected velocity is plainly zero.
    system.GetBuffer().animatedVelocity[0] = Vector3f(0, 0, 0);
    clamp.Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 1, 0.02f);
    // A velocity of zero has no direction to scale. The exact comparison would also catch a NaN
    // from dividing by its length.
    EXPECT_EQ(system.GetBuffer().velocity[0], Vector3f(0, 0, 0));

    // Each axis is now limited on its own and keeps its sign: 5 becomes 1, -3 becomes -1 and 0
    // stays. Dampen is still 1 from above, so the whole excess goes in one step.
    clamp.separateAxis = true;
    for (MinMaxCurve* axis : {&clamp.x, &clamp.y, &clamp.z})
        axis->SetScalar(1.0f);
    system.GetBuffer().SetCount(0);
    Spawn(system, Vector3f(0, 0, 0), Vector3f(5, 0, -3));
    clamp.Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 1, 0.02f);
    EXPECT_TRUE(Near(system.GetBuffer().velocity[0], Vector3f(1, 0, -1), 1e-5f));

    // A negative limit is raised to 0, and a dampen above 1 is brought down to 1.
    clamp.magnitude.SetScalar(-3.0f);
    clamp.dampen = 7.0f;
    clamp.Validate();
    EXPECT_FLOAT_EQ(clamp.magnitude.GetScalar(), 0.0f);
    EXPECT_FLOAT_EQ(clamp.dampen, 1.0f);
}

// Compares stepping a force over dt with its closed form over a particle's age, then checks the
// turn from local to world space and the bounds for a whole lifetime.
TEST(ForceModuleTest, StepsProceduralIntegralsAndBounds)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Force");
    system.GetSettings().moveWithTransform = false;
    ForceModule& force = *system.force;
    force.enabled = true;
    force.x.SetScalar(0);
    force.y.SetScalar(-9.81f);
    force.z.SetScalar(0);
    // No PreUpdate is run for this part, as the system has not been turned and the force acts
    // along the axes as given.
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    force.Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 1, 0.02f);
    EXPECT_NEAR(system.GetBuffer().velocity[0].y, -9.81f * 0.02f, 1e-6f);

    // Procedural: lifetime 2 at age 50 gives dv = f t L and dp = f (t L)^2 / 2.
    system.GetBuffer().SetCount(0);
    // The last two arguments are the lifetime in seconds and the age in percent. Half of 2 s is 1
    // s lived, so the velocity gains -9.81 and the position -4.905.
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 2.0f, 50.0f);
    force.IntegrateProcedural(system.GetSettings(), system.GetState(), system.GetBuffer());
    EXPECT_NEAR(system.GetBuffer().velocity[0].y, -9.81f * 0.5f * 2.0f, 1e-4f);
    EXPECT_NEAR(system.GetBuffer().position[0].y, -9.81f * 1.0f / 2.0f, 1e-4f);

    // Local forces in a world system turned 90 degrees about z act along world +y.
    force.x.SetScalar(1);
    force.y.SetScalar(0);
    system.GetTransform().SetRotation(AboutAxis(Vector3f(0, 0, 1), 90.0f));
    // Must follow the turn, so that the force is rotated by the new transform. A force of 1 for 1
    // s then gives speed 1.
    system.PreUpdate(false, 0.02f);
    system.GetBuffer().SetCount(0);
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    force.Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 1, 1.0f);
    EXPECT_TRUE(Near(system.GetBuffer().velocity[0], Vector3f(0, 1, 0), 1e-5f));
    system.FinishUpdate();

    // The bounds move by force times lifetime squared: 1 * 9 = 9 along x and -2 * 9 = -18 along z.
    // A constant force gives both corners the same shift, so a box that starts as a point stays a
    // point.
    ForceModule constant;
    constant.x.SetScalar(1);
    constant.y.SetScalar(0);
    constant.z.SetScalar(-2);
    MinMaxAABB box(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    constant.CalculateProceduralBounds(box, system.GetState(), 3.0f);
    EXPECT_TRUE(Near(box.m_Min, Vector3f(9, 0, -18), 1e-5f));
    EXPECT_TRUE(Near(box.m_Max, Vector3f(9, 0, -18), 1e-5f));
}

// Runs one wind zone through both of its modes, then moves it out of reach. The zones that act on
// a system are gathered for one update at a time, so each change of the zone needs a new
// PreUpdate.
TEST(ExternalForcesModuleTest, DirectionalAndSphericalZones)
{
    ParticleTestScene scene;
    Nuvra::GameObject& zoneObject = scene.MakeGameObject("Wind", Vector3f(0, 0, 0));
    zoneObject.GetTransform().SetRotation(AboutAxis(Vector3f(0, 1, 0), 90.0f));
    WindZone& zone = scene.Add<WindZone>(zoneObject);
    // The rest of the test depends on the zone being registered, so it stops here if it is not.
    ASSERT_TRUE(zone.IsInList());
    zone.m_WindMain = 1.0f;
    // Without a pulse the wind is steady, and the result does not depend on the time at which it
    // is sampled.
    zone.m_WindPulseMagnitude = 0.0f;
    ParticleSystem& system = scene.MakeSystem("Pushed");
    system.GetSettings().moveWithTransform = false;
    system.externalForces->enabled = true;
    system.externalForces->multiplier = 2.0f;
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    system.PreUpdate(false, 0.02f);
    // Strength 1 times multiplier 2 over 0.1 s gives a speed of 0.2.
    system.externalForces->Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 1, 0.1f);
    // Forward of a zone turned 90 degrees about y is +x.
    EXPECT_TRUE(Near(system.GetBuffer().velocity[0], Vector3f(0.2f, 0, 0), 1e-5f));
    system.FinishUpdate();
    // FinishUpdate drops the gathered zones, so none is held over to the next update.
    EXPECT_TRUE(system.GetState().windZones.empty());

    zone.m_Mode = WindZone::kSpherical;
    zone.m_Radius = 4.0f;
    zoneObject.GetTransform().SetPosition(Vector3f(0, 0, 0));
    system.GetBuffer().SetCount(0);
    Spawn(system, Vector3f(2, 0, 0), Vector3f(0, 0, 0));
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // The bounds must take in the new particles before PreUpdate, because a spherical zone that
    // misses the bounds is left out.
    system.UpdateBounds();
    system.PreUpdate(false, 0.02f);
    // The first particle is at distance 2 of radius 4, and 1 - 0.5 * 0.5 = 0.75. Times multiplier
    // 2 over 1 s, that is 1.5 towards the centre. The second particle sits on the centre, where no
    // direction exists, and must stay exactly at zero.
    system.externalForces->Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 2, 1.0f);
    // Half the radius: 0.75 of the strength towards the centre; at the centre nothing.
    EXPECT_TRUE(Near(system.GetBuffer().velocity[0], Vector3f(-0.75f * 2.0f, 0, 0), 1e-5f));
    EXPECT_EQ(system.GetBuffer().velocity[1], Vector3f(0, 0, 0));
    system.FinishUpdate();

    // A sphere outside the bounds has no effect.
    zoneObject.GetTransform().SetPosition(Vector3f(50, 0, 0));
    // The sphere now spans x from 46 to 54, far from the particles at 0 and 2.
    system.PreUpdate(false, 0.02f);
    // Still -1.5 along x from the pass before, so the check below shows that the velocity is left
    // alone, not that it is zero.
    const Vector3f before = system.GetBuffer().velocity[0];
    system.externalForces->Update(system.GetSettings(), system.GetState(), system.GetBuffer(), 0, 2, 1.0f);
    EXPECT_EQ(system.GetBuffer().velocity[0], before);
    system.FinishUpdate();
}

// Uses two particles that differ in both age and speed, so one pair serves the modules driven by
// life and those driven by speed. Each module is switched off before the next is tried, as their
// factors would otherwise combine.
TEST(RenderModulesTest, ColourAndSizeByLifeAndSpeed)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Render data");
    // Particle 0 is halfway through its life and slow, with speed 1. Particle 1 is newly born and
    // fast, with speed 5.
    Spawn(system, Vector3f(0, 0, 0), Vector3f(1, 0, 0), 10.0f, 50.0f);
    Spawn(system, Vector3f(0, 0, 0), Vector3f(5, 0, 0), 10.0f, 0.0f);
    system.GetBuffer().color[0] = system.GetBuffer().color[1] = 0xC0806040u;
    ParticleRenderArrays arrays;
    arrays.Resize(2);

    // A white factor leaves the colours; white to black over the life halves a middle-aged one.
    system.color->enabled = true;
    system.UpdateRenderData(system.GetBuffer(), arrays, 0, 2);
    EXPECT_EQ(arrays.colors[0], 0xC0806040u);
    system.color->gradient.minMaxState = MinMaxGradient::kGradient;
    system.color->gradient.maxGradient.m_Keys[1] = ColorRGBA32(0, 0, 0, 255);
    system.UpdateRenderData(system.GetBuffer(), arrays, 0, 2);
    // 0x40 is 64, so half is 32. One step of rounding either way is allowed.
    EXPECT_NEAR(int(arrays.colors[0] & 0xFF), 0x40 / 2, 1);
    EXPECT_EQ(arrays.colors[1], 0xC0806040u);
    // The modules write to the render arrays and leave the buffer's colour alone. If they changed
    // the buffer, the factor would be applied again on every frame and the particle would go on
    // fading.
    EXPECT_EQ(system.GetBuffer().color[0], 0xC0806040u);
    system.color->enabled = false;

    // By speed over (2, 4): slower than 2 takes the colour at 0, faster than 4 the one at 1.
    system.colorBySpeed->enabled = true;
    system.colorBySpeed->range = Vector2f(2, 4);
    system.colorBySpeed->gradient.minMaxState = MinMaxGradient::kGradient;
    system.colorBySpeed->gradient.maxGradient.m_Keys[1] = ColorRGBA32(0, 0, 0, 255);
    system.UpdateRenderData(system.GetBuffer(), arrays, 0, 2);
    EXPECT_EQ(arrays.colors[0], 0xC0806040u);
    // The mask leaves out the top byte, because the black key has full alpha and does not darken
    // that channel.
    EXPECT_EQ(arrays.colors[1] & 0x00FFFFFFu, 0u);
    system.colorBySpeed->enabled = false;
    // A range with equal ends has no width to measure a speed against, so Validate lowers the
    // start to just below 5.
    system.colorBySpeed->range = Vector2f(5, 5);
    system.colorBySpeed->Validate();
    EXPECT_FLOAT_EQ(system.colorBySpeed->range.x, 4.999f);

    // Sizes: a negative factor draws size 0; a falling curve halves at age 50; by speed over (2, 4).
    system.size->enabled = true;
    // The size of 1 times -2 would be negative, and it is cut off at 0.
    system.size->curve.SetScalar(-2.0f);
    system.UpdateRenderData(system.GetBuffer(), arrays, 0, 2);
    EXPECT_EQ(arrays.sizes[0], 0.0f);
    system.size->curve.SetScalar(1.0f);
    SetLinearCurve(system.size->curve.GetMaxCurve(), 1.0f, 0.0f);
    system.size->curve.SetMode(MinMaxCurve::kCurve);
    system.UpdateRenderData(system.GetBuffer(), arrays, 0, 2);
    EXPECT_NEAR(arrays.sizes[0], 0.5f, 1e-5f);
    // As with the colours, the buffer keeps the particle's own size, and only the arrays get the
    // scaled one.
    EXPECT_EQ(system.GetBuffer().size[0], 1.0f);
    system.size->enabled = false;
    system.sizeBySpeed->enabled = true;
    system.sizeBySpeed->range = Vector2f(2, 4);
    // The curve rises from 1 to 3 across the speed range. Speed 1 lies below the range and takes
    // the first value, and speed 5 lies above it and takes the last.
    SetLinearCurve(system.sizeBySpeed->curve.GetMaxCurve(), 1.0f, 3.0f);
    system.sizeBySpeed->curve.SetMode(MinMaxCurve::kCurve);
    system.UpdateRenderData(system.GetBuffer(), arrays, 0, 2);
    EXPECT_NEAR(arrays.sizes[0], 1.0f, 1e-5f);
    EXPECT_NEAR(arrays.sizes[1], 3.0f, 1e-5f);
    system.sizeBySpeed->enabled = false;

    // Into the arrays from their second entry: particle i fills entry 1 + i, entry 0 is left.
    system.color->enabled = true;
    system.size->enabled = true;
    // Entry 0 gets marker values that no particle here would produce, so a write before the given
    // offset would show. The colour and size modules still hold the gradient and curve set above:
    // particle 0 is halved and particle 1, at age 0, is unchanged.
    arrays.Resize(3);
    arrays.colors[0] = 0x01020304u;
    arrays.sizes[0] = 7.0f;
    system.UpdateRenderData(system.GetBuffer(), arrays, 1, 2);
    EXPECT_EQ(arrays.colors[0], 0x01020304u);
    EXPECT_NEAR(int(arrays.colors[1] & 0xFF), 0x40 / 2, 1);
    EXPECT_EQ(arrays.colors[2], 0xC0806040u);
    EXPECT_EQ(arrays.sizes[0], 7.0f);
    EXPECT_NEAR(arrays.sizes[1], 0.5f, 1e-5f);
    EXPECT_NEAR(arrays.sizes[2], 1.0f, 1e-5f);
}

// Checks a spin of 2 over a step and over a particle's age, then a system whose rotation modules
// are off, and last the speed range's lower limit on its width.
TEST(RotationModuleTest, ConstantStepsProceduralIntegralAndRange)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Rotation");
    system.rotation->enabled = true;
    system.rotation->curve.SetScalar(2.0f);
    system.PreUpdate(false, 0.02f);
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    system.UpdateParticles(system.GetBuffer(), 0, 0.1f);
    // A spin of 2 for 0.1 s turns the particle by 0.2.
    EXPECT_NEAR(system.GetBuffer().rotation[0], 0.2f, 1e-6f);
    system.FinishUpdate();

    system.GetBuffer().SetCount(0);
    // Half of a 4 s life is 2 s, and a spin of 2 over that time gives 4. The closed form needs
    // only the age, not the steps in between.
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 4.0f, 50.0f);
    system.rotation->UpdateProcedural(system.GetBuffer());
    EXPECT_NEAR(system.GetBuffer().rotation[0], 4.0f, 1e-5f);

    // Never enabled: particles keep their start rotations.
    ParticleSystem& still = scene.MakeSystem("Still");
    Spawn(still, Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    still.GetBuffer().rotation[0] = 0.7f;
    still.PreUpdate(false, 0.02f);
    still.UpdateParticles(still.GetBuffer(), 0, 0.1f);
    EXPECT_FLOAT_EQ(still.GetBuffer().rotation[0], 0.7f);
    still.FinishUpdate();

    RotationBySpeedModule bySpeed;
    // The ends are in the wrong order. Validate keeps the start at 3 and raises the end to just
    // above it.
    bySpeed.range = Vector2f(3, 2);
    bySpeed.Validate();
    EXPECT_FLOAT_EQ(bySpeed.range.y, 3.001f);
}

// The module writes one number for each particle, its position in the sheet from 0 up to 1, with
// the rows one after another. The particle is at half its life, so the rising curve reads 0.5.
TEST(UVModuleTest, SheetPositionsAndStoredValues)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Sheet");
    Spawn(system, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 10.0f, 50.0f);
    UVModule& uv = *system.uv;
    uv.tilesX = 4;
    uv.tilesY = 2;
    SetLinearCurve(uv.frameOverTime.GetMaxCurve(), 0.0f, 1.0f);
    uv.frameOverTime.SetMode(MinMaxCurve::kCurve);
    // Starts outside the range of sheet positions, so that a first call which wrote nothing would
    // fail the check.
    float sheet = -1;
    struct Case
    {
        float cycles;
        int type;
        int row;
        bool randomRow;
        float lo, hi;
    };
    // On a 4 x 2 sheet of 8 frames, 0.5 is frame 4, where the second row begins. With two cycles,
    // 0.5 * 2 = 1 wraps round to 0. A single row covers half the sheet, so row 1 must stay between
    // 0.5 and 1.
    const Case cases[] = {
        {1, 0, 0, false, 0.5f, 0.5f}, // the first frame of the second row
        {2, 0, 0, false, 0.0f, 0.0f}, // the animation starts over
        {1, 1, 1, false, 0.5f, 1.0f}, // single row 1 of 2
    };
    for (const Case& c : cases)
    {
        uv.cycles = c.cycles;
        uv.animationType = c.type;
        uv.rowIndex = c.row;
        uv.randomRow = c.randomRow;
        uv.Update(system.GetBuffer(), &sheet, 0, 1);
        EXPECT_GE(sheet, c.lo - 1e-5f);
        EXPECT_LE(sheet, c.hi + 1e-5f);
        if (c.lo < c.hi)
        {
            // The upper end of a row is excluded, because a position equal to it would no longer
            // belong to that row.
            EXPECT_LT(sheet, c.hi);
        }
    }
    // A module with default settings stays on the first frame, whatever the particle's age.
    UVModule constant;
    constant.Update(system.GetBuffer(), &sheet, 0, 1);
    EXPECT_FLOAT_EQ(sheet, 0.0f);

    struct Stored
    {
        float cycles;
        int rowIndex, tilesY;
        float expectedCycles;
        int expectedRow;
    };
    // Cycles lose their fraction but do not fall below 1: 2.7 becomes 2 and 0.5 becomes 1. The row
    // is held within the sheet: 5 of 3 rows becomes the last index, 2, and -1 becomes 0.
    for (const Stored& s : {Stored{2.7f, 5, 3, 2.0f, 2}, Stored{0.5f, -1, 1, 1.0f, 0}})
    {
        UVModule stored;
        stored.cycles = s.cycles;
        stored.rowIndex = s.rowIndex;
        stored.tilesY = s.tilesY;
        stored.Validate();
        EXPECT_FLOAT_EQ(stored.cycles, s.expectedCycles);
        EXPECT_EQ(stored.rowIndex, s.expectedRow);
    }
}

// A floor through the origin facing +y, and a world-space system that collides with it. The scene
// makes both objects, so the fixture only points to them.
class CollisionPlaneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        plane = &scene.MakeGameObject("Floor");
        system = &scene.MakeSystem("Bouncing");
        system->GetSettings().moveWithTransform = false;
        CollisionModule& c = *system->collision;
        c.enabled = true;
        // Type 0 collides with the listed planes, which are given as instance IDs of transforms.
        // The world tests further down use type 1.
        c.type = 0;
        c.planes[0] = plane->GetTransform().GetInstanceID();
        c.particleRadius = 0.01f;
    }
    // One particle just inside the plane's radius moving down and right, through one pass.
    Vector3f Bounce(float bounce, float dampen, size_t& count)
    {
        system->collision->bounce = bounce;
        system->collision->dampen = dampen;
        system->GetBuffer().SetCount(0);
        // At height 0.005 the particle is already within its radius of 0.01, and it moves
        // downwards, so this one pass is sure to register a hit.
        Spawn(*system, Vector3f(0, 0.005f, 0), Vector3f(1, -1, 0));
        system->PreUpdate(false, 0.02f);
        system->collision->Update(*system, system->GetBuffer(), 0, 0.01f);
        system->FinishUpdate();
        // The count tells a killed particle from one that has merely stopped, since the returned
        // velocity is zero in both cases.
        count = system->GetParticleCount();
        return count > 0 ? system->GetBuffer().velocity[0] : Vector3f(0, 0, 0);
    }

    ParticleTestScene scene;
    Nuvra::GameObject* plane = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(CollisionPlaneTest, BounceDampenEnergyLossAndKillSpeed)
{
    struct Case
    {
        float bounce, dampen;
        Vector3f velocity;
    };
    // The incoming velocity is (1, -1, 0). Bounce scales the reversed part along the normal, and
    // dampen then takes its share of the whole velocity.
    const Case cases[] = {
        {1, 0, Vector3f(1, 1, 0)},       // mirrored
        {0, 0, Vector3f(1, 0, 0)},       // slides
        {2, 0, Vector3f(1, 2, 0)},       // the normal speed doubles
        {1, 0.5f, Vector3f(0.5f, 0.5f, 0)}, // half the speed along and across
    };
    for (const Case& c : cases)
    {
        size_t count;
        const Vector3f v = Bounce(c.bounce, c.dampen, count);
        ASSERT_EQ(count, 1u);
        EXPECT_TRUE(Near(v, c.velocity, 1e-5f)) << c.bounce << " " << c.dampen;
    }
    // Plane collisions record no events even with messages on.
    system->collision->collisionMessages = true;
    size_t count;
    Bounce(1, 0, count);
    EXPECT_TRUE(system->GetBuffer().GetCollisionEvents().GetCurrent().empty());

    // Slower than the kill speed after the collision: gone in the same pass.
    system->collision->minKillSpeed = 1.0f;
    // After the bounce with dampen 0.5 the velocity is (0.5, 0.5, 0), a speed of about 0.71 and
    // below the limit of 1. Undamped, it would leave at about 1.41 and survive.
    Bounce(1, 0.5f, count);
    EXPECT_EQ(count, 0u);
    // Sliding along the plane inside its radius is no collision: the slow particle lives on.
    system->GetBuffer().SetCount(0);
    // The speed of 0.5 is also below the kill speed, so its survival shows that the limit applies
    // to particles that have collided, not to slow ones in general.
    Spawn(*system, Vector3f(0, 0.005f, 0), Vector3f(0.5f, 0, 0));
    system->PreUpdate(false, 0.02f);
    system->collision->Update(*system, system->GetBuffer(), 0, 0.01f);
    system->FinishUpdate();
    ASSERT_EQ(system->GetParticleCount(), 1u);
    EXPECT_TRUE(Near(system->GetBuffer().velocity[0], Vector3f(0.5f, 0, 0), 1e-6f));
    // Switched off again, so that below only the loss of life can end the particle.
    system->collision->minKillSpeed = 0.0f;

    // A quarter of the life lost per collision: dead by the fourth.
    system->collision->energyLossOnCollision = 0.25f;
    system->collision->bounce = 1;
    system->collision->dampen = 0;
    system->GetBuffer().SetCount(0);
    // The particle starts at 1 percent of its life and ages by 25 points at each hit: 26, 51, 76,
    // 101. The fourth hit takes it past the end.
    Spawn(*system, Vector3f(0, 0.005f, 0), Vector3f(0, -1, 0), 10.0f, 1.0f);
    int hits = 0;
    system->PreUpdate(false, 0.02f);
    // The count is tested before the particle is touched, because index 0 is gone once the
    // particle has died. The limit of 10 ends the loop even if the particle never dies.
    while (system->GetParticleCount() > 0 && hits < 10)
    {
        // Each pass leaves the particle moving away from the floor, so it is put back and aimed
        // down again for the next hit.
        system->GetBuffer().position[0] = Vector3f(0, 0.005f, 0);
        system->GetBuffer().velocity[0] = Vector3f(0, -1, 0);
        system->collision->Update(*system, system->GetBuffer(), 0, 0.01f);
        ++hits;
    }
    system->FinishUpdate();
    EXPECT_LE(hits, 4);
}

// A world-space system colliding with the world over a 40 x 40 ground box whose top is y = 0.
class CollisionWorldTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The box is 1 high and centred at y = -0.5, which puts its top at 0.
        Nuvra::GameObject& ground = physics.MakeGameObject("Ground", Vector3f(0, -0.5f, 0), nullptr, false);
        physics.Add<BoxCollider>(ground).SetSize(Vector3f(40, 1, 40));
        // The physics scene is stepped once before the particles send any queries to it.
        physics.Step(1);
        system = &scene.MakeSystem("Rain");
        system->GetSettings().moveWithTransform = false;
        CollisionModule& c = *system->collision;
        c.enabled = true;
        c.type = 1;
        c.quality = 0;
        // A bounce of 1 returns a particle with the speed it arrived with.
        c.bounce = 1;
    }

    ParticleTestScene scene;
    PhysicsTestScene physics;
    ParticleSystem* system = nullptr;
};

TEST_F(CollisionWorldTest, ParticlesBounceOffAColliderThroughThePhysicsQueries)
{
    ParticleSystem& system = *this->system;
    system.collision->collisionMessages = true;
    // At speed -5 the particle was 0.1 higher a step of 0.02 s ago, at y = 0.05. Its path over the
    // step therefore crosses the top of the ground.
    Spawn(system, Vector3f(0, -0.05f, 0), Vector3f(0, -5, 0));
    system.PreUpdate(false, 0.02f);
    system.collisionBudget = 1;
    system.collision->Update(system, system.GetBuffer(), 0, 0.02f);
    system.FinishUpdate();
    ASSERT_EQ(system.GetParticleCount(), 1u);
    EXPECT_NEAR(system.GetBuffer().velocity[0].y, 5.0f, 1e-3f);
    // The particle is also moved back above the ground. Left below, it would count as having
    // crossed it.
    EXPECT_GT(system.GetBuffer().position[0].y, 0.0f);
    // Unlike plane collisions, a hit on a collider is recorded when messages are on, and the
    // record names the collider.
    ASSERT_EQ(system.GetBuffer().GetCollisionEvents().GetCurrent().size(), 1u);
    EXPECT_NE(system.GetBuffer().GetCollisionEvents().GetCurrent()[0].colliderInstanceID, 0);
}

// World collision: with quality 0 every particle casts a ray; with quality 1
// only the budget's window does, the others answer from the plane cache by their cell and
// direction, and successive passes move the window on.
TEST_F(CollisionWorldTest, BudgetWindowsAndThePlaneCache)
{
    ParticleSystem& system = *this->system;
    CollisionModule& c = *system.collision;
    // 100 particles that crossed the ground in the last 0.02 s; the last 10 far from the others.
    auto fill = [&] {
        system.GetBuffer().SetCount(0);
        // The group of 90 shares one place at x = 0.1 and the other 10 are at x = 10.1, far enough
        // apart to fall into different cells of the cache. Every path runs from y = 0.05 down to
        // -0.05.
        for (int i = 0; i < 100; ++i)
            Spawn(system, Vector3f(i < 90 ? 0.1f : 10.1f, -0.05f, 0.1f), Vector3f(0, -5, 0));
    };
    // Counts the hits in [from, to). Every particle starts with a downward velocity, so one that
    // moves up must have found the ground.
    auto bounced = [&](size_t from, size_t to) {
        size_t n = 0;
        for (size_t i = from; i < to; ++i)
            n += system.GetBuffer().velocity[i].y > 0.0f ? 1 : 0;
        return n;
    };

    c.quality = 0;
    fill();
    system.PreUpdate(false, 0.02f);
    system.GetState().collisionBudget = 1000;
    c.Update(system, system.GetBuffer(), 0, 0.02f);
    system.FinishUpdate();
    // One ray for each of the 100 particles comes off the budget of 1000.
    EXPECT_EQ(system.GetState().collisionBudget, 900u);
    EXPECT_EQ(bounced(0, 100), 100u);

    // Quality 1, budget 10: rays for [0, 10); the other 80 in the same cell bounce on the cached
    // plane, the 10 far ones find no entry.
    c.quality = 1;
    fill();
    // This one PreUpdate covers all the quality 1 passes that follow, and the matching
    // FinishUpdate comes at the end of the test. The window's start carries over from pass to
    // pass.
    system.PreUpdate(false, 0.02f);
    system.GetState().collisionStart = 0;
    system.GetState().collisionBudget = 10;
    c.Update(system, system.GetBuffer(), 0, 0.02f);
    // All 10 rays are spent, and the window's start moves on by the same number.
    EXPECT_EQ(system.GetState().collisionBudget, 0u);
    EXPECT_EQ(system.GetState().collisionStart, 10u);
    EXPECT_EQ(bounced(0, 90), 90u);
    EXPECT_EQ(bounced(90, 100), 0u);
    // The next pass casts for [10, 20), then the window reaches the far ones at [90, 100).
    for (uint64_t expected : {20u, 30u, 40u, 50u, 60u, 70u, 80u, 90u})
    {
        // Refilled before every pass, since the pass before has turned most of the particles
        // upwards.
        fill();
        system.GetState().collisionBudget = 10;
        c.Update(system, system.GetBuffer(), 0, 0.02f);
        EXPECT_EQ(system.GetState().collisionStart, expected);
    }
    // The window now starts at 90, so all 10 rays go to the far group, which could not be answered
    // from the cache in the first pass.
    fill();
    system.GetState().collisionBudget = 10;
    c.Update(system, system.GetBuffer(), 0, 0.02f);
    EXPECT_EQ(bounced(90, 100), 10u);
    system.FinishUpdate();
}

// Collision and death sub-emitters start their systems where the particle is, through a whole
// frame of the parent; a disabled module starts nothing.
TEST(SubModuleTest, CollisionAndDeathSubEmittersEmitAtTheParticle)
{
    ParticleTestScene scene;
    Nuvra::GameObject& floor = scene.MakeGameObject("Floor");
    ParticleSystem& parent = scene.MakeSystem("Parent");
    // The parent's particles live in world space, so the children's starting points have to be
    // converted into their own spaces.
    parent.GetSettings().moveWithTransform = false;
    parent.collision->enabled = true;
    parent.collision->type = 0;
    parent.collision->planes[0] = floor.GetTransform().GetInstanceID();
    // Both children stand 50 above the origin, so a position passed on without conversion would be
    // off by 50.
    ParticleSystem& splash = scene.MakeSystem("Splash", 5, Vector3f(0, 50, 0));
    ParticleSystem& puff = scene.MakeSystem("Puff", 6, Vector3f(0, 50, 0));
    for (ParticleSystem* child : {&splash, &puff})
    {
        // No looping and no start speed: each start gives a single burst of 3 particles, and they
        // stay where they were emitted.
        child->GetSettings().looping = false;
        child->initial.startSpeed.SetScalar(0.0f);
        AddBurst(*child, 3);
    }
    parent.sub->enabled = true;
    parent.sub->subEmitters[2] = splash.GetInstanceID(); // "subEmitterCollision"
    parent.sub->subEmitters[5] = puff.GetInstanceID();   // "subEmitterDeath1"
    ParticleSystem* found[2];
    // Each query writes the matching systems from the front of the array and returns their number.
    // One that finds nothing returns 0 and may leave older entries in place.
    ASSERT_EQ(parent.sub->GetCollisionEmitters(found), 1);
    EXPECT_EQ(found[0], &splash);
    ASSERT_EQ(parent.sub->GetDeathEmitters(found), 1);
    EXPECT_EQ(found[0], &puff);
    EXPECT_EQ(parent.sub->GetBirthEmitters(found), 0);
    ParticleSystem* all[6];
    // The systems come in slot order, so slot 2 is ahead of slot 5, with the empty slots left out.
    ASSERT_EQ(parent.sub->GetSubEmitters(all), 2);
    EXPECT_EQ(all[0], &splash);
    EXPECT_EQ(all[1], &puff);

    // Particles emitted into a child wait in its pending buffer, so they have to be merged before
    // they are counted.
    auto children = [&] {
        splash.MergePendingParticles();
        puff.MergePendingParticles();
        return std::pair<size_t, size_t>(splash.GetParticleCount(), puff.GetParticleCount());
    };
    // Empties the pending buffers too; otherwise particles waiting there would be merged into the
    // next case's count.
    auto clear = [&] {
        for (ParticleSystem* s : {&parent, &splash, &puff})
        {
            s->GetBuffer().SetCount(0);
            s->GetPendingBuffer().SetCount(0);
        }
    };

    parent.Play();
    // A particle hitting the floor: the splash starts where the bounce left it (0.025 above the
    // floor), in the splash's own space 50 below.
    Spawn(parent, Vector3f(2, 0.005f, 3), Vector3f(0, -1, 0));
    // The step takes the particle from 0.005 to -0.005 and the bounce lifts it to 0.025, which is
    // -49.975 in the splash's space. Only the splash starts, as the particle lives on.
    ParticleTestScene::Step(parent, 0.01f);
    EXPECT_EQ(children(), (std::pair<size_t, size_t>(3, 0)));
    for (const Vector3f& p : splash.GetBuffer().position)
        EXPECT_TRUE(Near(p, Vector3f(2, 0.025f - 50.0f, 3), 1e-3f)) << p.x << " " << p.y << " " << p.z;

    // A particle at the end of its life, away from the floor: the puff starts where it died.
    clear();
    // At 99.5 percent of a 1 s life, 0.005 s remain, less than the step of 0.02 s.
    Spawn(parent, Vector3f(-4, 6, 1), Vector3f(0, 0, 0), 1.0f, 99.5f);
    ParticleTestScene::Step(parent, 0.02f);
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(children(), (std::pair<size_t, size_t>(0, 3)));
    for (const Vector3f& p : puff.GetBuffer().position)
        EXPECT_TRUE(Near(p, Vector3f(-4, 6 - 50.0f, 1), 1e-3f)) << p.x << " " << p.y << " " << p.z;

    // Killed by the collision's kill speed: both kinds start.
    clear();
    // The particle bounces at about speed 1, below this limit, so the same hit is both a collision
    // and a death.
    parent.collision->minKillSpeed = 5.0f;
    Spawn(parent, Vector3f(0, 0.005f, 0), Vector3f(0, -1, 0));
    ParticleTestScene::Step(parent, 0.01f);
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(children(), (std::pair<size_t, size_t>(3, 3)));

    // Disabled, the references stay but nothing starts.
    clear();
    parent.sub->enabled = false;
    Spawn(parent, Vector3f(0, 0.005f, 0), Vector3f(0, -1, 0));
    // The kill speed is still 5, so this particle also collides and dies, and both kinds of
    // sub-emitter are shown to stay silent.
    ParticleTestScene::Step(parent, 0.01f);
    EXPECT_EQ(children(), (std::pair<size_t, size_t>(0, 0)));
    EXPECT_EQ(parent.sub->subEmitters[2], splash.GetInstanceID());
}

// A birth sub-emitter emits along with each living parent particle. The parent keeps one emission
// accumulator per particle for it, and the child's delay and length are measured from that
// particle's birth.
TEST(SubModuleTest, BirthRecordsAndTheDelayedWindow)
{
    ParticleTestScene scene;
    ParticleSystem& parent = scene.MakeSystem("Parent");
    ParticleSystem& child = scene.MakeSystem("Child");
    child.GetSettings().looping = false;
    child.GetSettings().lengthInSec = 1.0f;
    child.GetSettings().startDelay = 0.5f;
    child.emission.enabled = true;
    child.emission.rate.SetScalar(100.0f);
    parent.sub->enabled = true;
    parent.sub->subEmitters[1] = child.GetInstanceID();
    EXPECT_EQ(parent.sub->GetSubEmitterCount(SubModule::kBirth), 1);
    parent.PreUpdate(false, 0.02f);
    ASSERT_EQ(parent.GetState().birthSubEmitters.size(), 1u);
    EXPECT_EQ(parent.GetState().birthSubEmitters[0].system, &child);
    // One accumulator for the single birth sub-emitter in use, not one for every slot.
    EXPECT_EQ(parent.GetBuffer().GetEmitAccumulatorCount(), 1);
    parent.FinishUpdate();

    // A particle of lifetime 10 emits into the child only while its age in seconds is in
    // [0.5, 1.5).
    struct Case
    {
        float lived;
        bool emits;
    };
    // The ages lie on both sides of each end of the window, which runs from the delay of 0.5 to
    // the delay plus the length of 1.
    const Case cases[] = {{0.3f, false}, {0.6f, true}, {1.4f, true}, {1.6f, false}};
    for (const Case& c : cases)
    {
        child.GetBuffer().SetCount(0);
        child.GetPendingBuffer().SetCount(0);
        parent.GetBuffer().SetCount(0);
        parent.PreUpdate(false, 0.02f);
        parent.GetState().deferSubEmission = false;
        // The age is given in percent of a 10 s life, so seconds times 10: 0.6 s is 6 percent.
        Spawn(parent, Vector3f(0, 0, 0), Vector3f(0, 1, 0), 10.0f, c.lived * 10.0f);
        // Starts from nothing carried over, so whether the child gets particles depends on this
        // step alone. At a rate of 100, the 0.1 s step is worth 10 particles inside the window.
        parent.GetBuffer().emitAccumulator[0][0] = 0.0f;
        parent.sub->UpdateBirth(parent, parent.GetBuffer(), 0, 1, 0.1f);
        parent.FinishUpdate();
        child.MergePendingParticles();
        EXPECT_EQ(child.GetParticleCount() > 0, c.emits) << c.lived;
    }

    // A destroyed system is no longer a valid reference.
    parent.sub->subEmitters[0] = 123456789;
    // The number in slot 0 belongs to no object, so the count stays at the one child in slot 1.
    EXPECT_EQ(parent.sub->GetSubEmitterCount(SubModule::kBirth), 1);
}
} // namespace

namespace
{
TEST(ShapeModuleTest, MeshPlacementOnVerticesEdgesAndTriangles)
{
    ParticleTestScene scene;
    auto* square = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    // Hands the mesh to the scene to keep track of. The next test does not do this, because it
    // destroys its mesh itself.
    scene.Track(*square);
    // Corners (0,0,0), (1,0,0), (0,0,1), (1,0,1) as a strip: two triangles in the y = 0 plane.
    BuildStripSquareMesh(*square);
    struct Case
    {
        int placement;
        const char* name;
    };
    for (const Case c : {Case{0, "vertex"}, Case{1, "edge"}, Case{2, "triangle"}})
    {
        ParticleSystem& system = scene.MakeSystem(c.name, 11);
        system.shape.enabled = true;
        system.shape.type = ShapeModule::kMesh;
        system.shape.placementMode = c.placement;
        system.shape.m_Mesh = square->GetInstanceID();
        // Must come after the mesh is assigned, as this is where the module looks it up and copies
        // its vertices and triangles.
        system.shape.Awake(&system, system.GetSettings());
        ASSERT_EQ(system.shape.GetMeshVertices().size(), 4u) << c.name;
        ASSERT_EQ(system.shape.GetMeshTriangles().size(), 2u) << c.name;
        AddBurst(system, 50);
        system.Play();
        ParticleTestScene::Step(system, 2e-4f);
        ASSERT_EQ(system.GetParticleCount(), 50u) << c.name;
        for (const Vector3f& p : system.GetBuffer().position)
        {
            EXPECT_NEAR(p.y, 0.0f, 1e-4f) << c.name;
            EXPECT_GE(p.x, -1e-4f);
            EXPECT_LE(p.x, 1.0f + 1e-4f);
            EXPECT_GE(p.z, -1e-4f);
            EXPECT_LE(p.z, 1.0f + 1e-4f);
            // Vertex placement allows only the four corners, so both coordinates must be 0 or 1.
            // Edge and triangle placement may land anywhere within the square's outline.
            if (c.placement == 0)
            {
                EXPECT_TRUE((std::fabs(p.x) < 1e-4f || std::fabs(p.x - 1) < 1e-4f) &&
                            (std::fabs(p.z) < 1e-4f || std::fabs(p.z - 1) < 1e-4f))
                    << p.x << " " << p.z;
            }
        }
    }
}

// The module stands in its mesh's list of users: a change of the mesh rebuilds the cache, the
// mesh's deletion leaves mesh emission doing nothing, and a destroyed system leaves the list.
TEST(ShapeModuleTest, TheMeshCacheFollowsTheMeshsChangesAndDeletion)
{
    ParticleTestScene scene;
    auto* square = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    BuildStripSquareMesh(*square);
    ParticleSystem& system = scene.MakeSystem("Follows", 3);
    system.shape.enabled = true;
    system.shape.type = ShapeModule::kMesh;
    system.shape.placementMode = 0;
    system.shape.m_Mesh = square->GetInstanceID();
    system.shape.Awake(&system, system.GetSettings());
    ASSERT_EQ(system.shape.GetMeshVertices().size(), 4u);

    // Moving the square up by 2 reaches the cache through the mesh's change notice.
    const Vector3f raised[4] = {Vector3f(0, 2, 0), Vector3f(1, 2, 0), Vector3f(0, 2, 1), Vector3f(1, 2, 1)};
    // Awake is not called again after this, so the new height can reach the module only through
    // the mesh.
    square->SetVertices(raised, 4);
    ASSERT_EQ(system.shape.GetMeshVertices().size(), 4u);
    EXPECT_FLOAT_EQ(system.shape.GetMeshVertices()[0].position.y, 2.0f);
    AddBurst(system, 5);
    system.Play();
    ParticleTestScene::Step(system, 0.02f);
    ASSERT_EQ(system.GetParticleCount(), 5u);
    for (const Vector3f& p : system.GetBuffer().position)
        EXPECT_NEAR(p.y, 2.0f, 1e-4f);

    // A second system on the same mesh, destroyed first: the mesh's list no longer holds it.
    ParticleSystem& other = scene.MakeSystem("Gone", 4);
    other.shape.type = ShapeModule::kMesh;
    other.shape.m_Mesh = square->GetInstanceID();
    other.shape.Awake(&other, other.GetSettings());
    // Destroys the second system while the mesh is still alive. If the mesh kept its entry, the
    // change on the next line would notify a module that no longer exists.
    DestroyObjectHighLevel(other.GetGameObjectPtr(), true);
    square->SetVertices(raised, 4);

    // Deleting the mesh: the module forgets it and emits nothing more.
    DestroySingleObject(square);
    EXPECT_EQ(system.shape.GetCachedMesh(), nullptr);
    EXPECT_TRUE(system.shape.GetMeshVertices().empty());
    // The system is emptied and restarted so that its burst of 5 comes due again. Without the
    // restart, a count of zero would say nothing about the missing mesh.
    system.Clear(false);
    system.Stop();
    system.Play();
    ParticleTestScene::Step(system, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
}
} // namespace
