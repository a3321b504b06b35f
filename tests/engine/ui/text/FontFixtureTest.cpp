/*
 * Loads fonts from serialized files held in memory and checks their state after reading and again
 * after waking. SetUp builds the fixtures anew for each test, and Read finds one by name and
 * deserializes it. A test that needs a texture assigns it between Read and OnAfterLoad. The
 * refused-grid test adds short-lived entries of its own to the same fixture list.
 */
#include "tools/fonts/FontFixtureWriter.h"

#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/ui/text/Font.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <gtest/gtest.h>

using namespace TextRenderingPrivate;
using namespace TextTest;

namespace
{
class FontFixtureTest : public TextTestBase
{
protected:
    void SetUp() override
    {
        TextTestBase::SetUp();
        for (FontFixture& fixture : BuildFontFixtures())
            fixtures.push_back(std::move(fixture));
    }
    // Reads path ID 1 of the named fixture into a new font (not woken).
    Font* Read(const std::string& name)
    {
        for (FontFixture& fixture : fixtures)
        {
            if (fixture.name != name)
                continue;
            Font* font = Make<Font>(Font::kClassID);
            SerializedFile* file = new SerializedFile();
            EXPECT_EQ(file->OpenForReading(new MemoryCacheReader(fixture.file.data(), fixture.file.size()), name.c_str(),
                                           ResourceImageGroup(), 0, 0, -1),
                      kSerializedFileOpened);
            file->ReadObject(1, 1, false, *font);
            file->Release();
            return font;
        }
        // An unknown name marks the test as failed without stopping it, and the caller gets null.
        ADD_FAILURE() << name;
        return nullptr;
    }
    std::vector<FontFixture> fixtures;
};
} // namespace

TEST_F(FontFixtureTest, BuiltinArialIsDynamicDejaVuSans)
{
    Font* font = Read("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->m_FontData, ReadDejaVuSans());
    font->m_Texture = Make<Nuvra::Texture2D>(Nuvra::Texture2D::kClassID);
    font->OnAfterLoad(kLoadModeFromFile);
    ASSERT_EQ(font->GetFontNames().size(), 3u);
    EXPECT_EQ(std::string(font->GetFontNames()[0].c_str()), "DejaVu Sans");
    EXPECT_EQ(std::string(font->GetFontNames()[1].c_str()), "Arial");
    EXPECT_EQ(std::string(font->GetFontNames()[2].c_str()), "WenQuanYi Micro Hei");
    // DejaVu Sans has no glyph for 0x4E2D, so a width above zero shows that the search went past
    // the font's own bytes to another face.
    const uint16_t text[] = {'A', 0x4E2D};
    EXPECT_TRUE(font->RequestCharacters(text, 2, 0, 1, 0, nullptr));
    EXPECT_GT(font->FindCharacter(0x4E2D, 0, 0)->vert.width, 0.0f);
}

TEST_F(FontFixtureTest, StaticFontKeepsGlyphsAndKerningPairs)
{
    Font* font = Read("StaticKerning");
    font->OnAfterLoad(kLoadModeFromFile);
    EXPECT_FALSE(font->IsDynamic());
    EXPECT_EQ(font->m_FontSize, 16);
    EXPECT_EQ(font->GetCharacterAdvance('Q', 0, 0), 10.0f);
    ASSERT_EQ(font->m_KerningValues.size(), 2u);
    const KerningPair* av = FindKerningPair(font->m_KerningValues, 'A', 'V');
    ASSERT_NE(av, nullptr);
    EXPECT_EQ(av->value, -2.0f);
    // Pairs are ordered: A then V moves by -2, while V then A has no entry.
    EXPECT_EQ(FindKerningPair(font->m_KerningValues, 'V', 'A'), nullptr);
}

TEST_F(FontFixtureTest, OldVersionsAreConverted)
{
    Font* grid = Read("GridVersion3");
    ASSERT_EQ(grid->GetCharacterInfos().size(), 256u);
    // Before waking, a grid font carries a negative scale; OnAfterLoad replaces it with 1/16
    // below, once the texture is set.
    EXPECT_EQ(grid->m_PixelScale, -16.0f);
    // Woken with a 256-pixel texture: cells of 16 x 16 pixels, advances 16, line spacing x 16.
    auto* texture = Make<Nuvra::Texture2D>(Nuvra::Texture2D::kClassID);
    texture->InitTexture(256, 256, 1, false);
    grid->m_Texture = texture;
    grid->OnAfterLoad(kLoadModeFromFile);
    EXPECT_FLOAT_EQ(grid->m_PixelScale, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(grid->m_LineSpacing, 16.0f);
    // Cell 17 is column 1 of row 1, as 17 = 1 * 16 + 1. Rows count from the top while v grows
    // upwards, so its lower edge is at 1 - 2/16 = 0.875.
    const CharacterInfo& cell = grid->GetCharacterInfos()[17];
    EXPECT_EQ(cell.vert, Rectf(0.0f, 0.0f, 16.0f, -16.0f));
    EXPECT_FLOAT_EQ(cell.width, 16.0f);
    EXPECT_FLOAT_EQ(cell.uv.x, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(cell.uv.y, 1.0f - 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(grid->GetCharacterAdvance('W', 0, 0), 8.0f);

    Font* v1 = Read("Version1");
    EXPECT_EQ(v1->m_LineSpacing, 13.0f);
    // The face bytes of a stored layout not the engine's, matched field by field, as one run.
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kVersion1FontDataSize; ++i)
        bytes.push_back(Version1FontByte(i));
    EXPECT_EQ(v1->m_FontData, bytes);
}

TEST_F(FontFixtureTest, GridsWithoutCellsOrWithTooManyAreRefused)
{
    // No columns, no rows, one cell more than the 16 x 16 grid accepted above, and a negative
    // count.
    const int32_t counts[][2] = {{0, 16}, {16, 0}, {257, 1}, {-3, 4}};
    for (const auto& count : counts)
    {
        fixtures.push_back({"BadGrid", BuildGridFontFile(count[0], count[1])});
        Font* font = Read("BadGrid");
        // Read takes the first fixture with a matching name, so an entry left here would be read
        // again in place of the next grid.
        fixtures.pop_back();
        EXPECT_TRUE(font->GetCharacterInfos().empty()) << count[0] << " x " << count[1];
        // A refused grid must not keep the negative scale that marks a grid still to be converted
        // on waking.
        EXPECT_GE(font->m_PixelScale, 0.0f);
        font->OnAfterLoad(kLoadModeFromFile);
    }
    // One report for each of the four grids: waking the font adds no second one.
    EXPECT_EQ(Count("is not valid; the grid is ignored."), 4);
}
