/*
 * Runs the scene queries (raycasts, sweeps, overlap checks and batched segments) against a small
 * row of colliders whose hits can be worked out by hand. QueryScene builds the row, and the tests
 * query it through the manager or through the IRaycast interface. Results are mostly compared by
 * object name. Unit boxes reach 0.5 to each side of their centre, and the expected distances
 * follow from that. Queries take a layer mask and a trigger mode: 0 follows the manager's setting,
 * 1 ignores triggers and 2 hits them.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Infinity as a distance means the cast has no length limit.
constexpr float kFar = std::numeric_limits<float>::infinity();
// All 32 bits are set, so every layer is included.
constexpr int32_t kAll = -1;

// A fixed scene along +x: a wall box at x = 5 (layer 0), a trigger box at x = 10 (layer 0), a
// sphere at x = 15 on layer 8, and a box containing the origin at x = 0.
class QueryScene
{
public:
    QueryScene()
    {
        Nuvra::GameObject& origin = scene.MakeGameObject("Origin", Vector3f(0, 0, 0));
        scene.Add<BoxCollider>(origin);
        Nuvra::GameObject& wall = scene.MakeGameObject("Wall", Vector3f(5, 0, 0));
        scene.Add<BoxCollider>(wall);
        Nuvra::GameObject& trigger = scene.MakeGameObject("Trigger", Vector3f(10, 0, 0));
        scene.Add<BoxCollider>(trigger).SetIsTrigger(true);
        Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(15, 0, 0));
        ball.SetLayer(8);
        scene.Add<SphereCollider>(ball);
    }
    // Public because the tests reach the manager through it. As a member it is built before the
    // constructor body adds objects to it.
    PhysicsTestScene scene;
};

// A hit without a collider gives an empty name, which differs from the "none" used for a miss, so
// the two can't be confused in a failure.
std::string HitName(const RaycastHit& hit)
{
    return hit.collider != nullptr ? hit.collider->GetName() : "";
}

TEST(PhysicsQueriesTest, CastsAndChecksHonourLayersTriggerModesAndInsideStarts)
{
    QueryScene fixture;
    PhysicsManager& m = fixture.scene.manager;
    const Vector3f x(1, 0, 0);
    // Clears bit 0 alone. The origin box, the wall and the trigger are all on layer 0, so just the
    // ball is left.
    const int32_t notWall = ~0 & ~(1 << 0);
    struct Case
    {
        const char* name;
        std::function<std::string()> run;
        std::string expected;
    };
    // Shared by the lambdas below through capture by reference, so it holds the result of the
    // latest cast.
    RaycastHit hit;
    // The hit is reset before each cast, so a name can't be left over from an earlier case.
    auto ray = [&](Vector3f origin, int32_t mask, int mode, float distance = kFar) {
        hit = RaycastHit{};
        return m.Raycast(origin, x, hit, mask, mode, distance) ? HitName(hit) : std::string("none");
    };
    // The cast is the argument and therefore finishes, filling the hit, before the name is read
    // here.
    auto sweep = [&](bool found) { return found ? HitName(hit) : std::string("none"); };
    const Case cases[] = {
        // The origin box contains the start: its distance-0 hit is dropped.
        {"raycast from inside", [&] { return ray(Vector3f(0, 0, 0), kAll, 0); }, "Wall"},
        {"raycast short", [&] { return ray(Vector3f(0, 0, 0), kAll, 0, 3); }, "none"},
        {"raycast past the wall, triggers hit (mode 2)", [&] { return ray(Vector3f(6, 0, 0), kAll, 2); }, "Trigger"},
        {"raycast past the wall, triggers ignored (mode 1)", [&] { return ray(Vector3f(6, 0, 0), kAll, 1); }, "Ball"},
        {"raycast, global setting hits triggers (mode 0)", [&] { return ray(Vector3f(6, 0, 0), kAll, 0); }, "Trigger"},
        {"raycast, global setting off (mode 0)", [&] {
             // Turned off for one ray and back on before returning, since the other mode 0 entries
             // and later casts use the same setting.
             m.SetQueriesHitTriggers(false);
             std::string result = ray(Vector3f(6, 0, 0), kAll, 0);
             m.SetQueriesHitTriggers(true);
             return result;
         }, "Ball"},
        {"raycast on layer 8 only", [&] { return ray(Vector3f(0, 0, 0), 1 << 8, 0); }, "Ball"},
        {"raycast without layer 0", [&] { return ray(Vector3f(-10, 0, 0), notWall, 0); }, "Ball"},
        {"raycast test", [&] { return std::string(m.RaycastTest(Vector3f(6, 0, 0), x, 1 << 8, 1, kFar) ? "hit" : "none"); },
         "hit"},
        {"check sphere inside the origin box", [&] {
             // Overlap checks count a collider around the query point, unlike the raycast above,
             // which drops it.
             return std::string(m.CheckSphere(Vector3f(0, 0, 0), 0.1f, kAll, 0) ? "hit" : "none");
         }, "hit"},
        {"check sphere in the gap", [&] {
             // Covers x from 2 to 3, while the origin box ends at 0.5 and the wall starts at 4.5.
             return std::string(m.CheckSphere(Vector3f(2.5f, 0, 0), 0.5f, kAll, 0) ? "hit" : "none");
         }, "none"},
        {"check sphere over the trigger, mode 1", [&] {
             return std::string(m.CheckSphere(Vector3f(10, 0, 0), 0.2f, kAll, 1) ? "hit" : "none");
         }, "none"},
        {"check capsule across the gap to the wall", [&] {
             // The capsule's end at 4.4 plus the radius of 0.3 reaches 4.7, past the wall's face
             // at 4.5.
             return std::string(m.CheckCapsule(Vector3f(2, 0, 0), Vector3f(4.4f, 0, 0), 0.3f, kAll, 0) ? "hit" : "none");
         }, "hit"},
        {"sphere cast", [&] {
             return sweep(m.SphereCast(Vector3f(2.5f, 0, 0), 0.25f, x, hit, kAll, 0, kFar));
         }, "Wall"},
        {"capsule cast upward misses", [&] {
             return sweep(m.CapsuleCast(Vector3f(2.5f, -0.5f, 0), Vector3f(2.5f, 0.5f, 0), 0.2f, Vector3f(0, 1, 0), hit,
                                        kAll, 0, kFar));
         }, "none"},
        {"capsule cast to the ball on layer 8", [&] {
             // The wall and the trigger stand in the way, but the mask leaves them out and the
             // sweep passes through to the ball.
             return sweep(m.CapsuleCast(Vector3f(2.5f, -0.5f, 0), Vector3f(2.5f, 0.5f, 0), 0.2f, x, hit, 1 << 8, 0,
                                        kFar));
         }, "Ball"},
        {"box cast", [&] {
             // Starts between the wall, which ends at 5.5, and the trigger, which begins at 9.5.
             // Mode 2 makes the trigger count.
             return sweep(m.BoxCast(Vector3f(7, 0, 0), Vector3f(0.3f, 0.3f, 0.3f), Quaternionf(0, 0, 0, 1), x, hit,
                                    kAll, 2, kFar));
         }, "Trigger"},
        {"overlap sphere", [&] {
             // The sphere spans 4.5 to 10.5 and so overlaps both boxes. The names are sorted
             // because the order of overlap results is not part of what is tested.
             std::vector<std::string> names;
             for (Collider* c : m.OverlapSphere(Vector3f(7.5f, 0, 0), 3.0f, kAll, 2))
                 names.push_back(c->GetName());
             std::sort(names.begin(), names.end());
             std::string joined;
             for (const std::string& n : names)
                 joined += n + " ";
             return joined;
         }, "Trigger Wall "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.name;

    // The wall's near face is at 5 - 0.5 = 4.5, and its normal points back along the ray. A box
    // has no triangle to name, so the face index is -1.
    ASSERT_TRUE(m.Raycast(Vector3f(0, 0, 0), x, hit, kAll, 0, kFar));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.faceIndex, -1);
}

TEST(PhysicsQueriesTest, RaycastAllReturnsEveryHitButTheInsideStart)
{
    QueryScene fixture;
    std::vector<std::string> names;
    for (const RaycastHit& hit : fixture.scene.manager.RaycastAll(Vector3f(0, 0, 0), Vector3f(1, 0, 0), kAll, 2, kFar))
        names.push_back(HitName(hit));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Trigger", "Wall"}));
    // On layer 8 the ball is the single hit, even with triggers ignored.
    EXPECT_EQ(fixture.scene.manager.RaycastAll(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 1 << 8, 1, kFar).size(), 1u);
}

TEST(PhysicsQueriesTest, BodiesWithCollisionsDisabledAreInvisibleToQueries)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Body", Vector3f(5, 0, 0));
    scene.Add<BoxCollider>(go);
    Rigidbody& body = scene.Add<Rigidbody>(go);
    body.SetUseGravity(false);
    RaycastHit hit;
    EXPECT_TRUE(scene.manager.Raycast(Vector3f(0, 0, 0), Vector3f(1, 0, 0), hit, kAll, 0, kFar));
    // The collider stays on the object; only the body's switch changes, and the same ray that hit
    // before must now miss.
    body.SetDetectCollisions(false);
    EXPECT_FALSE(scene.manager.Raycast(Vector3f(0, 0, 0), Vector3f(1, 0, 0), hit, kAll, 0, kFar));
    EXPECT_FALSE(scene.manager.CheckSphere(Vector3f(5, 0, 0), 0.2f, kAll, 0));
}
} // namespace

namespace
{
TEST(PhysicsQueriesTest, UnlimitedCastsMeasureDistantHitsPrecisely)
{
    PhysicsTestScene scene;
    // The near face is at 499.5. A sphere of radius 0.25 touches it a quarter earlier, at 499.25.
    Nuvra::GameObject& far = scene.MakeGameObject("Far", Vector3f(500, 0, 0));
    scene.Add<BoxCollider>(far);
    RaycastHit hit;
    ASSERT_TRUE(scene.manager.Raycast(Vector3f(0, 0, 0), Vector3f(1, 0, 0), hit, kAll, 0, kFar));
    EXPECT_NEAR(hit.distance, 499.5f, 1e-2f);
    ASSERT_TRUE(scene.manager.SphereCast(Vector3f(0, 0, 0), 0.25f, Vector3f(1, 0, 0), hit, kAll, 0, kFar));
    EXPECT_NEAR(hit.distance, 499.25f, 2e-2f);
}
} // namespace

namespace
{
TEST(PhysicsQueriesTest, TheRaycastInterfaceAnswersForOtherModulesAndBatchesSegments)
{
    QueryScene fixture;
    IRaycast* raycast = GetIRaycast();
    ASSERT_NE(raycast, nullptr) << "installed at kit start-up";
    RaycastHit hit;
    // This ray starts outside the origin box, whose face is at -0.5, so here the box is a regular
    // hit and comes first.
    ASSERT_TRUE(raycast->Raycast(Ray(Vector3f(-3, 0, 0), Vector3f(1, 0, 0)), kAll, 0, hit, kFar));
    ASSERT_NE(raycast->GetHitGameObject(hit), nullptr);
    EXPECT_STREQ(raycast->GetHitGameObject(hit)->GetName(), "Origin");
    // One entry is already in the list. The call must keep it and add four: the origin box, the
    // wall, the trigger and the ball.
    std::vector<RaycastHit> all(1);
    raycast->RaycastAll(Ray(Vector3f(-3, 0, 0), Vector3f(1, 0, 0)), kAll, 2, all, kFar);
    EXPECT_EQ(all.size(), 1u + 4u) << "appended after what the caller held";
    EXPECT_EQ(raycast->GetHitGameObject(RaycastHit{}), nullptr);

    const std::vector<BatchSegment> segments = {
        {7, Vector3f(3, 0, 0), Vector3f(6, 0, 0)},      // reaches the wall
        {8, Vector3f(3, 5, 0), Vector3f(6, 5, 0)},      // above everything
        {9, Vector3f(8, 0, 0), Vector3f(11, 0, 0)},     // only the trigger: skipped
        {10, Vector3f(14, 0, 0), Vector3f(14, 0, 0)},   // no length
        {11, Vector3f(17, 0, 0), Vector3f(14, 0, 0)},   // the ball from behind
    };
    // The call writes through a bare pointer, so the caller provides the room: one slot per
    // segment.
    std::vector<BatchHit> hits(segments.size());
    const int count = raycast->BatchIntersect(segments, hits.data(), kAll, false, 2);
    ASSERT_EQ(count, 2);
    // Hits are packed at the front of the array, and the index is the segment's position in the
    // list, not its own number: 4 stands for the segment numbered 11.
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_NEAR(hits[0].point.x, 4.5f, 1e-3f);
    EXPECT_EQ(hits[1].index, 4);
    // That segment runs towards -x, so it meets the ball's far side at 15 + 0.5.
    EXPECT_NEAR(hits[1].point.x, 15.5f, 1e-3f);
    EXPECT_EQ(raycast->BatchIntersect(segments, hits.data(), kAll, true, 2), 2) << "every collider here is static";
    EXPECT_EQ(raycast->BatchIntersect(segments, hits.data(), 1 << 8, false, 2), 1) << "layer 8: the ball alone";
}
} // namespace
