// The light component: its setters and consistency clamps, the derived colour and cone values,
// usability for a camera, the light list's order and the choice of the main light.
#include "engine/gfx/lighting/Light.h"

#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "engine/gfx/lighting/LightManager.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies the manager's list in iteration order, so that a test can compare both membership and
// order by pointer in one expectation.
std::vector<Light*> ListedLights()
{
    std::vector<Light*> out;
    for (Light& light : *LightManager::Get())
        out.push_back(&light);
    return out;
}
} // namespace

TEST(LightTest, ResetGivesTheDefaultsAndTheirConeConstants)
{
    LightTestScene scene;
    // The light starts as a spot so that the point type expected after the reset cannot be left
    // over from its creation.
    Light& light = scene.MakeLight(kLightSpot, Vector3f(0, 0, 0));
    light.Reset();
    EXPECT_EQ(light.GetType(), kLightPoint);
    EXPECT_EQ(light.GetLightmapping(), kLightmappingRealtimeOnly);
    EXPECT_EQ(light.GetCullingMask(), ~0u);
    EXPECT_EQ(light.GetShadowSettings().m_Resolution, -1);
    // The cone constants belong to the default spot angle of 30 degrees and use its half: cot(15°)
    // = 3.7320508 and 1 / cos(15°) = 1.0352762. They are derived values, so a reset has to
    // recompute them along with the angle.
    EXPECT_NEAR(light.GetCotanHalfSpotAngle(), 3.7320508f, 1e-5f);
    EXPECT_NEAR(light.GetInvCosHalfSpotAngle(), 1.0352762f, 1e-6f);
}

TEST(LightTest, IntensityIsKeptWithinZeroToEight)
{
    LightTestScene scene;
    Light& light = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    // One value above the range, one below and one inside: 9 becomes 8, -1 becomes 0 and 2.5
    // passes through unchanged.
    for (auto [given, stored] : std::vector<std::pair<float, float>>{{9, 8}, {-1, 0}, {2.5f, 2.5f}})
    {
        light.SetIntensity(given);
        EXPECT_EQ(light.GetIntensity(), stored) << given;
    }
}

TEST(LightTest, ConsistencyCheckClampsStoredValues)
{
    LightTestScene scene;
    Light& light = scene.MakeLight(kLightSpot, Vector3f(0, 0, 0));
    struct Case
    {
        float spotAngle, range, cookieSize, bias, normalBias;
        int32_t type, lightmapping;
        float wantAngle, wantRange, wantCookie, wantBias, wantNormalBias;
        int32_t wantType, wantLightmapping;
    };
    // Each row gives seven inputs, then the seven expected results in the same order. The first
    // row goes below the lower limits: angle 0 becomes 1, and the negative range, cookie size,
    // biases and type become 0. The second goes above the upper ones: angle 200 becomes 179, bias
    // 20 becomes 10, normal bias 9 becomes 3 and type 7 becomes 3. For lightmapping, 1, 2 and 4
    // are kept, while 0, 3 and 8 turn into 4.
    const Case cases[] = {
        {0, -1, -2, -1, -1, -1, 3, 1, 0, 0, 0, 0, 0, 4},
        {200, 5, 3, 20, 9, 7, 0, 179, 5, 3, 10, 3, 3, 4},
        {45, 5, 3, 0.1f, 0.2f, 2, 8, 45, 5, 3, 0.1f, 0.2f, 2, 4},
        {45, 5, 3, 0.1f, 0.2f, 1, 1, 45, 5, 3, 0.1f, 0.2f, 1, 1},
        {45, 5, 3, 0.1f, 0.2f, 1, 2, 45, 5, 3, 0.1f, 0.2f, 1, 2},
        {45, 5, 3, 0.1f, 0.2f, 1, 4, 45, 5, 3, 0.1f, 0.2f, 1, 4},
    };
    for (const Case& c : cases)
    {
        light.SetSpotAngle(c.spotAngle);
        light.SetRange(c.range);
        light.SetCookieSize(c.cookieSize);
        light.SetShadowBias(c.bias);
        light.SetShadowNormalBias(c.normalBias);
        light.SetType(c.type);
        light.SetLightmapping(c.lightmapping);
        // The values are compared only after this call, so the expectations hold for the setters
        // and the check taken together, wherever a given clamp happens.
        light.CheckConsistency();
        EXPECT_EQ(light.GetSpotAngle(), c.wantAngle);
        EXPECT_EQ(light.GetRange(), c.wantRange);
        EXPECT_EQ(light.GetCookieSize(), c.wantCookie);
        EXPECT_FLOAT_EQ(light.GetShadowSettings().m_Bias, c.wantBias);
        EXPECT_FLOAT_EQ(light.GetShadowSettings().m_NormalBias, c.wantNormalBias);
        EXPECT_EQ(light.GetType(), c.wantType);
        EXPECT_EQ(light.GetLightmapping(), c.wantLightmapping) << c.lightmapping;
    }
}

TEST(LightTest, FinalColourFollowsTheProjectColourSpace)
{
    LightTestScene scene;
    Light& light = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    {
        // The braces end the linear scope before the gamma one begins. The scope's destructor
        // clears the colour space query instead of restoring the earlier one, so with nested
        // scopes the outer setting would be lost when the inner one ended.
        ScopedLightTestColorSpace linear(kLinearColorSpace);
        light.SetColor(ColorRGBAf(0.5f, 1, 0, 0.5f));
        // In a linear project the colour channels are converted, 0.5 to about 0.2140, while 1
        // stays 1. Alpha is not converted and stays 0.5.
        EXPECT_NEAR(light.GetFinalColor().r, 0.2140f, 1e-4f);
        EXPECT_NEAR(light.GetFinalColor().g, 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(light.GetFinalColor().a, 0.5f);
    }
    ScopedLightTestColorSpace gamma(kGammaColorSpace);
    // In gamma space the channels are only multiplied by the intensity: 0.5 * 2 = 1 for red, and
    // alpha is scaled in the same way.
    light.SetIntensity(2);
    EXPECT_FLOAT_EQ(light.GetFinalColor().r, 1.0f);
    EXPECT_FLOAT_EQ(light.GetFinalColor().a, 1.0f);
}

TEST(LightTest, UsabilityForACamera)
{
    LightTestScene scene;
    struct Case
    {
        int32_t type;
        bool lightmapped;
        int32_t lightmapping;
        uint32_t lightMask;
        float intensity;
        float range;
        bool usable;
    };
    // Each rejected row differs from a usable light in one respect. An area light is refused
    // outright. A lightmapped light is refused with lightmapping 2 but accepted with 1. Light mask
    // 0x2 shares no bit with the camera's 0x1. An intensity of 0.0005 counts as dark, and a range
    // of 0.0005 or 0 as empty. The last row shows that a directional light is usable even at range
    // 0, as its range plays no part.
    const Case cases[] = {
        {kLightPoint, false, 4, ~0u, 1, 10, true},
        {kLightArea, false, 4, ~0u, 1, 10, false},
        {kLightPoint, true, 2, ~0u, 1, 10, false},
        {kLightPoint, true, 1, ~0u, 1, 10, true},
        {kLightPoint, false, 4, 0x2, 1, 10, false},
        {kLightPoint, false, 4, ~0u, 0.0005f, 10, false},
        {kLightSpot, false, 4, ~0u, 1, 0.0005f, false},
        {kLightPoint, false, 4, ~0u, 1, 0, false},
        {kLightDirectional, false, 4, ~0u, 1, 0, true},
    };
    for (const Case& c : cases)
    {
        Light& light = scene.MakeLight(c.type, Vector3f(0, 0, 0), Vector3f(0, 0, 0), c.range);
        light.SetActuallyLightmapped(c.lightmapped);
        light.SetLightmapping(c.lightmapping);
        light.SetCullingMask(c.lightMask);
        light.SetIntensity(c.intensity);
        EXPECT_EQ(light.IsUsableForCamera(0x1), c.usable) << c.type << " " << c.lightmapping;
    }
}

TEST(LightTest, TheListKeepsEnableOrder)
{
    LightTestScene scene;
    Light& a = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    Light& b = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    Light& c = scene.MakeLight(kLightPoint, Vector3f(0, 0, 0));
    // Lights join at the end of the list, so the order follows the order in which they were
    // enabled, here that of their creation.
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&a, &b, &c}));
    a.SetEnabled(false);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&b, &c}));
    // Enabling again does not give the light its old place back: it joins behind b and c.
    a.SetEnabled(true);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&b, &c, &a}));
    // Switching off the game object takes b out of the list although its own enabled flag was
    // never changed.
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(ListedLights(), (std::vector<Light*>{&c, &a}));
}

TEST(LightTest, MainLightSelection)
{
    LightTestScene scene;
    Light& first = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    Light& equal = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    std::vector<Light*> lights{&first, &equal};
    // The result is an index into the passed array. With two equal lights the first one stays
    // chosen, because a later light has to be strictly better to replace it.
    EXPECT_EQ(SelectMainLight(lights.data(), 2), 0);

    // A shadowed light wins when 16 times its importance is strictly greater.
    Light& shadowed = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    // The weight of 16 lifts 0.1 to 1.6, which beats the unshadowed light's 1.5, so index 1 wins
    // although that light is far dimmer.
    shadowed.SetIntensity(0.1f);
    shadowed.SetShadowType(1);
    first.SetIntensity(1.5f);
    lights = {&first, &shadowed};
    EXPECT_EQ(SelectMainLight(lights.data(), 2), 1);
    // 1.5 / 16 = 0.09375 is exact in binary, so the weighted value is exactly 1.5 and the
    // comparison is a true tie, which the earlier light wins.
    shadowed.SetIntensity(1.5f / 16.0f);
    EXPECT_EQ(SelectMainLight(lights.data(), 2), 0);

    // Even at the highest intensity, a light marked as not important is no candidate, and -1 means
    // that none was found. It stays in the scene for the manager's search below, which has to pass
    // over it and return the light of intensity 1.5.
    Light& bright = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    bright.SetIntensity(8);
    bright.SetRenderMode(kLightRenderModeNotImportant);
    lights = {&bright};
    EXPECT_EQ(SelectMainLight(lights.data(), 1), -1);

    // The manager's main light is looked up among the directional lights only.
    EXPECT_EQ(LightManager::Get()->FindMainLight(true), &first);
}

TEST(LightTest, FalloffCurveAndAttenuation)
{
    EXPECT_FLOAT_EQ(LightFalloffCurve(0), 1.0f);
    // At 0.5 only the first part of the curve applies: 1 / (1 + 25 * 0.5) = 1 / 13.5.
    EXPECT_FLOAT_EQ(LightFalloffCurve(0.5f), 1.0f / 13.5f);
    EXPECT_NEAR(LightFalloffCurve(1.0f), 0.0f, 1e-6f);
    EXPECT_EQ(LightFalloffCurve(1.5f), 0.0f);
    // Past 0.64 the curve is also faded linearly so that it reaches zero at 1. Here the fade is
    // (0.82 - 0.64) / 0.36 = 0.5, so the result is half of 1 / 21.5, about 0.0233.
    const float x = 0.82f;
    EXPECT_NEAR(LightFalloffCurve(x), (1.0f / (1 + 25 * x)) * (1 - (x - 0.64f) / 0.36f), 1e-5f);
    // The function returns its results through these two references. Both start at 0, so the
    // expected 1 and 25 can only have been written by the call.
    float quadratic = 0, constant = 0;
    LightAttenuationQuadratic(5, quadratic, constant);
    EXPECT_FLOAT_EQ(quadratic, 1.0f);
    EXPECT_FLOAT_EQ(constant, 25.0f);
}

TEST(LightTest, VertexLightDataByType)
{
    LightTestScene scene;
    Light& spot = scene.MakeLight(kLightSpot, Vector3f(1, 2, 3), Vector3f(0, 0, 0), 5);
    // The cached vertex data is brought up to date explicitly before it is read. For a spot, w is
    // 1, which marks a real position, and range 5 gives attenuation 1, the same quadratic value
    // the function above gives for 5.
    spot.UpdateVertexLightData();
    EXPECT_EQ(spot.GetVertexLightData().position.w, 1.0f);
    EXPECT_FLOAT_EQ(spot.GetVertexLightData().attenuation, 1.0f);
    EXPECT_EQ(spot.GetVertexLightData().spotAngle, 30.0f);
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(1, 2, 3));
    sun.UpdateVertexLightData();
    // With w 0 the vector is a direction rather than a point. It is the unrotated light's z axis,
    // so z is 1 and not the 3 of its position. A spot angle of -1 stands for a light without a
    // cone.
    EXPECT_EQ(sun.GetVertexLightData().position.w, 0.0f);
    EXPECT_NEAR(sun.GetVertexLightData().position.z, 1.0f, 1e-6f);
    EXPECT_EQ(sun.GetVertexLightData().spotAngle, -1.0f);
}

TEST(LightShaderStateTest, LightMatricesByTextureKind)
{
    LightTestScene scene;
    struct Case
    {
        int32_t type;
        float range, spotAngle, cookieSize;
        Vector3f point;
        Vector4f want;
    };
    // Spot: the point on the axis at the range maps to z 1 with w = 2 · tan(45°) · 1.
    const Case cases[] = {
        {kLightPoint, 5, 30, 10, Vector3f(5, 0, 0), Vector4f(1, 0, 0, 1)},
        {kLightSpot, 10, 90, 10, Vector3f(0, 0, 10), Vector4f(0, 0, 1, 2)},
        {kLightSpot, 10, 90, 10, Vector3f(10, 0, 10), Vector4f(1, 0, 1, 2)},
    };
    // For the point light the matrix divides by the range, so 5 / 5 gives x 1. For the 90 degree
    // spot, the point (10, 0, 10) lies on the cone's edge and gives x 1 with w 2. After the divide
    // that is 0.5, half a texture width from the centre.
    for (const Case& c : cases)
    {
        Light& light = scene.MakeLight(c.type, Vector3f(0, 0, 0), Vector3f(0, 0, 0), c.range);
        light.SetSpotAngle(c.spotAngle);
        light.SetCookieSize(c.cookieSize);
        Matrix4x4f m;
        ASSERT_TRUE(light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), m));
        const Vector3f& p = c.point;
        // The product is written out for a point with w 1 and is not divided by the resulting w,
        // so that the projective w itself can be compared.
        const Vector4f got(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                           m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                           m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3),
                           m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3));
        EXPECT_NEAR(got.x, c.want.x, 1e-5f) << c.type;
        EXPECT_NEAR(got.y, c.want.y, 1e-5f) << c.type;
        EXPECT_NEAR(got.z, c.want.z, 1e-5f) << c.type;
        EXPECT_NEAR(got.w, c.want.w, 1e-5f) << c.type;
    }
    // A directional light without a cookie has no light matrix and the directional keyword.
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    Matrix4x4f m;
    // A false result means there is no matrix to use, so m is not looked at afterwards.
    EXPECT_FALSE(sun.ComputeLightMatrix(sun.GetWorldToLocalMatrix(), m));
    EXPECT_EQ(sun.GetLightKeyword(), 1);
    EXPECT_EQ(sun.GetLightTextureKind(), kLightTextureNone);
}

TEST(LightShaderStateTest, MovingTheTransformRefreshesTheCachedPosition)
{
    LightTestScene scene;
    Light& light = scene.MakeLight(kLightPoint, Vector3f(1, 2, 3));
    // The flag is cleared by hand, so finding it set at the end can only be the effect of the
    // move. No refresh is called in between: the changed transform alone has to update the cached
    // position and mark the vertex data.
    light.GetVertexLightData().dirty = false;
    light.GetTransform().SetPosition(Vector3f(4, 5, 6));
    EXPECT_EQ(light.GetWorldPosition(), Vector3f(4, 5, 6));
    EXPECT_TRUE(light.GetVertexLightData().dirty);
}

TEST(LightCookieTest, CookiesThatDoNotFitTheLightAreDropped)
{
    LightTestScene scene;
    // Makes either kind of texture and hands it back through the Texture2D base pointer, so that
    // the cases can hold both in one field. The cube map needs the general Init call. These
    // textures do not belong to the scene, so the test destroys them itself at the end.
    auto make = [](int32_t classID, int width, int height) {
        auto* texture = static_cast<Nuvra::Texture2D*>(
            Nuvra::Object::Produce(classID, 0, kMemTexture, kCreateObjectDefault));
        if (classID == Nuvra::Cubemap::kClassID)
            EXPECT_TRUE(texture->Init(width, height, kTexFormatRGBA32, 0, 6, 1));
        else
            EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, false));
        return texture;
    };
    Nuvra::Texture2D* square = make(Nuvra::Texture2D::kClassID, 64, 64);
    Nuvra::Texture2D* wide = make(Nuvra::Texture2D::kClassID, 256, 128);
    Nuvra::Texture2D* cube = make(Nuvra::Cubemap::kClassID, 32, 32);
    struct Case
    {
        int32_t type;
        Nuvra::Texture2D* cookie;
        bool kept;
        bool squareError;
    };
    // A point light keeps only the cube map and a spot only the square 2D texture. The 256 by 128
    // texture is dropped from the spot with the error message, whereas a cookie of the wrong kind
    // is dropped without it. The directional light accepts the same wide texture.
    const Case cases[] = {
        {kLightPoint, square, false, false}, {kLightPoint, cube, true, false}, {kLightSpot, cube, false, false},
        {kLightSpot, square, true, false},   {kLightSpot, wide, false, true},  {kLightDirectional, wide, true, false},
    };
    for (const Case& c : cases)
    {
        Light& light = scene.MakeLight(c.type, Vector3f(0, 0, 0));
        light.SetCookie(c.cookie->GetInstanceID());
        // The capture starts after the cookie is set, so a message found in it comes from the
        // consistency check. A cookie ID of 0 afterwards means that the cookie was dropped.
        ConsoleCapture console;
        light.CheckConsistency();
        EXPECT_EQ(light.GetCookie() != 0, c.kept) << c.type;
        EXPECT_EQ(console.Contains("Spotlight cookies must be square (width and height must be equal)"), c.squareError);
    }
    for (Nuvra::Texture2D* texture : {square, wide, cube})
        DestroySingleObject(texture);
}
