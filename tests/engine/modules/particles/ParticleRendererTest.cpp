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

// Mesh particles: the vertex layout follows the pass and the meshes' channels; each vertex carries
// the instance's position, turned normal and tangent (w kept), the mixed colour and every texture
// channel at its mesh width, squeezed into the sheet frame when the particle has one.
TEST(ParticleRendererTest, MeshParticleVerticesCarryTangentsAndEveryTextureChannel)
{
    ParticleTestScene scene;
    ParticleSystem& system = scene.MakeSystem("Shards");
    ParticleSystemRenderer& renderer = *system.GetRenderer();
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    scene.Track(*mesh);
    const Vector3f positions[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    const Vector3f normals[3] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
    const Vector4f tangents[3] = {Vector4f(0, 1, 0, -1), Vector4f(0, 1, 0, -1), Vector4f(0, 1, 0, -1)};
    const Vector2f uv0[3] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1)};
    const float uv2[9] = {0.5f, 0.25f, 7, 0, 0, 7, 1, 1, 7};
    const ColorRGBA32 colors[3] = {ColorRGBA32(255, 127, 0, 255), ColorRGBA32(255, 127, 0, 255),
                                   ColorRGBA32(255, 127, 0, 255)};
    mesh->SetVertices(positions, 3);
    mesh->SetNormals(normals, 3);
    mesh->SetTangents(tangents, 3);
    mesh->SetUv(0, uv0, 3);
    mesh->SetUvChannel(2, uv2, 3, 3);
    mesh->SetColors32(colors, 3);
    const int32_t triangle[3] = {0, 1, 2};
    mesh->SetSubMeshCount(1, false);
    ASSERT_TRUE(mesh->SetSubMeshIndices(triangle, 3, 0, kPrimitiveTriangles));
    renderer.m_Meshes[0] = mesh->GetInstanceID();
    renderer.RebuildMeshCache();
    ASSERT_EQ(renderer.GetCachedMeshCount(), 1);

    const uint32_t N = 1u << kShaderChannelNormal, T = 1u << kShaderChannelTangent, C = 1u << kShaderChannelColor;
    const uint32_t P = 1u << kShaderChannelVertex, UV0 = 1u << kShaderChannelTexCoord0,
                   UV1 = 1u << kShaderChannelTexCoord1, UV2 = 1u << kShaderChannelTexCoord2;
    struct LayoutCase
    {
        uint32_t pass;
        uint32_t mask;
        int stride;
    };
    // A pass wanting the tangent gets the normal too; texture channels run up to the highest one
    // wanted that a mesh has (channel 1, which none has, is written as zeros).
    for (const LayoutCase& c : {LayoutCase{P, P | C, 16}, LayoutCase{P | T, P | C | N | T, 44},
                                LayoutCase{P | N | UV0, P | C | N | UV0, 36},
                                LayoutCase{P | N | T | UV2, P | C | N | T | UV0 | UV1 | UV2, 72},
                                LayoutCase{P | 1u << kShaderChannelTexCoord3, P | C, 16}})
    {
        const ParticleSystemRenderer::MeshParticleLayout layout = renderer.ChooseMeshLayout(c.pass);
        EXPECT_EQ(layout.usable, 1);
        EXPECT_EQ(layout.mask, c.mask) << c.pass;
        EXPECT_EQ(layout.stride, c.stride) << c.pass;
    }
    const ParticleSystemRenderer::MeshParticleLayout layout = renderer.ChooseMeshLayout(P | N | T | UV2);
    EXPECT_EQ(layout.uvDimensions[0], 2);
    EXPECT_EQ(layout.uvDimensions[1], 2);
    EXPECT_EQ(layout.uvDimensions[2], 3);

    // A particle at (5, 0, 0) of size 2 turned 90 degrees about z.
    system.GetBuffer().AddAxisOfRotation();
    Spawn(system, Vector3f(5, 0, 0), Vector3f(0, 0, 0));
    system.GetBuffer().rotation[0] = 1.5707964f;
    ParticleRenderArrays arrays;
    arrays.Resize(1);
    arrays.sizes = {2.0f};
    arrays.colors = {ColorRGBA32(255, 255, 255, 128).GetUInt32()};
    struct Vertex
    {
        Vector3f position, normal;
        uint32_t color;
        float uv0[2], uv1[2], uv2[3];
        float tangent[4];
    };
    static_assert(sizeof(Vertex) == 72);
    Vertex out[3];
    uint8_t* end = renderer.WriteMeshParticle(layout, 0, system.GetBuffer(), arrays, 0, 1, 1,
                                              reinterpret_cast<uint8_t*>(out));
    EXPECT_EQ(end, reinterpret_cast<uint8_t*>(out + 3));
    EXPECT_TRUE(Near(out[0].position, Vector3f(5, 2, 0), 1e-5f));
    EXPECT_TRUE(Near(out[1].position, Vector3f(3, 0, 0), 1e-5f));
    EXPECT_TRUE(Near(out[0].normal, Vector3f(0, 1, 0), 1e-5f));
    EXPECT_TRUE(Near(Vector3f(out[0].tangent[0], out[0].tangent[1], out[0].tangent[2]), Vector3f(-1, 0, 0), 1e-5f));
    EXPECT_EQ(out[0].tangent[3], -1.0f);
    EXPECT_EQ(out[0].color, ColorRGBA32(255, 127, 0, 128).GetUInt32());
    EXPECT_EQ(out[2].uv0[0], 1.0f);
    EXPECT_EQ(out[2].uv0[1], 1.0f);
    EXPECT_EQ(out[2].uv1[0], 0.0f);
    EXPECT_EQ(out[2].uv1[1], 0.0f);
    EXPECT_EQ(out[0].uv2[0], 0.5f);
    EXPECT_EQ(out[0].uv2[1], 0.25f);
    EXPECT_EQ(out[0].uv2[2], 7.0f);

    // Sheet 4 x 2 at position 0.6 (frame 4.8: column 0, row 1, blend 0.8): u / 4, v / 2 in the
    // lower row; the blend in the third component of the three-wide channel.
    arrays.hasSheet = true;
    arrays.sheet = {0.6f};
    renderer.WriteMeshParticle(layout, 0, system.GetBuffer(), arrays, 0, 4, 2, reinterpret_cast<uint8_t*>(out));
    EXPECT_FLOAT_EQ(out[2].uv0[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2].uv0[1], 0.5f);
    EXPECT_FLOAT_EQ(out[0].uv2[0], 0.125f);
    EXPECT_FLOAT_EQ(out[0].uv2[1], 0.125f);
    EXPECT_NEAR(out[0].uv2[2], 0.8f, 1e-5f);
    // Channel 1, which the mesh lacks, is the frame's corner.
    EXPECT_FLOAT_EQ(out[2].uv1[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2].uv1[1], 0.0f);

    // A renderer-less child turned 90 degrees about x joins the draw in world space with its
    // rotation axes turned too.
    ParticleSystem& child = scene.MakeSystem("Child", 2, Vector3f(0, 3, 0), system.GetGameObjectPtr());
    DestroyObjectHighLevel(child.GetRenderer(), true);
    child.GetTransform().SetRotation(AboutAxis(Vector3f(1, 0, 0), 90.0f));
    child.PreUpdate(false, 0.0f);
    child.FinishUpdate();
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderMesh;
    renderer.EnsureRotationAxes();
    Spawn(child, Vector3f(0, 0, 1), Vector3f(0, 0, 0));
    ParticleSystemRenderer::PreparedParticles prepared;
    ASSERT_TRUE(renderer.PrepareParticles(IdentityCamera(), prepared));
    ASSERT_EQ(prepared.count, 2u);
    ASSERT_TRUE(prepared.source->HasAxisOfRotation());
    EXPECT_TRUE(Near(prepared.source->position[1], Vector3f(0, 2, 0), 1e-5f));
    EXPECT_TRUE(Near(prepared.source->axisOfRotation[1], Vector3f(0, -1, 0), 1e-5f));
}
} // namespace
