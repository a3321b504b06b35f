// The runtime item lists: rows cloned from the templates at their places, resized, removed,
// selected by click with their numbers and tags, and the content scrolled.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectMask2D.h"
#include "game/lib/misc/ui/ItemListTyped.h"
#include "game/lib/misc/ui/RuntimeItemList.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

// The log of callback calls, each as a tag and a row's y. The callbacks are free functions without
// a target object, so they share this static log with the tests.
std::vector<std::pair<int, float>>& Selections()
{
    static std::vector<std::pair<int, float>> log;
    return log;
}

void OnTagged(GameObject* row, int32_t tag)
{
    // The callback gets no row number, so the row's y is stored to tell which row was clicked.
    Selections().emplace_back(tag, row->GetComponent<RectTransform>()->get_anchoredPosition().y);
}

// Logs the fixed pair -100 and 0, which cannot be mistaken for the tags 7 and 9 that the tests
// set.
void OnButton(Button*)
{
    Selections().emplace_back(-100, 0.0f);
}

class RuntimeItemListTest : public ControlsTest
{
protected:
    RuntimeItemListTest()
    {
        // The static log outlives each fixture, so entries of an earlier test would otherwise be
        // counted in this one.
        Selections().clear();
        // The order of the templates matters, since the typed test fetches them by child index:
        // Item is 0 and Other is 1. Item carries its image and button itself and its text in a
        // child.
        templates = MakeElement("Templates", canvas, 0, 0, 10, 10);
        GameObject* item = MakeElement("Item", templates, 0, 0, 100, 20);
        Add<Image>(item);
        Add<Button>(item);
        Add<UIText>(MakeElement("Label", item, 0, 0, 100, 20));
        // Other is the awkward template: it is inactive, and its image and button sit on the child
        // Knob, not on the row object.
        GameObject* other = MakeElement("Other", templates, 0, 0, 100, 20);
        other->SetActive(false);
        GameObject* knob = MakeElement("Knob", other, 0, 0, 10, 10);
        Add<Image>(knob);
        Add<Button>(knob);
        // The view's height of 150 is what the scrolling test's limits are worked out from.
        view = MakeElement("View", canvas, 0, 0, 100, 150);
        Add<Image>(view);
    }

    // Makes a list of the given class that is ready for rows: first bound to the view, then given
    // the templates.
    template <class List>
    List* NewList()
    {
        List* list = Runtime::New<List>();
        list->InitWithObject(view);
        list->SetTemplates(templates);
        return list;
    }

    // Answers the y of each row in list order. Rows stack downwards, so the values fall from 0.
    static std::vector<float> Places(RuntimeItemList* list)
    {
        std::vector<float> ys;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            ys.push_back((*list->GetRows())[i]->GetComponent<RectTransform>()->get_anchoredPosition().y);
        return ys;
    }

    static std::string NameAt(RuntimeItemList* list, int32_t i)
    {
        return System::String::ToUtf8((*list->GetRows())[i]->get_name());
    }

    static NuvraEngine::Vector2 ContentSize(RuntimeItemList* list)
    {
        return list->GetContent()->GetComponent<RectTransform>()->get_sizeDelta();
    }

    GameObject* templates = nullptr;
    GameObject* view = nullptr;
};
} // namespace

TEST_F(RuntimeItemListTest, RowsStackDownTheContentAndFollowTheirSize)
{
    RuntimeItemList* list = NewList<RuntimeItemList>();
    for (int i = 0; i < 3; ++i)
        list->AddItem();
    // Rows are as tall as the template, 20, so row i lies at -20 * i and three rows make the
    // content 60 high.
    EXPECT_EQ(Places(list), (std::vector<float>{0.0f, -20.0f, -40.0f}));
    EXPECT_EQ(ContentSize(list).x, 100.0f);
    EXPECT_EQ(ContentSize(list).y, 60.0f);
    EXPECT_EQ(NameAt(list, 2), "2");
    EXPECT_EQ(System::String::ToUtf8((*list->GetRows())[1]->GetComponentInChildren<UIText>()->get_text()), "1");
    // A new size also applies to rows already in the list: row i moves to -50 * i and the content
    // grows to 3 * 50 = 150.
    list->SetItemSize(190.0f, 50.0f);
    EXPECT_EQ(Places(list), (std::vector<float>{0.0f, -50.0f, -100.0f}));
    EXPECT_EQ(ContentSize(list).x, 190.0f);
    EXPECT_EQ(ContentSize(list).y, 150.0f);
    // Clear keeps the content's size; the next row is row 0 at the top again.
    list->Clear();
    EXPECT_EQ(ContentSize(list).y, 150.0f);
    list->AddItem();
    EXPECT_EQ(NameAt(list, 0), "0");
    EXPECT_EQ(Places(list), (std::vector<float>{0.0f}));
    list->RemoveLast();
    // The list is already empty here, and a further removal has to leave the count at 0.
    list->RemoveLast();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(RuntimeItemListTest, AClickSelectsOnlyWithACallback)
{
    RuntimeItemList* list = NewList<RuntimeItemList>();
    list->AddItem();
    list->AddItem();
    Button* second = (*list->GetRows())[1]->GetComponent<Button>();
    // Without a callback the click changes nothing: the selected index stays at -1, which stands
    // for no selection.
    second->get_onClick()->Invoke();
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_TRUE(Selections().empty());
    list->SetSelectionCallback(static_cast<RuntimeItemList::ButtonCallback*>(
        System::Delegate::Of<&OnButton>(Runtime::ClassOf<RuntimeItemList::ButtonCallback>(), nullptr)));
    // The same button is clicked again, so the callback set in between is the only difference. It
    // was set after the rows were added and still has to reach them.
    second->get_onClick()->Invoke();
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(Selections().size(), 1u);
    const NuvraEngine::Color selected = (*list->GetRows())[1]->GetComponent<Image>()->get_color();
    // The selected row's image is tinted with full green and no red.
    EXPECT_EQ(selected.g, 1.0f);
    EXPECT_EQ(selected.r, 0.0f);
    // Row 1 is both the last and the selected one, so removing it also has to clear the selection.
    list->RemoveLast();
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(RuntimeItemListTest, RemovingARowMovesTheLaterOnesUpAndKeepsTheirNumbers)
{
    SelectableItemList* list = NewList<SelectableItemList>();
    list->SetTag(7);
    list->SetRowSelectedWithTagCallback(static_cast<SelectableItemList::TaggedRowCallback*>(
        System::Delegate::Of<&OnTagged>(Runtime::ClassOf<SelectableItemList::TaggedRowCallback>(), nullptr)));
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(list->AddItem(System::String::NewUtf8("Other")), nullptr);
    // The clone is active although its template Other is not.
    EXPECT_TRUE(list->GetItem(0)->get_activeSelf());
    list->RemoveAt(1);
    // Index 5 lies past the two rows left and is ignored, so the checks below see the effect of
    // the first removal alone.
    list->RemoveAt(5);
    EXPECT_EQ(Places(list), (std::vector<float>{0.0f, -20.0f}));
    // The row at position 1 moved up from -40 to -20 but keeps the name "2" it was given when
    // added.
    EXPECT_EQ(NameAt(list, 1), "2");
    EXPECT_EQ(ContentSize(list).y, 40.0f);
    // The click on the row's button (in a child) selects the row by its number.
    list->GetItem(1)->GetComponentInChildren<Button>()->get_onClick()->Invoke();
    // The selected index is the row's number, 2, and not its present position, 1.
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(Selections(), (std::vector<std::pair<int, float>>{{7, -20.0f}}));
    // GetItem goes by position, unlike the selection: positions 0 and 1 are filled, so 2 gives
    // null even though a row is named "2".
    EXPECT_EQ(list->GetItem(2), nullptr);
    EXPECT_EQ(list->AddItem(System::String::NewUtf8("Missing")), nullptr);
    EXPECT_EQ(list->AddItem(System::String::NewUtf8("")), nullptr);
}

TEST_F(RuntimeItemListTest, ScrollingStopsAtTheEndAndLeavesShortContent)
{
    RuntimeItemList* list = NewList<RuntimeItemList>();
    // Five rows of 20 make 100, less than the view's 150, so there is nothing to scroll and the
    // content must stay put.
    for (int i = 0; i < 5; ++i)
        list->AddItem();
    RectTransform* content = list->GetContent()->GetComponent<RectTransform>();
    const float before = content->get_localPosition().y;
    list->ScrollTo(3);
    EXPECT_EQ(content->get_localPosition().y, before);
    for (int i = 0; i < 5; ++i)
        list->AddItem();
    // Ten rows make 200, so the content can move by at most 200 - 150 = 50. Row 5 would need 5 *
    // 20 = 100 and is held at 50, while row 1 needs just 20 and gets it.
    list->ScrollTo(5);
    EXPECT_EQ(content->get_localPosition().y, 50.0f);
    list->ScrollTo(1);
    EXPECT_EQ(content->get_localPosition().y, 20.0f);
    // Without templates nothing is added.
    RuntimeItemList* bare = Runtime::New<RuntimeItemList>();
    bare->AddItem();
    // This list was given neither a view nor templates, and both calls have to cope with that.
    bare->AddScrollbar(10, 10, 0, 0);
    EXPECT_EQ(bare->GetCount(), 0);
}

TEST_F(RuntimeItemListTest, TypedItemsStackFromTheTopAndSelectByTheirNames)
{
    auto* list = NewList<SelectableItemList>();
    // The size is set before the first row, so rows come out 40 high instead of the template's 20.
    list->SetItemSize(100.0f, 40.0f);
    // An empty list answers null here, not an empty collection.
    EXPECT_EQ(list->GetAllItems<Button>(), nullptr);
    GameObject* item = templates->get_transform()->GetChild(0)->get_gameObject();
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(list->AddItem<Button>(item), nullptr);
    EXPECT_EQ(Places(list), (std::vector<float>{0.0f, -40.0f, -80.0f}));
    EXPECT_EQ(NameAt(list, 0) + NameAt(list, 1) + NameAt(list, 2), "012");
    EXPECT_EQ(ContentSize(list).y, 120.0f);
    EXPECT_EQ(list->GetItem<Button>(-1), nullptr);
    EXPECT_EQ(list->GetItem<Button>(3), nullptr);
    EXPECT_EQ(list->GetItem<Button>(1), (*list->GetRows())[1]->GetComponent<Button>());
    // Null does not mean that no row was added. Item has its text in a child, so the row has no
    // such component to answer, yet it stays in the list as row 3.
    EXPECT_EQ(list->AddItem<UIText>(item), nullptr);

    // A later row without the component gives null at its place; a first row without it, no list.
    GameObject* other = templates->get_transform()->GetChild(1)->get_gameObject();
    EXPECT_EQ(list->AddItem<Image>(other), nullptr);
    System::Collections::Generic::List<Image*>* images = list->GetAllItems<Image>();
    ASSERT_NE(images, nullptr);
    // Three buttons, the text attempt and the Other row make five. Row 3 is a clone of Item and
    // has an image; row 4 has its image on Knob, so its entry is null.
    ASSERT_EQ(images->GetCount(), 5);
    EXPECT_NE(images->Get(3), nullptr);
    EXPECT_EQ(images->Get(4), nullptr);
    list->SetTag(9);
    list->SetRowSelectedWithTagCallback(static_cast<SelectableItemList::TaggedRowCallback*>(
        System::Delegate::Of<&OnTagged>(Runtime::ClassOf<SelectableItemList::TaggedRowCallback>(), nullptr)));
    // Row 1 lies at -40 with the 40-high rows, which is the y logged next to tag 9.
    list->GetItem<Button>(1)->get_onClick()->Invoke();
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(Selections(), (std::vector<std::pair<int, float>>{{9, -40.0f}}));

    // A template without a button is not a row.
    GameObject* plain = MakeElement("Plain", templates, 0, 0, 10, 10);
    EXPECT_THROW(list->AddItem<Image>(plain), System::NullReferenceException*);
    // The count is still 5, so the throwing call left no row behind.
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_EQ(list->GetAllItems<NuvraEngine::UI::RectMask2D>(), nullptr);
}
