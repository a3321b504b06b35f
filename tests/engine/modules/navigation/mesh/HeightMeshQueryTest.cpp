#include "engine/modules/navigation/mesh/HeightMeshQuery.h"

#include "engine/core/Interfaces/ITerrainManager.h"

#include <gtest/gtest.h>

namespace
{
// A terrain module stand-in: one flat terrain of 10 x 10 at its entry's position, plus `height`.
class FlatTerrain : public ITerrainManager
{
public:
    bool TerrainHeightAt(const Nuvra::Object*, const Vector3f& position, const Vector3f& point, float& out) override
    {
        ++asked;
        // The edges count as inside, and out is left untouched when the point is outside.
        if (point.x < position.x || point.x > position.x + 10.0f || point.z < position.z || point.z > position.z + 10.0f)
            return false;
        out = position.y + height;
        return true;
    }
    float height = 0.0f;
    int asked = 0;
};

// A square of two triangles over x, z in [0, 10] at height y, optionally with a two-leaf tree.
HeightMeshData Square(float y, bool tree)
{
    HeightMeshData mesh;
    const Vector3f corners[4] = {{0, y, 0}, {0, y, 10}, {10, y, 10}, {10, y, 0}};
    for (const Vector3f& c : corners)
        mesh.m_Vertices.PushBack(c);
    // The diagonal x = z divides the square: the first triangle covers z above x, the second z
    // below x. Tests choose their points by this.
    for (int32_t i : {0, 1, 2, 0, 2, 3})
        mesh.m_Indices.PushBack(i);
    mesh.m_Bounds = AABB(Vector3f(5, y, 5), Vector3f(5, 0, 5));
    if (tree)
    {
        // All three nodes carry the box of the whole square, so the boxes alone never tell the two
        // triangles apart.
        mesh.m_Nodes.PushBack({Vector3f(0, y, 0), Vector3f(10, y, 10), -3, 0});
        mesh.m_Nodes.PushBack({Vector3f(0, y, 0), Vector3f(10, y, 10), 0, 1});
        mesh.m_Nodes.PushBack({Vector3f(0, y, 0), Vector3f(10, y, 10), 1, 1});
    }
    return mesh;
}
} // namespace

class HeightMeshQueryTest : public testing::Test
{
protected:
    void SetUp() override { query.Setup(0.5f, 0.2f); }
    // The pointer is global and may refer to a terrain on a test's stack, so it must not outlive
    // the test.
    void TearDown() override { SetITerrainManager(nullptr); }
    HeightMeshQuery query;
};

TEST_F(HeightMeshQueryTest, LedgesWithinTheOffsetAreFound)
{
    struct Case
    {
        const char* name;
        float ledge;
        bool tree;
        bool found;
    };
    const Case cases[] = {
        {"below", -1.0f, false, true},
        {"a ledge within the offset", 0.4f, false, true},
        {"through the tree", 0.4f, true, true},
        {"beyond the offset", 0.6f, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const HeightMeshData mesh = Square(c.ledge, c.tree);
        query.AddSources(3, &mesh, 1, nullptr, 0);
        Vector3f p(4, 0, 6);
        EXPECT_EQ(query.SnapHeight(p), c.found);
        EXPECT_FLOAT_EQ(p.y, c.found ? c.ledge : 0.0f);
        // Sources left from an earlier case could answer a later one: the square at -1 would be
        // found where the last case expects nothing.
        query.RemoveSources(3);
    }
    Vector3f p(4, 0, 6);
    EXPECT_FALSE(query.SnapHeight(p)); // no sources
}

TEST_F(HeightMeshQueryTest, TheCloserOfMeshAndTerrainWinsAndTerrainWinsTies)
{
    FlatTerrain terrain;
    SetITerrainManager(&terrain);
    const HeightMeshData mesh = Square(2.0f, false);
    const HeightmapData entry = {Vector3f(0, 2.0f, 0), 0};
    query.AddSources(1, &mesh, 1, &entry, 1);
    struct Case
    {
        float terrainAbove; // terrain height minus 2
        float expected;
    };
    // The point is at 2.4 and the mesh at 2. Terrain at 2.5 is 0.1 away and wins over the mesh at
    // 0.4, even though it lies above the point. Terrain at 1.5 is 0.9 away and loses.
    const Case cases[] = {{0.5f, 2.5f}, {-0.5f, 2.0f}, {0.0f, 2.0f}};
    for (const Case& c : cases)
    {
        terrain.height = c.terrainAbove;
        Vector3f p(5, 2.4f, 5);
        EXPECT_TRUE(query.SnapHeight(p));
        EXPECT_FLOAT_EQ(p.y, c.expected) << c.terrainAbove;
    }
    // Outside the mesh and the terrain: nothing.
    Vector3f outside(20, 2.4f, 5);
    EXPECT_FALSE(query.SnapHeight(outside));
    EXPECT_FLOAT_EQ(outside.y, 2.4f);
    // Without a terrain module only the mesh answers.
    SetITerrainManager(nullptr);
    // This height would win if terrain were still asked, so getting 2 below shows that only the
    // mesh was used.
    terrain.height = 0.5f;
    Vector3f p(5, 2.4f, 5);
    EXPECT_TRUE(query.SnapHeight(p));
    EXPECT_FLOAT_EQ(p.y, 2.0f);
}

TEST_F(HeightMeshQueryTest, AnEdgePointIsCaughtByTheColumn)
{
    // A zero second argument still leaves a tolerance of 0.001, and the point below lies exactly
    // on the mesh's edge at x 10.
    query.Setup(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(query.GetTolerance(), 0.001f);
    const HeightMeshData mesh = Square(0.25f, false);
    query.AddSources(1, &mesh, 1, nullptr, 0);
    Vector3f p(10.0f, 0.5f, 5.0f);
    EXPECT_TRUE(query.SnapHeight(p));
    EXPECT_FLOAT_EQ(p.y, 0.25f);
}

TEST_F(HeightMeshQueryTest, RegistrationsAndBadStoredIndices)
{
    // An id with no meshes and no terrain adds no source, and removing that id afterwards must be
    // harmless.
    query.AddSources(5, nullptr, 0, nullptr, 0);
    EXPECT_EQ(query.GetSourceCount(), 0u);
    query.RemoveSources(5);

    HeightMeshData broken = Square(0.0f, true);
    broken.m_Indices[1] = 99;      // a corner beyond the vertices: that triangle is skipped
    broken.m_Nodes[2].n = 1000000; // a leaf past the triangles
    const HeightMeshData second = Square(-1.0f, false);
    // This intact square lies one unit lower, so the height found tells which mesh answered: -1
    // where the broken triangle is skipped, 0 where the good one is hit.
    query.AddSources(9, &second, 1, nullptr, 0);
    query.AddSources(2, &broken, 1, nullptr, 0);
    EXPECT_EQ(query.GetSourceCount(), 2u);
    Vector3f onBroken(2, 0.2f, 8); // over the first triangle only
    EXPECT_TRUE(query.SnapHeight(onBroken));
    EXPECT_FLOAT_EQ(onBroken.y, -1.0f);
    Vector3f onGood(8, 0.2f, 2); // over the second
    EXPECT_TRUE(query.SnapHeight(onGood));
    EXPECT_FLOAT_EQ(onGood.y, 0.0f);

    broken.m_Nodes[0].i = INT32_MIN; // an escape past the end stops the walk
    Vector3f p(8, 0.2f, 2);
    // Only success is checked here, since the intact square can answer whatever the walk through
    // the broken tree finds.
    EXPECT_TRUE(query.SnapHeight(p));
}
