/*
 * Tests the script-facing text generator, font and character info types against the engine objects
 * behind them. Script objects are made through the runtime and tied to engine fonts, text is
 * populated through the script API, and the results are compared with counters and buffers read
 * straight from the engine generator. The fixed-width static font makes positions predictable,
 * while the dynamic font serves style and best-fit sizing. Fonts created by script calls have to
 * be registered with the fixture so that they are destroyed with the test.
 */
#include "engine/scripting/api/graphics/TextGenerator.h"

#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "engine/ui/text/NativeTextGenerator.h"
#include "engine/gfx/materials/Material.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/text/TextTestSupport.h"

#include <gtest/gtest.h>

using namespace TextTest;

namespace
{
class TextGeneratorScriptTest : public TextTestBase
{
protected:
    // Links a new script font to an engine font that already exists. The script font takes no part
    // in creating the engine one, so tests can set up the engine side first.
    NuvraEngine::Font* Wrap(TextRenderingPrivate::Font* font)
    {
        auto* wrapper = Runtime::New<NuvraEngine::Font>();
        Scripting::ConnectScriptingWrapperToObject(reinterpret_cast<ScriptingObjectPtr>(wrapper), font);
        return wrapper;
    }
    // Reads the engine generator through the script object's stored pointer. The result is a
    // reference to the live object, so a test can also change its state, as the vertex limit test
    // does with vertexCount.
    static TextRenderingPrivate::NativeTextGenerator& Native(NuvraEngine::TextGenerator* generator)
    {
        return *static_cast<TextRenderingPrivate::NativeTextGenerator*>(generator->m_Ptr);
    }
    // Covers codes 32 to 126, which is 95 records, each advancing 10 units. The negative height
    // makes a box run from y 0 down to -10. The space gets a box here like the other characters.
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
    // The 400 by 200 box is roomy enough that short samples stay on one line. Fields not set here
    // keep their defaults, and a test changes its own copy.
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
    // A different string object with equal content still hits the cache, so the text is compared
    // by value and not by reference.
    EXPECT_TRUE(generator->Populate(System::String::NewUtf8("Hello"), t));
    // Changing generateOutOfBounds alone does not cause a new generation.
    t.generateOutOfBounds = true;
    EXPECT_TRUE(generator->Populate(text, t));
    // The sum is the next float above 1, so the scale factor has to be compared with a tolerance
    // for this call to stay cached.
    t.scaleFactor = 1.0f + 1e-7f;
    EXPECT_TRUE(generator->Populate(text, t));
    EXPECT_EQ(Native(generator).populateCount, 1);
    // Invalidate drops the cached result, so the same text and settings reach the engine again.
    generator->Invalidate();
    generator->Populate(text, t);
    EXPECT_EQ(Native(generator).populateCount, 2);
    t.fontStyle = 1;
    generator->Populate(text, t);
    EXPECT_EQ(Native(generator).populateCount, 3);
    // Five letters plus one closing position make 6 characters of 4 vertices, hence 24. The
    // visible count leaves the closing position out and gives 5.
    EXPECT_EQ(generator->get_vertexCount(), 24);
    EXPECT_EQ(generator->get_characterCount(), 6);
    EXPECT_EQ(generator->get_lineCount(), 1);
    EXPECT_EQ(generator->get_characterCountVisible(), 5);
    generator->Dispose();
}

// A static font has glyphs of one size only, so the request for size 14 and best fit is reported
// and replaced before it reaches the engine.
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
    // The comparison must use the settings as the caller gave them. Comparing the replaced ones,
    // size 0 without best fit, would make each identical call generate again.
    EXPECT_EQ(Native(generator).populateCount, 1);
    generator->Dispose();
}

TEST_F(TextGeneratorScriptTest, BestFitStartsAtTheLargestAllowedSize)
{
    NuvraEngine::Font* font = Wrap(MakeDynamicFont(kDejaVuSans, 16));
    auto* generator = Runtime::New<NuvraEngine::TextGenerator>();
    NuvraEngine::TextGenerationSettings t = Settings(font);
    // The requested size 60 lies above bestFitMaxSize, so the first trial is capped at 40.
    t.fontSize = 60;
    t.bestFit = true;
    t.bestFitMinSize = 10;
    t.bestFitMaxSize = 40;
    EXPECT_TRUE(generator->Populate(System::String::NewUtf8("Fit"), t));
    // Calling front on an empty vector is undefined, so the test stops here if no size was tried.
    ASSERT_FALSE(Native(generator).trialSizes.empty());
    EXPECT_EQ(Native(generator).trialSizes.front(), 40);
    EXPECT_EQ(generator->get_fontSizeUsedForBestFit(), 40);
    // A box too small for 40: the search goes down and settles on a size that fits.
    generator->Invalidate();
    // Only the height shrinks, from 200 to 20. The text must then end below 40 but not under
    // bestFitMinSize. The exact size depends on the font's metrics, so only the range is checked.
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
    // Writing the engine's count directly imitates a generation that was cut short. One quad
    // belongs to the closing position, so 8 vertices leave (8 - 4) / 4 = 1 visible character.
    Native(generator).vertexCount = 8;
    EXPECT_EQ(generator->get_characterCountVisible(), 1);
    // With fewer than 4 vertices the subtraction would go negative, and the count has to stop at
    // 0.
    Native(generator).vertexCount = 2;
    EXPECT_EQ(generator->get_characterCountVisible(), 0);
    // Three characters and the closing position need (3 + 1) * 4 = 16 vertices.
    EXPECT_EQ(NuvraEngine::Font::GetMaxVertsForString(System::String::NewUtf8("abc")), 16);
    // Upper-left placement: the first glyph's top-left vertex is at the rectangle's left edge.
    generator->Invalidate();
    NuvraEngine::TextGenerationSettings t = Settings(font);
    // Pivot (0, 1) puts the origin at the box's top left corner. Script positions have y pointing
    // up, so the bottom of a 10-unit glyph lies at -10.
    t.pivot = NuvraEngine::Vector2{0.0f, 1.0f};
    generator->Populate(System::String::NewUtf8("abc"), t);
    EXPECT_EQ(Native(generator).vertices[0].position.x, 0.0f);
    EXPECT_EQ(Native(generator).vertices[0].position.y, 0.0f);
    EXPECT_EQ(Native(generator).vertices[2].position.y, -10.0f);
    generator->Dispose();
}

// The vertical metrics are relative to the ascent: the top is 10 + 3 = 13 and the bottom is 10 -
// 12 + 3 = 1. Height is stored negative in vert but reported positive.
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
    // Setting the height keeps the bottom edge in place: 10 - 12 and 12 - 14 are both -2, so y has
    // to rise by 2 together with the new height.
    info.set_glyphHeight(14);
    EXPECT_EQ(info.vert.height, -14.0f);
    EXPECT_EQ(info.vert.y, 12.0f);

    NuvraEngine::CharacterInfo fractional;
    fractional.vert = NuvraEngine::Rect{1.6f, 0.0f, 2.6f, 0.0f};
    // The edges are added before the conversion to int: 1.6 + 2.6 = 4.2 gives 4, whereas
    // truncating each part first would give 3.
    EXPECT_EQ(fractional.get_maxX(), 4);

    NuvraEngine::CharacterInfo corners;
    corners.uv = NuvraEngine::Rect{0.1f, 0.2f, 0.3f, 0.4f};
    // For a flipped glyph the bottom right corner reads the same point as the unflipped top left
    // one, and a write through one name shows up through the other.
    corners.flipped = true;
    const NuvraEngine::Vector2 topLeft = corners.get_uvTopLeftUnflipped();
    EXPECT_EQ(corners.get_uvBottomRight().x, topLeft.x);
    EXPECT_EQ(corners.get_uvBottomRight().y, topLeft.y);
    corners.set_uvBottomRight(NuvraEngine::Vector2{0.05f, 0.9f});
    EXPECT_FLOAT_EQ(corners.get_uvTopLeftUnflipped().x, 0.05f);
    EXPECT_FLOAT_EQ(corners.get_uvTopLeftUnflipped().y, 0.9f);
    // Top right is opposite bottom left, so moving the latter must resize the rectangle and leave
    // this corner where it was.
    const NuvraEngine::Vector2 topRight = corners.get_uvTopRight();
    corners.set_uvBottomLeft(NuvraEngine::Vector2{0.0f, 0.0f});
    EXPECT_FLOAT_EQ(corners.get_uvTopRight().x, topRight.x);
    EXPECT_FLOAT_EQ(corners.get_uvTopRight().y, topRight.y);
}

namespace
{
using StringList = std::vector<std::string>;

// Each element is dereferenced, so the array must hold no null strings.
StringList Strings(NuvraEngine::StringArray* array)
{
    StringList result;
    for (System::String* s : *array)
        result.push_back(s->ToUtf8());
    return result;
}

NuvraEngine::StringArray* Array(const StringList& names)
{
    NuvraEngine::StringArray* array = NuvraEngine::StringArray::New(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        array->Data()[i] = System::String::NewUtf8(names[i].c_str());
    return array;
}

class FontScriptTest : public TextGeneratorScriptTest
{
protected:
    // The engine font behind a script font the calls created (destroyed with the test).
    TextRenderingPrivate::Font* Own(NuvraEngine::Font* font)
    {
        // A script font with no engine object gives null, which the callers assert on before going
        // further. Each call registers the object again, so call this once per font.
        auto* native = Scripting::Bindings::NativeOrNull<TextRenderingPrivate::Font>(font);
        if (native != nullptr)
            m_Objects.push_back(native);
        return native;
    }
};
} // namespace

TEST_F(FontScriptTest, ConstructorsMakeBoundEngineFonts)
{
    // The installed families in their styles (the first look-up lists the host's fonts).
    const StringList installed = Strings(NuvraEngine::Font::GetOSInstalledFontNames());
    for (const char* name : {"DejaVu Sans", "DejaVu Sans Bold", "DejaVu Sans Bold Italic"})
        EXPECT_NE(std::find(installed.begin(), installed.end(), name), installed.end()) << name;

    // The cast selects the constructor that takes a name. A null name still creates an engine
    // font, whose name is empty.
    auto* unnamed = Runtime::New<NuvraEngine::Font>(static_cast<System::String*>(nullptr));
    TextRenderingPrivate::Font* native = Own(unnamed);
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(unnamed->get_dynamic());
    EXPECT_EQ(std::string(native->GetName()), "");
    auto* named = Runtime::New<NuvraEngine::Font>(System::String::NewUtf8("Pixel"));
    TextRenderingPrivate::Font* namedNative = Own(named);
    ASSERT_NE(namedNative, nullptr);
    EXPECT_EQ(std::string(namedNative->GetName()), "Pixel");
    // Looking up the wrapper from the engine side must return the very same script object, not a
    // second one.
    EXPECT_EQ(Scripting::Bindings::WrapperAs<NuvraEngine::Font>(namedNative), named);

    NuvraEngine::Font* dynamic = NuvraEngine::Font::CreateDynamicFontFromOSFont(System::String::NewUtf8("DejaVu Sans"), 20);
    TextRenderingPrivate::Font* dynamicNative = Own(dynamic);
    ASSERT_NE(dynamicNative, nullptr);
    // The font's texture is an object of its own, so it is registered separately for destruction.
    if (Nuvra::Object* texture = dynamicNative->GetTexture())
        m_Objects.push_back(texture);
    EXPECT_TRUE(dynamic->get_dynamic());
    EXPECT_EQ(dynamic->get_fontSize(), 20);
    EXPECT_EQ(Strings(dynamic->get_fontNames()), (StringList{"DejaVu Sans"}));
    EXPECT_TRUE(dynamic->HasCharacter(u'W'));
    dynamic->set_fontNames(Array({"DejaVu Sans", "Arial"}));
    EXPECT_EQ(Strings(dynamic->get_fontNames()), (StringList{"DejaVu Sans", "Arial"}));

}

TEST_F(FontScriptTest, MaterialAndGlyphRecordsRoundTrip)
{
    TextRenderingPrivate::Font* native = MakeStaticFont();
    // The fraction is there to show that the script record's integer ascent is truncated: 12.7
    // reads as 12, not 13.
    native->m_Ascent = 12.7f;
    NuvraEngine::Font* font = Wrap(native);
    EXPECT_EQ(font->get_material(), nullptr);
    auto* material = Make<Nuvra::Material>(Nuvra::Material::kClassID);
    auto* wrapper = Scripting::Bindings::WrapperAs<NuvraEngine::Material>(material);
    font->set_material(wrapper);
    EXPECT_EQ(font->get_material(), wrapper);
    // A null material clears the engine reference, which then holds instance ID 0.
    font->set_material(nullptr);
    EXPECT_EQ(native->m_DefaultMaterial.GetInstanceID(), 0);

    // A registered value type: arrays of it have the record's own size.
    System::ArrayOf<NuvraEngine::CharacterInfo>* records = font->get_characterInfo();
    ASSERT_EQ(records->GetLength(), 95);
    EXPECT_EQ(records->GetElementSize(), 56);
    // Records start at code 32 and A is 65, so its record sits at index 33.
    EXPECT_EQ(records->Data()[33].index, int32_t('A'));
    EXPECT_EQ(records->Data()[33].width, 10.0f);
    EXPECT_EQ(records->Data()[33].ascent, 12);

    auto* replaced = System::ArrayOf<NuvraEngine::CharacterInfo>::New(2);
    replaced->Data()[0].index = 'x';
    replaced->Data()[0].width = 7.0f;
    replaced->Data()[1].index = 'y';
    replaced->Data()[1].width = 9.0f;
    replaced->Data()[1].vert = NuvraEngine::Rect{1.0f, 2.0f, 3.0f, -4.0f};
    // Assigning records replaces the whole set instead of merging, so A can no longer be found
    // afterwards.
    font->set_characterInfo(replaced);
    EXPECT_EQ(native->GetCharacterInfos().size(), 2u);
    EXPECT_EQ(native->FindCharacter('A', 0, 0), nullptr);
    ASSERT_NE(native->FindCharacter('y', 0, 0), nullptr);
    // The negative height must survive the copy, because its sign tells which way the box runs
    // from y.
    EXPECT_EQ(native->FindCharacter('y', 0, 0)->vert.height, -4.0f);
    NuvraEngine::CharacterInfo info;
    ASSERT_TRUE(font->GetCharacterInfo(u'x', info));
    EXPECT_EQ(info.width, 7.0f);
}

TEST_F(TextGeneratorScriptTest, ResultListsAndArraysCopyTheGeneration)
{
    NuvraEngine::Font* font = Wrap(MakeStaticFont());
    auto* generator = Runtime::New<NuvraEngine::TextGenerator>();
    ASSERT_TRUE(generator->Populate(System::String::NewUtf8("ab c"), Settings(font)));
    auto* verts = generator->get_verts();
    ASSERT_EQ(verts->GetCount(), generator->get_vertexCount());
    // Asking again returns the same list object, so a caller may hold on to it between calls.
    EXPECT_EQ(generator->get_verts(), verts);
    EXPECT_EQ(verts->Get(0).position.x, Native(generator).vertices[0].position.x);
    EXPECT_EQ(verts->Get(0).color.r, 255);
    auto* characters = generator->get_characters();
    // Four characters, the blank included, and the closing position give 5 entries.
    ASSERT_EQ(characters->GetCount(), 5);
    EXPECT_EQ(characters->Get(1).cursorPos.x - characters->Get(0).cursorPos.x, 10.0f);
    EXPECT_EQ(characters->Get(1).charWidth, 10.0f);
    auto* lines = generator->get_lines();
    ASSERT_EQ(lines->GetCount(), 1);
    EXPECT_EQ(lines->Get(0).startCharIdx, 0);
    EXPECT_EQ(lines->Get(0).height, 20);

    // A caller's list with a larger backing array keeps it; the size and one version step change.
    auto* list = Runtime::New<System::Collections::Generic::List<NuvraEngine::UIVertex>>(200);
    auto* items = list->GetItems();
    const int32_t version = list->GetVersion();
    generator->GetVertices(list);
    EXPECT_EQ(list->GetItems(), items);
    EXPECT_EQ(list->GetCount(), generator->get_vertexCount());
    EXPECT_EQ(list->GetVersion(), version + 1);
    // Runtime exceptions are thrown as pointers, so the expected type has to be the pointer type.
    EXPECT_THROW(generator->GetVertices(nullptr), System::ArgumentException*);
    EXPECT_THROW(generator->GetLines(nullptr), System::ArgumentException*);

    EXPECT_EQ(generator->GetVerticesArray()->GetLength(), generator->get_vertexCount());
    EXPECT_EQ(generator->GetVerticesArray()->GetElementSize(), 60);
    EXPECT_EQ(generator->GetCharactersArray()->GetLength(), 5);
    EXPECT_EQ(generator->GetCharactersArray()->GetElementSize(), 12);
    EXPECT_EQ(generator->GetLinesArray()->Data()[0].height, 20);

    // The next generation refills the same list objects.
    ASSERT_TRUE(generator->Populate(System::String::NewUtf8("a"), Settings(font)));
    // The variable characters was fetched before this generation, yet it now shows the new count:
    // one letter plus the closing position.
    EXPECT_EQ(generator->get_characters(), characters);
    EXPECT_EQ(characters->GetCount(), 2);
    // Without a font the counts read 0 and the arrays are empty.
    NuvraEngine::TextGenerationSettings none = Settings(nullptr);
    EXPECT_FALSE(generator->Populate(System::String::NewUtf8("a"), none));
    EXPECT_EQ(generator->GetCharactersArray()->GetLength(), 0);
    generator->Dispose();
}
