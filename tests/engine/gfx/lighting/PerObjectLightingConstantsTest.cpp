// Per-object lighting constants: probe boxes and harmonics vectors as the shaders read them, the
// batch flush before a change, and the lightmap keywords and textures of a renderer's indices.
#include "engine/gfx/lighting/PerObjectLightingConstants.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Reads the value back from the built-in shader parameters, so it checks what a shader would
// receive. The name goes into each message, since many vectors pass through here.
void ExpectVector(const char* name, const Vector4f& want)
{
    const Vector4f v = GetBuiltinVectorValue(name);
    EXPECT_FLOAT_EQ(v.x, want.x) << name;
    EXPECT_FLOAT_EQ(v.y, want.y) << name;
    EXPECT_FLOAT_EQ(v.z, want.z) << name;
    EXPECT_FLOAT_EQ(v.w, want.w) << name;
}

// Reads the texture table of the current graphics device, so a ScopedShaderTestDevice must be
// alive. An ID of 0 is what the tests expect where no texture is bound.
uint32_t BuiltinTextureID(const char* name)
{
    int index = -1;
    EXPECT_TRUE(FindBuiltinTexture(name, &index)) << name;
    return uint32_t(GetGfxDevice().GetBuiltinValues().textures[index].textureID);
}

std::string Keywords(const ShaderKeywordSet& set)
{
    return ShaderKeywordSet::ToString(set);
}
} // namespace

TEST(PerObjectLightingConstantsTest, ReflectionProbesFlushTheBatchAndFillBoxes)
{
    ScopedShaderTestDevice device;
    int flushes = 0;
    PropertyBlock block;
    LightingBatchContext context;
    // The lambda captures nothing and reaches the counter through `user`, which therefore has to
    // be set before the first call that flushes.
    context.flushBatch = [](void* user) { ++*static_cast<int*>(user); };
    context.user = &flushes;
    context.properties = &block;

    ReflectionProbePair pair;
    pair.probes[0].boxCenter[0] = 1;
    pair.probes[0].boxExtents[0] = 2;
    pair.probes[0].cubemapTextureID = 77;
    pair.blendFactor = 0.25f;
    SetReflectionProbeConstants(context, pair);
    // One flush for the whole call, although it changes several vectors and textures.
    EXPECT_EQ(flushes, 1);
    // Centre 1 and half size 2 give x from 1 - 2 = -1 to 1 + 2 = 3. The w of the first box minimum
    // carries the blend factor.
    ExpectVector("nuvra_SpecCube0_BoxMin", Vector4f(-1, 0, 0, 0.25f));
    ExpectVector("nuvra_SpecCube0_BoxMax", Vector4f(3, 0, 0, 1));
    EXPECT_EQ(BuiltinTextureID("nuvra_SpecCube0"), 77u);
    // One probe only: the second box is empty with w 1 and no cube map.
    ExpectVector("nuvra_SpecCube1_BoxMin", Vector4f(0, 0, 0, 1));
    ExpectVector("nuvra_SpecCube1_BoxMax", Vector4f(0, 0, 0, 1));
    EXPECT_EQ(BuiltinTextureID("nuvra_SpecCube1"), 0u);
    // The same values also go into the property block of the context, blend factor included.
    const float* appended = block.GetVector(ShaderPropertyName::NameToID("nuvra_SpecCube0_BoxMin"));
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended[3], 0.25f);

    ResetReflectionProbeConstants(pair, context);
    // The counter runs on, so the reset accounts for exactly one more flush.
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(BuiltinTextureID("nuvra_SpecCube0"), 0u);
    // After a reset w is 0 as well, unlike the unused second box above, which has w 1.
    ExpectVector("nuvra_SpecCube0_BoxMin", Vector4f(0, 0, 0, 0));
}

TEST(PerObjectLightingConstantsTest, LightProbeVectors)
{
    ScopedShaderTestDevice device;
    // Nine coefficients for each of three channels: red at 0 to 8, green at 9 to 17, blue at 18 to
    // 26. Each holds its own index, so an expected number shows which coefficient it came from.
    float k[27];
    for (int i = 0; i < 27; ++i)
        k[i] = float(i);
    SetLightProbeConstants(LightingBatchContext(), k);
    // The order is k[3], k[1], k[2], and w is k[0] - k[6]. Green uses the same pattern shifted by
    // 9.
    ExpectVector("nuvra_SHAr", Vector4f(3, 1, 2, 0 - 6));
    ExpectVector("nuvra_SHAg", Vector4f(12, 10, 11, 9 - 15));
    // Coefficients 4, 5, 6 and 7 of blue, with the third scaled by 3: 3 x 24 = 72.
    ExpectVector("nuvra_SHBb", Vector4f(22, 23, 3 * 24, 25));
    // The last coefficient of each channel, with w fixed at 1.
    ExpectVector("nuvra_SHC", Vector4f(8, 17, 26, 1));
    ResetLightProbeConstants(k, LightingBatchContext());
    // The reset clears the caller's array too; this entry held 5 before.
    EXPECT_EQ(k[5], 0.0f);
    ExpectVector("nuvra_SHC", Vector4f(0, 0, 0, 1));
}

TEST(PerObjectLightingConstantsTest, LightmapKeywordsAndTextures)
{
    ScopedShaderTestDevice device;
    const uint32_t baked[1][2] = {{11, 12}};
    // The third texture of a realtime entry is the one read back below as nuvra_DynamicNormal.
    const uint32_t realtime[1][3] = {{21, 22, 23}};
    LightmapTextures lightmaps;
    lightmaps.baked = baked;
    lightmaps.bakedCount = 1;
    lightmaps.realtime = realtime;
    lightmaps.realtimeCount = 1;
    // Mode 2 selects the SEPARATE keyword, and mode 1 at the end of the test selects COMBINED.
    // Neither shows when no lightmap is used, as the first case has it.
    lightmaps.directionalityMode = 2;
    struct Case
    {
        uint16_t bakedIndex, realtimeIndex;
        const char* keywords;
        uint32_t lightmap, dynamicNormal;
    };
    // The order of the cases matters because they share one device. The last case has no realtime
    // lightmap, yet it still finds texture 23, left bound by the case before it; its keyword is
    // what turns the realtime map off.
    const Case cases[] = {
        {0xFFFE, 0xFFFF, "DIRLIGHTMAP_OFF DYNAMICLIGHTMAP_OFF LIGHTMAP_OFF", 0, 0},
        {0, 0, "DIRLIGHTMAP_SEPARATE DYNAMICLIGHTMAP_ON LIGHTMAP_ON", 11, 23},
        // Beyond the lightmap count: the empty fallback entry.
        {5, 0xFFFF, "DIRLIGHTMAP_SEPARATE DYNAMICLIGHTMAP_OFF LIGHTMAP_ON", 0, 23},
    };
    for (const Case& c : cases)
    {
        ShaderKeywordSet keywords;
        // The set does not start empty, and the result must still hold exactly one keyword from
        // each of the three groups.
        keywords.Enable(14);
        SetupLightmaps(lightmaps, c.bakedIndex, c.realtimeIndex, keywords);
        EXPECT_EQ(Keywords(keywords), c.keywords) << c.bakedIndex;
        // Indices 0xFFFE and 0xFFFF mean no baked lightmap, so there is no bound texture to check
        // for them.
        if (c.bakedIndex < 0xFFFE)
        {
            EXPECT_EQ(BuiltinTextureID("nuvra_Lightmap"), c.lightmap);
        }
        EXPECT_EQ(BuiltinTextureID("nuvra_DynamicNormal"), c.dynamicNormal);
    }
    lightmaps.directionalityMode = 1;
    ShaderKeywordSet keywords;
    SetupLightmaps(lightmaps, 0, 0xFFFF, keywords);
    EXPECT_EQ(Keywords(keywords), "DIRLIGHTMAP_COMBINED DYNAMICLIGHTMAP_OFF LIGHTMAP_ON");
}

TEST(PerObjectLightingConstantsTest, QualityGatesPassesOnSoftVegetation)
{
    // No quality settings loaded: soft vegetation is off.
    EXPECT_FALSE(IsSoftVegetationEnabled());
    // With soft vegetation off, the value 0 lets a pass through and the value 1 holds it back.
    EXPECT_TRUE(IsPassAllowedByQuality(0));
    EXPECT_FALSE(IsPassAllowedByQuality(1));
}
