// Cloth: seams weld into one particle, degenerate triangles go, the all-fixed refusal, the
// setters' corrections, a hanging cloth that falls and stays attached at its fixed edge, the
// hand-off with its skinned mesh renderer in the frame's cloth step, the capsule colliders'
// spheres, the random acceleration, and steady frames of the cloth's skinning pass and of the
// whole cloth step that take nothing from the heap; in the kit, the inertia scale, swept contacts, virtual particles, the
// collision mass scale and friction.
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/physics/Cloth.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/scripting/bindings/ScriptRandom.h"
#include "platform/kits/physics/ClothKit.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/HeapBlockCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

namespace
{
constexpr int kCells = 4;

struct ClothRig
{
    explicit ClothRig(PhysicsTestScene& scene, const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
        : mesh(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemDefault, kCreateObjectDefault))),
          go(scene.MakeGameObject("Cloth", Vector3f(0, 10, 0)))
    {
        BuildClothQuadMesh(*mesh, kCells);
        go.GetTransform().SetRotation(rotation);
        renderer = &scene.Add<SkinnedMeshRenderer>(go);
        renderer->SetMesh(mesh->GetInstanceID());
        cloth = &scene.Add<Cloth>(go);
        cloth->Initialize();
    }
    ~ClothRig() { DestroyObjectHighLevel(mesh, true); }
    Mesh* mesh;
    Nuvra::GameObject& go;
    SkinnedMeshRenderer* renderer = nullptr;
    Cloth* cloth = nullptr;
};

} // namespace

TEST(ClothTest, SeamsWeldIntoOneParticleAndDegenerateTrianglesGo)
{
    PhysicsTestScene scene;
    ClothRig rig(scene);
    Cloth& cloth = *rig.cloth;
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_EQ(cloth.GetVertexCount(), ClothQuadVertexCount(kCells));
    EXPECT_EQ(cloth.GetParticleCount(), uint32_t((kCells + 1) * (kCells + 1)));
    EXPECT_EQ(cloth.m_Coefficients.size(), cloth.GetParticleCount()) << "one coefficient pair per particle";
    // Both vertices of the seam follow one particle.
    const std::vector<uint16_t>& map = cloth.GetVertexToParticle();
    const int columns = kCells + 2, seam = kCells / 2;
    for (int row = 0; row <= kCells; ++row)
        EXPECT_EQ(map[size_t(row * columns + seam)], map[size_t(row * columns + seam + 1)]) << "row " << row;
    // Two triangles per square; the degenerate one is gone and none is left.
    const std::vector<uint16_t>& triangles = cloth.GetTriangles();
    EXPECT_EQ(triangles.size(), size_t(kCells * kCells * 2 * 3));
    for (size_t t = 0; t < triangles.size(); t += 3)
        EXPECT_TRUE(triangles[t] != triangles[t + 1] && triangles[t + 1] != triangles[t + 2] &&
                    triangles[t] != triangles[t + 2]);
    // The fabric: one stretch constraint per distinct edge of the welded grid.
    const uint32_t edges = 2 * kCells * (kCells + 1) + kCells * kCells;
    EXPECT_EQ(cloth.GetKitCloth()->GetFabric().GetStretchConstraints().size(), edges);
}

TEST(ClothTest, AllFixedParticlesLeaveTheClothInertAndSettersCorrect)
{
    PhysicsTestScene scene;
    ClothRig rig(scene);
    Cloth& cloth = *rig.cloth;
    for (ClothConstrainCoefficients& c : cloth.m_Coefficients)
        c.maxDistance = 0;
    LogCapture capture;
    cloth.Initialize();
    EXPECT_EQ(CountMessages(capture, "All cloth particles are fixed so the Cloth component is not initialized"), 1);
    EXPECT_EQ(cloth.GetKitCloth(), nullptr);

    struct Case
    {
        void (Cloth::*set)(float);
        float Cloth::*field;
        float value;
        float stored;
        const char* message;
    };
    const Case cases[] = {
        {&Cloth::SetStretchingStiffness, &Cloth::m_StretchingStiffness, 0, 0, "value must be greater than 0"},
        {&Cloth::SetStretchingStiffness, &Cloth::m_StretchingStiffness, 1.5f, 1,
         "value must be smaller than or equal to 1"},
        {&Cloth::SetBendingStiffness, &Cloth::m_BendingStiffness, -1, 0, "value must be greater than or equal to 0"},
        {&Cloth::SetDamping, &Cloth::m_Damping, 2, 1, "value must be smaller than or equal to 1"},
        {&Cloth::SetFriction, &Cloth::m_Friction, 0.3f, 0.3f, nullptr},
        {&Cloth::SetSleepThreshold, &Cloth::m_SleepThreshold, -3, 0, "value must be greater than or equal to 0"},
    };
    for (const Case& c : cases)
    {
        LogCapture setter;
        (cloth.*c.set)(c.value);
        EXPECT_EQ(cloth.*c.field, c.stored) << c.value;
        EXPECT_EQ(setter.Messages().size(), c.message != nullptr ? 1u : 0u);
        if (c.message != nullptr && !setter.Messages().empty())
        {
            EXPECT_EQ(setter.Messages()[0].text, c.message);
        }
    }
    LogCapture frequency;
    cloth.SetSolverFrequency(0);
    EXPECT_EQ(cloth.m_SolverFrequency, 1u);
    EXPECT_EQ(CountMessages(frequency, "value must be greater than or equal to 1"), 1);
}

TEST(ClothTest, AHangingClothFallsAndStaysAttachedAtItsFixedParticles)
{
    PhysicsTestScene scene;
    WorldPlaying playing;
    // The quad turned flat (rows along +z), held at its first row.
    ClothRig rig(scene, Quaternionf(-0.70710677f, 0, 0, 0.70710677f));
    Cloth& cloth = *rig.cloth;
    const std::vector<uint16_t>& map = cloth.GetVertexToParticle();
    std::vector<Vector3f> skinned(cloth.GetVertexCount());
    rig.mesh->CopyPositionsOut(skinned.data());
    std::set<uint16_t> fixed;
    for (uint32_t i = 0; i < cloth.GetVertexCount(); ++i)
    {
        cloth.m_Coefficients[map[i]].maxDistance = skinned[i].y == 0 ? 0 : 3.4028235e38f;
        if (skinned[i].y == 0)
            fixed.insert(map[i]);
    }
    cloth.Initialize();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    EXPECT_TRUE(cloth.HasFixedParticles());
    const Nuvra::Transform& transform = rig.go.GetTransform();
    const std::vector<Vector3f> rest = cloth.GetParticlePositions();
    float lowest = 0;
    std::vector<Vector3f> out = skinned;
    PhysicsTestClock::Time();
    for (int frame = 0; frame < 150; ++frame)
    {
        // The late update blends the written positions from the skinned ones to the simulated.
        PhysicsTestClock::Frame();
        cloth.LateUpdate();
        out = skinned;
        cloth.Feed(reinterpret_cast<const uint8_t*>(out.data()), nullptr, sizeof(Vector3f), false);
        StepClothScene(0.02f);
    }
    const std::vector<Vector3f>& particles = cloth.GetParticlePositions();
    for (uint16_t k = 0; k < particles.size(); ++k)
    {
        const Vector3f world = transform.TransformPoint(particles[k]);
        lowest = std::min(lowest, world.y - 10);
        if (fixed.count(k) != 0)
        {
            EXPECT_LT(Magnitude(particles[k] - rest[k]), 1e-4f) << "fixed particle " << k;
        }
    }
    EXPECT_LT(lowest, -kCells * 0.8f) << "the cloth fell and hangs";
    // Attached: no particle farther from the held edge than the cloth is long (with a little
    // give), and the written vertices are the particles.
    for (uint16_t k = 0; k < particles.size(); ++k)
        EXPECT_LT(std::fabs(transform.TransformPoint(particles[k]).y - 10), kCells * 1.1f);
    for (uint32_t i = 0; i < cloth.GetVertexCount(); ++i)
        EXPECT_EQ(out[i], particles[map[i]]);
}

TEST(ClothTest, RecordsRoundTrip)
{
    EnsurePhysicsTestEnvironment();
    auto* source = static_cast<Cloth*>(MakeClothRecord(kCells));
    source->m_SphereColliders.push_back({0, 0});
    for (bool typeTrees : {true, false})
    {
        Cloth* copy = ReadRecordBytes<Cloth>(WritePhysicsRecord(*source, typeTrees, {}));
        ASSERT_NE(copy, nullptr);
        EXPECT_FLOAT_EQ(copy->m_BendingStiffness, 0.5f);
        EXPECT_EQ(copy->m_SolverFrequency, 120u);
        ASSERT_EQ(copy->m_Coefficients.size(), size_t((kCells + 1) * (kCells + 1)));
        EXPECT_EQ(copy->m_Coefficients[0].maxDistance, 0);
        EXPECT_FLOAT_EQ(copy->m_Coefficients[kCells + 1].maxDistance, 0.5f);
        EXPECT_FLOAT_EQ(copy->m_Coefficients[kCells + 1].collisionSphereDistance, 0.1f);
        EXPECT_EQ(copy->m_SphereColliders.size(), 1u);
        DestroySingleObject(copy);
    }
    DestroySingleObject(source);
}

// A skinned mesh with a cloth, scaled by 2: the frame's cloth step skins the mesh into the cloth's
// scaled frame, feeds the cloth, steps it and uploads what the cloth wrote back, which is what the
// renderer draws; its bounds are the cloth's box. Disabling the cloth gives the renderer back to
// the per-frame pass and its own skin.
TEST(ClothTest, TheClothStepFeedsTheSkinAndTheRendererDrawsTheCloth)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    {
        PhysicsTestScene scene;
        WorldPlaying playing;
        Mesh* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemDefault, kCreateObjectDefault));
        BuildClothQuadMesh(*mesh, kCells);
        std::vector<Vector3f> rest(mesh->GetVertexCount());
        mesh->CopyPositionsOut(rest.data());
        const std::vector<Vector3f> up(rest.size(), Vector3f(0, 0, 1));
        mesh->SetNormals(up.data(), uint32_t(up.size()));
        Nuvra::GameObject& go = scene.MakeGameObject("SkinnedCloth", Vector3f(0, 10, 0));
        go.GetTransform().SetRotation(Quaternionf(-0.70710677f, 0, 0, 0.70710677f));
        go.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
        SkinnedMeshRenderer& renderer = scene.Add<SkinnedMeshRenderer>(go);
        renderer.SetMesh(mesh->GetInstanceID());
        Cloth& cloth = scene.Add<Cloth>(go);
        cloth.Initialize();
        ASSERT_NE(cloth.GetKitCloth(), nullptr);
        const std::vector<uint16_t>& map = cloth.GetVertexToParticle();
        std::set<uint16_t> fixed;
        for (uint32_t i = 0; i < cloth.GetVertexCount(); ++i)
            if (rest[i].y == 0)
                fixed.insert(map[i]);
        for (uint16_t k = 0; k < cloth.GetParticleCount(); ++k)
            cloth.m_Coefficients[k].maxDistance = fixed.count(k) != 0 ? 0 : 3.4028235e38f;
        cloth.Initialize();
        ASSERT_NE(cloth.GetKitCloth(), nullptr);
        EXPECT_EQ(renderer.GetCloth(), &cloth);
        renderer.BecameVisible();

        // The per-frame pass leaves the cloth's renderer alone.
        SkinVisibleSkinnedMeshes();
        EXPECT_TRUE(renderer.GetClothSkin().empty());
        PhysicsTestClock::Time();
        for (int frame = 0; frame < 60; ++frame)
        {
            PhysicsTestClock::Frame();
            cloth.LateUpdate();
            RunClothStep(0.02f);
        }
        float lowest = 10;
        for (const Vector3f& p : cloth.GetParticlePositions())
            lowest = std::min(lowest, go.GetTransform().TransformPoint(p / 2.0f).y);
        EXPECT_LT(lowest, 10 - kCells) << "the free particles fell";

        // The skin moves (the mesh's held row goes 0.5 along z): the fixed particles follow the
        // skinned positions, scaled into the cloth's frame.
        std::vector<Vector3f> moved = rest;
        for (Vector3f& v : moved)
            if (v.y == 0)
                v.z += 0.5f;
        mesh->SetVertices(moved.data(), uint32_t(moved.size()));
        mesh->SetNormals(up.data(), uint32_t(up.size()));
        for (int frame = 0; frame < 5; ++frame)
        {
            PhysicsTestClock::Frame();
            cloth.LateUpdate();
            RunClothStep(0.02f);
        }
        const std::vector<Vector3f>& particles = cloth.GetParticlePositions();
        for (uint32_t i = 0; i < cloth.GetVertexCount(); ++i)
            if (fixed.count(map[i]) != 0)
            {
                EXPECT_LT(Magnitude(particles[map[i]] - moved[i] * 2.0f), 1e-4f) << "vertex " << i;
            }

        // What is drawn is what the cloth wrote back: positions and normals of its particles.
        ChannelMap channels;
        channels.Init();
        channels.channelMask = 0x03;
        device->draws.clear();
        renderer.Render(0, channels);
        ASSERT_EQ(device->draws.size(), 1u);
        const std::vector<uint8_t>& drawn = device->draws[0].vertexBytes;
        ASSERT_EQ(drawn.size(), size_t(cloth.GetVertexCount()) * 24);
        EXPECT_EQ(std::memcmp(drawn.data(), renderer.GetClothSkin().data(), drawn.size()), 0);
        for (uint32_t i = 0; i < cloth.GetVertexCount(); ++i)
        {
            Vector3f p, n;
            std::memcpy(&p, drawn.data() + i * 24, 12);
            std::memcpy(&n, drawn.data() + i * 24 + 12, 12);
            EXPECT_EQ(p, particles[map[i]]) << "vertex " << i;
            EXPECT_EQ(n, cloth.GetParticleNormals()[map[i]]) << "vertex " << i;
        }
        // The renderer's bounds are the cloth's box, drawn with the root's position and rotation.
        renderer.UpdateTransformInfo();
        const TransformInfo& info = renderer.GetTransformInfo();
        EXPECT_LT(Magnitude(info.worldAABB.m_Center - cloth.GetBounds().m_Center), 1e-3f);
        EXPECT_LT(Magnitude(info.worldAABB.m_Extent - cloth.GetBounds().m_Extent), 1e-3f);
        EXPECT_NEAR(info.worldMatrix.MultiplyPoint3(Vector3f(1, 0, 0)).x, 1.0f, 1e-5f) << "no scale in the draw";

        // Disabled, the cloth lets go: the per-frame pass skins the plain mesh again.
        cloth.SetEnabled(false);
        EXPECT_EQ(renderer.GetCloth(), nullptr);
        SkinVisibleSkinnedMeshes();
        renderer.WaitForSkin();
        device->draws.clear();
        renderer.Render(0, channels);
        ASSERT_EQ(device->draws.size(), 1u);
        Vector3f first;
        std::memcpy(&first, device->draws[0].vertexBytes.data() + 24 * 7, 12);
        EXPECT_EQ(first, rest[7]);
        DestroyObjectHighLevel(mesh, true);
    }
    DestroyGfxDevice();
}

// The collision spheres in the cloth's frame: the sphere colliders first, then two spheres per
// capsule collider at the ends of its cylinder, joined by a capsule; a missing collider adds none.
TEST(ClothTest, CapsuleCollidersBecomeTwoSpheresAndACapsule)
{
    PhysicsTestScene scene;
    ClothRig rig(scene);
    Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(2, 9, 0), nullptr, false);
    SphereCollider& sphere = scene.Add<SphereCollider>(ball);
    sphere.SetRadius(0.25f);
    Nuvra::GameObject& pole = scene.MakeGameObject("Pole", Vector3f(1, 8, 0.5f), nullptr, false);
    CapsuleCollider& capsule = scene.Add<CapsuleCollider>(pole);
    capsule.SetDirection(1);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);
    Cloth& cloth = *rig.cloth;
    cloth.m_SphereColliders.push_back({sphere.GetInstanceID(), sphere.GetInstanceID()});
    cloth.m_CapsuleColliders = {0, capsule.GetInstanceID()};
    cloth.Initialize();
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    const std::vector<physkit::ClothSphere>& spheres = cloth.GetKitCloth()->GetCollisionSpheres();
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_EQ(FromKit(spheres[0].centre), Vector3f(2, -1, 0));
    EXPECT_FLOAT_EQ(spheres[0].radius, 0.25f);
    // The cylinder is 3 - 2 x 0.5 long, along y: its ends 1 above and below the pole's centre.
    std::set<float> ends;
    for (size_t i = 1; i < 3; ++i)
    {
        const Vector3f centre = FromKit(spheres[i].centre);
        EXPECT_NEAR(centre.x, 1, 1e-5f);
        EXPECT_NEAR(centre.z, 0.5f, 1e-5f);
        ends.insert(std::round(centre.y * 1000) / 1000);
        EXPECT_FLOAT_EQ(spheres[i].radius, 0.5f);
    }
    EXPECT_EQ(ends, (std::set<float>{-3, -1}));
    const std::vector<std::pair<uint32_t, uint32_t>> joined = {{1, 2}};
    EXPECT_EQ(cloth.GetKitCloth()->GetCollisionCapsules(), joined);

    // Every feed rebuilds them where the colliders are now, in the cloth's frame.
    pole.GetTransform().SetPosition(Vector3f(1, 10, 0.5f));
    std::vector<Vector3f> skinned(cloth.GetVertexCount());
    rig.mesh->CopyPositionsOut(skinned.data());
    cloth.Feed(reinterpret_cast<const uint8_t*>(skinned.data()), nullptr, sizeof(Vector3f), false);
    EXPECT_NEAR(FromKit(cloth.GetKitCloth()->GetCollisionSpheres()[1].centre).y +
                    FromKit(cloth.GetKitCloth()->GetCollisionSpheres()[2].centre).y,
                0, 1e-4f);
    EXPECT_EQ(cloth.GetKitCloth()->GetCollisionCapsules(), joined);
}

// The late update's acceleration: the external one plus the random one scaled by 1 - 2u for three
// successive draws of the engine's generator.
TEST(ClothTest, TheRandomAccelerationIsDrawnFromTheEngineGenerator)
{
    PhysicsTestScene scene;
    ClothRig rig(scene);
    Cloth& cloth = *rig.cloth;
    ASSERT_NE(cloth.GetKitCloth(), nullptr);
    ASSERT_FALSE(cloth.HasFixedParticles());
    cloth.m_ExternalAcceleration = Vector3f(1, 0, 0);
    cloth.m_RandomAcceleration = Vector3f(0, 4, 2);
    Scripting::Bindings::SeedScriptRandom(7);
    float u[3];
    for (float& draw : u)
        draw = float(Scripting::Bindings::NextScriptRandom() & 0x7FFFFF) * 1.1920930e-7f;
    Scripting::Bindings::SeedScriptRandom(7);
    PhysicsTestClock::Frame();
    cloth.LateUpdate();
    const Vector3f first = FromKit(cloth.GetKitCloth()->GetExternalAcceleration());
    EXPECT_FLOAT_EQ(first.x, 1);
    EXPECT_FLOAT_EQ(first.y, 4 * (1 - 2 * u[1]));
    EXPECT_FLOAT_EQ(first.z, 2 * (1 - 2 * u[2]));
    PhysicsTestClock::Frame();
    cloth.LateUpdate();
    EXPECT_NE(FromKit(cloth.GetKitCloth()->GetExternalAcceleration()), first) << "drawn anew each frame";

    cloth.m_RandomAcceleration = Vector3f(0, 0, 0);
    cloth.LateUpdate();
    EXPECT_EQ(FromKit(cloth.GetKitCloth()->GetExternalAcceleration()), Vector3f(1, 0, 0));
}

// The settings that only the kit acts on reach it, and change with their setters.
TEST(ClothTest, InertiaSweptContactsVirtualParticlesAndMassScaleReachTheKit)
{
    PhysicsTestScene scene;
    ClothRig rig(scene);
    Cloth& cloth = *rig.cloth;
    physkit::Cloth* kit = cloth.GetKitCloth();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->GetLinearInertiaScale(), 1);
    EXPECT_TRUE(kit->GetSweptContacts());
    EXPECT_EQ(kit->GetVirtualParticleCount(), cloth.GetTriangles().size() / 3) << "one per triangle";
    EXPECT_EQ(kit->GetVirtualParticleWeightCount(), 1u);
    EXPECT_EQ(kit->GetCollisionMassScale(), 0);
    EXPECT_EQ(kit->GetFriction(), 0.5f);

    cloth.SetWorldAccelerationScale(0.25f);
    cloth.SetUseContinuousCollision(false);
    cloth.SetUseVirtualParticles(false);
    cloth.SetCollisionMassScale(3);
    EXPECT_EQ(kit->GetLinearInertiaScale(), 0.25f);
    EXPECT_EQ(kit->GetAngularInertiaScale(), 0.25f);
    EXPECT_FALSE(kit->GetSweptContacts());
    EXPECT_EQ(kit->GetVirtualParticleCount(), 0u);
    EXPECT_EQ(kit->GetVirtualParticleWeightCount(), 1u) << "the weight table goes all the same";
    EXPECT_EQ(kit->GetCollisionMassScale(), 3);
}

namespace
{
// One kit triangle in its own scene (no gravity unless given), at the corners given.
struct KitTriangle
{
    explicit KitTriangle(const physkit::Vec3 (&corners)[3], const physkit::Vec3& gravity = {})
        : scene(gravity)
    {
        physkit::ClothParticle particles[3];
        for (int i = 0; i < 3; ++i)
            particles[i].position = corners[i];
        const uint16_t triangle[3] = {0, 1, 2};
        physkit::ClothMeshDesc desc;
        desc.particles = particles;
        desc.particleCount = 3;
        desc.triangles = triangle;
        desc.triangleCount = 1;
        fabric = physkit::CreateClothFabric(desc, false);
        cloth = scene.CreateCloth(physkit::Pose{}, *fabric, particles, 3);
    }
    ~KitTriangle()
    {
        scene.ReleaseCloth(cloth);
        physkit::ReleaseClothFabric(fabric);
    }
    Vector3f At(int i) const { return FromKit(cloth->GetParticles()[size_t(i)].position); }
    physkit::ClothScene scene;
    physkit::ClothFabric* fabric = nullptr;
    physkit::Cloth* cloth = nullptr;
};
} // namespace

// The frame's motion by the inertia scale: 1 keeps the particles where they were in the world,
// 0 carries them with the frame; a teleport carries them whatever the scale.
TEST(ClothKitTest, TheInertiaScaleSharesTheFramesMotion)
{
    struct Case
    {
        float linear, angular;
        bool turn;
        Vector3f corner0; // particle 0 in the world after the frame moved
    };
    // The frame moves by (1, 0, 0), or turns a quarter about z.
    const Case cases[] = {
        {1, 1, false, Vector3f(1, 0, 0)}, {0, 0, false, Vector3f(2, 0, 0)}, {0.5f, 1, false, Vector3f(1.5f, 0, 0)},
        {1, 1, true, Vector3f(1, 0, 0)},  {1, 0, true, Vector3f(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        KitTriangle rig({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
        rig.cloth->SetInertiaScale(c.linear, c.angular);
        physkit::Pose target;
        if (c.turn)
            target.q = {0, 0, 0.70710677f, 0.70710677f};
        else
            target.p = {1, 0, 0};
        rig.cloth->SetTargetPose(target);
        rig.scene.Simulate(0.02f);
        const Vector3f local = rig.At(0);
        const Vector3f world = c.turn ? RotateVectorByQuat(Quaternionf(0, 0, 0.70710677f, 0.70710677f), local)
                                      : local + Vector3f(1, 0, 0);
        EXPECT_LT(Magnitude(world - c.corner0), 1e-4f) << c.linear << " " << c.angular << " " << c.turn;
    }
    KitTriangle teleported({{1, 0, 0}, {2, 0, 0}, {1, 1, 0}});
    teleported.cloth->SetGlobalPose(physkit::Pose{{}, {5, 0, 0}});
    teleported.scene.Simulate(0.02f);
    EXPECT_EQ(teleported.At(0), Vector3f(1, 0, 0));
}

// A particle fast enough to cross a sphere within one iteration passes through it unless its
// path is swept; swept, it stops on the near side.
TEST(ClothKitTest, SweptContactsStopAFastParticleOnTheNearSide)
{
    for (bool swept : {false, true})
    {
        KitTriangle rig({{0, 0, 0}, {5, 0, 0}, {0, 5, 0}});
        physkit::ClothParticle current[3], previous[3];
        for (int i = 0; i < 3; ++i)
            current[i] = previous[i] = rig.cloth->GetParticles()[size_t(i)];
        current[1].inverseWeight = current[2].inverseWeight = 0;
        previous[0].position.z = 1; // one unit down per iteration
        ASSERT_TRUE(rig.cloth->SetParticles(current, previous, 3));
        rig.cloth->SetStretchStiffness(physkit::kClothPhaseVertical, 0);
        const physkit::ClothSphere ball{{0, 0, -1.5f}, 0.3f};
        rig.cloth->SetCollisionSpheres(&ball, 1);
        rig.cloth->SetSweptContacts(swept);
        rig.cloth->SetSolverFrequency(120);
        rig.scene.Simulate(3.0f / 120);
        if (swept)
            EXPECT_NEAR(rig.At(0).z, -1.2f, 1e-3f);
        else
            EXPECT_LT(rig.At(0).z, -1.8f) << "it tunnels";
    }
}

// A sphere poking into the middle of a large triangle, far from its corners, is felt only through
// the triangle's virtual particle: the triangle is pushed off it.
TEST(ClothKitTest, VirtualParticlesKeepASmallSphereOutOfATriangle)
{
    for (bool virtualParticles : {false, true})
    {
        KitTriangle rig({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
        const physkit::ClothSphere ball{{1, 1, -0.1f}, 0.3f};
        rig.cloth->SetCollisionSpheres(&ball, 1);
        const uint32_t indices[4] = {0, 1, 2, 0};
        const physkit::Vec3 weights{1.0f / 3, 1.0f / 3, 1.0f / 3};
        ASSERT_TRUE(rig.cloth->SetVirtualParticles(indices, virtualParticles ? 1 : 0, &weights, 1));
        rig.cloth->SetSolverFrequency(60);
        rig.scene.Simulate(1.0f / 60);
        const Vector3f centre = (rig.At(0) + rig.At(1) + rig.At(2)) / 3;
        if (virtualParticles)
        {
            EXPECT_NEAR(Magnitude(centre - Vector3f(1, 1, -0.1f)), 0.3f, 1e-4f);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(rig.At(i).z, 0.2f, 1e-4f) << "the corners move with the point";
        }
        else
            EXPECT_LT(Magnitude(centre - Vector3f(1, 1, -0.1f)), 0.3f) << "it slips between the particles";
    }
    KitTriangle rig({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}});
    const uint32_t beyond[4] = {0, 1, 3, 0};
    const physkit::Vec3 weights{1.0f / 3, 1.0f / 3, 1.0f / 3};
    EXPECT_FALSE(rig.cloth->SetVirtualParticles(beyond, 1, &weights, 1));
    const uint32_t noSet[4] = {0, 1, 2, 1};
    EXPECT_FALSE(rig.cloth->SetVirtualParticles(noSet, 1, &weights, 1));
    EXPECT_EQ(rig.cloth->GetVirtualParticleCount(), 0u);
}

// A particle that touched a shape weighs 1 + scale times more in the next iteration's
// constraints: it gives less to a stretched edge, its partner more.
TEST(ClothKitTest, TheCollisionMassScaleMakesTouchingParticlesHeavier)
{
    float moved[2] = {};
    for (int scaled = 0; scaled < 2; ++scaled)
    {
        KitTriangle rig({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        physkit::ClothParticle particles[3];
        for (int i = 0; i < 3; ++i)
            particles[i] = rig.cloth->GetParticles()[size_t(i)];
        particles[1].position.x = 1.5f; // the edge from particle 0 half a unit too long
        ASSERT_TRUE(rig.cloth->SetParticles(particles, nullptr, 3));
        const physkit::ClothSphere ball{{0, 0, -0.15f}, 0.2f};
        rig.cloth->SetCollisionSpheres(&ball, 1);
        rig.cloth->SetCollisionMassScale(scaled != 0 ? 10.0f : 0.0f);
        rig.cloth->SetSolverFrequency(60);
        // A first step without stretch lets particle 0 touch the ball; the second projects.
        rig.cloth->SetStretchStiffness(physkit::kClothPhaseVertical, 0);
        rig.scene.Simulate(1.0f / 60);
        EXPECT_NEAR(rig.At(0).z, 0.05f, 1e-5f);
        rig.cloth->SetStretchStiffness(physkit::kClothPhaseVertical, 1);
        rig.scene.Simulate(1.0f / 60);
        moved[scaled] = rig.At(0).x;
    }
    EXPECT_GT(moved[0], 0.15f);
    EXPECT_LT(moved[1], moved[0] * 0.3f) << moved[0] << " " << moved[1];
    EXPECT_GT(moved[1], 0);
}

// A particle pressed onto a sphere while it slides over it: friction holds it back.
TEST(ClothKitTest, FrictionSlowsAParticleSlidingOverASphere)
{
    float travelled[2] = {};
    for (int rough = 0; rough < 2; ++rough)
    {
        KitTriangle rig({{0, 0, 0}, {50, 0, 0}, {0, 50, 0}}, {0, 0, -1000});
        physkit::ClothParticle current[3], previous[3];
        for (int i = 0; i < 3; ++i)
            current[i] = previous[i] = rig.cloth->GetParticles()[size_t(i)];
        current[1].inverseWeight = current[2].inverseWeight = 0;
        previous[0].position.x = -0.05f; // sliding along +x
        ASSERT_TRUE(rig.cloth->SetParticles(current, previous, 3));
        rig.cloth->SetStretchStiffness(physkit::kClothPhaseVertical, 0);
        const physkit::ClothSphere ground{{0, 0, -10}, 10};
        rig.cloth->SetCollisionSpheres(&ground, 1);
        rig.cloth->SetFriction(rough != 0 ? 1.0f : 0.0f);
        rig.cloth->SetSolverFrequency(120);
        rig.scene.Simulate(10.0f / 120);
        travelled[rough] = rig.At(0).x;
    }
    EXPECT_GT(travelled[0], 0.4f);
    EXPECT_LT(travelled[1], travelled[0] * 0.2f) << travelled[0] << " " << travelled[1];
}

// A cloth at rest falls asleep after a few quiet steps at its sleep velocity, and stays awake
// without one; a moved pose, new collision spheres or another acceleration wake it.
TEST(ClothKitTest, AQuietClothFallsAsleepAndChangesWakeIt)
{
    KitTriangle idle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    idle.cloth->SetSleepLinearVelocity(0);
    for (uint32_t step = 0; step < 2 * physkit::kClothQuietSteps; ++step)
        idle.scene.Simulate(0.02f);
    EXPECT_FALSE(idle.cloth->IsSleeping()) << "no sleep velocity: it never sleeps";

    const physkit::ClothSphere ball{{5, 5, 5}, 0.1f};
    const std::function<void(physkit::Cloth&)> wakers[] = {
        [](physkit::Cloth& c) { c.SetTargetPose(physkit::Pose{{}, {0, 1, 0}}); },
        [&](physkit::Cloth& c) { c.SetCollisionSpheres(&ball, 1); },
        [](physkit::Cloth& c) { c.SetExternalAcceleration({0, 0, -1}); },
    };
    for (const auto& wake : wakers)
    {
        KitTriangle rig({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        rig.cloth->SetSleepLinearVelocity(0.1f);
        for (uint32_t step = 0; step + 1 < physkit::kClothQuietSteps; ++step)
            rig.scene.Simulate(0.02f);
        EXPECT_FALSE(rig.cloth->IsSleeping());
        rig.scene.Simulate(0.02f);
        ASSERT_TRUE(rig.cloth->IsSleeping());
        // The same settings again keep it asleep; a change wakes it.
        rig.cloth->SetTargetPose(physkit::Pose{});
        rig.cloth->SetExternalAcceleration({});
        EXPECT_TRUE(rig.cloth->IsSleeping());
        wake(*rig.cloth);
        EXPECT_FALSE(rig.cloth->IsSleeping());
    }
}

// The cloth step keeps a smoothed frame time, also while no cloth exists.
TEST(ClothTest, TheClothStepSmoothsTheFrameTime)
{
    EnsurePhysicsTestEnvironment();
    const float before = GetClothSmoothedFrameTime();
    RunClothStep(0.1f);
    const float first = GetClothSmoothedFrameTime();
    EXPECT_FLOAT_EQ(first, before == 0 ? 0.1f : 0.99f * before + 0.001f);
    RunClothStep(0.5f);
    EXPECT_FLOAT_EQ(GetClothSmoothedFrameTime(), 0.99f * first + 0.005f);
}

#if defined(__SANITIZE_ADDRESS__)
namespace
{
// Steady frames of a cloth step counted in heap blocks, with no job workers and with three: three
// visible cloth rigs, `prepare` before the frames (true to go on), then three frames to settle and
// runs of 4 frames; with workers one run of ten must take nothing (a worker that starts late on a
// loaded machine takes its thread's own blocks during a run). The blocks are counted through the
// address sanitizer's allocation hook (the test build's; every thread's blocks).
void ExpectSteadyClothFramesTakeNothingFromTheHeap(
    const std::function<bool(PhysicsTestScene&, std::vector<std::unique_ptr<ClothRig>>&)>& prepare,
    const std::function<void()>& step, const std::function<void(std::vector<std::unique_ptr<ClothRig>>&)>& after)
{
    ASSERT_TRUE(InstallHeapBlockCounter());
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    for (int workers : {0, 3})
    {
        SCOPED_TRACE(workers);
        DestroyJobScheduler();
        CreateJobScheduler(workers);
        {
            PhysicsTestScene scene;
            WorldPlaying playing;
            std::vector<std::unique_ptr<ClothRig>> rigs;
            for (int i = 0; i < 3; ++i)
            {
                rigs.push_back(std::make_unique<ClothRig>(scene));
                rigs.back()->renderer->BecameVisible();
            }
            if (!prepare(scene, rigs))
                break;
            const auto frame = [&]
            {
                step();
                // The test device's record of buffer writes, not the engine's.
                device->ends.clear();
            };
            for (int i = 0; i < 3; ++i)
                frame();
            const int64_t fewest = FewestHeapBlocks(workers != 0 ? 10 : 1, 4, frame);
            EXPECT_EQ(fewest, 0) << "blocks taken in 4 frames of " << rigs.size() << " cloths";
            after(rigs);
        }
    }
    DestroyJobScheduler();
    CreateJobScheduler(0);
    DestroyGfxDevice();
}
} // namespace
#endif

// Once the cloth step has run, further frames of its skinning pass take no block from the heap:
// each cloth renderer skins with the request it used the frame before (the pass drops several
// at once).
TEST(ClothTest, SteadyFramesOfTheClothSkinningPassTakeNothingFromTheHeap)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap is counted through the address sanitizer's hook";
#else
    std::vector<SkinnedMeshRenderer*> renderers;
    ExpectSteadyClothFramesTakeNothingFromTheHeap(
        [](PhysicsTestScene&, std::vector<std::unique_ptr<ClothRig>>& rigs)
        {
            for (const std::unique_ptr<ClothRig>& rig : rigs)
                if (rig->cloth->GetKitCloth() == nullptr)
                {
                    ADD_FAILURE() << "a cloth without its kit cloth";
                    return false;
                }
            return true;
        },
        [&]
        {
            SkinVisibleSkinnedMeshes(renderers);
            UploadClothSkinResults(renderers);
        },
        [&](std::vector<std::unique_ptr<ClothRig>>& rigs) { EXPECT_EQ(renderers.size(), rigs.size()); });
#endif
}

// Steady frames of the whole cloth step (the cloths' skins, their feeds, the scene's step with its
// collisions, the write-backs and the uploads) take no block from the heap either: three falling
// cloths, one of them against a sphere collider and a capsule collider.
TEST(ClothTest, SteadyFramesOfTheWholeClothStepTakeNothingFromTheHeap)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap is counted through the address sanitizer's hook";
#else
    ExpectSteadyClothFramesTakeNothingFromTheHeap(
        [](PhysicsTestScene& scene, std::vector<std::unique_ptr<ClothRig>>& rigs)
        {
            Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(2, 8, 0), nullptr, false);
            SphereCollider& sphere = scene.Add<SphereCollider>(ball);
            sphere.SetRadius(0.5f);
            Nuvra::GameObject& pole = scene.MakeGameObject("Pole", Vector3f(1, 7, 0.5f), nullptr, false);
            CapsuleCollider& capsule = scene.Add<CapsuleCollider>(pole);
            capsule.SetRadius(0.5f);
            capsule.SetHeight(3);
            Cloth& colliding = *rigs.front()->cloth;
            colliding.m_SphereColliders.push_back({sphere.GetInstanceID(), sphere.GetInstanceID()});
            colliding.m_CapsuleColliders = {capsule.GetInstanceID()};
            for (const std::unique_ptr<ClothRig>& rig : rigs)
            {
                rig->cloth->Initialize();
                if (rig->cloth->GetKitCloth() == nullptr)
                {
                    ADD_FAILURE() << "a cloth without its kit cloth";
                    return false;
                }
            }
            EXPECT_EQ(colliding.GetKitCloth()->GetCollisionSpheres().size(), 3u);
            return true;
        },
        [] { RunClothStep(0.02f); },
        [](std::vector<std::unique_ptr<ClothRig>>& rigs)
        {
            // Every cloth stepped in each of those frames: none fell asleep.
            for (const std::unique_ptr<ClothRig>& rig : rigs)
                EXPECT_FALSE(rig->cloth->GetKitCloth()->IsSleeping());
        });
#endif
}
