// The script side of sprites: rectangle, pixels per unit, texture, texture rectangle (refused for
// a tightly packed sprite) and border, and the DataUtility UV rectangles, padding and least size.
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/NuvraException.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>

namespace
{
// Fills a native sprite's fields by hand and reads them back through its script wrapper and
// through DataUtility. The fixture builds the sprite without a texture; a test creates one when it
// needs it and links it by storing its instance ID in the render data. The sprite's figures are
// chosen so that border, offset and padding all differ from zero, which makes each term visible in
// the computed rectangles.
class SpriteApiTest : public ApiTest
{
protected:
    SpriteApiTest()
    {
        m_Sprite = static_cast<Nuvra::Sprite*>(
            Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
        m_Sprite->m_Rect = Rectf(0, 0, 40, 20);
        m_Sprite->m_PixelsToUnits = 32.0f;
        m_Sprite->m_Border = Vector4f(2, 3, 4, 5);
        // A 32 by 16 piece of the texture stands for a 40 by 20 sprite, placed 3 and 1 units in
        // from its lower left corner. The rest of the sprite's rectangle is padding.
        m_Sprite->m_RD.textureRect = Rectf(16, 8, 32, 16);
        m_Sprite->m_RD.textureRectOffset = Vector2f(3, 1);
        m_Wrapper = reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(m_Sprite));
    }
    ~SpriteApiTest() override
    {
        DestroySingleObject(m_Sprite);
        // Only some tests make a texture, so the pointer may still be null here.
        if (m_Texture != nullptr)
            DestroySingleObject(m_Texture);
    }

    Nuvra::Sprite* m_Sprite = nullptr;
    Nuvra::Texture2D* m_Texture = nullptr;
    NuvraEngine::Sprite* m_Wrapper = nullptr;
};

void ExpectVector4(const NuvraEngine::Vector4& v, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}
} // namespace

TEST_F(SpriteApiTest, PropertiesReadTheNativeSprite)
{
    const NuvraEngine::Rect rect = m_Wrapper->get_rect();
    EXPECT_EQ(rect.width, 40.0f);
    EXPECT_EQ(rect.height, 20.0f);
    EXPECT_EQ(m_Wrapper->get_pixelsPerUnit(), 32.0f);
    ExpectVector4(m_Wrapper->get_border(), 2, 3, 4, 5);
    const NuvraEngine::Rect textureRect = m_Wrapper->get_textureRect();
    EXPECT_EQ(textureRect.x, 16.0f);
    EXPECT_EQ(textureRect.width, 32.0f);
    // No texture ID has been stored yet, and the getter answers null instead of raising.
    EXPECT_EQ(m_Wrapper->get_texture(), nullptr);

    m_Texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    m_Texture->InitTexture(128, 64, kTexFormatRGBA32, false);
    // The sprite refers to its texture by instance ID, so the getter has to find the object and
    // return its wrapper.
    m_Sprite->m_RD.texture = m_Texture->GetInstanceID();
    EXPECT_EQ(m_Wrapper->get_texture(),
              reinterpret_cast<NuvraEngine::Texture2D*>(Scripting::WrapperForObject(m_Texture)));

    // From here the texture rectangle is refused, although the rectangle itself is unchanged and
    // was readable above.
    m_Sprite->m_RD.settingsRaw = 1;
    // This text stays if nothing is thrown, so the comparison at the end then fails with a
    // readable message.
    std::string message = "no exception";
    try
    {
        m_Wrapper->get_textureRect();
    }
    catch (NuvraEngine::NuvraException* exception)
    {
        message = Utf8(exception->GetMessage());
    }
    EXPECT_EQ(message, "Sprite is not rectangle-packed. TextureRect is invalid.");
}

TEST_F(SpriteApiTest, DataUtilityGivesTheUVRectanglesPaddingAndLeastSize)
{
    using NuvraEngine::Sprites::DataUtility;
    // Without a texture there is no size to divide by, and both UV rectangles fall back to the
    // full 0 to 1 range.
    ExpectVector4(DataUtility::GetOuterUV(m_Wrapper), 0, 0, 1, 1);
    ExpectVector4(DataUtility::GetInnerUV(m_Wrapper), 0, 0, 1, 1);
    // Left and bottom are the offset, 3 and 1. Right is 40 - 35 = 5 and top 20 - 17 = 3, the space
    // the texture piece leaves over.
    ExpectVector4(DataUtility::GetPadding(m_Wrapper), 3, 1, 40 - (3 + 32), 20 - (1 + 16));
    const NuvraEngine::Vector2 least = DataUtility::GetMinSize(m_Wrapper);
    // The least size is the sum of opposite borders: 2 + 4 = 6 across and 3 + 5 = 8 up.
    EXPECT_EQ(least.x, 6.0f);
    EXPECT_EQ(least.y, 8.0f);

    m_Texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    m_Texture->InitTexture(128, 64, kTexFormatRGBA32, false);
    m_Sprite->m_RD.texture = m_Texture->GetInstanceID();
    // The texture rectangle's edges over the texture's size: 16 / 128 and 8 / 64, then 48 / 128
    // and 24 / 64. For the inner rectangle, the right border of 4 less the padding of 5 moves that
    // edge out from 48 to 49, and the top border of 5 less 3 moves it in from 24 to 22.
    ExpectVector4(DataUtility::GetOuterUV(m_Wrapper), 0.125f, 0.125f, 0.375f, 0.375f);
    // Borders moved in by the offset and the padding: (16 + 2 - 3) / 128, (8 + 3 - 1) / 64, ...
    ExpectVector4(DataUtility::GetInnerUV(m_Wrapper), 15.0f / 128, 10.0f / 64, (48 - (4 - 5)) / 128.0f,
                  (24 - (5 - 3)) / 64.0f);
}
