// The 2D queries: rays with start-inside on and off, fractions of infinite rays, overlaps of
// points and circles, circle casts from inside and just touching, the trigger and depth filters,
// and the pick along a 3D ray.
#include "engine/modules/physics2d/Physics2DQueries.h"

#include "engine/core/Geometry/Ray.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Physics2DQueriesTest, RaysReportStartInsideAndScaleInfiniteFractions)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(2, 2), false);
    struct Case
    {
        const char* name;
        Vector2f origin;
        float distance;
        bool startInside;
        int wantHits;
        float wantFraction, wantDistance;
        Vector2f wantPoint, wantNormal;
    };
    const Case cases[] = {
        // From inside: the start, fraction 0, a normal against the ray.
        {"inside on", {0, 0}, 10, true, 1, 0, 0, {0, 0}, {-1, 0}},
        // Box2D reports no crossing from inside, so nothing without start-inside.
        {"inside off", {0, 0}, 10, false, 0, 0, 0, {0, 0}, {0, 0}},
        {"from the left", {-5, 0}, 10, false, 1, 0.4f, 4, {-1, 0}, {-1, 0}},
        // Infinite distance: the fraction is the distance along the ray.
        {"infinite", {-5, 0}, kInf, false, 1, 4, 4, {-1, 0}, {-1, 0}},
        // A finite distance whose end overflows is cut to 100000 and reports plain fractions.
        {"overflow", {-5, 0}, 3e38f, false, 1, 4.0f / 100000.0f, 4, {-1, 0}, {-1, 0}},
        {"too short", {-5, 0}, 3, false, 0, 0, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        // Once forced, once from the settings (with a direction that is not yet unit length).
        scene.settings.m_QueriesStartInColliders = false;
        Physics2DHit hit{};
        const int n = Raycast2D(c.origin, Vector2f(1, 0), kAllLayers, c.startInside, &hit, 1, c.distance, -kInf, kInf);
        scene.settings.m_QueriesStartInColliders = c.startInside;
        std::vector<Physics2DHit> all;
        RaycastAll2D(c.origin, Vector2f(2, 0), kAllLayers, false, all, c.distance, -kInf, kInf);
        scene.settings.m_QueriesStartInColliders = true;
        ASSERT_EQ(n, c.wantHits) << c.name;
        ASSERT_EQ(int(all.size()), c.wantHits) << c.name;
        if (n == 0)
            continue;
        EXPECT_EQ(hit.collider, &box) << c.name;
        EXPECT_NEAR(hit.fraction, c.wantFraction, 1e-5f) << c.name;
        EXPECT_NEAR(all[0].fraction, c.wantFraction, 1e-5f) << c.name;
        EXPECT_NEAR(hit.distance, c.wantDistance, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.x, c.wantPoint.x, 0.02f) << c.name;
        EXPECT_NEAR(hit.normal.x, c.wantNormal.x, 1e-5f) << c.name;
        EXPECT_NEAR(hit.normal.y, c.wantNormal.y, 1e-5f) << c.name;
    }
}

TEST(Physics2DQueriesTest, OverlapsSortByDepthAndFilterTriggersAndLayers)
{
    Physics2DScene scene;
    BoxCollider2D& back = scene.MakeBox("back", Vector3f(0, 0, 5), Vector2f(2, 2), false);
    BoxCollider2D& front = scene.MakeBox("front", Vector3f(0.5f, 0, -1), Vector2f(2, 2), false);
    Nuvra::GameObject& circleObject = scene.MakeObject("circle", Vector3f(4, 0, 0));
    CircleCollider2D& circle = scene.Add<CircleCollider2D>(circleObject);
    std::vector<Collider2D*> found;
    EXPECT_EQ(OverlapPointAll2D(Vector2f(0.2f, 0), kAllLayers, found, -kInf, kInf), 2);
    EXPECT_EQ(found[0], &front);
    EXPECT_EQ(found[1], &back);
    // A depth range given backwards is the same range; its ends are included.
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.2f, 0), kAllLayers, 10, 5), &back);
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.2f, 0), kAllLayers & ~1, -kInf, kInf), nullptr);
    front.SetIsTrigger(true);
    scene.settings.m_QueriesHitTriggers = false;
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.2f, 0), kAllLayers, -kInf, kInf), &back);
    scene.settings.m_QueriesHitTriggers = true;
    // Circles: the circle collider's edge is 3.5; radius 0.6 from 2.95 reaches it, 0.5 does not.
    EXPECT_EQ(OverlapCircle2D(Vector2f(2.95f, 0), kAllLayers, 0.6f, 0, 0), &circle);
    EXPECT_EQ(OverlapCircle2D(Vector2f(2.9f, 0), kAllLayers, 0.5f, 0, 0), nullptr);
    // A radius below 0.00001 is a point test.
    EXPECT_EQ(OverlapCircle2D(Vector2f(3.6f, 0), kAllLayers, 0.000005f, 0, 0), &circle);
    EXPECT_EQ(OverlapCircle2D(Vector2f(3.49f, 0), kAllLayers, 0.000005f, 0, 0), nullptr);
}

TEST(Physics2DQueriesTest, CircleCastsFromInsideAndJustTouching)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(2, 2), false);
    struct Case
    {
        const char* name;
        Vector2f origin;
        float radius, distance;
        bool startInside;
        int wantHits;
        float wantFraction;
    };
    const Case cases[] = {
        {"overlapping, start-inside on", {0.5f, 0}, 0.5f, 5, true, 1, 0},
        {"overlapping, start-inside off", {0.5f, 0}, 0.5f, 5, false, 0, 0},
        // From x = -5 the circle of radius 0.5 reaches the box (face at x = -1, skin 0.01) after
        // about 3.5: Box2D's time of impact stops just inside the skin.
        {"just touching at the end", {-5, 0}, 0.5f, 3.51f, false, 1, 1},
        {"short of it", {-5, 0}, 0.5f, 3.45f, false, 0, 0},
        {"infinite distance", {-5, 0}, 0.5f, kInf, false, 1, 3.5f},
        {"radius too small", {-5, 0}, 0.0001f, 10, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        scene.settings.m_QueriesStartInColliders = c.startInside;
        Physics2DHit hit{};
        const int n = CircleCast2D(c.origin, Vector2f(1, 0), kAllLayers, &hit, 1, c.radius, c.distance, -kInf, kInf);
        ASSERT_EQ(n, c.wantHits) << c.name;
        if (n == 0)
            continue;
        EXPECT_EQ(hit.collider, &box) << c.name;
        EXPECT_NEAR(hit.fraction, c.wantFraction, 0.01f) << c.name;
        if (c.wantFraction > 0)
        {
            EXPECT_NEAR(hit.point.x, -1, 0.02f) << c.name;
            EXPECT_NEAR(hit.normal.x, -1, 1e-3f) << c.name << ": the normal points from the box to the circle";
            EXPECT_NEAR(hit.centroid.x, -1.5f, 0.02f) << c.name;
        }
        else
            EXPECT_NEAR(hit.centroid.x, c.origin.x, 1e-5f) << c.name;
    }
    scene.settings.m_QueriesStartInColliders = true;
}

TEST(Physics2DQueriesTest, OverflowingCircleCastIsCutToTheLongestRay)
{
    Physics2DScene scene;
    scene.MakeBox("box", Vector3f(50, 0, 0), Vector2f(2, 2), false);
    Physics2DHit hit{};
    ASSERT_EQ(CircleCast2D(Vector2f(0, 0), Vector2f(1, 0), kAllLayers, &hit, 1, 0.5f, 3e38f, -kInf, kInf), 1);
    EXPECT_NEAR(hit.distance, 48.5f, 0.05f);
    EXPECT_TRUE(std::isfinite(hit.fraction));
}

TEST(Physics2DQueriesTest, ThreeDimensionalRayPicksTheColliderUnderIt)
{
    Physics2DScene scene;
    BoxCollider2D& near = scene.MakeBox("near", Vector3f(0, 0, 1), Vector2f(2, 2), false);
    scene.MakeBox("far", Vector3f(0, 0, 5), Vector2f(2, 2), false);
    std::vector<Physics2DHit> hits;
    ASSERT_EQ(RaycastRay3DAll2D(Ray(Vector3f(0.2f, 0.1f, -10), Vector3f(0, 0, 1)), kAllLayers, hits, kInf), 2);
    EXPECT_EQ(hits[0].collider, &near);
    // A ray that keeps its z finds nothing.
    EXPECT_EQ(RaycastRay3DAll2D(Ray(Vector3f(-5, 0, 1), Vector3f(1, 0, 0)), kAllLayers, hits, kInf), 0);
    Physics2DHit hit{};
    ASSERT_TRUE(GetPhysics2DManager()->RaycastRay3D(Ray(Vector3f(0.2f, 0.1f, 10), Vector3f(0, 0, -1)), kAllLayers, hit, kInf));
    EXPECT_NE(hit.collider, &near) << "looking down -z the far collider comes first";
    EXPECT_EQ(GetPhysics2DManager()->GetHitGameObject(hit), static_cast<Collider2D*>(hit.collider)->GetGameObjectPtr());
}
