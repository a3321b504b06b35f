/*
 * Steps legacy particle effects by frames of fixed length and compares counts, energies, positions
 * and quads with values worked out by hand. The particles live in an array owned by the emitter:
 * the emitter adds to it, the collider and the animator on the same game object change or remove
 * entries, and the renderer builds quads from it. Tests that need exact particles switch emission
 * off and push their own. One call updates all active emitters, which draw from a shared random
 * generator; constructing a LegacyScene resets that generator, so the scene has to exist before
 * the first update.
 */
#include "tests/engine/modules/particles/ParticleTestSupport.h"

#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

namespace
{
// A legacy effect on a new game object: an ellipsoid emitter of a point (no shape, no velocity),
// optionally with an animator that neither colours nor forces.
struct LegacyScene
{
    ParticleTestScene scene;

    // Makes the draws of a test independent of the tests run before it; the frame order test
    // relies on the known start.
    LegacyScene() { ResetLegacyRandoms(); }

    EllipsoidParticleEmitter& MakeEmitter(const char* name, const Vector3f& position = Vector3f(0, 0, 0))
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name, position);
        EllipsoidParticleEmitter& emitter = scene.Add<EllipsoidParticleEmitter>(go);
        // A zero ellipsoid removes the random offset, so new particles lie on the emitter's path
        // and their positions can be predicted.
        emitter.m_Ellipsoid = Vector3f(0, 0, 0);
        return emitter;
    }
    // A mesh of four vertices, sub-mesh 0 made of the given indices, and a mesh emitter of it.
    MeshParticleEmitter& MakeMeshEmitter(Mesh*& mesh, const Vector3f (&vertices)[4], const uint16_t* indices,
                                         uint32_t indexCount, int topology)
    {
        // The mesh is handed back through the reference so that a test can replace its sub-mesh
        // later.
        mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemDefault, kCreateObjectDefault));
        scene.Track(*mesh);
        mesh->SetVertices(vertices, 4);
        mesh->SetSubMeshIndices16(indices, indexCount, 0, topology);
        MeshParticleEmitter& emitter = scene.Add<MeshParticleEmitter>(scene.MakeGameObject("Mesh"));
        // The emitter refers to its mesh by instance identifier, and 0 stands for no mesh.
        emitter.m_Mesh = mesh->GetInstanceID();
        return emitter;
    }
    ParticleAnimator& AddAnimator(ParticleEmitter& emitter)
    {
        ParticleAnimator& animator = scene.Add<ParticleAnimator>(emitter.GetGameObject());
        // With colours off the animator leaves the particles' own colours alone; tests of colour
        // switch it on again.
        animator.m_DoesAnimateColor = false;
        return animator;
    }
};

void RunFrames(int frames, float dt)
{
    // Each pass updates all emitters in the list, including those of another scene that is still
    // alive.
    for (int i = 0; i < frames; ++i)
        UpdateLegacyParticleSystems(dt);
}

LegacyParticle MakeParticle(float energy, const Vector3f& velocity = Vector3f(0, 0, 0))
{
    // Members not set below are zero, among them position and rotation. Equal energy and start
    // energy make the particle one at the very start of its life.
    LegacyParticle p{};
    p.energy = p.startEnergy = energy;
    p.velocity = velocity;
    p.size = 1.0f;
    p.color = 0xFFFFFFFFu;
    return p;
}

float Speed(const LegacyParticle& p)
{
    return Magnitude(p.velocity);
}

// The object's fields written and read back in the streamed form, without the game object link.
template <class T>
void RoundTrip(T& source, T& target)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    // Writer and reader need the same flag: the stream has no field names, so a link left out on
    // one side only would shift the fields after it.
    StreamWriteTransfer writer(kTransferOmitHierarchyLinks);
    writer.GetCursor().Begin(sink);
    source.TransferFields(writer);
    // Has to come before the reader is built, which takes the final address and size of the bytes.
    writer.GetCursor().CompleteWriting();
    MemoryCacheReader reader(bytes.data(), bytes.size());
    StreamReadTransfer transfer(kTransferOmitHierarchyLinks);
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    target.TransferFields(transfer);
    transfer.GetCursor().End();
}
} // namespace

TEST(LegacyEmitterTest, ContinuousEmissionCarriesFractionsEvenly)
{
    LegacyScene legacy;
    EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Slow");
    emitter.minEmission = emitter.maxEmission = 0.5f;
    // A life of 100 s outlasts the 6 s run, so a change in the count can only be an emission.
    emitter.minEnergy = emitter.maxEnergy = 100.0f;
    std::vector<int> emittingFrames;
    for (int frame = 1; frame <= 360; ++frame)
    {
        // At 0.5 per second a frame adds 1/120 of a particle, so one is due at about frames 120,
        // 240 and 360.
        const size_t before = emitter.GetParticles().size();
        UpdateLegacyParticleSystems(1.0f / 60.0f);
        if (emitter.GetParticles().size() != before)
            emittingFrames.push_back(frame);
    }
    // Rounding in the carried fraction may push the third particle just past the last frame, so
    // two are accepted.
    ASSERT_GE(emittingFrames.size(), 2u);
    ASSERT_LE(emittingFrames.size(), 3u);
    EXPECT_NEAR(emittingFrames[0], 120, 1);
    EXPECT_NEAR(emittingFrames[1] - emittingFrames[0], 120, 1);
    EXPECT_EQ(emitter.GetParticles().size(), emittingFrames.size());
}

TEST(LegacyEmitterTest, OneShotBurstsAndCapacity)
{
    struct Case
    {
        bool oneShot;
        float emission, energy;
        size_t expected;
    };
    // One-shot bursts of 10 and of the 16250 cap; a stream of 100.2 × 1 s reserving 101 places.
    for (const Case c : {Case{true, 10.0f, 5.0f, 10}, Case{true, 20000.0f, 5.0f, 16250}, Case{false, 100.2f, 1.0f, 101}})
    {
        SCOPED_TRACE(c.emission);
        LegacyScene legacy;
        EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Burst");
        emitter.m_OneShot = c.oneShot;
        emitter.minEmission = emitter.maxEmission = c.emission;
        emitter.minEnergy = emitter.maxEnergy = c.energy;
        // The stream is asked for about 200 particles in this one step and has to stop at its 101
        // places.
        UpdateLegacyParticleSystems(c.oneShot ? 0.02f : 2.0f);
        EXPECT_EQ(emitter.GetParticles().size(), c.expected);
        // A further 2.5 s must neither repeat a burst whose particles are still there nor push the
        // stream past its reserve.
        RunFrames(5, 0.5f);
        EXPECT_EQ(emitter.GetParticles().size(), c.expected);
        EXPECT_LE(emitter.GetParticles().capacity(), c.oneShot ? c.expected : 101u);
    }
}

TEST(LegacyEmitterTest, NewParticleEnergyAndEmitterVelocity)
{
    LegacyScene legacy;
    EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Moving");
    emitter.minEmission = emitter.maxEmission = 50.0f;
    emitter.emitterVelocityScale = 0.05f;
    // 50 per second over 0.02 s gives one particle per frame, so index 0 belongs to the first
    // frame and index 1 to the second.
    UpdateLegacyParticleSystems(0.02f);
    ASSERT_EQ(emitter.GetParticles().size(), 1u);
    EXPECT_FLOAT_EQ(emitter.GetParticles()[0].startEnergy, 3.0f);
    // A new particle gets 0.021 s on top of its start energy. An animator taking off the 0.02 s
    // step in the same frame would leave 3.001, still a full life.
    EXPECT_FLOAT_EQ(emitter.GetParticles()[0].energy, 3.021f);
    EXPECT_FLOAT_EQ(emitter.GetParticles()[0].velocity.x, 0.0f); // none at the first burst
    // 10 units per second.
    emitter.GetTransform().SetPosition(Vector3f(0.2f, 0, 0));
    UpdateLegacyParticleSystems(0.02f);
    ASSERT_EQ(emitter.GetParticles().size(), 2u);
    EXPECT_NEAR(emitter.GetParticles()[1].velocity.x, 0.5f, 1e-4f);

    // In local space the transform's motion plays no part.
    LegacyScene local;
    EllipsoidParticleEmitter& still = local.MakeEmitter("Local");
    still.worldSpace = false;
    still.minEmission = still.maxEmission = 50.0f;
    UpdateLegacyParticleSystems(0.02f);
    still.GetTransform().SetPosition(Vector3f(0.2f, 0, 0));
    UpdateLegacyParticleSystems(0.02f);
    ASSERT_EQ(still.GetParticles().size(), 2u);
    EXPECT_FLOAT_EQ(still.GetParticles()[1].velocity.x, 0.0f);
}

TEST(LegacyEmitterTest, EllipsoidPlacement)
{
    struct Case
    {
        Vector3f ellipsoid;
        float minRange;
        float minDistance, maxDistance;
    };
    // A point ellipsoid places on the emitter's path; range 1 on the surface; range 0 inside.
    for (const Case c : {Case{Vector3f(0, 0, 0), 0.0f, 0.0f, 0.0f}, Case{Vector3f(2, 2, 2), 1.0f, 2.0f, 2.0f},
                         Case{Vector3f(2, 2, 2), 0.0f, 0.0f, 2.0f}})
    {
        LegacyScene legacy;
        EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Shape", Vector3f(2, 3, 4));
        emitter.m_Ellipsoid = c.ellipsoid;
        emitter.m_MinEmitterRange = c.minRange;
        emitter.minEmission = emitter.maxEmission = 1000.0f;
        UpdateLegacyParticleSystems(0.05f);
        // 1000 per second over 0.05 s.
        ASSERT_EQ(emitter.GetParticles().size(), 50u);
        for (const LegacyParticle& p : emitter.GetParticles())
        {
            const float d = Magnitude(p.position - Vector3f(2, 3, 4));
            EXPECT_GE(d, c.minDistance - 1e-4f);
            EXPECT_LE(d, c.maxDistance + 1e-4f);
            EXPECT_EQ(p.color, 0xFFFFFFFFu);
        }
        const ParticleUpdateData& data = emitter.GetUpdateData();
        // For the surface case the bound has to reach x = 0, the edge of the ellipsoid around x =
        // 2, though none of the 50 random points need lie there. The bounds therefore have to come
        // from the shape.
        EXPECT_LE(data.boundsMin.x, 2.0f - c.minDistance + 1e-4f);
    }
}

TEST(LegacyEmitterTest, FramePassSkipsAndOrders)
{
    LegacyScene legacy;
    EllipsoidParticleEmitter& first = legacy.MakeEmitter("First");
    EllipsoidParticleEmitter& second = legacy.MakeEmitter("Second");
    for (EllipsoidParticleEmitter* e : {&first, &second})
    {
        e->m_OneShot = true;
        e->minEmission = e->maxEmission = 1.0f;
        e->minEnergy = 0.0f;
        e->maxEnergy = 10.0f;
        legacy.AddAnimator(*e);
    }
    // The emitter activated last runs first and takes the first draws of the shared generator.
    UpdateLegacyParticleSystems(0.02f);
    // Repeats the seed that the scene's reset gives the shared generator, so its first float
    // equals the first draw of the frame.
    ModuleRandom fresh(3u);
    const float t = fresh.GetFloat();
    ASSERT_EQ(second.GetParticles().size(), 1u);
    // The draw runs from the maximum down to the minimum: 0.25 would give 7.5 of 10.
    EXPECT_FLOAT_EQ(second.GetParticles()[0].startEnergy, (1.0f - t) * 10.0f);
    EXPECT_NE(first.GetParticles()[0].startEnergy, second.GetParticles()[0].startEnergy);

    // Below 0.0001 s nothing moves or ages; a disabled or inactive emitter skips its animator too.
    const LegacyParticle kept = first.GetParticles()[0];
    UpdateLegacyParticleSystems(0.00005f);
    EXPECT_EQ(first.GetParticles()[0].energy, kept.energy);
    first.m_Enabled = false;
    second.GetGameObject().SetActive(false);
    UpdateLegacyParticleSystems(0.5f);
    EXPECT_EQ(first.GetParticles()[0].energy, kept.energy);
    // Deactivating the game object takes the emitter out of the frame list, whereas a disabled one
    // is passed over by its flag.
    EXPECT_FALSE(second.IsInList());
    first.m_Enabled = true;
    first.m_Emit = false; // the animator still ages what is there
    UpdateLegacyParticleSystems(0.5f);
    EXPECT_FLOAT_EQ(first.GetParticles()[0].energy, kept.energy - 0.5f);
}

TEST(LegacyAnimatorTest, DampingHalvesSpeedPerSecondAtAnyFrameRate)
{
    for (const int fps : {30, 60})
    {
        SCOPED_TRACE(fps);
        LegacyScene legacy;
        EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Damped");
        emitter.m_Emit = false;
        ParticleAnimator& animator = legacy.AddAnimator(emitter);
        animator.damping = 0.5f;
        emitter.GetParticles().push_back(MakeParticle(10.0f, Vector3f(4, 0, 0)));
        // Both rates cover one second. For 4 to end as 2 at either, a frame has to multiply the
        // speed by 0.5 to the power of its length, such as 0.5^(1/30) taken 30 times.
        RunFrames(fps, 1.0f / float(fps));
        EXPECT_NEAR(Speed(emitter.GetParticles()[0]), 2.0f, 1e-3f);
    }
}

TEST(LegacyAnimatorTest, AgesKillsAndColours)
{
    LegacyScene legacy;
    EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Aged");
    emitter.m_Emit = false;
    ParticleAnimator& animator = legacy.AddAnimator(emitter);
    animator.m_DoesAnimateColor = true;
    for (int i = 0; i < 5; ++i)
        animator.colorAnimation[i] = PackLegacyColor(uint8_t(i * 50), 0, 0, 255);
    // The dying middle particle is replaced by the last, which is aged once in the same pass.
    ParticleArray& particles = emitter.GetParticles();
    particles.push_back(MakeParticle(1.0f));
    // A start energy of 0 must not be used as a divisor when the remaining life is worked out.
    particles[0].startEnergy = 0.0f; // coloured as at full energy
    // Less than the 0.01 s step, so this one dies in the pass.
    particles.push_back(MakeParticle(0.001f));
    particles.push_back(MakeParticle(2.0f));
    particles[2].startEnergy = 4.0f; // half its life left after the step
    // One step makes 2.00, exactly half of 4. Ageing the moved particle twice would give 1.99, and
    // skipping it 2.01.
    particles[2].energy = 2.01f;
    UpdateLegacyParticleSystems(0.01f);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_FLOAT_EQ(particles[0].energy, 0.99f);
    EXPECT_FLOAT_EQ(particles[1].energy, 2.0f);
    // Half energy shows the middle key; full energy the first key weighted 255/256.
    EXPECT_EQ(particles[1].color, animator.colorAnimation[2]);
    EXPECT_EQ(particles[0].color, BlendLegacyColor(animator.colorAnimation[1], animator.colorAnimation[0], 255));
    // The weight counts in 256ths: 255 × 128 / 256 is 127.5, cut down to 127.
    EXPECT_EQ(BlendLegacyColor(PackLegacyColor(0, 0, 0, 0), PackLegacyColor(255, 255, 255, 255), 128),
              PackLegacyColor(127, 127, 127, 127));
}

TEST(LegacyAnimatorTest, StoredDampingIsClampedAndAutodestructRoundTrips)
{
    LegacyScene legacy;
    EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Stored");
    ParticleAnimator& source = legacy.AddAnimator(emitter);
    ParticleAnimator& target = legacy.AddAnimator(legacy.MakeEmitter("Target"));
    // Out of range on purpose: the value has to arrive as 1.
    source.damping = 2.0f;
    source.SetAutoDestruct(true);
    source.sizeGrow = 0.25f;
    // Four different bytes show up any change of byte order on the way.
    source.colorAnimation[3] = 0x11223344u;
    RoundTrip(source, target);
    EXPECT_FLOAT_EQ(target.damping, 1.0f);
    // State 1 means requested with no particle seen yet. The autodestruct test reaches state 2
    // after its first burst.
    EXPECT_EQ(target.GetAutoDestructState(), 1);
    EXPECT_FLOAT_EQ(target.sizeGrow, 0.25f);
    EXPECT_EQ(target.colorAnimation[3], 0x11223344u);

    EllipsoidParticleEmitter& copy = legacy.MakeEmitter("Copy");
    emitter.minEmission = 7.0f;
    emitter.m_Ellipsoid = Vector3f(1, 2, 3);
    emitter.m_OneShot = true;
    RoundTrip(emitter, copy);
    EXPECT_FLOAT_EQ(copy.minEmission, 7.0f);
    EXPECT_EQ(copy.m_Ellipsoid, Vector3f(1, 2, 3));
    EXPECT_TRUE(copy.m_OneShot);
}

TEST(LegacyAnimatorTest, AutodestructOnlyWhileTheWorldPlays)
{
    // Declared outside the loop, so it outlives both scenes that use it.
    Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    for (const bool playing : {true, false})
    {
        SCOPED_TRACE(playing);
        LegacyScene legacy;
        SetManagerInContext(ManagerContext::kDelayedCallManager, &calls);
        SetIsWorldPlaying(playing);
        EllipsoidParticleEmitter& emitter = legacy.MakeEmitter("Puff");
        emitter.m_OneShot = true;
        emitter.minEmission = emitter.maxEmission = 3.0f;
        emitter.minEnergy = emitter.maxEnergy = 0.05f;
        ParticleAnimator& animator = legacy.AddAnimator(emitter);
        animator.SetAutoDestruct(true);
        // Particles are born with 0.05 + 0.021 s. Four frames of 0.02 s take that to 0.051, 0.031,
        // 0.011 and below zero.
        UpdateLegacyParticleSystems(0.02f);
        EXPECT_EQ(emitter.GetParticles().size(), 3u);
        EXPECT_EQ(animator.GetAutoDestructState(), 2);
        const size_t before = calls.GetEntryCount();
        // The burst dies in the fourth frame; in play the fifth requests the destruction and fires no
        // second burst, outside play it fires again.
        RunFrames(4, 0.02f);
        EXPECT_EQ(emitter.GetParticles().size(), playing ? 0u : 3u);
        EXPECT_EQ(calls.GetEntryCount() > before, playing);
        // The manager and the playing flag are global. Pending calls are dropped and both are
        // reset so that nothing refers to this round's objects or affects later tests.
        calls.ClearAll();
        SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
        SetIsWorldPlaying(true);
    }
}

// Legacy particles over a 40 x 40 ground box whose top is y = 0.
class LegacyColliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The box is 1 high and centred at -0.5, which puts its top at y = 0.
        ground = &physics.MakeGameObject("Ground", Vector3f(0, -0.5f, 0));
        physics.Add<BoxCollider>(*ground).SetSize(Vector3f(40, 1, 40));
        physics.Step(1);
        Nuvra::GameObject& go = physics.MakeGameObject("Sparks", Vector3f(0, 0, 0));
        emitter = &legacy.scene.Add<EllipsoidParticleEmitter>(go);
        // The emitter adds nothing itself, so a test sees just the particles it drops.
        emitter->m_Emit = false;
        collider = &legacy.scene.Add<WorldParticleCollider>(go);
        legacy.AddAnimator(*emitter);
    }
    // The returned reference points into the array, and a later Drop may move the entries; finish
    // using it before dropping another.
    LegacyParticle& Drop(const Vector3f& position, const Vector3f& velocity, float size = 1.0f)
    {
        LegacyParticle p = MakeParticle(10.0f, velocity);
        p.position = position;
        p.size = size;
        emitter->GetParticles().push_back(p);
        return emitter->GetParticles().back();
    }

    LegacyScene legacy;
    PhysicsTestScene physics;
    Nuvra::GameObject* ground = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    WorldParticleCollider* collider = nullptr;
};

TEST_F(LegacyColliderTest, BouncesRestAboveTheHitAndKills)
{
    struct Case
    {
        float speed, bounce, minKill, loss;
        bool survives;
        float bouncedSpeed;
    };
    // Whatever the speed, a size-1 particle ends 0.51 above the floor.
    for (const Case c : {Case{5, 0.5f, 0, 0, true, 2.5f}, Case{20, 1.0f, 0, 0, true, 20.0f},
                         Case{5, 0.0f, 0.1f, 0, false, 0}, Case{5, 0.5f, 0, 10.5f, false, 0}})
    {
        SCOPED_TRACE(c.speed);
        emitter->GetParticles().clear();
        collider->m_BounceFactor = c.bounce;
        collider->m_MinKillVelocity = c.minKill;
        collider->m_CollisionEnergyLoss = c.loss;
        Drop(Vector3f(0, 0.2f, 0), Vector3f(0, -c.speed, 0));
        UpdateLegacyParticleSystems(0.1f);
        ASSERT_EQ(emitter->GetParticles().size(), c.survives ? 1u : 0u);
        if (!c.survives)
            continue;
        // Half the size plus a gap of 0.01, which keeps the particle clear of the surface for the
        // next frame.
        EXPECT_NEAR(emitter->GetParticles()[0].position.y, 0.51f, 1e-4f);
        EXPECT_NEAR(emitter->GetParticles()[0].velocity.y, c.bouncedSpeed, 1e-3f);
    }
    // A resting particle never collides, even inside the floor; layers outside the mask pass.
    emitter->GetParticles().clear();
    collider->m_BounceFactor = 0.5f;
    collider->m_MinKillVelocity = 0.0f;
    collider->m_CollisionEnergyLoss = 0.0f;
    // Without velocity there is no path to test, so the particle stays where it is.
    Drop(Vector3f(0, -0.2f, 0), Vector3f(0, 0, 0));
    UpdateLegacyParticleSystems(0.1f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[0].position.y, -0.2f);
    emitter->GetParticles().clear();
    // An empty mask lets the particle fall through to about -0.3.
    collider->m_CollidesWith = 0u;
    Drop(Vector3f(0, 0.2f, 0), Vector3f(0, -5, 0));
    UpdateLegacyParticleSystems(0.1f);
    EXPECT_LT(emitter->GetParticles()[0].position.y, 0.0f);
}

TEST_F(LegacyColliderTest, EachHitMessagesBothObjectsTheParticlesFirst)
{
    collider->m_SendCollisionMessage = true;
    PhysicsListener& listener = PhysicsTestScene::Listener(emitter->GetGameObject());
    // Both listeners are told to take messages; the log they share then shows the order between
    // the two objects.
    listener.Want(0xFFFFFFFFu);
    PhysicsTestScene::Listener(*ground).Want(0xFFFFFFFFu);
    Drop(Vector3f(0, 0.2f, 0), Vector3f(0, -5, 0));
    Drop(Vector3f(1, 0.2f, 0), Vector3f(0, -5, 0));
    // Drops whatever was logged while the scene was built.
    PhysicsMessageLog().clear();
    UpdateLegacyParticleSystems(0.1f);
    std::vector<std::string> log;
    for (const PhysicsMessage& m : PhysicsMessageLog())
        if (m.message == "OnParticleCollision")
            log.push_back(m.receiver + "<" + m.other);
    // Two particles hitting the same box give two pairs: hits are not merged per object, and each
    // pair is finished before the next begins.
    EXPECT_EQ(log, (std::vector<std::string>{"Sparks<Ground", "Ground<Sparks", "Sparks<Ground", "Ground<Sparks"}));
}

// Fixture for the renderer with an identity view, so view space equals world space and the camera
// looks along -z; particles are therefore placed at negative z. Particles are added by hand, and
// Quads turns them into vertices without drawing.
class LegacyRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        emitter = &legacy.MakeEmitter("Drawn");
        emitter->m_Emit = false;
        renderer = &legacy.scene.Add<ParticleRenderer>(emitter->GetGameObject());
        view.view.SetIdentity();
    }
    // The quads of the emitter's particles seen through `view`.
    std::vector<LegacyParticleVertex> Quads()
    {
        // WriteQuads fills a buffer supplied by the caller, which must hold four vertices per
        // particle.
        std::vector<LegacyParticleVertex> out(4 * emitter->GetParticles().size());
        renderer->WriteQuads(view, emitter->GetParticles(), out.data());
        return out;
    }
    // Gives a particle of 4 s at full life. As the reference points into the array, use it before
    // the next Add.
    LegacyParticle& Add(const Vector3f& position, float size = 1.0f)
    {
        LegacyParticle p = MakeParticle(4.0f);
        p.position = position;
        p.size = size;
        emitter->GetParticles().push_back(p);
        return emitter->GetParticles().back();
    }

    LegacyScene legacy;
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
    LegacyParticleView view;
};

TEST_F(LegacyRendererTest, TakesPartInRenderingOnlyWithParticles)
{
    // Taking part is decided again at each UpdateRenderer, so the call has to follow each change
    // to the array.
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->GetRenderable());
    Add(Vector3f(0, 0, -5));
    renderer->UpdateRenderer();
    EXPECT_TRUE(renderer->GetRenderable());
    emitter->GetParticles().clear();
    renderer->UpdateRenderer();
    EXPECT_FALSE(renderer->GetRenderable());
}

TEST_F(LegacyRendererTest, FrameGridByAgeAndStoredTiles)
{
    renderer->xTile = 4;
    renderer->yTile = 2;
    renderer->GenerateUVFrames();
    ASSERT_EQ(renderer->GetUVFrameCount(), 8);
    Add(Vector3f(0, 0, -5));                   // new: frame 0, the top-left cell
    Add(Vector3f(0, 0, -5)).energy = 2.0f;     // half life: frame 4, first cell of the second row
    // The vertices run top left, top right, bottom right, bottom left, so q[4] to q[6] belong to
    // the second particle. A cell is 1/4 wide and 1/2 high, and v counts down from 1 at the top.
    const std::vector<LegacyParticleVertex> q = Quads();
    EXPECT_FLOAT_EQ(q[0].u, 0.0f);
    EXPECT_FLOAT_EQ(q[0].v, 1.0f);
    EXPECT_FLOAT_EQ(q[1].u, 0.25f);
    EXPECT_FLOAT_EQ(q[4].u, 0.0f);
    EXPECT_FLOAT_EQ(q[4].v, 0.5f);
    EXPECT_FLOAT_EQ(q[6].v, 0.0f);

    // "x Tile" 0 reads 1; a grid whose table size overflows keeps no table.
    renderer->xTile = 0;
    renderer->CheckConsistency();
    EXPECT_EQ(renderer->xTile, 1);
    // So does one of more than 2^20 cells (a 1.7 GB table from one record otherwise).
    for (const auto& [x, y] : {std::pair{1 << 30, 1 << 30}, std::pair{2048, 1025}})
    {
        renderer->xTile = x;
        renderer->yTile = y;
        renderer->GenerateUVFrames();
        EXPECT_EQ(renderer->GetUVFrameCount(), 0) << x << " x " << y;
        // The table of the earlier 4 x 2 grid has to go too, so that count and pointer agree.
        EXPECT_EQ(renderer->GetUVFrames(), nullptr);
    }
    renderer->xTile = renderer->yTile = 1 << 10;
    renderer->GenerateUVFrames();
    EXPECT_EQ(renderer->GetUVFrameCount(), 1 << 20) << "the largest grid kept";
    // A single cell needs no table.
    renderer->xTile = renderer->yTile = 1;
    renderer->GenerateUVFrames();
    EXPECT_EQ(renderer->GetUVFrameCount(), 0);
}

TEST_F(LegacyRendererTest, QuadShapesAndTheSizeLimit)
{
    // A perspective limit of a quarter of the view width at each depth (width 1 per unit depth).
    view.limitOffset = 0.0f;
    // The limit is offset + slope × z: at z = -2 it is 0.5, which cuts the size of 10.
    view.limitSlope = -0.25f;
    Add(Vector3f(0, 0, -2), 10.0f);
    std::vector<LegacyParticleVertex> q = Quads();
    EXPECT_NEAR(q[1].position.x - q[0].position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(q[0].position.y - q[3].position.y, 0.5f, 1e-5f);

    struct Case
    {
        int32_t mode;
        float width, height; // extents of the quad in view x and y
    };
    // Zero velocity: mode 1 collapses to a vertical segment of the size, mode 3 to the point.
    view.limitOffset = 1e30f;
    view.limitSlope = 0.0f;
    emitter->GetParticles()[0].size = 1.0f;
    for (const Case c : {Case{StretchedForward, 0.0f, 1.0f}, Case{Stretched, 0.0f, 0.0f}, Case{Billboard, 1.0f, 1.0f}})
    {
        SCOPED_TRACE(c.mode);
        renderer->m_StretchParticles = c.mode;
        q = Quads();
        // The extents are measured over all four corners, so the order of the vertices does not
        // matter here.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const LegacyParticleVertex& v : q)
        {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        EXPECT_NEAR(maxX - minX, c.width, 1e-5f);
        EXPECT_NEAR(maxY - minY, c.height, 1e-5f);
    }
    // A horizontal billboard turned by 2 pi looks as one not turned.
    renderer->m_StretchParticles = HorizontalBillboard;
    // Taken first, while the rotation is still 0.
    const std::vector<LegacyParticleVertex> still = Quads();
    emitter->GetParticles()[0].rotation = kLegacyTwoPi;
    q = Quads();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(q[i].position, still[i].position, 1e-4f));
}

TEST_F(LegacyRendererTest, StretchedBoundsHoldTheTailsAndSortedDrawsBackToFront)
{
    LegacyParticle& p = Add(Vector3f(0, 0, 0));
    p.velocity = Vector3f(1, 0, 0);
    // Bounds of a single point and a grown size of 0 add no margin, so what ComputeParticleBounds
    // adds is the tail alone.
    emitter->GetUpdateData().boundsMin = emitter->GetUpdateData().boundsMax = Vector3f(0, 0, 0);
    emitter->GetUpdateData().maxGrownSize = 0.0f;
    Vector3f min, max;
    renderer->m_StretchParticles = Stretched;
    renderer->ComputeParticleBounds(*emitter, min, max);
    EXPECT_FLOAT_EQ(min.x, -2.0f); // length scale 2 × size 1
    renderer->m_StretchParticles = StretchedForward;
    renderer->ComputeParticleBounds(*emitter, min, max);
    // This mode adds no tail behind the particle on the x axis, so the bound stays at the
    // particle.
    EXPECT_FLOAT_EQ(min.x, 0.0f);

    emitter->GetParticles().clear();
    // The sizes serve as labels: 1 is nearest, 2 farthest and 3 between them, so back to front
    // reads 2, 3, 1.
    Add(Vector3f(0, 0, -1)).size = 1.0f;
    Add(Vector3f(0, 0, -9)).size = 2.0f;
    Add(Vector3f(0, 0, -5)).size = 3.0f;
    renderer->m_StretchParticles = SortedBillboard;
    // Called for its side effect: the sorted mode reorders the emitter's own array, so indices and
    // references taken before no longer name the same particles.
    Quads();
    EXPECT_FLOAT_EQ(emitter->GetParticles()[0].size, 2.0f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[1].size, 3.0f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[2].size, 1.0f);
}

TEST(LegacyMeshEmitterTest, SystematicWalkAndMissingMesh)
{
    LegacyScene legacy;
    const Vector3f vertices[4] = {Vector3f(10, 0, 0), Vector3f(20, 0, 0), Vector3f(30, 0, 0), Vector3f(40, 0, 0)};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    Mesh* mesh = nullptr;
    MeshParticleEmitter& emitter = legacy.MakeMeshEmitter(mesh, vertices, indices, 6, kPrimitiveTriangles);
    emitter.m_Systematic = true;
    emitter.minEmission = emitter.maxEmission = 3.0f;
    UpdateLegacyParticleSystems(1.0f);
    // A second frame shows that the walk goes on where the first stopped: vertices 0, 1, 2 and
    // then 3, 0, 1.
    UpdateLegacyParticleSystems(1.0f);
    ASSERT_EQ(emitter.GetParticles().size(), 6u);
    // The walk follows the vertices, not the index list, which would have given 10, 20, 30, 10,
    // 30, 40.
    const float expected[6] = {10, 20, 30, 40, 10, 20};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(emitter.GetParticles()[i].position.x, expected[i]) << i;

    // Interpolated triangles stay on the mesh's segment; a missing mesh emits from the path.
    emitter.GetParticles().clear();
    emitter.m_Systematic = false;
    emitter.m_InterpolateTriangles = true;
    UpdateLegacyParticleSystems(1.0f);
    for (const LegacyParticle& p : emitter.GetParticles())
    {
        EXPECT_GE(p.position.x, 10.0f - 1e-3f);
        EXPECT_LE(p.position.x, 40.0f + 1e-3f);
    }
    emitter.GetParticles().clear();
    emitter.m_Mesh = 0;
    UpdateLegacyParticleSystems(1.0f);
    ASSERT_EQ(emitter.GetParticles().size(), 3u);
    EXPECT_EQ(emitter.GetParticles()[0].position, Vector3f(0, 0, 0));
}

// Interpolated strips only use their non-degenerate triangles, line meshes add particles without
// energy, and the transform's scale stretches the mesh offsets.
TEST(LegacyMeshEmitterTest, StripsSkipDegenerateTrianglesLinesGiveDeadParticlesAndScaleStretches)
{
    LegacyScene legacy;
    // Only the last window (1, 2, 3) of the strip is a triangle; vertex 0 lies far outside it.
    const Vector3f vertices[4] = {Vector3f(-100, -100, 0), Vector3f(10, 0, 0), Vector3f(20, 0, 0),
                                  Vector3f(10, 10, 0)};
    // The windows (0, 1, 1) and (1, 1, 2) repeat a vertex and have no area. Choosing one of them
    // could pull a particle towards vertex 0 at -100.
    const uint16_t strip[5] = {0, 1, 1, 2, 3};
    Mesh* mesh = nullptr;
    MeshParticleEmitter& emitter = legacy.MakeMeshEmitter(mesh, vertices, strip, 5, kPrimitiveTriangleStrip);
    emitter.m_InterpolateTriangles = true;
    emitter.minEmission = emitter.maxEmission = 20.0f;
    UpdateLegacyParticleSystems(1.0f);
    ASSERT_EQ(emitter.GetParticles().size(), 20u);
    for (const LegacyParticle& p : emitter.GetParticles())
    {
        EXPECT_GT(p.energy, 0.0f);
        EXPECT_GE(p.position.x, 10.0f - 1e-3f);
        EXPECT_GE(p.position.y, -1e-3f);
        // Together with the two checks above this is the inside of the triangle: x from 10, y from
        // 0 and x + y up to 20.
        EXPECT_LE(p.position.x + p.position.y, 20.0f + 1e-3f);
    }

    emitter.GetParticles().clear();
    const uint16_t lines[4] = {0, 1, 2, 3};
    // Replaces sub-mesh 0 of the mesh the emitter already uses, so no new emitter is needed.
    mesh->SetSubMeshIndices16(lines, 4, 0, kPrimitiveLines);
    UpdateLegacyParticleSystems(1.0f);
    // Particles without energy still count as emitted and take up places in the array.
    ASSERT_EQ(emitter.GetParticles().size(), 20u);
    for (const LegacyParticle& p : emitter.GetParticles())
        EXPECT_EQ(p.energy, 0.0f);

    emitter.GetParticles().clear();
    emitter.m_InterpolateTriangles = false;
    emitter.m_Systematic = true;
    emitter.GetGameObject().GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    emitter.minEmission = emitter.maxEmission = 4.0f;
    UpdateLegacyParticleSystems(1.0f);
    ASSERT_GE(emitter.GetParticles().size(), 4u);
    // A carried fraction may add a particle to the frame, so the check looks at the last four.
    const size_t first = emitter.GetParticles().size() - 4;
    for (size_t i = 0; i < 4; ++i)
    {
        const Vector3f& position = emitter.GetParticles()[first + i].position;
        // The index names the next vertex to use. Four steps back on a mesh of four vertices is
        // the same vertex, so index 1 means that the last four particles used 1, 2, 3 and 0.
        const Vector3f& vertex = vertices[(emitter.GetSystematicIndex() + i) % 4];
        EXPECT_NEAR(position.x, 2.0f * vertex.x, 1e-3f) << i;
        EXPECT_NEAR(position.y, 2.0f * vertex.y, 1e-3f) << i;
    }
}
