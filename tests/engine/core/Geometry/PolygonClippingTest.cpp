#include "engine/core/Geometry/PolygonClipping.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "tests/engine/core/Math/MathTestUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
struct ClipResult
{
    bool result;
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> created;
};

ClipResult Clip(const std::vector<Vector3f>& polygon, const Plane& plane, uint8_t createdBefore = 0)
{
    Vector3f out[kMaxClipPolygonVertices];
    Vector3f created[kMaxClipPolygonVertices];
    uint8_t outCount = 77;
    uint8_t createdCount = createdBefore;
    ClipResult r;
    r.result = ClipPolygonAgainstPlane(static_cast<uint8_t>(polygon.size()), polygon.data(), plane, outCount, out,
                                       createdCount, created);
    r.vertices.assign(out, out + outCount);
    r.created.assign(created + createdBefore, created + createdCount);
    if (createdCount < createdBefore)
        ADD_FAILURE() << "the new-vertex list shrank";
    return r;
}

::testing::AssertionResult SamePoints(const std::vector<Vector3f>& actual, const std::vector<Vector3f>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const ::testing::AssertionResult same = VectorNear(actual[i], expected[i]);
        if (!same)
            return ::testing::AssertionFailure() << "point " << i << ": " << same.message();
    }
    return ::testing::AssertionSuccess();
}

// Ring-ordered corners of the cube [-1, 1]^3.
void UnitCubeCorners(Vector3f corners[8])
{
    const float ring[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f(ring[i & 3][0], ring[i & 3][1], i < 4 ? -1.0f : 1.0f);
}
} // namespace

TEST(PolygonClippingTest, OnePassKeepsTheKeptSideStartingAfterTheFirstVertex)
{
    const std::vector<Vector3f> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<Vector3f> triangle = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    struct Case
    {
        const char* name;
        std::vector<Vector3f> polygon;
        Plane plane;
        bool result;
        std::vector<Vector3f> vertices;
        std::vector<Vector3f> created;
    };
    const Case cases[] = {
        {"two vertices", {{0, 0, 0}, {1, 0, 0}}, Plane(0, 0, 1, 5), false, {}, {}},
        {"wholly inside", triangle, Plane(0, 0, 1, 5), true, {{2, 0, 0}, {0, 2, 0}, {0, 0, 0}}, {}},
        {"wholly outside", triangle, Plane(0, 0, 1, -5), false, {}, {}},
        {"vertices on the plane are inside", triangle, Plane(0, 0, 1, 0), true, {{2, 0, 0}, {0, 2, 0}, {0, 0, 0}}, {}},
        {"half a square (x >= 0.5)", square, Plane(1, 0, 0, -0.5f), true,
         {{0.5f, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5f, 1, 0}}, {{0.5f, 0, 0}, {0.5f, 1, 0}}},
        {"a corner of a square (x + y <= 0.5)", square, Plane(-1, -1, 0, 0.5f), true,
         {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0}}, {{0.5f, 0, 0}, {0, 0.5f, 0}}},
    };
    for (const Case& c : cases)
    {
        const ClipResult r = Clip(c.polygon, c.plane);
        EXPECT_EQ(r.result, c.result) << c.name;
        EXPECT_TRUE(SamePoints(r.vertices, c.vertices)) << c.name;
        EXPECT_TRUE(SamePoints(r.created, c.created)) << c.name;
    }
}

TEST(PolygonClippingTest, NewVerticesAccumulateInTheSharedList)
{
    const std::vector<Vector3f> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const ClipResult r = Clip(square, Plane(1, 0, 0, -0.5f), 3);
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(SamePoints(r.created, {{0.5f, 0, 0}, {0.5f, 1, 0}}));
}

TEST(PolygonClippingTest, AClipThatWouldOverflowItsBuffersFailsAndKeepsTheNewVertexList)
{
    // 255 vertices alternating across the plane y >= 0: each pair of edges emits three points.
    std::vector<Vector3f> zigzag;
    for (int k = 0; k < kMaxClipPolygonVertices; ++k)
        zigzag.emplace_back(float(k), k % 2 == 0 ? 1.0f : -1.0f, 0.0f);
    const std::vector<Vector3f> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Case
    {
        const char* name;
        std::vector<Vector3f> polygon;
        Plane plane;
        uint8_t createdBefore;
    };
    const Case cases[] = {
        {"too many output vertices", zigzag, Plane(0, 1, 0, 0), 0},
        {"new-vertex list full", square, Plane(1, 0, 0, -0.5f), kMaxClipPolygonVertices - 1},
    };
    for (const Case& c : cases)
    {
        Vector3f out[kMaxClipPolygonVertices];
        Vector3f created[kMaxClipPolygonVertices];
        uint8_t outCount = 77;
        uint8_t createdCount = c.createdBefore;
        EXPECT_FALSE(ClipPolygonAgainstPlane(static_cast<uint8_t>(c.polygon.size()), c.polygon.data(), c.plane, outCount,
                                             out, createdCount, created))
            << c.name;
        EXPECT_EQ(outCount, 0) << c.name;
        EXPECT_EQ(createdCount, c.createdBefore) << c.name;
    }
}

TEST(PolygonClippingTest, ProjectedBoundsClampXAndYButNotZ)
{
    // Two quads at z = 5, projected by the identity (w = 1), and a triangle behind the plane.
    const Vector3f vertices[] = {
        {-3, -0.5f, 5}, {0.5f, -0.5f, 5}, {0.5f, 0.5f, 5}, {-3, 0.5f, 5}, // wide: x clamps to -1
        {0.2f, 0.8f, -4}, {0.4f, 0.8f, -4}, {0.4f, 3, -4}, {0.2f, 3, -4}, // tall: y clamps to 1
        {9, 9, 9}, {10, 9, 9}, {9, 10, 9},                                // clipped away
    };
    const uint8_t counts[] = {4, 4, 3};
    Matrix4x4f identity;
    identity.SetIdentity();
    MinMaxAABB bounds;
    CalcProjectedPolygonBounds(vertices, counts, 3, Plane(-1, 0, 0, 1), identity, bounds); // x <= 1
    EXPECT_TRUE(VectorNear(bounds.m_Min, Vector3f(-1, -0.5f, -4)));
    EXPECT_TRUE(VectorNear(bounds.m_Max, Vector3f(0.5f, 1, 5)));

    // The clip plane cuts the wide quad at x = 0 before projection.
    MinMaxAABB cut;
    CalcProjectedPolygonBounds(vertices, counts, 1, Plane(-1, 0, 0, 0), identity, cut);
    EXPECT_TRUE(VectorNear(cut.m_Min, Vector3f(-1, -0.5f, 5)));
    EXPECT_TRUE(VectorNear(cut.m_Max, Vector3f(0, 0.5f, 5)));
}

TEST(PolygonClippingTest, ProjectedBoundsDivideByWAndMapWZeroToTheOrigin)
{
    // w = z: points on z = 0 project to the origin.
    const Matrix4x4f perspective = Rows4({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}});
    const Vector3f vertices[] = {{0.5f, 0.5f, 2}, {1, 0.5f, 2}, {0.5f, 0, 0}};
    const uint8_t counts[] = {3};
    MinMaxAABB bounds;
    CalcProjectedPolygonBounds(vertices, counts, 1, Plane(0, 0, 1, 1), perspective, bounds);
    EXPECT_TRUE(VectorNear(bounds.m_Min, Vector3f(0, 0, 0)));
    EXPECT_TRUE(VectorNear(bounds.m_Max, Vector3f(0.5f, 0.25f, 1)));
}

TEST(PolygonClippingTest, AFrustumInsideTheBoxIsExtrudedToTheFarSide)
{
    Vector3f corners[8];
    UnitCubeCorners(corners);
    const MinMaxAABB box(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    DynamicArray<Vector3f> out;
    ClipFrustumAgainstBoxAndExtrude(corners, Vector3f(0, -1, 0), box, out);

    // Six faces of four vertices, none cut; six passes rotate each face by two vertices.
    ASSERT_EQ(out.size(), 48u);
    for (size_t i = 0; i < out.size(); i += 2)
    {
        const Vector3f& v = out[i];
        EXPECT_EQ(std::fabs(v.x), 1.0f);
        EXPECT_EQ(std::fabs(v.y), 1.0f);
        EXPECT_EQ(std::fabs(v.z), 1.0f);
        EXPECT_TRUE(VectorNear(out[i + 1], Vector3f(v.x, 10, v.z))) << i;
    }
    EXPECT_EQ(out[0], corners[2]);
    EXPECT_EQ(out[2], corners[3]);
    EXPECT_EQ(out[4], corners[0]);
    EXPECT_EQ(out[6], corners[1]);
}

TEST(PolygonClippingTest, AFrustumHalfInsideTheBoxKeepsItsInsideAndACap)
{
    Vector3f corners[8];
    UnitCubeCorners(corners);
    const MinMaxAABB box(Vector3f(0, -5, -5), Vector3f(5, 5, 5));
    DynamicArray<Vector3f> out;
    out.PushBack(Vector3f(42, 42, 42));
    ClipFrustumAgainstBoxAndExtrude(corners, Vector3f(1, 0, 0), box, out);

    // Near, far, bottom and top are halved, the right face stays, the left face goes, and the
    // cut at x = 0 adds a cap of its eight new vertices: 28 vertices, each with its extrusion.
    ASSERT_EQ(out.size(), 1u + 56u);
    EXPECT_EQ(out[0], Vector3f(42, 42, 42));
    int onCut = 0;
    int onRight = 0;
    for (size_t i = 1; i < out.size(); i += 2)
    {
        const Vector3f& v = out[i];
        EXPECT_GE(v.x, -1e-6f);
        EXPECT_LE(v.x, 1.0f);
        onCut += std::fabs(v.x) < 1e-6f;
        onRight += v.x == 1.0f;
        EXPECT_TRUE(VectorNear(out[i + 1], Vector3f(0, v.y, v.z))) << i;
    }
    EXPECT_EQ(onCut, 8 + 8);
    EXPECT_EQ(onRight, 4 + 8);
}

TEST(PolygonClippingTest, AFrustumOutsideTheBoxAppendsNothing)
{
    Vector3f corners[8];
    UnitCubeCorners(corners);
    DynamicArray<Vector3f> out;
    ClipFrustumAgainstBoxAndExtrude(corners, Vector3f(0, 0, 1), MinMaxAABB(Vector3f(3, 3, 3), Vector3f(4, 4, 4)), out);
    EXPECT_EQ(out.size(), 0u);
}
