// Materials: keywords kept sorted, per-renderer instances, property values across colour spaces,
// the saved maps against the cached sheet, shader changes and queues, tags, the content hash,
// pass set-up with the global keywords, copies, and the stored layout.
#include "engine/gfx/materials/Material.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"
#include "engine/serialize/TypeTreeNodeRef.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Nuvra::Material;

namespace
{
int32_t NameID(const char* name)
{
    return ShaderPropertyName::NameToID(name);
}

// Between them the four properties cover a colour, a float marked [Gamma], an unmarked range and a
// texture. The defaults matter to the tests: 0.5 for _Glossiness is read back from a material
// whose own values had been cleared, and the [Gamma] mark is what makes _Exposure convert in
// linear space.
const char* const kProperties = "Properties {\n"
                                "  _Color (\"Colour\", Color) = (1, 1, 1, 1)\n"
                                "  [Gamma] _Exposure (\"Exposure\", Float) = 1\n"
                                "  _Glossiness (\"Gloss\", Range(0, 1)) = 0.5\n"
                                "  _MainTex (\"Base\", 2D) = \"white\" {}\n"
                                "}\n";

// Each test gets a new two-pass shader in `lit`. Objects made by a test go through Keep, which
// hands its argument back so that creation and use fit on one line.
class MaterialTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        SetIsWorldPlaying(true);
        // The numbers tests expect come from this text: two passes give a pass count of 2, the
        // Transparent queue gives 3000, and the RenderType tag is the shader's answer when a
        // material has no override.
        lit = MakeShader(ShaderAssetTest::ShaderText(
            "Test/Lit", std::string(kProperties) + "SubShader { Tags { \"Queue\" = \"Transparent\" \"RenderType\" = "
                                                   "\"Opaque\" } " +
                            ShaderAssetTest::PassText() + " " + ShaderAssetTest::PassText() + " }"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // shader that has already fallen back.
        ASSERT_TRUE(lit->IsSupported());
    }
    void TearDown() override
    {
        // One test switches play mode off and does not switch it back, so the flag is restored
        // here for whatever runs next.
        SetIsWorldPlaying(true);
        ShaderAssetFixture::TearDown();
    }
    Material* Make(Shader* shader) { return Keep(Material::CreateMaterial(shader, 0)); }
    // Reads the number held in the cached sheet, without the conversion that GetFloat applies on
    // the way out. The property must exist in the sheet, since the lookup result is used directly.
    float SheetFloat(Material& material, const char* name)
    {
        const Marliq::PropertySheet* sheet = material.GetProperties();
        return *sheet->GetValueFloats(sheet->FindFloat(NameID(name)));
    }
    // Like SheetFloat, but returns a pointer to the components, with alpha at index 3. The tests
    // fetch it anew after a write or a rebuild rather than holding on to it.
    const float* SheetVector(Material& material, const char* name)
    {
        const Marliq::PropertySheet* sheet = material.GetProperties();
        return sheet->GetValueFloats(sheet->FindVector(NameID(name)));
    }

    Shader* lit = nullptr;
};
} // namespace

TEST_F(MaterialTest, KeywordChangesRewriteTheTextSorted)
{
    Material* material = Make(lit);
    material->SetShaderKeywords("FOG_EXP");
    material->EnableKeyword("SPOT");
    EXPECT_EQ(material->GetShaderKeywordString(), "FOG_EXP SPOT");
    // The new keyword was enabled last but sorts first, which shows that the text is rebuilt in
    // order and not merely appended to.
    material->EnableKeyword("DIRECTIONAL");
    EXPECT_EQ(material->GetShaderKeywordString(), "DIRECTIONAL FOG_EXP SPOT");
    material->DisableKeyword("FOG_EXP");
    // Disabling a keyword that is not in the set must change nothing.
    material->DisableKeyword("NOT_SET");
    EXPECT_EQ(material->GetShaderKeywordString(), "DIRECTIONAL SPOT");
    std::vector<std::string> names;
    material->GetShaderKeywords(names);
    EXPECT_EQ(names, (std::vector<std::string>{"DIRECTIONAL", "SPOT"}));

    // Setting the text replaces the whole set, so DIRECTIONAL disappears. The run of three spaces
    // counts as one separator, and the result is sorted again.
    material->SetShaderKeywords("SPOT   FOG_EXP");
    EXPECT_EQ(material->GetShaderKeywordString(), "FOG_EXP SPOT");
    EXPECT_TRUE(material->AreHashesStale());
}

// Patches the stored bytes by hand, because SetShaderKeywords would sort the text and never leave
// an unsorted one with a double space to load.
TEST_F(MaterialTest, ALoadedKeywordTextStaysUntilTheSetChanges)
{
    Material* material = Make(lit);
    material->SetName("Keywords");
    std::vector<uint8_t> bytes = Write(*material);
    // Replace the empty keyword text (after the name and the shader pointer) by "SPOT  FOG_EXP".
    const std::string name = "Keywords";
    // Offset of the keyword text's length: 4 bytes for the name's length, 8 for "Keywords" and 12
    // for the shader pointer, 24 in all. The name's length is a multiple of 4, so no padding
    // follows it; a name of another length could shift the offset.
    const size_t at = 4 + name.size() + 12;
    const std::string text = "SPOT  FOG_EXP";
    std::vector<uint8_t> patched(bytes.begin(), bytes.begin() + long(at));
    for (int k = 0; k < 4; ++k)
        patched.push_back(uint8_t(text.size() >> (8 * k)));
    // The length just written is 13, low byte first, and the characters follow it without a
    // terminator.
    patched.insert(patched.end(), text.begin(), text.end());
    // Strings are padded to a multiple of 4. Here 24 + 4 + 13 gives 41 bytes, so three zeros bring
    // the size to 44 and the next field starts where the reader expects it.
    while (patched.size() % 4 != 0)
        patched.push_back(0);
    // The empty text took up just its four length bytes, so the rest of the original data resumes
    // at offset 28.
    patched.insert(patched.end(), bytes.begin() + long(at + 4), bytes.end());

    Material* loaded = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    Read(*loaded, patched);
    loaded->OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(loaded->GetShaderKeywordString(), "SPOT  FOG_EXP");
    // SPOT is already in the loaded set. As the set does not change, the text keeps its order and
    // its double space.
    loaded->EnableKeyword("SPOT");
    EXPECT_EQ(loaded->GetShaderKeywordString(), "SPOT  FOG_EXP");
    // POINT is new to the set, so the text is now written afresh, sorted and with single spaces.
    loaded->EnableKeyword("POINT");
    EXPECT_EQ(loaded->GetShaderKeywordString(), "FOG_EXP POINT SPOT");
}

TEST_F(MaterialTest, RenderersGetOneInstanceEach)
{
    Material* shared = Make(lit);
    shared->SetName("Shared");
    shared->SetFloat(NameID("_Glossiness"), 0.25f);
    // The second argument is the instance ID of the renderer that asks. It becomes the owner of
    // the new instance, and later calls compare against it.
    Material* first = Keep(Material::GetInstanceForRenderer(shared, -500, 0));
    EXPECT_NE(first, shared);
    EXPECT_STREQ(first->GetName(), "Shared (Instance)");
    EXPECT_EQ(first->GetOwnerRenderer(), -500);
    EXPECT_EQ(first->GetShaderInstanceID(), lit->GetInstanceID());
    EXPECT_FLOAT_EQ(first->GetFloat(NameID("_Glossiness")), 0.25f);
    // The material already belongs to renderer -500, so the same object comes back. Without this
    // check each access would make another copy.
    EXPECT_EQ(Material::GetInstanceForRenderer(first, -500, 0), first);
    // The instance handed in for another renderer is copied again, name and all.
    Material* second = Keep(Material::GetInstanceForRenderer(first, -502, 0));
    EXPECT_STREQ(second->GetName(), "Shared (Instance) (Instance)");
    // Changing an instance leaves the shared material alone.
    first->SetFloat(NameID("_Glossiness"), 0.75f);
    EXPECT_FLOAT_EQ(shared->GetFloat(NameID("_Glossiness")), 0.25f);

    // Outside play mode the instancing is reported unless flag bit 0 says otherwise.
    SetIsWorldPlaying(false);
    {
        // The quiet call has to come before the reporting one: both share this capture, and a
        // message from the second would make the check for silence fail.
        ConsoleCapture console;
        Keep(Material::GetInstanceForRenderer(shared, -504, 1));
        EXPECT_FALSE(console.Contains("Instantiating material due to calling renderer.material during edit mode."));
        Keep(Material::GetInstanceForRenderer(shared, -506, 0));
        EXPECT_TRUE(console.Contains("Instantiating material due to calling renderer.material during edit mode."));
    }
}

TEST_F(MaterialTest, NoMaterialGivesAnInstanceOfTheStandardMaterial)
{
    // The standard material looks for its shader under the name "Standard", so that shader has to
    // be in place before the first call that needs the material.
    Shader* standard = AddShader(ShaderAssetTest::ShaderText("Standard", "SubShader { " +
                                                                             ShaderAssetTest::PassText() + " }"));
    standard->SetName("Standard");
    Material* instance = Keep(Material::GetInstanceForRenderer(nullptr, -600, 0));
    // Fetched after the instance was made from it, and kept so that the fixture cleans it up along
    // with the rest.
    Material* standardMaterial = Keep(Material::GetDefaultMaterial());
    EXPECT_EQ(standardMaterial->GetShader(), standard);
    EXPECT_EQ(standardMaterial->GetHideFlags(), 61u);
    EXPECT_STREQ(instance->GetName(), "Standard (Instance)");
    // A second request returns the same object, so the standard material is shared and not made
    // per call.
    EXPECT_EQ(Material::GetDefaultMaterial(), standardMaterial);
    Material* empty = Keep(Material::GetEmptyMaterial());
    EXPECT_EQ(empty->GetShaderInstanceID(), 0);
    EXPECT_EQ(empty->GetShader(), error);
}

TEST_F(MaterialTest, ColoursAndGammaFloatsAcrossColourSpaces)
{
    // Values go in and come out in gamma space, while the sheet holds linear ones. The test
    // compares three places: the sheet, the getter and the saved maps.
    ShaderAssetTest::g_ColorSpace = kLinearColorSpace;
    Material* material = Make(lit);
    material->SetColor(NameID("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    const float* stored = SheetVector(*material, "_Color");
    // The sRGB curve takes 0.5 to ((0.5 + 0.055) / 1.055) ^ 2.4, about 0.2140. Alpha is coverage
    // and not light, so it stays at 0.5.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(stored[k], 0.2140f, 0.0001f) << k;
    EXPECT_EQ(stored[3], 0.5f);
    const ColorRGBAf back = material->GetColor(NameID("_Color"));
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_NEAR(back.g, 0.5f, 1e-4f);
    EXPECT_EQ(back.a, 0.5f);
    // The saved map keeps the gamma value exactly as given. That is why a sheet can be rebuilt
    // from it without rounding errors adding up.
    EXPECT_EQ(material->GetSavedProperties().m_Colors.at(NameID("_Color")).r, 0.5f);

    // A component write converts alpha too; the whole-colour write does not.
    material->SetColorComponent(NameID("_Color"), 3, 0.5f);
    EXPECT_NEAR(SheetVector(*material, "_Color")[3], 0.2140f, 0.0001f);

    material->SetFloat(NameID("_Exposure"), 1.5f);
    // Floats marked [Gamma] may exceed 1, and above 1 a plain power of 2.2 is expected: 1.5 is
    // stored as about 2.44.
    EXPECT_FLOAT_EQ(SheetFloat(*material, "_Exposure"), std::pow(1.5f, 2.2f));
    // The way back uses the exponent 0.45454547, close to 1 / 2.2, so the result is about 1.5 but
    // need not match it to the last bit.
    EXPECT_FLOAT_EQ(material->GetFloat(NameID("_Exposure")), std::pow(std::pow(1.5f, 2.2f), 0.45454547f));
    material->SetFloat(NameID("_Exposure"), -1.0f);
    // A negative gamma value reads back as zero, not as NaN, which a fractional power of a
    // negative number would give.
    EXPECT_EQ(material->GetFloat(NameID("_Exposure")), 0.0f);
    // Floats that are not gamma are stored as given.
    material->SetFloat(NameID("_Glossiness"), 0.5f);
    EXPECT_EQ(SheetFloat(*material, "_Glossiness"), 0.5f);

    // Saved gamma values reach a rebuilt sheet converted.
    material->SetColor(NameID("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    // Builds the sheet again from the saved maps, which hold 0.5. The conversion must happen
    // during the build as well as in the setters, or the colour would turn brighter after a
    // rebuild.
    material->BuildProperties();
    EXPECT_NEAR(SheetVector(*material, "_Color")[0], 0.2140f, 0.0001f);

    ShaderAssetTest::g_ColorSpace = kGammaColorSpace;
    // A new material is needed because the sheet of the first one was filled with linear values.
    // In gamma space nothing is converted, so the checks can be exact.
    Material* gamma = Make(lit);
    gamma->SetColor(NameID("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(SheetVector(*gamma, "_Color")[0], 0.5f);
    gamma->SetFloat(NameID("_Exposure"), 1.5f);
    EXPECT_EQ(SheetFloat(*gamma, "_Exposure"), 1.5f);
}

TEST_F(MaterialTest, UndeclaredPropertiesLiveInTheSheetUntilItIsRebuilt)
{
    Material* material = Make(lit);
    const int32_t extra = NameID("_NotDeclared");
    // The size is noted first because the shader's own floats are already saved; what matters is
    // that the undeclared one adds no entry.
    const size_t savedFloats = material->GetSavedProperties().m_Floats.size();
    EXPECT_FALSE(material->HasProperty(extra));
    material->SetFloat(extra, 3.0f);
    EXPECT_EQ(material->GetFloat(extra), 3.0f);
    EXPECT_TRUE(material->HasProperty(extra));
    EXPECT_EQ(material->GetSavedProperties().m_Floats.size(), savedFloats);
    // Only saved values enter the content hash.
    const uint32_t hash = material->ComputeContentHash();
    material->SetFloat(extra, 4.0f);
    EXPECT_EQ(material->ComputeContentHash(), hash);
    // A declared property goes to the saved map as well as to the sheet, so this change does reach
    // the hash.
    material->SetFloat(NameID("_Glossiness"), 0.9f);
    EXPECT_NE(material->ComputeContentHash(), hash);
    // Setting the same shader again still rebuilds the sheet. The rebuild draws on the shader and
    // the saved values, neither of which knows the extra float, so it is lost.
    material->SetShader(lit);
    EXPECT_FALSE(material->HasProperty(extra));
    EXPECT_EQ(material->GetFloat(extra), 0.0f);
    // Missing properties read as zero.
    EXPECT_EQ(material->GetColor(NameID("_Missing")).a, 0.0f);
    EXPECT_EQ(material->GetTexture(NameID("_Missing")), nullptr);
}

TEST_F(MaterialTest, ShaderChangesAndQueues)
{
    Material* material = Make(lit);
    // No override is set yet, so the queue comes from the shader's Transparent tag.
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    EXPECT_EQ(material->GetPassCount(), 2);
    material->SetCustomRenderQueue(2450);
    EXPECT_EQ(material->GetRenderQueue(), 2450);
    // Kept to compare addresses: clearing the shader must not rebuild the sheet, or undeclared
    // values would be lost.
    const Marliq::PropertySheet* sheet = material->GetProperties();
    // No shader: everything else stays; the error shader stands in.
    material->SetShader(nullptr);
    EXPECT_EQ(material->GetProperties(), sheet);
    EXPECT_EQ(material->GetRenderQueue(), 2450);
    EXPECT_EQ(material->GetShader(), error);
    EXPECT_EQ(material->GetPassCount(), 1);
    // A shader takes over its queue as the override.
    Shader* plain = MakeShader(ShaderAssetTest::ShaderText("Plain", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    material->SetShader(plain);
    // The shader has no Queue tag and so uses the default of 2000. That number replaces the
    // earlier override of 2450.
    EXPECT_EQ(material->GetCustomRenderQueue(), 2000);
    EXPECT_EQ(material->GetRenderQueue(), 2000);
    // -1 removes the override. The queue reads 2000 as before, but now it comes from the shader.
    material->SetCustomRenderQueue(-1);
    EXPECT_EQ(material->GetRenderQueue(), 2000);
    // A destroyed shader reads as the error shader.
    DestroySingleObject(plain);
    // The material must not hand out a pointer to the destroyed object.
    EXPECT_EQ(material->GetShader(), error);
}

TEST_F(MaterialTest, TagsComeFromTheOverridesThenTheShader)
{
    Material* material = Make(lit);
    material->SetName("Tagged");
    // One override hides a tag the shader has, the other adds a tag it lacks. Both then pass
    // through Write and Read, so the stored tag map is tested too.
    material->SetOwnTag(ShaderTagRegistry::NameToID("RenderType"), ShaderTagRegistry::NameToID("Cutout"));
    material->SetOwnTag(ShaderTagRegistry::NameToID("Custom"), ShaderTagRegistry::NameToID("Yes"));
    Material* loaded = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    Read(*loaded, Write(*material));
    loaded->OnAfterLoad(kLoadModeFromFile);
    EXPECT_EQ(loaded->GetTag("RenderType", false, "none"), "Cutout");
    // Asked for in lower case but set as "Custom": tag names match regardless of case.
    EXPECT_EQ(loaded->GetTag("custom", false, "none"), "Yes");
    EXPECT_EQ(loaded->GetTag("Queue", false, "none"), "Transparent");
    EXPECT_EQ(loaded->GetTag("Missing", false, "none"), "none");
    // Queue belongs to the shader. GetOwnTagID looks at the overrides alone, so it gives -1 where
    // GetTag above finds a value.
    EXPECT_EQ(loaded->GetOwnTagID(ShaderTagRegistry::NameToID("Queue")), -1);
    // Without overrides the shader answers.
    EXPECT_EQ(Make(lit)->GetTag("RenderType", true, "none"), "Opaque");
}

TEST_F(MaterialTest, StoredMaterialsReadBackAndListTheirShadersProperties)
{
    Material* material = Make(lit);
    material->SetName("Stored");
    material->SetShaderKeywords("SPOT");
    material->SetCustomRenderQueue(2100);
    material->SetLightmapFlags(2);
    material->SetFloat(NameID("_Glossiness"), 0.125f);
    material->SetColor(NameID("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    material->SetTextureScale(NameID("_MainTex"), 2.0f, 3.0f);
    Material* loaded = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    Read(*loaded, Write(*material));
    loaded->OnAfterLoad(kLoadModeFromFile);
    EXPECT_STREQ(loaded->GetName(), "Stored");
    EXPECT_EQ(loaded->GetShader(), lit);
    EXPECT_EQ(loaded->GetShaderKeywordString(), "SPOT");
    EXPECT_EQ(loaded->GetCustomRenderQueue(), 2100);
    EXPECT_EQ(loaded->GetLightmapFlags(), 2u);
    EXPECT_EQ(loaded->GetFloat(NameID("_Glossiness")), 0.125f);
    EXPECT_FLOAT_EQ(loaded->GetColor(NameID("_Color")).b, 0.3f);
    EXPECT_EQ(loaded->GetSavedProperties().m_TexEnvs.at(NameID("_MainTex")).m_Scale.y, 3.0f);
    // Equal hashes cover the saved values that are not compared one by one above.
    EXPECT_EQ(loaded->ComputeContentHash(), material->ComputeContentHash());

    // A material written without a sheet still lists every property of its shader.
    Material* bare = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    bare->SetName("Bare");
    bare->GetSavedProperties().m_Floats.clear();
    bare->GetSavedProperties().m_Colors.clear();
    bare->GetSavedProperties().m_TexEnvs.clear();
    // The reading material has no shader, so the entries checked below can only come from the
    // written data.
    bare->SetShader(nullptr);
    Material* written = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    written->SetName("Bare");
    written->SetShader(lit);
    // With the sheet dropped and the saved maps emptied, the shader is the one source of
    // properties left when the material is written.
    written->DropProperties();
    written->GetSavedProperties().m_Floats.clear();
    written->GetSavedProperties().m_Colors.clear();
    written->GetSavedProperties().m_TexEnvs.clear();
    Read(*bare, Write(*written));
    EXPECT_EQ(bare->GetSavedProperties().m_Floats.count(NameID("_Exposure")), 1u);
    // 0.5 is the default from the shader's property block, since the written material had no value
    // of its own.
    EXPECT_EQ(bare->GetSavedProperties().m_Floats.at(NameID("_Glossiness")), 0.5f);
    EXPECT_EQ(bare->GetSavedProperties().m_Colors.count(NameID("_Color")), 1u);
    EXPECT_EQ(bare->GetSavedProperties().m_TexEnvs.count(NameID("_MainTex")), 1u);
}

TEST_F(MaterialTest, SetPassLeavesTheGlobalKeywordsAsItFoundThem)
{
    Material* material = Make(lit);
    material->EnableKeyword("SPOT");
    material->EnableKeyword("FOG_EXP");
    GlobalShaderState& state = GetGlobalShaderState();
    // The starting state is set by hand: SPOT is enabled both globally and in the material,
    // FOG_EXP just in the material, SHADOWS_OFF just globally. If SetPass merely disabled the
    // material's keywords afterwards, the global SPOT would be lost.
    state.GetEnabledKeywords().Clear();
    state.GetEnabledKeywords().Enable(ShaderKeywords::Create("SPOT"));
    state.GetEnabledKeywords().Enable(ShaderKeywords::Create("SHADOWS_OFF"));
    // A copy taken by value, so later changes to the global set do not reach it.
    const ShaderKeywordSet before = state.GetEnabledKeywords();
    const int passes = GetGfxDevice().GetFrameStats().setPassCalls;
    EXPECT_NE(material->SetPass(0, state, 0), nullptr);
    EXPECT_NE(material->SetPass(1, state, 0), nullptr);
    EXPECT_EQ(state.GetEnabledKeywords(), before);
    EXPECT_EQ(GetGfxDevice().GetFrameStats().setPassCalls, passes + 2);
    // Enabling the keywords made the hashes stale; setting up a pass brings them up to date.
    EXPECT_FALSE(material->AreHashesStale());
    // Passes and subshaders that do not exist set nothing up.
    EXPECT_EQ(material->SetPass(2, state, 0), nullptr);
    EXPECT_EQ(material->SetPass(0, state, 5), nullptr);
    EXPECT_EQ(GetGfxDevice().GetFrameStats().setPassCalls, passes + 2);
}

TEST_F(MaterialTest, VariantsThatFailWhileDrawingSwitchTheShaderAtTheNextPendingPass)
{
    // The device makes no GPU program for "none" texts: every variant fails when first chosen.
    Shader* failing = MakeShader(ShaderAssetTest::ShaderText(
        "Failing", "SubShader { Pass { Program \"vp\" { SubProgram { \"none vp\" } } Program \"fp\" { SubProgram "
                   "{ \"none fp\" } } } }"));
    // The shader still counts as supported here, because its variants are not tried until a pass
    // needs them.
    ASSERT_TRUE(failing->IsSupported());
    Material* material = Make(failing);
    material->SetPass(0, GetGlobalShaderState(), 0);
    // The failure is noted but the switch waits for ProcessPendingFallbacks, so the shader does
    // not change in the middle of drawing.
    EXPECT_TRUE(failing->IsSupported());
    Shader::ProcessPendingFallbacks();
    EXPECT_FALSE(failing->IsSupported());
    // The failing shader object stays and now shares the error shader's runtime data, so materials
    // that refer to it need no change.
    EXPECT_EQ(failing->GetRuntimeShader(), error->GetRuntimeShader());
    // From then on the material draws with the error shader's pass.
    EXPECT_EQ(material->GetPassCount(), 1);
    EXPECT_NE(material->SetPass(0, GetGlobalShaderState(), 0), nullptr);
}

TEST_F(MaterialTest, CopiesTakeValuesAndKeywordsButNotTheShader)
{
    Material* source = Make(lit);
    source->SetFloat(NameID("_Glossiness"), 0.3f);
    source->SetShaderKeywords("SPOT");
    source->SetOwnTag(ShaderTagRegistry::NameToID("RenderType"), ShaderTagRegistry::NameToID("Cutout"));
    // This shader declares no properties, so the copied _Glossiness shows that values are taken
    // over even where the target's shader does not know them.
    Shader* plain = MakeShader(ShaderAssetTest::ShaderText("Plain", "SubShader { " + ShaderAssetTest::PassText() + " }"));
    Material* target = Make(plain);
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetShader(), plain);
    EXPECT_FLOAT_EQ(target->GetFloat(NameID("_Glossiness")), 0.3f);
    EXPECT_EQ(target->GetShaderKeywordString(), "SPOT");
    EXPECT_EQ(target->GetTag("RenderType", false, ""), "Cutout");
    // Both values and keywords have changed, so hashes worked out earlier no longer hold.
    EXPECT_TRUE(target->AreHashesStale());

    // In contrast to CopyPropertiesFromMaterial, a full copy also takes the shader.
    Material* copy = Keep(Material::CreateMaterialCopy(*source, 0));
    EXPECT_EQ(copy->GetShader(), lit);
    EXPECT_FLOAT_EQ(copy->GetFloat(NameID("_Glossiness")), 0.3f);
    EXPECT_EQ(copy->GetShaderKeywordString(), "SPOT");
}

TEST_F(MaterialTest, TexturesAreSavedAndDimensionsChecked)
{
    Nuvra::Texture2D* texture = Keep(static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault)));
    Nuvra::Cubemap* cube = Keep(static_cast<Nuvra::Cubemap*>(
        Nuvra::Object::Produce(Nuvra::Cubemap::kClassID, 0, kMemTexture, kCreateObjectDefault)));
    ASSERT_TRUE(texture->Init(4, 4, kTexFormatARGB32, 0, 1, -1, 0));
    Material* material = Make(lit);
    material->SetTexture(NameID("_MainTex"), texture);
    EXPECT_EQ(material->GetTexture(NameID("_MainTex")), texture);
    {
        ConsoleCapture console;
        material->SetTexture(NameID("_MainTex"), cube);
        // The mismatch is reported but not refused: the check after this block finds the cubemap
        // in the property.
        EXPECT_TRUE(console.Contains("Error assigning cubemap texture to 2D texture property '_MainTex': Dimensions "
                                     "must match"));
    }
    EXPECT_EQ(material->GetTexture(NameID("_MainTex")), cube);

    // Without a shader only an existing saved entry changes.
    Material* none = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    none->SetTexture(NameID("_MainTex"), texture);
    EXPECT_EQ(none->GetTexture(NameID("_MainTex")), nullptr);
    // Adds the saved entry by hand. With it in place, the same SetTexture call that had no effect
    // before now sticks, even without a shader.
    none->GetSavedProperties().GetOrAddTexEnv(NameID("_MainTex"));
    none->SetTexture(NameID("_MainTex"), texture);
    EXPECT_EQ(none->GetTexture(NameID("_MainTex")), texture);

    // The shader and saved textures are the material's dependencies.
    std::vector<int32_t> marked;
    // The callback takes its list through a void pointer, so the lambda captures nothing and can
    // be passed as a plain function.
    material->CollectDependencies([](void* list, int32_t id) { static_cast<std::vector<int32_t>*>(list)->push_back(id); },
                                  &marked);
    // The shader comes first, then the texture. The cubemap is listed because it was assigned last
    // and replaced the 2D texture.
    EXPECT_EQ(marked, (std::vector<int32_t>{lit->GetInstanceID(), cube->GetInstanceID()}));
}

namespace
{
// File identifiers for instance IDs: written as (0, id * 10), read back as the ID.
void MaterialToFileIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    // Widened before multiplying, so a large ID cannot overflow. The factor makes the stored
    // number differ from the ID: 7 is stored as 70, and a read that skipped the mapping would be
    // noticed.
    pathID = int64_t(instanceID) * 10;
}
int32_t MaterialFromFileIdentifier(int32_t fileID, int64_t pathID)
{
    // Undoes MaterialToFileIdentifier, so 70 becomes 7 again. An identifier from another file
    // gives 0, meaning no object.
    return fileID == 0 ? int32_t(pathID / 10) : 0;
}

// Swaps in the two mapping functions above for as long as it lives. The destructor puts the old
// hooks back even when a failed ASSERT leaves the test early.
class ScopedMaterialFileIdentifiers
{
public:
    ScopedMaterialFileIdentifiers() : m_Previous(GetPersistentManagerHooks())
    {
        // Starts from the current hooks, so those not replaced here keep working.
        PersistentManagerHooks hooks = m_Previous;
        hooks.instanceIDToSerializedObjectIdentifier = &MaterialToFileIdentifier;
        hooks.serializedObjectIdentifierToInstanceID = &MaterialFromFileIdentifier;
        SetPersistentManagerHooks(&hooks);
    }
    ~ScopedMaterialFileIdentifiers() { SetPersistentManagerHooks(&m_Previous); }

private:
    PersistentManagerHooks m_Previous;
};
} // namespace

TEST_F(MaterialTest, StoredFilesReadBackInEitherByteOrder)
{
    RegisterDefaultConversions();
    ScopedMaterialFileIdentifiers identifiers;
    Material* stored = Make(lit);
    stored->SetName("InFile");
    stored->SetShaderKeywords("SPOT");
    // These values are sums of powers of two and so exact as floats, which lets the checks after
    // loading compare for equality.
    stored->SetFloat(NameID("_Glossiness"), 0.625f);
    stored->SetColor(NameID("_Color"), ColorRGBAf(0.5f, 0.25f, 0.125f, 1.0f));
    stored->SetTextureOffset(NameID("_MainTex"), 0.5f, 0.75f);
    stored->SetOwnTag(ShaderTagRegistry::NameToID("RenderType"), ShaderTagRegistry::NameToID("Cutout"));
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        SerializedFileBuilder builder;
        builder.SetBigEndian(bigEndian);
        // The object is stored under the identifier 1, the one ReadObject asks for below.
        builder.AddObject(1, *stored);
        std::vector<uint8_t> bytes = builder.Build();
        SerializedFile* file = new SerializedFile();
        ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "mainData",
                                       ResourceImageGroup(), 0, 0, -1),
                  0);
        Material* loaded = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
        file->ReadObject(1, 1, false, *loaded);
        // The file is released before OnAfterLoad, so the loaded material has to stand on the data
        // it has already read.
        file->Release();
        loaded->OnAfterLoad(kLoadModeFromFile);
        EXPECT_STREQ(loaded->GetName(), "InFile");
        EXPECT_EQ(loaded->GetShader(), lit);
        EXPECT_EQ(loaded->GetShaderKeywordString(), "SPOT");
        EXPECT_EQ(loaded->GetFloat(NameID("_Glossiness")), 0.625f);
        EXPECT_EQ(loaded->GetColor(NameID("_Color")).g, 0.25f);
        EXPECT_EQ(loaded->GetSavedProperties().m_TexEnvs.at(NameID("_MainTex")).m_Offset.y, 0.75f);
        EXPECT_EQ(loaded->GetTag("RenderType", false, ""), "Cutout");
        EXPECT_EQ(loaded->ComputeContentHash(), stored->ComputeContentHash());
    }
}

TEST_F(MaterialTest, SavedMapsAreWrittenByNameAndTheFirstOfTwoEqualNamesWins)
{
    // "_Zq" is numbered first, so by id it comes first; by name text it is written last.
    const int32_t later = NameID("_Zq");
    const int32_t earlier = NameID("_Aq");
    // Guards the premise of the test. If the IDs were in the same order as the names, writing by
    // ID and writing by name would give the same bytes and the check would prove nothing.
    ASSERT_LT(later, earlier);
    // With no shader to add properties when writing, the file holds just the two floats added
    // here, which the size check at the end relies on.
    Material* material = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    material->GetSavedProperties().GetOrAddFloat(later) = 1.0f;
    material->GetSavedProperties().GetOrAddFloat(earlier) = 2.0f;
    std::vector<uint8_t> bytes = Write(*material);
    const std::string a = "_Aq";
    // As long as "_Aq", so one name can later be written over the other without disturbing lengths
    // or padding.
    const std::string z = "_Zq";
    const auto at = std::search(bytes.begin(), bytes.end(), a.begin(), a.end());
    const auto zt = std::search(bytes.begin(), bytes.end(), z.begin(), z.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_NE(zt, bytes.end());
    EXPECT_LT(at, zt);
    // Both entries named "_Aq": the first read stays.
    std::copy(a.begin(), a.end(), zt);
    Material* loaded = Keep(Material::CreateFromCode(kLoadModeCreatedAtRunTime, kMemShader));
    Read(*loaded, bytes);
    EXPECT_EQ(loaded->GetSavedProperties().m_Floats.size(), 1u);
    // "_Aq" was written first with 2, so 2 is read first. The renamed entry with 1 finds the name
    // taken and is dropped.
    EXPECT_EQ(loaded->GetSavedProperties().m_Floats.at(earlier), 2.0f);
}

TEST_F(MaterialTest, TypeTreeNamesTheStoredFieldsWithTheirVersionsAndFlags)
{
    Material* material = Make(lit);
    TypeTree tree;
    TypeTreeBuildTransfer::BuildObjectTypeTree(*material, tree, 0);
    EXPECT_EQ(tree.Root().Version(), 6);
    EXPECT_STREQ(tree.Root().Type(), "Material");
    struct Expected
    {
        const char* name;
        const char* type;
        int32_t version; // 0: not checked
        uint32_t flags;  // checked without the alignment bits
    };
    // Listed in the order in which the fields appear in the tree, parents before their children.
    // Names such as "second" occur more than once, so position and type together decide which node
    // is meant.
    const Expected wanted[] = {
        {"m_Shader", "PPtr<Shader>", 0, 0},         {"m_ShaderKeywords", "string", 0, 0},
        {"m_LightmapFlags", "unsigned int", 0, 0},  {"m_CustomRenderQueue", "int", 0, 0},
        {"stringTagMap", "map", 0, 0},              {"m_SavedProperties", "NuvraPropertySheet", 2, 0},
        {"m_TexEnvs", "map", 0, 0},                 {"first", "FastPropertyName", 0, 0},
        {"second", "NuvraTexEnv", 0, 0},            {"m_Texture", "PPtr<Texture>", 0, 0},
        {"m_Scale", "Vector2f", 0, 0x200000},       {"m_Floats", "map", 0, 0},
        {"m_Colors", "map", 0, 0},                  {"second", "ColorRGBA", 0, 0x200000},
    };
    // Alignment bits are masked out of the comparison, so the table lists just the remaining
    // flags.
    const uint32_t alignment = kTypeTreeAlignBytesFlag | kTypeTreeAnyChildUsesAlignBytesFlag;
    // Node 0 is the root, already checked above.
    int32_t from = 1;
    for (const Expected& want : wanted)
    {
        SCOPED_TRACE(want.name);
        int32_t found = -1;
        for (int32_t k = from; k < tree.GetNodeCount() && found < 0; ++k)
        {
            const TypeTreeNodeRef node(&tree, k);
            if (std::string(node.Name()) == want.name && std::string(node.Type()) == want.type)
                found = k;
        }
        // Fatal, because the node is read by this index next and -1 would not name one.
        ASSERT_GE(found, 0);
        const TypeTreeNodeRef node(&tree, found);
        if (want.version != 0)
        {
            EXPECT_EQ(node.Version(), want.version);
        }
        EXPECT_EQ(node.MetaFlags() & ~alignment, want.flags);
        // The search goes on behind the match, so a field that is stored too early fails even
        // though it exists. Nodes the table does not list are passed over.
        from = found + 1;
    }
}
