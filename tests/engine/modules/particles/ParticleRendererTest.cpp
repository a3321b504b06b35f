#include "tests/engine/modules/particles/ParticleTestSupport.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/modules/particles/ParticleRenderArrays.h"
#include "tools/physics/PhysicsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A camera at the origin looking down -z (camera space is world space).
ParticleCameraFrame IdentityCamera()
{
    ParticleCameraFrame frame;
    frame.view.SetIdentity();
    frame.cameraToWorld.SetIdentity();
    return frame;
}

// The side of a drawn billboard: the distance between corners 0 and 1.
float DrawnSide(const ParticleSystemRenderer& renderer, const ParticleCameraFrame& frame, const ParticleBuffer& buffer,
                const ParticleRenderArrays& arrays, size_t i, ParticleQuadVertex* quad)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    renderer.WriteQuads(frame, identity, buffer, arrays, i, 1, 1, 1, quad);
    return Magnitude(quad[1].position - quad[0].position);
}

TEST(ParticleRendererTest, SizeLimitsOfPerspectiveAndOrthographicCameras)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Sizes");
    ParticleSystemRenderer& renderer = *system.GetRenderer();
    Spawn(system, Vector3f(0, 0, -500), Vector3f(0, 0, 0));
    Spawn(system, Vector3f(0, 0, 5), Vector3f(0, 0, 0));
    Spawn(system, Vector3f(0, 0, -10), Vector3f(0, 0, 0));
    ParticleRenderArrays arrays;
    arrays.Resize(3);
    arrays.sizes = {100.0f, 100.0f, 2.0f};
    arrays.colors = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    ParticleQuadVertex quad[4];
    // Far 1000 with 100 units across the viewport there, at most half of it.
    ParticleCameraFrame perspective = IdentityCamera();
    perspective.limitSlope = -100.0f * 0.5f / 1000.0f;
    perspective.limitOffset = 0.0f;
    EXPECT_NEAR(DrawnSide(renderer, perspective, system.GetBuffer(), arrays, 0, quad), 25.0f, 1e-3f);
    // Behind the camera the limit is negative: the particle keeps its size.
    EXPECT_NEAR(DrawnSide(renderer, perspective, system.GetBuffer(), arrays, 1, quad), 100.0f, 1e-3f);
    // 10 in front: half of the 1-unit width there.
    EXPECT_NEAR(DrawnSide(renderer, perspective, system.GetBuffer(), arrays, 2, quad), 0.5f, 1e-4f);
    ParticleCameraFrame orthographic = IdentityCamera();
    orthographic.limitSlope = 0.0f;
    orthographic.limitOffset = 100.0f * 0.5f;
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(DrawnSide(renderer, orthographic, system.GetBuffer(), arrays, i, quad), 50.0f, 1e-3f);

    // The flat normal with normal direction 1; corner directions with 0.
    renderer.m_NormalDirection = 1.0f;
    DrawnSide(renderer, orthographic, system.GetBuffer(), arrays, 2, quad);
    EXPECT_TRUE(Near(quad[0].normal, Vector3f(0, 0, 1), 1e-5f));
    renderer.m_NormalDirection = 0.0f;
    DrawnSide(renderer, orthographic, system.GetBuffer(), arrays, 2, quad);
    EXPECT_TRUE(Near(quad[0].normal, (quad[0].position - Vector3f(0, 0, -10)) * 0.70710677f, 1e-5f));

    // Horizontal quads at rotation 0: squares of side 0.70710677 x size along world x and z.
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderHorizontal;
    DrawnSide(renderer, orthographic, system.GetBuffer(), arrays, 2, quad);
    EXPECT_NEAR(Magnitude(quad[1].position - quad[0].position), 2.0f * 0.70710677f, 1e-4f);
    EXPECT_NEAR(quad[0].position.y, quad[2].position.y, 1e-5f);

    // Stretched at rest with a still camera: a quad of zero length.
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderStretched;
    DrawnSide(renderer, orthographic, system.GetBuffer(), arrays, 2, quad);
    EXPECT_TRUE(Near(quad[0].position, quad[1].position, 1e-5f));
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderBillboard;

    // A 4 x 2 sheet at position 0.5: frame 4 (column 0, row 1); the next frame 5, blend 0.
    arrays.hasSheet = true;
    arrays.sheet = {0.5f, 0.5f, 0.5f};
    Matrix4x4f identity;
    identity.SetIdentity();
    renderer.WriteQuads(orthographic, identity, system.GetBuffer(), arrays, 2, 1, 4, 2, quad);
    EXPECT_FLOAT_EQ(quad[0].u, 0.0f);
    EXPECT_FLOAT_EQ(quad[0].v, 0.5f);
    EXPECT_FLOAT_EQ(quad[3].v, 0.0f);
    EXPECT_FLOAT_EQ(quad[0].nextU, 0.25f);
    EXPECT_FLOAT_EQ(quad[0].blend, 0.0f);
}

TEST(ParticleRendererTest, SortModes)
{
    ParticleBuffer buffer;
    auto add = [&](float z, float age) {
        const size_t i = buffer.GetCount();
        buffer.SetCount(i + 1);
        buffer.position[i] = Vector3f(0, 0, z);
        buffer.age[i] = age;
        buffer.randomSeed[i] = uint32_t(i);
    };
    add(-2, 50);
    add(3, 90); // behind the camera
    add(-9, 10);
    add(-5, 70);
    Matrix4x4f identity;
    identity.SetIdentity();
    ParticleSystemRenderer::SortParticles(identity, buffer, ParticleSystemRenderer::kSortByDistance, nullptr);
    EXPECT_EQ(buffer.position[0].z, -9.0f);
    EXPECT_EQ(buffer.position[1].z, -5.0f);
    EXPECT_EQ(buffer.position[2].z, -2.0f);
    EXPECT_EQ(buffer.position[3].z, 3.0f);
    ParticleRenderArrays arrays;
    arrays.Resize(4);
    for (size_t i = 0; i < 4; ++i)
        arrays.colors[i] = uint32_t(buffer.age[i]);
    ParticleSystemRenderer::SortParticles(identity, buffer, ParticleSystemRenderer::kSortYoungestFirst, &arrays);
    EXPECT_EQ(buffer.age, (std::vector<float>{10, 50, 70, 90}));
    EXPECT_EQ(arrays.colors, (std::vector<uint32_t>{10, 50, 70, 90}));
    ParticleSystemRenderer::SortParticles(identity, buffer, ParticleSystemRenderer::kSortOldestFirst, nullptr);
    EXPECT_EQ(buffer.age, (std::vector<float>{90, 70, 50, 10}));
}

TEST(ParticleRendererTest, MeshCacheChildSystemsBoundsAndStoredValues)
{
    ParticleTestScene scene;
    ParticleSystem& parent = scene.MakeSystem("Parent", 1, Vector3f(10, 0, 0));
    ParticleSystemRenderer& renderer = *parent.GetRenderer();
    auto* strip = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    auto* mixed = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    scene.Track(*strip);
    scene.Track(*mixed);
    BuildStripSquareMesh(*strip);
    BuildMixedSquareMesh(*mixed);
    // m_Mesh with two submeshes is left out; m_Mesh1 alone becomes entry 0, its strip a list.
    renderer.m_Meshes[0] = mixed->GetInstanceID();
    renderer.m_Meshes[1] = strip->GetInstanceID();
    renderer.RebuildMeshCache();
    ASSERT_EQ(renderer.GetCachedMeshCount(), 1);
    EXPECT_EQ(renderer.GetCachedMesh(0), strip);
    EXPECT_EQ(renderer.GetCachedIndices(0).size(), 6u);
    renderer.ForgetMesh(*strip);
    EXPECT_EQ(renderer.GetCachedMeshCount(), 0);

    // A child without a renderer is drawn and bounded by the parent's renderer; a world-space
    // child's box is moved into the parent's space.
    ParticleSystem& child = scene.MakeSystem("Child", 2, Vector3f(0, 0, 0), parent.GetGameObjectPtr());
    DestroyObjectHighLevel(child.GetRenderer(), true);
    child.GetSettings().moveWithTransform = false;
    Spawn(parent, Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    Spawn(child, Vector3f(10, 5, 0), Vector3f(0, 0, 0));
    EXPECT_EQ(renderer.CountRenderedParticles(), 2u);
    parent.UpdateBounds();
    child.UpdateBounds();
    MinMaxAABB box;
    renderer.ComputeRenderedBounds(parent, box, true);
    EXPECT_NEAR(box.m_Max.y, 5.0f + 0.71f, 1e-4f);
    EXPECT_NEAR(box.m_Min.x, -0.71f, 1e-4f);
    // A renderer of its own takes the child out of the parent's draw.
    ParticleSystemRenderer& own = scene.Add<ParticleSystemRenderer>(*child.GetGameObjectPtr());
    EXPECT_EQ(renderer.CountRenderedParticles(), 1u);
    (void)own;

    // World bounds ignore the scale.
    parent.GetTransform().SetLocalScale(Vector3f(3, 3, 3));
    renderer.SetLocalAABB(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
    const AABB world = renderer.GetWorldAABBNoScale();
    EXPECT_TRUE(Near(world.m_Center, Vector3f(11, 0, 0), 1e-5f));
    EXPECT_TRUE(Near(world.m_Extent, Vector3f(1, 1, 1), 1e-5f));

    renderer.m_NormalDirection = 1.5f;
    renderer.m_MaxParticleSize = -1.0f;
    renderer.CheckConsistency();
    EXPECT_FLOAT_EQ(renderer.m_NormalDirection, 1.0f);
    EXPECT_FLOAT_EQ(renderer.m_MaxParticleSize, 0.0f);
}
} // namespace
