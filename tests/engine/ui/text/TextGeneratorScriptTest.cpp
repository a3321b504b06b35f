#include "engine/scripting/api/graphics/TextGenerator.h"

#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/ui/text/NativeTextGenerator.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <gtest/gtest.h>

using namespace TextTest;

namespace
{
class TextGeneratorScriptTest : public TextTestBase
{
protected:
    NuvraEngine::Font* Wrap(TextRenderingPrivate::Font* font)
    {
        auto* wrapper = Runtime::New<NuvraEngine::Font>();
        Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(wrapper), font);
        return wrapper;
    }
    static TextRenderingPrivate::NativeTextGenerator& Native(NuvraEngine::TextGenerator* generator)
    {
        return *static_cast<TextRenderingPrivate::NativeTextGenerator*>(generator->m_Ptr);
    }
    TextRenderingPrivate::Font* MakeStaticFont()
    {
        auto* font = Make<TextRenderingPrivate::Font>(TextRenderingPrivate::Font::kClassID);
        font->m_FontSize = 16;
        font->m_LineSpacing = 20.0f;
        std::vector<TextRenderingPrivate::CharacterInfo> rects;
        for (uint32_t c = 32; c < 127; ++c)
        {
            TextRenderingPrivate::CharacterInfo info;
            info.index = c;
            info.width = 10.0f;
            info.vert = Rectf(0.0f, 0.0f, 10.0f, -10.0f);
            rects.push_back(info);
        }
        font->SetCharacterInfo(rects);
        return font;
    }
    NuvraEngine::TextGenerationSettings Settings(NuvraEngine::Font* font)
    {
        NuvraEngine::TextGenerationSettings t;
        t.font = font;
        t.generationExtents = NuvraEngine::Vector2{400.0f, 200.0f};
        t.pivot = NuvraEngine::Vector2{0.5f, 0.5f};
        return t;
    }
};
} // namespace

TEST_F(TextGeneratorScriptTest, PopulateCallsTheEngineOnceForEqualSettings)
{
    NuvraEngine::Font* font = Wrap(MakeDynamicFont(kDejaVuSans, 16));
    auto* generator = Runtime::New<NuvraEngine::TextGenerator>();
    System::String* text = System::String::NewUtf8("Hello");
    NuvraEngine::TextGenerationSettings t = Settings(font);
    EXPECT_TRUE(generator->Populate(text, t));
    EXPECT_TRUE(generator->Populate(System::String::NewUtf8("Hello"), t));
    t.generateOutOfBounds = true;
    EXPECT_TRUE(generator->Populate(text, t));
    t.scaleFactor = 1.0f + 1e-7f;
    EXPECT_TRUE(generator->Populate(text, t));
    EXPECT_EQ(Native(generator).populateCount, 1);
    generator->Invalidate();
    generator->Populate(text, t);
    EXPECT_EQ(Native(generator).populateCount, 2);
    t.fontStyle = 1;
    generator->Populate(text, t);
    EXPECT_EQ(Native(generator).populateCount, 3);
    EXPECT_EQ(generator->get_vertexCount(), 24);
    EXPECT_EQ(generator->get_characterCount(), 6);
    EXPECT_EQ(generator->get_lineCount(), 1);
    EXPECT_EQ(generator->get_characterCountVisible(), 5);
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, StaticFontsGetNoSizeStyleOrBestFit)
{
    NuvraEngine::Font* font = Wrap(MakeStaticFont());
    auto* generator = Runtime::New<NuvraEngine::TextGenerator>();
    NuvraEngine::TextGenerationSettings t = Settings(font);
    t.fontSize = 14;
    t.bestFit = true;
    t.bestFitMinSize = 10;
    t.bestFitMaxSize = 40;
    generator->Populate(System::String::NewUtf8("abc"), t);
    EXPECT_EQ(Count("Font size and style overrides are only supported for dynamic fonts."), 1);
    EXPECT_EQ(Count("BestFit is only supported for dynamic fonts."), 1);
    // One pass (no best fit) at size 0.
    EXPECT_EQ(Native(generator).trialSizes, std::vector<int32_t>{0});
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 0);
    // The stored settings keep 14 and best fit: the same call again is cached.
    generator->Populate(System::String::NewUtf8("abc"), t);
    EXPECT_EQ(Native(generator).populateCount, 1);
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, BestFitStartsAtTheLargestAllowedSize)
{
    NuvraEngine::Font* font = Wrap(MakeDynamicFont(kDejaVuSans, 16));
    auto* generator = Runtime::New<NuvraEngine::TextGenerator>();
    NuvraEngine::TextGenerationSettings t = Settings(font);
    t.fontSize = 60;
    t.bestFit = true;
    t.bestFitMinSize = 10;
    t.bestFitMaxSize = 40;
    EXPECT_TRUE(generator->Populate(System::String::NewUtf8("Fit"), t));
    ASSERT_FALSE(Native(generator).trialSizes.empty());
    EXPECT_EQ(Native(generator).trialSizes.front(), 40);
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 40);
    // A box too small for 40: the search goes down and settles on a size that fits.
    generator->Invalidate();
    t.generationExtents = NuvraEngine::Vector2{400.0f, 20.0f};
    generator->Populate(System::String::NewUtf8("Fit"), t);
    EXPECT_LT(generator->get_fontSizeUsedForBestFit(), 40);
    EXPECT_GE(generator->get_fontSizeUsedForBestFit(), 10);
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, VisibleCharactersAndVertexLimits)
{
    NuvraEngine::Font* font = Wrap(MakeStaticFont());
    auto* generator = Runtime::New<NuvraEngine::TextGenerator>();
    generator->Populate(System::String::NewUtf8("abc"), Settings(font));
    Native(generator).vertexCount = 8;
    EXPECT_EQ(generator->get_characterCountVisible(), 1);
    Native(generator).vertexCount = 2;
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
    EXPECT_EQ(NuvraEngine::Font::GetMaxVertsForString(System::String::NewUtf8("abc")), 16);
    // Upper-left placement: the first glyph's top-left vertex is at the rectangle's left edge.
    generator->Invalidate();
    NuvraEngine::TextGenerationSettings t = Settings(font);
    t.pivot = NuvraEngine::Vector2{0.0f, 1.0f};
    generator->Populate(System::String::NewUtf8("abc"), t);
    EXPECT_EQ(Native(generator).vertices[0].position.x, 0.0f);
    EXPECT_EQ(Native(generator).vertices[0].position.y, 0.0f);
    EXPECT_EQ(Native(generator).vertices[2].position.y, -10.0f);
    generator->Dispose();
}

TEST(CharacterInfoTest, MetricsAndCorners)
{
    NuvraEngine::CharacterInfo info;
    info.vert = NuvraEngine::Rect{2.0f, 10.0f, 7.0f, -12.0f};
    info.ascent = 3;
    EXPECT_EQ(info.get_bearing(), 2);
    EXPECT_EQ(info.get_glyphWidth(), 7);
    EXPECT_EQ(info.get_glyphHeight(), 12);
    EXPECT_EQ(info.get_maxY(), 13);
    EXPECT_EQ(info.get_minY(), 1);
    EXPECT_EQ(info.get_minX(), 2);
    EXPECT_EQ(info.get_maxX(), 9);
    info.set_glyphHeight(14);
    EXPECT_EQ(info.vert.height, -14.0f);
    EXPECT_EQ(info.vert.y, 12.0f);

    NuvraEngine::CharacterInfo fractional;
    fractional.vert = NuvraEngine::Rect{1.6f, 0.0f, 2.6f, 0.0f};
    EXPECT_EQ(fractional.get_maxX(), 4);

    NuvraEngine::CharacterInfo corners;
    corners.uv = NuvraEngine::Rect{0.1f, 0.2f, 0.3f, 0.4f};
    corners.flipped = true;
    const NuvraEngine::Vector2 topLeft = corners.get_uvTopLeftUnflipped();
    EXPECT_EQ(corners.get_uvBottomRight().x, topLeft.x);
    EXPECT_EQ(corners.get_uvBottomRight().y, topLeft.y);
    corners.set_uvBottomRight(NuvraEngine::Vector2{0.05f, 0.9f});
    EXPECT_FLOAT_EQ(corners.get_uvTopLeftUnflipped().x, 0.05f);
    EXPECT_FLOAT_EQ(corners.get_uvTopLeftUnflipped().y, 0.9f);
    const NuvraEngine::Vector2 topRight = corners.get_uvTopRight();
    corners.set_uvBottomLeft(NuvraEngine::Vector2{0.0f, 0.0f});
    EXPECT_FLOAT_EQ(corners.get_uvTopRight().x, topRight.x);
    EXPECT_FLOAT_EQ(corners.get_uvTopRight().y, topRight.y);
}
