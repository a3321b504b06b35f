// Automatic GUI layout: the size passes and placement of layout groups (collapsing margins,
// padding, sharing out space, stretching, rounding, gaps, size options), and the replay protocol
// of one view through the GUI pass (items recorded on layout and replayed in order, the used event,
// a call sequence that differs on repaint).
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutItem.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/ui/imgui/GUIPassTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using NuvraEngine::GUILayoutItem;
using NuvraEngine::GUILayoutItemGroup;
using NuvraEngine::GUIStyle;
using NuvraEngine::GUISizeOption;

namespace
{
// A writable view of the native record. Changes through it also reach items already made with the
// style, which the test of a later margin depends on.
GUIStyleRecord& LayoutStyleRecord(GUIStyle* style)
{
    return *static_cast<GUIStyleRecord*>(style->m_Ptr);
}

// Stretching is turned off, so an item's width follows from its own minimum and maximum unless a
// test sets its stretch.
GUIStyle* LayoutStyleWithMargin(int32_t left, int32_t right, int32_t top = 0, int32_t bottom = 0)
{
    auto* style = Runtime::New<GUIStyle>();
    LayoutStyleRecord(style).margin = RectOffsetRecord{left, right, top, bottom};
    LayoutStyleRecord(style).stretchWidth = 0;
    return style;
}

// A fixed 40 x 20 box that does not stretch.
GUIStyle* FixedBoxStyle()
{
    auto* style = Runtime::New<GUIStyle>();
    LayoutStyleRecord(style).fixedWidth = 40;
    LayoutStyleRecord(style).fixedHeight = 20;
    LayoutStyleRecord(style).stretchWidth = 0;
    return style;
}

// The height is 10 for all of these items, so that tests of the width passes need to give widths
// alone.
GUILayoutItem* LayoutItem(float minWidth, float maxWidth, GUIStyle* style)
{
    return Runtime::New<GUILayoutItem>(minWidth, maxWidth, 10.0f, 10.0f, style);
}

// A group starts as a column, so the axis is switched here. Without a style SetStyle is not called
// at all, because a styled group treats its children's outer margins differently.
GUILayoutItemGroup* LayoutRow(std::vector<GUILayoutItem*> children, GUIStyle* style = nullptr)
{
    auto* group = Runtime::New<GUILayoutItemGroup>();
    group->isVertical = false;
    if (style != nullptr)
        group->SetStyle(style);
    for (GUILayoutItem* child : children)
        group->Append(child);
    return group;
}

// Copies the options into a runtime array, the form in which layout calls take them.
NuvraEngine::GUISizeOptions* LayoutOptions(std::vector<GUISizeOption*> options)
{
    auto* array = NuvraEngine::GUISizeOptions::New(int32_t(options.size()));
    for (size_t i = 0; i < options.size(); ++i)
        (*array)[int32_t(i)] = options[i];
    return array;
}
} // namespace

TEST(GUILayoutGroupTest, MarginsCollapseAndPaddingAbsorbsTheOuterOnes)
{
    GUIStyle* margin4 = LayoutStyleWithMargin(4, 4, 4, 4);
    // 50 + max(4, 4) + 30 = 84: the two margins that meet between the items count once.
    GUILayoutItemGroup* row = LayoutRow({LayoutItem(50, 50, margin4), LayoutItem(30, 30, margin4)});
    row->WidthPass();
    EXPECT_FLOAT_EQ(row->childMinWidth, 84.0f) << "the inner margins collapse to 4";
    EXPECT_FLOAT_EQ(row->minWidth, 84.0f);
    EXPECT_EQ(row->margin.left, 4) << "without a style the children's outer margins become the group's";
    EXPECT_EQ(row->margin.right, 4);

    auto* padded = Runtime::New<GUIStyle>();
    // Padding of 10 on each side is larger than the children's outer margins of 4 and swallows
    // them: 84 + 10 + 10 = 104.
    LayoutStyleRecord(padded).padding = RectOffsetRecord{10, 10, 10, 10};
    LayoutStyleRecord(padded).margin = RectOffsetRecord{1, 2, 3, 4};
    GUILayoutItemGroup* styled = LayoutRow({LayoutItem(50, 50, margin4), LayoutItem(30, 30, margin4)}, padded);
    styled->WidthPass();
    EXPECT_FLOAT_EQ(styled->minWidth, 104.0f);
    EXPECT_EQ(styled->margin.left, 1) << "a styled group keeps its style's margin";
    EXPECT_EQ(styled->margin.right, 2);

    auto* column = Runtime::New<GUILayoutItemGroup>();
    // The two items would take 5 + 100 + 5 = 110 and 20 + 80 + 0 = 100. The smallest left margin,
    // 5, and the smallest right margin, 0, go outward to the column and are taken off the larger
    // sum.
    column->Append(LayoutItem(100, 100, LayoutStyleWithMargin(5, 5)));
    column->Append(LayoutItem(80, 80, LayoutStyleWithMargin(20, 0)));
    column->WidthPass();
    EXPECT_FLOAT_EQ(column->childMinWidth, 105.0f) << "max(110, 100) less the smallest outer margins 5 and 0";

    // With no children the padding is all that remains: 10 + 10 = 20 for both the minimum and the
    // maximum.
    GUILayoutItemGroup* empty = LayoutRow({}, padded);
    empty->WidthPass();
    EXPECT_FLOAT_EQ(empty->minWidth, 20.0f);
    EXPECT_FLOAT_EQ(empty->maxWidth, 20.0f);

    // A margin set on the entries' style after they were made (a script changing it later in
    // the same layout event) is the one every walk of the pass lays them out with.
    GUIStyle* later = LayoutStyleWithMargin(0, 0);
    auto* styledColumn = Runtime::New<GUILayoutItemGroup>();
    styledColumn->SetStyle(Runtime::New<GUIStyle>());
    GUILayoutItem* first = LayoutItem(10, 20, later);
    GUILayoutItem* second = LayoutItem(10, 20, later);
    styledColumn->Append(first);
    styledColumn->Append(second);
    // Changed after both items were made and appended. Margins remembered from then would be 0 and
    // put the first item at 0, 0.
    LayoutStyleRecord(later).margin = RectOffsetRecord{3, 3, 6, 6};
    // The order matters: each placement uses the sums of the pass before it, and the widths are
    // settled before the heights are worked out.
    styledColumn->WidthPass();
    styledColumn->PlaceHorizontally(0, 100);
    styledColumn->HeightPass();
    styledColumn->PlaceVertically(0, styledColumn->maxHeight);
    EXPECT_FLOAT_EQ(first->rect.x, 3.0f);
    EXPECT_FLOAT_EQ(second->rect.x, 3.0f);
    EXPECT_FLOAT_EQ(first->rect.y, 6.0f) << "the first entry's top margin meets the column's padding";
    EXPECT_FLOAT_EQ(second->rect.y, 22.0f) << "6 + 10 + max(6, 6)";
    // 6 + 10 + 6 + 10 + 6 = 38, with the outer margins inside the styled column.
    EXPECT_FLOAT_EQ(styledColumn->maxHeight, 38.0f);
}

TEST(GUILayoutGroupTest, SpaceIsSharedBetweenMinimumAndMaximumThenByStretch)
{
    // With no margins, each x is the sum of the widths before it.
    GUIStyle* plain = LayoutStyleWithMargin(0, 0);
    struct Case
    {
        const char* what;
        float width;
        std::vector<int32_t> stretch;
        std::vector<float> xs, widths;
    };
    // Three items from 10 to 20 wide need 30 at least and 60 at most. A width of 45 is halfway, so
    // each gets 15. A width of 100 leaves 40 beyond the maximum, split as 20 each between the two
    // stretching items. A width of 20 is too small: each keeps its 10 and the row runs over to 30.
    const Case cases[] = {
        {"halfway between the sums", 45, {0, 0, 0}, {0, 15, 30}, {15, 15, 15}},
        {"stretching shares the surplus", 100, {1, 0, 1}, {0, 40, 60}, {40, 20, 40}},
        {"less than the minimums", 20, {0, 0, 0}, {0, 10, 20}, {10, 10, 10}},
    };
    for (const Case& c : cases)
    {
        std::vector<GUILayoutItem*> children;
        for (int32_t s : c.stretch)
        {
            GUILayoutItem* child = LayoutItem(10, 20, plain);
            // Replaces what the item took from its style, so that one plain style serves all the
            // cases.
            child->stretchWidth = s;
            children.push_back(child);
        }
        GUILayoutItemGroup* row = LayoutRow(children);
        row->WidthPass();
        row->PlaceHorizontally(0, c.width);
        for (size_t i = 0; i < children.size(); ++i)
        {
            EXPECT_FLOAT_EQ(children[i]->rect.x, c.xs[i]) << c.what << " child " << i;
            EXPECT_FLOAT_EQ(children[i]->rect.width, c.widths[i]) << c.what << " child " << i;
        }
    }
}

TEST(GUILayoutGroupTest, RoundingTakesHalvesToTheEvenNeighbour)
{
    // Besides halves of both signs: 0.49999997, which becomes 1 if 0.5 is added in float before
    // truncating; values around 8388608, from where a float has no fraction left; and very large,
    // very small and infinite values, which must not pass through an integer on the way.
    const float kCases[] = {12.5f,      13.5f,       -12.5f,     -13.5f,      0.5f,          -0.5f,
                            -0.3f,      0.49999997f, 1.5f,       2.4f,        -2.6f,         8388607.5f,
                            8388608.0f, 8388609.0f,  -8388609.0f, 1.0e30f,    -1.0e30f,      0.0f,
                            -0.0f,      1.0e-40f,    -1.0e-40f,  INFINITY,    -INFINITY};
    for (float v : kCases)
    {
        // In the default rounding mode this takes halves to the even neighbour, so it serves as
        // the reference.
        const float want = std::nearbyint(v);
        const float got = NuvraEngine::RoundGUILayout(v);
        EXPECT_EQ(got, want) << v;
        // 0 and -0 compare equal, so the sign is checked apart: -0.3 has to round to -0.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << v;
    }
    // Two fixed results that hold without the reference: 12.5 goes down to 12 and 13.5 goes up to
    // 14, both even.
    EXPECT_EQ(NuvraEngine::RoundGUILayout(12.5f), 12.0f);
    EXPECT_EQ(NuvraEngine::RoundGUILayout(13.5f), 14.0f);
    // Kept out of the table because NaN equals nothing, not even itself.
    EXPECT_TRUE(std::isnan(NuvraEngine::RoundGUILayout(NAN)));
}

TEST(GUILayoutGroupTest, AGapNeitherCollapsesNorAddsMargins)
{
    // Unequal margins, 6 and 3, show which one is used where the items meet across the gap.
    GUIStyle* left = LayoutStyleWithMargin(0, 6);
    GUIStyle* right = LayoutStyleWithMargin(3, 0);
    GUILayoutItem* gap = LayoutItem(8, 8, NuvraEngine::GUILayoutUtility::spacerStyle());
    GUILayoutItem* a = LayoutItem(10, 10, left);
    GUILayoutItem* b = LayoutItem(10, 10, right);
    GUILayoutItemGroup* row = LayoutRow({a, gap, b});
    row->WidthPass();
    // 10 + 8 + max(6, 3) + 10: the margin after the gap meets the one before it.
    EXPECT_FLOAT_EQ(row->childMinWidth, 34.0f);
    row->PlaceHorizontally(0, 34);
    // The gap follows the first item at once, without its right margin of 6. That margin comes
    // after the gap: 10 + 8 + 6 = 24 for the last item.
    EXPECT_FLOAT_EQ(gap->rect.x, 10.0f);
    EXPECT_FLOAT_EQ(b->rect.x, 24.0f);

    // Every access to the spacer style turns its stretch flag off again.
    GUIStyle* spacer = NuvraEngine::GUILayoutUtility::spacerStyle();
    // Changes the shared style on purpose; the next access must return the same object with the
    // flag off.
    spacer->set_stretchWidth(true);
    EXPECT_EQ(NuvraEngine::GUILayoutUtility::spacerStyle(), spacer);
    EXPECT_FALSE(spacer->get_stretchWidth());
}

TEST(GUILayoutGroupTest, SizeOptionsAndTheirValueTypes)
{
    GUIStyle* plain = LayoutStyleWithMargin(0, 0);
    // A maximum of 50 below the minimum of 80 pulls the minimum down with it, and the item stops
    // stretching.
    auto* wide = Runtime::New<GUILayoutItem>(80.0f, 80.0f, 10.0f, 10.0f, plain,
                                             LayoutOptions({Runtime::New<GUISizeOption>(int32_t(NuvraEngine::kGUIMaxWidth), 50.0f)}));
    EXPECT_FLOAT_EQ(wide->minWidth, 50.0f);
    EXPECT_FLOAT_EQ(wide->maxWidth, 50.0f);
    EXPECT_EQ(wide->stretchWidth, 0);

    auto* group = Runtime::New<GUILayoutItemGroup>();
    group->Append(LayoutItem(10, 300, plain));
    // The value's type depends on the option: sizes are floats, the spacing is an integer.
    group->ApplySizeOptions(LayoutOptions({Runtime::New<GUISizeOption>(int32_t(NuvraEngine::kGUIMinWidth), 100.0f),
                                     Runtime::New<GUISizeOption>(int32_t(NuvraEngine::kGUISpacing), int32_t(3))}));
    EXPECT_FLOAT_EQ(group->maxWidth, 100.0f) << "MinWidth raises the maximum too";
    EXPECT_TRUE(group->userSpecifiedWidth);
    EXPECT_FLOAT_EQ(group->spacing, 3.0f);
    // The child would allow 300, but userSpecifiedWidth makes the pass keep the width from the
    // options.
    group->WidthPass();
    EXPECT_FLOAT_EQ(group->maxWidth, 100.0f) << "no longer taken from the children";
    EXPECT_EQ(group->stretchWidth, 0);

    // The fixed width is given as an integer here; it is not converted to a float but raises an
    // exception.
    GUILayoutItem* item = LayoutItem(10, 10, plain);
    EXPECT_THROW(item->ApplySizeOptions(LayoutOptions({Runtime::New<GUISizeOption>(int32_t(NuvraEngine::kGUIFixedWidth),
                                                                              int32_t(5))})),
                 System::Exception*)
        << "an integer where a float belongs";
    EXPECT_THROW(Runtime::New<GUILayoutItem>(0.0f, 0.0f, 0.0f, 0.0f, nullptr, nullptr), System::Exception*)
        << "a null style with options fails at its first read";
}

TEST(GUILayoutGroupTest, TheLastItemRectRightAfterBeginningIsThePlaceholder)
{
    LogCapture log;
    auto* group = Runtime::New<GUILayoutItemGroup>();
    // The group has no item yet, so a 1 x 1 rectangle is answered and one message logged.
    const NuvraEngine::Rect r = group->LastItemRect();
    EXPECT_FLOAT_EQ(r.width, 1.0f);
    EXPECT_FLOAT_EQ(r.height, 1.0f);
    EXPECT_EQ(log.Messages().size(), 1u);
}

// A layout state's entries and groups are laid out by the groups without their own operations;
// the same tree made of new objects goes through them. Both give the same rectangles: a column
// holding a padded styled row (a gap inside), a plain row of stretching and margined entries, and
// an empty row.
TEST(GUILayoutGroupTest, PooledAndNewTreesLayOutAlike)
{
    // All four margins differ, as do the paddings below, so swapped sides would change the
    // rectangles.
    GUIStyle* margin4 = LayoutStyleWithMargin(4, 6, 3, 5);
    GUIStyle* stretching = LayoutStyleWithMargin(2, 2, 2, 2);
    // Turned on again after the helper cleared it, so the plain row has items that take up surplus
    // width.
    LayoutStyleRecord(stretching).stretchWidth = 1;
    GUIStyle* padded = LayoutStyleWithMargin(1, 1, 1, 1);
    LayoutStyleRecord(padded).padding = RectOffsetRecord{7, 9, 5, 3};
    GUIStyle* spacer = NuvraEngine::GUILayoutUtility::spacerStyle();
    auto* state = Runtime::New<NuvraEngine::GUILayoutState>();
    // Builds the same tree from the state's pool or from new objects, runs all four layout steps
    // on it and returns its rectangles in a fixed order, so that two results can be compared by
    // index.
    auto build = [&](bool pooled) {
        auto item = [&](float minWidth, float maxWidth, float height, GUIStyle* style) {
            // Both ways get the same arguments, so a difference in the results can come only from
            // how the objects were obtained.
            return pooled ? state->TakeItem(minWidth, maxWidth, height, height, style, nullptr)
                          : Runtime::New<GUILayoutItem>(minWidth, maxWidth, height, height, style, nullptr);
        };
        auto group = [&](bool vertical, GUIStyle* style) {
            GUILayoutItemGroup* g = pooled ? state->TakeGroup() : Runtime::New<GUILayoutItemGroup>();
            // Style and axis are set for both kinds alike, before any child is appended.
            g->SetStyle(style);
            g->isVertical = vertical;
            return g;
        };
        GUILayoutItemGroup* column = group(true, GUIStyle::noStyle());
        GUILayoutItemGroup* styledRow = group(false, padded);
        styledRow->Append(item(30, 50, 12, margin4));
        styledRow->Append(item(8, 8, 0, spacer));
        styledRow->Append(item(20, 20, 15, margin4));
        GUILayoutItemGroup* plainRow = group(false, GUIStyle::noStyle());
        plainRow->Append(item(10, 10, 10, stretching));
        plainRow->Append(item(25, 60, 18, margin4));
        // Two levels more inside the row: a padded column holding a row of two entries.
        GUILayoutItemGroup* innerColumn = group(true, padded);
        GUILayoutItemGroup* innerRow = group(false, GUIStyle::noStyle());
        innerRow->Append(item(7, 30, 9, stretching));
        innerRow->Append(item(11, 11, 13, margin4));
        innerColumn->Append(item(15, 15, 6, margin4));
        innerColumn->Append(innerRow);
        plainRow->Append(innerColumn);
        column->Append(styledRow);
        column->Append(plainRow);
        // An empty row as the column's last entry; its rectangle is collected with the column's
        // entries.
        column->Append(group(false, GUIStyle::noStyle()));
        column->WidthPass();
        column->PlaceHorizontally(0, 200);
        column->HeightPass();
        column->PlaceVertically(0, 300);
        std::vector<NuvraEngine::Rect> rects;
        // Index -1 stands for the group itself. A nested group therefore appears twice, as an
        // entry of its parent and again at the head of its own entries.
        for (GUILayoutItemGroup* g : {column, styledRow, plainRow, innerColumn, innerRow})
            for (int32_t i = -1; i < g->GetItemCount(); ++i)
                rects.push_back(i < 0 ? g->rect : g->GetItem(i)->rect);
        return rects;
    };
    // Starts the pool from its beginning before the pooled tree takes objects from it.
    state->RewindPool();
    const std::vector<NuvraEngine::Rect> pooled = build(true), made = build(false);
    // Fatal, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(pooled.size(), made.size());
    for (size_t i = 0; i < pooled.size(); ++i)
    {
        EXPECT_FLOAT_EQ(pooled[i].x, made[i].x) << "rectangle " << i;
        EXPECT_FLOAT_EQ(pooled[i].y, made[i].y) << "rectangle " << i;
        EXPECT_FLOAT_EQ(pooled[i].width, made[i].width) << "rectangle " << i;
        EXPECT_FLOAT_EQ(pooled[i].height, made[i].height) << "rectangle " << i;
    }
    EXPECT_FLOAT_EQ(made[1].x, 1.0f) << "the styled row starts after its margin";
    EXPECT_GT(made[2].x, made[1].x) << "the padding moves the first entry in";
}

// Records a column of two boxes (a row of two inside it) on layout and replays it; asks for one
// more rectangle on repaint when told to.
class GUILayoutScript : public NuvraEngine::MonoBehaviour
{
public:
    // Makes the same sequence of layout calls on each event: the layout event records them, and
    // later events get the recorded rectangles by their position in the sequence. m_Extra breaks
    // that on repaint on purpose.
    void OnGUI()
    {
        using NuvraEngine::GUILayoutUtility;
        // Made once, so layout and repaint use the same style.
        if (m_Style == nullptr)
            m_Style = FixedBoxStyle();
        NuvraEngine::Event* event = NuvraEngine::Event::get_current();
        // Kept in a variable because Use() below changes the event's type, and the checks need the
        // type it arrived with.
        const int32_t type = event->get_rawType();
        m_Rects.clear();
        m_Rects.push_back(GUILayoutUtility::ReserveRect(NuvraEngine::GUIContent::get_none(), m_Style));
        GUILayoutItemGroup* row = GUILayoutUtility::OpenGroup(GUIStyle::noStyle(), nullptr);
        // A new group is a column; this makes its two boxes stand side by side.
        row->isVertical = false;
        m_Rects.push_back(GUILayoutUtility::ReserveRect(NuvraEngine::GUIContent::get_none(), m_Style));
        m_Rects.push_back(GUILayoutUtility::ReserveRect(NuvraEngine::GUIContent::get_none(), m_Style));
        GUILayoutUtility::CloseGroup();
        // The group is closed, so this request goes to the outer column. That one recorded two
        // entries, the box and the row, and has nothing at index 2.
        if (m_Extra && type == 7)
            GUILayoutUtility::ReserveRect(NuvraEngine::GUIContent::get_none(), m_Style);
        // Copied aside, because m_Rects is cleared at the start of each event. It comes after the
        // extra request, so a repaint that fails there stores nothing.
        if (type == 7)
            m_Repainted = m_Rects;
        // 0 is the mouse-down. The calls after Use() were not made on layout, yet they must not
        // fail: a used event takes no recorded entry and gets a placeholder.
        if (m_UseMouseDown && type == 0)
        {
            event->Use();
            m_UsedRects.push_back(GUILayoutUtility::ReserveRect(NuvraEngine::GUIContent::get_none(), m_Style));
            GUILayoutUtility::OpenGroup(GUIStyle::noStyle(), nullptr);
            GUILayoutUtility::CloseGroup();
        }
    }
    static void RegisterClass(Runtime::ClassBuilder<GUILayoutScript>& builder)
    {
        builder.Method<&GUILayoutScript::OnGUI>("OnGUI");
    }

    GUIStyle* m_Style = nullptr;
    // m_Rects holds the current event's answers, m_Repainted those of the last completed repaint,
    // and m_UsedRects grows by one with each used mouse-down.
    std::vector<NuvraEngine::Rect> m_Rects, m_Repainted, m_UsedRects;
    bool m_Extra = false;
    bool m_UseMouseDown = false;
};

namespace
{
class GUILayoutPassTest : public GUIPassTest
{
protected:
    GUILayoutPassTest()
    {
        Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
        // Each test builds the fixture again, so the class is registered only if an earlier one
        // has not done it.
        if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUILayoutScript") == nullptr)
            Runtime::RegisterClass<GUILayoutScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUILayoutScript");
    }
};

void ExpectLayoutRect(const NuvraEngine::Rect& r, float x, float y, float w, float h, const char* what)
{
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.width, w) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}
} // namespace

TEST_F(GUILayoutPassTest, ItemsRecordedOnLayoutAreReplayedInOrder)
{
    auto* script = Add<GUILayoutScript>(NewObject("layout"));
    // Runs a whole pass without any input: the layout event that records the items, then the
    // repaint that replays them.
    GetPlayerLoopHooks().imguiRenderOverlay();
    ASSERT_EQ(script->m_Repainted.size(), 3u);
    ExpectLayoutRect(script->m_Repainted[0], 0, 0, 40, 20, "the first box");
    // The row is the column's second entry and starts under the 20 high first box; its second box
    // follows 40 to the right.
    ExpectLayoutRect(script->m_Repainted[1], 0, 20, 40, 20, "the row's first box");
    ExpectLayoutRect(script->m_Repainted[2], 40, 20, 40, 20, "the row's second box");

    script->m_UseMouseDown = true;
    // At the mouse-down the script uses the event and then asks for one more rectangle and an
    // empty group.
    SendInput(kGUIMouseDown, 0, 0);
    ASSERT_EQ(script->m_UsedRects.size(), 1u);
    ExpectLayoutRect(script->m_UsedRects[0], 0, 0, 1, 1, "the used event records nothing");
}

TEST_F(GUILayoutPassTest, OneReservationMoreOnRepaintFailsNamingCursorCountAndEvent)
{
    RendererLogCapture capture;
    auto* script = Add<GUILayoutScript>(NewObject("layout"));
    script->m_Extra = true;
    GetPlayerLoopHooks().imguiRenderOverlay();
    // The index counts from 0, so control 2 is the third one asked for in a group of two.
    EXPECT_EQ(capture.Count("Getting control 2's position in a group with only 2 controls when doing Repaint"), 1);
    script->m_Extra = false;
    // Emptied so that the three rectangles below can come only from a repaint that ran to its end
    // after the failed one.
    script->m_Repainted.clear();
    GetPlayerLoopHooks().imguiRenderOverlay();
    EXPECT_EQ(script->m_Repainted.size(), 3u) << "the next pass starts from a fresh layout";
}

// Lays out one of two trees by turns: a row with a spacing option holding a box widened by a
// size option and a plain box, or a plain column of two boxes; a box below either.
class GUILayoutShapesScript : public NuvraEngine::MonoBehaviour
{
public:
    // Both trees reserve three boxes, so the test can check the same three places whichever is
    // built. The outer column always gets two entries, a group and the box below it.
    void OnGUI()
    {
        using NuvraEngine::GUILayoutUtility;
        if (m_Style == nullptr)
            m_Style = FixedBoxStyle();
        NuvraEngine::GUIContent* none = NuvraEngine::GUIContent::get_none();
        const bool repaint = NuvraEngine::Event::get_current()->get_rawType() == 7;
        std::vector<NuvraEngine::Rect> rects;
        if (m_Row)
        {
            // The options are made anew on each event. The spacing is an integer and the width
            // below a float, as each option demands.
            GUILayoutItemGroup* row = GUILayoutUtility::OpenGroup(
                GUIStyle::noStyle(), LayoutOptions({Runtime::New<GUISizeOption>(NuvraEngine::kGUISpacing, int32_t(10))}));
            row->isVertical = false;
            // The option's 70 wins over the fixed width of 40 in the style, for this entry alone.
            rects.push_back(GUILayoutUtility::ReserveRect(
                none, m_Style, LayoutOptions({Runtime::New<GUISizeOption>(NuvraEngine::kGUIFixedWidth, 70.0f)})));
        }
        else
        {
            GUILayoutUtility::OpenGroup(GUIStyle::noStyle(), nullptr);
            rects.push_back(GUILayoutUtility::ReserveRect(none, m_Style));
        }
        // The group's second box, shared by both branches and without options; an option width
        // left over from an earlier tree would show on a plain box.
        rects.push_back(GUILayoutUtility::ReserveRect(none, m_Style));
        GUILayoutUtility::CloseGroup();
        rects.push_back(GUILayoutUtility::ReserveRect(none, m_Style));
        // Only the repaint has final positions, so the answers to other events are dropped.
        if (repaint)
            m_Repainted = rects;
    }
    static void RegisterClass(Runtime::ClassBuilder<GUILayoutShapesScript>& builder)
    {
        builder.Method<&GUILayoutShapesScript::OnGUI>("OnGUI");
    }

    GUIStyle* m_Style = nullptr;
    // Chooses the tree. It has to stay the same from the layout to the repaint of one pass, so the
    // test changes it between passes.
    bool m_Row = true;
    std::vector<NuvraEngine::Rect> m_Repainted;
};

// The groups and entries of one layout event are handed out again on the next: nothing the
// earlier tree set (a row's axis, its spacing, an entry's option width) shows in the later one.
TEST_F(GUILayoutPassTest, ALaterLayoutOfAnotherTreeKeepsNothingOfTheEarlierOne)
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    // Registered here and not in the fixture, since this is the one test that uses the script.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "GUILayoutShapesScript") == nullptr)
        Runtime::RegisterClass<GUILayoutShapesScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUILayoutShapesScript");
    auto* script = Add<GUILayoutShapesScript>(NewObject("shapes"));
    for (int pass = 0; pass < 3; ++pass)
    {
        // Row, column, row: the second pass shows that the axis, the spacing and the width of 70
        // are gone, the third that the column leaves nothing in the row.
        script->m_Row = pass != 1;
        // Cleared so that a pass without a completed repaint fails the size check and does not
        // pass on old rectangles.
        script->m_Repainted.clear();
        GetPlayerLoopHooks().imguiRenderOverlay();
        ASSERT_EQ(script->m_Repainted.size(), 3u) << "pass " << pass;
        if (script->m_Row)
        {
            ExpectLayoutRect(script->m_Repainted[0], 0, 0, 70, 20, "the widened box");
            // 70 for the widened box and 10 of spacing put it at x = 80.
            ExpectLayoutRect(script->m_Repainted[1], 80, 0, 40, 20, "the box after the spacing");
        }
        else
        {
            ExpectLayoutRect(script->m_Repainted[0], 0, 0, 40, 20, "the column's first box");
            ExpectLayoutRect(script->m_Repainted[1], 0, 20, 40, 20, "the column's second box");
        }
        // The row is 20 high, so the box below starts at 20; the column of two boxes is 40 high,
        // so it starts at 20 + 20 = 40.
        ExpectLayoutRect(script->m_Repainted[2], 0, 20 + (script->m_Row ? 0 : 20), 40, 20, "the box below");
    }
}
