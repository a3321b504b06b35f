// The colliders: the convex-polygon test, box and circle shapes under scale, edge welding,
// polygon decomposition with holes and concave paths, body choice up the hierarchy and the
// rebuild after a rigid body goes.
#include "engine/modules/physics2d/Collider2D.h"

#include "engine/modules/physics2d/EdgeCollider2D.h"
#include "engine/modules/physics2d/Physics2DQueries.h"
#include "engine/modules/physics2d/PolygonCollider2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Sums the signed areas of all pieces with the shoelace formula. Counter-clockwise vertices count
// as positive, clockwise ones as negative, so callers take the absolute value. For the square
// (0,0), (1,0), (1,1), (0,1) the four terms are 0, 0.5, 0.5 and 0, which gives 1. Pieces that
// overlapped would be counted twice, so a matching total also speaks against overlaps.
float PiecesArea(const Collider2D& collider)
{
    float area = 0;
    for (b2Fixture* fixture : collider.GetFixtures())
    {
        Vector2f v[8];
        const int n = Physics2DBox2D::GetShapeVertices(fixture, v);
        // The index wraps with % n, so the last vertex pairs with the first and closes the
        // outline.
        for (int i = 0; i < n; ++i)
            area += 0.5f * (v[i].x * v[(i + 1) % n].y - v[(i + 1) % n].x * v[i].y);
    }
    return area;
}
// Added at run time, each collider fits the renderer's world box: here a mesh renderer whose box
// has centre (1, 2, 0) and extents (0.5, 0.25, 0) (a sprite's shape), then one of extents (2, 3, 1)
// at the origin; without a renderer each keeps its reset values.
TEST(Collider2DTest, CollidersAddedAtRunTimeFitTheRenderersBox)
{
    Physics2DScene scene;
    auto* flat = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    flat->SetBounds(AABB(Vector3f(1, 2, 0), Vector3f(0.5f, 0.25f, 0)));
    auto* tall = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    tall->SetBounds(AABB(Vector3f(0, 0, 0), Vector3f(2, 3, 1)));
    // The renderer goes on before the caller adds the collider, because the collider takes its fit
    // at the moment it is added. A null mesh means no renderer at all.
    auto rendered = [&](const char* name, Mesh* mesh) -> Nuvra::GameObject& {
        Nuvra::GameObject& go = scene.MakeObject(name);
        if (mesh != nullptr)
            scene.Add<MeshRenderer>(go).SetSharedMesh(mesh->GetInstanceID());
        return go;
    };

    BoxCollider2D& box = scene.Add<BoxCollider2D>(rendered("Box", flat));
    // The size is twice the extents, (2 * 0.5, 2 * 0.25), and the offset is the box's centre.
    EXPECT_EQ(box.GetSize(), Vector2f(1, 0.5f));
    EXPECT_EQ(box.GetOffset(), Vector2f(1, 2));
    CircleCollider2D& circle = scene.Add<CircleCollider2D>(rendered("Circle", tall));
    // The box's half width is 2 and its half height 3; the radius follows the larger.
    EXPECT_FLOAT_EQ(circle.GetRadius(), 3);
    EdgeCollider2D& edge = scene.Add<EdgeCollider2D>(rendered("Edge", flat));
    ASSERT_EQ(edge.GetPoints().size(), 2u);
    // The strip spans the box's width at the height of its centre: x from 1 - 0.5 to 1 + 0.5, y =
    // 2.
    EXPECT_EQ(edge.GetPoints()[0], Vector2f(0.5f, 2));
    EXPECT_EQ(edge.GetPoints()[1], Vector2f(1.5f, 2));
    PolygonCollider2D& polygon = scene.Add<PolygonCollider2D>(rendered("Polygon", tall));
    ASSERT_EQ(polygon.GetPolygon().paths.size(), 1u);
    ASSERT_EQ(polygon.GetPolygon().paths[0].size(), 5u) << "a pentagon";
    // The first vertex is the top of the pentagon, at the box's upper edge.
    EXPECT_NEAR(polygon.GetPolygon().paths[0][0].x, 0, 1e-5f);
    EXPECT_NEAR(polygon.GetPolygon().paths[0][0].y, 3, 1e-5f);

    BoxCollider2D& plainBox = scene.Add<BoxCollider2D>(rendered("PlainBox", nullptr));
    EXPECT_EQ(plainBox.GetSize(), Vector2f(1, 1));
    EXPECT_EQ(plainBox.GetOffset(), Vector2f(0, 0));
    EdgeCollider2D& plainEdge = scene.Add<EdgeCollider2D>(rendered("PlainEdge", nullptr));
    ASSERT_EQ(plainEdge.GetPoints().size(), 2u);
    EXPECT_EQ(plainEdge.GetPoints()[0], Vector2f(-0.5f, 0));
    // The test made the meshes itself, so it destroys them itself, after the last collider that
    // reads their bounds has been added.
    DestroySingleObject(flat);
    DestroySingleObject(tall);
}

} // namespace

TEST(Collider2DTest, ValidPolygonTable)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2f> points;
        bool want;
    };
    // Both windings pass, so orientation is not a reason for refusal. Near points are merged
    // before the count: in "welded to two" the pairs 0.001 apart collapse, which leaves two
    // points. The 1e-4 sliver collapses in the same way, while a width of 0.01 survives.
    const Case cases[] = {
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"nine points", std::vector<Vector2f>(9, Vector2f(0, 0)), false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"welded to two", {{0, 0}, {0.001f, 0}, {1, 0}, {1.001f, 0}}, false},
        {"thin sliver of 1e-4", {{0, 0}, {1e-4f, 0}, {1e-4f, 5}, {0, 5}}, false},
        {"0.01 wide", {{0, 0}, {0.01f, 0}, {0.01f, 1}, {0, 1}}, true},
        {"not finite", {{0, 0}, {kInf, 0}, {1, 1}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidPolygon(c.points.data(), int(c.points.size())), c.want) << c.name;
}

TEST(Collider2DTest, BoxShapesUnderScaleAndTheirConsistency)
{
    Physics2DScene scene;
    struct Case
    {
        const char* name;
        Vector3f scale;
        Vector2f size;
        bool wantFixture;
    };
    // The scale multiplies the size before the corners are tested: 1 * 0.01 leaves a box wide
    // enough to keep, 1 * 0.002 does not. A negative scale or size flips the winding but still
    // gives a fixture.
    const Case cases[] = {
        {"x scale 0.01", {0.01f, 1, 1}, {1, 1}, true},
        {"x scale 0.002", {0.002f, 1, 1}, {1, 1}, false},
        {"mirrored by scale", {-1, 1, 1}, {1, 1}, true},
        {"negative size", {1, 1, 1}, {-1, 2}, true},
    };
    for (const Case& c : cases)
    {
        Nuvra::GameObject& go = scene.MakeObject(c.name);
        go.GetTransform().SetLocalScale(c.scale);
        BoxCollider2D& box = scene.Add<BoxCollider2D>(go);
        box.SetSize(c.size);
        // No step runs before this check: the fixtures already reflect the new size when SetSize
        // returns.
        EXPECT_EQ(box.GetFixtures().size(), c.wantFixture ? 1u : 0u) << c.name;
    }
    // A stored size (0, 5) becomes (1e-4, 5), whose corners weld: no fixture.
    BoxCollider2D& thin = scene.MakeBox("thin", Vector3f(0, 0, 0), Vector2f(0, 5), false);
    thin.CheckConsistency();
    // Only the zero component is raised; the valid 5 stays as it is.
    EXPECT_FLOAT_EQ(thin.GetSize().x, 1e-4f);
    EXPECT_FLOAT_EQ(thin.GetSize().y, 5);
    thin.SetSize(thin.GetSize());
    EXPECT_TRUE(thin.GetFixtures().empty());
    thin.SetSize(Vector2f(std::nanf(""), 1));
    thin.CheckConsistency();
    // A NaN width falls back to 1, not to the minimum of 1e-4 that a zero width gets.
    EXPECT_FLOAT_EQ(thin.GetSize().x, 1);
    thin.SetOffset(Vector2f(std::nanf(""), 1));
    thin.CheckConsistency();
    // One NaN component resets the whole offset: y was a valid 1 and becomes 0 as well.
    EXPECT_EQ(thin.GetOffset().x, 0.0f);
    EXPECT_EQ(thin.GetOffset().y, 0.0f);
}

TEST(Collider2DTest, CircleRadiusAndCentreFollowTheTransform)
{
    Physics2DScene scene;
    Nuvra::GameObject& go = scene.MakeObject("circle");
    go.GetTransform().SetLocalScale(Vector3f(2, -3, 1));
    CircleCollider2D& circle = scene.Add<CircleCollider2D>(go);
    circle.SetOffset(Vector2f(1, 0));
    ASSERT_EQ(circle.GetFixtures().size(), 1u);
    // The radius takes the largest absolute scale of x and y: 0.5 * |-3| = 1.5. The centre is
    // scaled per axis, so its x is 1 * 2 = 2.
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetShapeRadius(circle.GetFixtures()[0]), 1.5f);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetCircleCenter(circle.GetFixtures()[0]).x, 2.0f);
    circle.SetRadius(0);
    // A zero radius still gives a fixture, as the shape's radius is held at 1e-4 or more. The NaN
    // that follows must not reach the shape either.
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetShapeRadius(circle.GetFixtures()[0]), 1e-4f);
    circle.SetRadius(std::nanf(""));
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetShapeRadius(circle.GetFixtures()[0]), 1e-4f);
    circle.SetRadius(2e6f);
    circle.CheckConsistency();
    // The upper limit is applied to the stored radius by CheckConsistency: 2e6 comes down to 1e6.
    EXPECT_FLOAT_EQ(circle.GetRadius(), 1e6f);
}

TEST(Collider2DTest, EdgePointsWeldAndNeedTwoDistinctPoints)
{
    Physics2DScene scene;
    EdgeCollider2D& edge = scene.Add<EdgeCollider2D>(scene.MakeObject("edge"));
    EXPECT_EQ(edge.GetFixtures().size(), 1u) << "the default strip";
    const Vector2f welded[] = {{0, 0}, {0.001f, 0}, {1, 0}};
    // The second point is 0.001 from the first and merges into it, so three points leave one
    // segment, from x = 0 to x = 1.
    ASSERT_TRUE(edge.SetPoints(welded, 3));
    ASSERT_EQ(edge.GetFixtures().size(), 1u);
    Vector2f v[2];
    ASSERT_EQ(Physics2DBox2D::GetShapeVertices(edge.GetFixtures()[0], v), 2);
    EXPECT_EQ(v[0].x, 0.0f);
    EXPECT_EQ(v[1].x, 1.0f);
    // One point: refused, the old strip stays.
    EXPECT_FALSE(edge.SetPoints(welded, 1));
    EXPECT_EQ(edge.GetFixtures().size(), 1u);
    const Vector2f close[] = {{0, 0}, {0.005f, 0}, {0.003f, 0.004f}};
    // SetPoints accepts the list by its count alone, so it returns true although nothing can be
    // built. Both later points are 0.005 from the first, the last one by sqrt(0.003^2 + 0.004^2),
    // and they all merge into one.
    ASSERT_TRUE(edge.SetPoints(close, 3));
    EXPECT_TRUE(edge.GetFixtures().empty());
    const Vector2f far[] = {{0, 0}, {1e7f, 0}};
    ASSERT_TRUE(edge.SetPoints(far, 2));
    EXPECT_TRUE(edge.GetFixtures().empty()) << "a point beyond 10^6 reaches no fixture";
    // Both sides collide: a ray from below and one from above hit the strip.
    const Vector2f strip[] = {{-2, 0}, {0, 0}, {2, 0}};
    ASSERT_TRUE(edge.SetPoints(strip, 3));
    // Each segment is a fixture of its own, so three distinct points make two.
    EXPECT_EQ(edge.GetFixtures().size(), 2u);
    Physics2DHit hit{};
    EXPECT_EQ(Raycast2D(Vector2f(0.5f, -1), Vector2f(0, 1), -1, false, &hit, 1, 5, -kInf, kInf), 1);
    EXPECT_EQ(Raycast2D(Vector2f(0.5f, 1), Vector2f(0, -1), -1, false, &hit, 1, 5, -kInf, kInf), 1);
    // The joint of the two segments under the ray: two fixtures, one hit.
    std::vector<Physics2DHit> all;
    EXPECT_EQ(RaycastAll2D(Vector2f(0, 1), Vector2f(0, -1), -1, false, all, 5, -kInf, kInf), 1);
}

TEST(Collider2DTest, PolygonPathsDecomposeIntoConvexPieces)
{
    Physics2DScene scene;
    PolygonCollider2D& polygon = scene.Add<PolygonCollider2D>(scene.MakeObject("polygon"));
    EXPECT_FALSE(polygon.GetFixtures().empty()) << "the default pentagon";
    EXPECT_FLOAT_EQ(polygon.GetPolygon().paths[0][0].y, 1.0f);

    const std::vector<Vector2f> outer = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const std::vector<Vector2f> inner = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    polygon.GetPolygon().paths = {outer, inner};
    // The paths are written straight into the polygon, past any setter, so the shapes have to be
    // rebuilt by hand after each change.
    polygon.RecreateShapes(true, nullptr);
    EXPECT_GT(polygon.GetFixtures().size(), 1u);
    // The second path lies inside the first and is cut out of it: 2 * 2 - 1 * 1 = 3. Were the hole
    // filled, the sum would be 4.
    EXPECT_NEAR(std::fabs(PiecesArea(polygon)), 3.0f, 1e-3f) << "the ring between the squares";
    EXPECT_TRUE(polygon.OverlapPoint(Vector2f(0.75f, 0)));
    EXPECT_FALSE(polygon.OverlapPoint(Vector2f(0, 0))) << "the hole";

    // A concave comb of 10 points: several pieces, each at most 8 vertices.
    polygon.GetPolygon().paths = {{{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {0, 1}}};
    polygon.RecreateShapes(true, nullptr);
    EXPECT_GT(polygon.GetFixtures().size(), 1u);
    // The base strip is 5 * 1, and two teeth of 1 * 1 stand on it, which makes 7.
    EXPECT_NEAR(std::fabs(PiecesArea(polygon)), 7.0f, 1e-3f);

    // Only the first path is checked before the decomposition.
    polygon.GetPolygon().paths = {{{0, 0}, {1, 0}}, outer};
    polygon.RecreateShapes(true, nullptr);
    // The first path has two points and fails, so the valid square after it is not built either.
    EXPECT_TRUE(polygon.GetFixtures().empty());
    // A far point drops its whole path; the other paths still count.
    polygon.GetPolygon().paths = {outer, {{1e7f, 0}, {1e7f + 1, 0}, {1e7f, 1}}};
    polygon.RecreateShapes(true, nullptr);
    // What remains is the outer square, 2 * 2 = 4.
    EXPECT_NEAR(std::fabs(PiecesArea(polygon)), 4.0f, 1e-3f);

    ConsoleCapture capture;
    // Only two paths exist, so index 5 is refused with a logged error. The capture has to be set
    // up before the call to see it.
    polygon.GetPolygon().SetPath(5, outer.data(), 4);
    EXPECT_TRUE(capture.Contains("Failed setting path. Index is out of bounds."));
}

TEST(Collider2DTest, ShapesAttachToTheNearestActiveBodyUpTheHierarchy)
{
    Physics2DScene scene;
    Nuvra::GameObject& parent = scene.MakeObject("parent", Vector3f(1, 2, 0));
    Rigidbody2D& parentBody = scene.Add<Rigidbody2D>(parent);
    Nuvra::GameObject& child = scene.MakeObject("child", Vector3f(3, 2, 0), &parent.GetTransform());
    BoxCollider2D& box = scene.Add<BoxCollider2D>(child);
    EXPECT_EQ(box.GetAttachedRigidbody(), &parentBody);
    // In the parent body's frame the box centre is the child's offset from it.
    Vector2f v[8];
    ASSERT_EQ(Physics2DBox2D::GetShapeVertices(box.GetFixtures()[0], v), 4);
    // Vertices 0 and 2 are opposite corners, so their midpoint is the box's centre: 3 - 1 = 2 in
    // the parent body's frame.
    EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, 2.0f, 1e-5f);

    Rigidbody2D& own = scene.Add<Rigidbody2D>(child);
    EXPECT_EQ(box.GetAttachedRigidbody(), &own) << "a body of its own takes the collider over";
    // The destroyed body sat on the collider's own object; the box must look up the hierarchy
    // again, or it would keep pointing at a body that is gone.
    DestroyObjectHighLevel(&own, true);
    EXPECT_EQ(box.GetAttachedRigidbody(), &parentBody) << "and gives it back when it goes";
    parent.SetActive(false);
    // The box's own object was not touched: an inactive parent is enough to remove its fixtures.
    EXPECT_TRUE(box.GetFixtures().empty());
    parent.SetActive(true);
    EXPECT_EQ(box.GetAttachedRigidbody(), &parentBody);

    // Without any body the shapes are world-space shapes on the ground body.
    BoxCollider2D& alone = scene.MakeBox("alone", Vector3f(5, 0, 0), Vector2f(1, 1), false);
    EXPECT_EQ(alone.GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(alone.GetBody(), GetPhysics2DGroundBody());
    ASSERT_EQ(Physics2DBox2D::GetShapeVertices(alone.GetFixtures()[0], v), 4);
    // The ground body's frame is the world's, so the centre reads 5, the object's own position.
    EXPECT_NEAR((v[0].x + v[2].x) * 0.5f, 5.0f, 1e-5f);
}
