#include "tests/engine/modules/navigation/mesh/NavTestSupport.h"

#include <algorithm>

namespace
{
// One 10x10 quad whose detail mesh lifts its centre to height 1 (four triangles around it).
std::vector<uint8_t> TentTile()
{
    NavTileWriter writer(0, 0, 10.0f);
    writer.AddVertex(0, 0, 0);
    writer.AddVertex(0, 0, 10);
    writer.AddVertex(10, 0, 10);
    writer.AddVertex(10, 0, 0);
    writer.AddPolygon({0, 1, 2, 3});
    writer.SetDetail(0, {5, 1, 5}, {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}});
    return writer.Write();
}

std::vector<uint8_t> FlatTile(int cellX, float height, uint8_t areaOfQuad3 = 0)
{
    NavTileWriter writer(cellX, 0, 10.0f);
    const float x0 = cellX * 10.0f;
    for (int iz = 0; iz <= 1; ++iz)
        for (int ix = 0; ix <= 5; ++ix)
            writer.AddVertex(x0 + ix * 2.0f, height, 4.0f + iz * 2.0f);
    for (int ix = 0; ix < 5; ++ix)
    {
        const uint8_t area = ix == 3 ? areaOfQuad3 : 0;
        writer.AddPolygon({static_cast<uint16_t>(ix), static_cast<uint16_t>(ix + 6), static_cast<uint16_t>(ix + 7),
                           static_cast<uint16_t>(ix + 1)},
                          area, 1u << area);
    }
    return writer.Write();
}
} // namespace

class NavMeshLocalQueriesTest : public NavMeshFixture
{
protected:
    void SetUp() override
    {
        NavMeshFixture::SetUp();
        query = createNavMeshQuery(mesh, 64);
        filter = dtDefaultQueryFilter();
    }
    void TearDown() override
    {
        destroyNavMeshQuery(query);
        NavMeshFixture::TearDown();
    }
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
};

TEST_F(NavMeshLocalQueriesTest, SurfaceHeightFollowsTheDetailMesh)
{
    const dtPolyHandle tent = InsertOk(TentTile()) | 0;
    struct Case
    {
        float x, z, height;
    };
    const Case cases[] = {
        {5.0f, 5.0f, 1.0f},     // the raised detail vertex
        {2.5f, 5.0f, 0.5f},     // halfway up a triangle
        {-0.5f, 5.0f, 0.0f},    // outside every triangle: the nearest detail edge (the border)
        {5.0f, -0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        const float p[3] = {c.x, 0, c.z};
        float h = -1.0f;
        EXPECT_EQ(surfaceHeightAt(query, tent, p, &h), kNavSuccess);
        EXPECT_FLOAT_EQ(h, c.height) << c.x << " " << c.z;
    }
    // The nearest point inside takes its height from the detail surface too.
    const float above[3] = {5, 3, 5};
    float point[3];
    EXPECT_EQ(nearestPointOnPolygon(query, tent, above, point), kNavSuccess);
    EXPECT_FLOAT_EQ(point[1], 1.0f);
}

TEST_F(NavMeshLocalQueriesTest, SurfaceHeightOnAConnectionIsTheMeanHalfway)
{
    InsertOk(FlatTile(0, 0.0f));
    InsertOk(FlatTile(2, 0.5f));
    dtOffMeshParams params = {};
    const float a[3] = {9, 0, 5}, b[3] = {21, 0.5f, 5};
    for (int k = 0; k < 3; ++k)
    {
        params.startPos[k] = a[k];
        params.endPos[k] = b[k];
    }
    params.costOverride = -1.0f;
    params.direction = 1;
    params.flags = 1;
    const dtPolyHandle link = addOffMeshLink(mesh, params);
    ASSERT_NE(link, 0u);
    const float halfway[3] = {15, 0.25f, 5};
    float h = 0.0f;
    EXPECT_EQ(surfaceHeightAt(query, link, halfway, &h), kNavSuccess);
    EXPECT_FLOAT_EQ(h, 0.25f);

    // A corridor through the connection: its corners mark where the path enters it.
    const float from[3] = {1, 0, 5};
    const float to[3] = {29, 0.5f, 5};
    const float extents[3] = {1, 1, 1};
    const dtPolyHandle start = findNearestPoly(mesh, a, extents, nullptr);
    dtPolyHandle startRef = 0, endRef = 0;
    findNearestPoly(query, from, extents, filter, &startRef, nullptr);
    findNearestPoly(query, to, extents, filter, &endRef, nullptr);
    dtNavMeshQuery* search = createNavMeshQuery(mesh, 128);
    dtResult status = beginPathSearch(search, startRef, endRef, from, to, &filter);
    while (dtInProgress(status))
        status = stepPathSearch(search, 16, nullptr);
    int count = 0;
    ASSERT_EQ(finishPathSearch(search, &count), kNavSuccess);
    std::vector<dtPolyHandle> path(count);
    ASSERT_EQ(copySearchPath(search, path.data(), &count, count + 1), kNavSuccess);
    ASSERT_NE(std::find(path.begin(), path.end(), link), path.end());
    EXPECT_EQ(path[std::find(path.begin(), path.end(), link) - path.begin() - 1], start);
    float points[8 * 3];
    uint8_t flags[8];
    int corners = 0;
    EXPECT_EQ(buildCornerPath(search, from, to, path.data(), count, points, flags, nullptr, &corners, 8), kNavSuccess);
    ASSERT_EQ(corners, 4);
    EXPECT_EQ(flags[1], kNavCornerOffMesh);
    EXPECT_FLOAT_EQ(points[1 * 3], 9.0f);
    EXPECT_FLOAT_EQ(points[2 * 3], 21.0f);
    destroyNavMeshQuery(search);
}

TEST_F(NavMeshLocalQueriesTest, RayCastInsideWallsAndFilters)
{
    const dtPolyHandle base = InsertOk(FlatTile(0, 0.0f, 1));
    dtRayHit hit;
    dtPolyHandle path[8];
    int count = 0;

    const float a[3] = {0.5f, 0, 5}, b[3] = {1.5f, 0, 5.5f};
    EXPECT_EQ(castRay(query, base | 0, a, b, filter, &hit, path, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(hit.t, 1.0f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(hit.lastRef, base | 0);
    EXPECT_EQ(hit.nextRef, base | 0);

    // Into the solid side wall at z 6: the exit t of the polygon, a unit normal back along -z.
    const float up[3] = {1, 0, 8};
    EXPECT_EQ(castRay(query, base | 0, a, up, filter, &hit, path, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(hit.t, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(hit.normalX, 0.0f);
    EXPECT_FLOAT_EQ(hit.normalZ, -1.0f);
    EXPECT_EQ(hit.nextRef, 0u);

    // Quad 3 has area 1 (flags 2): a filter of area 0 stops the ray in front of it.
    dtQueryFilter areaZero = filter;
    areaZero.includeFlags = 1;
    const float far[3] = {9.5f, 0, 5};
    EXPECT_EQ(castRay(query, base | 0, a, far, areaZero, &hit, path, &count, 8), kNavSuccess);
    EXPECT_EQ(hit.lastRef, base | 2);
    EXPECT_EQ(hit.nextRef, base | 3);
    EXPECT_FLOAT_EQ(hit.t, 5.5f / 9.0f);
    EXPECT_FLOAT_EQ(hit.normalX, -1.0f);
    EXPECT_EQ(count, 3);
    // A path buffer too small for the polygons crossed.
    EXPECT_EQ(castRay(query, base | 0, a, far, filter, &hit, path, &count, 2), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 2);
}

TEST_F(NavMeshLocalQueriesTest, SlideAlongTheSurface)
{
    const dtPolyHandle base = InsertOk(WriteRoomWithPillarTile());
    float out[3];
    dtPolyHandle visited[8];
    int count = 0;
    // Into the neighbouring quad: the end point itself and both polygons.
    const float start[3] = {5, 0, 3}, next[3] = {7, 0, 3};
    EXPECT_EQ(slideAlongSurface(query, base | 7, start, next, filter, out, visited, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(out[0], 7.0f);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(visited[0], base | 7);
    EXPECT_EQ(visited[1], base | 8);
    // Into the pillar: the closest point on its wall.
    const float pillar[3] = {5, 0, 5};
    EXPECT_EQ(slideAlongSurface(query, base | 7, start, pillar, filter, out, visited, &count, 8), kNavSuccess);
    EXPECT_FLOAT_EQ(out[0], 5.0f);
    EXPECT_FLOAT_EQ(out[2], 4.0f);
    EXPECT_EQ(count, 1);
    dtQueryFilter none = filter;
    none.includeFlags = 0;
    EXPECT_EQ(slideAlongSurface(query, base | 7, start, next, none, out, visited, &count, 8), kNavFailure);
}

TEST_F(NavMeshLocalQueriesTest, NeighbourhoodAndWalls)
{
    const dtPolyHandle base = InsertOk(FlatTile(0, 0.0f));
    const float center[3] = {3, 0, 5};
    dtPolyHandle refs[8], parents[8];
    int count = 0;
    EXPECT_EQ(gatherNeighbourhood(query, base | 1, center, 1.5f, filter, refs, parents, &count, 8), kNavSuccess);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(refs[0], base | 1);
    EXPECT_EQ(parents[0], 0u);
    EXPECT_EQ(parents[1], base | 1);
    EXPECT_EQ(gatherNeighbourhood(query, base | 1, center, 1.5f, filter, refs, parents, &count, 0),
              kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 0);

    // Quad 1 of the strip: two solid sides are walls, the two shared sides are not (without
    // references); with references every edge comes back, the shared ones with their neighbour.
    float segments[8 * 6];
    dtPolyHandle segmentRefs[8];
    EXPECT_EQ(wallSegmentsOf(query, base | 1, filter, segments, nullptr, &count, 8), kNavSuccess);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(wallSegmentsOf(query, base | 1, filter, segments, segmentRefs, &count, 8), kNavSuccess);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(wallSegmentsOf(query, base | 1, filter, segments, segmentRefs, &count, 3), kNavSuccess | kNavBufferTooSmall);
    EXPECT_EQ(count, 3);
}

TEST_F(NavMeshLocalQueriesTest, ARayHandedAroundACycleStops)
{
    // Damaged data: two copies of one square, each naming the other across its +x edge, so a ray
    // leaving either through that edge enters the other at the same parameter forever.
    NavTileWriter writer(0, 0, 10.0f);
    writer.AddVertex(0, 0, 0);
    writer.AddVertex(0, 0, 2);
    writer.AddVertex(2, 0, 2);
    writer.AddVertex(2, 0, 0);
    writer.AddPolygon({0, 1, 2, 3});
    writer.AddPolygon({0, 1, 2, 3});
    writer.SetNeighbour(0, 2, 2);
    writer.SetNeighbour(1, 2, 1);
    const dtPolyHandle base = InsertOk(writer.Write());
    const float a[3] = {1, 0, 1}, b[3] = {5, 0, 1};
    dtRayHit hit;
    dtPolyHandle path[4];
    int count = 0;
    EXPECT_EQ(castRay(query, base | 0, a, b, filter, &hit, path, &count, 4), kNavSuccess | kNavBufferTooSmall);
    EXPECT_FLOAT_EQ(hit.t, 0.25f);
    EXPECT_EQ(count, 4);
}
