#include "engine/modules/navigation/crowd/NavProximityGrid.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace
{
std::vector<uint16_t> Query(const NavProximityGrid& grid, float minX, float minZ, float maxX, float maxZ, int max = 64)
{
    std::vector<uint16_t> ids(static_cast<size_t>(max));
    ids.resize(static_cast<size_t>(grid.QueryItems(minX, minZ, maxX, maxZ, ids.data(), max)));
    return ids;
}
} // namespace

class NavProximityGridTest : public testing::Test
{
protected:
    void SetUp() override { InstallEngineNavAllocHooks(); }
};

TEST_F(NavProximityGridTest, InitBoundsCapacityAndBuckets)
{
    struct Case
    {
        int32_t requested, items, buckets;
    };
    for (const Case c : {Case{100000, 65535, 65536}, Case{32, 32, 32}, Case{33, 33, 64}, Case{1, 1, 1}})
    {
        NavProximityGrid grid;
        ASSERT_TRUE(grid.Init(c.requested));
        EXPECT_EQ(grid.GetItemCapacity(), c.items) << c.requested;
        EXPECT_EQ(grid.GetBucketCount(), c.buckets) << c.requested;
        EXPECT_EQ(grid.GetBounds()[0], 65535);
        EXPECT_EQ(grid.GetBounds()[2], -65535);
    }
}

TEST_F(NavProximityGridTest, QueriesReturnEachIdOnceNearestCellsFirst)
{
    NavProximityGrid grid;
    ASSERT_TRUE(grid.Init(256));
    grid.Clear(1.0f, 1.0f);
    // Item 7 covers the cells x 0..2, z 0..4 (15 entries); one item per cell of that range too.
    grid.AddItem(7, 0.2f, 0.2f, 2.5f, 4.5f);
    EXPECT_EQ(grid.GetItemCount(), 15);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 3; ++x)
            grid.AddItem(static_cast<uint16_t>(100 + z * 3 + x), x + 0.5f, z + 0.5f, x + 0.5f, z + 0.5f);
    EXPECT_EQ(grid.GetBounds()[2], 2);
    EXPECT_EQ(grid.GetBounds()[3], 4);

    // One cell: its own items only.
    std::vector<uint16_t> single = Query(grid, 1.1f, 1.1f, 1.9f, 1.9f);
    std::sort(single.begin(), single.end());
    EXPECT_EQ(single, (std::vector<uint16_t>{7, 104}));

    // 3 x 5 cells: a 5 x 5 spiral from the centre cell (1, 2), every id once.
    const std::vector<uint16_t> all = Query(grid, 0.0f, 0.0f, 2.9f, 4.9f);
    EXPECT_EQ(all.size(), 16u);
    EXPECT_EQ(std::set<uint16_t>(all.begin(), all.end()).size(), 16u);
    EXPECT_EQ(std::count(all.begin(), all.end(), 7), 1);
    // The centre cell first (newest item first in its bucket), then its ring.
    EXPECT_EQ(all[0], 107);
    EXPECT_EQ(all[1], 7);
    const std::vector<uint16_t> nearest = Query(grid, 0.0f, 0.0f, 2.9f, 4.9f, 4);
    ASSERT_EQ(nearest.size(), 4u);
    for (uint16_t id : nearest)
        if (id != 7)
        {
            const int x = (id - 100) % 3, z = (id - 100) / 3;
            EXPECT_LE(std::max(std::abs(x - 1), std::abs(z - 2)), 1) << id;
        }
    // Outside the grid's bounds: nothing.
    EXPECT_TRUE(Query(grid, 10.0f, 10.0f, 12.0f, 12.0f).empty());
}

TEST_F(NavProximityGridTest, AFullGridDropsTheRestUntilCleared)
{
    NavProximityGrid grid;
    ASSERT_TRUE(grid.Init(4));
    grid.Clear(1.0f, 1.0f);
    grid.AddItem(1, 0.0f, 0.0f, 2.5f, 0.5f); // 3 cells
    grid.AddItem(2, 0.0f, 1.0f, 1.5f, 1.5f); // only 1 of its 2 cells fits
    grid.AddItem(3, 5.0f, 5.0f, 5.5f, 5.5f); // lost
    EXPECT_EQ(grid.GetItemCount(), 4);
    EXPECT_TRUE(Query(grid, 5.0f, 5.0f, 5.5f, 5.5f).empty());
    EXPECT_EQ(Query(grid, 1.1f, 1.1f, 1.2f, 1.2f).size(), 0u);
    EXPECT_EQ(Query(grid, 0.1f, 1.1f, 0.2f, 1.2f), (std::vector<uint16_t>{2}));
    grid.Clear(2.0f, 2.0f);
    grid.AddItem(3, 5.0f, 5.0f, 5.5f, 5.5f);
    EXPECT_EQ(Query(grid, 5.0f, 5.0f, 5.5f, 5.5f), (std::vector<uint16_t>{3}));
}

TEST_F(NavProximityGridTest, BoundaryKeepsTheEightNearestWallsInOrder)
{
    NavLocalBoundary boundary;
    for (int i = 8; i >= 1; --i)
        boundary.Insert(Vector3f(0, 0, 0), Vector3f(static_cast<float>(i), 0, 0), static_cast<float>(i));
    ASSERT_EQ(boundary.GetSegmentCount(), 8);
    boundary.Insert(Vector3f(0, 0, 0), Vector3f(9, 0, 0), 9.0f); // farther than all: dropped
    EXPECT_EQ(boundary.GetSegment(7).key, 8.0f);
    boundary.Insert(Vector3f(1, 1, 1), Vector3f(0, 0, 0), 3.0f); // equal key: before the stored one
    EXPECT_EQ(boundary.GetSegment(2).start.x, 1.0f);
    EXPECT_EQ(boundary.GetSegment(3).key, 3.0f);
    EXPECT_EQ(boundary.GetSegment(3).start.x, 0.0f);
    EXPECT_EQ(boundary.GetSegment(7).key, 7.0f);
    for (int i = 1; i < 8; ++i)
        EXPECT_LE(boundary.GetSegment(i - 1).key, boundary.GetSegment(i).key);
}

TEST_F(NavProximityGridTest, BoundaryFindsTheWallsAroundThePillar)
{
    dtNavMesh* mesh = createNavMesh();
    ASSERT_EQ(initMesh(mesh, NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f}), kNavSuccess);
    std::vector<uint8_t> room = WriteRoomWithPillarTile();
    ASSERT_EQ(insertTile(mesh, room.data(), static_cast<int32_t>(room.size()), 0, 1, nullptr), kNavSuccess);
    dtNavMeshQuery* query = createNavMeshQuery(mesh, 256);
    const dtQueryFilter filter = dtDefaultQueryFilter();
    const float at[3] = {3.0f, 0.0f, 5.0f}; // beside the pillar (4..6 x 4..6)
    const float extents[3] = {0.1f, 1.0f, 0.1f};
    const dtPolyHandle poly = findNearestPoly(mesh, at, extents, nullptr);
    ASSERT_NE(poly, 0u);

    NavLocalBoundary boundary;
    boundary.Update(poly, Vector3f(3.0f, 0.0f, 5.0f), query, filter, 1.5f);
    EXPECT_EQ(boundary.GetCenter().x, 3.0f);
    ASSERT_GT(boundary.GetSegmentCount(), 0);
    // The nearest wall is the pillar's face at x = 4, one unit away.
    EXPECT_FLOAT_EQ(boundary.GetSegment(0).key, 1.0f);
    EXPECT_FLOAT_EQ(boundary.GetSegment(0).start.x, 4.0f);
    for (int i = 0; i < boundary.GetSegmentCount(); ++i)
        EXPECT_LE(boundary.GetSegment(i).key, 1.5f * 1.5f);
    boundary.Update(0, Vector3f(3.0f, 0.0f, 5.0f), query, filter, 1.5f);
    EXPECT_EQ(boundary.GetSegmentCount(), 0);
    EXPECT_GT(boundary.GetCenter().x, 1e30f);
    destroyNavMeshQuery(query);
    destroyNavMesh(mesh);
}
