// Camera depth textures: which textures a render draws for its path, device and shadows, the
// depth passes' sort key, and "SOFTPARTICLES_ON".
#include "engine/gfx/renderloops/CameraDepthTextures.h"

#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Fills a request or camera by hand, calls the depth-texture code and compares the result with
// literal values, so nothing is drawn or read back. The mode and sort-key tests are pure
// calculations over their arguments. The soft-particle test instead works through shared state,
// the manager context and the global keyword set, and has to put both back before it ends.
TEST(CameraDepthTexturesTest, TheModeFollowsThePathTheDeviceAndScreenSpaceShadows)
{
    struct Case
    {
        const char* name;
        uint32_t cameraMode;
        int32_t path;
        bool nativeDepth;
        bool nativeShadowMaps;
        bool shadowsNeedDepth;
        bool oblique;
        uint32_t expected;
    };
    // Bit 1 of a mode asks for depth and bit 2 for depth-normals. The first three rows differ only
    // in the shadow-map and projection fields, so they show that screen-space shadows add bit 1 to
    // mode 0 only with native shadow maps and a non-oblique projection.
    const Case cases[] = {
        {"forward, mode 0, screen-space shadows on native maps", 0, 1, true, true, true, false, 1},
        {"forward, mode 0, no native shadow maps", 0, 1, true, false, true, false, 0},
        {"forward, mode 0, oblique projection", 0, 1, true, true, true, true, 0},
        {"forward, both bits", 3, 1, true, true, false, false, 3},
        {"deferred with native depth: the loop draws both", 3, 3, true, true, true, false, 0},
        {"deferred without native depth: depth here", 2, 3, false, true, false, false, 1},
        {"light pre-pass never draws depth-normals here", 2, 2, true, false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        DepthTextureRequest request;
        request.cameraMode = c.cameraMode;
        request.renderPath = c.path;
        request.nativeDepthTextures = c.nativeDepth;
        request.nativeShadowMaps = c.nativeShadowMaps;
        request.screenSpaceShadowsNeedDepth = c.shadowsNeedDepth;
        request.depthFormatSupported = true;
        request.obliqueProjection = c.oblique;
        EXPECT_EQ(CalculateDepthTextureMode(request), c.expected) << c.name;
    }
}

// The fields fill 32 bits from the top: 5 for the subshader, 8 batch, 10 depth, 5 material and 4
// left zero. For z = -3.5 the float bits are 0xC0600000, which shifted right by 22 give 0x301.
TEST(CameraDepthTexturesTest, SortKeyPacksSubShaderBatchDepthAndMaterial)
{
    const float viewZ = -3.5f;
    uint32_t zBits;
    std::memcpy(&zBits, &viewZ, 4);
    const uint32_t key = CalculateDepthPassSortKey(2, 0x1FF, viewZ, 0x3E);
    EXPECT_EQ(key >> 27, 2u);
    EXPECT_EQ((key >> 19) & 0xFFu, 0xFFu) << "the low 8 bits of the batch index";
    EXPECT_EQ((key >> 9) & 0x3FFu, zBits >> 22) << "sign, exponent and top mantissa bit of z";
    // Bit 0 of the material value is dropped: 0x3E becomes 0x1F.
    EXPECT_EQ((key >> 4) & 0x1Fu, (0x3Eu >> 1) & 0x1Fu);
    EXPECT_EQ(key & 0xFu, 0u);
    // Nearer objects (smaller |z|, same sign) sort first within a subshader and batch.
    EXPECT_LT(CalculateDepthPassSortKey(0, 0, 2.0f, 0), CalculateDepthPassSortKey(0, 0, 8.0f, 0));
}

TEST(CameraDepthTexturesTest, AnOrthographicCameraNeverEnablesSoftParticles)
{
    Nuvra::QualitySettings quality(kMemBaseObject, kCreateObjectDefault);
    quality.Reset();
    quality.GetLevel(quality.GetLevelCount() - 1).softParticles = true;
    Nuvra::Object* previous = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
    SetManagerInContext(ManagerContext::kQualitySettings, &quality);
    CameraTestScene scene;
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    constexpr int kSoftParticles = 25;
    ShaderKeywordSet& keywords = GetGlobalShaderState().GetEnabledKeywords();
    for (const bool orthographic : {false, true})
    {
        camera.SetOrthographic(orthographic);
        CullResults results;
        results.cameraData.renderPath = 3;
        // Switched on again before each render, so the orthographic case passes only if the call
        // itself turns the keyword off.
        keywords.Enable(kSoftParticles);
        camera.RenderDepthTextures(results);
        EXPECT_EQ(keywords.IsEnabled(kSoftParticles), !orthographic) << (orthographic ? "orthographic" : "perspective");
    }
    keywords.Disable(kSoftParticles);
    // The settings object is a local, so the context must stop pointing at it before it is
    // destroyed.
    SetManagerInContext(ManagerContext::kQualitySettings, previous);
}
} // namespace
