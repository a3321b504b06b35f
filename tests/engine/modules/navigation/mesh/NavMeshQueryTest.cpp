/*
 * Runs path searches, corner paths, ray casts and point queries over small tiles with known
 * polygon numbers. The fixture keeps one query object on one mesh, and tests that need another
 * tile or node pool replace those members, destroying the query before the mesh. Its Search helper
 * takes a path through the whole sequence of begin, step, finish and copy; tests about interrupted
 * searches call the steps themselves. Results are compared as status bits as well as data, because
 * partial paths, short buffers and an exhausted node pool still count as success.
 */
#include "tests/engine/modules/navigation/mesh/NavTestSupport.h"

#include <cmath>

namespace
{
// One tile with a start, an end and the expected results. An empty path means the polygons in
// between are not checked, only the first and last. rayT is the fraction of the segment covered:
// in the room the ray runs from z 1 towards 9 and stops at 4, so (4 - 1) / 8 = 0.375. A ray that
// arrives has rayT 1 and normal 0.
struct QueryScene
{
    const char* name;
    std::vector<uint8_t> (*write)();
    float start[3];
    float end[3];
    std::vector<int> path; // polygon indices of the tile
    int corners;
    float rayT;
    float rayNormalZ;
};

std::vector<uint8_t> Corridor() { return WriteCorridorTile(); }
std::vector<uint8_t> Room() { return WriteRoomWithPillarTile(); }

// The corridor's row and, not touching it, a second row at z 8..10.
std::vector<uint8_t> CorridorAndIsland()
{
    NavGridTileSpec spec;
    spec.rowMin = 2;
    spec.rowMax = 4;
    // Holes are numbered over the full 5 by 5 grid, so 15..19 is row 3. Polygons are numbered from
    // the first row kept, which makes the corridor's quads 0..4.
    spec.holes = {15, 16, 17, 18, 19};
    return MakeGridTile(spec).Write();
}

std::vector<uint8_t> RowTile(int cellX)
{
    NavGridTileSpec spec;
    spec.cellX = cellX;
    return MakeGridTile(spec).Write();
}
} // namespace

class NavMeshQueryTest : public NavMeshFixture
{
protected:
    void SetUp() override
    {
        // The query is created on the fixture's mesh, so the base class must set up first.
        NavMeshFixture::SetUp();
        query = createNavMeshQuery(mesh, 256);
        ASSERT_NE(query, nullptr);
        filter = dtDefaultQueryFilter();
    }
    void TearDown() override
    {
        // Releases whichever query is current, since tests may have swapped it, and does so before
        // the base class tears down.
        destroyNavMeshQuery(query);
        NavMeshFixture::TearDown();
    }
    // Gives the polygon nearest to p within 2 units each way, or 0 when there is none; that case
    // is still a success, so callers that need a polygon must check for 0.
    dtPolyHandle Nearest(const float* p)
    {
        const float extents[3] = {2, 2, 2};
        dtPolyHandle ref = 0;
        EXPECT_EQ(findNearestPoly(query, p, extents, filter, &ref, nullptr), kNavSuccess);
        return ref;
    }
    // Runs a complete search and leaves exactly the copied references in path. When finishing
    // fails, path keeps its former content.
    dtResult Search(const float* start, const float* end, std::vector<dtPolyHandle>& path, int maxPath = 64)
    {
        const dtPolyHandle s = Nearest(start), e = Nearest(end);
        dtResult status = beginPathSearch(query, s, e, start, end, &filter);
        // Advances in slices of 8 iterations until the search succeeds or fails; a failed begin
        // skips the loop.
        while (dtInProgress(status))
            status = stepPathSearch(query, 8, nullptr);
        int count = 0;
        status = finishPathSearch(query, &count);
        if (dtFailed(status))
            return status;
        path.resize(maxPath);
        // This status replaces the one from finishing, so the partial-result and out-of-nodes bits
        // that tests expect from Search have to arrive through the copy.
        status = copySearchPath(query, path.data(), &count, maxPath);
        // The vector was sized to the capacity for the call; cutting it to count drops the unused
        // zero entries.
        path.resize(count);
        return status;
    }

    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
};

TEST_F(NavMeshQueryTest, CorridorAndRoom)
{
    const QueryScene scenes[] = {
        {"corridor", Corridor, {1, 0, 5}, {9, 0, 5}, {0, 1, 2, 3, 4}, 2, 1.0f, 0.0f},
        // Around the pillar: start, two pillar corners, end; the ray stops on the pillar at z 4.
        {"room", Room, {5, 0, 1}, {5, 0, 9}, {}, 4, 0.375f, -1.0f},
    };
    for (const QueryScene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        // Both tiles cover the same ground, so each scene gets a fresh mesh. The query refers to
        // the mesh and goes first, and a new one is made after the insert.
        destroyNavMeshQuery(query);
        destroyNavMesh(mesh);
        mesh = createNavMesh();
        ASSERT_EQ(initMesh(mesh, params), kNavSuccess);
        const dtPolyHandle base = InsertOk(scene.write());
        query = createNavMeshQuery(mesh, 256);

        const dtPolyHandle startRef = Nearest(scene.start);
        const dtPolyHandle endRef = Nearest(scene.end);
        ASSERT_NE(startRef, 0u);
        ASSERT_NE(endRef, 0u);
        std::vector<dtPolyHandle> path;
        const dtResult status = Search(scene.start, scene.end, path);
        EXPECT_EQ(status, kNavSuccess);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), startRef);
        EXPECT_EQ(path.back(), endRef);
        if (!scene.path.empty())
        {
            std::vector<dtPolyHandle> expected;
            for (int p : scene.path)
                expected.push_back(base | static_cast<dtPolyHandle>(p));
            EXPECT_EQ(path, expected);
        }

        float points[16 * 3];
        uint8_t flags[16];
        dtPolyHandle refs[16];
        int count = 0;
        EXPECT_EQ(buildCornerPath(query, scene.start, scene.end, path.data(), static_cast<int>(path.size()), points,
                                  flags, refs, &count, 16),
                  kNavSuccess);
        ASSERT_EQ(count, scene.corners);
        EXPECT_EQ(flags[0], kNavCornerStart);
        EXPECT_EQ(flags[count - 1], kNavCornerEnd);
        // No polygon follows the last corner, so its reference is 0.
        EXPECT_EQ(refs[count - 1], 0u);
        EXPECT_FLOAT_EQ(points[(count - 1) * 3 + 2], scene.end[2]);
        for (int i = 1; i + 1 < count; ++i)
        {
            EXPECT_EQ(flags[i], 0);
            // The pillar spans x 4..6 and the scene is symmetric, so the path may pass on either
            // side; only the corner's x is fixed.
            EXPECT_TRUE(points[i * 3] == 4.0f || points[i * 3] == 6.0f) << points[i * 3];
        }

        dtRayHit hit;
        dtPolyHandle visited[16];
        int visitedCount = 0;
        EXPECT_EQ(castRay(query, startRef, scene.start, scene.end, filter, &hit, visited, &visitedCount, 16), kNavSuccess);
        EXPECT_FLOAT_EQ(hit.t, scene.rayT);
        EXPECT_FLOAT_EQ(hit.normalZ, scene.rayNormalZ);
        // A ray that arrives names the polygon holding its end; a blocked one names none.
        EXPECT_EQ(hit.nextRef, scene.rayT == 1.0f ? endRef : 0u);
    }
}

TEST_F(NavMeshQueryTest, NearestPolygonAndSurfacePoints)
{
    const dtPolyHandle base = InsertOk(Room());
    const float inside[3] = {5, 0.5f, 3};
    const float inPillar[3] = {5, 0, 4.5f};
    // Quads are numbered row by row, five to a row, so 7 is column 2 of row 1: x 4..6, z 2..4.
    EXPECT_EQ(Nearest(inside), base | 7);
    float point[3];
    const float extents[3] = {2, 2, 2};
    dtPolyHandle ref = 0;
    findNearestPoly(query, inPillar, extents, filter, &ref, point);
    EXPECT_EQ(ref, base | 7); // quad 7 lies 0.5 below the point, nothing else as near
    EXPECT_FLOAT_EQ(point[2], 4.0f);
    // A filter that excludes everything finds nothing, and says success.
    dtQueryFilter none = filter;
    none.includeFlags = 0;
    EXPECT_EQ(findNearestPoly(query, inside, extents, none, &ref, point), kNavSuccess);
    // ref held quad 7 from the call before, so this also proves that an empty result is written
    // out and not just left alone.
    EXPECT_EQ(ref, 0u);

    EXPECT_EQ(closestPointOnOutline(query, base | 7, inPillar, point), kNavSuccess);
    EXPECT_FLOAT_EQ(point[2], 4.0f);
    // A point within the outline comes back unchanged and is not pushed to an edge.
    EXPECT_EQ(closestPointOnOutline(query, base | 7, inside, point), kNavSuccess);
    EXPECT_FLOAT_EQ(point[2], 3.0f);
    // Outside each side and each corner of quad 7 (x 4..6, z 2..4): the nearest point of the
    // nearest edge, whichever edge of the outline it is.
    const struct
    {
        // The point asked about, then the expected answer. The first four rows lie beyond one side
        // and keep the coordinate along it, as (3, 3) gives (4, 3); the last four lie beyond a
        // corner and give that corner, as (3, 1) gives (4, 2).
        float x, z, outX, outZ;
    } outside[] = {
        {5, 1, 5, 2}, {3, 3, 4, 3}, {7, 2.5f, 6, 2.5f}, {4.5f, 5, 4.5f, 4}, {3, 1, 4, 2}, {7, 1, 6, 2}, {7, 5, 6, 4}, {3, 5, 4, 4},
    };
    for (const auto& each : outside)
    {
        SCOPED_TRACE(testing::Message() << each.x << ", " << each.z);
        const float from[3] = {each.x, 0, each.z};
        ASSERT_EQ(closestPointOnOutline(query, base | 7, from, point), kNavSuccess);
        EXPECT_FLOAT_EQ(point[0], each.outX);
        EXPECT_FLOAT_EQ(point[2], each.outZ);
    }
}

TEST_F(NavMeshQueryTest, StartEqualsEndGivesOneReference)
{
    InsertOk(Corridor());
    // Both points fall into quad 0, x 0..2 and z 4..6, so the path starts and ends in the same
    // polygon.
    const float a[3] = {1, 0, 5};
    const float b[3] = {1.5f, 0, 5.5f};
    std::vector<dtPolyHandle> path;
    EXPECT_EQ(Search(a, b, path), kNavSuccess);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], Nearest(a));
}

TEST_F(NavMeshQueryTest, UnreachableEndGivesAPartialPath)
{
    const dtPolyHandle base = InsertOk(CorridorAndIsland());
    const float start[3] = {9, 0, 5};
    const float end[3] = {1, 0, 9};
    std::vector<dtPolyHandle> path;
    // Running out of reachable polygons is a success with the partial bit set, not a failure.
    EXPECT_EQ(Search(start, end, path), kNavSuccess | kNavPartialResult);
    // To the corridor polygon nearest the island.
    const std::vector<dtPolyHandle> expected = {base | 4, base | 3, base | 2, base | 1, base | 0};
    EXPECT_EQ(path, expected);
}

TEST_F(NavMeshQueryTest, CopyingIntoAShortBufferSaysSo)
{
    InsertOk(Corridor());
    const float start[3] = {1, 0, 5};
    const float end[3] = {9, 0, 5};
    const float mid[3] = {5, 0, 5};
    std::vector<dtPolyHandle> path;
    EXPECT_EQ(Search(start, end, path, 3), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(path.size(), 3u);
    // Of the five polygons the leading three are kept, so a cut path is still usable from its
    // start.
    EXPECT_EQ(path[0], Nearest(start));
    // A 3-polygon path into 3 slots is whole and still says so.
    EXPECT_EQ(Search(start, mid, path, 3), kNavSuccess | kNavBufferTooSmall);
    // The point at x 5 lies in polygon 2, so the path 0, 1, 2 fills the buffer exactly. The bit
    // therefore means that the buffer is full, not that something was lost.
    EXPECT_EQ(path.back(), Nearest(mid));

    // Corner buffer: a path around the pillar has four corners; two fit.
    destroyNavMeshQuery(query);
    destroyNavMesh(mesh);
    mesh = createNavMesh();
    ASSERT_EQ(initMesh(mesh, params), kNavSuccess);
    InsertOk(Room());
    query = createNavMeshQuery(mesh, 256);
    const float roomStart[3] = {5, 0, 1};
    const float roomEnd[3] = {5, 0, 9};
    ASSERT_EQ(Search(roomStart, roomEnd, path), kNavSuccess);
    float points[2 * 3];
    int count = 0;
    EXPECT_EQ(buildCornerPath(query, roomStart, roomEnd, path.data(), static_cast<int>(path.size()), points, nullptr,
                              nullptr, &count, 2),
              kNavSuccess | kNavBufferTooSmall);
    // Reports the corners written, not the four the whole path would need.
    EXPECT_EQ(count, 2);
}

TEST_F(NavMeshQueryTest, ANodePoolThatRunsOutSaysSo)
{
    InsertOk(Room());
    destroyNavMeshQuery(query);
    // Four nodes cannot span the room from corner to corner, so the search settles for the best
    // polygon it reached.
    query = createNavMeshQuery(mesh, 4);
    const float start[3] = {1, 0, 1};
    const float end[3] = {9, 0, 9};
    std::vector<dtPolyHandle> path;
    const dtResult status = Search(start, end, path);
    EXPECT_TRUE(dtSucceeded(status));
    EXPECT_TRUE(status & kNavOutOfNodes);
    EXPECT_TRUE(status & kNavPartialResult);
    // Each polygon on the path takes a node, so the path cannot be longer than the pool.
    EXPECT_LE(path.size(), 4u);
}

TEST_F(NavMeshQueryTest, ErasingATileOnTheSearchFailsTheNextStep)
{
    InsertOk(RowTile(0));
    const dtPolyHandle middle = InsertOk(RowTile(1));
    InsertOk(RowTile(2));
    const float start[3] = {1, 0, 5};
    const float end[3] = {29, 0, 5};
    dtResult status = beginPathSearch(query, Nearest(start), Nearest(end), start, end, &filter);
    ASSERT_EQ(status, kNavInProgress);
    // Goes one iteration at a time so that it can stop as soon as the best node lies in the middle
    // tile; the progress check ends the loop should the search finish first.
    while (dtInProgress(status) && dtRefTileIndex(query->lastBest->ref) != dtRefTileIndex(middle))
        status = stepPathSearch(query, 1, nullptr);
    // Proves that the loop stopped because of the tile and the search is still open; otherwise the
    // erase would test nothing.
    ASSERT_EQ(status, kNavInProgress);
    ASSERT_EQ(eraseTile(mesh, middle, nullptr, nullptr), kNavSuccess);
    status = stepPathSearch(query, 1, nullptr);
    EXPECT_EQ(status, kNavFailure);
    int count = 0;
    // The failure sticks to the search: finishing reports it again and gives a count of 0.
    EXPECT_EQ(finishPathSearch(query, &count), kNavFailure);
    EXPECT_EQ(count, 0);
}

TEST_F(NavMeshQueryTest, StaleReferencesAreRefusedByEveryQuery)
{
    const dtPolyHandle tile = InsertOk(Corridor());
    const dtPolyHandle stale = tile | 2;
    const dtPolyHandle other = tile | 3;
    ASSERT_EQ(eraseTile(mesh, tile, nullptr, nullptr), kNavSuccess);
    // With the slot filled again, the index in a stale reference points at a live tile and only
    // the salt tells them apart.
    InsertOk(Corridor()); // the slot is reused with a new salt
    const float p[3] = {5, 0, 5};
    // Two points: used as one wall segment, as both ends of a portal, or as a corner path of two.
    float out[6];
    float h;
    int count = 0;
    dtRayHit hit;
    dtPolyHandle refs[4];
    const dtResult refused = kNavFailure | kNavInvalidParam;
    // The end reference is current, so the refusal can only come from the stale start.
    EXPECT_EQ(beginPathSearch(query, stale, Nearest(p), p, p, &filter), refused);
    EXPECT_EQ(nearestPointOnPolygon(query, stale, p, out), refused);
    EXPECT_EQ(closestPointOnOutline(query, stale, p, out), refused);
    EXPECT_EQ(surfaceHeightAt(query, stale, p, &h), refused);
    EXPECT_EQ(castRay(query, stale, p, p, filter, &hit, refs, &count, 4), refused);
    EXPECT_EQ(slideAlongSurface(query, stale, p, p, filter, out, refs, &count, 4), refused);
    EXPECT_EQ(gatherNeighbourhood(query, stale, p, 1.0f, filter, refs, nullptr, &count, 4), refused);
    EXPECT_EQ(wallSegmentsOf(query, stale, filter, out, nullptr, &count, 1), refused);
    EXPECT_EQ(portalBetween(query, stale, other, out, out + 3), refused);
    const dtPolyHandle path[2] = {stale, other};
    EXPECT_EQ(buildCornerPath(query, p, p, path, 2, out, nullptr, nullptr, &count, 2), refused);
    // These two have no status to return and answer with null and 0 instead.
    EXPECT_EQ(firstLinkOf(mesh, stale), nullptr);
    EXPECT_EQ(polyFlagsOf(mesh, stale), 0u);
}

TEST_F(NavMeshQueryTest, FinishingOnAnExistingCorridor)
{
    const dtPolyHandle base = InsertOk(Corridor());
    const float start[3] = {1, 0, 5};
    const float end[3] = {9, 0, 5};
    dtResult status = beginPathSearch(query, base | 0, base | 4, start, end, &filter);
    ASSERT_EQ(status, kNavInProgress);
    status = stepPathSearch(query, 2, nullptr); // the search has reached polygons 0 to 2
    ASSERT_EQ(status, kNavInProgress);
    int count = 0;
    // An empty corridor is refused without ending the search: the next call still finishes it.
    EXPECT_EQ(finishPartialPathSearch(query, nullptr, 0, &count), kNavFailure);
    // The last polygon of the corridor that the search reached: 2 (4 it has not).
    const dtPolyHandle existing[3] = {base | 0, base | 2, base | 4};
    EXPECT_TRUE(dtSucceeded(finishPartialPathSearch(query, existing, 3, &count)));
    EXPECT_EQ(count, 3);
    std::vector<dtPolyHandle> path(8);
    EXPECT_TRUE(dtSucceeded(copySearchPath(query, path.data(), &count, 8)));
    path.resize(count);
    EXPECT_EQ(path, (std::vector<dtPolyHandle>{base | 0, base | 1, base | 2}));
    // A corridor the search never touched.
    beginPathSearch(query, base | 0, base | 4, start, end, &filter);
    stepPathSearch(query, 1, nullptr);
    const dtPolyHandle far[1] = {base | 4};
    EXPECT_EQ(finishPartialPathSearch(query, far, 1, &count), kNavFailure);
}
