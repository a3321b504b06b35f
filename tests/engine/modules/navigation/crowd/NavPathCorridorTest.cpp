/*
 * Checks on a flat strip of five quads that a path corridor keeps its position, target and polygon
 * list in step. The fixture rebuilds mesh, query and corridor for each test, so the tests start
 * with a five-polygon path from x 1 to x 9. They then replace, move, merge or shorten the path and
 * read the result back through the getters. The merge test works on made-up handles through static
 * functions and does not use the mesh. In the last test the steps build on one another: the link
 * it adds changes the mesh for everything after it.
 */
#include "engine/modules/navigation/crowd/NavPathCorridor.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <vector>

// The corridor tile: five 2x2 quads along x at z 4..6; polys[i] is the quad from x 2i.
class NavPathCorridorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallEngineNavAllocHooks();
        mesh = createNavMesh();
        ASSERT_EQ(initMesh(mesh, NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f}), kNavSuccess);
        tile = WriteCorridorTile();
        ASSERT_EQ(insertTile(mesh, tile.data(), static_cast<int32_t>(tile.size()), 0, 1, nullptr), kNavSuccess);
        query = createNavMeshQuery(mesh, 512);
        // Each probe sits at a quad's centre with a box far smaller than the quad, so no neighbour
        // can be picked. For i = 3 the box spans x 6.9..7.1, inside the quad from 6 to 8.
        for (int i = 0; i < 5; ++i)
        {
            const float at[3] = {2.0f * i + 1.0f, 0.0f, 5.0f};
            const float extents[3] = {0.1f, 1.0f, 0.1f};
            polys.push_back(findNearestPoly(mesh, at, extents, nullptr));
            ASSERT_NE(polys.back(), 0u);
        }
        ASSERT_TRUE(corridor.Init(mesh, 32));
        // SetCorridor below takes only a target and a path, so the start position has to come from
        // this call.
        corridor.ResetToPolygon(polys[0], Vector3f(1.0f, 0.0f, 5.0f));
        corridor.SetCorridor(Vector3f(9.0f, 0.0f, 5.0f), query, polys.data(), 5, false);
    }
    void TearDown() override
    {
        // The query was created on the mesh, so it goes first.
        destroyNavMeshQuery(query);
        destroyNavMesh(mesh);
    }
    // Returns a copy, so a test can compare whole paths and keep the result after the corridor
    // changes.
    std::vector<dtPolyHandle> Path() const
    {
        return std::vector<dtPolyHandle>(corridor.GetPath(), corridor.GetPath() + corridor.GetPathCount());
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<uint8_t> tile;
    std::vector<dtPolyHandle> polys;
    const dtQueryFilter filter = dtDefaultQueryFilter();
    NavPathCorridor corridor;
};

TEST_F(NavPathCorridorTest, SetCorridorGrowsInChunksAndFlagsThePath)
{
    EXPECT_EQ(corridor.GetCapacity(), 32);
    EXPECT_EQ(corridor.GetFlags(), NavPathCorridor::kValid);
    // One polygon more than the 32 given to Init, so the buffer has to grow, and it grows to 64
    // rather than to 33. The handles are all the same, which shows that the list is stored without
    // being checked for a real route.
    std::vector<dtPolyHandle> long33(33, polys[4]);
    corridor.SetCorridor(Vector3f(9.0f, 3.0f, 5.0f), query, long33.data(), 33, true);
    EXPECT_EQ(corridor.GetCapacity(), 64);
    EXPECT_EQ(corridor.GetPathCount(), 33);
    EXPECT_EQ(corridor.GetFlags(), NavPathCorridor::kValid | NavPathCorridor::kPartial);
    EXPECT_FLOAT_EQ(corridor.GetTarget().y, 0.0f); // the surface height under the target
    corridor.ResetInvalid();
    // An invalid corridor still holds one entry, the null handle, so its path is not empty.
    EXPECT_EQ(Path(), std::vector<dtPolyHandle>{0});
    EXPECT_EQ(corridor.GetFlags(), 0);
}

TEST_F(NavPathCorridorTest, MovesDropThePolygonsLeftBehind)
{
    corridor.MovePosition(Vector3f(1.0f, 5.0f, 5.0f), query, filter); // same horizontal point
    EXPECT_EQ(corridor.GetPosition().y, 0.0f);
    EXPECT_EQ(corridor.GetPathCount(), 5);
    corridor.MovePosition(Vector3f(4.5f, 0.0f, 5.0f), query, filter);
    EXPECT_FLOAT_EQ(corridor.GetPosition().x, 4.5f);
    // x 4.5 lies in the quad from 4 to 6, which is polys[2], so the two quads before it are
    // dropped and three remain.
    EXPECT_EQ(Path(), std::vector<dtPolyHandle>(polys.begin() + 2, polys.end()));
    // Into a wall: the move slides along it and stays on the mesh.
    corridor.MovePosition(Vector3f(5.0f, 0.0f, 9.0f), query, filter);
    EXPECT_LE(corridor.GetPosition().z, 6.0f);
    EXPECT_EQ(corridor.FirstPolygon(), polys[2]);
}

TEST_F(NavPathCorridorTest, PathMerges)
{
    const dtPolyHandle a = 11, b = 12, c = 13, d = 14, e = 15, x = 90, y = 91;
    struct Case
    {
        const char* name;
        bool shortcut;
        std::vector<dtPolyHandle> path, visited, expected;
    };
    // The result joins the visited list to the path at a polygon they share. After moving from b
    // to x, the visited part is put in front in reverse, giving x, b, c. A shortcut keeps its
    // order: a, y, d replaces a, b, c, d and e follows. With nothing shared, or only the path's
    // first polygon for a shortcut, the path stays as it was.
    const Case cases[] = {
        {"moved ahead", false, {a, b, c, d}, {a, b, c}, {c, d}},
        {"moved off the path keeps it", false, {a, b, c}, {x, y}, {a, b, c}},
        {"moved back out of the path", false, {b, c}, {b, x}, {x, b, c}},
        {"shortcut", true, {a, b, c, d, e}, {a, y, d}, {a, y, d, e}},
        {"shortcut from the first polygon only", true, {a, b, c}, {a, x}, {a, b, c}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        std::vector<dtPolyHandle> path = k.path;
        // The merge may lengthen the path, as from two to three entries in the third case, so the
        // buffer has the full 8 slots promised in the call.
        path.resize(8);
        const int32_t count =
            k.shortcut ? NavPathCorridor::MergeStartShortcut(path.data(), static_cast<int32_t>(k.path.size()), 8,
                                                             k.visited.data(), static_cast<int32_t>(k.visited.size()))
                       : NavPathCorridor::MergeStartMoved(path.data(), static_cast<int32_t>(k.path.size()), 8,
                                                          k.visited.data(), static_cast<int32_t>(k.visited.size()));
        path.resize(static_cast<size_t>(count));
        EXPECT_EQ(path, k.expected);
    }
}

TEST_F(NavPathCorridorTest, CornersShortcutsAndLinks)
{
    float points[12];
    uint8_t flags[4];
    dtPolyHandle refs[4];
    int count = 0;
    ASSERT_TRUE(dtSucceeded(corridor.FindCorners(points, flags, refs, &count, 4, query)));
    // Nothing bends between x 1 and x 9, so the target is the only corner and the start is not
    // reported.
    ASSERT_EQ(count, 1);
    EXPECT_EQ(points[0], 9.0f);
    EXPECT_NE(flags[0] & kNavCornerEnd, 0);

    // The straight corridor is visible end to end: the front of the path goes.
    corridor.OptimizePathVisibility(Vector3f(8.5f, 0.0f, 5.0f), query, filter);
    EXPECT_EQ(corridor.FirstPolygon(), polys[0]);
    EXPECT_LE(corridor.GetPathCount(), 5);
    // A path of two polygons makes the topology pass return false; the three-polygon path after it
    // is accepted.
    corridor.SetCorridor(Vector3f(9.0f, 0.0f, 5.0f), query, polys.data() + 3, 2, false);
    EXPECT_FALSE(corridor.OptimizePathTopology(query, filter));
    corridor.SetCorridor(Vector3f(9.0f, 0.0f, 5.0f), query, polys.data(), 3, false);
    EXPECT_TRUE(corridor.OptimizePathTopology(query, filter));

    // Standing on the end: nothing left to steer to.
    corridor.ResetToPolygon(polys[4], Vector3f(9.0f, 0.0f, 5.0f));
    ASSERT_TRUE(dtSucceeded(corridor.FindCorners(points, flags, refs, &count, 4, query)));
    EXPECT_EQ(count, 0);

    // A link as the path's last polygon cannot be crossed; adding it makes the corridor stale.
    dtOffMeshParams link{};
    const float start[3] = {3.0f, 0.0f, 5.0f}, end[3] = {7.0f, 0.0f, 5.0f};
    std::copy(start, start + 3, link.startPos);
    std::copy(end, end + 3, link.endPos);
    link.radius = 0.5f;
    link.costOverride = -1.0f;
    link.flags = 1;
    EXPECT_FALSE(corridor.IsStale());
    const dtPolyHandle linkRef = addOffMeshLink(mesh, link);
    ASSERT_NE(linkRef, 0u);
    EXPECT_TRUE(corridor.IsStale());
    // The corridor is stale by now, and the new target is refused although polys[4] is the polygon
    // it was reset to.
    EXPECT_FALSE(corridor.TryMoveTarget(polys[4], Vector3f(8.0f, 0.0f, 5.0f)));
    const dtPolyHandle viaLink[] = {polys[1], linkRef};
    corridor.SetCorridor(Vector3f(7.0f, 0.0f, 5.0f), query, viaLink, 2, false);
    Vector3f s{}, e{};
    EXPECT_FALSE(corridor.MoveOverOffMeshLink(linkRef, s, e, query));
    // The link runs from x 3 in polys[1] to x 7 in polys[3]. With a polygon after it the crossing
    // succeeds, and both the link and what came before it leave the path.
    const dtPolyHandle across[] = {polys[1], linkRef, polys[3]};
    corridor.SetCorridor(Vector3f(7.0f, 0.0f, 5.0f), query, across, 3, false);
    ASSERT_TRUE(corridor.MoveOverOffMeshLink(linkRef, s, e, query));
    EXPECT_EQ(Path(), std::vector<dtPolyHandle>{polys[3]});
    EXPECT_FLOAT_EQ(corridor.GetPosition().x, e.x);
    corridor.Arrive();
    EXPECT_EQ(corridor.GetPosition().x, 7.0f);
}
