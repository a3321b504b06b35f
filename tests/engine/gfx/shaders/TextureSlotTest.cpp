#include "engine/gfx/shaders/TextureSlot.h"

#include <gtest/gtest.h>

TEST(TextureSlotTest, ScaleAndOffsetSnapOnlyWhenBothComponentsAreClose)
{
    struct Case
    {
        float x, y;
        float scaleX, scaleY;
        float offsetX, offsetY;
    };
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
