// The paged item list: clones per position, the page of active clones with each clone filled
// once, shrinking and growing, scrolling, the per-frame page step and the refused negative count.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/PagedItemList.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

namespace
{
// The recorders are free functions bound to delegates with a null target, so what they note has to
// live in statics. The vector outlives a single test, which is why the fixture's constructor
// empties it.
std::vector<int32_t>& Fills()
{
    static std::vector<int32_t> fills;
    return fills;
}

// Each pair is {position, part}, in the order the part callbacks came.
std::vector<std::pair<int32_t, int32_t>>& PartFills()
{
    static std::vector<std::pair<int32_t, int32_t>> fills;
    return fills;
}

void RecordFill(int32_t position, GameObject*) { Fills().push_back(position); }
void RecordPartFill(int32_t position, int32_t part) { PartFills().push_back({position, part}); }

class PagedItemListTest : public UIComponentTest
{
protected:
    PagedItemListTest()
    {
        // Runs in the constructor so that the classes are registered before MakeList asks for the
        // callback classes or adds the component.
        RegisterPagedItemListClasses();
        Fills().clear();
        PartFills().clear();
    }

    // A vertical list of step 30 over a template at local y 5, `visible` positions a page.
    PagedItemList* MakeList(int32_t visible, bool horizontal = false, int32_t parts = 0)
    {
        // The list component sits on the content object itself, so scrolling shows up as a move of
        // the content's own local position, while the clones become its children.
        GameObject* content = MakeElement("Content", canvas, 0, 0, 200, 100);
        GameObject* templateItem = MakeElement("Template", content, 0, 0, 200, 30);
        templateItem->get_transform()->set_localPosition(Vector3{0, 5, 0});
        auto* list = Add<PagedItemList>(content);
        auto* fill = static_cast<ItemFillCallback*>(
            System::Delegate::Of<&RecordFill>(Runtime::ClassOf<ItemFillCallback>(), nullptr));
        auto* partFill = static_cast<ItemPartFillCallback*>(
            System::Delegate::Of<&RecordPartFill>(Runtime::ClassOf<ItemPartFillCallback>(), nullptr));
        // With no parts the part callback is passed as null; only a positive `parts` hands over
        // the recorder.
        list->InitWithParts(30.0f, templateItem, fill, parts > 0 ? partFill : nullptr, horizontal, visible, parts);
        return list;
    }

    // One mark per array slot, '+' for active. The loop runs over the array's length and not the
    // list's count, so slots left over after a shrink show up as '-'.
    static std::string Active(PagedItemList* list)
    {
        std::string marks;
        for (int32_t i = 0; i < list->GetItems()->GetLength(); ++i)
            marks += list->GetItems()->At(i)->get_activeSelf() ? '+' : '-';
        return marks;
    }
};
} // namespace

TEST_F(PagedItemListTest, BuildClonesOnePerPositionAndThePageKeepsItsNeighbours)
{
    PagedItemList* list = MakeList(5);
    System::ArrayOf<GameObject*>* items = list->Build(20);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetLength(), 20);
    EXPECT_EQ(System::String::ToUtf8(items->At(2)->get_name()), "Item3");
    // Names count from 1 while positions count from 0, so position 2 is "Item3". Its y is the
    // template's 5 less two steps of 30, that is -55.
    EXPECT_FLOAT_EQ(items->At(2)->get_transform()->get_localPosition().y, 5.0f - 60.0f);
    EXPECT_EQ(items->At(2)->get_transform()->get_parent(), list->get_transform());
    EXPECT_TRUE(Fills().empty()) << "Build fills nothing";

    // With 5 visible positions the active range reaches from 4 before the first position to 7
    // after it: 10 - 4 = 6 and 10 + 7 = 17. The content moves by 10 steps of 30.
    list->ScrollTo(10);
    EXPECT_EQ(Active(list), "------++++++++++++--") << "positions 6 to 17 around a page at 10 of 5";
    EXPECT_FLOAT_EQ(list->get_transform()->get_localPosition().y, list->GetOrigin() + 300.0f);
    EXPECT_EQ(Fills(), (std::vector<int32_t>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    Fills().clear();
    // The range becomes 7 to 18. Positions 7 to 17 were filled by the scroll before, so only 18
    // calls back.
    list->ScrollTo(11);
    EXPECT_EQ(Fills(), (std::vector<int32_t>{18})) << "a clone is filled once until the list is resized";

    // Valid positions end at 19, yet 20 is taken as a first position; 21 is the first value
    // refused, and it leaves the 20 in place.
    list->ScrollTo(20);
    EXPECT_EQ(list->GetFirstPosition(), 20) << "the count itself is accepted";
    list->ScrollTo(21);
    EXPECT_EQ(list->GetFirstPosition(), 20) << "past the count is ignored";
}

TEST_F(PagedItemListTest, ShrinkingKeepsTheArraysAndGrowingMakesNewClones)
{
    PagedItemList* list = MakeList(5);
    list->Build(10);
    // The clones are fetched before the resize because SetCount later hands out another array,
    // through which the old ones can no longer be reached.
    System::ArrayOf<GameObject*>* built = list->GetItems();
    GameObject* old6 = built->At(6);
    GameObject* old9 = built->At(9);
    list->Resize(6);
    EXPECT_EQ(list->GetCount(), 6);
    // Shrinking lowers the count to 6 but leaves all 10 slots, with the last four clones inactive.
    ASSERT_EQ(list->GetItems()->GetLength(), 10);
    EXPECT_EQ(Active(list), "++++++----");

    // Growing from 6 to 8 gives an array of exactly 8, even though the previous array still had 10
    // slots. The clones that were past the shrunken count are not used again.
    System::ArrayOf<GameObject*>* grown = list->SetCount(8);
    ASSERT_EQ(grown->GetLength(), 8);
    EXPECT_NE(grown->At(6), old6) << "position 6 has a new clone";
    EXPECT_FALSE(old6->get_activeSelf());
    EXPECT_FALSE(old9->get_activeSelf());
    EXPECT_EQ(old9->get_transform()->get_parent(), list->get_transform()) << "the old clones stay under the list";
    EXPECT_FLOAT_EQ(grown->At(7)->get_transform()->get_localPosition().y, 5.0f - 7 * 30.0f);
    EXPECT_EQ(Active(list), "++++++++");
    // The first position is still 0, so the active range reaches 0 + 7 and position 7 is filled
    // without any scrolling.
    EXPECT_TRUE(list->IsFilled(7));

    // Build and SetCount answer a negative count with null, while Resize returns nothing to check,
    // so the count and the array length are read afterwards.
    EXPECT_EQ(list->SetCount(-1), nullptr);
    EXPECT_EQ(list->Build(-1), nullptr);
    list->Resize(-3);
    EXPECT_EQ(list->GetCount(), 8) << "a negative count changes nothing";
    EXPECT_EQ(list->GetItems()->GetLength(), 8);
}

TEST_F(PagedItemListTest, TheFrameStepMovesThePageOnePositionAtATime)
{
    // `moveBy` is added to the position where ScrollTo(5) left the content, on x for a row and on
    // y for a column; `first` is the position expected after one update.
    struct Case
    {
        bool horizontal;
        float moveBy;
        int32_t first;
    };
    const Case cases[] = {
        {false, 30.0f, 6},   // dragged up one step: forward
        {false, 95.0f, 6},   // never more than one position a frame
        {false, -30.0f, 4},  // back
        {false, 10.0f, 5},   // inside the step: stays
        {true, -30.0f, 6},   // a row: to the left is forward
        {true, 30.0f, 4},
        {true, 0.0f, 5},     // a row left where ScrollTo put it stays (no run to the end)
        {true, -10.0f, 5},
    };
    for (const Case& c : cases)
    {
        // Each case gets a list of its own, so no offset or direction is carried over from the
        // case before.
        PagedItemList* list = MakeList(3, c.horizontal);
        list->Build(12);
        list->ScrollTo(5);
        Vector3 local = list->get_transform()->get_localPosition();
        (c.horizontal ? local.x : local.y) += c.moveBy;
        list->get_transform()->set_localPosition(local);
        // A single update by hand makes the limit visible: 95 is more than three steps of 30, yet
        // the page goes from 5 to 6 only.
        list->Update();
        EXPECT_EQ(list->GetFirstPosition(), c.first) << c.horizontal << " " << c.moveBy;
        EXPECT_EQ(list->GetDirection(), 0);
    }
}

TEST_F(PagedItemListTest, PartsAreFilledAfterTheirItem)
{
    PagedItemList* list = MakeList(2, false, 2);
    list->Build(3);
    // Three items all lie in the range around position 1, which is cut off at both ends of the
    // list. Two parts for each of them give six part fills, grouped by item.
    list->RefillAround(1);
    EXPECT_EQ(Fills(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(PartFills(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    Fills().clear();
    // RefillActive calls back for clones that were filled before, unlike scrolling, but passes
    // over inactive ones, so position 1 is missing from the record.
    list->GetItems()->At(1)->SetActive(false);
    list->RefillActive();
    EXPECT_EQ(Fills(), (std::vector<int32_t>{0, 2}));
}
