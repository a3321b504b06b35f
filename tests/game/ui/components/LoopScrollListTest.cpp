// The recycling list. As a fixed page (no scroll rect): the pool cloned once from the template,
// the rows shown for the lines there are, each active row asked to show its line, scrolling
// clamped to the lines, the refused negative count, and a copy (a window loaded from its prefab)
// pooling its own template. As a scroll list over a scroll rect and its source: the counts and
// positions, recycling over a long list, snapping, the animated insert and remove, and the prefab
// settings it must not trust.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/ui/ScrollDragListener.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
std::vector<std::string>& ListFills()
{
    static std::vector<std::string> fills;
    return fills;
}

class RecordingRow : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override
    {
        ListFills().push_back(System::String::ToUtf8(get_gameObject()->get_name()) + ":" + std::to_string(index));
        shown = index;
    }
    int32_t shown = -100;
    GameObject* GetGameObject() override { return get_gameObject(); }

    static void RegisterClass(Runtime::ClassBuilder<RecordingRow>& builder) { builder.Implements<IListItem>(); }
};

class LoopScrollListTest : public UIComponentTest
{
protected:
    LoopScrollListTest()
    {
        RegisterLoopScrollListClasses();
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
            Runtime::RegisterClass<RecordingRow, NuvraEngine::MonoBehaviour>(tests, "Tests", "RecordingRow");
        }
        ListFills().clear();
        InstallScriptFieldSerialization();
        // The row's script, so that its component survives the pool's cloning.
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<RecordingRow>())->GetInstanceID();
    }

    ~LoopScrollListTest() override
    {
        DG::Tweening::DOTween::KillAll();
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
    }

    LoopScrollList* MakeList(int32_t pool)
    {
        GameObject* content = MakeElement("Content", canvas, 0, 0, 200, 100);
        templateRow = MakeElement("Row", content, 0, 0, 200, 30);
        Add<RecordingRow>(templateRow);
        auto* list = Add<LoopScrollList>(content);
        list->Configure(templateRow, pool);
        return list;
    }

    // A vertical scroll view (400 high) whose content carries the source and the list; the line
    // template is 200 x cell. Without the source or the template's line item the list lacks them.
    LoopScrollList* MakeScroller(int32_t pool, float cell = 100.0f, bool withSource = true, bool withItem = true)
    {
        GameObject* view = MakeElement("View", canvas, 0, 0, 200, 400);
        scroll = Add<NuvraEngine::UI::ScrollRect>(view);
        scroll->set_horizontal(false);
        scroll->set_vertical(true);
        GameObject* content = MakeElement("Content", view, 0, 0, 200, 0);
        templateRow = MakeElement("Line", content, 0, 0, 200, cell);
        if (withItem)
            Add<RecordingRow>(templateRow);
        if (withSource)
            source = Add<LoopScrollSource>(content);
        auto* list = Add<LoopScrollList>(content);
        list->Configure(nullptr, pool);
        return list;
    }

    static NuvraEngine::RectTransform* Content(LoopScrollList* list)
    {
        return list->GetComponent<NuvraEngine::RectTransform>();
    }
    // Puts the scroll offset (the negated anchored y of the vertical content) at `offset`.
    static void SetOffset(LoopScrollList* list, float offset)
    {
        Content(list)->set_anchoredPosition(NuvraEngine::Vector2{0.0f, -offset});
    }
    static std::vector<std::string> Names(LoopScrollList* list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->GetRowCount(); ++i)
            names.push_back(System::String::ToUtf8(list->GetRow(i)->get_name()));
        return names;
    }
    // Every pooled line sits at its line's place and, when the line has data, is active and shows
    // it; lines outside the data are hidden.
    static void ExpectPoolShowsItsLines(LoopScrollList* list, const std::string& where)
    {
        const float cell = list->GetCellSize();
        EXPECT_FLOAT_EQ(list->GetBoundary(), -static_cast<float>(list->GetFirstLine()) * cell) << where;
        for (int32_t i = 0; i < list->GetRowCount(); ++i)
        {
            GameObject* row = list->GetRow(i);
            const float y = row->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition().y;
            const int32_t line = list->GetFirstLine() + i;
            ASSERT_FLOAT_EQ(y, -static_cast<float>(line) * cell) << where << " row " << i;
            const bool data = line >= 0 && line < list->GetLineCount();
            ASSERT_EQ(row->get_activeSelf(), data) << where << " line " << line;
            if (data)
            {
                ASSERT_EQ(row->GetComponent<RecordingRow>()->shown, line) << where << " row " << i;
            }
        }
    }

    static int s_Callbacks;
    static void CountCallback() { ++s_Callbacks; }
    static DG::Tweening::TweenCallback* Callback()
    {
        return static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&LoopScrollListTest::CountCallback>(
            Runtime::ClassOf<DG::Tweening::TweenCallback>(), nullptr));
    }

    GameObject* templateRow = nullptr;
    NuvraEngine::UI::ScrollRect* scroll = nullptr;
    LoopScrollSource* source = nullptr;
    int32_t script = 0;
};

int LoopScrollListTest::s_Callbacks = 0;
} // namespace

TEST_F(LoopScrollListTest, PoolIsClonedOnceAndRowsShowTheLinesThereAre)
{
    LoopScrollList* list = MakeList(3);
    list->EnsureInit();
    list->EnsureInit();
    ASSERT_EQ(list->GetPoolSize(), 3);
    EXPECT_FALSE(templateRow->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(list->GetRow(2)->get_name()), "Item3");
    EXPECT_EQ(list->GetRow(3), nullptr);
    EXPECT_EQ(list->get_transform()->get_childCount(), 4);

    struct Case
    {
        int32_t lines;
        std::vector<std::string> fills;
        std::string active;
    };
    const Case cases[] = {
        {2, {"Item1:0", "Item2:1"}, "++-"},
        {5, {"Item1:0", "Item2:1", "Item3:2"}, "+++"},
        {0, {}, "---"},
    };
    for (const Case& c : cases)
    {
        ListFills().clear();
        ASSERT_TRUE(list->SetLineCount(c.lines));
        EXPECT_EQ(ListFills(), c.fills) << c.lines;
        std::string active;
        for (int32_t i = 0; i < 3; ++i)
            active += list->GetRow(i)->get_activeSelf() ? '+' : '-';
        EXPECT_EQ(active, c.active) << c.lines;
    }
}

TEST_F(LoopScrollListTest, ScrollingIsClampedAndAShrinkKeepsTheFirstLineInside)
{
    LoopScrollList* list = MakeList(3);
    ASSERT_TRUE(list->SetLineCount(10));
    const std::pair<int32_t, int32_t> scrolls[] = {{4, 4}, {9, 7}, {-2, 0}, {7, 7}};
    for (const auto& [line, first] : scrolls)
    {
        list->ScrollToLine(line);
        EXPECT_EQ(list->GetFirstLine(), first) << line;
    }
    ListFills().clear();
    list->RefreshItems();
    EXPECT_EQ(ListFills(), (std::vector<std::string>{"Item1:7", "Item2:8", "Item3:9"}));
    ASSERT_TRUE(list->SetLineCount(4));
    EXPECT_EQ(list->GetFirstLine(), 1);
    EXPECT_EQ(list->LineOfRow(2), 3);
    ASSERT_TRUE(list->SetItemCount(5, 11));
    EXPECT_EQ(list->GetLineCount(), 3);
    // Without the refresh the rows are placed, and only the following scroll fills them.
    ListFills().clear();
    ASSERT_TRUE(list->SetItemCount(2, 3, false));
    ASSERT_TRUE(list->SetLineCount(2, false));
    EXPECT_FALSE(list->GetRow(2)->get_activeSelf());
    list->ScrollToLine(1, false);
    EXPECT_TRUE(ListFills().empty());
    list->ScrollToLine(0);
    EXPECT_EQ(ListFills(), (std::vector<std::string>{"Item1:0", "Item2:1"}));
}

TEST_F(LoopScrollListTest, NegativeCountsAreRefusedAndChangeNothing)
{
    LoopScrollList* list = MakeList(2);
    ASSERT_TRUE(list->SetLineCount(2));
    ListFills().clear();
    EXPECT_FALSE(list->SetLineCount(-1));
    EXPECT_FALSE(list->SetItemCount(4, -1));
    EXPECT_FALSE(list->SetItemCount(-1, 4));
    EXPECT_EQ(list->GetLineCount(), 2);
    EXPECT_TRUE(list->GetRow(1)->get_activeSelf());
    EXPECT_TRUE(ListFills().empty());

    // A list without a template keeps an empty pool and still counts its lines.
    auto* bare = Add<LoopScrollList>(MakeElement("Bare", canvas, 0, 0, 10, 10));
    ASSERT_TRUE(bare->SetLineCount(3));
    EXPECT_EQ(bare->GetRow(0), nullptr);
    EXPECT_EQ(bare->LineOfRow(0), -1);
}

// A window's copy (as a window loaded from its prefab is) keeps the list's settings and builds
// its own pool from its own template row.
TEST_F(LoopScrollListTest, ACopyOfTheListPoolsItsOwnTemplate)
{
    const int32_t listScript = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<LoopScrollList>())->GetInstanceID();
    LoopScrollList* list = MakeList(2);
    auto* copy = NuvraEngine::Object::Instantiate<GameObject>(list->get_gameObject());
    LoopScrollList* copied = copy->GetComponent<LoopScrollList>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->SetLineCount(2));
    ASSERT_EQ(copied->GetPoolSize(), 2);
    EXPECT_EQ(copied->GetRow(1)->get_transform()->get_parent(), copy->get_transform());
    EXPECT_FALSE(copy->get_transform()->Find(System::String::NewUtf8("Row"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(templateRow->get_activeSelf());
    EXPECT_FALSE(list->IsInitialised());
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(listScript))
        DestroyObjectHighLevel(object);
}

TEST_F(LoopScrollListTest, CountsAndPositionsOfAScrollList)
{
    LoopScrollList* list = MakeScroller(6);
    list->EnsureInit();
    ASSERT_TRUE(list->IsRecycling());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_FALSE(templateRow->get_activeSelf());
    EXPECT_FLOAT_EQ(list->GetCellSize(), 100.0f);
    EXPECT_EQ(list->GetLineCount(), LoopScrollSource::kDefaultLineCount);

    // Items per line and totals: the line count is rounded up, negative arguments change nothing.
    const struct
    {
        int32_t perLine, total, lines;
    } counts[] = {{3, 10, 4}, {3, 9, 3}, {0, 5, 1}, {0, 0, 0}, {-1, 5, 0}, {3, -1, 0}};
    for (const auto& c : counts)
    {
        list->SetItemCount(7, 7);
        EXPECT_EQ(list->SetItemCount(c.perLine, c.total), c.perLine >= 0 && c.total >= 0);
        EXPECT_EQ(list->GetLineCount(), c.perLine >= 0 && c.total >= 0 ? c.lines : 1) << c.perLine << "/" << c.total;
    }
    // The content is sized to the lines.
    ASSERT_TRUE(list->SetLineCount(10));
    EXPECT_FLOAT_EQ(Content(list)->get_sizeDelta().y, 1000.0f);

    // An item's line comes first, second when the item starts its line, never past the last lines.
    const struct
    {
        int32_t perLine, index, first;
    } items[] = {{1, 0, 0}, {1, 5, 4}, {2, 5, 2}, {4, 40, 6}};
    for (const auto& c : items)
    {
        list->ScrollToItem(c.perLine, c.index);
        EXPECT_EQ(list->GetFirstVisibleLine(), c.first) << c.perLine << "/" << c.index;
        EXPECT_FLOAT_EQ(list->GetScrollOffset(), -100.0f * static_cast<float>(c.first));
    }
    // The line nearest the view's start, ties to the earlier one.
    const std::pair<float, int32_t> visible[] = {{0.0f, 0}, {-150.0f, 1}, {-151.0f, 2}, {60.0f, 0}};
    for (const auto& [offset, line] : visible)
    {
        SetOffset(list, offset);
        EXPECT_EQ(list->GetFirstVisibleLine(), line) << offset;
    }

    // A hidden scroll view drops the calls: the count it had stays.
    scroll->get_gameObject()->SetActive(false);
    EXPECT_FALSE(list->SetLineCount(3));
    list->ScrollToLine(4);
    scroll->get_gameObject()->SetActive(true);
    EXPECT_EQ(list->GetLineCount(), 10);
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), 60.0f);
}

// Eight lines over a thousand, scrolled down and back in random steps of up to three and a half
// cells (and a few long jumps): after every step the pool shows its lines and exactly the lines
// that came into the pool were filled, once each.
TEST_F(LoopScrollListTest, RecyclingFillsEachLineOncePerEntry)
{
    LoopScrollList* list = MakeScroller(8);
    ASSERT_TRUE(list->SetLineCount(1000));
    list->RefreshItems();
    list->UpdateItems();
    ExpectPoolShowsItsLines(list, "start");

    std::mt19937 random(149);
    float offset = 0.0f;
    for (int step = 0; step < 700; ++step)
    {
        const float forward = step < 300 ? 1.0f : -1.0f;
        float move = std::uniform_real_distribution<float>(-100.0f, 350.0f)(random) * forward;
        if (step % 97 == 50)
            move = 2345.0f * forward;
        offset = std::clamp(offset - move, -99600.0f, 0.0f);
        const int32_t before = list->GetFirstLine();
        ListFills().clear();
        SetOffset(list, offset);
        list->UpdateItems();
        ASSERT_NO_FATAL_FAILURE(ExpectPoolShowsItsLines(list, "step " + std::to_string(step)));
        std::multiset<int32_t> filled;
        for (const std::string& fill : ListFills())
            filled.insert(std::stoi(fill.substr(fill.find(':') + 1)));
        std::multiset<int32_t> entered;
        for (int32_t line = list->GetFirstLine(); line < list->GetFirstLine() + 8; ++line)
            if ((line < before || line >= before + 8) && line >= 0 && line < 1000)
                entered.insert(line);
        ASSERT_EQ(filled, entered) << "step " << step;
    }
    EXPECT_EQ(list->GetFirstLine(), 0);

    // Pulled down at the start, the last line becomes line -1 (hidden); scrolled on, it returns.
    SetOffset(list, 10.0f);
    list->UpdateItems();
    EXPECT_EQ(list->GetFirstLine(), -1);
    EXPECT_FALSE(list->GetRow(0)->get_activeSelf());
    EXPECT_EQ(scroll->get_movement(), NuvraEngine::UI::ContentMovement::Elastic);
    SetOffset(list, -150.0f);
    list->UpdateItems();
    EXPECT_EQ(list->GetFirstLine(), 0);
    ExpectPoolShowsItsLines(list, "after the pull");
}

TEST_F(LoopScrollListTest, ADragSnapsToTheNearestLine)
{
    LoopScrollList* list = MakeScroller(6);
    list->ConfigureScrolling(false, true);
    ASSERT_TRUE(list->SetLineCount(20));
    list->HandleDragBegin();
    SetOffset(list, -130.0f);
    list->CheckSnap();
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), -130.0f) << "no snap while dragging";
    list->HandleDragEnd();
    list->CheckSnap();
    list->CheckSnap();
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_LT(list->GetScrollOffset(), -100.5f);
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), -100.0f) << "30 units in 0.3 s";

    // Pulled back beyond the start by more than half a cell: left to the elasticity.
    list->HandleDragBegin();
    SetOffset(list, 60.0f);
    list->HandleDragEnd();
    list->CheckSnap();
    list->CheckSnap();
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_FLOAT_EQ(list->GetScrollOffset(), 60.0f);
    // The drag listener on the scroll view's object reports to the list.
    EXPECT_NE(scroll->GetComponent<ScrollDragListener>(), nullptr);
}

TEST_F(LoopScrollListTest, InsertAndRemoveAnimateAndRestoreThePool)
{
    LoopScrollList* list = MakeScroller(8);
    ASSERT_TRUE(list->SetLineCount(20));
    list->RefreshItems();
    list->UpdateItems();
    s_Callbacks = 0;
    GameObject* clicked = list->GetRow(2);
    list->InsertItems(clicked, 3, Callback());
    ASSERT_TRUE(list->IsAnimating());
    EXPECT_EQ(list->GetRowCount(), 11);
    list->InsertItems(clicked, 1, Callback());
    list->RemoveItems(clicked, 1, Callback());
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_EQ(s_Callbacks, 1) << "the refused calls never call back";
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_EQ(list->GetLineCount(), 23);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    ExpectPoolShowsItsLines(list, "inserted");

    list->RemoveItems(clicked, 3, Callback());
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_EQ(s_Callbacks, 2);
    EXPECT_EQ(list->GetLineCount(), 20);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
    ExpectPoolShowsItsLines(list, "removed");

    // No line, or one that is not pooled: refused, no animation, no callback.
    list->InsertItems(nullptr, 2, Callback());
    list->RemoveItems(templateRow, 2, Callback());
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_EQ(s_Callbacks, 2);
    EXPECT_EQ(list->GetLineCount(), 20);
}

// A window refreshing its list while a line opens: the scroll waits for the animation, and the
// lines the recycling step then moves are filled.
TEST_F(LoopScrollListTest, AScrollDuringAnAnimationFillsTheLinesMovedAfterIt)
{
    LoopScrollList* list = MakeScroller(8);
    ASSERT_TRUE(list->SetLineCount(40));
    list->RefreshItems();
    list->UpdateItems();
    list->InsertItems(list->GetRow(2), 3, Callback());
    ASSERT_TRUE(list->IsAnimating());
    list->ScrollToLine(12);
    list->RefreshItems();
    EXPECT_EQ(list->GetFirstLine(), 0);
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    ASSERT_FALSE(list->IsAnimating());
    list->UpdateItems();
    EXPECT_EQ(list->GetFirstLine(), 10);
    ExpectPoolShowsItsLines(list, "after the animation");
}

// Prefab settings arrive in downloaded bundles: a pool size outside 1..64, a list without its
// template or source, and a template without size along the axis.
TEST_F(LoopScrollListTest, BadPrefabSettingsAreReportedOnce)
{
    for (const int32_t pool : {0, -3, 65, 1000000})
    {
        LoopScrollList* list = MakeScroller(pool);
        list->EnsureInit();
        EXPECT_EQ(list->GetPoolSize(), 6) << pool;
        EXPECT_EQ(list->GetRowCount(), 6) << pool;
    }
    EXPECT_EQ(CountLogged("LoopScrollList \"Content\": pool size"), 4);

    for (const bool withSource : {false, true})
    {
        ListFills().clear();
        LoopScrollList* list = MakeScroller(4, 100.0f, withSource, !withSource);
        list->EnsureInit();
        EXPECT_FALSE(list->SetLineCount(5));
        list->ScrollToLine(3);
        list->RefreshItems();
        list->UpdateItems();
        EXPECT_EQ(list->GetRowCount(), 0);
        EXPECT_TRUE(ListFills().empty());
    }
    EXPECT_EQ(CountLogged("it stays empty"), 2);

    LoopScrollList* flat = MakeScroller(4, 0.0f);
    ASSERT_TRUE(flat->SetLineCount(50));
    SetOffset(flat, -500.0f);
    flat->UpdateItems();
    flat->UpdateItems();
    EXPECT_EQ(flat->GetFirstLine(), 0);
    EXPECT_EQ(flat->GetFirstVisibleLine(), 0);
    EXPECT_EQ(CountLogged("stops recycling"), 1);
    templateRow->GetComponent<NuvraEngine::RectTransform>()->set_sizeDelta(NuvraEngine::Vector2{200.0f, 100.0f});
    flat->UpdateItems();
    EXPECT_EQ(flat->GetFirstLine(), 3);
}
