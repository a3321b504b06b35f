#include "engine/ui/text/Font.h"

#include "engine/ui/text/FontFaces.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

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
// The placement search written out step by step, over plain containers: candidates ordered by
// x + y then x, each tried with a walk over every placed cell; a block full of misses moves to the
// next block. Gives each cell's texture position, or (-1, -1) when no block has room.
struct PlainPacker
{
    struct Point
    {
        int x, y;
        bool operator<(const Point& o) const { return x + y != o.x + o.y ? x + y < o.x + o.y : x < o.x; }
    };
    struct Cell
    {
        int x, y, w, h;
    };
    int block, texWidth, blocks, k = 0;
    std::vector<Cell> placed;
    std::set<Point> candidates{{0, 0}};
    std::set<Point>::iterator current = candidates.begin();

    PlainPacker(int blockSize, int width, int height)
        : block(blockSize), texWidth(width), blocks((height / blockSize) * (width / blockSize))
    {
    }
    bool Free(int x, int y, int w, int h) const
    {
        if (x < 0 || y < 0 || x + w > block || y + h > block)
            return false;
        for (const Cell& q : placed)
            if (x < q.x + q.w && y < q.y + q.h && q.x < x + w && q.y < y + h)
                return false;
        return true;
    }
    std::pair<int, int> Place(int w, int h)
    {
        for (;;)
        {
            const auto start = current;
            auto it = start;
            while (it != candidates.end() && !Free(it->x, it->y, w, h))
                ++it;
            if (it != candidates.end())
            {
                int x = it->x, y = it->y;
                while (x - 1 >= 1 && Free(x - 1, y, w, h))
                    --x;
                while (y - 1 >= 1 && Free(x, y - 1, w, h))
                    --y;
                placed.push_back({x, y, w, h});
                current = candidates.erase(it);
                candidates.insert({x + w, y});
                candidates.insert({x, y + h});
                if (current == candidates.end())
                    current = candidates.begin();
                return {x + (k * block) % texWidth, y + block * ((k * block) / texWidth)};
            }
            if (start != candidates.begin())
            {
                current = candidates.begin();
                continue;
            }
            if (k + 1 >= blocks)
                return {-1, -1};
            ++k;
            placed.clear();
            candidates = {{0, 0}};
            current = candidates.begin();
        }
    }
};

// Replays the font's glyphs, in the order they were placed since the texture's last reset,
// through the plain search and compares every texture position.
void ExpectPlacedAsThePlainSearchPlacesThem(const Font& font)
{
    const int p = font.m_CharacterPadding, s = font.m_CharacterSpacing;
    const float tw = float(font.m_TexWidth), th = float(font.m_TexHeight);
    PlainPacker plain(int(font.m_BlockSize), int(font.m_TexWidth), int(font.m_TexHeight));
    int index = 0;
    for (const CharacterInfo& glyph : font.GetCharacterInfos())
    {
        const int width = int(std::lround(glyph.uv.width * tw)) - 2 * p;
        const int height = int(std::lround(-glyph.uv.height * th)) - 2 * p;
        const int u = int(std::lround(glyph.uv.x * tw));
        const int v = int(std::lround(glyph.uv.y * th)) - height - 2 * p;
        const std::pair<int, int> expected = plain.Place(width + s + 2 * p, height + s + 2 * p);
        EXPECT_EQ(u, expected.first) << "glyph " << index << " (" << glyph.index << ")";
        EXPECT_EQ(v, expected.second) << "glyph " << index << " (" << glyph.index << ")";
        ++index;
    }
    // The last block holds the same cells: every free test answers as the plain walk's.
    ASSERT_EQ(font.m_BlockIndex, plain.k);
    int differ = 0;
    const int step = (plain.block / 64) | 1;
    for (int y = -1; y <= plain.block; y += step)
        for (int x = -1; x <= plain.block; x += step)
            for (const int side : {0, 1, 5, 16, 33})
                differ += font.IsRectFree(x, y, side, side + 2) != plain.Free(x, y, side, side + 2) ? 1 : 0;
    EXPECT_EQ(differ, 0);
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

TEST_F(FontTextureTest, GlyphsOfMixedSizesLandWhereThePlainSearchPutsThem)
{
    std::u16string latin;
    for (char16_t c = 33; c < 127; ++c)
        latin.push_back(c);
    const std::u16string cjk = u"\u4e2d\u6587\u5b57\u4f53\u6e32\u67d3\u6d4b\u8bd5\u7eb9\u7406\u56fe\u96c6";
    const struct
    {
        const std::u16string* text;
        int size;
        int style;
    } requests[] = {{&latin, 0, 0}, {&latin, 9, 0}, {&cjk, 30, 0}, {&latin, 23, 1}, {&cjk, 12, 2}, {&latin, 40, 0}};
    // Several hundred cells, wide and tall, flipped and not: in blocks of 128 filled one after
    // another and rebuilt, and in one block of 1024.
    const struct
    {
        int fontSize, texture, padding, spacing;
        bool blocksFilled;
    } fonts[] = {{16, 256, 1, 2, true}, {128, 1024, 0, 1, false}};
    for (const auto& setup : fonts)
    {
        SCOPED_TRACE(setup.fontSize);
        Font* font = MakeDynamicFont(kDejaVuSans, setup.fontSize);
        font->m_FontNames.push_back("WenQuanYi Micro Hei");
        font->m_CharacterPadding = setup.padding;
        font->m_CharacterSpacing = setup.spacing;
        font->m_TexWidth = font->m_TexHeight = uint32_t(setup.texture);
        ASSERT_TRUE(font->ResetCachedTexture());
        for (const auto& request : requests)
            ASSERT_TRUE(RequestText(*font, *request.text, request.size, request.style));
        EXPECT_GT(font->GetCharacterInfos().size(), 300u);
        EXPECT_EQ(font->m_BlockIndex > 0, setup.blocksFilled);
        ExpectPlacedAsThePlainSearchPlacesThem(*font);
    }
}

TEST_F(FontTextureTest, ACellLargerThanTheBlockEndsTheSearchAtTheLastBlock)
{
    // A font of size 0 keeps blocks of one pixel until a glyph grows them.
    Font* font = MakeDynamicFont(kDejaVuSans, 0);
    EXPECT_EQ(font->m_BlockSize, 1u);
    font->m_TexWidth = 4096;
    font->m_TexHeight = 4096;
    ASSERT_TRUE(font->ResetCachedTexture());
    ASSERT_EQ(font->m_BlockSize, 1u);
    // 16,777,216 blocks: the search ends at the last one, which the next try starts from, without
    // visiting the others. The bound is a guard against that walk (one by one it took 17 s here),
    // not a measure: both tries take milliseconds.
    const auto begin = std::chrono::steady_clock::now();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_FALSE(font->AddCharacterToTexture('A', 16, 1, 0));
        EXPECT_EQ(font->m_BlockIndex, 4096 * 4096 - 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    EXPECT_TRUE(font->GetCharacterInfos().empty());

    // Through a request: the texture is rebuilt with blocks grown to the text's size.
    font->m_TexWidth = 256;
    font->m_TexHeight = 256;
    ASSERT_TRUE(font->ResetCachedTexture());
    ASSERT_TRUE(RequestText(*font, u" Hello, world", 16));
    EXPECT_EQ(font->m_BlockSize, 64u);
    for (char16_t c : std::u16string(u" Helo,wrd"))
        EXPECT_NE(font->FindCharacter(c, 16, 0), nullptr) << char(c);
    ExpectPlacedAsThePlainSearchPlacesThem(*font);
}
