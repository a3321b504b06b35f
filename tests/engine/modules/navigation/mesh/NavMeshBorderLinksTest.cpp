#include "tests/engine/modules/navigation/mesh/NavTestSupport.h"

#include <cmath>

namespace
{
std::vector<uint8_t> BorderTile(int cellX, int cellY, int cellsPerSide, float height = 0.0f)
{
    NavGridTileSpec spec;
    spec.cellX = cellX;
    spec.cellY = cellY;
    spec.cellsPerSide = cellsPerSide;
    NavTileWriter writer = MakeGridTile(spec);
    if (height == 0.0f)
        return writer.Write();
    // The same grid lifted: rebuild with raised vertices.
    NavTileWriter lifted(cellX, cellY, spec.tileSize);
    const float step = spec.tileSize / cellsPerSide;
    for (int iz = 0; iz <= cellsPerSide; ++iz)
        for (int ix = 0; ix <= cellsPerSide; ++ix)
            lifted.AddVertex(cellX * spec.tileSize + ix * step, height, cellY * spec.tileSize + iz * step);
    for (int iz = 0; iz < cellsPerSide; ++iz)
        for (int ix = 0; ix < cellsPerSide; ++ix)
        {
            const uint16_t a = static_cast<uint16_t>(ix + iz * (cellsPerSide + 1));
            const uint16_t b = static_cast<uint16_t>(a + cellsPerSide + 1);
            lifted.AddPolygon({a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1)});
        }
    return lifted.Write();
}

struct Portal
{
    int min, max;
    bool operator==(const Portal& o) const { return min == o.min && max == o.max; }
};
} // namespace

using NavMeshBorderLinksTest = NavMeshFixture;

TEST_F(NavMeshBorderLinksTest, IdenticalEdgesLinkWholeOnBothSides)
{
    const dtPolyHandle left = InsertOk(BorderTile(0, 0, 5));
    const dtPolyHandle right = InsertOk(BorderTile(1, 0, 5));
    // Quad 4 (ix 4, iz 0) of the left tile faces quad 0 of the right one across x = 10.
    const dtPolyLink* out = LinkTo(left | 4, right | 0);
    const dtPolyLink* back = LinkTo(right | 0, left | 4);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(out->side, 0);
    EXPECT_EQ(back->side, 4);
    EXPECT_EQ((Portal{out->portalMin, out->portalMax}), (Portal{0, 255}));
    EXPECT_EQ((Portal{back->portalMin, back->portalMax}), (Portal{0, 255}));
    EXPECT_EQ(LinkTo(left | 4, right | 5), nullptr);
}

TEST_F(NavMeshBorderLinksTest, AnEdgeFacingTwoNarrowerPolygonsSplitsItsPortal)
{
    const dtPolyHandle wide = InsertOk(BorderTile(0, 0, 5));
    const dtPolyHandle narrow = InsertOk(BorderTile(1, 0, 10));
    // Wide quad 4 spans z 0..2 on x = 10; narrow quads 0 (z 0..1) and 10 (z 1..2) face it.
    const dtPolyLink* low = LinkTo(wide | 4, narrow | 0);
    const dtPolyLink* high = LinkTo(wide | 4, narrow | 10);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(LinkCount(wide | 4), 4); // two inner neighbours and the two halves
    // The wide edge runs from z 2 down to z 0: the first vertex is at z 2.
    EXPECT_EQ((Portal{low->portalMin, low->portalMax}), (Portal{127, 255}));
    EXPECT_EQ((Portal{high->portalMin, high->portalMax}), (Portal{0, 127}));
    // Each narrow edge is covered whole by the wide one.
    const dtPolyLink* back = LinkTo(narrow | 0, wide | 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ((Portal{back->portalMin, back->portalMax}), (Portal{0, 255}));

    // The portal between the polygons is the covered part of the edge.
    dtNavMeshQuery* query = createNavMeshQuery(mesh, 16);
    float l[3], r[3];
    ASSERT_EQ(portalBetween(query, wide | 4, narrow | 10, l, r), kNavSuccess);
    EXPECT_FLOAT_EQ(l[2], 2.0f);
    EXPECT_NEAR(r[2], 1.0f, 0.01f);
    destroyNavMeshQuery(query);
}

TEST_F(NavMeshBorderLinksTest, HeightsMustAgreeWithinTheCellSize)
{
    struct Case
    {
        float height;
        bool linked;
    };
    // Cell size 0.2: a step of exactly 0.2 still connects, 0.21 does not.
    const Case cases[] = {{0.0f, true}, {0.2f, true}, {0.21f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        destroyNavMesh(mesh);
        mesh = createNavMesh();
        ASSERT_EQ(initMesh(mesh, params), kNavSuccess);
        const dtPolyHandle low = InsertOk(BorderTile(0, 0, 5));
        const dtPolyHandle high = InsertOk(BorderTile(1, 0, 5, c.height));
        EXPECT_EQ(LinkTo(low | 4, high | 0) != nullptr, c.linked);
        EXPECT_EQ(LinkTo(high | 0, low | 4) != nullptr, c.linked);
    }
}

TEST_F(NavMeshBorderLinksTest, EdgeProfileKeepsSixteenPointsAndItsEnds)
{
    // One quad on x = 0..10 whose +x border edge carries 20 detail points, one of them far off
    // the line (kept), the rest nearly straight.
    NavTileWriter writer(0, 0, 10.0f);
    writer.AddVertex(0, 0, 0);
    writer.AddVertex(0, 0, 10);
    writer.AddVertex(10, 0, 10);
    writer.AddVertex(10, 0, 0);
    writer.AddPolygon({0, 1, 2, 3});
    std::vector<float> detail;
    for (int i = 1; i <= 20; ++i)
        detail.insert(detail.end(), {10.0f, i == 10 ? 1.0f : 0.001f * (i % 3), 10.0f - i * (10.0f / 21.0f)});
    writer.SetDetail(0, detail, {{0, 1, 2}, {0, 2, 3}});
    const dtPolyHandle base = InsertOk(writer.Write());
    const dtMeshTile* tile = tileForRef(mesh, base);
    float points[16 * 3];
    int count = 0;
    ASSERT_EQ(traceEdgeProfile(tile, 0, 2, points, &count, 16), kNavSuccess);
    ASSERT_EQ(count, 16);
    EXPECT_FLOAT_EQ(points[2], 10.0f); // first vertex (10, 0, 10)
    EXPECT_FLOAT_EQ(points[15 * 3 + 2], 0.0f); // second vertex (10, 0, 0)
    bool keptPeak = false;
    for (int i = 1; i + 1 < count; ++i)
    {
        EXPECT_GT(points[i * 3 + 2], 0.0f);
        EXPECT_LT(points[(i + 1) * 3 + 2], points[i * 3 + 2]); // in order along the edge
        keptPeak |= points[i * 3 + 1] == 1.0f;
    }
    EXPECT_TRUE(keptPeak);
}
