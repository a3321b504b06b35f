/*
 * These tests run the blending of terrain layers into base maps and the building of per-pass splat
 * materials, then check exact pixel bytes and material properties. A test fills the scene's
 * terrain data with solid-colour layers and constant weight maps, asks the splat database to
 * rebuild, and reads the result back. Solid inputs make the whole output one colour, so the
 * expected bytes can be worked out by hand. The material tests pass the same data by instance ID
 * and look at the passes that come out. Log messages count as part of the behaviour, so a capture
 * has to exist before the call that reports.
 */
#include "tests/engine/modules/terrain/TerrainTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/SplatMaterials.h"

#include <gtest/gtest.h>

#include <algorithm>

using Nuvra::SplatDatabase;
using Nuvra::SplatMaterials;
using Nuvra::TerrainData;
using Nuvra::Texture2D;
using Nuvra::Tools::AddAlphaMap;
using Nuvra::Tools::AddSplatLayer;
using Nuvra::Tools::CreateTestTexture;

namespace
{
// Reads mip 0 into a buffer sized from the texture's data size. A failed read marks the test as
// failed but does not stop it, so the vector is returned either way.
std::vector<ColorRGBA32> Pixels(Texture2D* texture)
{
    std::vector<ColorRGBA32> pixels(size_t(texture->GetDataWidth()) * texture->GetDataHeight());
    EXPECT_TRUE(texture->GetPixels32(0, pixels.data(), int(pixels.size())));
    return pixels;
}

// The comparison is exact on all four channels, with no tolerance, so a rounding change in the
// blend shows up. An empty vector also compares equal.
bool AllEqual(const std::vector<ColorRGBA32>& pixels, const ColorRGBA32& c)
{
    return std::all_of(pixels.begin(), pixels.end(),
                       [&](const ColorRGBA32& p) { return p.r == c.r && p.g == c.g && p.b == c.b && p.a == c.a; });
}

// Counts messages whose whole text matches and whose mode shares at least one bit with the given
// mask, so a message carrying further mode bits still counts.
int CountMessages(const LogCapture& log, const std::string& text, int mode)
{
    int count = 0;
    for (const CapturedMessage& m : log.Messages())
        count += m.text == text && (m.mode & mode) != 0;
    return count;
}

struct SplatScene : TerrainTestScene
{
    TerrainData* data = Data(0);
    // Bound through data, which must stay declared above it: members are initialised in
    // declaration order.
    SplatDatabase& splats = data->GetSplatDatabase();
    Texture2D* Solid(const ColorRGBA32& c) { return Keep(CreateTestTexture(4, 4, c)); }
    // Appends one more alpha map to the terrain data, with the same four weights in every texel.
    // The first call makes map 0 for layers 0 to 3, the second map 1 for layers 4 to 7, with r, g,
    // b and a as the weights in that order.
    Texture2D* Weights(int size, const ColorRGBA32& w)
    {
        return Keep(AddAlphaMap(*data, size, [w](int, int) { return w; }));
    }
};

// With no layer to blend, the base map still has to exist at its default size and in a neutral
// colour, and the rebuild has to leave the database no longer dirty.
TEST(SplatDatabaseTest, WithoutLayersTheBaseMapIsWhiteAndTheSpecularMapBlack)
{
    SplatScene scene;
    scene.splats.RecalculateBasemap(false);
    Texture2D* basemap = scene.splats.GetBasemap();
    ASSERT_NE(basemap, nullptr);
    EXPECT_EQ(basemap->GetDataWidth(), 512);
    EXPECT_TRUE(AllEqual(Pixels(basemap), ColorRGBA32(255, 255, 255, 255)));
    Texture2D* metallic = scene.splats.GetSpecularMetallicBasemap();
    ASSERT_NE(metallic, nullptr);
    // The first 512 is the default alpha map resolution; the second is the base map's, of which
    // the metallic map takes a quarter. The smaller of the two is the width, here 128.
    EXPECT_EQ(metallic->GetDataWidth(), 128) << "min(512, 512 / 4)";
    EXPECT_TRUE(AllEqual(Pixels(metallic), ColorRGBA32(0, 0, 0, 0)));
    EXPECT_FALSE(scene.splats.IsDirty());
    // The base maps come from the database and are not handed to Keep, so the cleanup follows the
    // last use of them.
    scene.splats.Cleanup();
}

// The blend multiplies by the weight and shifts right by 8 instead of dividing by 255. Weights of
// 192 and 64 on opaque layers therefore add up to an alpha of 191 + 63 = 254, not 255.
TEST(SplatDatabaseTest, LayersBlendByTheirWeightsAndAMissingTextureBlendsAsWhite)
{
    SplatScene scene;
    scene.splats.m_BaseMapResolution = 64;
    AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(255, 0, 0, 255)), 4);
    AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(0, 0, 255, 255)), 4);
    scene.Weights(32, ColorRGBA32(192, 64, 0, 0));
    // Layer 1 alone gets a metallic value, so the grey in the metallic map can be traced to its
    // weight: 255 * 64 >> 8 = 63.
    scene.splats.m_Splats[1].specularMetallic = Vector4f(0, 0, 0, 1);
    scene.splats.RecalculateBasemap(false);
    std::vector<ColorRGBA32> pixels = Pixels(scene.splats.GetBasemap());
    // (255 * 192) >> 8 red, (255 * 64) >> 8 blue, their alphas summed.
    EXPECT_TRUE(AllEqual(pixels, ColorRGBA32(191, 0, 63, 254))) << int(pixels[0].r) << " " << int(pixels[0].b);
    // Metallic (w) as grey: layer 1's 1.0 at weight 64.
    Texture2D* metallic = scene.splats.GetSpecularMetallicBasemap();
    EXPECT_EQ(metallic->GetDataWidth(), 16) << "min(32, 64 / 4)";
    EXPECT_TRUE(AllEqual(Pixels(metallic), ColorRGBA32(63, 63, 63, 254)));

    // Created after the first rebuild, so the count below covers the rebuild with the missing
    // texture.
    LogCapture log;
    // An ID of 0 refers to no texture, while the layer itself and its weight stay in place.
    scene.splats.m_Splats[0].texture = 0;
    scene.splats.RecalculateBasemap(false);
    EXPECT_EQ(CountMessages(log, "TerrainData is missing splat texture 0.", kLogError), 1);
    pixels = Pixels(scene.splats.GetBasemap());
    // White at weight 192 gives 191 in every channel, and the blue layer adds 63 to blue and
    // alpha: 191 + 63 = 254.
    EXPECT_TRUE(AllEqual(pixels, ColorRGBA32(191, 191, 254, 254)));
    scene.splats.Cleanup();
}

// Blends white over black at about half weight, first in gamma and then in linear space. The two
// results, 127 and 180, are far enough apart to show which path ran.
TEST(SplatDatabaseTest, AColourSpaceChangeRebuildsAndALinearProjectBlendsInLinearLight)
{
    SplatScene scene;
    scene.splats.m_BaseMapResolution = 16;
    Texture2D* white = scene.Solid(ColorRGBA32(255, 255, 255, 255));
    white->SetColorSpaceNoApply(1);
    AddSplatLayer(*scene.data, white, 4);
    AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(0, 0, 0, 255)), 4);
    // The two weights add up to 255. Black adds nothing to red, so the value read back depends on
    // white's 128 alone.
    scene.Weights(8, ColorRGBA32(128, 127, 0, 0));
    // Static, so that the lambda below can read it without a capture and see later assignments.
    static int space = kGammaColorSpace;
    SetActiveColorSpaceQuery([] { return space; });
    // The static's initialiser runs once per process. A repeated run would start with the linear
    // value left by the run before, so the value is set again here.
    space = kGammaColorSpace;
    scene.splats.RecalculateBasemap(false);
    // (255 * 128) >> 8 = 127, the fraction being cut off.
    EXPECT_EQ(Pixels(scene.splats.GetBasemap())[0].r, 127) << "gamma: the integer blend";
    space = kLinearColorSpace;
    // The project changed its colour space: the next request rebuilds, blending in linear light.
    EXPECT_EQ(Pixels(scene.splats.GetBasemap())[0].r, 180) << "trunc(sqrt(128 / 255) * 255)";
    // Takes the query out again, so that tests running later do not see the linear setting of this
    // one.
    SetActiveColorSpaceQuery(nullptr);
    scene.splats.Cleanup();
}

// The load happens in two steps. The threaded step may build the maps, but the getters must return
// null until the main step has run.
TEST(SplatDatabaseTest, ALoadingThreadBuildIsHandedOutOnlyAfterThePostLoadStep)
{
    SplatScene scene;
    scene.splats.m_BaseMapResolution = 16;
    AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(90, 90, 90, 255)), 4);
    scene.Weights(8, ColorRGBA32(255, 0, 0, 0));
    // The order of the two calls is what is tested: between them both getters are asked and must
    // give null.
    scene.splats.AwakeFromLoadThreaded();
    EXPECT_EQ(scene.splats.GetBasemap(), nullptr) << "made without an instance ID";
    EXPECT_EQ(scene.splats.GetSpecularMetallicBasemap(), nullptr);
    scene.splats.AwakeFromLoad();
    Texture2D* basemap = scene.splats.GetBasemap();
    // Stops the test here on null, since the pixel read below dereferences the texture.
    ASSERT_NE(basemap, nullptr);
    // Even a full weight of 255 darkens by a step: 90 * 255 = 22950, and shifted right by 8 that
    // is 89.
    EXPECT_EQ(Pixels(basemap)[0].r, 89) << "(90 * 255) >> 8";
    EXPECT_NE(scene.splats.GetSpecularMetallicBasemap(), nullptr);
    scene.splats.Cleanup();
}

// Three sizes disagree: the setting says 64, map 0 is 16 wide and map 1 is 32 wide. The first map
// corrects the setting with a warning, and the second is then measured against the first and
// rejected with errors.
TEST(SplatDatabaseTest, AlphaMapsOfTheWrongSizeAreReportedAndWeighNothing)
{
    SplatScene scene;
    scene.splats.m_BaseMapResolution = 32;
    // Five layers need two alpha maps, as one map carries the weights of four.
    for (int i = 0; i < 5; ++i)
        AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(0, 255, 0, 255)), 4);
    // Map 0 weighs nothing and map 1 weighs fully. Layer 4 would read 255 if the rejected map were
    // used, so the zeros checked at the end prove that it was left out.
    scene.Weights(16, ColorRGBA32(0, 0, 0, 0));
    scene.Weights(32, ColorRGBA32(255, 255, 255, 255));
    // Set after both maps are added, so that it matches neither of them.
    scene.splats.m_AlphamapResolution = 64;
    LogCapture log;
    std::vector<uint8_t> weights;
    scene.splats.GetSplatMaps(weights, false);
    EXPECT_EQ(CountMessages(log,
                            "splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: please "
                            "resave the terrain asset.",
                            kLogWarningWithFileLine),
              1);
    EXPECT_EQ(scene.splats.m_AlphamapResolution, 16) << "the first map's width wins";
    EXPECT_EQ(CountMessages(log, "splatdatabase alphamap 1 texture size doesn't match to other alphamap textures.",
                            kLogError),
              1);
    EXPECT_EQ(CountMessages(log, "splatdatabase alphamap 1 is invalid", kLogError), 1);
    // One byte per layer and texel at the corrected resolution: 5 * 16 * 16 = 1280. This has to be
    // fatal, because the check for zeros below would pass on an empty vector.
    ASSERT_EQ(weights.size(), 5u * 16 * 16);
    EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](uint8_t w) { return w == 0; }));
}

// Starts with layers but no alpha maps. Creating them must give full weight to layer 0 and none to
// the others, so that every texel has a total weight of 255.
TEST(SplatDatabaseTest, MissingAlphaMapsAreMadeCoveringTheTerrainWithTheFirstLayer)
{
    SplatScene scene;
    scene.splats.m_AlphamapResolution = 8;
    for (int i = 0; i < 5; ++i)
        AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(10, 20, 30, 255)), 4);
    scene.splats.CreateMissingAlphamaps();
    // Five layers at four per map round up to two maps.
    ASSERT_EQ(scene.splats.GetAlphaTextureCount(), 2);
    Texture2D* first = scene.Keep(scene.splats.GetAlphaTexture(0));
    Texture2D* second = scene.Keep(scene.splats.GetAlphaTexture(1));
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "SplatAlpha 2");
    // Red is the weight of layer 0, so 255 there covers the whole terrain with the first layer.
    EXPECT_TRUE(AllEqual(Pixels(first), ColorRGBA32(255, 0, 0, 0)));
    EXPECT_TRUE(AllEqual(Pixels(second), ColorRGBA32(0, 0, 0, 0)));
    // New weights make an earlier base map stale, so the database has to ask for a rebuild.
    EXPECT_TRUE(scene.splats.IsDirty());
}

// Six layers over two alpha maps give two passes. Pass p takes layers 4 * p to 4 * p + 3, so pass
// 1 holds layers 4 and 5 and has two empty slots, which must be cleared and not left unset.
TEST(SplatMaterialsTest, OnePassMaterialPerAlphaMapFilledFromItsFourLayers)
{
    SplatScene scene;
    std::vector<Texture2D*> layers;
    for (int i = 0; i < 6; ++i)
    {
        layers.push_back(scene.Solid(ColorRGBA32(uint8_t(40 * i), 0, 0, 255)));
        AddSplatLayer(*scene.data, layers.back(), 4);
        // The first three components are the specular colour and the fourth is the metallic value;
        // the materials receive them as separate properties.
        scene.splats.m_Splats.back().specularMetallic = Vector4f(0.5f, 0.25f, 0.125f, 0.75f);
    }
    Texture2D* normal = scene.Solid(ColorRGBA32(128, 128, 255, 255));
    // Layer 1 belongs to pass 0, so the normal map keyword has to appear on that pass and not on
    // pass 1.
    scene.splats.m_Splats[1].normalMap = normal->GetInstanceID();
    Texture2D* control0 = scene.Weights(16, ColorRGBA32(255, 0, 0, 0));
    Texture2D* control1 = scene.Weights(16, ColorRGBA32(0, 0, 0, 0));
    scene.splats.RecalculateBasemap(false);

    SplatMaterials materials(scene.data->GetInstanceID(), 0, Nuvra::TerrainShaderNames(0), ColorRGBA32(127, 127, 127, 255),
                             0.078125f);
    std::vector<Nuvra::Material*> passes;
    materials.GetSplatMaterials(passes);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_STREQ(passes[0]->GetShader()->GetName(), "Nature/Terrain/Standard");
    EXPECT_STREQ(passes[1]->GetShader()->GetName(), "Hidden/TerrainEngine/Splatmap/Standard-AddPass");
    // Each slot draws after the one before: its shader's queue plus its slot.
    EXPECT_EQ(passes[0]->GetCustomRenderQueue(), 1900);
    EXPECT_EQ(passes[1]->GetCustomRenderQueue(), 1901 + 1);

    auto id = [](const char* name) { return ShaderPropertyName::NameToID(name); };
    EXPECT_EQ(passes[0]->GetTexture(id("_Control")), control0);
    EXPECT_EQ(passes[1]->GetTexture(id("_Control")), control1);
    EXPECT_EQ(passes[0]->GetTexture(id("_Splat3")), layers[3]);
    // Layer 4 is slot 0 of pass 1: 1 * 4 + 0.
    EXPECT_EQ(passes[1]->GetTexture(id("_Splat0")), layers[4]);
    EXPECT_EQ(passes[1]->GetTexture(id("_Splat1")), layers[5]);
    EXPECT_EQ(passes[1]->GetTexture(id("_Splat2")), nullptr);
    EXPECT_EQ(passes[1]->GetTexture(id("_Splat3")), nullptr);
    EXPECT_EQ(passes[1]->GetColor(id("_Specular2")), ColorRGBAf(0, 0, 0, 0));
    // The colour's alpha is 0, not 0.75: the fourth component goes to the metallic property
    // instead.
    EXPECT_EQ(passes[1]->GetColor(id("_Specular1")), ColorRGBAf(0.5f, 0.25f, 0.125f, 0));
    EXPECT_EQ(passes[0]->GetFloat(id("_Metallic2")), 0.75f);
    EXPECT_EQ(passes[0]->GetFloat(id("_Smoothness0")), 1.0f) << "a texture with alpha is its own smoothness";
    // The tiling: terrain size 16 over tiles of 4.
    EXPECT_EQ(passes[0]->GetSavedProperties().GetOrAddTexEnv(id("_Splat0")).m_Scale.x, 4.0f);

    const int normalKeyword = ShaderKeywords::Create("_TERRAIN_NORMAL_MAP");
    EXPECT_TRUE(passes[0]->GetShaderKeywordSet().IsEnabled(normalKeyword));
    EXPECT_FALSE(passes[1]->GetShaderKeywordSet().IsEnabled(normalKeyword));
    // Removing the one normal map must also switch the keyword off on a material that already has
    // it, not just leave it out of new ones.
    scene.splats.m_Splats[1].normalMap = 0;
    materials.Update();
    EXPECT_FALSE(passes[0]->GetShaderKeywordSet().IsEnabled(normalKeyword));

    // The standard shaders read metallic: the base-map material gets the specular-metallic map.
    EXPECT_TRUE(scene.splats.m_MaterialRequiresMetallic);
    Nuvra::Material* basemap = materials.GetBasemapMaterial();
    ASSERT_NE(basemap, nullptr);
    EXPECT_STREQ(basemap->GetShader()->GetName(), "Diffuse");
    EXPECT_EQ(basemap->GetTexture(id("_MainTex")), scene.splats.GetBasemap());
    // Compared by instance ID through the saved properties, where the entry is kept by name.
    EXPECT_EQ(basemap->GetSavedProperties().GetOrAddTexEnv(id("_MetallicTex")).m_Texture,
              scene.splats.GetSpecularMetallicBasemap()->GetInstanceID());

    // One alpha map left: the second pass material goes.
    const int32_t second = passes[1]->GetInstanceID();
    // Drops map 1 from the list while all six layers stay, so the number of passes follows the
    // alpha maps here.
    scene.splats.m_AlphaTextures.resize(1);
    materials.Update();
    // The vector still holds the pointer to the destroyed second pass, so it is emptied before
    // being filled again.
    passes.clear();
    materials.GetSplatMaterials(passes);
    EXPECT_EQ(passes.size(), 1u);
    EXPECT_EQ(Nuvra::Object::IDToPointer(second), nullptr);
    scene.splats.Cleanup();
}

// The first pass is a copy of the template. Changes made to the copy serve as markers: they
// survive an update as long as the template is untouched and are overwritten once it changes.
TEST(SplatMaterialsTest, ATemplateIsCopiedOnlyWhenItChanges)
{
    SplatScene scene;
    AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(9, 9, 9, 255)), 4);
    scene.Weights(8, ColorRGBA32(255, 0, 0, 0));
    scene.splats.RecalculateBasemap(false);
    ScriptMapper* mapper = GetScriptMapper();
    ASSERT_NE(mapper, nullptr);
    Shader* diffuse = mapper->FindShader("Diffuse");
    ASSERT_NE(diffuse, nullptr);
    Nuvra::Material* templateMaterial = scene.Keep(Nuvra::Material::CreateMaterial(diffuse, 0));
    const int32_t color = ShaderPropertyName::NameToID("_Color");
    templateMaterial->SetColor(color, ColorRGBAf(1, 0, 0, 1));

    SplatMaterials materials(scene.data->GetInstanceID(), templateMaterial->GetInstanceID(),
                             Nuvra::TerrainShaderNames(3), ColorRGBA32(127, 127, 127, 255), 0.078125f);
    std::vector<Nuvra::Material*> passes;
    materials.GetSplatMaterials(passes);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0]->GetShader(), diffuse) << "the template's shader draws the first pass";
    EXPECT_EQ(passes[0]->GetColor(color), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(passes[0]->GetTexture(ShaderPropertyName::NameToID("_MainTex")), scene.splats.GetBasemap())
        << "no \"SplatCount\" tag: only the base map";

    // Green differs from the template's red, so a needless second copy would turn it back to red.
    passes[0]->SetColor(color, ColorRGBAf(0, 1, 0, 1));
    materials.Update();
    EXPECT_EQ(passes[0]->GetColor(color), ColorRGBAf(0, 1, 0, 1)) << "an unchanged template is not copied again";
    // This changes the template itself, so the next update has to copy it and replace the green
    // marker with blue.
    templateMaterial->SetColor(color, ColorRGBAf(0, 0, 1, 1));
    materials.Update();
    EXPECT_EQ(passes[0]->GetColor(color), ColorRGBAf(0, 0, 1, 1));
    scene.splats.Cleanup();
}

// One layer and four layers both fit in a single alpha map, and missing terrain data must still
// leave one material to draw with.
TEST(SplatMaterialsTest, FewLayersOrNoDataLeaveOnePassMaterial)
{
    SplatScene scene;
    for (int layers : {1, 4})
    {
        // Both rounds share one scene, so the layers and alpha maps of the first are removed
        // before the second adds its own.
        scene.splats.m_Splats.clear();
        scene.splats.m_AlphaTextures.clear();
        for (int i = 0; i < layers; ++i)
            AddSplatLayer(*scene.data, scene.Solid(ColorRGBA32(9, 9, 9, 255)), 4);
        scene.Weights(8, ColorRGBA32(255, 0, 0, 0));
        SplatMaterials materials(scene.data->GetInstanceID(), 0, Nuvra::TerrainShaderNames(1),
                                 ColorRGBA32(127, 127, 127, 255), 0.078125f);
        std::vector<Nuvra::Material*> passes;
        materials.GetSplatMaterials(passes);
        ASSERT_EQ(passes.size(), 1u) << layers;
        EXPECT_STREQ(passes[0]->GetShader()->GetName(), "Nature/Terrain/Diffuse");
        EXPECT_FALSE(scene.splats.m_MaterialRequiresMetallic) << "the diffuse shaders read no metallic";
        // Slot 1 is filled with four layers and stays null with one.
        EXPECT_EQ(passes[0]->GetTexture(ShaderPropertyName::NameToID("_Splat1")) != nullptr, layers > 1);
    }
    // A data ID of 0 finds no terrain data: there is one pass, but no base map to make a base-map
    // material from.
    SplatMaterials orphan(0, 0, Nuvra::TerrainShaderNames(0), ColorRGBA32(127, 127, 127, 255), 0.078125f);
    std::vector<Nuvra::Material*> passes;
    orphan.GetSplatMaterials(passes);
    EXPECT_EQ(passes.size(), 1u);
    EXPECT_EQ(orphan.GetBasemapMaterial(), nullptr);
    scene.splats.Cleanup();
}
} // namespace
