// Shadow receivers: keywords per light type and sampling, the cascade keyword, the fade vector,
// and the split distances of the cascades.
#include "engine/gfx/shadows/ShadowReceivers.h"

#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/shadows/ShadowMaps.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Runs each test against its own quality settings and puts the global state back afterwards. Two
// globals are touched: the quality manager, swapped in SetUp, and the graphics caps, which tests
// change freely because the constructor has already copied them.
class ShadowReceiversTest : public testing::Test
{
protected:
    ShadowReceiversTest() : quality(kMemBaseObject, kCreateObjectDefault), savedCaps(GetGraphicsCaps()) {}
    void SetUp() override
    {
        quality.Reset();
        // The current level after the reset is the last default one.
        Nuvra::QualitySetting& level = quality.GetLevel(quality.GetLevelCount() - 1);
        level.shadows = 2;
        level.shadowProjection = 1;
        level.shadowDistance = 40.0f;
        // The old manager has to be read before it is replaced, or TearDown would have nothing to
        // restore.
        previousQuality = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
        SetManagerInContext(ManagerContext::kQualitySettings, &quality);
    }
    void TearDown() override
    {
        // quality is a member of the fixture and dies with it, so the context must stop pointing
        // at it here.
        SetManagerInContext(ManagerContext::kQualitySettings, previousQuality);
        GetGraphicsCaps() = savedCaps;
    }

    Nuvra::QualitySettings quality;
    Nuvra::Object* previousQuality = nullptr;
    GraphicsCaps savedCaps;
};

// Collects the enabled shadow keywords by rising bit number. The expected lists in the tests must
// be written in that same order, since the vectors are compared element by element.
std::vector<int> Enabled(const ShaderKeywordSet& set)
{
    std::vector<int> bits;
    for (int bit = kKeywordShadowsOff; bit <= kKeywordShadowsSingleCascade; ++bit)
        if (set.IsEnabled(bit))
            bits.push_back(bit);
    return bits;
}

TEST_F(ShadowReceiversTest, KeywordsFollowTheLightTypeSamplingAndDevice)
{
    GetGraphicsCaps().hasShadowMaps = true;
    GetGraphicsCaps().hasScreenSpaceShadows = false;
    struct Case
    {
        int lightType;
        int shadowType;
        bool screenSpace;
        bool softAllowed;
        std::vector<int> expected;
    };
    // Soft needs both shadow type 2 and permission: the third row asks for it without permission
    // and gets the same keywords as the hard light in the first. Split spheres appear for the
    // directional light alone, and the point light has a cube map without the native keyword.
    const Case cases[] = {
        {kLightDirectional, 1, false, true, {kKeywordShadowsDepth, kKeywordShadowsSplitSpheres, kKeywordShadowsNative}},
        {kLightDirectional, 2, true, true,
         {kKeywordShadowsScreen, kKeywordShadowsSoft, kKeywordShadowsSplitSpheres, kKeywordShadowsNative}},
        {kLightDirectional, 2, false, false, {kKeywordShadowsDepth, kKeywordShadowsSplitSpheres, kKeywordShadowsNative}},
        {kLightSpot, 1, false, true, {kKeywordShadowsDepth, kKeywordShadowsNative}},
        {kLightPoint, 2, false, true, {kKeywordShadowsCube, kKeywordShadowsSoft}},
    };
    for (const Case& c : cases)
    {
        ShaderKeywordSet set;
        // Starts from the state without shadows. None of the expected lists holds the off keyword,
        // so SetShadowKeywords has to clear it too.
        set.Enable(kKeywordShadowsOff);
        SetShadowKeywords(set, c.lightType, c.shadowType, c.screenSpace, c.softAllowed);
        EXPECT_EQ(Enabled(set), c.expected) << "light " << c.lightType << " shadows " << c.shadowType;
    }
    // The screen-space texture is no native map where the device collects in screen space.
    GetGraphicsCaps().hasScreenSpaceShadows = true;
    ShaderKeywordSet set;
    SetShadowKeywords(set, kLightDirectional, 1, true, true);
    EXPECT_EQ(Enabled(set), (std::vector<int>{kKeywordShadowsScreen, kKeywordShadowsSplitSpheres}));
    // Works on the set that still has two keywords from the call above, which proves that
    // switching shadows off also clears what was on.
    SetNoShadowKeywords(set);
    EXPECT_EQ(Enabled(set), (std::vector<int>{kKeywordShadowsOff}));
}

TEST_F(ShadowReceiversTest, OneCascadeSetsSingleCascadeAndTwoOrFourClearIt)
{
    Matrix4x4f matrices[4];
    for (Matrix4x4f& m : matrices)
        m.SetIdentity();
    const float splits[5] = {0.3f, 10, 20, 30, 40};
    const Vector4f spheres[4] = {};
    for (const int count : {1, 2, 4})
    {
        ShaderKeywordSet set;
        // The keyword starts in the opposite of the expected state, so a call that left it alone
        // would fail for every count.
        if (count == 1)
            set.Disable(kKeywordShadowsSingleCascade);
        else
            set.Enable(kKeywordShadowsSingleCascade);
        SetCascadeShaderParams(matrices, count, splits, spheres, set);
        EXPECT_EQ(set.IsEnabled(kKeywordShadowsSingleCascade), count == 1) << count << " cascades";
    }
}

TEST_F(ShadowReceiversTest, FadeVectorWithAndWithoutAFadeDistance)
{
    CameraTestScene scene;
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    camera.SetFar(80.0f);
    // x is one minus the strength, 0.3 here. With z = 0 and w = 1 the term distance * z + w is 1
    // at any distance, so there is no gradual fade.
    const Vector4f none = CalculateShadowFadeParams(camera, 0.7f, 40.0f, 0.0f);
    EXPECT_FLOAT_EQ(none.x, 1.0f - 0.7f);
    EXPECT_TRUE(std::isinf(none.y) && none.y > 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);

    // Fading over the last fifth of the distance: 0 at 32, 1 at 40.
    const Vector4f fade = CalculateShadowFadeParams(camera, 1.0f, 40.0f, 40.0f);
    // y is the camera's far distance over the fade distance: 80 / 40 = 2. With the fade distance
    // of 0 above, the same quotient is infinite.
    EXPECT_FLOAT_EQ(fade.y, 2.0f);
    // The two conditions fix the line: z = 1 / (40 - 32) = 0.125 and w = -32 * 0.125 = -4.
    EXPECT_NEAR(32.0f * fade.z + fade.w, 0.0f, 1e-5f);
    EXPECT_NEAR(40.0f * fade.z + fade.w, 1.0f, 1e-5f);

    // Stable fit: the fade is centred on the sphere and reaches its radius.
    Vector4f centre;
    float distance = 0.0f;
    float fadeDistance = 0.0f;
    CalculateShadowFadeCenter(camera, centre, distance, fadeDistance);
    EXPECT_FLOAT_EQ(distance, 40.0f);
    EXPECT_EQ(centre.w, 1.0f);
    EXPECT_LT(fadeDistance, distance);
}

TEST_F(ShadowReceiversTest, SplitsPastTheCascadeCountGrowByOnePercent)
{
    float distances[5];
    float fractions[5];
    // One cascade uses the first two distances, near and far. The unused ones keep growing past
    // the far end, 50.5, 51.005 and 51.51505, so the array still rises strictly.
    CalculateShadowSplits(1, 0.3f, 50.0f, 1.0f / 3.0f, Vector3f(0.1f, 0.2f, 0.5f), distances, fractions);
    EXPECT_FLOAT_EQ(distances[0], 0.3f);
    EXPECT_FLOAT_EQ(distances[1], 50.0f);
    EXPECT_FLOAT_EQ(distances[2], 50.0f * 1.01f);
    EXPECT_FLOAT_EQ(distances[3], 50.0f * 1.0201f);
    EXPECT_FLOAT_EQ(distances[4], 50.0f * 1.030301f);

    // The range from 1 to 101 is 100 long, so the fractions read off directly: 1 + 0.1 * 100 = 11,
    // then 21 and 51. Each fraction is measured from the near end and not from the previous split.
    CalculateShadowSplits(4, 1.0f, 101.0f, 1.0f / 3.0f, Vector3f(0.1f, 0.2f, 0.5f), distances, fractions);
    EXPECT_FLOAT_EQ(distances[1], 11.0f);
    EXPECT_FLOAT_EQ(distances[2], 21.0f);
    EXPECT_FLOAT_EQ(distances[3], 51.0f);
    EXPECT_FLOAT_EQ(fractions[4], 1.0f);
}

TEST_F(ShadowReceiversTest, ShadowMapSizesFollowTheViewportAndTheLightsRectangle)
{
    GetGraphicsCaps().graphicsMemorySize = 1024.0f;
    GetGraphicsCaps().maxRenderTextureSize = 8192;
    GetGraphicsCaps().maxCubeMapSize = 8192;
    // 600 * 3.8 = 2280 -> 4096; very high resolution, no shift.
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 600, 400, 0, 0), 4096);
    // The last argument halves the size once per step: 4096 >> 2 = 1024. The larger viewport side
    // counts, as 400 * 3.8 = 1520 would give only 2048 before the shift.
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 600, 400, 0, 2), 1024);
    // 4 * 3.8 = 15.2 rounds up to 16, and three halvings would leave 2. The result is held at a
    // minimum of 32.
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 4, 4, 0, 3), 32);
    EXPECT_EQ(CalculateShadowMapSize(kLightSpot, 0, 0, 300, 0), 1024);
    // A rectangle of 3000 would ask for far more than 1024, so this is the upper limit for a point
    // light. With the smaller graphics memory below, the limits halve: 2048 for the directional
    // light and 512 for the point light.
    EXPECT_EQ(CalculateShadowMapSize(kLightPoint, 0, 0, 3000, 0), 1024);
    EXPECT_EQ(CalculateShadowMapSize(kLightArea, 0, 0, 0, 0), 128);
    GetGraphicsCaps().graphicsMemorySize = 256.0f;
    EXPECT_EQ(CalculateShadowMapSize(kLightDirectional, 600, 400, 0, 0), 2048);
    EXPECT_EQ(CalculateShadowMapSize(kLightPoint, 0, 0, 3000, 0), 512);
}
} // namespace
