// The font rebuild tracker: one entry per font, texts listed once, subscription exactly while a
// font is tracked, and notification through the engine's rebuilt-font hook.
#include "engine/ui/FontRebuildTracker.h"

#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/NativeTextGenerator.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

using namespace NuvraEngine;
using NuvraEngine::UI::FontRebuildTracker;
using UIText = NuvraEngine::UI::Text;

namespace
{
int PopulateCount(UIText* text)
{
    return static_cast<TextRenderingPrivate::NativeTextGenerator*>(text->get_cachedTextGenerator()->m_Ptr)->populateCount;
}
} // namespace

TEST_F(UIScriptTest, TrackerListsTextsOncePerFontAndSubscribesWhileTracking)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Font* font = StaticFont(16);
    Font* other = StaticFont(20);
    UIText* a = Add<UIText>(MakeElement("A", canvas, 0, 0, 100, 20));
    UIText* b = Add<UIText>(MakeElement("B", canvas, 0, 0, 100, 20));
    UIText* none = Add<UIText>(MakeElement("None", canvas, 0, 0, 100, 20));
    ASSERT_EQ(FontRebuildTracker::TrackedFontCount(), 0);
    EXPECT_FALSE(FontRebuildTracker::IsSubscribed());

    a->set_font(font);
    b->set_font(font);
    FontRebuildTracker::TrackText(a);
    FontRebuildTracker::TrackText(none);
    EXPECT_EQ(FontRebuildTracker::TrackedFontCount(), 1);
    EXPECT_EQ(FontRebuildTracker::TrackedTextCount(font), 2);
    EXPECT_TRUE(FontRebuildTracker::IsSubscribed());

    // A font change moves the text.
    b->set_font(other);
    EXPECT_EQ(FontRebuildTracker::TrackedTextCount(font), 1);
    EXPECT_EQ(FontRebuildTracker::TrackedTextCount(other), 1);

    a->set_enabled(false);
    b->set_enabled(false);
    EXPECT_EQ(FontRebuildTracker::TrackedFontCount(), 0);
    EXPECT_FALSE(FontRebuildTracker::IsSubscribed());
    a->set_enabled(true);
    EXPECT_TRUE(FontRebuildTracker::IsSubscribed());
    a->set_enabled(false);
}

TEST_F(UIScriptTest, EngineRebuildOfAFontTextureReachesItsTextsOnly)
{
    GameObject* canvas = MakeCanvas("Canvas");
    Font* font = DynamicFont(16);
    Font* other = DynamicFont(16);
    UIText* a = Add<UIText>(MakeElement("A", canvas, 0, 0, 100, 20));
    UIText* b = Add<UIText>(MakeElement("B", canvas, 0, 0, 100, 20));
    a->set_font(font);
    b->set_font(other);
    a->set_text(Text("abc"));
    b->set_text(Text("abc"));
    a->get_cachedTextGenerator()->Populate(a->get_text(), a->GetGenerationSettings(Vector2{100, 20}));
    b->get_cachedTextGenerator()->Populate(b->get_text(), b->GetGenerationSettings(Vector2{100, 20}));
    const int32_t aVerts = a->get_cachedTextGenerator()->get_vertexCount();
    ASSERT_GT(aVerts, 4);

    // The native font's rebuild goes through the hook and the managed event to the tracker,
    // which invalidates a's generator: the same text and settings generate again.
    auto* native = static_cast<TextRenderingPrivate::Font*>(font->GetCachedPtr());
    native->InvokeTextureRebuilt();
    a->get_cachedTextGenerator()->Populate(a->get_text(), a->GetGenerationSettings(Vector2{100, 20}));
    b->get_cachedTextGenerator()->Populate(b->get_text(), b->GetGenerationSettings(Vector2{100, 20}));
    EXPECT_EQ(PopulateCount(a), 2);
    EXPECT_EQ(PopulateCount(b), 1);

    FontRebuildTracker::UntrackText(a);
    FontRebuildTracker::UntrackText(b);
    EXPECT_FALSE(FontRebuildTracker::IsSubscribed());
}
