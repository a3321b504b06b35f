// The text graphic over real dynamic and static fonts: what its setters queue, the generation
// settings and pixels per unit, the mesh at a canvas scale factor, the alignment reference point,
// font-texture notifications and the preferred sizes.
#include "engine/ui/Text.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/FontData.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "platform/runtime/GarbageCollector.h"

#include <algorithm>

using namespace NuvraEngine;
using NuvraEngine::Events::EngineAction;
using NuvraEngine::UI::VertexHelper;
using UIText = NuvraEngine::UI::Text;

namespace
{
// Globals, because the delegates below bind plain functions with a null target. Texts made by
// MakeText share them, so with two texts in a test the counts add up and don't say which text was
// dirtied.
int s_VertexDirties = 0;
int s_LayoutDirties = 0;
void CountVertexDirty() { ++s_VertexDirties; }
void CountLayoutDirty() { ++s_LayoutDirties; }

// Bounding box grown point by point. It starts inside out (min 1e9, max -1e9), so the first point
// added sets both ends: after Add({3, 4, 0}) xMin and xMax are both 3.
struct GlyphBounds
{
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    void Add(Vector3 p)
    {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
};
} // namespace

class TextTest : public UIScriptTest
{
protected:
    // Makes a text whose dirty callbacks feed the shared counters. The reset comes last, so a test
    // starts from zero even if an earlier text has already counted something.
    UIText* MakeText(GameObject* parent, float w = 200, float h = 40)
    {
        UIText* text = Add<UIText>(MakeElement("Text", parent, 0, 0, w, h));
        text->RegisterDirtyVerticesCallback(static_cast<EngineAction*>(
            System::Delegate::Of<&CountVertexDirty>(Runtime::ClassOf<EngineAction>(), nullptr)));
        text->RegisterDirtyLayoutCallback(static_cast<EngineAction*>(
            System::Delegate::Of<&CountLayoutDirty>(Runtime::ClassOf<EngineAction>(), nullptr)));
        ResetCounts();
        return text;
    }
    static void ResetCounts() { s_VertexDirties = s_LayoutDirties = 0; }
    // Checks what was queued since the last reset, then resets, so that consecutive calls each
    // judge just the setters between them.
    static void ExpectQueued(int vertices, int layout)
    {
        EXPECT_EQ(s_VertexDirties, vertices);
        EXPECT_EQ(s_LayoutDirties, layout);
        ResetCounts();
    }
};

TEST_F(TextTest, TextSetterQueuesVerticesAndLayoutOnlyOnChange)
{
    UIText* text = MakeText(MakeCanvas("Canvas"));
    // A new text already holds the empty string, and null counts as empty too, so neither call
    // queues anything.
    text->set_text(System::String::GetEmpty());
    text->set_text(nullptr);
    ExpectQueued(0, 0);
    text->set_text(Text("abc"));
    ExpectQueued(1, 1);
    text->set_text(Text("abc"));
    ExpectQueued(0, 0);
    // Emptying a non-empty text: vertices only.
    text->set_text(System::String::GetEmpty());
    ExpectQueued(1, 0);
    EXPECT_EQ(Utf8(text->get_text()), "");
}

TEST_F(TextTest, FontSettingsQueueVerticesAndLayoutOnlyOnChange)
{
    UIText* text = MakeText(MakeCanvas("Canvas"));
    struct Case
    {
        const char* name;
        void (*same)(UIText*);
        void (*differ)(UIText*);
    };
    // In each row "same" sets the value the text already has, which is also how the defaults are
    // pinned down (size 14, best-fit sizes 10 and 40, spacing 1), and "differ" sets another one.
    // The overflow row uses the horizontal setter for the first and the vertical setter for the
    // second.
    const Case cases[] = {
        {"font size", [](UIText* t) { t->set_fontSize(14); }, [](UIText* t) { t->set_fontSize(500); }},
        {"alignment", [](UIText* t) { t->set_alignment(0); }, [](UIText* t) { t->set_alignment(5); }},
        {"line spacing", [](UIText* t) { t->set_lineSpacing(1.0f); }, [](UIText* t) { t->set_lineSpacing(1.5f); }},
        {"rich text", [](UIText* t) { t->set_richText(true); }, [](UIText* t) { t->set_richText(false); }},
        {"best fit", [](UIText* t) { t->set_bestFit(false); }, [](UIText* t) { t->set_bestFit(true); }},
        {"min size", [](UIText* t) { t->set_minSize(10); }, [](UIText* t) { t->set_minSize(-3); }},
        {"max size", [](UIText* t) { t->set_maxSize(40); }, [](UIText* t) { t->set_maxSize(41); }},
        {"overflow", [](UIText* t) { t->set_horizontalOverflow(0); }, [](UIText* t) { t->set_verticalOverflow(1); }},
        {"style", [](UIText* t) { t->set_fontStyle(0); }, [](UIText* t) { t->set_fontStyle(2); }},
    };
    // One text goes through the whole table and keeps each changed value, so a row's "same" value
    // must not depend on a setting that an earlier row has changed.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.same(text);
        ExpectQueued(0, 0);
        c.differ(text);
        ExpectQueued(1, 1);
    }
    // No setter clamps.
    EXPECT_EQ(text->get_fontSize(), 500);
    EXPECT_EQ(text->get_minSize(), -3);
}

TEST_F(TextTest, AlignmentReferencePointAndAnchorPivots)
{
    const Rect r{-50, -10, 100, 20};
    struct Case
    {
        int32_t anchor;
        float x, y;
    };
    // The point is a corner of the rect, never its middle: x is the right edge just for the
    // right-hand anchors, y the bottom edge just for the lower ones. Anchor 5 (pivot 1, 0.5) gives
    // (50, 10), the right edge with the top, and anchor 4 in the centre falls back to the left and
    // top, (-50, 10).
    for (const Case& c : {Case{5, 50, 10}, Case{7, -50, -10}, Case{0, -50, 10}, Case{8, 50, -10}, Case{4, -50, 10}})
    {
        SCOPED_TRACE(c.anchor);
        const Vector2 ref = UIText::GetAlignmentReferencePoint(r, c.anchor);
        EXPECT_FLOAT_EQ(ref.x, c.x);
        EXPECT_FLOAT_EQ(ref.y, c.y);
    }
    // Anchors count from 0 at the upper left, three to a row: 5 is column 2 of row 1, so its pivot
    // is (1, 0.5). Values outside 0..8, such as 9 and -1, fall back to zero.
    EXPECT_FLOAT_EQ(UIText::GetTextAnchorPivot(5).x, 1.0f);
    EXPECT_FLOAT_EQ(UIText::GetTextAnchorPivot(5).y, 0.5f);
    EXPECT_FLOAT_EQ(UIText::GetTextAnchorPivot(9).x, 0.0f);
    EXPECT_FLOAT_EQ(UIText::GetTextAnchorPivot(-1).y, 0.0f);
}

TEST_F(TextTest, PixelsPerUnitFollowsCanvasScaleOrStaticFontSize)
{
    // No canvas above: 1.
    GameObject* loose = NewObject("Loose");
    Add<RectTransform>(loose);
    UIText* orphan = MakeText(loose);
    // Without a canvas the static font's size doesn't count either: the result is 1, not 32
    // divided by the text's size.
    orphan->set_font(StaticFont(32));
    EXPECT_FLOAT_EQ(orphan->get_pixelsPerUnit(), 1.0f);

    GameObject* canvasObject = MakeCanvas("Canvas");
    canvasObject->GetComponent<Canvas>()->set_scaleFactor(2.0f);
    UIText* text = MakeText(canvasObject);
    EXPECT_FLOAT_EQ(text->get_pixelsPerUnit(), 2.0f); // no font: the canvas's scale
    text->set_font(StaticFont(32));
    // With a static font the value is the font's size over the text's size: 32 / 16 = 2.
    text->set_fontSize(16);
    EXPECT_FLOAT_EQ(text->get_pixelsPerUnit(), 2.0f);
    // Size 0 would divide by zero, so the result is 1. It also shows that the canvas's scale of 2
    // plays no part once a static font is set.
    text->set_fontSize(0);
    EXPECT_FLOAT_EQ(text->get_pixelsPerUnit(), 1.0f);
    // A static font gets no size, best-fit sizes or style request.
    TextGenerationSettings settings = text->GetGenerationSettings(Vector2{10, 20});
    EXPECT_EQ(settings.fontSize, 0);
    EXPECT_EQ(settings.bestFitMaxSize, 0);
    EXPECT_FLOAT_EQ(settings.generationExtents.y, 20.0f);
}

TEST_F(TextTest, CanvasScaleTwoLaysOutAtTwiceTheSizeAndHalvesPositions)
{
    GameObject* canvasObject = MakeCanvas("Canvas");
    canvasObject->GetComponent<Canvas>()->set_scaleFactor(2.0f);
    UIText* text = MakeText(canvasObject, 300, 60);
    text->set_font(DynamicFont(16));
    text->set_fontSize(20);
    text->set_text(Text("Hello"));
    const TextGenerationSettings settings = text->GetGenerationSettings(Vector2{300, 60});
    // The font size and the canvas scale reach the generator as two separate values; the size is
    // not multiplied beforehand.
    EXPECT_EQ(settings.fontSize, 20);
    EXPECT_FLOAT_EQ(settings.scaleFactor, 2.0f);
    EXPECT_EQ(settings.textAnchor, 0);

    auto* helper = Runtime::New<VertexHelper>();
    text->OnPopulateMesh(helper);
    auto* generated = text->get_cachedTextGenerator()->get_verts();
    // The generator returns four vertices more than the mesh takes. "Hello" has 5 glyphs of 4
    // vertices, so the mesh gets 20, and two triangles per glyph make 30 indices. These are
    // ASSERTs because the loop below indexes both lists by the same i.
    ASSERT_EQ(helper->vertexCount(), generated->GetCount() - 4);
    ASSERT_EQ(helper->vertexCount(), 20);
    EXPECT_EQ(helper->indexCount(), 30);
    GlyphBounds drawn, laidOut;
    for (int32_t i = 0; i < helper->vertexCount(); ++i)
    {
        UIVertex vertex;
        helper->ReadVertex(vertex, i);
        drawn.Add(vertex.position);
        laidOut.Add(generated->Get(i).position);
        // The mesh is in canvas units: each generated position is divided by the 2 pixels per
        // unit.
        EXPECT_FLOAT_EQ(vertex.position.x * 2.0f, generated->Get(i).position.x);
    }
    // Laid out at twice the size: the glyph run is about twice as tall as 20 units at scale 1.
    EXPECT_NEAR(laidOut.yMax - laidOut.yMin, 2.0f * (drawn.yMax - drawn.yMin), 1e-3f);
    // A range, since the exact height depends on the font's glyphs. For size 20 the run stays
    // between 10 and 25 units once the scale has been divided out.
    EXPECT_GT(drawn.yMax - drawn.yMin, 10.0f);
    EXPECT_LT(drawn.yMax - drawn.yMin, 25.0f);
}

TEST_F(TextTest, WithoutFontTheMeshIsLeftAlone)
{
    UIText* text = MakeText(MakeCanvas("Canvas"));
    text->set_text(Text("abc"));
    auto* helper = Runtime::New<VertexHelper>();
    // A marker vertex: if OnPopulateMesh cleared the helper or added glyphs without a font, the
    // count below would no longer be 1.
    helper->AddVertex(Vector3{1, 2, 3}, Color32{1, 2, 3, 4}, Vector2{0, 0});
    text->OnPopulateMesh(helper);
    EXPECT_EQ(helper->vertexCount(), 1);
}

TEST_F(TextTest, PreferredWidthIgnoresTheRectAndHeightUsesIt)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Font* font = DynamicFont(16);
    UIText* narrow = MakeText(canvas, 20, 40);
    UIText* wide = MakeText(canvas, 400, 40);
    for (UIText* t : {narrow, wide})
    {
        t->set_font(font);
        t->set_text(Text("abc abc abc"));
    }
    // The preferred width is measured without the rect's limit: the 20-unit text asks for more
    // than it has, and for exactly as much as the 400-unit one.
    EXPECT_GT(narrow->get_preferredWidth(), 20.0f);
    EXPECT_FLOAT_EQ(narrow->get_preferredWidth(), wide->get_preferredWidth());
    // The narrow rect wraps into more lines.
    EXPECT_GT(narrow->get_preferredHeight(), wide->get_preferredHeight());
    EXPECT_FLOAT_EQ(narrow->get_minWidth(), 0.0f);
    EXPECT_FLOAT_EQ(narrow->get_flexibleHeight(), -1.0f);
}

TEST_F(TextTest, FontTextureRebuildInvalidatesOtherTextsButNotTheOnePopulating)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Font* font = DynamicFont(16);
    UIText* first = MakeText(canvas);
    UIText* second = MakeText(canvas);
    first->set_font(font);
    second->set_font(font);
    // Setting the fonts has queued work on both texts, which must not count below.
    ResetCounts();
    // The engine's notification reaches both texts through the tracker.
    Font::InvokeTextureRebuilt_Internal(font);
    // Two of each, one from either text, since the counters are shared.
    ExpectQueued(2, 2);

    // New glyphs requested while the first text builds its mesh rebuild the font's texture: the
    // first text ignores that notification, the second lays out again.
    second->set_text(Text("x"));
    std::string many;
    for (char c = '!'; c <= '~'; ++c)
        many += c;
    // The 94 characters from '!' to '~' at size 120 are far more glyph area than the texture has
    // held so far, which forces the rebuild.
    first->set_text(Text(many.c_str()));
    first->set_fontSize(120);
    first->set_horizontalOverflow(1);
    // The setters above have queued work on both texts; from here on just the notifications sent
    // during OnPopulateMesh are counted.
    ResetCounts();
    first->OnPopulateMesh(Runtime::New<VertexHelper>());
    // One, from the second text. If the first also reacted while it was building its mesh, the
    // count would be 2.
    EXPECT_EQ(s_VertexDirties, 1);
    EXPECT_EQ(s_LayoutDirties, 1);
}

TEST_F(TextTest, NewFontDataHasTheDefaultsAndLoadClampsSizes)
{
    NuvraEngine::UI::FontData* data = NuvraEngine::UI::FontData::Default();
    EXPECT_EQ(data->get_fontSize(), 14);
    EXPECT_EQ(data->get_minSize(), 10);
    EXPECT_EQ(data->get_maxSize(), 40);
    EXPECT_TRUE(data->get_richText());
    EXPECT_FLOAT_EQ(data->get_lineSpacing(), 1.0f);
    // A FontData made directly has zeroed fields; the usual defaults come from Default().
    auto* plain = Runtime::New<NuvraEngine::UI::FontData>();
    EXPECT_EQ(plain->get_fontSize(), 0);
    EXPECT_FALSE(plain->get_richText());

    // The setters store these values as they are; the clamp to 0..300 happens in
    // OnAfterDeserialize: 500 becomes 300, -3 becomes 0 and 301 becomes 300.
    data->set_fontSize(500);
    data->set_minSize(-3);
    data->set_maxSize(301);
    data->OnAfterDeserialize();
    EXPECT_EQ(data->get_fontSize(), 300);
    EXPECT_EQ(data->get_minSize(), 0);
    EXPECT_EQ(data->get_maxSize(), 300);
}

namespace
{
// Without the release each text kept about 100 KB of native generator blocks until the collector
// ran: a thousand make the fault plain within a megabyte.
constexpr int kDestroyedTexts = 1000;
} // namespace

// Destroying a text frees its generators at once; nothing here runs the collector.
TEST_F(TextTest, DestroyedTextsLeaveNoNativeGeneratorsBehind)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Font* font = DynamicFont(16);
    // A long label: each text's generator holds its vertices, a few tens of kilobytes.
    std::string words;
    // 20 times 10 characters: a label of 200 characters.
    for (int i = 0; i < 20; ++i)
        words += "Gold 120. ";
    // Made once and shared by the texts, so that the strings themselves don't add to the growth.
    System::String* label = Text(words.c_str());
    const auto buildAndDestroy = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            auto* element = Runtime::New<GameObject>(System::String::NewUtf8("Element"));
            element->get_transform()->SetParent(canvas->get_transform(), false);
            element->AddComponent<RectTransform>()->set_sizeDelta(Vector2{200, 40});
            element->AddComponent<CanvasRenderer>();
            UIText* text = element->AddComponent<UIText>();
            text->set_font(font);
            text->set_text(label);
            // The rebuild pass makes the text generate its mesh, as a frame would.
            NuvraEngine::UI::CanvasUpdateRegistry::GetInstance().PerformUpdate();
            // The result is not needed: asking for it makes the text lay itself out for measuring
            // as well, so that what this allocates is covered too.
            text->get_preferredWidth();
            Object::DestroyImmediate(element);
        }
    };
    // The first texts fill the font's glyph cache and the engine's pools.
    buildAndDestroy(200);
    // The limit allows about 1 KB for each of the 1000 texts. At about 100 KB apiece, eleven texts
    // left behind would already exceed it.
    const size_t growth = SmallestGrowth(buildAndDestroy, kDestroyedTexts, NativeHeapInUse, 1024u * 1024u);
    EXPECT_LT(growth, 1024u * 1024u) << "native heap grew by " << growth << " bytes";
}
