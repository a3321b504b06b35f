// The scene's ray cast against a turned (and an unturned) box collider: the box's own exact face test gives the same
// hit point, normal and distance as the convex cast the other shapes use (the shape's own ray
// cast), within that cast's tolerance, for rays through each face; rays parallel to a face pair
// outside it, stopping short, pointing away or passing a corner miss; an origin inside (or on the
// surface) is a hit at distance 0 facing back along the ray; a ray onto an edge hits the edge
// through one of its two faces.
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Math/Quaternionf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kUnboundedRay = std::numeric_limits<float>::infinity();

physkit::Vec3 ToKitVec(const Vector3f& v)
{
    return physkit::Vec3{v.x, v.y, v.z};
}

float KitGap(const physkit::Vec3& a, const Vector3f& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

void ExpectExactBoxHits(const Quaternionf& turn)
{
    PhysicsTestScene scene;
    const Vector3f centre(2, 1, 3);
    const Vector3f half(1, 0.5f, 2);
    Nuvra::GameObject& crate = scene.MakeGameObject("Crate", centre);
    crate.GetTransform().SetRotation(turn);
    BoxCollider& box = scene.Add<BoxCollider>(crate);
    box.SetSize(half * 2.0f);
    scene.Step(1);
    physkit::Scene* kit = GetPhysicsScene();
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(box.GetShape(), nullptr);
    // A point and a direction in the box's own frame, in the world.
    auto at = [&](const Vector3f& local) { return centre + RotateVectorByQuat(turn, local); };
    auto along = [&](const Vector3f& local) { return RotateVectorByQuat(turn, Normalize(local)); };

    struct Case
    {
        const char* name;
        Vector3f origin, direction;
        float length;
        bool hits;
        // The face the ray enters through (its outward normal in the box's frame) and how far.
        Vector3f face;
        float distance;
    };
    const Case cases[] = {
        {"onto the top", at(Vector3f(0.3f, 4, -0.5f)), along(Vector3f(0, -1, 0)), kUnboundedRay, true, Vector3f(0, 1, 0), 3.5f},
        {"onto the bottom", at(Vector3f(-0.4f, -3, 1)), along(Vector3f(0, 1, 0)), kUnboundedRay, true, Vector3f(0, -1, 0), 2.5f},
        {"onto the low x side", at(Vector3f(-6, 0.1f, 0.2f)), along(Vector3f(1, 0, 0)), kUnboundedRay, true, Vector3f(-1, 0, 0), 5},
        {"onto the high z side", at(Vector3f(0, 0, 7)), along(Vector3f(0, 0, -1)), 10, true, Vector3f(0, 0, 1), 5},
        {"slanting onto the high x side", at(Vector3f(4, 0, 0)), along(Vector3f(-3, 0.2f, 0.4f)), kUnboundedRay, true,
         Vector3f(1, 0, 0), 3 * std::sqrt(1 + 0.04f / 9 + 0.16f / 9)},
        {"stopping short", at(Vector3f(0, 4, 0)), along(Vector3f(0, -1, 0)), 3.4f, false, {}, 0},
        {"pointing away", at(Vector3f(0, 4, 0)), along(Vector3f(0, 1, 0)), kUnboundedRay, false, {}, 0},
        {"parallel above the top", at(Vector3f(-6, 0.6f, 0)), along(Vector3f(1, 0, 0)), kUnboundedRay, false, {}, 0},
        {"parallel beside the z sides", at(Vector3f(0, 5, 2.05f)), along(Vector3f(0, -1, 0)), kUnboundedRay, false, {}, 0},
        {"past a corner", at(Vector3f(-3, 0, 3)), along(Vector3f(1, 0, -0.2f)), kUnboundedRay, false, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        physkit::QueryHit hit;
        const bool found = kit->Raycast(ToKitVec(c.origin), ToKitVec(c.direction), c.length, physkit::QueryFilter{}, hit);
        ASSERT_EQ(found, c.hits);
        physkit::QueryHit cast;
        EXPECT_EQ(kit->RaycastShape(*box.GetShape(), ToKitVec(c.origin), ToKitVec(c.direction), c.length, cast), c.hits);
        if (!c.hits)
            continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_LT(KitGap(hit.position, c.origin + c.direction * c.distance), 1e-4f);
        EXPECT_LT(KitGap(hit.normal, RotateVectorByQuat(turn, c.face)), 1e-5f);
        EXPECT_EQ(hit.shape, box.GetShape());
        // The convex cast agrees within its tolerance.
        EXPECT_NEAR(cast.distance, hit.distance, 2e-3f);
        EXPECT_LT(KitGap(cast.position, Vector3f(hit.position.x, hit.position.y, hit.position.z)), 2e-3f);
        EXPECT_LT(KitGap(cast.normal, Vector3f(hit.normal.x, hit.normal.y, hit.normal.z)), 2e-3f);
    }

    // Inside and on the surface: distance 0 at the origin, facing back along the ray.
    for (const Vector3f& local : {Vector3f(0, 0, 0), Vector3f(0.9f, -0.4f, 1.9f), Vector3f(0, 0.5f, 0)})
    {
        const Vector3f direction = along(Vector3f(0.3f, 1, -0.2f));
        physkit::QueryHit hit;
        ASSERT_TRUE(kit->Raycast(ToKitVec(at(local)), ToKitVec(direction), kUnboundedRay, physkit::QueryFilter{}, hit));
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_LT(KitGap(hit.position, at(local)), 1e-6f);
        EXPECT_LT(KitGap(hit.normal, -direction), 1e-6f);
    }

    // Onto the edge of the top and the high z side: the edge point, through one of the two faces.
    const Vector3f direction = along(Vector3f(0, -1, -1));
    physkit::QueryHit edge;
    ASSERT_TRUE(kit->Raycast(ToKitVec(at(Vector3f(0.2f, 3.5f, 5))), ToKitVec(direction), kUnboundedRay, physkit::QueryFilter{}, edge));
    EXPECT_NEAR(edge.distance, 3 * std::sqrt(2.0f), 1e-4f);
    EXPECT_LT(KitGap(edge.position, at(Vector3f(0.2f, 0.5f, 2))), 1e-4f);
    const Vector3f normal(edge.normal.x, edge.normal.y, edge.normal.z);
    EXPECT_TRUE(Magnitude(normal - RotateVectorByQuat(turn, Vector3f(0, 1, 0))) < 1e-5f ||
                Magnitude(normal - RotateVectorByQuat(turn, Vector3f(0, 0, 1))) < 1e-5f);

    // Every hit of the ray: the box once.
    std::vector<physkit::QueryHit> touches;
    physkit::QueryHit block;
    physkit::QueryFilter touchAll;
    touchAll.flags |= physkit::kQueryNoBlock;
    EXPECT_TRUE(kit->Raycast(ToKitVec(at(Vector3f(0, 4, 0))), ToKitVec(along(Vector3f(0, -1, 0))), kUnboundedRay, touchAll, block, &touches));
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].distance, 3.5f, 1e-4f);
}

TEST(PhysicsBoxRaycastTest, ATurnedBoxIsHitExactlyWhereTheConvexCastFindsIt)
{
    ExpectExactBoxHits(EulerToQuaternion(Vector3f(0.2f, 0.5236f, 0.1f)));
}

// A box without rotation takes the ray as it is (rays along the axes have zero components).
TEST(PhysicsBoxRaycastTest, AnUnturnedBoxIsHitTheSameWay)
{
    ExpectExactBoxHits(Quaternionf::identity);
}
} // namespace
