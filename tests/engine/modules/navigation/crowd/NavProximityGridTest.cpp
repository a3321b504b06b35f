#include "engine/modules/navigation/crowd/NavProximityGrid.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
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

// The query as a plain s x s spiral over every cell around the centre, each cell's bucket walked
// newest entry first: the order the grid's answers must keep.
struct Entry
{
    uint16_t id;
    int x, z;
};
std::vector<uint16_t> SpiralReference(const std::vector<Entry>& entries, int x0, int z0, int x1, int z1, int max)
{
    std::vector<uint16_t> out;
    auto cell = [&](int x, int z) {
        for (size_t i = entries.size(); i-- > 0 && static_cast<int>(out.size()) < max;)
            if (entries[i].x == x && entries[i].z == z &&
                std::find(out.begin(), out.end(), entries[i].id) == out.end())
                out.push_back(entries[i].id);
    };
    if (x0 == x1 && z0 == z1)
    {
        cell(x0, z0);
        return out;
    }
    const int cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
    const int side = std::max((x1 - x0 + 1) | 1, (z1 - z0 + 1) | 1);
    int ox = 0, oz = 0, dx = 0, dz = -1;
    for (int step = 0; step < side * side && static_cast<int>(out.size()) < max; ++step)
    {
        if (cx + ox >= x0 && cx + ox <= x1 && cz + oz >= z0 && cz + oz <= z1)
            cell(cx + ox, cz + oz);
        if (ox == oz || (ox < 0 && ox == -oz) || (ox > 0 && ox == 1 - oz))
        {
            const int t = dx;
            dx = -dz;
            dz = t;
        }
        ox += dx;
        oz += dz;
    }
    return out;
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

// Random grids of one-cell items, queried over ranges square and thin, inside the items and past
// them, some with more cells than the grid holds entries: every answer is the spiral's, in its
// order, however short the output.
TEST_F(NavProximityGridTest, QueriesAnswerInSpiralOrderVisitingOnlyTheirRange)
{
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        NavProximityGrid grid;
        ASSERT_TRUE(grid.Init(512));
        grid.Clear(1.0f, 1.0f);
        std::vector<Entry> entries;
        const int items = 1 + next(round % 2 == 0 ? 12 : 300);
        for (int i = 0; i < items; ++i)
        {
            const Entry e{static_cast<uint16_t>(next(40)), next(21) - 10, next(21) - 10};
            entries.push_back(e);
            grid.AddItem(e.id, e.x + 0.5f, e.z + 0.5f, e.x + 0.5f, e.z + 0.5f);
        }
        const int* b = grid.GetBounds();
        const int x0 = next(30) - 15, z0 = next(30) - 15;
        const int x1 = x0 + (round % 3 == 0 ? 0 : next(25)), z1 = z0 + (round % 3 == 1 ? 0 : next(25));
        for (const int max : {3, 64})
            EXPECT_EQ(Query(grid, x0 + 0.1f, z0 + 0.1f, x1 + 0.9f, z1 + 0.9f, max),
                      SpiralReference(entries, std::max(x0, b[0]), std::max(z0, b[1]), std::min(x1, b[2]),
                                      std::min(z1, b[3]), max))
                << x0 << "," << z0 << " .. " << x1 << "," << z1 << " max " << max;
    }
}

// Items far apart, huge or not finite, and queries of any reach: cells end at the 16-bit range, and
// a query of a thin range across the whole of it (a spiral of 65536 x 65536 steps) answers at once.
TEST_F(NavProximityGridTest, FarOrNonFiniteBoxesStayWithinTheCellRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NavProximityGrid grid;
    ASSERT_TRUE(grid.Init(64));
    grid.Clear(1.0f, 1.0f);
    grid.AddItem(1, -1e30f, 0.2f, -1e30f, 0.4f);
    grid.AddItem(2, 1e30f, 0.2f, inf, 0.4f);
    grid.AddItem(3, 5.0f, 0.2f, 5.0f, 0.4f);
    grid.AddItem(4, nan, nan, nan, nan);
    EXPECT_EQ(grid.GetItemCount(), 4);
    EXPECT_EQ(grid.GetBounds()[0], -32768);
    EXPECT_EQ(grid.GetBounds()[2], 32767);
    std::vector<uint16_t> strip = Query(grid, -inf, 0.0f, inf, 0.9f);
    std::sort(strip.begin(), strip.end());
    EXPECT_EQ(strip, (std::vector<uint16_t>{1, 2, 3}));
    std::vector<uint16_t> everything = Query(grid, -1e20f, -1e20f, 1e20f, 1e20f);
    std::sort(everything.begin(), everything.end());
    EXPECT_EQ(everything, (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(Query(grid, nan, nan, nan, nan), (std::vector<uint16_t>{4}));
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
