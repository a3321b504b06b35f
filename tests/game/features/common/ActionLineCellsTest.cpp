// The action list's line cells: the caption, icon and one action press of an entry, a caption of
// 0 and a line at the list's length leaving the line as it was, the second list read by the
// second cell; the item line's display records (a plain item with its count, items 50 and 15
// naming a figure that exists or not) and its fill through the item display.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/actionlist/views/ActionLineCells.h"
#include "game/features/actionlist/ActionListMgr.h"
#include "game/features/common/views/ItemLineCell.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/support/ScannedRows.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using LineText = NuvraEngine::UI::Text;

namespace
{
// The log of pressed actions, shared by the test class and the actions it creates. It lives as
// long as the process, so the fixture clears it for each test and the tests clear it before each
// press they check.
std::vector<int32_t>& RunActions()
{
    static std::vector<int32_t> run;
    return run;
}

// A runtime class whose instances serve as the targets of action delegates. Each one holds a
// number and logs it when run, so the log shows which entry's action was pressed and how often.
class RecordedAction final : public System::Object
{
public:
    RecordedAction() {}
    explicit RecordedAction(int32_t number) : id(number) {}
    void Run() { RunActions().push_back(id); }
    // Makes Run known to the runtime under its name. Entry binds its delegates to this same
    // method.
    static void RegisterClass(Runtime::ClassBuilder<RecordedAction>& builder) { builder.Method<&RecordedAction::Run>("Run"); }

private:
    int32_t id = 0;
};

// Fixture with one cached icon, the caption texts, three item rows and a single figure, 1203.
// Managers are emptied before and after each test.
class ActionLineCellsTest : public UIScriptTest
{
protected:
    ActionLineCellsTest() : sprites(std::make_unique<UISpriteSet>())
    {
        // The fixture is constructed for each test, but a runtime class is registered once per
        // process. The static initialiser runs the registration the first time only.
        static const bool registered = [] {
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ActionLineTests.dll");
            Runtime::RegisterClass<RecordedAction, System::Object>(tests, "Tests", "RecordedAction");
            return true;
        }();
        (void)registered;
        RegisterItemRewardCellClasses();
        // Has to come before the sprites and rows are stored, because it also empties the sprite
        // cache and destroys the data manager.
        Reset();
        RunActions().clear();
        UISpriteSpec spec;
        spec.name = "act_icon";
        spec.width = 8;
        spec.height = 8;
        auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
        // The sprite is held by a handle for the length of the test, so it cannot be collected
        // while the cache and the icons refer to it.
        cached->At(0) = Keep(sprites->Add(spec));
        UIAssetCache::CacheSprites(cached);
        ScannedRows<TextTable> texts = ItemFixtures::BaseTexts();
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        // 31 to 33 are the captions used by the action entries, 880 is the name of the figure and
        // 21355 is what an item line shows when its figure does not exist.
        for (TextTable text : {t(31, "Go"), t(32, "Claim"), t(33, "Other list"), t(21355, "Unknown figure"), t(880, "Figure 1203")})
            texts.push_back(text);
        // Items 50 and 15 both have kind 15 and grade 1, and item 16 is a plain item of grade 2.
        // The grades differ from the figure's, so the expected grade tells which record was used.
        ItemFixtures::Store({ItemFixtures::Row(16, 160, 2), ItemFixtures::Row(50, 15, 1), ItemFixtures::Row(15, 15, 1)}, texts);
        CharacterRow figure{};
        figure.Init(0);
        figure.id = 1203;
        // Grades of figures are stored counting from 0 and shown one higher, so this 3 appears as
        // 4 in the item records.
        figure.grade = 3;
        figure.nameText = 880;
        auto* figures = System::ArrayOf<CharacterRow>::New(1);
        figures->At(0) = figure;
        DataMgr::get_Instance()->StoreCharacterRows(figures);
    }
    ~ActionLineCellsTest() override
    {
        // Each handle kept during the test is freed by hand, otherwise its object would stay alive
        // for the rest of the process.
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        ActionListMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        UIAssetCache::Reset();
    }
    // Pins a runtime object until the fixture ends and returns it, so the call can wrap the
    // expression that creates the object.
    template <class T>
    T* Keep(T* object)
    {
        handles.push_back(Runtime::GCHandle::New(object));
        return object;
    }
    // The icon name is the one cached by the constructor. Each call makes its own RecordedAction,
    // so entries never share a target.
    static ActionEntry Entry(uint32_t caption, int32_t action)
    {
        auto* run = static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&RecordedAction::Run>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), Runtime::New<RecordedAction>(action)));
        return ActionEntry{caption, System::String::NewUtf8("act_icon"), run};
    }
    // Copies the entries in order into a runtime array, so the position in the braces is the line
    // number that Fill takes.
    static System::ArrayOf<ActionEntry>* Entries(const ScannedRows<ActionEntry>& entries)
    {
        auto* array = System::ArrayOf<ActionEntry>::New(static_cast<int32_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i)
            array->At(static_cast<int32_t>(i)) = entries[i];
        return array;
    }
    // Builds a line of either cell type with its widgets assigned by hand. The button sits on the
    // line object itself, so the cell, its press and its two child widgets form one element.
    template <class Cell>
    Cell* MakeLine(const char* name)
    {
        NuvraEngine::GameObject* object = MakeElement(name, MakeCanvas("Canvas"), 0, 0, 200, 40);
        auto* cell = object->AddComponent<Cell>();
        cell->widgets.caption = MakeElement("Caption", object, 0, 0, 100, 20)->AddComponent<LineText>();
        cell->widgets.icon = MakeElement("Icon", object, 0, 0, 20, 20)->AddComponent<NuvraEngine::UI::Image>();
        cell->widgets.button = object->AddComponent<NuvraEngine::UI::Button>();
        return cell;
    }

    std::unique_ptr<UISpriteSet> sprites;
    std::vector<uint32_t> handles;
};
} // namespace

TEST_F(ActionLineCellsTest, ActionLinesShowTheirEntryAndRunItsActionOnce)
{
    ActionListMgr* actions = ActionListMgr::get_Instance();
    // Entry 1 has a real action but caption 0, so a line that ignored the caption rule would run
    // action 2.
    actions->SetActions(Entries({Entry(31, 1), Entry(0, 2), Entry(32, 3)}));
    actions->SetActionsB(Entries({Entry(33, 9)}));
    auto* line = MakeLine<ActionLineCell>("Line");
    struct Case
    {
        int32_t line;
        const char* caption; // what the line shows after the fill
        int32_t run;         // the action its press runs
    };
    // Caption 0 (line 1) and a line at the list's length (3) or past it keep the earlier look and
    // press; line 2 after line 0 replaces the press.
    for (const Case& c : {Case{0, "Go", 1}, Case{1, "Go", 1}, Case{3, "Go", 1}, Case{2, "Claim", 3}, Case{-1, "Claim", 3}})
    {
        // The log holds the runs of this press alone. The same line object is used throughout, so
        // what an earlier fill left on it is part of the check.
        RunActions().clear();
        line->Fill(c.line);
        EXPECT_EQ(ItemFixtures::Utf8(line->widgets.caption->get_text()), c.caption) << c.line;
        line->widgets.button->get_onClick()->Invoke();
        EXPECT_EQ(RunActions(), std::vector<int32_t>{c.run}) << c.line;
    }
    ASSERT_NE(line->widgets.icon->get_sprite(), nullptr);
    EXPECT_EQ(ItemFixtures::Utf8(line->widgets.icon->get_sprite()->get_name()), "act_icon");

    auto* second = MakeLine<ActionLineCellB>("Second");
    second->Fill(0);
    EXPECT_EQ(ItemFixtures::Utf8(second->widgets.caption->get_text()), "Other list");
    RunActions().clear();
    second->Fill(1);
    second->widgets.button->get_onClick()->Invoke();
    EXPECT_EQ(RunActions(), std::vector<int32_t>{9});

    // A line of an empty list binds nothing.
    auto* fresh = MakeLine<ActionLineCell>("Fresh");
    // Clearing the list with null has to act like an empty one. A new line is used because a
    // filled one would keep its earlier press.
    actions->SetActions(nullptr);
    fresh->Fill(0);
    RunActions().clear();
    fresh->widgets.button->get_onClick()->Invoke();
    EXPECT_TRUE(RunActions().empty());
    EXPECT_EQ(ItemFixtures::Utf8(fresh->widgets.caption->get_text()), "");
}

TEST_F(ActionLineCellsTest, ItemLinesNameAFigureForItems50And15)
{
    // A count given with item 50 or 15 is a figure id. For 1203 the record turns into the figure
    // with amount 1, for 1204 it stays the item with the count as its amount. 1203 + 65536 has the
    // same low 16 bits as 1203, so cutting the count to 16 bits would wrongly find the figure.
    // Item 16 with 1203 shows that the count alone does not name one.
    struct Case
    {
        uint16_t item;
        int32_t count;
        uint16_t shownId;
        int32_t amount;
        uint8_t grade;
        const char* name;
        bool figure;
    };
    for (const Case& c : {Case{50, 1203, 1203, 1, 4, "Figure 1203", true}, Case{15, 1203, 1203, 1, 4, "Figure 1203", true},
                          Case{50, 1204, 50, 1204, 1, "Unknown figure", false},
                          Case{50, 1203 + 65536, 50, 1203 + 65536, 1, "Unknown figure", false},
                          Case{16, 7, 16, 7, 2, "Item 16", false}, Case{16, 1203, 16, 1203, 2, "Item 16", false}})
    {
        const ItemDisplayRecord record = ItemLineCell::BuildRecord(c.item, c.count);
        EXPECT_EQ(record.itemId, c.shownId) << c.item << "/" << c.count;
        EXPECT_EQ(record.amount, c.amount) << c.item << "/" << c.count;
        EXPECT_EQ(record.quality, c.grade) << c.item << "/" << c.count;
        EXPECT_EQ(ItemFixtures::Utf8(record.name), c.name) << c.item << "/" << c.count;
        EXPECT_EQ(record.isCharacter, c.figure) << c.item << "/" << c.count;
    }

    // The line's fill: the entry kept and shown through the cell's display.
    auto* items = System::ArrayOf<ActionItemEntry>::New(2);
    items->At(0) = ActionItemEntry{16, 7};
    items->At(1) = ActionItemEntry{50, 1203};
    ActionListMgr::get_Instance()->SetItems(items);
    NuvraEngine::GameObject* object = MakeElement("ItemLine", MakeCanvas("Canvas"), 0, 0, 60, 60);
    auto* line = object->AddComponent<ItemLineCell>();
    // The cell owns its display as soon as it is added. The test only fills in the widgets it
    // reads and leaves the others unset.
    ASSERT_NE(line->GetDisplay(), nullptr);
    ItemDisplay* display = line->GetDisplay();
    display->root = object;
    display->name = MakeElement("Name", object, 0, 0, 60, 20)->AddComponent<LineText>();
    display->amount = MakeElement("Amount", object, 0, 0, 60, 20)->AddComponent<LineText>();
    line->Fill(0);
    EXPECT_EQ(ItemFixtures::Plain(display->name->get_text()), "Item 16");
    EXPECT_EQ(ItemFixtures::Utf8(display->amount->get_text()), "7");
    line->Fill(1);
    // The entry keeps the raw count 1203, although the display shows a single figure.
    EXPECT_EQ(line->GetEntry().count, 1203u);
    EXPECT_EQ(ItemFixtures::Plain(display->name->get_text()), "Figure 1203");
    line->Fill(2);
    EXPECT_EQ(line->GetEntry().itemId, 0) << "a line past the list is a zeroed entry";
}
