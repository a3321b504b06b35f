#include "engine/gfx/shaders/TextureSlot.h"

#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"

#include <gtest/gtest.h>

TEST(TextureSlotTest, ScaleAndOffsetSnapOnlyWhenBothComponentsAreClose)
{
    struct Case
    {
        float x, y;
        float scaleX, scaleY;
        float offsetX, offsetY;
    };
    // Scale snaps to (1, 1) and offset to (0, 0), but only as a pair. In the first row both parts
    // lie within about 5e-7 of 1, so the scale becomes exactly 1, 1 while the offset keeps its
    // input; in the second, y = 2 keeps x at 1.0000005.
    const Case cases[] = {
        {1.0000005f, 0.9999999f, 1, 1, 1.0000005f, 0.9999999f},
        {1.0000005f, 2, 1.0000005f, 2, 1.0000005f, 2},
        {0.0000005f, -0.0000005f, 0.0000005f, -0.0000005f, 0, 0},
        {0.0000005f, 3, 0.0000005f, 3, 0.0000005f, 3},
    };
    for (const Case& c : cases)
    {
        Marliq::TextureSlot slot;
        slot.SetScale(c.x, c.y);
        slot.SetOffset(c.x, c.y);
        EXPECT_EQ(slot.GetScale().x, c.scaleX) << c.x << ", " << c.y;
        EXPECT_EQ(slot.GetScale().y, c.scaleY) << c.x << ", " << c.y;
        EXPECT_EQ(slot.GetOffset().x, c.offsetX) << c.x << ", " << c.y;
        EXPECT_EQ(slot.GetOffset().y, c.offsetY) << c.x << ", " << c.y;
    }
}

TEST(TextureSlotTest, BindingKeepsTheScaleOffsetLocationAndResetsTheUVScale)
{
    Marliq::TextureSlot slot;
    EXPECT_EQ(slot.GetDeclaredDimension(), Marliq::kTexDimAny);
    EXPECT_EQ(slot.GetScaleOffsetLocation(), -1);
    EXPECT_EQ(slot.GetDefaultTexture(), -1);
    slot.SetTexture(17, Marliq::kTexDim2D, nullptr, 48);
    EXPECT_EQ(slot.GetTextureID(), 17);
    EXPECT_EQ(slot.GetEffectiveTextureID(), 17);
    EXPECT_EQ(slot.GetCurrentDimension(), Marliq::kTexDim2D);
    EXPECT_EQ(slot.GetScaleOffsetLocation(), 48);
    EXPECT_EQ(slot.GetUVScale().x, 1);
    EXPECT_EQ(slot.GetUVScale().y, 1);
}

TEST(TextureSlotTest, DefaultTexturesComeFromTheGlobalSheetOrTheDimensionsDefault)
{
    Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    globals.SetTextureFromID(ShaderPropertyName::NameToID("_GlobalRamp"), 77, 4, 4, 0.25f, 0.25f, 1, 1);

    Marliq::TextureSlot fromGlobal;
    fromGlobal.InitFromDefault("_GlobalRamp", Marliq::kTexDim2D);
    fromGlobal.SetTexture(0, Marliq::kTexDimNone, nullptr, -1);
    EXPECT_EQ(fromGlobal.GetEffectiveTextureID(), 77);

    Marliq::TextureSlot unknown;
    unknown.InitFromDefault("_NotSetAnywhere", Marliq::kTexDimCube);
    unknown.SetTexture(0, Marliq::kTexDimNone, nullptr, -1);
    EXPECT_EQ(unknown.GetEffectiveTextureID(), 0);
    // The slot was initialised for a cubemap before this default was set, yet GetBinding reports
    // 5, so the default is looked up when the binding is made and not stored at initialisation.
    Marliq::TextureSlot::SetDefaultTextureForDimension(Marliq::kTexDimCube, 5);
    GfxTextureBinding binding{};
    unknown.GetBinding(3, 4, binding);
    EXPECT_EQ(binding.textureUnit, 3);
    EXPECT_EQ(binding.samplerIndex, 4);
    EXPECT_EQ(binding.textureID, 5);
    EXPECT_EQ(unknown.GetCurrentDimension(), Marliq::kTexDim2D);
    Marliq::TextureSlot::SetDefaultTextureForDimension(Marliq::kTexDimCube, 0);

    // A copy has no owner and no "_ST" location.
    unknown.SetTexture(9, Marliq::kTexDimCube, nullptr, 16);
    const Marliq::TextureSlot copy(unknown);
    EXPECT_EQ(copy.GetTextureID(), 9);
    EXPECT_EQ(copy.GetScaleOffsetLocation(), -1);
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_STREQ(Marliq::TextureSlot::GetDimensionName(Marliq::kTexDimCube), "cubemap");
}
