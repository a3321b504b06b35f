/*
 * Tests cutting holes into polygons with DynamicMesh and the detail triangles that give a polygon
 * its heights. A mesh test adds vertices and polygons, lets ClipPolys cut them by hulls where it
 * needs to, and calls FinalizeMesh before it reads polygons, links or counts. Most results are
 * judged by signed area, since how a ring is split into polygons is left open. The detail tests
 * build a tile in memory, query its triangles by box and by point, and clip single polygons by
 * planes.
 */
#include "engine/modules/navigation/mesh/carving/DetailMesh.h"
#include "engine/modules/navigation/mesh/carving/DynamicMesh.h"

#include "tools/navigation/NavTileWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
DynamicMesh::SmallPoly Triangle(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    DynamicMesh::SmallPoly poly;
    poly.v[0] = a;
    poly.v[1] = b;
    poly.v[2] = c;
    poly.count = 3;
    return poly;
}

// A hull: the vertical prism over the square [x0, x1] x [z0, z1], cutting tile polygon 0.
DynamicMesh::DetailHull SquareHull(float x0, float x1, float z0, float z1)
{
    DynamicMesh::DetailHull hull;
    hull.planes.PushBack(Plane(Vector3f(-1, 0, 0), x0));
    hull.planes.PushBack(Plane(Vector3f(1, 0, 0), -x1));
    hull.planes.PushBack(Plane(Vector3f(0, 0, -1), z0));
    hull.planes.PushBack(Plane(Vector3f(0, 0, 1), -z1));
    hull.polygons.PushBack(0);
    return hull;
}

// The square (0, 0)-(4, 4) as one polygon in the tile's winding.
void AddSquare(DynamicMesh& mesh)
{
    mesh.AddVertex(Vector3f(0, 0, 0));
    mesh.AddVertex(Vector3f(0, 0, 4));
    mesh.AddVertex(Vector3f(4, 0, 4));
    mesh.AddVertex(Vector3f(4, 0, 0));
    // Runs along z first and then along x, the order for which PolygonArea is positive. The
    // indices assume that the mesh was empty before.
    const uint16_t verts[4] = {0, 1, 2, 3};
    mesh.AddPolygon(verts, 4, 0);
}

// Signed area in the x-z plane, summed over a fan from the first vertex and ignoring y. The square
// of AddSquare gives (16 + 16) * 0.5 = 16; the opposite winding gives a negative result.
float PolygonArea(const DynamicMesh& mesh, int p)
{
    const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
    const Vector3f& a = mesh.GetVertex(poly.verts[0]);
    float area = 0.0f;
    for (int k = 1; k + 1 < poly.vertCount; ++k)
    {
        const Vector3f& b = mesh.GetVertex(poly.verts[k]);
        const Vector3f& c = mesh.GetVertex(poly.verts[k + 1]);
        area += (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    }
    return area * 0.5f;
}
} // namespace

TEST(DynamicMeshTest, MergingKeepsConvexPolygonsOfAtMostSixVertices)
{
    struct Case
    {
        const char* name;
        std::vector<DynamicMesh::SmallPoly> input;
        size_t merged;
    };
    const Vector3f a(0, 0, 0), b(0, 0, 1), c(1, 0, 1), d(1, 0, 0);
    // Two triangles can join only along an edge whose end points are equal. Moving one of them by
    // 1e-7 already keeps the halves apart.
    const Case cases[] = {
        {"two halves of a square", {Triangle(a, b, c), Triangle(a, c, d)}, 1},
        {"nearly equal is not equal", {Triangle(a, b, c), Triangle(Vector3f(0, 0, 1e-7f), c, d)}, 2},
        // Merged, the corner at c would turn by 0.005 only.
        {"a flat corner", {Triangle(a, b, c), Triangle(a, c, Vector3f(2.0f, 0, 0.995f))}, 2},
    };
    for (const Case& c0 : cases)
    {
        SCOPED_TRACE(c0.name);
        DynamicArray<DynamicMesh::SmallPoly> polys;
        for (const DynamicMesh::SmallPoly& p : c0.input)
            polys.PushBack(p);
        DynamicMesh::MergePolygons(polys);
        EXPECT_EQ(polys.size(), c0.merged);
    }
    // A fan of six triangles around a centre merges into polygons of at most 6 vertices.
    DynamicArray<DynamicMesh::SmallPoly> fan;
    const Vector3f centre(0, 0, 0);
    Vector3f ring[6];
    // Steps of 60 degrees, taken backwards so that the triangles wind like the ones above and have
    // positive area.
    for (int i = 0; i < 6; ++i)
        ring[i] = Vector3f(std::cos(-i * 1.0471976f) * 2.0f, 0, std::sin(-i * 1.0471976f) * 2.0f);
    for (int i = 0; i < 6; ++i)
        fan.PushBack(Triangle(centre, ring[i], ring[(i + 1) % 6]));
    DynamicMesh::MergePolygons(fan);
    // Shows that something merged without fixing how: the limit of six vertices and the need for
    // convex corners allow more than one split.
    ASSERT_LT(fan.size(), 6u);
    for (const DynamicMesh::SmallPoly& p : fan)
        EXPECT_LE(p.count, 6);
}

TEST(DynamicMeshTest, CuttingAHoleKeepsTheRingAndConnectsIt)
{
    DynamicMesh mesh(10.0f * 0.000061035156f);
    AddSquare(mesh);
    const DynamicMesh::DetailHull hull = SquareHull(1, 3, 1, 3);
    ASSERT_TRUE(mesh.ClipPolys(&hull, 1));
    mesh.FinalizeMesh();
    ASSERT_GT(mesh.PolygonCount(), 1);
    float area = 0.0f;
    for (int p = 0; p < mesh.PolygonCount(); ++p)
    {
        const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
        EXPECT_EQ(poly.state, 1);
        EXPECT_EQ(mesh.GetSource(p), 0);
        EXPECT_LE(poly.vertCount, 6);
        // Positive areas rule out flipped pieces that could cancel others in the sum checked
        // below.
        EXPECT_GT(PolygonArea(mesh, p), 0.0f);
        area += PolygonArea(mesh, p);
        // Nothing of the ring lies inside the hole.
        for (int k = 0; k < poly.vertCount; ++k)
        {
            const Vector3f& v = mesh.GetVertex(poly.verts[k]);
            // The margin of 0.01 lets vertices sit on the hole's edge. A polygon could still span
            // the hole with all its corners outside it, which is what the total area of 12 rules
            // out.
            EXPECT_FALSE(v.x > 1.01f && v.x < 2.99f && v.z > 1.01f && v.z < 2.99f);
        }
    }
    EXPECT_NEAR(area, 16.0f - 4.0f, 1e-3f);
    // Neighbour links only between polygons sharing two vertex indices in opposite directions.
    int links = 0;
    for (int p = 0; p < mesh.PolygonCount(); ++p)
    {
        const DynamicMesh::Poly& poly = mesh.GetPolygon(p);
        for (int k = 0; k < poly.vertCount; ++k)
        {
            // Neighbours are stored as polygon index plus one, so 0 means an open edge and 3
            // stands for polygon 2.
            if (poly.neighbours[k] == 0)
                continue;
            ++links;
            const DynamicMesh::Poly& other = mesh.GetPolygon(poly.neighbours[k] - 1);
            const uint16_t a = poly.verts[k], b = poly.verts[(k + 1) % poly.vertCount];
            bool reverse = false;
            // Both polygons wind the same way, so an edge they share runs from a to b in one and
            // from b to a in the other.
            for (int j = 0; j < other.vertCount; ++j)
                reverse |= other.verts[j] == b && other.verts[(j + 1) % other.vertCount] == a;
            EXPECT_TRUE(reverse);
        }
    }
    // Without this, a mesh with no links at all would pass the loop above.
    EXPECT_GT(links, 0);
    // Compaction numbers vertices by first use.
    const DynamicMesh::Poly& first = mesh.GetPolygon(0);
    for (int k = 0; k < first.vertCount; ++k)
        EXPECT_EQ(first.verts[k], k);
}

TEST(DynamicMeshTest, InsideOutsideAndTouchingHulls)
{
    struct Case
    {
        const char* name;
        DynamicMesh::DetailHull hull;
        bool changed;
        int polygons;
    };
    // A polygon count of -1 marks the case in which the number of pieces is left open and the area
    // is checked instead. Touching the corner (4, 4) reports a change although no area is lost;
    // the hull beside the square starts at x = 5, past its edge at 4, and reports none.
    Case cases[] = {
        {"covering the polygon", SquareHull(-1, 5, -1, 5), true, 0},
        {"beside it", SquareHull(5, 6, 0, 4), false, 1},
        {"touching one corner", SquareHull(4, 6, 4, 6), true, -1},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynamicMesh mesh(10.0f * 0.000061035156f);
        AddSquare(mesh);
        EXPECT_EQ(mesh.ClipPolys(&c.hull, 1), c.changed);
        mesh.FinalizeMesh();
        if (c.polygons >= 0)
            EXPECT_EQ(mesh.PolygonCount(), c.polygons);
        else
        {
            // The fan from the touching corner merges back into the square's outline.
            float area = 0.0f;
            for (int p = 0; p < mesh.PolygonCount(); ++p)
                area += PolygonArea(mesh, p);
            EXPECT_NEAR(area, 16.0f, 1e-3f);
            EXPECT_LE(mesh.PolygonCount(), 2);
        }
    }
    // A hull that lists no polygon cuts nothing.
    DynamicMesh mesh(0.001f);
    AddSquare(mesh);
    // The same hull cuts a hole in an earlier test, so it is the empty polygon list alone that
    // stops it here.
    DynamicMesh::DetailHull none = SquareHull(1, 3, 1, 3);
    none.polygons.Clear();
    EXPECT_FALSE(mesh.ClipPolys(&none, 1));
}

TEST(DynamicMeshTest, DegeneratePolygonsCollapseAndGo)
{
    DynamicMesh mesh(0.01f);
    AddSquare(mesh);
    // A sliver whose two close vertices collapse onto one in every polygon, and a polygon of
    // negative area.
    const int near0 = mesh.AddVertex(Vector3f(0.00001f, 0, 0));
    mesh.AddVertex(Vector3f(0, 0, -3));
    const uint16_t sliver[3] = {0, static_cast<uint16_t>(near0), 5};
    mesh.AddPolygon(sliver, 3, 1);
    // Corners (0, 0), (4, 0) and (0, 4) in x and z, with a signed area of -8.
    const uint16_t backwards[3] = {0, 3, 1};
    mesh.AddPolygon(backwards, 3, 2);
    mesh.FinalizeMesh();
    ASSERT_EQ(mesh.PolygonCount(), 1);
    EXPECT_EQ(mesh.GetSource(0), 0);
    EXPECT_EQ(mesh.VertexCount(), 4); // unused vertices are compacted away
}

TEST(DetailMeshTest, TreesBatchesAndHeightPicks)
{
    // Polygon 0: 6 detail triangles (no tree). Polygon 1: 70 overlapping triangles (a tree).
    NavTileWriter writer(0, 0, 10.0f);
    // Numbers the vertices by x and then z: 0 and 1 at x = 0, 2 and 3 at x = 5, 4 and 5 at x = 10.
    // Polygon 0 covers x from 0 to 5 and polygon 1 from 5 to 10.
    for (float x : {0.0f, 5.0f, 10.0f})
        for (float z : {0.0f, 10.0f})
            writer.AddVertex(x, 0, z);
    writer.AddPolygon({0, 1, 3, 2});
    writer.AddPolygon({2, 3, 5, 4});
    std::vector<std::array<uint16_t, 3>> six(6, {0, 1, 2});
    writer.SetDetail(0, {}, six);
    std::vector<float> raised = {7.5f, 2.0f, 5.0f};
    std::vector<std::array<uint16_t, 3>> seventy;
    // Alternates between two triangles that both use detail index 4, the raised vertex at (7.5, 2,
    // 5). A box around that vertex therefore meets all 70.
    for (int i = 0; i < 70; ++i)
        seventy.push_back({static_cast<uint16_t>(i % 2 == 0 ? 0 : 1), static_cast<uint16_t>(i % 2 == 0 ? 1 : 2), 4});
    writer.SetDetail(1, raised, seventy);
    const std::vector<uint8_t> bytes = writer.Write();
    dtTileHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    DetailMesh detail;
    // Build works relative to this point, so the raised vertex becomes (2.5, 1, 0) and the flat
    // floor lies at y = -1.
    const Vector3f center(5, 1, 5);
    detail.Build(header, bytes.data(), center);
    EXPECT_EQ(detail.ranges[0].nodeCount, 0);
    EXPECT_GT(detail.ranges[1].nodeCount, 0);

    struct Batches : QueryDetailBVTreeCallback
    {
        std::vector<int> sizes;
        void ProcessTriangles(const DetailMesh&, const DetailPolyRange&, const int32_t*, int count) override
        {
            sizes.push_back(count);
        }
    };
    Batches small, large, far;
    QueryDetailBVTree(detail, detail.ranges[0], Vector3f(100, 0, 100), Vector3f(101, 0, 101), small);
    EXPECT_EQ(small.sizes, std::vector<int>{6}); // no tree: every triangle, whatever the box
    QueryDetailBVTree(detail, detail.ranges[1], Vector3f(2, -5, -1), Vector3f(3, 5, 1), large);
    // Triangles reach the callback in batches of at most 32: 70 = 32 + 32 + 6. When the box meets
    // nothing in the tree, as in the next query, the callback is not called at all.
    EXPECT_EQ(large.sizes, (std::vector<int>{32, 32, 6}));
    QueryDetailBVTree(detail, detail.ranges[1], Vector3f(40, -5, 40), Vector3f(41, 5, 41), far);
    EXPECT_TRUE(far.sizes.empty());

    // Tile-local heights: at the raised detail vertex, and outside every triangle of the tree
    // polygon (nothing reported: the height stays).
    EXPECT_FLOAT_EQ(PickDetailPolyHeight(detail, 1, Vector3f(2.5f, 0, 0)), 1.0f);
    EXPECT_FLOAT_EQ(PickDetailPolyHeight(detail, 1, Vector3f(20.0f, 0.25f, 0)), 0.25f);
    EXPECT_FLOAT_EQ(PickDetailPolyHeight(detail, 0, Vector3f(-2.5f, 0, 0)), -1.0f);
}

TEST(DetailMeshTest, ClippingByPlanes)
{
    DynamicArray<Vector3f> triangle, out, scratch;
    triangle.PushBack(Vector3f(0, 0, 0));
    triangle.PushBack(Vector3f(0, 0, 2));
    triangle.PushBack(Vector3f(2, 0, 0));
    // The result is -1 when the whole polygon is on the inner side, 1 when it is outside and 0
    // when the plane cuts it. Keeping x up to 1 here turns the triangle into (0, 0), (0, 2), (1,
    // 1) and (1, 0) in x and z, hence four points.
    EXPECT_EQ(ClipPolygonByPlane(triangle, Plane(Vector3f(1, 0, 0), -5), out), -1);
    EXPECT_EQ(ClipPolygonByPlane(triangle, Plane(Vector3f(1, 0, 0), 5), out), 1);
    EXPECT_EQ(ClipPolygonByPlane(triangle, Plane(Vector3f(1, 0, 0), -1), out), 0);
    EXPECT_EQ(out.size(), 4u);
    DynamicArray<Plane> planes;
    planes.PushBack(Plane(Vector3f(1, 0, 0), -1));
    planes.PushBack(Plane(Vector3f(0, 0, 1), 1)); // everything lies outside
    // Clips the polygon in place, one plane after another. The first leaves the quad from above;
    // for the second, z + 1 is positive at every point, so the polygon ends up empty.
    ClipPolygonByPlanes(triangle, planes, scratch);
    EXPECT_EQ(triangle.size(), 0u);
}
