/*
 * Runs a baked floor tile through BuildCarvedTile and checks the result both as bytes and as a
 * walkable mesh. Build keeps the latest output in carved, SectionsOf finds the sections inside
 * such a block, and Corners searches a path over whatever tile the mesh holds at the time. The
 * tests cover input that leaves no new tile, a hole that forces a detour, and a polygon away from
 * the hole that has to come through with its detail intact.
 */
#include "engine/modules/navigation/mesh/carving/CarvedTileBuilder.h"

#include "tests/engine/modules/navigation/mesh/NavTestSupport.h"

#include <cmath>
#include <cstring>

namespace
{
// The room's floor without the pillar; quad 0 carries a detail mesh of its own.
std::vector<uint8_t> FloorTile()
{
    NavGridTileSpec spec;
    NavTileWriter writer = MakeGridTile(spec);
    // Detail indices 0 to 3 mean the quad's own corners and 4 the added vertex, raised by 0.1. The
    // four triangles fan around it, giving the quad a detail mesh that is easy to recognise after
    // carving.
    writer.SetDetail(0, {1.0f, 0.1f, 1.0f}, {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}});
    return writer.Write();
}

ObstacleCarveShape BoxAt(float x, float z, uint32_t kind = kCarveBox)
{
    ObstacleCarveShape shape;
    shape.kind = kind;
    // The centre at half the height puts the box on the floor, from y = 0 to 1.
    shape.center = Vector3f(x, 0.5f, z);
    shape.extents = Vector3f(1.0f, 0.5f, 1.0f);
    shape.axisX = Vector3f(1, 0, 0);
    shape.axisY = Vector3f(0, 1, 0);
    shape.axisZ = Vector3f(0, 0, 1);
    shape.bounds = MinMaxAABB(shape.center - shape.extents, shape.center + shape.extents);
    return shape;
}

// The header is a copy, but the other members point into the block passed to SectionsOf and dangle
// once that block is freed, as the next Build does with carved.
struct TileSections
{
    dtTileHeader header;
    const uint8_t* polys;
    const uint8_t* ranges;
    const uint8_t* detailVerts;
    const uint8_t* detailTris;
};

TileSections SectionsOf(const uint8_t* data)
{
    TileSections s;
    std::memcpy(&s.header, data, sizeof(s.header));
    // The sections follow one another without gaps: a 72-byte header, 12 bytes per vertex, 32 per
    // polygon, 12 per detail range and 12 per detail vertex. With 4 vertices and 1 polygon, the
    // polygons start at 72 + 48 = 120 and the ranges at 152.
    s.polys = data + 72 + 12 * s.header.vertCount;
    s.ranges = s.polys + 32 * s.header.polyCount;
    s.detailVerts = s.ranges + 12 * s.header.detailRangeCount;
    s.detailTris = s.detailVerts + 12 * s.header.detailVertCount;
    return s;
}
} // namespace

class CarvedTileBuilderTest : public NavMeshFixture
{
protected:
    int Build(const std::vector<uint8_t>& baked, const std::vector<ObstacleCarveShape>& shapes)
    {
        // Frees the last result before its pointer is overwritten, and clears it so that a test
        // can tell from a null pointer that this call produced no tile.
        NavFree(carved);
        carved = nullptr;
        return BuildCarvedTile(&carved, &carvedSize, baked.data(), static_cast<int32_t>(baked.size()),
                               static_cast<int>(shapes.size()), shapes.data(), params.walkableHeight,
                               params.walkableRadius, params.tileSize);
    }
    void TearDown() override
    {
        // Can go before the mesh, because the mesh works on the fixture's copies of the bytes and
        // not on this block.
        NavFree(carved);
        NavMeshFixture::TearDown();
    }
    // Corners of the path from (5, 0, 1) to (5, 0, 9) over whatever the mesh holds.
    std::vector<Vector3f> Corners()
    {
        dtNavMeshQuery* query = createNavMeshQuery(mesh, 256);
        const dtQueryFilter filter = dtDefaultQueryFilter();
        const float start[3] = {5, 0, 1}, end[3] = {5, 0, 9}, extents[3] = {1, 1, 1};
        dtPolyHandle s = 0, e = 0;
        findNearestPoly(query, start, extents, filter, &s, nullptr);
        findNearestPoly(query, end, extents, filter, &e, nullptr);
        dtResult status = beginPathSearch(query, s, e, start, end, &filter);
        // The search runs in slices of up to 32 steps, so it has to be driven until it stops
        // reporting progress before the path is finished and copied.
        while (dtInProgress(status))
            status = stepPathSearch(query, 32, nullptr);
        int count = 0;
        finishPathSearch(query, &count);
        std::vector<dtPolyHandle> path(64);
        copySearchPath(query, path.data(), &count, 64);
        // Room for 16 corners of three floats, matching the limit given to buildCornerPath below.
        // The start and the end count as corners, so a straight path yields 2.
        float points[16 * 3];
        int corners = 0;
        buildCornerPath(query, start, end, path.data(), count, points, nullptr, nullptr, &corners, 16);
        destroyNavMeshQuery(query);
        std::vector<Vector3f> result;
        for (int i = 0; i < corners; ++i)
            result.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
        return result;
    }

    uint8_t* carved = nullptr;
    int32_t carvedSize = 0;
};

TEST_F(CarvedTileBuilderTest, ShapesThatCutNothing)
{
    const std::vector<uint8_t> floor = FloorTile();
    EXPECT_EQ(Build(floor, {}), kCarvedTileUnchanged);
    EXPECT_EQ(Build(floor, {BoxAt(5, 5, 2)}), kCarvedTileUnchanged);
    EXPECT_EQ(carved, nullptr);
    EXPECT_EQ(carvedSize, 0);
    EXPECT_EQ(Build(floor, {BoxAt(50, 50)}), kCarvedTileUnchanged); // far off the tile
    std::vector<uint8_t> damaged = floor;
    // The box at (5, 5) does cut an undamaged floor, as the next test shows, so the invalid result
    // here comes from the changed byte alone, and below from the missing last byte.
    damaged[4] = 15; // version
    EXPECT_EQ(Build(damaged, {BoxAt(5, 5)}), kCarvedTileInvalid);
    damaged = floor;
    damaged.pop_back();
    EXPECT_EQ(Build(damaged, {BoxAt(5, 5)}), kCarvedTileInvalid);
    EXPECT_EQ(carved, nullptr);
}

TEST_F(CarvedTileBuilderTest, ABoxInTheFloorReroutesThePath)
{
    const std::vector<uint8_t> floor = FloorTile();
    const dtPolyHandle baked = InsertOk(floor);
    EXPECT_EQ(Corners().size(), 2u);

    ASSERT_EQ(Build(floor, {BoxAt(5, 5)}), kCarvedTileBuilt);
    ASSERT_NE(carved, nullptr);
    ASSERT_TRUE(dtTileDataValid(carved, carvedSize));
    const TileSections out = SectionsOf(carved);
    EXPECT_EQ(out.header.bvNodeCount, 0);
    EXPECT_EQ(out.header.x, 0);

    // The carved tile has the same grid position as the baked one. Taking the baked tile out first
    // leaves only carved polygons for the lookups below.
    ASSERT_EQ(eraseTile(mesh, baked, nullptr, nullptr), kNavSuccess);
    std::vector<uint8_t> block(carved, carved + carvedSize);
    InsertOk(block);
    // The box (1 each way) grown by the agent radius leaves a hole around (5, 5).
    EXPECT_EQ(PolyAt(5, 0, 5), 0u);
    const std::vector<Vector3f> corners = Corners();
    ASSERT_GT(corners.size(), 2u);
    // Skips the first and last corners, which are the start and end at x = 5. The hole reaches 1 +
    // 0.5 = 1.5 from the centre, so each bend lies near x = 3.5 or 6.5; 1.49 leaves room for
    // rounding.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        EXPECT_GE(std::fabs(corners[i].x - 5.0f), 1.49f) << i;
}

TEST_F(CarvedTileBuilderTest, UnmovedPolygonsKeepTheirDetailAndGetBorders)
{
    const std::vector<uint8_t> floor = FloorTile();
    ASSERT_EQ(Build(floor, {BoxAt(5, 5)}), kCarvedTileBuilt);
    ASSERT_NE(carved, nullptr);
    const TileSections in = SectionsOf(floor.data());
    const TileSections out = SectionsOf(carved);
    const float* outVerts = reinterpret_cast<const float*>(carved + 72);
    // Find quad 0 (corners (0,0) and (2,2)) among the carved polygons.
    int found = -1;
    // Looks the quad up by position, since carving may number the polygons differently. The exact
    // float comparison is deliberate: a polygon away from the hole must keep its corners
    // unchanged.
    for (int p = 0; p < out.header.polyCount && found < 0; ++p)
    {
        dtTilePoly poly;
        std::memcpy(&poly, out.polys + 32 * p, 32);
        if (poly.vertCount != 4)
            continue;
        bool atOrigin = false, atTwo = false;
        for (int k = 0; k < 4; ++k)
        {
            const float* v = &outVerts[poly.verts[k] * 3];
            atOrigin |= v[0] == 0.0f && v[2] == 0.0f;
            atTwo |= v[0] == 2.0f && v[2] == 2.0f;
        }
        if (atOrigin && atTwo)
            found = p;
    }
    ASSERT_GE(found, 0);
    dtTilePoly poly;
    std::memcpy(&poly, out.polys + 32 * found, 32);
    dtDetailRange bakedRange, carvedRange;
    std::memcpy(&bakedRange, in.ranges, 12);
    std::memcpy(&carvedRange, out.ranges + 12 * found, 12);
    // The counts have to match before the bytes are compared, because the baked counts decide how
    // much is read from both blocks. The bases may differ, so each side uses its own.
    ASSERT_EQ(carvedRange.vertCount, bakedRange.vertCount);
    ASSERT_EQ(carvedRange.triCount, bakedRange.triCount);
    EXPECT_EQ(std::memcmp(out.detailVerts + 12 * carvedRange.vertBase, in.detailVerts + 12 * bakedRange.vertBase,
                          12 * bakedRange.vertCount),
              0);
    EXPECT_EQ(std::memcmp(out.detailTris + 8 * carvedRange.triBase, in.detailTris + 8 * bakedRange.triBase,
                          8 * bakedRange.triCount),
              0);
    // Its two edges on the tile's minimum bounds face sides 4 and 6; flags follow the area.
    int sides = 0;
    // Collects one bit per border: 0x8004 sets 1 and 0x8006 sets 2, so 3 means that both were
    // found, in whichever order the edges come.
    for (int k = 0; k < 4; ++k)
        sides |= poly.neis[k] == 0x8004 ? 1 : poly.neis[k] == 0x8006 ? 2 : 0;
    EXPECT_EQ(sides, 3);
    EXPECT_EQ(poly.flags, 1u);
}
