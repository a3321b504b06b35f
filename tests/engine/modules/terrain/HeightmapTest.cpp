/*
 * Checks a Heightmap from its raw 16-bit samples up to what is derived from them: heights,
 * normals, patch bounds and errors, patch vertices and the physics height field. Each test builds
 * its own map and fills it through the terrain test helpers or Assign before querying it. Samples
 * lie at x * resolution + z, and a raw 32766 stands for the full scale.y. A side has 16 * 2^levels
 * cells and one sample more. The physics interface is global, so the last two tests install or
 * initialise it before asking for a shape.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/NullPhysics.h"

#include "engine/core/Interfaces/IPhysics.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/terrain/Heightmap.h"
#include "platform/kits/physics/PhysicsKit.h"

#include <gtest/gtest.h>

#include <cmath>

using Nuvra::Heightmap;

namespace
{
// A step in x adds 37 and a step in z adds 11, so swapped axes change the height. At resolution
// 513 the largest value is 512 * 37 + 512 * 11 = 24576, below the modulus, so the ramp does not
// wrap there.
std::vector<int16_t> Ramp(int resolution)
{
    std::vector<int16_t> samples(size_t(resolution) * resolution);
    for (int x = 0; x < resolution; ++x)
        for (int z = 0; z < resolution; ++z)
            samples[size_t(x) * resolution + z] = int16_t((x * 37 + z * 11) % 30000);
    return samples;
}

void Fill(Heightmap& heightmap, int levels, const Vector3f& scale, const Nuvra::Tools::HeightFunction& f)
{
    Nuvra::Tools::FillHeightmap(heightmap, levels, scale, f);
}

TEST(HeightmapTest, PatchesAreNumberedLevelByLevelFromTheFinest)
{
    Heightmap heightmap(nullptr);
    Nuvra::Tools::FillHeightmapFromSamples(heightmap, 5, Vector3f(1, 1, 1), Ramp(513));
    ASSERT_TRUE(heightmap.IsValid()) << heightmap.GetInvalidReason();
    // 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1 = 1365, with the root as the last index.
    EXPECT_EQ(heightmap.GetPatchCount(), 1365);
    EXPECT_EQ(heightmap.PatchIndex(0, 0, 5), 1364);
    EXPECT_EQ(heightmap.PatchIndex(31, 31, 0), 1023);
    EXPECT_EQ(heightmap.PatchIndex(0, 0, 1), 1024);
    // Levels 0 to 3 take 1024 + 256 + 64 + 16 = 1360 indices, so 1361 shows that x is the fast
    // index within a level, the reverse of the sample layout.
    EXPECT_EQ(heightmap.PatchIndex(1, 0, 4), 1361);
}

TEST(HeightmapTest, SamplesClampAndInterpolateAlongTheCellDiagonal)
{
    Heightmap heightmap(nullptr);
    const std::vector<int16_t> samples = Ramp(513);
    Nuvra::Tools::FillHeightmapFromSamples(heightmap, 5, Vector3f(2, 600, 2), samples);
    const float k = 600.0f / 32766.0f;
    EXPECT_FLOAT_EQ(heightmap.SampleHeight(-3, 600), samples[512] * k) << "clamped to (0, 512)";
    // Each axis clamps on its own: (700, -1) becomes (512, 0), the start of the last x row.
    EXPECT_FLOAT_EQ(heightmap.SampleHeight(700, -1), samples[size_t(512) * 513] * k);
    // The interpolated lookup takes fractions of the side. At 1 it lands on sample 512, which has
    // no cell after it, so the lookup must not need a sample 513.
    EXPECT_EQ(heightmap.SampleHeightInterpolated(1, 1), heightmap.SampleHeight(512, 512)) << "exactly the last sample";
    EXPECT_EQ(heightmap.SampleHeightInterpolated(0, 0), heightmap.SampleHeight(0, 0));

    // Inside cell (10, 20): above the diagonal (tx > tz) and below it; on it both formulas agree.
    const float h00 = heightmap.SampleHeight(10, 20), h10 = heightmap.SampleHeight(11, 20);
    const float h01 = heightmap.SampleHeight(10, 21), h11 = heightmap.SampleHeight(11, 21);
    const float u = (10 + 0.75f) / 512.0f, v = (20 + 0.25f) / 512.0f;
    // Taken back from the rounded u and v instead of writing 0.75 and 0.25, so the expected height
    // carries the same float error as the lookup.
    const float tx = u * 512 - 10, tz = v * 512 - 20;
    // In this triangle the path runs from h00 along x to h10, then along z to h11; h01 plays no
    // part.
    EXPECT_NEAR(heightmap.SampleHeightInterpolated(u, v), h00 + tx * (h10 - h00) + tz * (h11 - h10), 1e-3);
    const float u2 = (10 + 0.25f) / 512.0f, v2 = (20 + 0.75f) / 512.0f;
    const float tx2 = u2 * 512 - 10, tz2 = v2 * 512 - 20;
    // The other triangle goes along z to h01 first and then along x to h11. With tx = tz = t both
    // formulas reduce to h00 + t * (h11 - h00), so the surface has no crack at the diagonal.
    EXPECT_NEAR(heightmap.SampleHeightInterpolated(u2, v2), h00 + tx2 * (h11 - h01) + tz2 * (h01 - h00), 1e-3);
    // Far outside the terrain the lookups clamp instead of reading past the samples.
    EXPECT_EQ(heightmap.SampleHeightInterpolated(-1e9f, 5e9f), heightmap.SampleHeight(0, 512));
}

TEST(HeightmapTest, RawSamplesBecomeWorldHeightsThroughTheScale)
{
    Heightmap heightmap(nullptr);
    std::vector<int16_t> samples(17 * 17, 0);
    samples[0] = 16383;
    samples[1] = 32766;
    Nuvra::Tools::FillHeightmapFromSamples(heightmap, 0, Vector3f(2, 600, 2), samples);
    // Half of 32766 gives half of the 600 range.
    EXPECT_FLOAT_EQ(heightmap.SampleHeight(0, 0), 300.0f);
    EXPECT_FLOAT_EQ(heightmap.SampleHeight(0, 1), 600.0f);
    // 17 samples bound 16 cells of 2 units each; counting samples instead of cells would give 34.
    EXPECT_EQ(heightmap.GetTerrainSize().x, 32.0f);
    EXPECT_EQ(heightmap.GetTerrainSize().y, 600.0f);
    float normalized[6];
    // The block is 2 samples in x by 3 in z and is written with x running fastest, unlike the
    // stored samples. Index 2 is therefore sample (0, 1) and index 5 is sample (1, 2).
    heightmap.CopyNormalizedHeights(0, 0, 2, 3, normalized);
    EXPECT_FLOAT_EQ(normalized[0], 16383.0f / 32766.0f);
    EXPECT_FLOAT_EQ(normalized[2], 1.0f) << "row 1 is z = 1";
    EXPECT_EQ(normalized[5], 0.0f);
}

TEST(HeightmapTest, NormalsOfPlanesAndSlopes)
{
    struct Case
    {
        const char* name;
        Nuvra::Tools::HeightFunction height;
        Vector3f scale;
        // Only tells which axes slope: the test looks at whether x and z are zero, not at their
        // size, and measures the slope itself from the heights.
        Vector3f normal;
    };
    // A slope rising 0.5 of the range over the x extent: dh/dx = 0.5 * 64 / (64 * 1) over 16 samples.
    const Case cases[] = {
        {"plane", Nuvra::Tools::FlatHeight, Vector3f(1, 64, 1), Vector3f(0, 1, 0)},
        {"slope along x", [](float u, float) { return 0.5f * u; }, Vector3f(2, 64, 2), Vector3f(-1, 1, 0)},
        {"slope along z", [](float, float v) { return 0.25f * v; }, Vector3f(1, 64, 1), Vector3f(0, 1, -1)},
    };
    for (const Case& c : cases)
    {
        Heightmap heightmap(nullptr);
        Fill(heightmap, 0, c.scale, c.height);
        // Expected: slope per world unit s gives (-s, 1, 0) normalised.
        const Vector3f size = heightmap.GetTerrainSize();
        // Rise between opposite borders over the world extent. For the x slope that is 0.5 * 64 =
        // 32 over 16 * 2 = 32 units, so s = 1 and the expected normal is about (-0.707, 0.707, 0).
        const float sx = c.normal.x != 0 ? (heightmap.SampleHeight(16, 8) - heightmap.SampleHeight(0, 8)) / size.x : 0;
        const float sz = c.normal.z != 0 ? (heightmap.SampleHeight(8, 16) - heightmap.SampleHeight(8, 0)) / size.z : 0;
        const float length = std::sqrt(sx * sx + 1 + sz * sz);
        const Vector3f n = heightmap.ComputeSampleNormal(8, 8);
        EXPECT_NEAR(n.x, -sx / length, 1e-3) << c.name;
        EXPECT_NEAR(n.y, 1 / length, 1e-3) << c.name;
        EXPECT_NEAR(n.z, -sz / length, 1e-3) << c.name;
        // Falls at sample position (7.52, 8.48), between interior samples that share one normal,
        // so blending must not change it.
        const Vector3f m = heightmap.SampleNormalInterpolated(0.47f, 0.53f);
        EXPECT_NEAR(m.y, n.y, 1e-3) << c.name;
        // On the border the missing neighbours are the border samples: half the difference.
        const Vector3f edge = heightmap.ComputeSampleNormal(0, 8);
        // Halving the difference flattens the slope, which raises y: a slope of 1 gives 0.707
        // inside but 0.5 gives 0.894 on the border. The small margin covers the case whose slope
        // runs along the border.
        EXPECT_GE(edge.y, n.y - 1e-6f) << c.name;
    }
}

TEST(HeightmapTest, PatchBoundsSpanTheirSamplesAndAFlatPatchKeepsAThinBox)
{
    Heightmap heightmap(nullptr);
    Fill(heightmap, 2, Vector3f(2, 100, 3), Nuvra::Tools::StepHeight);
    const AABB root = heightmap.TerrainBounds();
    // Two levels make 64 cells a side, so the terrain measures 128 by 192 units. Extents are half
    // sizes, hence 96 in z.
    EXPECT_FLOAT_EQ(root.m_Center.x, 64.0f);
    EXPECT_FLOAT_EQ(root.m_Extent.z, 96.0f);
    EXPECT_NEAR(root.GetMin().y, 20.0f, 0.01f);
    EXPECT_NEAR(root.GetMax().y, 60.0f, 0.01f);
    const AABB flat = heightmap.PatchBounds(0, 0, 0);
    // The height extent of a flat patch is raised from 0 to this minimum, so the box keeps some
    // volume.
    EXPECT_FLOAT_EQ(flat.m_Extent.y, 0.0001f);
    EXPECT_FLOAT_EQ(flat.m_Extent.x, 16.0f);
    EXPECT_EQ(heightmap.PatchError(0, 0, 0), 0.0f) << "a flat patch is exact";
    EXPECT_GT(heightmap.PatchError(0, 0, 2), 1.0f) << "the root misses the step";
    // Level 0 has patches 0 to 3 on a side; an index of 4 yields a default box and no read past
    // the patch data.
    EXPECT_EQ(heightmap.PatchBounds(4, 0, 0), AABB()) << "outside the grid";
}

TEST(HeightmapTest, PatchVerticesTakeFullResolutionSamplesAndNormals)
{
    Heightmap heightmap(nullptr);
    Fill(heightmap, 2, Vector3f(2, 50, 3), Nuvra::Tools::HillsHeight);
    // 17 * 17 vertices of 8 floats: position at byte 0, normal at byte 12 and texture coordinates
    // at byte 24, interleaved with a stride of 32.
    float vertices[289 * 8];
    auto* bytes = reinterpret_cast<uint8_t*>(vertices);
    heightmap.FillPatchMesh(bytes, 32, bytes + 12, 32, bytes + 24, 32, 1, 0, 1);
    // Vertex (i, j) = (3, 5) of patch (1, 0) at level 1: sample ((16 + 3) * 2, 5 * 2).
    const float* v = vertices + (3 * 17 + 5) * 8;
    // Positions count from the terrain corner and not from the patch corner: sample 38 lies at 76
    // units.
    EXPECT_FLOAT_EQ(v[0], 38 * 2.0f);
    EXPECT_FLOAT_EQ(v[1], heightmap.SampleHeight(38, 10));
    EXPECT_FLOAT_EQ(v[2], 10 * 3.0f);
    const Vector3f n = heightmap.ComputeSampleNormal(38, 10);
    EXPECT_FLOAT_EQ(v[3], n.x);
    EXPECT_FLOAT_EQ(v[5], n.z);
    EXPECT_FLOAT_EQ(v[6], 38.0f / 64.0f);
    EXPECT_FLOAT_EQ(v[7], 10.0f / 64.0f);
}

TEST(HeightmapTest, HeightmapsThatDisagreeWithTheirResolutionAreRefusedAndAnswerNothing)
{
    struct Case
    {
        const char* name;
        int width, height, levels;
        // With one level a valid map has 33 samples a side and 4 + 1 = 5 patches; each row departs
        // from such a matching set.
        size_t samples, patches;
    };
    const Case cases[] = {
        {"samples short", 33, 33, 1, 33 * 33 - 1, 5},
        {"samples long", 33, 33, 1, 33 * 33 + 5, 5},
        {"not 2^n + 1", 32, 32, 1, 32 * 32, 5},
        {"levels disagree", 33, 33, 2, 33 * 33, 21},
        {"not square", 33, 17, 1, 33 * 17, 5},
        {"too many levels", 16 * 512 + 1, 16 * 512 + 1, 9, 0, 0},
        {"negative levels", 33, 33, -1, 33 * 33, 5},
        {"patch errors short", 33, 33, 1, 33 * 33, 4},
    };
    for (const Case& c : cases)
    {
        Heightmap heightmap(nullptr);
        // Each patch needs one error and two bounds values, so the last vector is twice as long.
        heightmap.Assign(c.width, c.height, c.levels, std::vector<int16_t>(c.samples, 100),
                         std::vector<float>(c.patches, 1.0f), std::vector<float>(c.patches * 2, 0.5f),
                         Vector3f(1, 1, 1), 1);
        EXPECT_FALSE(heightmap.IsValid()) << c.name;
        EXPECT_FALSE(heightmap.GetInvalidReason().empty()) << c.name;
        EXPECT_EQ(heightmap.GetPatchCount(), 0) << c.name;
        // Where samples are supplied they hold 100, so a map that still answered would return
        // about 0.003 here instead of 0.
        EXPECT_EQ(heightmap.SampleHeight(40, 40), 0.0f) << c.name;
        EXPECT_EQ(heightmap.SampleHeightInterpolated(1, 1), 0.0f) << c.name;
        EXPECT_EQ(heightmap.PatchBounds(0, 0, 0), AABB()) << c.name;
        float out[4] = {1, 1, 1, 1};
        heightmap.CopyNormalizedHeights(30, 30, 2, 2, out);
        EXPECT_LE(out[3], 1.0f) << c.name;
    }
}

// A physics module that counts the height fields it makes and releases.
class CountingPhysics : public NullPhysics
{
public:
    void* CreateHeightField(const HeightFieldDescription& d) override
    {
        last = d;
        const auto* sample = static_cast<const uint8_t*>(d.samples);
        // Copied during the call, because the description only points at the samples and that
        // buffer may be gone when the test looks.
        firstSampleBytes = {sample[0], sample[1], sample[2], sample[3]};
        ++created;
        // Handles are addresses inside this object, used only for their identity. Four creations
        // in a row give four different ones; the fifth repeats the first.
        return &fields[size_t(created) % 4];
    }
    void ReleaseHeightField(void* handle) override
    {
        released.push_back(handle);
    }
    HeightFieldDescription last;
    std::vector<uint8_t> firstSampleBytes;
    int created = 0;
    std::vector<void*> released;
    int fields[4] = {};
};

TEST(HeightmapTest, TheHeightFieldIsDescribedFromTheSamplesAndRecreationReleasesTheOldOne)
{
    CountingPhysics physics;
    IPhysics* previous = GetIPhysics();
    SetIPhysics(&physics);
    {
        // The inner scope destroys the heightmap while the counting module is still installed, so
        // its final release is counted before the previous module returns.
        Heightmap heightmap(nullptr);
        std::vector<int16_t> samples(33 * 33, 0);
        samples[0] = 0x1234;
        Nuvra::Tools::FillHeightmapFromSamples(heightmap, 1, Vector3f(1, 1, 1), samples);
        void* first = heightmap.GetPhysicsShape();
        EXPECT_EQ(heightmap.GetPhysicsShape(), first) << "kept";
        EXPECT_EQ(physics.last.rows, 33u);
        EXPECT_EQ(physics.last.columns, 33u);
        EXPECT_EQ(physics.last.stride, 4u);
        EXPECT_EQ(physics.last.thickness, -1.0f);
        EXPECT_EQ(physics.last.convexEdgeThreshold, 4.0f);
        // A sample takes four bytes, and the height 0x1234 fills the first two, low byte first.
        EXPECT_EQ(physics.firstSampleBytes, (std::vector<uint8_t>{0x34, 0x12, 0x80, 0x00}));
        int recreated = 0;
        Nuvra::HeightmapColliderNode node;
        node.owner = &recreated;
        node.recreateShape = [](void* owner) { ++*static_cast<int*>(owner); };
        heightmap.LinkCollider(node);
        // No shape is requested after this, so the refresh itself makes the second field, and it
        // tells the linked collider once.
        heightmap.RefreshPhysics();
        ASSERT_EQ(physics.released.size(), 1u);
        EXPECT_EQ(physics.released[0], first) << "the first field goes before the next is made";
        EXPECT_EQ(physics.created, 2);
        EXPECT_EQ(recreated, 1);
    }
    EXPECT_EQ(physics.released.size(), 2u) << "released with the heightmap";
    SetIPhysics(previous);
}

TEST(HeightmapTest, APhysicsRayMeetsTheHeightFieldAtTheSampledHeight)
{
    InitializePhysicsKit();
    ASSERT_NE(GetIPhysics(), nullptr);
    Heightmap heightmap(nullptr);
    const Vector3f scale(2, 40, 3);
    Fill(heightmap, 2, scale, Nuvra::Tools::HillsHeight);
    // The heightmap keeps ownership of the field. It is declared before the scene, so it is
    // destroyed after it and the field outlasts the shape that uses it.
    auto* field = static_cast<physkit::HeightField*>(heightmap.GetPhysicsShape());
    ASSERT_NE(field, nullptr);

    physkit::SceneDesc desc;
    physkit::Scene scene(desc);
    const Vector3f origin(5, 1, -7);
    physkit::Pose pose;
    pose.p = {origin.x, origin.y, origin.z};
    physkit::Actor* actor = scene.CreateActor(physkit::ActorType::kStatic, pose);
    physkit::Geometry geometry;
    geometry.type = physkit::GeometryType::kHeightField;
    geometry.heightField = field;
    // The field stores raw sample values, so y needs the same 1 / 32766 factor that SampleHeight
    // applies.
    geometry.heightFieldScale = {scale.x, scale.y / 32766.0f, scale.z};
    ASSERT_NE(actor->CreateShape(geometry, *GetDefaultKitMaterial(), physkit::kShapeSceneQuery), nullptr);

    const Vector3f size = heightmap.GetTerrainSize();
    // In cells of 64 a side these cover an exact sample (32, 32), one point below the diagonal
    // (6.4, 57.6), two above it, such as (21.12, 39.04), and one on it (1.28, 1.28). A field split
    // along the other diagonal would disagree with the interpolated height.
    const float points[][2] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {0.33f, 0.61f}, {0.713f, 0.287f}, {0.02f, 0.02f}};
    for (const auto& p : points)
    {
        const physkit::Vec3 from{origin.x + p[0] * size.x, 200, origin.z + p[1] * size.z};
        physkit::QueryHit hit;
        ASSERT_TRUE(scene.Raycast(from, {0, -1, 0}, 500, physkit::QueryFilter(), hit)) << p[0] << ", " << p[1];
        // The actor stands at height 1, so the world hit is that much above the terrain's own
        // height.
        EXPECT_NEAR(hit.position.y, origin.y + heightmap.SampleHeightInterpolated(p[0], p[1]), 1e-4)
            << p[0] << ", " << p[1];
        EXPECT_NEAR(hit.position.x, from.x, 1e-4);
    }
    scene.ReleaseActor(actor);
}
} // namespace
