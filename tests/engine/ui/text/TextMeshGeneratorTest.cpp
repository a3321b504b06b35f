/*
 * Tests the layout of text into quads, triangles, lines and cursors. A helper runs the generator's
 * setup and generation and copies its results into a plain record, which the tests compare with
 * hand-computed positions. Most layout checks use a static font of 10-unit characters, while tags
 * that change size or style need a dynamic font. Vertices come four per text unit, tag characters
 * included, so character i begins at vertex 4 * i.
 */
#include "engine/ui/text/TextMeshGenerator.h"

#include "engine/ui/text/Font.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TextRenderingPrivate;
using namespace TextTest;
using TextRendering::UIVertex;

namespace
{
class TextMeshGeneratorTest : public TextTestBase
{
protected:
    // A static font: every printable ASCII character 10 wide (quad 10 x 10), line height 20 at
    // size 16.
    Font* MakeStaticFont()
    {
        Font* font = Make<Font>(Font::kClassID);
        font->m_FontSize = 16;
        font->m_LineSpacing = 20.0f;
        std::vector<CharacterInfo> rects;
        for (uint32_t c = 32; c < 127; ++c)
        {
            CharacterInfo info;
            info.index = c;
            info.width = 10.0f;
            // The space advances the pen but has an empty box.
            info.vert = c == ' ' ? Rectf() : Rectf(0.0f, 0.0f, 10.0f, -10.0f);
            info.uv = Rectf(0.0f, 0.0f, 0.1f, 0.1f);
            rects.push_back(info);
        }
        font->SetCharacterInfo(rects);
        return font;
    }

    // Holds copies of the results, so they can be read after the generator and its input buffer
    // are gone.
    struct Run
    {
        std::vector<UIVertex> vertices;
        bool fits = false;
        TextExtents extents;
        std::vector<Vector2f> cursors;
        std::vector<int32_t> lineStarts;
        std::vector<float> lineHeights;
        std::vector<uint16_t> triangles[8];
        std::vector<TextFormatChange> changes;
        int32_t vertexCount = 0;
        int32_t materialCount = 0;
        int32_t maxChars = 0;
    };

    Run Generate(Font* font, const std::string& text, TextGeneratorSettings settings = {})
    {
        Run run;
        const std::vector<uint16_t> units(text.begin(), text.end());
        // Four vertices for each unit and four more for the closing position: two letters need 12.
        run.vertices.assign(units.size() * 4 + 4, UIVertex::Default());
        settings.text = units.data();
        settings.length = int32_t(units.size());
        settings.font = font;
        settings.vertices = run.vertices.data();
        settings.vertexCapacity = int32_t(run.vertices.size());
        TextMeshGenerator generator(settings);
        run.fits = generator.Setup();
        // Generate stands on the left so that it runs even when Setup has returned false. With the
        // operands swapped, the short circuit would skip it and leave nothing to inspect.
        run.fits = generator.Generate() && run.fits;
        run.extents = generator.GetTextExtents();
        run.cursors = generator.GetCursors();
        run.lineStarts = generator.GetLineStarts();
        run.lineHeights = generator.GetLineHeights();
        for (int m = 0; m < 8; ++m)
            run.triangles[m] = generator.GetTriangles(m);
        run.changes = generator.GetFormatChanges();
        run.vertexCount = generator.GetVertexCount();
        run.materialCount = generator.GetMaterialCount();
        run.maxChars = generator.GetMaxCharacters();
        return run;
    }

    // A character that is not drawn keeps its four vertices, all at one point. Exact comparison
    // works because the corners are expected to be identical, not merely close.
    static bool Collapsed(const Run& run, int i)
    {
        const Vector3f& p = run.vertices[size_t(4 * i)].position;
        for (int k = 1; k < 4; ++k)
        {
            const Vector3f& q = run.vertices[size_t(4 * i + k)].position;
            if (q.x != p.x || q.y != p.y)
                return false;
        }
        return true;
    }
};
} // namespace

TEST_F(TextMeshGeneratorTest, EmptyTextIsOneCollapsedQuadOnOneLine)
{
    const Run run = Generate(MakeStaticFont(), "");
    EXPECT_TRUE(run.fits);
    EXPECT_EQ(run.vertexCount, 4);
    EXPECT_TRUE(Collapsed(run, 0));
    ASSERT_EQ(run.lineStarts.size(), 1u);
    EXPECT_EQ(run.lineStarts[0], 0);
    EXPECT_EQ(run.lineHeights[0], 20.0f);
    EXPECT_EQ(run.cursors.size(), 1u);
    EXPECT_EQ(run.extents.height, 20.0f);
}

TEST_F(TextMeshGeneratorTest, LayoutTable)
{
    Font* font = MakeStaticFont();
    // Quads: glyph boxes from the pen, y down.
    Run run = Generate(font, "ab");
    EXPECT_EQ(run.vertices[4].position.x, 10.0f);
    EXPECT_EQ(run.vertices[6].position.y, 10.0f);
    // Each drawn quad gives two triangles, so 6 indices. The closing position has vertices but
    // adds no triangles.
    EXPECT_EQ(run.triangles[0], (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    EXPECT_EQ(run.extents.width, 20.0f);

    // Tab size 4 with a space advance of 10: a tab at pen x 30 moves the pen to 40.
    run = Generate(font, "abc\td");
    EXPECT_EQ(run.cursors[4].x, 40.0f);
    // A tab whose next stop passes the width limit ends the line.
    TextGeneratorSettings narrow;
    // The next tab stop is at 40, past the limit of 35, so the new line begins with d at index 4.
    narrow.widthLimit = 35.0f;
    run = Generate(font, "abc\td", narrow);
    ASSERT_EQ(run.lineStarts.size(), 2u);
    EXPECT_EQ(run.lineStarts[1], 4);
    EXPECT_EQ(run.cursors[4].y, 20.0f);

    // Word wrap: an ordinary word moves whole to the next line; a longer word breaks before the
    // glyph that crosses the limit.
    TextGeneratorSettings wrap;
    // In the first sample the pen stands at 40 after the blank, and one more b would reach 50, so
    // the whole word moves down. In the unbroken sample four letters end at 40 and the fifth would
    // cross 45, so the break falls at index 4.
    wrap.widthLimit = 45.0f;
    run = Generate(font, "aaa bbb", wrap);
    ASSERT_EQ(run.lineStarts, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(run.cursors[4].x, 0.0f);
    EXPECT_EQ(run.cursors[4].y, 20.0f);
    EXPECT_EQ(run.vertices[16].position.x, 0.0f);
    EXPECT_EQ(run.vertices[16].position.y, 20.0f);
    run = Generate(font, "aaaaaaa", wrap);
    EXPECT_EQ(run.lineStarts, (std::vector<int32_t>{0, 4}));
    // Right alignment leaves the blanks before the moved word out of the line's width.
    wrap.alignment = 2;
    run = Generate(font, "aaa bbb", wrap);
    // Right-aligned lines end at x 0. Three letters are 30 wide, so the line starts at -30;
    // counting the blank would give -40.
    EXPECT_EQ(run.vertices[0].position.x, -30.0f);
    EXPECT_EQ(run.vertices[16].position.x, -30.0f);

    // A height limit stops at the line that does not fit.
    TextGeneratorSettings low;
    // One line takes 20 and two take 40, so only the first fits into 30.
    low.heightLimit = 30.0f;
    run = Generate(font, "a\nb\nc", low);
    EXPECT_FALSE(run.fits);
    EXPECT_EQ(run.lineStarts.size(), 1u);
    // Lines beyond the limit are now laid out as well, but the result still reports that the text
    // does not fit.
    low.generateOutOfBounds = true;
    run = Generate(font, "a\nb\nc", low);
    EXPECT_FALSE(run.fits);
    EXPECT_EQ(run.lineStarts.size(), 3u);
}

TEST_F(TextMeshGeneratorTest, TagsColourSizeAndMaterial)
{
    Font* font = MakeDynamicFont(kDejaVuSans, 16);
    TextGeneratorSettings rich;
    rich.richText = true;
    Run run = Generate(font, "<b>bold</b>", rich);
    int drawn = 0;
    // The sample has 11 characters, 7 of them in tags. Those collapse, which leaves the 4 letters
    // and 4 * 6 = 24 indices.
    for (int i = 0; i < 11; ++i)
        drawn += Collapsed(run, i) ? 0 : 1;
    EXPECT_EQ(drawn, 4);
    EXPECT_EQ(run.triangles[0].size(), 24u);
    EXPECT_NE(font->FindCharacter('b', 0, 1), nullptr);

    run = Generate(font, "<color=#f00>r</color><color=nope>w</color>", rich);
    // The first opening tag fills indices 0 to 11, so r is character 12. Eight closing and twelve
    // opening characters follow, which puts w at 33. An unknown colour name leaves w white.
    EXPECT_EQ(run.vertices[4 * 12].color, ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(run.vertices[4 * 33].color, ColorRGBA32(255, 255, 255, 255));

    TextGeneratorSettings scaled = rich;
    scaled.scaleFactor = 2.0f;
    run = Generate(font, "<size=40>s</size><size=0>z</size>", scaled);
    ASSERT_EQ(run.changes.size(), 4u);
    // Tag sizes are multiplied by the scale factor: 40 * 2 = 80. Size 0 falls back to the font's
    // own 16, giving 16 * 2 = 32.
    EXPECT_EQ(run.changes[0].size, 80);
    EXPECT_EQ(run.changes[2].size, 32);
    ASSERT_NE(font->FindCharacter('s', 80, 0), nullptr);
    EXPECT_EQ(font->FindCharacter('s', 80, 0)->size, 80);

    run = Generate(font, "<material=9>m</material>", rich);
    EXPECT_EQ(Count("Only 8 materials are allowed per TextMesh."), 1);
    // A material index beyond the limit is reported, and the letter is still drawn with material
    // 0.
    EXPECT_EQ(run.materialCount, 1);
    EXPECT_EQ(run.triangles[0].size(), 6u);

    // A quad image in material 1, in the slots of its tag's last character.
    const std::string quad = "<quad material=1 size=20 width=0.5 height=0.5>";
    run = Generate(font, quad, rich);
    EXPECT_EQ(run.materialCount, 2);
    EXPECT_EQ(run.triangles[1].size(), 6u);
    // The image's side is the font's ascent scaled from size 16 to size 20. Width and height are
    // equal in the tag, so both edges measure h.
    const float h = font->m_Ascent * 20.0f / 16.0f;
    const int last = 4 * int(quad.size() - 1);
    // The first pair of vertices spans the horizontal edge and the next pair the vertical one.
    EXPECT_NEAR(run.vertices[size_t(last + 1)].position.x - run.vertices[size_t(last)].position.x, h, 1e-3f);
    EXPECT_NEAR(run.vertices[size_t(last + 2)].position.y - run.vertices[size_t(last + 1)].position.y, h, 1e-3f);
}

TEST_F(TextMeshGeneratorTest, LongTextsAreCutWithAMessage)
{
    Font* font = MakeStaticFont();
    const Run run = Generate(font, std::string(16383, 'a'));
    // Triangle indices are 16 bits wide. Keeping 16382 characters plus the closing position needs
    // 16383 * 4 = 65532 vertices, so the highest index, 65531, still fits.
    EXPECT_EQ(run.maxChars, 16382);
    EXPECT_TRUE(Reported("String too long for TextMeshGenerator. Cutting off characters."));
    EXPECT_LE(run.vertexCount, 65532);
}
