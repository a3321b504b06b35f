// Scroll groups and wrapped text items through their passes, and scroll views, laid-out scroll
// views and free areas through the GUI pass: when scrollbars are needed and what they take, the
// scroll positions kept, clamped and reset, the rounding of the content offset, the mouse wheel,
// control IDs that stay the same between the layout event and the others, and a button clicked
// at its place inside a free area.
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIScrollItemGroup.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/text/Font.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"
#include "tests/engine/ui/imgui/StaticTestFont.h"

#include <gtest/gtest.h>

#include <vector>

using NuvraEngine::GUI;
using NuvraEngine::GUIAutoLayout;
using NuvraEngine::GUILayoutItem;
using NuvraEngine::GUIScrollItemGroup;
using NuvraEngine::GUIStyle;
using NuvraEngine::Rect;
using NuvraEngine::Vector2;

namespace
{
GUIStyleRecord& ScrollStyleRecord(GUIStyle* style)
{
    // The style holds its record behind an untyped pointer. The reference leads to that same
    // record, so writing through it changes the style for everyone who uses it.
    return *static_cast<GUIStyleRecord*>(style->m_Ptr);
}

// A horizontal bar 15 high with top margin 2, a vertical bar 15 wide with left margin 1.
void MakeBarStyles(GUIStyle* horizontal, GUIStyle* vertical)
{
    // With the margins the bars take 15 + 2 = 17 points of height and 15 + 1 = 16 points of width;
    // most sizes expected below are derived from these sums.
    ScrollStyleRecord(horizontal).fixedHeight = 15;
    ScrollStyleRecord(horizontal).margin.top = 2;
    ScrollStyleRecord(vertical).fixedWidth = 15;
    ScrollStyleRecord(vertical).margin.left = 1;
}

// A scroll group over one item of the given width and height ranges.
GUIScrollItemGroup* ScrollGroup(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
    auto* group = Runtime::New<GUIScrollItemGroup>();
    group->horizontalScrollbar = Runtime::New<GUIStyle>();
    group->verticalScrollbar = Runtime::New<GUIStyle>();
    MakeBarStyles(group->horizontalScrollbar, group->verticalScrollbar);
    // No pass has run yet. Callers go through WidthPass, PlaceHorizontally, HeightPass and
    // PlaceVertically in that order, since the later ones build on what the earlier ones found.
    group->Append(Runtime::New<GUILayoutItem>(minWidth, maxWidth, minHeight, maxHeight, GUIStyle::noStyle()));
    return group;
}

NuvraEngine::GUISizeOptions* ScrollOptions(std::vector<NuvraEngine::GUISizeOption*> options)
{
    auto* array = NuvraEngine::GUISizeOptions::New(int32_t(options.size()));
    for (size_t i = 0; i < options.size(); ++i)
        (*array)[int32_t(i)] = options[i];
    return array;
}
} // namespace

TEST(GUIScrollItemGroupTest, WidthsReportedAndPlacedWithAndWithoutAHorizontalBar)
{
    struct Case
    {
        const char* what;
        float contentMin, contentMax;
        NuvraEngine::GUISizeOption* option;
        float given;
        float reportedMin, reportedMax;
        int32_t stretch; // -1: as the content's
        bool needsBar;
        float childWidth, client;
    };
    // The content can scroll, so the group reports a minimum of at most 32: 300 becomes 32, while
    // 20 stays 20. Placement still compares with the content's real minimum: 200 is less than 300,
    // so a bar is needed and the child keeps 300, while in 350 it fits and is widened to 350.
    // MinWidth 150 also lifts the maximum from 120 to 150, and MaxWidth 250 cuts it from 300 to
    // 250.
    const Case cases[] = {
        {"300-400 in 200", 300, 400, nullptr, 200, 32, 400, -1, true, 300, 300},
        {"300-400 in 350", 300, 400, nullptr, 350, 32, 400, -1, false, 350, 350},
        {"a small minimum stays", 20, 40, nullptr, 100, 20, 40, -1, false, 100, 100},
        {"MinWidth 150", 100, 120, GUIAutoLayout::MinWidth(150), 150, 150, 150, 0, false, 150, 150},
        {"MaxWidth 250", 100, 300, GUIAutoLayout::MaxWidth(250), 250, 32, 250, 0, false, 250, 250},
    };
    for (const Case& c : cases)
    {
        GUIScrollItemGroup* group = ScrollGroup(c.contentMin, c.contentMax, 10, 10);
        if (c.option != nullptr)
            group->ApplySizeOptions(ScrollOptions({c.option}));
        group->WidthPass();
        EXPECT_FLOAT_EQ(group->minWidth, c.reportedMin) << c.what;
        EXPECT_FLOAT_EQ(group->maxWidth, c.reportedMax) << c.what;
        if (c.stretch >= 0)
        {
            EXPECT_EQ(group->stretchWidth, c.stretch) << c.what << ": a width option stops stretching";
        }
        group->PlaceHorizontally(0, c.given);
        EXPECT_EQ(group->needsHorizontalScrollbar, c.needsBar) << c.what;
        EXPECT_FLOAT_EQ(group->rect.width, c.given) << c.what << ": the group keeps the visible width";
        EXPECT_FLOAT_EQ(group->GetItem(0)->rect.width, c.childWidth) << c.what;
        EXPECT_FLOAT_EQ(group->clientWidth, c.client) << c.what;
    }

    GUIScrollItemGroup* narrowed = ScrollGroup(90, 400, 10, 10);
    // Set before the passes, as placement takes the vertical bar off the given width first: 100 -
    // 16 = 84. Without the flag the content's 90 would fit in 100 and no horizontal bar would be
    // needed.
    narrowed->needsVerticalScrollbar = true;
    narrowed->WidthPass();
    narrowed->PlaceHorizontally(0, 100);
    EXPECT_TRUE(narrowed->needsHorizontalScrollbar) << "100 less the vertical bar's 16 is below 90";
    EXPECT_FLOAT_EQ(narrowed->clientWidth, 90.0f);
}

TEST(GUIScrollItemGroupTest, HeightsGrowByTheHorizontalBarAndTooShortPlacesTheContentNarrower)
{
    GUIScrollItemGroup* low = ScrollGroup(300, 400, 10, 10);
    low->WidthPass();
    low->PlaceHorizontally(0, 200);
    // Must follow PlaceHorizontally, which decides whether there is a horizontal bar (200 is less
    // than 300). Run earlier, the pass could not know to add the bar's 17 to the content's 10.
    low->HeightPass();
    EXPECT_FLOAT_EQ(low->minHeight, 27.0f) << "10 and the bar's 15 + 2";
    EXPECT_FLOAT_EQ(low->maxHeight, 27.0f);
    low->PlaceVertically(0, 60);
    EXPECT_FLOAT_EQ(low->clientHeight, 43.0f) << "60 less the bar";
    EXPECT_FLOAT_EQ(low->rect.height, 60.0f);

    // The same bar over content 40 high gives 40 + 17 = 57. The maximum keeps that sum, while the
    // minimum stops at 32, the limit that also holds for widths; the 27 above lay below it and
    // stayed.
    GUIScrollItemGroup* tall = ScrollGroup(300, 400, 40, 40);
    tall->WidthPass();
    tall->PlaceHorizontally(0, 200);
    tall->HeightPass();
    EXPECT_FLOAT_EQ(tall->minHeight, 32.0f) << "57 is more than the group reports on its own";
    EXPECT_FLOAT_EQ(tall->maxHeight, 57.0f);

    // Content 50-400 wide and 100 high in 200 x 60: wide enough, too short.
    GUIScrollItemGroup* group = ScrollGroup(50, 400, 100, 100);
    group->WidthPass();
    group->PlaceHorizontally(0, 200);
    EXPECT_FLOAT_EQ(group->GetItem(0)->rect.width, 200.0f);
    group->HeightPass();
    // The missing height shows up only here, after the widths were settled. The content is 100
    // high and gets 60, so the children are placed horizontally a second time in 200 - 16 = 184,
    // while the group's own rectangle stays 200 x 60.
    group->PlaceVertically(0, 60);
    EXPECT_FLOAT_EQ(group->clientWidth, 184.0f) << "narrowed by the vertical bar's 15 and margin 1";
    EXPECT_FLOAT_EQ(group->GetItem(0)->rect.width, 184.0f);
    EXPECT_FLOAT_EQ(group->rect.width, 200.0f);
    EXPECT_FLOAT_EQ(group->clientHeight, 100.0f);
    EXPECT_FLOAT_EQ(group->rect.height, 60.0f);
    EXPECT_FALSE(group->needsVerticalScrollbar) << "the passes leave the vertical flag alone";
}

TEST(GUIWrappedTextItemTest, HeightsAtTheFinalWidthUnlessOptionsFixThem)
{
    TextRenderingPrivate::Font* font = CreateStaticTestFont();
    auto* style = Runtime::New<GUIStyle>();
    // The style refers to the font by instance ID and wraps by its metrics, so the font has to
    // outlive all width and height calls on this style.
    ScrollStyleRecord(style).font = font->GetInstanceID();
    ScrollStyleRecord(style).wordWrap = 1;
    auto* content = Runtime::New<NuvraEngine::GUIContent>(System::String::NewUtf8("aaaa bbbb cccc dddd"));

    auto* free = Runtime::New<NuvraEngine::GUIWrappedTextItem>(style, content, nullptr);
    EXPECT_NE(free->content, content) << "an own copy";
    free->WidthPass();
    float minWidth = 0, maxWidth = 0;
    style->CalcMinMaxWidth(content, minWidth, maxWidth);
    EXPECT_FLOAT_EQ(free->minWidth, minWidth);
    EXPECT_FLOAT_EQ(free->maxWidth, maxWidth);
    // At the maximum width the text needs no wrapping, which gives the one-line height to compare
    // with.
    free->PlaceHorizontally(0, maxWidth);
    free->HeightPass();
    const float oneLine = free->minHeight;
    // The height depends on the width last placed, so HeightPass has to run again after each new
    // placement; otherwise the one-line height would remain.
    free->PlaceHorizontally(0, minWidth);
    free->HeightPass();
    EXPECT_GT(free->minHeight, oneLine) << "narrower wraps into more lines";
    EXPECT_FLOAT_EQ(free->maxHeight, free->minHeight);
    EXPECT_FLOAT_EQ(free->minHeight, style->CalcHeight(content, minWidth));

    auto* fixed = Runtime::New<NuvraEngine::GUIWrappedTextItem>(style, content,
                                                                ScrollOptions({GUIAutoLayout::FixedHeight(40)}));
    auto* raised = Runtime::New<NuvraEngine::GUIWrappedTextItem>(style, content,
                                                                 ScrollOptions({GUIAutoLayout::MinHeight(20)}));
    // Once an option sets the height, HeightPass leaves it alone even at the narrowest width,
    // where the free item above grew. The fixed item stays at 40 and the raised one at 20, in both
    // minimum and maximum.
    for (NuvraEngine::GUIWrappedTextItem* item : {fixed, raised})
    {
        const float kept = item->minHeight;
        item->PlaceHorizontally(0, minWidth);
        item->HeightPass();
        EXPECT_FLOAT_EQ(item->minHeight, kept);
        EXPECT_FLOAT_EQ(item->maxHeight, kept);
    }
    EXPECT_FLOAT_EQ(fixed->minHeight, 40.0f);
    EXPECT_FLOAT_EQ(raised->maxHeight, 20.0f) << "MinHeight raised the maximum too";
    DestroyObjectHighLevel(font, true);
}

// A scroll view at (10, 10, 100, 80) over `view`, or a laid-out one, or a free area with a button.
class GUIScrollViewScript : public NuvraEngine::MonoBehaviour
{
public:
    enum Mode
    {
        kPlain,
        kLaidOut,
        kArea,
    };
    // Runs for the layout event as well as for the repaint or input event that follows it, so it
    // has to make the same controls in the same order both times. The fields hold what the last
    // run wrote, and the tests read them after the pass.
    void OnGUI()
    {
        GUI::set_skin(m_Skin);
        NuvraEngine::Event* event = NuvraEngine::Event::get_current();
        // Read before any control runs, because a control can use the event up and change its
        // type.
        const int32_t type = event->get_type();
        if (m_Mode == kArea)
        {
            // The button is 30 x 10 and comes first in the area, so on the screen it covers x 50
            // to 80 and y 40 to 50.
            GUIAutoLayout::OpenArea(Rect{50, 40, 100, 60});
            if (GUIAutoLayout::Button(System::String::NewUtf8("in area"), m_Fixed))
                ++m_Clicks;
            GUIAutoLayout::CloseArea();
            return;
        }
        if (m_Mode == kLaidOut)
        {
            // The position goes in and the returned one is kept for the next run; without storing
            // it the view could not hold its place between events. The box inside is 300 x 50,
            // wider than the 200 given here.
            m_Scroll = GUIAutoLayout::OpenScrollView(
                m_Scroll, false, false, m_Horizontal, m_Vertical, GUIStyle::noStyle(),
                ScrollOptions({GUIAutoLayout::FixedWidth(200), GUIAutoLayout::FixedHeight(100)}));
            GUIAutoLayout::Box(System::String::NewUtf8("wide"), m_Wide);
            // The state has to be read between open and close, while this view's entry is on top
            // of the stack.
            m_Visible = GUI::scrollViewStack()->Peek()->visibleRect;
            m_View = GUI::scrollViewStack()->Peek()->viewRect;
            GUIAutoLayout::CloseScrollView();
            return;
        }
        m_Scroll = GUI::OpenScrollView(Rect{10, 10, 100, 80}, m_Scroll, m_ViewRect, false, false, m_Horizontal,
                                       m_Vertical, GUIStyle::noStyle());
        m_Visible = GUI::scrollViewStack()->Peek()->visibleRect;
        // Taken inside the view, so the position is in the content's coordinates: the screen
        // position less the view's corner, with the scroll offset applied.
        if (type == NuvraEngine::Event::kTypeMouseDown)
            m_Mouse = event->get_mousePosition();
        // Asked for after the view has taken the IDs for its scrollbars. If the layout event took
        // a different number of them than the repaint, this ID would come out different.
        const int32_t id = NuvraEngine::GUIUtility::GetControlID(77, 2);
        // A used event gives -1 instead of a real ID and would spoil the comparison.
        if (type != NuvraEngine::Event::kTypeUsed)
            m_IDs.push_back(id);
        GUI::CloseScrollView(true);
        // Read again after the close, as by then a wheel event over the view has been used; this
        // is how a test tells whether the view took the wheel.
        m_TypeAfterClose = event->get_type();
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIScrollViewScript>& builder)
    {
        builder.Method<&GUIScrollViewScript::OnGUI>("OnGUI");
    }

    Mode m_Mode = kPlain;
    NuvraEngine::GUISkin* m_Skin = nullptr;
    GUIStyle* m_Horizontal = nullptr;
    GUIStyle* m_Vertical = nullptr;
    GUIStyle* m_Wide = nullptr;
    GUIStyle* m_Fixed = nullptr;
    // Content rectangle of the plain view; the laid-out mode gets its own from the layout and
    // reports it in m_View.
    Rect m_ViewRect{0, 0, 100, 50};
    Vector2 m_Scroll{0, 0};
    Rect m_Visible{0, 0, 0, 0};
    Rect m_View{0, 0, 0, 0};
    Vector2 m_Mouse{0, 0};
    // Grows by one with each plain run whose event was not already used, so a test that counts the
    // entries has to clear it first.
    std::vector<int32_t> m_IDs;
    int32_t m_TypeAfterClose = -1;
    int32_t m_Clicks = 0;
};

namespace
{
class GUIScrollViewTest : public GUIPassTest
{
protected:
    GUIScrollViewTest()
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        // The class registry outlives a single test, while this constructor runs for each one. The
        // lookup keeps the class from being registered twice, and the registration has to come
        // before the script is added to an object.
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUIScrollViewScript") == nullptr)
            Runtime::RegisterClass<GUIScrollViewScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUIScrollViewScript");
        script = Add<GUIScrollViewScript>(NewObject("scroll view"));
        script->m_Skin = NewSkin();
        script->m_Horizontal = script->m_Skin->GetBuiltinStyle(NuvraEngine::GUISkin::kHorizontalScrollbar);
        script->m_Vertical = script->m_Skin->GetBuiltinStyle(NuvraEngine::GUISkin::kVerticalScrollbar);
        // Changes the skin's own styles in place, so a test that later fetches the built-in
        // scrollbar styles from this skin gets the same 15-point bars.
        MakeBarStyles(script->m_Horizontal, script->m_Vertical);
        // Wider than the laid-out view's 200 but lower than its 100, so it calls for a horizontal
        // bar and no vertical one.
        script->m_Wide = Runtime::New<GUIStyle>();
        ScrollStyleRecord(script->m_Wide).fixedWidth = 300;
        ScrollStyleRecord(script->m_Wide).fixedHeight = 50;
        script->m_Fixed = Runtime::New<GUIStyle>();
        ScrollStyleRecord(script->m_Fixed).fixedWidth = 30;
        ScrollStyleRecord(script->m_Fixed).fixedHeight = 10;
    }
    static void SendWheel(float x, float y, float deltaY)
    {
        GUIEventRecord event;
        event.type = 6;
        event.position[0] = x;
        event.position[1] = y;
        // SendInput fills in just the type and position, so an event with a wheel movement is
        // built here. Emptying the queue first makes sure that this event alone is handled.
        event.delta[1] = deltaY;
        GetGUIEventManager().Clear();
        GetGUIEventManager().QueueEvent(event);
        GetPlayerLoopHooks().imguiAfterFixedSteps();
    }

    GUIScrollViewScript* script = nullptr;
};
} // namespace

TEST_F(GUIScrollViewTest, BarsAppearWhereTheViewDoesNotFitAndHiddenBarsResetOrClamp)
{
    GUIStyle* none = GUIStyle::noStyle();
    struct Case
    {
        const char* what;
        Rect view;
        Vector2 scroll;
        bool plainBars;
        Rect visible;
        Vector2 result;
    };
    // A view 101 wide misses 100 by one point, so a horizontal bar appears and leaves 80 - 15 + 2
    // = 67 of the height. A view of 95 x 200 would fit in width, but its vertical bar leaves 100 -
    // 15 + 1 = 86, so a horizontal bar follows. Without bar styles nothing resets the position: x
    // is held to 300 - 100 = 200 and y is raised from -5 to 0.
    const Case cases[] = {
        {"exactly as wide", {0, 0, 100, 50}, {0, 0}, false, {0, 0, 100, 80}, {0, 0}},
        {"one point wider", {0, 0, 101, 50}, {0, 0}, false, {0, 0, 100, 67}, {0, 0}},
        {"narrowed by the vertical bar", {0, 0, 95, 200}, {0, 0}, false, {0, 0, 86, 67}, {0, 0}},
        {"a hidden real bar resets", {0, 0, 100, 50}, {5, 5}, false, {0, 0, 100, 80}, {0, 0}},
        {"without bar styles it clamps", {0, 0, 300, 300}, {500, -5}, true, {0, 0, 86, 67}, {200, 0}},
    };
    for (const Case& c : cases)
    {
        script->m_ViewRect = c.view;
        script->m_Scroll = c.scroll;
        // Set afresh for each case, because the case without bar styles replaces both with
        // noStyle.
        script->m_Horizontal = c.plainBars ? none : script->m_Skin->GetBuiltinStyle(NuvraEngine::GUISkin::kHorizontalScrollbar);
        script->m_Vertical = c.plainBars ? none : script->m_Skin->GetBuiltinStyle(NuvraEngine::GUISkin::kVerticalScrollbar);
        // One repaint then adds exactly two IDs, one from its layout event and one from the
        // repaint itself.
        script->m_IDs.clear();
        Repaint();
        // The visible size is compared just for the cases that use the skin's bars; the other one
        // is about the scroll position.
        if (!c.plainBars)
        {
            EXPECT_FLOAT_EQ(script->m_Visible.width, c.visible.width) << c.what;
            EXPECT_FLOAT_EQ(script->m_Visible.height, c.visible.height) << c.what;
        }
        EXPECT_FLOAT_EQ(script->m_Scroll.x, c.result.x) << c.what;
        EXPECT_FLOAT_EQ(script->m_Scroll.y, c.result.y) << c.what;
        ASSERT_EQ(script->m_IDs.size(), 2u) << c.what;
        EXPECT_EQ(script->m_IDs[0], script->m_IDs[1]) << c.what << ": the layout event takes the same IDs";
    }
}

TEST_F(GUIScrollViewTest, TheContentOffsetRoundsHalvesToEvenAndTheWheelScrollsOnTheNextOpen)
{
    script->m_Horizontal = script->m_Vertical = GUIStyle::noStyle();
    script->m_ViewRect = Rect{0, 0, 300, 300};
    // The two halves tell the ways of rounding apart. The click lies 40 points inside the view, so
    // x is 40 + 2 = 42 and y is 40 + 4 = 44. Rounding away from zero would make x 43, and rounding
    // halves upwards would make y 43.
    script->m_Scroll = Vector2{2.5f, 3.5f};
    SendInput(kGUIMouseDown, 50, 50);
    EXPECT_FLOAT_EQ(script->m_Mouse.x, 42.0f) << "offset -2.5 rounds to -2";
    EXPECT_FLOAT_EQ(script->m_Mouse.y, 44.0f) << "offset -3.5 rounds to -4";

    script->m_Horizontal = script->m_Skin->GetBuiltinStyle(NuvraEngine::GUISkin::kHorizontalScrollbar);
    script->m_Vertical = script->m_Skin->GetBuiltinStyle(NuvraEngine::GUISkin::kVerticalScrollbar);
    // 50 wide fits beside the vertical bar and 200 high does not fit in 80, so this view scrolls
    // vertically and the full 80 stays visible.
    script->m_ViewRect = Rect{0, 0, 50, 200};
    script->m_Scroll = Vector2{0, 0};
    Repaint();
    SendWheel(50, 50, 1.5f);
    EXPECT_EQ(script->m_TypeAfterClose, NuvraEngine::Event::kTypeUsed);
    EXPECT_FLOAT_EQ(script->m_Scroll.y, 0.0f) << "the caller sees it on the next open";
    // The wheel's new position is held by the view and handed out when it is opened again. A delta
    // of 1.5 moved it by 30, which is 20 points for each unit.
    Repaint();
    EXPECT_FLOAT_EQ(script->m_Scroll.y, 30.0f);
    // Ten more turns would lead to 30 + 300 = 330, far past the end at 200 - 80 = 120.
    for (int i = 0; i < 10; ++i)
        SendWheel(50, 50, 1.5f);
    // Needed so that the last turn, too, is returned to the script by a fresh open.
    Repaint();
    EXPECT_FLOAT_EQ(script->m_Scroll.y, 120.0f) << "clamped to the view height less the visible height";
    // The view ends at x 110 and y 90, so this point is on the screen but outside the view, and
    // the event has to be left for others.
    SendWheel(200, 200, -1.5f);
    EXPECT_NE(script->m_TypeAfterClose, NuvraEngine::Event::kTypeUsed) << "the wheel outside the view";
}

TEST_F(GUIScrollViewTest, ALaidOutScrollViewGetsTheContentSizeAsItsView)
{
    script->m_Mode = GUIScrollViewScript::kLaidOut;
    // The layout event measures the box and the repaint after it sees the result. The content's
    // 300 exceeds 200, so the horizontal bar appears; the view's height of 83 fits in the visible
    // 87, so no vertical bar narrows the 200.
    Repaint();
    EXPECT_FLOAT_EQ(script->m_View.width, 300.0f) << "the wide box";
    EXPECT_FLOAT_EQ(script->m_View.height, 83.0f) << "100 less the horizontal bar's 15 and margin 2";
    EXPECT_FLOAT_EQ(script->m_Visible.width, 200.0f);
    EXPECT_FLOAT_EQ(script->m_Visible.height, 87.0f) << "100 less the horizontal bar's 15, plus its margin";
}

TEST_F(GUIScrollViewTest, AButtonInAFreeAreaClicksAtTheAreasPlace)
{
    script->m_Mode = GUIScrollViewScript::kArea;
    Repaint();
    // A click takes both the press and the release on the button; (60, 45) is the point (10, 5)
    // within the area.
    SendInput(kGUIMouseDown, 60, 45);
    SendInput(kGUIMouseUp, 60, 45);
    EXPECT_EQ(script->m_Clicks, 1);
    // This point lies within 30 x 10 at the screen's corner, so it would count as a click if the
    // area's offset were not applied to the mouse.
    SendInput(kGUIMouseDown, 20, 5);
    SendInput(kGUIMouseUp, 20, 5);
    EXPECT_EQ(script->m_Clicks, 1) << "where the button would be without the area";
    // The stack has to be empty after the passes, as an entry left behind would be taken for an
    // open scroll view.
    EXPECT_EQ(GUI::scrollViewStack()->GetCount(), 0);
}
