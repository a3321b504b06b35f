// Per-object light selection: pixel, vertex and spherical-harmonics lights by score and limit, the
// fades at the pixel and vertex boundaries, the main light, lightmapped and vertex-lit objects,
// and the forward base pass constants of a block.
#include "engine/gfx/lighting/ForwardLightSelection.h"

#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kVertexLightKeyword = 24;

// Builds light records and candidate lists by hand, runs the selection and reads back the packed
// block. The scores are supplied by each test, so the selection is checked apart from the scoring.
class ForwardLightSelectionTest : public testing::Test
{
protected:
    // Records stay in place while a test adds them.
    ForwardLightSelectionTest() { active.lights.Reserve(32); }

    // Appends a record of a new light of a type and render mode.
    ActiveLight& AddRecord(int32_t type, int32_t renderMode = kLightRenderModeAuto,
                           const Vector3f& position = Vector3f(0, 0, 0))
    {
        // Every light has range 10, which is where the attenuation values 0.25 and 100 further
        // down come from.
        Light& light = scene.MakeLight(type, position, Vector3f(0, 0, 0), 10);
        ActiveLight& record = active.lights.EmplaceBack();
        record.light = &light;
        record.type = type;
        record.renderMode = renderMode;
        // All layers are let through, so a light missing from a result was dropped by the
        // selection and not by its mask.
        record.cullingMask = ~0u;
        record.visible = true;
        return record;
    }
    // Candidates 0..n-1 in record order with the given scores.
    std::vector<LightCandidate> Candidates(const std::vector<float>& scores)
    {
        std::vector<LightCandidate> out;
        // A candidate refers to its record by index. The tests list scores from highest to lowest,
        // the order in which lights are taken.
        for (size_t i = 0; i < scores.size(); ++i)
            out.push_back(LightCandidate{int32_t(i), scores[i]});
        return out;
    }
    // The returned reference points into the shared buffer, which a later call can move, so a test
    // must finish reading one block before it selects again.
    const ForwardLightsBlock& Select(const std::vector<LightCandidate>& candidates, int limit,
                                     const ForwardLightsObject& object = ForwardLightsObject())
    {
        ForwardLightsSettings settings;
        settings.pixelLightLimit = limit;
        settings.ambient = &ambient;
        settings.vertexLitOnly = vertexLitOnly;
        const size_t offset =
            ForwardLightsForObject(buffer, candidates.data(), int(candidates.size()), active, object, settings);
        // The block stores pointers to light records, so it has to start at a multiple of 8 bytes
        // within the buffer.
        EXPECT_EQ(offset % 8, 0u);
        return GetForwardLightsBlock(buffer, offset);
    }
    static std::vector<const ActiveLight*> Pixel(const ForwardLightsBlock& block)
    {
        // One array holds both groups, pixel lights first and vertex lights directly after them,
        // so the vertex range starts at pixelCount. A light that fades between the groups appears
        // twice.
        return {block.GetLights(), block.GetLights() + block.pixelCount};
    }
    static std::vector<const ActiveLight*> Vertex(const ForwardLightsBlock& block)
    {
        return {block.GetLights() + block.pixelCount, block.GetLights() + block.pixelCount + block.vertexCount};
    }
    // Results are compared by address, which works only because the records do not move once
    // added.
    const ActiveLight* R(int i) const { return &active.lights[size_t(i)]; }

    LightTestScene scene;
    ActiveLights active;
    DynamicArray<uint8_t> buffer{kMemTempAlloc};
    // Zero by default, so harmonics that are not zero in a block must have come from a light.
    SphericalHarmonicsL2 ambient{};
    // Read by each selection, so a test can switch modes halfway.
    bool vertexLitOnly = false;
};

bool IsZero(const SphericalHarmonicsL2& sh)
{
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        if (sh[i] != 0.0f)
            return false;
    return true;
}
} // namespace

TEST_F(ForwardLightSelectionTest, ScoreBiasOfTheRenderModes)
{
    // The bias of 1000 is far larger than the plain scores used here, which keeps the three modes
    // in separate bands. The 1010 and -991 in the next tests are 10 and 9 with the bias added.
    EXPECT_EQ(LightRenderModeScoreBias(kLightRenderModeAuto), 0.0f);
    EXPECT_EQ(LightRenderModeScoreBias(kLightRenderModeImportant), 1000.0f);
    EXPECT_EQ(LightRenderModeScoreBias(kLightRenderModeNotImportant), -1000.0f);
}

TEST_F(ForwardLightSelectionTest, PixelAndVertexLightsByLimitWithBoundaryFades)
{
    for (int i = 0; i < 3; ++i)
        AddRecord(kLightPoint);
    // Limit 1: the boundary is the first light, not inside the list: no fades.
    const ForwardLightsBlock& one = Select(Candidates({10, 9, 8}), 1);
    EXPECT_EQ(Pixel(one), (std::vector<const ActiveLight*>{R(0)}));
    EXPECT_EQ(Vertex(one), (std::vector<const ActiveLight*>{R(1), R(2)}));
    EXPECT_EQ(one.lastPixelFade, 1.0f);
    EXPECT_EQ(one.mainLight, nullptr);

    // Limit 2: the second light fades out of the pixel lights into the vertex lights.
    const ForwardLightsBlock& two = Select(Candidates({10, 6, 5}), 2);
    EXPECT_EQ(Pixel(two), (std::vector<const ActiveLight*>{R(0), R(1)}));
    EXPECT_EQ(Vertex(two), (std::vector<const ActiveLight*>{R(1), R(2)}));
    // Light 1 is listed in both groups, and this factor divides its contribution between them.
    // With scores 10, 6 and 5 it is only one point ahead of the light that was left out, so its
    // pixel share is small, about 0.2.
    EXPECT_NEAR(two.lastPixelFade, 1.0f / 5.001f, 1e-6f);
}

TEST_F(ForwardLightSelectionTest, ImportantAndNotImportantLights)
{
    AddRecord(kLightPoint, kLightRenderModeImportant);
    AddRecord(kLightPoint, kLightRenderModeImportant);
    AddRecord(kLightPoint);
    for (int i = 0; i < 5; ++i)
        AddRecord(kLightPoint, kLightRenderModeNotImportant);
    // The two important lights use up the limit of 1, so the automatic light with score 8 is not
    // per pixel and becomes the first vertex light.
    const ForwardLightsBlock& block = Select(Candidates({1010, 1009, 8, -991, -992, -993, -994, -995}), 1);
    // The important lights are per pixel beyond the limit and set no boundary.
    EXPECT_EQ(Pixel(block), (std::vector<const ActiveLight*>{R(0), R(1)}));
    EXPECT_EQ(block.lastPixelFade, 1.0f);
    // Not-important lights are never per pixel: four vertex lights, the fifth goes into the harmonics.
    EXPECT_EQ(Vertex(block), (std::vector<const ActiveLight*>{R(2), R(3), R(4), R(5)}));
    // The four vertex slots hold records 2 to 5, so records 6 and 7 are left for the harmonics.
    // The ambient term is zero here, so any other value proves that a light was added.
    EXPECT_FALSE(IsZero(block.sh));
}

TEST_F(ForwardLightSelectionTest, MainLightAndDirectionalLights)
{
    ActiveLight& sun = AddRecord(kLightDirectional);
    // The flag belongs with the sun being the first record. The reference to it is used again
    // after further records are added, which relies on the space reserved in the constructor.
    active.hasMainLight = true;
    AddRecord(kLightPoint);
    AddRecord(kLightDirectional, kLightRenderModeNotImportant);
    ambient.Clear();
    ambient.AddAmbientLight(ColorRGBAf(0.1f, 0.2f, 0.3f, 1));
    const ForwardLightsBlock& block = Select(Candidates({16, 9, -990}), 1);
    EXPECT_EQ(block.mainLight, &sun);
    // The main light does not count towards the limit: with a limit of 1, the point light still
    // gets its per-pixel place.
    EXPECT_EQ(Pixel(block), (std::vector<const ActiveLight*>{R(1)}));
    EXPECT_EQ(block.vertexCount, 0) << "a directional light that is not per pixel goes into the harmonics";
    // The block starts from the object's ambient term and adds the third light to it, so the two
    // must differ.
    EXPECT_NE(block.sh[0], ambient[0]);

    // A main light with a cookie is no main light: the first directional candidate without one is.
    sun.hasCookie = true;
    const ForwardLightsBlock& cookie = Select(Candidates({16, 9, -990}), 1);
    EXPECT_EQ(cookie.mainLight, nullptr);
    // The sun now competes as an ordinary pixel light, and its score of 16 takes the only place
    // from the point light.
    EXPECT_EQ(Pixel(cookie), (std::vector<const ActiveLight*>{R(0)}));
}

TEST_F(ForwardLightSelectionTest, LightmappedObjectsDropLightsThatAreNotPerPixel)
{
    for (int i = 0; i < 3; ++i)
        AddRecord(kLightPoint).lightmapStatus = kLightmapStatusBaked;
    ForwardLightsObject object;
    // An index of 0 marks the object as lightmapped. The two baked lights beyond the limit then
    // disappear altogether, where the first test kept such lights as vertex lights.
    object.lightmapIndex = 0;
    const ForwardLightsBlock& block = Select(Candidates({10, 6, 5}), 1, object);
    EXPECT_EQ(block.pixelCount, 1);
    EXPECT_EQ(block.vertexCount, 0);
    EXPECT_TRUE(IsZero(block.sh));
}

TEST_F(ForwardLightSelectionTest, OffscreenCandidatesAreLeftOutAndVertexLitTakesEight)
{
    for (int i = 0; i < 10; ++i)
        AddRecord(kLightPoint).offscreen = i == 1;
    ForwardLightsObject object;
    // The selection is told through this flag that some candidates may be off screen. Record 1 is
    // then skipped without using up the limit, so record 2 moves into the second pixel place.
    object.hasOffscreenCandidates = true;
    const ForwardLightsBlock& block = Select(Candidates({10, 9, 8}), 2, object);
    EXPECT_EQ(Pixel(block), (std::vector<const ActiveLight*>{R(0), R(2)}));

    vertexLitOnly = true;
    // The pixel limit of 2 has no effect in this mode: ten candidates give no pixel lights and the
    // first eight as vertex lights.
    const ForwardLightsBlock& lit = Select(Candidates({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), 2, object);
    EXPECT_EQ(lit.pixelCount, 0);
    EXPECT_EQ(lit.vertexCount, 8);
    EXPECT_EQ(Vertex(lit)[1], R(1)) << "vertex-lit objects keep off-screen candidates";
}

TEST_F(ForwardLightSelectionTest, BasePassConstants)
{
    ScopedShaderTestDevice device;
    AddRecord(kLightDirectional);
    active.hasMainLight = true;
    AddRecord(kLightPoint, kLightRenderModeAuto, Vector3f(1, 2, 3));
    AddRecord(kLightPoint, kLightRenderModeAuto, Vector3f(4, 5, 6));
    const ForwardLightsBlock& block = Select(Candidates({20, 10, 6}), 1);
    // Both point lights are vertex lights despite the limit of 1: the second lies beyond it, and
    // the first is the light at the boundary, which fades into this group.
    ASSERT_EQ(block.vertexCount, 2);
    SetupForwardBaseLights(block);
    EXPECT_TRUE(GetGlobalShaderState().GetEnabledKeywords().IsEnabled(kVertexLightKeyword));
    // One vector holds the x coordinate of up to four lights, one component each, so the positions
    // (1, 2, 3) and (4, 5, 6) give 1 and 4 here and 0 in the unused places.
    const Vector4f x = GetBuiltinVectorValue("nuvra_4LightPosX0");
    EXPECT_EQ(x.x, 1.0f);
    EXPECT_EQ(x.y, 4.0f);
    EXPECT_EQ(x.z, 0.0f);
    // 25 / range² with range 10 is 0.25. An unused place holds 1, not 0.
    EXPECT_FLOAT_EQ(GetBuiltinVectorValue("nuvra_4LightAtten0").x, 0.25f);
    EXPECT_EQ(GetBuiltinVectorValue("nuvra_4LightAtten0").w, 1.0f);
    // A w of 0 marks the main light's vector as a direction and not a position.
    EXPECT_EQ(GetBuiltinVectorValue("_WorldSpaceLightPos0").w, 0.0f);
    EXPECT_EQ(GetBuiltinVectorValue("_LightColor0").x, 1.0f);

    // Without vertex lights the keyword goes off and the four-light constants stay as they were.
    const ForwardLightsBlock& none = Select(Candidates({20}), 1);
    SetupForwardBaseLights(none);
    EXPECT_FALSE(GetGlobalShaderState().GetEnabledKeywords().IsEnabled(kVertexLightKeyword));
    // The old 4 is still there, so a shader may read these constants only while the keyword is on.
    EXPECT_EQ(GetBuiltinVectorValue("nuvra_4LightPosX0").y, 4.0f);
}

TEST(LightScissorTest, ScreenRectangleToPixels)
{
    ScopedShaderTestDevice device;
    GfxDevice& gfx = GetGfxDevice();
    const RectInt viewport{100, 50, 200, 100};
    // The rectangle is in fractions of the viewport: x = 100 + 0.25 * 200 = 150, y = 50 + 0.5 *
    // 100 = 100, width 0.5 * 200 = 100 and height 0.25 * 100 = 25.
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), viewport, false, gfx);
    RectInt rect = gfx.GetScissorRect();
    EXPECT_EQ(rect.x, 150);
    EXPECT_EQ(rect.y, 100);
    EXPECT_EQ(rect.width, 100);
    EXPECT_EQ(rect.height, 25);
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), viewport, true, gfx);
    // With the flag set, x is just 0.25 * 200 = 50: the viewport's own offset of 100 is not added.
    EXPECT_EQ(gfx.GetScissorRect().x, 50);
    SetScissorEnabled(false, rect, gfx);
    EXPECT_FALSE(gfx.IsScissorEnabled());
    SetScissorEnabled(true, rect, gfx);
    EXPECT_TRUE(gfx.IsScissorEnabled());
}

TEST_F(ForwardLightSelectionTest, VertexLitConstantsInViewSpace)
{
    ScopedShaderTestDevice device;
    AddRecord(kLightSpot, kLightRenderModeAuto, Vector3f(0, 0, 2));
    AddRecord(kLightPoint, kLightRenderModeAuto, Vector3f(1, 2, 3)).fade = 0.5f;
    const std::vector<LightCandidate> candidates = Candidates({2, 1});
    // The list goes into the same kind of byte buffer, and its offset is returned. It begins with
    // a 64-bit count, which is copied out so that the read does not depend on alignment.
    const size_t offset = AppendVertexLitLightList(buffer, active, 2, candidates.data());
    int64_t count = 0;
    std::memcpy(&count, buffer.data() + offset, sizeof(count));
    ASSERT_EQ(count, 2);
    const ActiveLight* lights[2] = {R(0), R(1)};
    ShaderKeywordSet keywords;
    // The set starts with a keyword already on, and after the call SPOT has to be the only one
    // left.
    keywords.Enable(1);
    SetupVertexLitLights(2, lights, keywords);
    EXPECT_EQ(ShaderKeywordSet::ToString(keywords), "SPOT");
    const Vector4f params = GetBuiltinVectorValue("nuvra_VertexLightParams");
    EXPECT_EQ(params.x, 2.0f);
    EXPECT_EQ(params.z, 1.0f);
    // A local light's position is a point in view space.
    EXPECT_EQ(GetBuiltinVectorValue("nuvra_LightPosition1").w, 1.0f);
    EXPECT_EQ(GetBuiltinVectorValue("nuvra_LightColor1").x, 0.5f) << "scaled by the record's fade";
    EXPECT_EQ(GetBuiltinVectorValue("nuvra_LightColor1").w, 1.0f);
    // A spot light: cos(15°), 1 / (cos(7.5°) - cos(15°)), 25 / range², range².
    const Vector4f spot = GetBuiltinVectorValue("nuvra_LightAtten0");
    EXPECT_NEAR(spot.x, std::cos(15.0f * 3.14159265f / 180), 1e-6f);
    // The two cosines differ by only about 0.026, so the reciprocal, near 39, magnifies tiny float
    // errors and needs this wider tolerance.
    EXPECT_NEAR(spot.y, 1.0f / (std::cos(7.5f * 3.14159265f / 180) - std::cos(15.0f * 3.14159265f / 180)), 1e-2f);
    EXPECT_FLOAT_EQ(spot.z, 0.25f);
    EXPECT_FLOAT_EQ(spot.w, 100.0f);
    const Vector4f point = GetBuiltinVectorValue("nuvra_LightAtten1");
    // No cosine is below -1, so with this limit no direction falls outside the cone of a point
    // light.
    EXPECT_EQ(point.x, -1.0f);
    EXPECT_EQ(point.y, 1.0f);
    // Unused slots: no light.
    const Vector4f unused = GetBuiltinVectorValue("nuvra_LightPosition2");
    // An unused slot holds a direction along z with w = 0, and its black colour keeps it from
    // adding any light. Slot 7 is the last of the eight, so the clearing has to reach the end.
    EXPECT_EQ(unused.z, 1.0f);
    EXPECT_EQ(unused.w, 0.0f);
    EXPECT_EQ(GetBuiltinVectorValue("nuvra_LightColor7").x, 0.0f);
}
