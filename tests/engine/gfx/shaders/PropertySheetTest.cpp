/*
 * Checks PropertySheet, which keeps property names grouped by kind and their values in one buffer
 * addressed by byte offset. A texture property brings a TextureSlot and three extra vectors
 * (scale/offset, texel size and decode values), and much of the testing is about keeping those in
 * step when a texture is bound, unbound, placed or copied. The sheet is reference counted and owns
 * its slots, so copies and releases are checked for sharing and leaks. Textures are real Texture2D
 * objects, which need the class registry set up first.
 */
#include "engine/gfx/shaders/PropertySheet.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tests/engine/gfx/shaders/PropertySheetTestSupport.h"

#include <gtest/gtest.h>

#include <new>

namespace
{
using Marliq::PropertySheet;

// Reads four floats starting at a byte offset. The offset is not checked, so it must come from a
// texture entry or from a find that did not return -1.
Vector4f VectorAt(const PropertySheet& sheet, int32_t offset)
{
    const float* v = sheet.GetValueFloats(offset);
    return Vector4f(v[0], v[1], v[2], v[3]);
}

// Counts what is alive in the allocator behind a label; only the difference between two readings
// means anything, since others may use the same allocator.
int LiveAllocations(MemLabel label)
{
    return GetMemoryManager().GetAllocator(label)->GetNumberOfAllocations();
}
} // namespace

TEST(PropertySheetTest, PropertiesStayGroupedByKindWhileValuesGoToTheEnd)
{
    PropertySheet sheet(kMemShader);
    EXPECT_EQ(sheet.GetPropertyCount(), 0);
    EXPECT_EQ(sheet.GetRefCount(), 1);

    sheet.SetVector(ID("_Color"), Vector4f(1, 2, 3, 4));
    sheet.SetFloat(ID("_Cutoff"), 0.5f);
    sheet.SetFloat(ID("_Cutoff"), 0.25f); // same kind, same name: one property
    sheet.SetVector(ID("_Cutoff"), Vector4f(5, 6, 7, 8)); // another kind: a second property

    ASSERT_EQ(sheet.GetPropertyCount(), 3);
    // Each kind covers a half-open range of indices: floats are [0, 1) and vectors [1, 3). A kind
    // without properties has an empty range that ends where the previous one does, so buffers end
    // at 3 too.
    EXPECT_EQ(sheet.GetKindBegin(PropertySheet::kFloat), 0);
    EXPECT_EQ(sheet.GetKindEnd(PropertySheet::kFloat), 1);
    EXPECT_EQ(sheet.GetKindEnd(PropertySheet::kVector), 3);
    EXPECT_EQ(sheet.GetKindEnd(PropertySheet::kBuffer), 3);
    // The float was added after the first vector: its name comes first, its value after it.
    EXPECT_EQ(sheet.GetPropertyName(0), ID("_Cutoff"));
    EXPECT_EQ(sheet.GetPropertyOffset(0), 16);
    EXPECT_EQ(sheet.GetPropertyName(1), ID("_Color"));
    EXPECT_EQ(sheet.GetPropertyOffset(1), 0);
    // Values are packed in order of arrival: the first vector takes bytes 0 to 15, the float 16 to
    // 19, and the second vector starts at 20. Vector values are therefore not aligned to 16 bytes,
    // and inserting a name never moves an older value.
    EXPECT_EQ(sheet.GetPropertyOffset(2), 20);

    EXPECT_EQ(*sheet.GetValueFloats(sheet.FindFloat(ID("_Cutoff"))), 0.25f);
    EXPECT_EQ(VectorAt(sheet, sheet.FindVector(ID("_Cutoff"))), Vector4f(5, 6, 7, 8));
    EXPECT_EQ(VectorAt(sheet, sheet.FindVector(ID("_Color"))), Vector4f(1, 2, 3, 4));
    // The finders for one kind return a byte offset and ignore the same name under another kind.
    // FindPropertyIndex searches all kinds and returns an index instead, so the two results must
    // not be mixed up.
    EXPECT_EQ(sheet.FindFloat(ID("_Color")), -1);
    EXPECT_EQ(sheet.FindTextureProperty(ID("_Color")), -1);
    EXPECT_EQ(sheet.FindPropertyIndex(ID("_Color")), 1);
    EXPECT_EQ(sheet.FindPropertyIndex(ID("_Missing")), -1);

    sheet.MarkGamma(1);
    EXPECT_EQ(sheet.GetPropertyFlags(1), PropertySheet::kGammaValue);
    EXPECT_EQ(sheet.GetPropertyFlags(0), 0);
}

TEST(PropertySheetTest, ATexturePropertyComesAfterItsThreeAuxiliaryVectors)
{
    PropertySheet sheet(kMemShader);
    sheet.SetFloat(ID("_Cutoff"), 1);
    const PropertySheet::TextureEntry entry = sheet.GetOrAddTextureSlot(ID("_MainTex"));

    // One float, three auxiliary vectors and the texture itself make five properties from two
    // calls.
    ASSERT_EQ(sheet.GetPropertyCount(), 5);
    ASSERT_EQ(sheet.GetKindEnd(PropertySheet::kVector) - sheet.GetKindBegin(PropertySheet::kVector), 3);
    struct Aux
    {
        const char* name;
        int32_t offset;
        Vector4f value;
    };
    // Values of a slot with no texture yet: scale 1 with offset 0, a texel size of all ones, and
    // neutral decode values. The names are the texture's own name with a suffix.
    const Aux aux[] = {
        {"_MainTex_ST", entry.stOffset, Vector4f(1, 1, 0, 0)},
        {"_MainTex_TexelSize", entry.texelSizeOffset, Vector4f(1, 1, 1, 1)},
        {"_MainTex_HDR", entry.hdrOffset, Vector4f(1, 0.01f, 0, 0)},
    };
    for (int i = 0; i < 3; ++i)
    {
        const int index = sheet.GetKindBegin(PropertySheet::kVector) + i;
        EXPECT_EQ(sheet.GetPropertyName(index), ID(aux[i].name));
        EXPECT_EQ(sheet.GetPropertyOffset(index), aux[i].offset);
        // The flag tells these generated vectors apart from ones set by name.
        EXPECT_EQ(sheet.GetPropertyFlags(index), PropertySheet::kAuxiliaryVector);
        EXPECT_EQ(VectorAt(sheet, aux[i].offset), aux[i].value) << aux[i].name;
    }

    const int32_t offset = sheet.FindTextureProperty(ID("_MainTex"));
    ASSERT_GE(offset, 0);
    // The float and the three vectors take 4 + 48 = 52 bytes, which is not a multiple of 8, so a
    // texture entry simply placed behind them would fail this check.
    EXPECT_EQ(offset % 8, 0);
    EXPECT_EQ(sheet.GetTextureEntry(offset).slot, entry.slot);
    EXPECT_EQ(entry.slot->GetOwner(), &sheet);
    EXPECT_EQ(entry.slot->GetDeclaredDimension(), Marliq::kTexDimAny);

    // A second request finds the same slot.
    EXPECT_EQ(sheet.GetOrAddTextureSlot(ID("_MainTex")).slot, entry.slot);
    EXPECT_EQ(sheet.GetPropertyCount(), 5);
}

namespace
{
int g_SheetTestColorSpace = kGammaColorSpace;
// Handed to SetActiveColorSpaceQuery as a function pointer, so the cases can switch the project's
// colour space through the global above.
int SheetTestColorSpace()
{
    return g_SheetTestColorSpace;
}

Nuvra::Texture2D* MakeSheetTestTexture(int width, int height)
{
    // The registry is shared by the whole test process and tests may run alone or in any order, so
    // classes are registered only if they are still missing. Core classes come first, and the
    // registry is initialized once both groups are in.
    if (FindClassByID(Nuvra::Texture2D::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::NamedObject::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterGfxClassCallbacks();
        InitializeClassRegistry();
    }
    // The caller owns the texture and has to end it with DestroySingleObject.
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    EXPECT_TRUE(texture->InitTexture(width, height, 4, false));
    return texture;
}
} // namespace

TEST(PropertySheetTest, PlacingATextureWritesItsScaleOffsetTexelSizeAndDecodeVectors)
{
    PropertySheet sheet(kMemShader);
    Nuvra::Texture2D* texture = MakeSheetTestTexture(8, 4);

    sheet.SetTextureWithPlacement(ID("_MainTex"), texture, 2, 3, 0.5f, 0.25f);
    const PropertySheet::TextureEntry entry = sheet.GetTextureEntry(sheet.FindTextureProperty(ID("_MainTex")));
    EXPECT_EQ(entry.slot->GetTexture(), texture);
    EXPECT_EQ(entry.slot->GetTextureID(), int32_t(texture->GetTextureID()));
    EXPECT_EQ(entry.slot->GetCurrentDimension(), Marliq::kTexDim2D);
    EXPECT_EQ(VectorAt(sheet, entry.stOffset), Vector4f(2, 3, 0.5f, 0.25f));
    // The texel size vector holds the size of one texel in x and y, followed by the width and
    // height in pixels.
    EXPECT_EQ(VectorAt(sheet, entry.texelSizeOffset),
              Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(), 8, 4));
    EXPECT_EQ(VectorAt(sheet, entry.hdrOffset), Vector4f(1, 0.01f, 0, 0));

    // "_HDR" follows the texture's lightmap format, linear only in a linear project for a texture
    // that asks for it.
    struct Case
    {
        int projectColorSpace;
        int textureColorSpace;
        Vector4f decode;
    };
    // Only the last row has both a linear project and a texture that asks for linear, and its
    // multiplier is the gamma one raised to the exponent: 5 to the power 2.2 is about 34.493.
    const Case cases[] = {
        {kGammaColorSpace, 1, {5, 1, 0, 0}},
        {kLinearColorSpace, 0, {5, 1, 0, 0}},
        {kLinearColorSpace, 1, {34.493244f, 2.2f, 0, 0}},
    };
    SetActiveColorSpaceQuery(&SheetTestColorSpace);
    texture->SetLightmapFormat(2);
    for (const Case& c : cases)
    {
        g_SheetTestColorSpace = c.projectColorSpace;
        texture->SetColorSpaceNoApply(c.textureColorSpace);
        // The same texture is set again after both colour spaces have changed, since setting it is
        // what writes the decode vector. SetTexture takes no placement and must leave the earlier
        // one alone.
        sheet.SetTexture(ID("_MainTex"), texture);
        EXPECT_EQ(VectorAt(sheet, entry.hdrOffset), c.decode);
        // The placement given before stays.
        EXPECT_EQ(VectorAt(sheet, entry.stOffset), Vector4f(2, 3, 0.5f, 0.25f));
    }
    // The query is global, so it is cleared before later tests can pick up this file's function.
    SetActiveColorSpaceQuery(nullptr);

    // Unbinding keeps the placement given and resets the texel size and decode values.
    sheet.SetTextureWithPlacement(ID("_MainTex"), nullptr, 1.0000001f, 1, 0, 0);
    EXPECT_EQ(entry.slot->GetTexture(), nullptr);
    EXPECT_EQ(entry.slot->GetTextureID(), 0);
    EXPECT_EQ(entry.slot->GetCurrentDimension(), Marliq::kTexDimNone);
    EXPECT_EQ(VectorAt(sheet, entry.stOffset), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(VectorAt(sheet, entry.texelSizeOffset), Vector4f(1, 1, 1, 1));
    EXPECT_EQ(VectorAt(sheet, entry.hdrOffset), Vector4f(1, 0.01f, 0, 0));
    // Destroyed only after the sheet has let go of it above, so the slot is not left with a
    // pointer to a dead texture.
    DestroySingleObject(texture);
}

TEST(PropertySheetTest, ASlotSetFromATextureWritesItsVectorsOutAndIntoTheDeviceTable)
{
    Nuvra::Texture2D* texture = MakeSheetTestTexture(16, 2);
    texture->SetLightmapFormat(4);
    // This slot belongs to no sheet, so it has no scale/offset location and hands its vectors to
    // the caller instead.
    Marliq::TextureSlot slot;
    Vector4f texelSize(0, 0, 0, 0);
    Vector4f decode(0, 0, 0, 0);
    // Each vector can go to two places: a pointer, which may be null, and an index into the
    // device's built-in vectors, where -1 means none. No device is needed while both indices are
    // -1.
    slot.SetFromTexture(texture, &texelSize, -1, &decode, -1);
    EXPECT_EQ(slot.GetTexture(), texture);
    EXPECT_EQ(slot.GetCurrentDimension(), Marliq::kTexDim2D);
    EXPECT_EQ(slot.GetScaleOffsetLocation(), -1);
    EXPECT_EQ(texelSize, Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(), 16, 2));
    EXPECT_EQ(decode, Vector4f(2, 0.01f, -1, 0));

    // With a device the vectors also land in its built-in vector table.
    {
        ScopedShaderTestDevice scoped;
        slot.SetFromTexture(texture, nullptr, 3, nullptr, 4);
        const BuiltinShaderValues& values = scoped.device->GetBuiltinValues();
        // Entry 3 received the texel size, whose third component is the width 16; entry 4 received
        // the decode vector for lightmap format 4, whose third component is -1.
        EXPECT_EQ(values.vectors[3][2], 16.0f);
        EXPECT_EQ(values.vectors[4][2], -1.0f);
    }
    slot.SetFromTexture(nullptr, &texelSize, -1, &decode, -1);
    EXPECT_EQ(slot.GetTexture(), nullptr);
    EXPECT_EQ(slot.GetCurrentDimension(), Marliq::kTexDimNone);
    DestroySingleObject(texture);
}

TEST(PropertySheetTest, ReleasingTheLastReferenceFreesTheSheetItsArraysAndItsSlots)
{
    // Every name the sheet will need, including the generated suffix names, is looked up before
    // the first count, so that adding names to the table cannot disturb the comparison at the end.
    const int32_t names[] = {ID("_A"), ID("_B"), ID("_T1"), ID("_T2"), ID("_T1_ST"), ID("_T1_TexelSize"),
                             ID("_T1_HDR"), ID("_T2_ST"), ID("_T2_TexelSize"), ID("_T2_HDR")};
    (void)names;
    const int before = LiveAllocations(kMemTexture);
    // The sheet is built in memory taken under the same label that is later passed to Release,
    // because the last release frees the object itself and not only its arrays.
    void* memory = AllocateMemory(sizeof(PropertySheet), alignof(PropertySheet), kMemTexture);
    PropertySheet* sheet = new (memory) PropertySheet(kMemTexture);
    sheet->SetFloat(ID("_A"), 1);
    sheet->SetVector(ID("_B"), Vector4f(1, 2, 3, 4));
    sheet->GetOrAddTextureSlot(ID("_T1"));
    sheet->SetTextureWithPlacement(ID("_T2"), nullptr, 1, 1, 0, 0);
    // More than two extra allocations shows that arrays and slots are counted here besides the
    // sheet, so the final comparison really covers them.
    EXPECT_GT(LiveAllocations(kMemTexture), before + 2);

    // The count goes from 1 to 2 and back to 1, which must leave the sheet alive. The second
    // release brings it to 0, and the pointer must not be used after that.
    sheet->AddRef();
    sheet->Release(kMemTexture);
    EXPECT_EQ(sheet->GetRefCount(), 1);
    sheet->Release(kMemTexture);
    EXPECT_EQ(LiveAllocations(kMemTexture), before);
}

TEST(PropertySheetTest, ACopyHasItsOwnTextureSlotsAndNoScaleOffsetLocationYet)
{
    PropertySheet defaults(kMemShader);
    defaults.SetFloat(ID("_Cutoff"), 0.5f);
    defaults.SetTextureScale(ID("_MainTex"), 2.0f, 3.0f);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    defaults.SetMatrix(ID("_Frame"), identity);

    PropertySheet copy(kMemShader, defaults);
    ASSERT_EQ(copy.GetPropertyCount(), defaults.GetPropertyCount());
    // Finds the slot that came with the copy; nothing is added, as the equal property counts above
    // show.
    const PropertySheet::TextureEntry mine = copy.GetOrAddTextureSlot(ID("_MainTex"));
    const PropertySheet::TextureEntry theirs = defaults.GetOrAddTextureSlot(ID("_MainTex"));
    EXPECT_NE(mine.slot, theirs.slot);
    EXPECT_EQ(mine.slot->GetOwner(), &copy);
    EXPECT_EQ(mine.slot->GetScale().x, 2.0f);
    EXPECT_EQ(mine.slot->GetScaleOffsetLocation(), -1);
    EXPECT_EQ(copy.GetValueFloats(copy.FindMatrix(ID("_Frame")))[15], 1.0f);

    // The copied slot starts without a scale/offset location, yet a new scale must reach the
    // copy's own vector and leave the source's alone.
    copy.SetTextureScale(ID("_MainTex"), 5.0f, 5.0f);
    EXPECT_EQ(VectorAt(copy, mine.stOffset), Vector4f(5, 5, 0, 0));
    EXPECT_EQ(VectorAt(defaults, theirs.stOffset), Vector4f(2, 3, 0, 0)); // the source is untouched
    EXPECT_EQ(theirs.slot->GetScale().x, 2.0f);

    PropertySheet other(kMemShader);
    other.SetFloat(ID("_Other"), 1.0f);
    // CopyFrom replaces the contents and does not merge: "_Other" is gone afterwards, and the
    // texture again gets a slot of its own.
    other.CopyFrom(copy);
    EXPECT_EQ(other.FindFloat(ID("_Other")), -1);
    EXPECT_NE(other.GetOrAddTextureSlot(ID("_MainTex")).slot, mine.slot);
    EXPECT_GT(other.GetMemorySize(), sizeof(PropertySheet));
}

TEST(PropertySheetTest, TexturesByDeviceIdCarryTheirSizeAndUVScale)
{
    PropertySheet sheet(kMemShader);
    // Setting an offset before any texture is bound already creates the property, and the later
    // binding by ID must keep that offset.
    sheet.SetTextureOffset(ID("_Target"), 0.25f, 0.5f);
    sheet.SetTextureFromID(ID("_Target"), 42, 128, 64, 1.0f / 128, 1.0f / 64, 0.5f, 2.0f);
    const PropertySheet::TextureEntry entry = sheet.GetOrAddTextureSlot(ID("_Target"));
    EXPECT_EQ(entry.slot->GetEffectiveTextureID(), 42);
    EXPECT_EQ(entry.slot->GetCurrentDimension(), Marliq::kTexDim2D);
    EXPECT_EQ(VectorAt(sheet, entry.texelSizeOffset), Vector4f(1.0f / 128, 1.0f / 64, 128, 64));
    // The stored scale is the property's scale times the texture's UV scale, here 1 * 0.5 and 1 *
    // 2. The offset is stored unscaled.
    EXPECT_EQ(VectorAt(sheet, entry.stOffset), Vector4f(0.5f, 2.0f, 0.25f, 0.5f));
    sheet.SetTextureScaleOffsetComponent(ID("_Target"), 1, 3.0f);
    EXPECT_EQ(sheet.GetValueFloats(entry.stOffset)[1], 6.0f); // times the UV scale
    // Components run from 0 to 3; another index is ignored without touching the vector.
    sheet.SetTextureScaleOffsetComponent(ID("_Target"), 4, 9.0f); // no such component
    EXPECT_EQ(VectorAt(sheet, entry.stOffset), Vector4f(0.5f, 6.0f, 0.25f, 0.5f));

    // ID 0 means no texture, so the size passed along is ignored and the texel size goes back to
    // ones.
    sheet.SetTextureFromID(ID("_Target"), 0, 128, 64, 1, 1, 1, 1);
    EXPECT_EQ(entry.slot->GetEffectiveTextureID(), 0);
    EXPECT_EQ(VectorAt(sheet, entry.texelSizeOffset), Vector4f(1, 1, 1, 1));
}
