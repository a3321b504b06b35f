#include "engine/ui/text/Font.h"

#include "engine/ui/text/FontFaces.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <string>

using namespace TextRenderingPrivate;
using namespace TextTest;

namespace
{
class FontTextureTest : public TextTestBase
{
};

bool RequestText(Font& font, const std::u16string& text, int size = 0, int style = 0)
{
    return font.RequestCharacters(reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), size, 1, style,
                                  nullptr);
}

int s_Rebuilt = 0;
Font* s_Nested = nullptr;
void CountRebuilt(Font&)
{
    ++s_Rebuilt;
}
// The text-mesh refresh of one rebuild fills another font past its texture.
void RebuildNested()
{
    if (Font* nested = s_Nested)
    {
        s_Nested = nullptr;
        RequestText(*nested, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    }
}
} // namespace

TEST_F(FontTextureTest, CellsPackFromTheBlockCorner)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 16);
    font->m_CharacterSpacing = 10;
    // Blanks render no bitmap: their cells are 10 x 10 squares of spacing.
    ASSERT_TRUE(RequestText(*font, u" \u00a0"));
    const CharacterInfo* first = font->FindCharacter(' ', 0, 0);
    const CharacterInfo* second = font->FindCharacter(0xA0, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->uv.x, 0.0f);
    EXPECT_EQ(first->uv.y, 0.0f);
    EXPECT_EQ(second->uv.x, 0.0f);
    EXPECT_FLOAT_EQ(second->uv.y, 10.0f / 256.0f);
    // An empty glyph keeps its advance.
    EXPECT_GT(first->width, 0.0f);
}

TEST_F(FontTextureTest, BlocksGrowthAndTheSizeError)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 16);
    EXPECT_EQ(font->m_BlockSize, 128u);
    EXPECT_EQ(font->m_TexWidth, 256u);
    font->GrowTexture(16);
    EXPECT_EQ(font->m_TexWidth, 256u);
    EXPECT_EQ(font->m_TexHeight, 512u);
    font->GrowTexture(16);
    EXPECT_EQ(font->m_TexWidth, 512u);
    EXPECT_EQ(font->m_TexHeight, 512u);

    GetGraphicsCaps().maxTextureSize = 2048;
    font->m_TexWidth = 2048;
    font->m_TexHeight = 4096;
    EXPECT_FALSE(font->ResetCachedTexture());
    EXPECT_TRUE(Reported("Failed to update dynamic font (Test Font) texture; all the needed characters do not fit onto "
                         "a single texture (max size 2048)."));
    EXPECT_EQ(font->m_TexWidth, 2048u);
    EXPECT_EQ(font->m_TexHeight, 2048u);
}

TEST_F(FontTextureTest, AFullTextureIsRebuiltAndGrownAndNotifiesOnce)
{
    Font* outer = MakeDynamicFont(kDejaVuSans, 64, "Outer");
    Font* inner = MakeDynamicFont(kDejaVuSans, 64, "Inner");
    s_Rebuilt = 0;
    s_Nested = inner;
    SetTextureRebuiltHook(&CountRebuilt);
    SetTextMeshRefreshHook(&RebuildNested);
    const std::u16string text = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    EXPECT_TRUE(RequestText(*outer, text));
    SetTextMeshRefreshHook(nullptr);
    SetTextureRebuiltHook(nullptr);
    EXPECT_EQ(s_Rebuilt, 1);
    EXPECT_EQ(GetTextureRebuildDepth(), 0);
    EXPECT_GT(outer->m_TexWidth * outer->m_TexHeight, 256u * 256u);
    EXPECT_GT(inner->m_TexWidth * inner->m_TexHeight, 256u * 256u);
    for (char16_t c : text)
        EXPECT_NE(outer->FindCharacter(c, 0, 0), nullptr) << char(c);
}

TEST_F(FontTextureTest, RenderingModes)
{
    EXPECT_EQ(GetFreeTypeLoadFlags(0), 2);
    EXPECT_EQ(GetFreeTypeLoadFlags(1), 0);
    EXPECT_EQ(GetFreeTypeLoadFlags(2), 0x20000);
    EXPECT_EQ(GetFreeTypeLoadFlags(3), 2);
    EXPECT_EQ(GetFreeTypeLoadFlags(7), 2);
    EXPECT_TRUE(Reported("Unknown font rendering mode."));
    // Mono glyphs are converted to 8-bit coverage.
    Font* font = MakeDynamicFont(kDejaVuSans, 20);
    font->m_FontRenderingMode = 2;
    ASSERT_TRUE(RequestText(*font, u"M"));
    EXPECT_GT(font->FindCharacter('M', 0, 0)->vert.width, 0.0f);
}

TEST_F(FontTextureTest, FacesByNameSuffixAndFallback)
{
    Font* font = MakeOSFont({"DejaVu Sans Bold Italic"}, 16);
    // The whole name is no family: the second try asks for ("DejaVu Sans", 3).
    FT_Face face = FindFaceForCharacter(font->GetFaceCache(), font->m_FontNames, font->m_FallbackFonts, 0, 'A');
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "DejaVu Sans");
    EXPECT_EQ(face->style_flags & 3, 3);
    FaceKey key;
    key.name = "DejaVu Sans";
    key.style = 3;
    const OSFontEntry* entry = FindOSFontEntry(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(std::string(entry->path.c_str()).find("DejaVuSans-BoldOblique.ttf"), std::string::npos);

    // "Italic" then "Bold": " Bold" goes first, then " Italic": (F, 3) as well.
    Font* swapped = MakeOSFont({"DejaVu Sans Italic Bold"}, 16);
    face = FindFaceForCharacter(swapped->GetFaceCache(), swapped->m_FontNames, swapped->m_FallbackFonts, 0, 'A');
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->style_flags & 3, 3);

    // No bold face of the family is installed: bold falls back to the regular face.
    Font* cjk = MakeOSFont({"WenQuanYi Micro Hei"}, 16);
    face = FindFaceForCharacter(cjk->GetFaceCache(), cjk->m_FontNames, cjk->m_FallbackFonts, 1, 0x4E2D);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "WenQuanYi Micro Hei");
    key.name = "WenQuanYi Micro Hei";
    key.style = 1;
    ASSERT_NE(FindOSFontEntry(key), nullptr);
    EXPECT_TRUE(FindOSFontEntry(key)->path.empty());
    // A key recorded as unavailable is listed among the installed names.
    const std::vector<EngineString> names = GetOSInstalledFontNames();
    EXPECT_NE(std::find(names.begin(), names.end(), EngineString("WenQuanYi Micro Hei Bold")), names.end());
}

TEST_F(FontTextureTest, CJKCharactersRenderFromTheCollection)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 24);
    font->m_FontNames.push_back("WenQuanYi Micro Hei");
    ASSERT_TRUE(RequestText(*font, u"\u4e2d\u6587"));
    const CharacterInfo* glyph = font->FindCharacter(0x4E2D, 0, 0);
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(glyph->vert.width, 10.0f);
    EXPECT_GT(glyph->width, 20.0f);
    // DejaVu Sans itself lacks it: the face came from the collection.
    FT_Face face = FindFaceForCharacter(font->GetFaceCache(), font->m_FontNames, font->m_FallbackFonts, 0, 0x4E2D);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "WenQuanYi Micro Hei");
}

TEST_F(FontTextureTest, MetricsComeFromTheFirstFace)
{
    Font* font = MakeOSFont({"No Such Family 42", "DejaVu Sans"}, 32);
    EXPECT_NEAR(font->m_Ascent, 29.703f, 0.001f);
    EXPECT_FLOAT_EQ(font->m_LineSpacing, 37.25f);
}

TEST_F(FontTextureTest, ADynamicFontOverInstalledFamilies)
{
    Font* font = MakeOSFont({"DejaVu Sans", "WenQuanYi Micro Hei"}, 900);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_STREQ(font->GetName(), "DejaVu Sans");
    EXPECT_EQ(font->m_FontSize, Font::kMaxFontSize);
    ASSERT_NE(font->GetTexture(), nullptr);
    EXPECT_TRUE(font->m_FontData.empty());
    ASSERT_TRUE(RequestText(*font, u"A\u4e2d", 16));
    EXPECT_NE(font->FindCharacter('A', 16, 0), nullptr);
    EXPECT_NE(font->FindCharacter(0x4E2D, 16, 0), nullptr);
}
