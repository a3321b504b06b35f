// The GUI's clip texture and its global publication, and the style font fallback.
#include "engine/ui/imgui/GUIDrawingResources.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/ui/text/Font.h"

#include <gtest/gtest.h>

#include <vector>

using TextRenderingPrivate::Font;

namespace
{
// Provides a graphics device for the textures. An existing device is used and left alone;
// m_OwnsDevice makes the destructor destroy just the one made here.
class GUIDrawingResourcesTest : public testing::Test
{
protected:
    GUIDrawingResourcesTest()
    {
        if (!IsGfxDeviceCreated())
        {
            // Built by placement new in memory from the engine's allocator, so it is ended through
            // DestroyGfxDevice and not by a plain delete.
            void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
            SetGfxDevice(new (memory) NullGfxDevice());
            m_OwnsDevice = true;
        }
    }
    ~GUIDrawingResourcesTest() override
    {
        if (m_OwnsDevice)
            DestroyGfxDevice();
    }
    bool m_OwnsDevice = false;
};
} // namespace

TEST_F(GUIDrawingResourcesTest, TheClipTextureIsOpaqueInsideTransparentAtItsBorderAndPublished)
{
    Nuvra::Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(GetGUIClipTexture(), clip) << "made once";
    EXPECT_EQ(clip->GetDataWidth(), 16);
    EXPECT_EQ(clip->GetHideFlags(), 61u);
    // Point sampling (filter mode 0): the texel under a texture coordinate.
    std::vector<ColorRGBA32> texels(256);
    ASSERT_TRUE(clip->GetPixels32(0, texels.data(), 256));
    // Truncates to a texel of the 16 x 16 image: 0.07 * 16 = 1.12 gives column 1, and 0.93 * 16 =
    // 14.88 gives row 14. Coordinates must stay below 1, or the index leaves the row or the image.
    auto alphaAt = [&](float u, float v) { return texels[size_t(int(v * 16) * 16 + int(u * 16))].a; };
    EXPECT_EQ(alphaAt(0.5f, 0.5f), 255);
    // Column 0 here and row 15 in the next check are border texels, which are transparent so that
    // point sampling at the edge draws nothing.
    EXPECT_EQ(alphaAt(0.01f, 0.5f), 0);
    EXPECT_EQ(alphaAt(0.5f, 0.99f), 0);
    EXPECT_EQ(alphaAt(0.07f, 0.93f), 255) << "the interior reaches the second texel";
    const Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    // The lookup answers an index, so 0 or more means the texture is published under this name.
    EXPECT_GE(globals.FindTexture(ShaderPropertyName::NameToID("_GUIClipTexture")), 0);
}

TEST_F(GUIDrawingResourcesTest, AStyleWithoutFontFallsBackToTheDefaultThenTheBuiltinFont)
{
    auto* own = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    auto* fallback = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    auto* builtin = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // Stands in for the built-in font, so the last step of the fallback can be told from the other
    // two by its pointer.
    TextRenderingPrivate::SetBuiltinFontForTesting(builtin);
    EXPECT_EQ(GetGUIFont(own->GetInstanceID()), own);
    EXPECT_EQ(GetGUIFont(0), builtin);
    SetGUIDefaultFont(fallback->GetInstanceID());
    EXPECT_EQ(GetGUIFont(0), fallback);
    SetGUIDefaultFont(0);
    EXPECT_EQ(GetGUIFont(0), builtin) << "cleared: the built-in font again";
    SetGUIDefaultFont(fallback->GetInstanceID());
    // The default font is remembered by its instance ID, which is still set after this but no
    // longer leads to a font.
    DestroyObjectHighLevel(fallback, true);
    EXPECT_EQ(GetGUIFont(0), builtin) << "a gone default font";
    // The default font and the built-in font are shared by the process. Both are reset before the
    // remaining fonts are destroyed, so no later lookup reaches a dead one.
    SetGUIDefaultFont(0);
    TextRenderingPrivate::SetBuiltinFontForTesting(nullptr);
    DestroyObjectHighLevel(own, true);
    DestroyObjectHighLevel(builtin, true);
}
