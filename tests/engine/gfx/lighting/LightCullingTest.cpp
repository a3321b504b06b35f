// Light culling for a camera: the order and counts of the active lights, the off-screen fade of
// lights just outside a culling plane, which lights never become active, shadow entries, screen
// rectangles, and results that do not depend on the job workers.
#include "engine/gfx/lighting/LightCulling.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A camera at the origin looking down -z with a 60 degree square frustum from 0.3 to 1000.
LightCullingParameters MakeCamera()
{
    // No view transform is applied, so world space is also camera space. The planes are extracted
    // from worldToClip, so the projection has to be set first. nearPlane and farPlane repeat the
    // 0.3 and 1000 passed to SetPerspective and must change together with them.
    LightCullingParameters p;
    p.worldToClip.SetPerspective(60, 1, 0.3f, 1000);
    p.cameraForward = Vector3f(0, 0, -1);
    p.nearPlane = 0.3f;
    p.farPlane = 1000;
    ExtractProjectionPlanes(p.worldToClip, p.cullingPlanes);
    p.cullingPlaneCount = 6;
    p.shadowDistance = 150;
    return p;
}

// Lists the light pointers in record order, so a test can compare both order and membership with
// one equality check.
std::vector<Light*> ActiveOrder(const ActiveLights& active)
{
    std::vector<Light*> out;
    for (const ActiveLight& record : active.lights)
        out.push_back(record.light);
    return out;
}
} // namespace

TEST(LightCullingTest, NoLightsGiveNoActiveLights)
{
    LightTestScene scene;
    ActiveLights active;
    // Set to true beforehand, so the check below proves that CullLights resets the flag even when
    // it finds nothing.
    active.hasMainLight = true;
    CullLights(MakeCamera(), active);
    EXPECT_TRUE(active.lights.empty());
    EXPECT_FALSE(active.hasMainLight);
}

TEST(LightCullingTest, RecordsAreOrderedByKindWithTheMainLightFirst)
{
    LightTestScene scene;
    // The lights are made in a different order from the one expected below. The dim directional
    // light comes before the sun at half intensity, so creation order alone would put the wrong
    // light first.
    Light& point = scene.MakeLight(kLightPoint, Vector3f(0, 0, -20));
    Light& dim = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    dim.SetIntensity(0.5f);
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // With no rotation a spot light points along +z, so half a turn about x aims this one down the
    // camera's view.
    Light& spot = scene.MakeLight(kLightSpot, Vector3f(0, 0, -5), Vector3f(3.14159265f, 0, 0));
    // Just outside the left side of the frustum: an off-screen point light.
    Light& outside = scene.MakeLight(kLightPoint, Vector3f(-25, 0, -20), Vector3f(0, 0, 0), 10);

    ActiveLights active;
    CullLights(MakeCamera(), active);
    ASSERT_EQ(ActiveOrder(active), (std::vector<Light*>{&sun, &dim, &spot, &point, &outside}));
    EXPECT_TRUE(active.hasMainLight);
    EXPECT_EQ(active.numDirectional, 2);
    EXPECT_EQ(active.numVisibleSpot, 1);
    EXPECT_EQ(active.numVisiblePoint, 1);
    EXPECT_EQ(active.numOffscreenSpot, 0);
    EXPECT_EQ(active.numOffscreenPoint, 1);
    EXPECT_TRUE(active.lights[0].visible);
    EXPECT_EQ(active.lights[0].screenRect, Rectf(0, 0, 1, 1));
    // The left plane leans 30 degrees, so the light at (-25, 0, -20) lies 25 * 0.866 - 20 * 0.5 =
    // 11.65 outside it. That is 1.65 beyond its range of 10, which makes the fade about 1 - 0.165
    // = 0.835.
    EXPECT_TRUE(active.lights[4].offscreen);
    EXPECT_FALSE(active.lights[4].visible);
    EXPECT_LT(active.lights[4].fade, 1.0f);
    // The point light was made first, so its index is 0 although its record is the fourth one.
    EXPECT_EQ(active.lights[3].lightIndex, 0);
}

TEST(LightCullingTest, LightsOutsideAPlaneFadeByTheirDistance)
{
    LightTestScene scene;
    LightCullingParameters camera = MakeCamera();
    // One culling plane: x >= 0 is inside.
    camera.cullingPlanes[0] = Plane(1, 0, 0, 0);
    // The array still holds the other planes of the frustum; the count of 1 keeps them out, so
    // only x decides the result.
    camera.cullingPlaneCount = 1;
    struct Case
    {
        float x;
        int active;
        bool offscreen;
        float fade;
    };
    // With a range of 10, x = -5 still reaches across the plane and keeps full fade. At -15 the
    // light is 5 beyond its range, giving 1 - 5/10 = 0.5, and at -19 it is 9 beyond, giving 0.1.
    // At -25 it is more than a whole range beyond and gets no record.
    for (const Case& c : {Case{-15, 1, true, 0.5f}, Case{-25, 0, false, 0}, Case{-5, 1, false, 1.0f},
                          Case{-19, 1, true, 0.1f}})
    {
        Light& light = scene.MakeLight(kLightPoint, Vector3f(c.x, 0, -50), Vector3f(0, 0, 0), 10);
        ActiveLights active;
        CullLights(camera, active);
        ASSERT_EQ(int(active.lights.size()), c.active) << c.x;
        if (c.active == 1)
        {
            EXPECT_EQ(active.lights[0].offscreen, c.offscreen) << c.x;
            EXPECT_NEAR(active.lights[0].fade, c.fade, 1e-5f) << c.x;
        }
        // The light stays in the scene until the test ends, so it is switched off to keep it out
        // of the next case's count.
        light.SetEnabled(false);
    }
}

TEST(LightCullingTest, BakedAreaAndMaskedLightsNeverBecomeActive)
{
    LightTestScene scene;
    Light& baked = scene.MakeLight(kLightPoint, Vector3f(0, 0, -20));
    // The flag alone does not drop a light: the mixed light below carries it too and stays active.
    // The baked-only mode makes the difference.
    baked.SetActuallyLightmapped(true);
    baked.SetLightmapping(kLightmappingBakedOnly);
    scene.MakeLight(kLightArea, Vector3f(0, 0, -20));
    Light& masked = scene.MakeLight(kLightPoint, Vector3f(0, 0, -20));
    // Bit 0x4 shares nothing with the camera's mask 0x3, so this light is rejected although it
    // stands at the same place as the mixed one.
    masked.SetCullingMask(0x4);
    Light& mixed = scene.MakeLight(kLightPoint, Vector3f(0, 0, -20));
    mixed.SetActuallyLightmapped(true);
    mixed.SetLightmapping(kLightmappingMixed);

    LightCullingParameters camera = MakeCamera();
    camera.cullingMask = 0x3;
    ActiveLights active;
    CullLights(camera, active);
    ASSERT_EQ(ActiveOrder(active), (std::vector<Light*>{&mixed}));
    EXPECT_EQ(active.lights[0].lightmapStatus, kLightmapStatusMixed);
    // Within the shadow distance a mixed light is drawn in real time.
    EXPECT_TRUE(active.lights[0].visible);

    // Farther than the shadow distance its light comes from the lightmaps.
    camera.shadowDistance = 5;
    CullLights(camera, active);
    // The light is 20 away, now past the distance of 5. Its record stays in the list, but it is
    // not visible and has an empty rectangle. A size of 1 also shows that the second cull replaced
    // the earlier results instead of adding to them.
    ASSERT_EQ(active.lights.size(), 1u);
    EXPECT_FALSE(active.lights[0].visible);
    EXPECT_EQ(active.lights[0].screenRect, Rectf());
}

TEST(LightCullingTest, ShadowEntries)
{
    LightTestScene scene;
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    sun.SetShadowType(1);
    Light& point = scene.MakeLight(kLightPoint, Vector3f(0, 0, -20));
    point.SetShadowType(1);
    // At 400 this light is past the shadow distance of 150 but well before the far plane at 1000,
    // so distance rules out its shadow and not its place in the view.
    Light& far = scene.MakeLight(kLightPoint, Vector3f(0, 0, -400));
    far.SetShadowType(1);
    scene.MakeLight(kLightPoint, Vector3f(0, 0, -30));

    LightCullingParameters camera = MakeCamera();
    ActiveLights active;
    CullLights(camera, active);
    EXPECT_TRUE(active.anyDirectionalShadows);
    EXPECT_EQ(active.shadowedLights.size(), 1u) << "local lights cast no shadows while shadows are off";
    // shadowEntry is an index into shadowedLights, and shadowedLights holds indices into lights,
    // so the two lists refer to each other. A light without an entry has -1.
    EXPECT_EQ(active.lights[0].shadowEntry, 0);

    camera.shadowsAllowed = true;
    CullLights(camera, active);
    ASSERT_EQ(active.shadowedLights.size(), 2u);
    EXPECT_EQ(active.lights[size_t(active.shadowedLights[1])].light, &point);
    for (const ActiveLight& record : active.lights)
        if (record.light == &far)
        {
            EXPECT_FALSE(record.inShadowRange);
            EXPECT_EQ(record.shadowEntry, -1);
        }
}

TEST(LightCullingTest, ScreenRectangles)
{
    LightTestScene scene;
    LightCullingParameters camera = MakeCamera();
    Light& centred = scene.MakeLight(kLightPoint, Vector3f(0, 0, -100), Vector3f(0, 0, 0), 10);
    Matrix4x4f toWorld;
    // The function takes the light's local-to-world matrix while the light gives the inverse, so
    // toWorld must be computed again for each light.
    Matrix4x4f::InvertAffine(centred.GetWorldToLocalMatrix(), toWorld);
    Rectf rect;
    ASSERT_TRUE(CalculateLightScreenRect(camera, centred, toWorld, rect));
    EXPECT_NEAR(rect.x + rect.width * 0.5f, 0.5f, 1e-5f);
    EXPECT_NEAR(rect.y + rect.height * 0.5f, 0.5f, 1e-5f);
    // At distance 100 the view is 2 * 100 * tan(30) = 115.5 wide, so a light 20 across covers
    // about 0.17 of it. The limits leave room for a looser bound around the sphere.
    EXPECT_GT(rect.width, 0.05f);
    EXPECT_LT(rect.width, 0.2f);

    // A light around the camera covers the whole view.
    Light& around = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 10);
    Matrix4x4f::InvertAffine(around.GetWorldToLocalMatrix(), toWorld);
    ASSERT_TRUE(CalculateLightScreenRect(camera, around, toWorld, rect));
    EXPECT_EQ(rect, Rectf(0, 0, 1, 1));

    // A spot light behind the camera, pointing away: nothing of it is in front of the near plane.
    Light& behind = scene.MakeLight(kLightSpot, Vector3f(0, 0, 5), Vector3f(0, 0, 0), 3);
    Matrix4x4f::InvertAffine(behind.GetWorldToLocalMatrix(), toWorld);
    EXPECT_FALSE(CalculateLightScreenRect(camera, behind, toWorld, rect));
}

TEST(LightCullingTest, ResultsDoNotDependOnTheWorkers)
{
    LightTestScene scene;
    for (int i = 0; i < 60; ++i)
    {
        // This gives 20 spot and 40 point lights. The x and y offsets repeat with periods 13 and 7
        // while z runs from -5 to -241, which spreads the lights over the inside and outside of
        // the frustum.
        Light& light = scene.MakeLight(i % 3 == 0 ? kLightSpot : kLightPoint,
                                       Vector3f(float(i % 13) * 9 - 60, float(i % 7) * 5 - 15, -float(i) * 4 - 5),
                                       Vector3f(3.14159265f * 0.9f, 0, 0), 8);
        // Intensities run from 0.2 to 0.79 without repeating, so no two lights tie on them.
        light.SetIntensity(0.2f + 0.01f * float(i));
    }
    LightCullingParameters camera = MakeCamera();
    ActiveLights inline_;
    // This cull has to come before CreateJobScheduler, because it is the run without this test's
    // workers that the second one is compared with.
    CullLights(camera, inline_);
    CreateJobScheduler(4);
    ActiveLights threaded;
    CullLights(camera, threaded);
    // The scheduler is destroyed before the first ASSERT, which returns from the test on failure
    // and would otherwise leave it running for later tests.
    DestroyJobScheduler();
    ASSERT_EQ(ActiveOrder(inline_), ActiveOrder(threaded));
    // Two empty lists would also compare equal, so the scene must be shown to fill both the
    // visible and the off-screen groups.
    EXPECT_GT(inline_.numVisiblePoint + inline_.numVisibleSpot, 5);
    EXPECT_GT(inline_.numOffscreenPoint + inline_.numOffscreenSpot, 0);
    for (size_t i = 0; i < inline_.lights.size(); ++i)
    {
        // Compared exactly, without a tolerance: the split into jobs may not change even the
        // rounding.
        EXPECT_EQ(inline_.lights[i].screenRect, threaded.lights[i].screenRect);
        EXPECT_EQ(inline_.lights[i].fade, threaded.lights[i].fade);
    }
}
