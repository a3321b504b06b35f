/*
 * Checks font metrics, glyph placement in the texture, character lookup and the handling of
 * damaged font bytes. Dynamic fonts render a glyph on request and are then queried for its record,
 * a pair of steps that Request joins for one character. Static fonts get their records through
 * SetCharacterInfo and answer from those alone. The data file test does its work in a child
 * process and reports back through the exit code.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/DataFileFailures.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/ui/text/FontFaces.h"
#include "tests/engine/ui/text/TextTestSupport.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using TextRenderingPrivate::CharacterInfo;
using TextRenderingPrivate::Font;
using namespace TextTest;

namespace
{
class FontTest : public TextTestBase
{
};

// Size 0 stands for the font's own size. The result is null when the request left no record for
// the character.
const CharacterInfo* Request(Font& font, uint16_t c, int size = 0, int style = 0)
{
    EXPECT_TRUE(font.RequestCharacters(&c, 1, size, 1, style, nullptr));
    return font.FindCharacter(c, size, style);
}
} // namespace

TEST_F(FontTest, DejaVuSansMetricsAndGlyphsAt32Pixels)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 32);
    EXPECT_NEAR(font->m_Ascent, 29.703f, 0.001f);
    EXPECT_FLOAT_EQ(font->m_LineSpacing, 37.25f);
    ASSERT_FALSE(font->GetFontNames().empty());
    EXPECT_EQ(std::string(font->GetFontNames()[0].c_str()), "DejaVu Sans");

    const CharacterInfo* a = Request(*font, 'A');
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->flipped);
    EXPECT_EQ(a->vert.width, 22.0f);
    // The height is negative because the rectangle runs from its y edge towards lower y.
    EXPECT_EQ(a->vert.height, -24.0f);
    EXPECT_EQ(a->width, 22.0f);
    const CharacterInfo* w = Request(*font, 'W');
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->flipped);
    EXPECT_EQ(w->vert.width, 30.0f);
    EXPECT_EQ(w->vert.height, -24.0f);
    // The advance is kept apart from the drawn width: W draws 30 pixels but moves the pen by 32.
    EXPECT_EQ(w->width, 32.0f);
    // A flipped glyph's cell is 24 wide in the texture: its uv width covers 24 + padding pixels.
    EXPECT_FLOAT_EQ(w->uv.width * 256.0f, 24.0f);
    EXPECT_FLOAT_EQ(-w->uv.height * 256.0f, 30.0f);
    // Queries at the font's own size use the table of size 0.
    EXPECT_EQ(font->GetCharacterAdvance('A', 32, 0), 22.0f);
}

TEST_F(FontTest, GlyphBitmapsLandInTheTextureInsideTheirCells)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 32);
    const CharacterInfo* a = Request(*font, 'A');
    ASSERT_NE(a, nullptr);
    auto* texture = static_cast<Nuvra::Texture2D*>(font->m_Texture.Get());
    ImageReference image;
    ASSERT_TRUE(texture->GetWriteImageReference(image, 0, 0));
    // Turns uv back into whole pixels; rounding absorbs the float error. The uv height is
    // negative, so y1 is the upper bound of the rows and y0, found by adding the height, the
    // lower.
    const int x0 = int(std::lround(a->uv.x * 256.0f)), y1 = int(std::lround(a->uv.y * 256.0f));
    const int y0 = y1 + int(std::lround(a->uv.height * 256.0f));
    long inside = 0, outside = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const uint8_t v = image.GetRowPtr(y)[x];
            const bool in = x >= x0 && x < x0 + 22 && y >= y0 && y < y1;
            (in ? inside : outside) += v;
        }
    // The cell has 22 * 24 = 528 pixels, so the sum must exceed 21120, an average coverage of 40
    // out of 255. The zero sum outside also requires the rest of the texture to be cleared.
    EXPECT_GT(inside, 22 * 24 * 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(FontTest, StaticFontLookupsAndCaseConversion)
{
    Font* font = Make<Font>(Font::kClassID);
    font->m_ConvertCase = 2;
    font->m_AsciiStartOffset = 32;
    std::vector<CharacterInfo> rects(1);
    // The record sits at 97 - 32 = 65, since lookups subtract m_AsciiStartOffset after converting
    // the case.
    rects[0].index = 'a' - 32;
    rects[0].width = 7.0f;
    rects[0].vert = Rectf(0, 0, 5, -6);
    font->SetCharacterInfo(rects);
    EXPECT_EQ(font->CharacterToIndex('A'), 65u);
    EXPECT_EQ(font->CharacterToIndex('a'), 65u);
    // The expected values fit a lookup on the low byte, taken as signed. 0x141 keeps 0x41, 'A',
    // which is lowered to 97 and gives 65. 0xC8 becomes -56, and -56 - 32 = -88 wraps to an index
    // above 0x7FFFFFFF, which matches no record.
    EXPECT_EQ(font->CharacterToIndex(0x141), 65u);
    EXPECT_GT(font->CharacterToIndex(0xC8), 0x7FFFFFFFu);
    EXPECT_EQ(font->GetCharacterAdvance('A', 0, 0), 7.0f);
    EXPECT_EQ(font->GetCharacterAdvance('b', 0, 0), 0.0f);
    Rectf vert, uv;
    // Starts as true so that the check below proves the call writes it even when the character has
    // no record.
    bool flipped = true;
    font->GetCharacterRenderInfo('z', 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, Rectf());
    EXPECT_FALSE(flipped);
    EXPECT_FALSE(font->CacheCharacter('z', 0, 0));
    // The lookups so far passed size 0 and style 0, which is no override and must stay silent;
    // size 14 with style 1 then reports once.
    EXPECT_EQ(Count("Font size and style overrides are only supported for dynamic fonts."), 0);
    font->GetCharacterAdvance('a', 14, 1);
    EXPECT_EQ(Count("Font size and style overrides are only supported for dynamic fonts."), 1);
    font->SetFontNames({"X"});
    EXPECT_TRUE(Reported("Font.names can only be set for dynamic fonts."));
}

TEST_F(FontTest, UnnumberedRecordsTakeTheirPositions)
{
    Font* font = Make<Font>(Font::kClassID);
    std::vector<CharacterInfo> rects(3);
    // An index of 0xFFFFFFFF means the record has no number and takes its place in the list, here
    // 0 and 1. The third record keeps its 300 although its position is 2.
    rects[0].index = 0xFFFFFFFFu;
    rects[1].index = 0xFFFFFFFFu;
    rects[2].index = 300;
    for (CharacterInfo& r : rects)
        r.width = 3.0f;
    font->SetCharacterInfo(rects);
    EXPECT_EQ(font->GetCharacterInfos()[0].index, 0u);
    EXPECT_EQ(font->GetCharacterInfos()[1].index, 1u);
    EXPECT_EQ(font->GetCharacterAdvance(1, 0, 0), 3.0f);
    EXPECT_EQ(font->GetCharacterAdvance(300, 0, 0), 3.0f);
}

TEST_F(FontTest, SizesNormalizeAndDynamicFontsTakeAnyCharacter)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 16);
    ASSERT_NE(Request(*font, 'x', 600), nullptr);
    // Sizes above 500 are brought down to 500, so both queries reach the very same record, not
    // just an equal one.
    EXPECT_EQ(font->FindCharacter('x', 500, 0), font->FindCharacter('x', 600, 0));
    EXPECT_EQ(font->FindCharacter('x', 500, 0)->size, 500);
    EXPECT_TRUE(font->HasCharacter(0x4E2D, 0, 0));
    EXPECT_FALSE(font->HasCharacter(9, 0, 0));
    // Characters below 32 are never rendered.
    const uint16_t tab = 9;
    font->RequestCharacters(&tab, 1, 0, 1, 0, nullptr);
    EXPECT_EQ(font->FindCharacter(9, 0, 0), nullptr);
}

namespace
{
// In a child process (the persistent manager is process-wide): a font whose bytes are no font,
// read from a data file, names that file as a failed data file of the run. Exit 0 when it does.
[[noreturn]] void LoadDamagedFontFromFile()
{
    // The process ID in the name keeps test runs going on at the same time from sharing a file.
    const std::string path = "/tmp/FontTest-" + std::to_string(getpid()) + ".assets";
    {
        Font* font = static_cast<Font*>(Nuvra::Object::Produce(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
        font->SetName("Broken");
        // m_ConvertCase doubles as the font's kind: this value makes the font dynamic, others
        // select a case conversion for static fonts.
        font->m_ConvertCase = Font::kDynamicFont;
        font->m_FontSize = 20;
        font->m_FontData = {0, 1, 0, 0, 9, 9, 9, 9};
        SerializedFileBuilder builder;
        builder.AddObject(1, *font);
        // The font is needed only until the builder has taken it in; the load below has to produce
        // a new object from the file.
        Nuvra::Object::DestroyPreparedObject(font);
        if (!builder.WriteToFile(path.c_str()))
            std::_Exit(2);
    }
    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    SetPersistentManagerHooks(nullptr);
    PersistentManager& manager = *CreatePathNamePersistentManager();
    // Emptied before the load, so that the single entry expected below can come only from this
    // font.
    ClearDataFileFailures();
    const bool loaded = PPtr<Nuvra::Object>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get() != nullptr;
    const auto failures = GetDataFileFailures();
    // The file goes before the results are judged, so that none of the exits below leaves it
    // behind. The failures were copied above.
    std::remove(path.c_str());
    // Damaged bytes must not stop the object itself from loading. Each exit code names the step
    // that failed: 2 for writing, 3 for loading, 4 for the recorded failure.
    if (!loaded)
        std::_Exit(3);
    if (failures.size() != 1 || failures[0].first != path ||
        failures[0].second != "the font data of 'Broken' does not open as a font")
        std::_Exit(4);
    std::_Exit(0);
}
} // namespace

TEST_F(FontTest, AFontFromADataFileWhoseBytesDoNotOpenNamesTheFile)
{
    // Only the exit code is judged; the empty pattern accepts any error output.
    EXPECT_EXIT(LoadDamagedFontFromFile(), testing::ExitedWithCode(0), "");
}

TEST_F(FontTest, BadFontBytesAreReportedAndTheNamesStillServe)
{
    auto* texture = Make<Nuvra::Texture2D>(Nuvra::Texture2D::kClassID);
    Font* font = Make<Font>(Font::kClassID);
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = 20;
    font->m_Texture = texture;
    font->m_FontData = {0, 1, 0, 0, 9, 9, 9, 9};
    font->OnAfterLoad(4);
    EXPECT_TRUE(Reported("Font does not contain font names!"));
    EXPECT_TRUE(Reported("Failed to load font from memory"));
    // With no names to be read from the bytes, the list still gets one entry to search faces by.
    EXPECT_EQ(std::string(font->GetFontNames().at(0).c_str()), "Arial");
    // "Arial" is no installed family here; the fallback list reaches an installed face in the end
    // or nothing at all: either way a request answers and nothing crashes.
    const uint16_t c = 'A';
    EXPECT_TRUE(font->RequestCharacters(&c, 1, 0, 1, 0, nullptr));
}
