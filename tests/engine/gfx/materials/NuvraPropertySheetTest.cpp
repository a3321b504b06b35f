/*
 * Checks how saved material values, kept in three maps keyed by property ID, travel to and from a
 * runtime property sheet. AssignTo pushes them into a sheet, which takes only names it already
 * declares in the same kind. AddMissingShaderProperties and AddMissingFrom fill gaps from a
 * shader's sheet or another saved one, and the GetSorted calls list entries by name text. The
 * fixture builds the shader's sheet and installs two process-wide hooks, the colour space query,
 * steered through gColorSpace, and the texture resolver, and its destructor undoes both.
 */
#include "engine/gfx/materials/NuvraPropertySheet.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/shaders/PropertySheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Marliq::PropertySheet;

// Outlives a case, since the fixture does not reset it. A case whose result depends on the colour
// space has to set it first.
int gColorSpace = kGammaColorSpace;
int QueryColorSpace()
{
    return gColorSpace;
}

// Three 2D textures, resolved from instance IDs -2, -4 and -6 (binding reads their size and
// decode values); made on first use and kept for the process.
Nuvra::Texture* FakeTexture(int index)
{
    static Nuvra::Texture2D* textures[3] = {};
    if (textures[index] == nullptr)
    {
        // Another test in the same process may have registered the classes already, so each step
        // runs only when its class is not found. Core classes go in before the graphics ones, and
        // the registry is initialized after both.
        if (FindClassByID(Nuvra::Texture2D::kClassID) == nullptr)
        {
            if (FindClassByID(Nuvra::NamedObject::kClassID) == nullptr)
                RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
        textures[index] = static_cast<Nuvra::Texture2D*>(
            Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        textures[index]->Reset();
    }
    return textures[index];
}
Nuvra::Texture* ResolveFakeTexture(int32_t instanceID)
{
    // Maps -2, -4 and -6 to indices 0, 1 and 2: for -4, 4 / 2 - 1 = 1. The range and parity tests
    // keep the index inside the array of three, and other IDs, 0 included, give null.
    return instanceID <= -2 && instanceID >= -6 && instanceID % 2 == 0 ? FakeTexture(-instanceID / 2 - 1) : nullptr;
}

// The name must be declared as a vector in the sheet, because the lookup result is used without a
// check.
Vector4f VectorOf(const PropertySheet& sheet, const char* name)
{
    const float* v = sheet.GetValueFloats(sheet.FindVector(ID(name)));
    return Vector4f(v[0], v[1], v[2], v[3]);
}

float FloatOf(const PropertySheet& sheet, const char* name)
{
    return *sheet.GetValueFloats(sheet.FindFloat(ID(name)));
}

// Returns the sheet's own slot, not a copy, so the sheet must outlive the reference. The name must
// be declared as a texture.
const Marliq::TextureSlot& SlotOf(const PropertySheet& sheet, const char* name)
{
    return *sheet.GetTextureEntry(sheet.FindTextureProperty(ID(name))).slot;
}

// A shader's default sheet: a gamma float and a plain one, a gamma colour and a plain vector,
// and two textures (each with its three auxiliary vectors), one of them placed.
class NuvraPropertySheetTest : public ::testing::Test
{
protected:
    NuvraPropertySheetTest() : shader(kMemShader)
    {
        shader.SetFloat(ID("_Exposure"), 1);
        // MarkGamma takes a property index, so the value has to be set first and its index looked
        // up afterwards.
        shader.MarkGamma(shader.FindPropertyIndexOfKind(PropertySheet::kFloat, ID("_Exposure")));
        shader.SetFloat(ID("_Cutoff"), 0.5f);
        shader.SetVector(ID("_Color"), Vector4f(1, 1, 1, 1));
        shader.MarkGamma(shader.FindPropertyIndexOfKind(PropertySheet::kVector, ID("_Color")));
        shader.SetVector(ID("_WindParams"), Vector4f(0.1f, 0.2f, 0.3f, 0.4f));
        shader.GetOrAddTextureSlot(ID("_MainTex"));
        // The placement differs from the default scale 1 and offset 0, so a case can tell a copied
        // placement from a default one.
        shader.SetTextureWithPlacement(ID("_BumpMap"), nullptr, 2, 2, 0.5f, 0);
        SetActiveColorSpaceQuery(&QueryColorSpace);
        // installedResolver is set by its member initializer, which runs before this body, so it
        // already holds the earlier resolver.
        NuvraPropertySheet::SetTextureResolver(&ResolveFakeTexture);
    }
    ~NuvraPropertySheetTest() override
    {
        SetActiveColorSpaceQuery(nullptr);
        NuvraPropertySheet::SetTextureResolver(installedResolver);
    }

    // The resolver the texture classes installed, put back after each case.
    const NuvraPropertySheet::TextureResolver installedResolver = NuvraPropertySheet::GetTextureResolver();

    PropertySheet shader;
    NuvraPropertySheet saved;
};
} // namespace

// In linear space 0.5 becomes 0.21404, as on the sRGB curve, while 2 becomes about 4.5948, which
// is 2 to the power 2.2 and not the sRGB formula's 4.95. Inputs above 1 therefore need their own
// expected value. Gamma and uninitialized spaces pass values through.
TEST_F(NuvraPropertySheetTest, SavedValuesReachTheSheetConvertedWhenGammaFlaggedInLinearSpace)
{
    saved.m_Floats[ID("_Exposure")] = 2;
    saved.m_Floats[ID("_Cutoff")] = 0.75f;
    saved.m_Colors[ID("_Color")] = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    saved.m_Colors[ID("_WindParams")] = ColorRGBAf(0.5f, 0.25f, 2, 0.5f);
    struct Case
    {
        int colorSpace;
        float exposure;
        Vector4f color;
    };
    const Case cases[] = {
        {kLinearColorSpace, 4.5947938f, Vector4f(0.21404114f, 0.21404114f, 0.21404114f, 0.5f)},
        {kGammaColorSpace, 2, Vector4f(0.5f, 0.5f, 0.5f, 0.5f)},
        {kUninitializedColorSpace, 2, Vector4f(0.5f, 0.5f, 0.5f, 0.5f)},
    };
    for (const Case& c : cases)
    {
        gColorSpace = c.colorSpace;
        // A fresh zeroed sheet for each colour space, so a value left by the previous pass cannot
        // satisfy the checks.
        PropertySheet target(kMemShader);
        target.SetFloat(ID("_Exposure"), 0);
        // _Exposure is the first property set on the new sheet, hence index 0.
        target.MarkGamma(0);
        target.SetFloat(ID("_Cutoff"), 0);
        target.SetVector(ID("_Color"), Vector4f(0, 0, 0, 0));
        target.MarkGamma(target.FindPropertyIndexOfKind(PropertySheet::kVector, ID("_Color")));
        target.SetVector(ID("_WindParams"), Vector4f(0, 0, 0, 0));

        saved.AssignTo(target);
        EXPECT_NEAR(FloatOf(target, "_Exposure"), c.exposure, 1e-5f) << c.colorSpace;
        EXPECT_EQ(FloatOf(target, "_Cutoff"), 0.75f) << c.colorSpace;
        const Vector4f color = VectorOf(target, "_Color");
        EXPECT_NEAR(color.x, c.color.x, 1e-5f) << c.colorSpace;
        EXPECT_NEAR(color.y, c.color.y, 1e-5f) << c.colorSpace;
        EXPECT_NEAR(color.z, c.color.z, 1e-5f) << c.colorSpace;
        // Alpha stays 0.5 in linear space too; only the three colour channels are converted.
        EXPECT_EQ(color.w, 0.5f) << c.colorSpace;
        EXPECT_EQ(VectorOf(target, "_WindParams"), Vector4f(0.5f, 0.25f, 2, 0.5f)) << c.colorSpace;
    }
}

TEST_F(NuvraPropertySheetTest, NamesTheSheetDoesNotDeclareInTheSameKindAreSkipped)
{
    saved.m_Floats[ID("_Color")] = 3;          // a vector in the sheet
    saved.m_Floats[ID("_NotDeclared")] = 3;
    saved.m_Colors[ID("_Exposure")] = ColorRGBAf(9, 9, 9, 9); // a float in the sheet
    // -2 would resolve to a real texture, so the entry is skipped for its undeclared name and not
    // for a missing texture.
    saved.m_TexEnvs[ID("_DetailTex")].m_Texture = -2;
    PropertySheet target(kMemShader);
    target.SetFloat(ID("_Exposure"), 1);
    target.SetVector(ID("_Color"), Vector4f(0, 0, 0, 0));

    saved.AssignTo(target);
    // Still the two properties set above: AssignTo never grew the sheet for the unknown names.
    EXPECT_EQ(target.GetPropertyCount(), 2);
    EXPECT_EQ(FloatOf(target, "_Exposure"), 1);
    EXPECT_EQ(VectorOf(target, "_Color"), Vector4f(0, 0, 0, 0));
}

TEST_F(NuvraPropertySheetTest, SavedTextureSlotsAreBoundWithTheirPlacement)
{
    NuvraTexEnv& mainTex = saved.m_TexEnvs[ID("_MainTex")];
    mainTex.m_Texture = -4;
    mainTex.m_Scale = Vector2f(3, 4);
    mainTex.m_Offset = Vector2f(0.5f, 0.25f);
    // operator[] creates the entry with scale 1 and offset 0, and these replace the 2, 2, 0.5, 0
    // that the shader's sheet holds.
    saved.m_TexEnvs[ID("_BumpMap")].m_Texture = 0;

    saved.AssignTo(shader);
    const Marliq::TextureSlot& mainSlot = SlotOf(shader, "_MainTex");
    EXPECT_EQ(mainSlot.GetTexture(), FakeTexture(1));
    EXPECT_EQ(mainSlot.GetScale().x, 3);
    EXPECT_EQ(mainSlot.GetOffset().y, 0.25f);
    // The _ST vector packs scale x and y, then offset x and y.
    EXPECT_EQ(VectorOf(shader, "_MainTex_ST"), Vector4f(3, 4, 0.5f, 0.25f));

    // A slot with no texture is unbound and takes the saved placement.
    const Marliq::TextureSlot& bumpSlot = SlotOf(shader, "_BumpMap");
    EXPECT_EQ(bumpSlot.GetTexture(), nullptr);
    EXPECT_EQ(VectorOf(shader, "_BumpMap_ST"), Vector4f(1, 1, 0, 0));

    // Without a resolver every reference resolves to none.
    NuvraPropertySheet::SetTextureResolver(nullptr);
    // The slot is still bound from the first call, so this also shows that an unresolved reference
    // clears an earlier texture.
    saved.AssignTo(shader);
    EXPECT_EQ(SlotOf(shader, "_MainTex").GetTexture(), nullptr);
}

TEST_F(NuvraPropertySheetTest, AddingAShadersPropertiesAddsOnlyWhatIsMissingOnce)
{
    saved.m_Floats[ID("_Cutoff")] = 0.9f;
    saved.m_TexEnvs[ID("_MainTex")].m_Texture = -2;

    // The result tells whether anything was added, so a second call with the same shader returns
    // false.
    EXPECT_TRUE(saved.AddMissingShaderProperties(shader));
    EXPECT_FALSE(saved.AddMissingShaderProperties(shader));

    // The counts are asserted before the lookups because at() throws on a missing key.
    ASSERT_EQ(saved.m_Floats.size(), 2u);
    // The gamma-flagged defaults are all 1, which gamma conversion maps to itself, so these
    // expectations hold whatever colour space an earlier case left.
    EXPECT_EQ(saved.m_Floats.at(ID("_Exposure")), 1);
    EXPECT_EQ(saved.m_Floats.at(ID("_Cutoff")), 0.9f); // kept
    // The auxiliary vectors of the textures are not saved colours.
    ASSERT_EQ(saved.m_Colors.size(), 2u);
    EXPECT_EQ(saved.m_Colors.at(ID("_Color")), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(saved.m_Colors.at(ID("_WindParams")), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(saved.m_Colors.count(ID("_MainTex_ST")), 0u);
    ASSERT_EQ(saved.m_TexEnvs.size(), 2u);
    EXPECT_EQ(saved.m_TexEnvs.at(ID("_MainTex")).m_Texture, -2); // kept
    const NuvraTexEnv& bump = saved.m_TexEnvs.at(ID("_BumpMap"));
    EXPECT_EQ(bump.m_Texture, 0);
    EXPECT_EQ(bump.m_Scale.x, 2);
    EXPECT_EQ(bump.m_Scale.y, 2);
    EXPECT_EQ(bump.m_Offset.x, 0.5f);
    EXPECT_EQ(bump.m_Offset.y, 0);
}

TEST_F(NuvraPropertySheetTest, MergingKeepsExistingEntriesAndCopiesMissingOnes)
{
    saved.m_Floats[ID("_Cutoff")] = 1;
    saved.m_Colors[ID("_Color")] = ColorRGBAf(1, 0, 0, 1);
    NuvraPropertySheet other;
    other.m_Floats[ID("_Cutoff")] = 2;
    other.m_Floats[ID("_Exposure")] = 3;
    other.m_Colors[ID("_Color")] = ColorRGBAf(0, 1, 0, 1);
    other.m_TexEnvs[ID("_MainTex")].m_Texture = -6;

    saved.AddMissingFrom(other);
    EXPECT_EQ(saved.m_Floats.at(ID("_Cutoff")), 1);
    EXPECT_EQ(saved.m_Floats.at(ID("_Exposure")), 3);
    EXPECT_EQ(saved.m_Colors.at(ID("_Color")), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(saved.m_TexEnvs.at(ID("_MainTex")).m_Texture, -6);
    // The source of the merge keeps its entries; they are copied, not moved out.
    EXPECT_EQ(other.m_Floats.size(), 2u);
}

TEST_F(NuvraPropertySheetTest, MissingEntriesAreAddedWithDefaults)
{
    const NuvraTexEnv& slot = saved.GetOrAddTexEnv(ID("_NewTex"));
    EXPECT_EQ(slot.m_Texture, 0);
    EXPECT_EQ(slot.m_Scale.x, 1);
    EXPECT_EQ(slot.m_Scale.y, 1);
    EXPECT_EQ(slot.m_Offset.x, 0);
    EXPECT_EQ(slot.m_Offset.y, 0);
    EXPECT_EQ(saved.GetOrAddFloat(ID("_NewFloat")), 0);
    // The returned reference is the stored entry itself, so writing through it changes the map,
    // and the next call finds 5 without adding a second entry.
    saved.GetOrAddFloat(ID("_NewFloat")) = 5;
    EXPECT_EQ(saved.GetOrAddFloat(ID("_NewFloat")), 5);
    EXPECT_EQ(saved.m_Floats.size(), 1u);
}

TEST_F(NuvraPropertySheetTest, SortedListsFollowTheNameTextsNotTheIDs)
{
    // Registered in an order unlike their byte order: "_Zeta" < "_alpha" < "_beta" byte-wise
    // ('Z' is 0x5A, 'a' 0x61).
    const char* const names[] = {"_beta", "_alpha", "_Zeta"};
    for (const char* name : names)
        ID(name);
    // A precondition of the case: if the IDs already ran in text order, sorting by ID would pass
    // as well. Here ID order begins _beta, _alpha, the reverse of the expected text order.
    ASSERT_LT(ID("_beta"), ID("_alpha"));
    for (int i = 0; i < 3; ++i)
    {
        saved.m_Floats[ID(names[i])] = float(i);
        saved.m_Colors[ID(names[i])] = ColorRGBAf(float(i), 0, 0, 1);
        saved.m_TexEnvs[ID(names[i])].m_Texture = -2 * (i + 1);
    }
    const std::vector<std::string> expected = {"_Zeta", "_alpha", "_beta"};

    DynamicArray<NuvraPropertySheet::FloatRecord> floats;
    // A leftover record, which the call must discard: the list ends with 3 entries, not 4.
    floats.PushBack(NuvraPropertySheet::FloatRecord{ID("_stale"), 9});
    saved.GetSortedFloats(floats);
    ASSERT_EQ(floats.size(), 3u);
    DynamicArray<NuvraPropertySheet::ColorRecord> colors;
    saved.GetSortedColors(colors);
    ASSERT_EQ(colors.size(), 3u);
    DynamicArray<NuvraPropertySheet::TexEnvRecord> texEnvs;
    saved.GetSortedTexEnvs(texEnvs);
    ASSERT_EQ(texEnvs.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ShaderPropertyName::GetName(floats[i].name), expected[i]);
        // Looking the value up by the record's name shows that name and value stayed paired while
        // sorting. _Zeta was stored last with 2 and now comes first, still with 2.
        EXPECT_EQ(floats[i].value, saved.m_Floats.at(floats[i].name));
        EXPECT_EQ(ShaderPropertyName::GetName(colors[i].name), expected[i]);
        EXPECT_EQ(colors[i].value, saved.m_Colors.at(colors[i].name));
        EXPECT_EQ(ShaderPropertyName::GetName(texEnvs[i].name), expected[i]);
        EXPECT_EQ(texEnvs[i].value, saved.m_TexEnvs.at(texEnvs[i].name));
    }
}
