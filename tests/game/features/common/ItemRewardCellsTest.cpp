// The item displays and the reward cells over the window-prefab writer's cell prefab: the reward
// grid's lines five items a line with the slots past the entries hidden and the revealed buttons
// handed to the grid at scale 0; the bundle row's title, its hidden displays for a row without a
// bundle, and its item presses (a character item opens nothing).
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/features/common/BundleRewardMgr.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/common/ItemEntryListMgr.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/support/ScriptFieldSerialization.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ListPiecePrefabs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using CellObject = NuvraEngine::GameObject;
using CellButton = NuvraEngine::UI::Button;
using CellText = NuvraEngine::UI::Text;

namespace
{
// Checks the reward cells by loading data into a manager singleton, building a line, row or cell
// on the fixture's canvas, filling it by index and reading back what its displays show. The
// managers outlive a single test, so the fixture destroys them both when it is made and when it
// goes. The constructor stores the item rows and texts that the expected names come from. A test
// puts its data into the manager before it fills, because the fill call takes nothing but an
// index.
class ItemRewardCellsTest : public UIScriptTest
{
protected:
    ItemRewardCellsTest() : sprites(std::make_unique<UISpriteSet>())
    {
        // The classes are registered before anything else, as the tests go on to create these
        // components at run time. Reset comes ahead of the canvas and the item rows, so what an
        // earlier test left in the singletons is gone before new data goes in.
        RegisterItemRewardCellClasses();
        Reset();
        canvas = MakeCanvas("Canvas");
        // Items 1 to 9 plain (kind 160), 40 a character item (kind 15).
        ScannedRows<ItemRow> rows;
        // No other ids get a row here, which is what lets 999 serve as an unknown item further
        // down.
        for (uint16_t id = 1; id <= 9; ++id)
            rows.push_back(ItemFixtures::Row(id, 160));
        rows.push_back(ItemFixtures::Row(40, 15));
        ScannedRows<TextTable> texts = ItemFixtures::BaseTexts();
        // The placeholder takes the first number of a bundle entry: {3, 777, ...} gives the title
        // "Bundle 3".
        texts.push_back(TextTable{777, System::String::NewUtf8("Bundle {0}")});
        ItemFixtures::Store(rows, texts);
    }
    ~ItemRewardCellsTest() override
    {
        // Gives back the handles taken through Keep; from here on the fixture no longer keeps
        // those objects alive.
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        Reset();
        // The text source is static, so it is cleared here to stop it reaching into tests outside
        // this fixture.
        TextUtil::SetTextSource(nullptr);
    }
    // Static and free of fixture state, so both the constructor and the destructor can use it.
    // After it, get_Instance in a test starts from a fresh manager.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        BundleRewardMgr::DestroyInstance();
        ItemEntryListMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        TimedRewardMgr::DestroyInstance();
        UIAssetCache::Reset();
    }
    // Roots a managed object for the life of the fixture, since a pointer held in a native local
    // may not be enough to keep it from being collected. It returns the same pointer, so it can
    // wrap an allocation in place.
    template <class T>
    T* Keep(T* object)
    {
        handles.push_back(Runtime::GCHandle::New(object));
        return object;
    }

    // Five displays, each a cell from the prefab under a slot object that carries the button.
    System::ArrayOf<ItemDisplay*>* MakeDisplays(CellObject* parent)
    {
        // The array alone needs a handle: a display is reachable through it once stored at its
        // index.
        auto* displays = Keep(System::ArrayOf<ItemDisplay*>::New(5));
        for (int32_t i = 0; i < 5; ++i)
        {
            CellObject* slot = MakeElement(("Slot" + std::to_string(i)).c_str(), parent, 0, 0, 40, 40);
            std::string error;
            std::vector<CellObject*> nodes;
            // The builder also lists the objects it made in nodes, and the ItemCellNodes constants
            // index that list. The widgets are wired by hand from it below.
            CellObject* cell = BuildUIPrefab(ItemCellPrefab(), *sprites, slot, error, &nodes);
            EXPECT_NE(cell, nullptr) << error;
            auto* display = Runtime::New<ItemDisplay>();
            display->root = cell;
            display->name = nodes[ItemCellNodes::kName]->GetComponent<CellText>();
            display->amount = nodes[ItemCellNodes::kAmount]->GetComponent<CellText>();
            display->icon = nodes[ItemCellNodes::kIcon]->GetComponent<NuvraEngine::UI::Image>();
            display->gradeFrame = nodes[ItemCellNodes::kFrame]->GetComponent<NuvraEngine::UI::Image>();
            display->mark = nodes[ItemCellNodes::kSelected];
            // The button sits on the slot, the parent of the display's root. Hiding a display
            // switches off the cell while the slot stays active, and a button's scale can be
            // checked apart from the cell.
            display->button = slot->AddComponent<CellButton>();
            displays->At(i) = display;
        }
        return displays;
    }
    // An empty vector gives an array of length zero, not null; a row without any array has to pass
    // nullptr itself.
    static System::ArrayOf<ItemAmount>* Amounts(const std::vector<ItemAmount>& items)
    {
        auto* array = System::ArrayOf<ItemAmount>::New(static_cast<int32_t>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            array->At(static_cast<int32_t>(i)) = items[i];
        return array;
    }
    // "-" for a hidden display, else its name text.
    static std::string Slots(System::ArrayOf<ItemDisplay*>* displays)
    {
        std::string shown;
        for (int32_t i = 0; i < displays->GetLength(); ++i)
        {
            ItemDisplay* display = displays->At(i);
            shown += (i > 0 ? "," : "");
            // The hidden check comes first because a hidden display can still carry the name of
            // its last item. Two filled slots and a hidden one read as "Item 6,Item 7,-".
            shown += display->GetRoot()->get_activeSelf() ? ItemFixtures::Utf8(display->name->get_text()) : "-";
        }
        return shown;
    }

    // Held for the fixture's whole life, as MakeDisplays hands it to the prefab builder on every
    // call.
    std::unique_ptr<UISpriteSet> sprites;
    std::vector<uint32_t> handles;
    CellObject* canvas = nullptr;
};
} // namespace

TEST_F(ItemRewardCellsTest, RewardGridLinesShowFiveEntriesALineAndHideThePast)
{
    RewardListMgr::get_Instance()->SetItems(
        Amounts({{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}}), true, false);
    auto* line = MakeElement("Line", canvas, 0, 0, 300, 60)->AddComponent<RewardGridLine>();
    line->displays = MakeDisplays(line->get_gameObject());
    struct Case
    {
        int32_t line;
        const char* slots;
    };
    for (const Case& c : {Case{0, "Item 1,Item 2,Item 3,Item 4,Item 5"}, Case{1, "Item 6,Item 7,-,-,-"},
                          Case{2, "-,-,-,-,-"}, Case{0, "Item 1,Item 2,Item 3,Item 4,Item 5"}})
    {
        line->Fill(c.line);
        EXPECT_EQ(Slots(line->displays), c.slots) << "line " << c.line;
    }
    EXPECT_EQ(ItemFixtures::Utf8(line->displays->At(1)->amount->get_text()), "20");
    // Not revealing: nothing is handed to the grid.
    EXPECT_EQ(RewardListMgr::get_Instance()->get_PendingViews()->GetCount(), 0);
}

TEST_F(ItemRewardCellsTest, ARevealingGridTakesTheShownSlotsButtonsAtScaleZero)
{
    RewardListMgr* grid = RewardListMgr::get_Instance();
    grid->SetItems(Amounts({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}), true, false);
    // Must be set before Fill, because filling is the step that hands the buttons over.
    grid->SetRevealing(true);
    auto* line = MakeElement("Line", canvas, 0, 0, 300, 60)->AddComponent<RewardGridLine>();
    line->displays = MakeDisplays(line->get_gameObject());
    line->Fill(1);
    auto* pending = grid->get_PendingViews();
    ASSERT_EQ(pending->GetCount(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        CellObject* button = line->displays->At(i)->button->get_gameObject();
        EXPECT_EQ(pending->Get(i), button);
        EXPECT_EQ(button->get_transform()->get_localScale().x, 0.0f);
    }
    // Slot 2 has no entry, so its button is not handed over and keeps its normal scale.
    EXPECT_EQ(line->displays->At(2)->button->get_transform()->get_localScale().x, 1.0f);
}

TEST_F(ItemRewardCellsTest, BundleRowsShowTheTitleAndTheirItemsWithTips)
{
    auto* rows = System::ArrayOf<BundleRewardEntry>::New(4);
    // The third number is 0 here, and the row shows no items although its amounts are valid.
    rows->At(0) = BundleRewardEntry{3, 777, 0, Amounts({{1, 1}, {2, 2}})};
    // The pairs with item id 0 or count 0 are skipped and the rest close up, so item 8, fifth in
    // the array, lands in display 2.
    rows->At(1) = BundleRewardEntry{4, 777, 1, Amounts({{2, 5}, {40, 1}, {0, 9}, {3, 0}, {8, 7}})};
    rows->At(2) = BundleRewardEntry{5, 777, 1, nullptr};
    // Six items for five displays: the sixth is dropped.
    rows->At(3) = BundleRewardEntry{6, 777, 1, Amounts({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}})};
    BundleRewardMgr::get_Instance()->SetRows(rows);
    auto* row = MakeElement("Row", canvas, 0, 0, 300, 80)->AddComponent<BundleRewardRow>();
    row->title = MakeElement("Title", row->get_gameObject(), 0, 0, 100, 20)->AddComponent<CellText>();
    row->displays = MakeDisplays(row->get_gameObject());

    struct Case
    {
        int32_t index;
        const char* title;
        const char* slots;
    };
    // A filled row comes before an empty one, so leftovers would show: row 0 must hide the items
    // of row 1, and index 9, outside the four rows, must also clear the title "Bundle 6".
    for (const Case& c : {Case{1, "Bundle 4", "Item 2,Item 40,Item 8,-,-"}, Case{0, "Bundle 3", "-,-,-,-,-"},
                          Case{2, "Bundle 5", "-,-,-,-,-"}, Case{3, "Bundle 6", "Item 1,Item 2,Item 3,Item 4,Item 5"},
                          Case{9, "", "-,-,-,-,-"}})
    {
        row->SetEntry(c.index);
        EXPECT_EQ(ItemFixtures::Utf8(row->title->get_text()), c.title) << c.index;
        EXPECT_EQ(Slots(row->displays), c.slots) << c.index;
    }

    // The reward window's list keeps its character mark through the rows' builds.
    RewardListMgr::get_Instance()->set_HasCharacterEntries(true);
    row->SetEntry(1);
    EXPECT_TRUE(RewardListMgr::get_Instance()->get_HasCharacterEntries());

    // The current row; a press opens the item's tip once, a character item's press nothing.
    BundleRewardMgr::get_Instance()->SetCurrentIndex(1);
    row->ShowCurrent();
    ASSERT_EQ(row->GetIndex(), 1);
    // Showing the same index again puts the presses below on displays that were bound more than
    // once.
    row->ShowCurrent();
    ItemTipMgr* tips = ItemTipMgr::get_Instance();
    // Display 1 holds character item 40. It is pressed while the record is still null, so a null
    // afterwards proves that nothing opened.
    row->displays->At(1)->button->get_onClick()->Invoke();
    EXPECT_EQ(tips->get_Record(), nullptr);
    row->displays->At(2)->button->get_onClick()->Invoke();
    ASSERT_NE(tips->get_Record(), nullptr);
    EXPECT_EQ(tips->get_Record()->get_Id(), 8);
    // Cleared so that the next check can pass only if the following press sets a record itself.
    tips->set_Record(nullptr);
    row->displays->At(0)->button->get_onClick()->Invoke();
    ASSERT_NE(tips->get_Record(), nullptr);
    EXPECT_EQ(tips->get_Record()->get_Id(), 2);
}

TEST_F(ItemRewardCellsTest, ItemEntryCellsShowTheirEntryAndOpenTheKeysDetail)
{
    auto* entries = System::ArrayOf<ItemListEntry>::New(2);
    entries->At(0) = ItemListEntry{3, 3, 12};
    // The key 6 and the item 5 differ on purpose: the name must come from the item, the opened
    // record from the key.
    entries->At(1) = ItemListEntry{6, 5, 1};
    ItemEntryListMgr::get_Instance()->SetEntries(entries);
    auto* cell = MakeElement("Entry", canvas, 0, 0, 60, 60)->AddComponent<ItemEntryCell>();
    cell->display = MakeDisplays(cell->get_gameObject())->At(0);
    ItemDisplay* display = cell->display;
    ItemTipMgr* tips = ItemTipMgr::get_Instance();

    cell->Fill(0);
    EXPECT_TRUE(display->GetRoot()->get_activeSelf());
    EXPECT_EQ(ItemFixtures::Plain(display->name->get_text()), "Item 3");
    EXPECT_EQ(ItemFixtures::Utf8(display->amount->get_text()), "12");
    cell->Fill(1);
    cell->Fill(1);
    display->button->get_onClick()->Invoke();
    ASSERT_NE(tips->get_Record(), nullptr);
    EXPECT_EQ(tips->get_Record()->get_Id(), 6) << "the key's entry, not the item's";
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_LayoutKind(), 0);

    // Both sides of the two entries are tried. An outside index hides the root and returns early
    // in effect: the name and the key of the last valid fill stay as they were.
    for (int32_t outside : {2, -1})
    {
        cell->Fill(outside);
        EXPECT_FALSE(display->GetRoot()->get_activeSelf()) << outside;
        EXPECT_EQ(ItemFixtures::Plain(display->name->get_text()), "Item 5") << outside;
        EXPECT_EQ(cell->GetKey(), 6) << outside;
    }
    cell->Fill(0);
    EXPECT_TRUE(display->GetRoot()->get_activeSelf());
    EXPECT_EQ(cell->GetKey(), 3);
}

TEST_F(ItemRewardCellsTest, TimedRewardLinesShowTheGainedItemOfTheirIndex)
{
    auto* line = MakeElement("Line", canvas, 0, 0, 60, 60)->AddComponent<TimedRewardLine>();
    line->display = MakeDisplays(line->get_gameObject())->At(0);
    ItemDisplay* display = line->display;
    // The timed reward process's items: bag slots 21 and 22 gained item 3 (twice) and item 7.
    TimedRewardMgr* rewards = TimedRewardMgr::get_Instance();
    rewards->AddItem(21, 3, 40);
    rewards->AddItem(22, 7, 2);
    // Slot 21 gains item 3 again, which adds to its line instead of making a new one: 40 + 5 gives
    // "x45", and index 2 stays outside.
    rewards->AddItem(21, 3, 5);
    const struct
    {
        int32_t line;
        const char* name;
        const char* amount;
    } shown[] = {{1, "Item 7", "x2"}, {0, "Item 3", "x45"}};
    for (const auto& c : shown)
    {
        line->Fill(c.line);
        EXPECT_TRUE(display->GetRoot()->get_activeSelf()) << c.line;
        EXPECT_EQ(ItemFixtures::Plain(display->name->get_text()), c.name) << c.line;
        EXPECT_EQ(ItemFixtures::Utf8(display->amount->get_text()), c.amount) << c.line;
    }
    for (int32_t outside : {2, -1})
    {
        // Shows a valid line first, so the hidden state checked below must come from the outside
        // index.
        line->Fill(0);
        line->Fill(outside);
        EXPECT_FALSE(display->GetRoot()->get_activeSelf()) << outside;
    }
}

TEST_F(ItemRewardCellsTest, ADisplayShowsAKnownIdHighlightedAndHidesAnUnknownOne)
{
    ItemDisplay* display = MakeDisplays(canvas)->At(0);
    display->ShowById(3, 4, true);
    EXPECT_TRUE(display->GetRoot()->get_activeSelf());
    EXPECT_EQ(ItemFixtures::Plain(display->name->get_text()), "Item 3");
    EXPECT_EQ(ItemFixtures::Utf8(display->amount->get_text()), "x4") << "the record's count text";
    EXPECT_TRUE(display->mark->get_activeSelf());
    display->ShowById(3, 4, false);
    EXPECT_FALSE(display->mark->get_activeSelf());
    // The highlight is asked for here too, yet an id without a row hides the whole display.
    display->ShowById(999, 1, true);
    EXPECT_FALSE(display->GetRoot()->get_activeSelf());
}

TEST_F(ItemRewardCellsTest, AClonedGridLineShowsItsItemsInItsOwnWidgets)
{
    // Both set-up calls come before the line is made and cloned, since the clone must receive its
    // displays from the component's stored fields.
    InstallScriptFieldSerialization();
    Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<RewardGridLine>());
    RewardListMgr::get_Instance()->SetItems(Amounts({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}), true, false);
    auto* line = MakeElement("Line", canvas, 0, 0, 300, 60)->AddComponent<RewardGridLine>();
    line->displays = MakeDisplays(line->get_gameObject());
    line->Fill(0);
    auto* cloned = NuvraEngine::Object::Instantiate<CellObject>(line->get_gameObject())->GetComponent<RewardGridLine>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned->displays, nullptr) << "the displays are stored with the line";
    ASSERT_EQ(cloned->displays->GetLength(), 5);
    for (int32_t i = 0; i < 5; ++i)
    {
        ItemDisplay* display = cloned->displays->At(i);
        ASSERT_NE(display, nullptr) << i;
        // A display or root shared with the template would let a fill of the clone overwrite the
        // template's widgets.
        EXPECT_NE(display, line->displays->At(i)) << i;
        ASSERT_NE(display->GetRoot(), nullptr) << i;
        EXPECT_NE(display->GetRoot(), line->displays->At(i)->GetRoot()) << i;
        // Two parents up from the cell, past the slot, must be the clone's own line, so the
        // references were moved to the copied objects.
        EXPECT_EQ(display->GetRoot()->get_transform()->get_parent()->get_parent()->get_gameObject(), cloned->get_gameObject()) << i;
    }
    cloned->Fill(1);
    EXPECT_EQ(Slots(cloned->displays), "Item 6,-,-,-,-");
    EXPECT_EQ(Slots(line->displays), "Item 1,Item 2,Item 3,Item 4,Item 5") << "the template keeps its line";
}
