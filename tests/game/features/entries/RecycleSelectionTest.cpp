// Window 18's list screen over unit rows, entry records and skills from the table writer: the
// show array, the selection by clicks (ten at most) and by "select up to ten", the units at the
// main level dropped in upgrade mode, and the totals of both list modes.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/features/entries/RecycleSkillFixtures.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

class RecycleSelectionTest : public ApiTest
{
protected:
    RecycleSelectionTest() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        StoreNineEntryRecords();
        // Types 1..9 of grade id % 3; skill 7 is of the marked kind.
        auto* types = System::ArrayOf<CharacterRow>::New(9);
        for (int32_t i = 0; i < 9; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(i + 1);
            types->At(i).grade = static_cast<uint8_t>((i + 1) % 3);
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        StoreRecycleSkills();
        GameObject* root = NewObject("Window18");
        window = root->AddComponent<RecycleWindow>();
        window->totalAText = NewObject("TotalA", root)->AddComponent<NuvraEngine::UI::Text>();
        window->totalBText = NewObject("TotalB", root)->AddComponent<NuvraEngine::UI::Text>();
        window->hintText = NewObject("Hint", root)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* confirm = NewObject("Confirm", root);
        confirm->AddComponent<NuvraEngine::UI::Image>();
        window->confirmButton = confirm->AddComponent<NuvraEngine::UI::Button>();
        for (NuvraEngine::UI::Text** label : {&window->buttonAText, &window->buttonBText})
        {
            GameObject* button = NewObject("Button", root);
            button->AddComponent<NuvraEngine::UI::Image>();
            buttons.push_back(button->AddComponent<NuvraEngine::UI::Button>());
            *label = NewObject("Label", button)->AddComponent<NuvraEngine::UI::Text>();
        }
    }
    ~RecycleSelectionTest() override
    {
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupTables::DestroyInstance,
                                  &EntryRuleTables::DestroyInstance, &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance})
            destroy();
    }
    // The main unit at level 30 and units 1.. of types 1..9 at the levels (a level above 0).
    static void StoreUnits(const std::vector<uint16_t>& levels, const std::vector<bool>& markedSkill = {})
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        PlayerRow main{};
        main.dataId = 1;
        main.valueA = 30;
        player->StoreUnit(0, main);
        for (size_t i = 0; i < levels.size(); ++i)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(1 + i % 9);
            row.valueA = levels[i];
            row.pairs[1].key = i < markedSkill.size() && markedSkill[i] ? 7 : 6;
            player->StoreUnit(static_cast<int32_t>(i + 1), row);
        }
        player->SetUnitCount(static_cast<uint16_t>(levels.size() + 1));
    }
    static System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        return args;
    }
    // A cell of the unit: its root named with the unit index, the toggle under it.
    GameObject* Toggle(uint8_t unit)
    {
        GameObject* cell = NewObject(std::to_string(unit).c_str(), window->get_gameObject());
        return NewObject("Toggle", cell);
    }
    std::vector<uint8_t> Selection() const
    {
        std::vector<uint8_t> units;
        for (int32_t i = 0; i < window->GetSelectionCount(); ++i)
            units.push_back(window->GetSelected(i));
        return units;
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

    EchoTextSource texts;
    RecycleWindow* window = nullptr;
    std::vector<NuvraEngine::UI::Button*> buttons;
};
} // namespace

// [1, x] lands in upgrade mode with an empty selection over the units below the main level; a
// show array without the view kind, or [1] alone, raises the range error first.
TEST_F(RecycleSelectionTest, TheListScreenOpensInUpgradeModeWithAnEmptySelection)
{
    StoreUnits({5, 30, 12, 31});
    window->MarkForUpgrade(1, true);
    window->OnShow(Args({1, 77}));
    EXPECT_EQ(window->get_ListMode(), 1);
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(window->IsMarked(1));
    std::vector<uint8_t> listed;
    for (int32_t i = 0; i < EntryListMgr::get_Instance()->GetEntryCount(); ++i)
        listed.push_back(EntryListMgr::get_Instance()->GetEntryAt(i));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<uint8_t>{1, 3}));
    EXPECT_FALSE(window->hintText->get_enabled());

    window->listMode = 2;
    EXPECT_THROW(window->OnShow(Args({})), System::IndexOutOfRangeException*);
    EXPECT_THROW(window->OnShow(Args({1})), System::IndexOutOfRangeException*);
    EXPECT_EQ(window->get_ListMode(), 2);
}

// Clicks select up to ten; an eleventh is refused, a deselect always works; a tray click removes
// its unit. Entering upgrade mode drops the selected units at the main level, two in a row too.
TEST_F(RecycleSelectionTest, ClicksSelectTenAtMostAndUpgradeModeDropsCappedUnits)
{
    StoreUnits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    window->SetListMode(1);
    for (uint8_t unit = 1; unit <= 11; ++unit)
        window->OnCellToggle(Toggle(unit), true);
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(window->IsMarked(11));
    window->OnCellToggle(Toggle(4), false);
    window->OnCellToggle(Toggle(11), true);
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
    window->OnTraySlotClick(2);
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 3, 5, 6, 7, 8, 9, 10, 11}));

    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t slot : {5, 6, 9})
    {
        PlayerRow row = player->GetUnitRow(slot);
        row.valueA = 30;
        player->StoreUnit(slot, row);
    }
    window->EnterUpgradeMode();
    EXPECT_EQ(Selection(), (std::vector<uint8_t>{1, 3, 7, 8, 10, 11}));
}

// Twelve eligible units, four with a marked skill: the eight without first, then two of the
// others in list order.
TEST_F(RecycleSelectionTest, SelectUpToTenTakesUnitsWithoutAMarkedSkillFirst)
{
    StoreUnits({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {true, false, false, true, false, false, true, false, false, true});
    window->SetListMode(1);
    EntryListMgr* entries = EntryListMgr::get_Instance();
    std::vector<uint8_t> plain;
    std::vector<uint8_t> marked;
    for (int32_t i = 0; i < entries->GetEntryCount(); ++i)
    {
        const uint8_t unit = entries->GetEntryAt(i);
        (RecycleWindow::HasNoMarkedAbility(unit) ? plain : marked).push_back(unit);
    }
    ASSERT_EQ(plain.size(), 8u);
    ASSERT_EQ(marked.size(), 4u);
    window->SelectUpToTen();
    std::vector<uint8_t> expected = plain;
    expected.push_back(marked[0]);
    expected.push_back(marked[1]);
    EXPECT_EQ(Selection(), expected);
    for (uint8_t unit : expected)
        EXPECT_TRUE(window->IsMarked(unit));
}

// Release: a level 12 unit of grade 2 returns 12 x 3 x 100 to both totals; an empty selection
// leaves the confirm button off and both totals 0. Upgrade: the selection's next-level costs,
// both buttons off and the short total red when an amount does not cover them.
TEST_F(RecycleSelectionTest, TheTotalsOfBothModes)
{
    StoreUnits({4, 12});
    window->SetListMode(2);
    window->RefreshTotals();
    window->RefreshConfirmButton();
    EXPECT_FALSE(window->confirmButton->get_interactable());
    EXPECT_EQ(Of(window->totalAText), "0");
    window->MarkForRelease(2, true);
    EXPECT_TRUE(window->confirmButton->get_interactable());
    window->RefreshTotals();
    EXPECT_EQ(Of(window->totalAText), "3600");
    EXPECT_EQ(Of(window->totalBText), "3600");
    EXPECT_EQ(window->GetTotalA(), 3600u);

    LoadLevelCosts(30, 100, 0);
    EntryListMgr::get_Instance()->SetPerLevelPrice(10);
    window->SetListMode(1);
    window->MarkForUpgrade(1, true);
    const NuvraEngine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    struct Case
    {
        uint32_t a, b;
        bool usable, shortA, shortB;
    };
    // Units 2 (level 12) and 1 (level 4): A 200, B 120 + 40.
    for (const Case& c : {Case{200, 160, true, false, false}, Case{199, 160, false, true, false}, Case{200, 159, false, false, true}})
    {
        PlayerDataMgr::get_Instance()->SetResourceAmount(UnitLevelCost::kResourceA, c.a);
        PlayerDataMgr::get_Instance()->SetResourceAmount(UnitLevelCost::kResourceB, c.b);
        window->RefreshTotals();
        EXPECT_EQ(Of(window->totalAText), "200");
        EXPECT_EQ(Of(window->totalBText), "160");
        for (NuvraEngine::UI::Button* button : buttons)
            EXPECT_EQ(button->get_interactable(), c.usable) << c.a << " " << c.b;
        EXPECT_EQ(window->totalAText->get_color() == red, c.shortA);
        EXPECT_EQ(window->totalBText->get_color() == red, c.shortB);
    }
}

// The cells: a unit at the main level is hidden in upgrade mode; a shown cell is named with its
// unit, shows its level and follows the marks into the selection. The tray shows the selection in
// slot order; an empty slot's button is off.
TEST_F(RecycleSelectionTest, CellsAndTraySlotsShowTheUnitsAndTheSelection)
{
    texts.Set(RecycleWindow::kCellLevelText, "Lv{0} {1}");
    texts.Set(RecycleWindow::kTrayLevelText, "Lv{0}");
    StoreUnits({30, 12, 7});
    window->SetListMode(1);
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 1, 0);
    auto cell = [this](const char* name) {
        RecycleCellWidgets widgets{};
        widgets.cellRoot = NewObject(name, window->get_gameObject());
        widgets.levelText = NewObject("Level", widgets.cellRoot)->AddComponent<NuvraEngine::UI::Text>();
        widgets.nameText = NewObject("Name", widgets.cellRoot)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* toggle = NewObject("Toggle", widgets.cellRoot);
        toggle->AddComponent<NuvraEngine::UI::Image>();
        widgets.toggleButton = toggle->AddComponent<NuvraEngine::UI::Button>();
        return widgets;
    };
    EntryListMgr* entries = EntryListMgr::get_Instance();
    const int32_t capped = entries->IndexOfRow(1);
    const int32_t shown = entries->IndexOfRow(2);
    RecycleCellWidgets hidden = cell("Cell");
    window->FillCell(capped, hidden);
    EXPECT_FALSE(hidden.cellRoot->get_activeSelf());
    RecycleCellWidgets widgets = cell("Cell");
    window->MarkForUpgrade(2, true);
    window->ClearSelection();
    window->FillCell(shown, widgets);
    EXPECT_TRUE(widgets.cellRoot->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(widgets.cellRoot->get_name()), "2");
    EXPECT_EQ(Of(widgets.levelText), "Lv12 0");
    EXPECT_TRUE(widgets.shownMark);
    EXPECT_EQ(Selection(), std::vector<uint8_t>{2});
    // The cell's click unmarks it (its state was bound as marked).
    widgets.toggleButton->get_onClick()->Invoke();
    EXPECT_FALSE(window->IsMarked(2));
    EXPECT_TRUE(Selection().empty());

    window->MarkForUpgrade(3, true);
    window->MarkForUpgrade(2, true);
    auto* slots = System::ArrayOf<RecycleTraySlot>::New(RecycleWindow::kTrayPerLine);
    for (int32_t i = 0; i < RecycleWindow::kTrayPerLine; ++i)
    {
        GameObject* object = NewObject("Slot", window->get_gameObject());
        object->AddComponent<NuvraEngine::UI::Image>();
        slots->At(i).slotButton = object->AddComponent<NuvraEngine::UI::Button>();
        slots->At(i).levelText = NewObject("Level", object)->AddComponent<NuvraEngine::UI::Text>();
    }
    window->trayCursor = 0;
    window->FillTrayLine(0, slots);
    EXPECT_EQ(Of(slots->At(0).levelText), "Lv7");
    EXPECT_EQ(Of(slots->At(1).levelText), "Lv12");
    EXPECT_TRUE(slots->At(1).slotButton->get_enabled());
    EXPECT_FALSE(slots->At(2).slotButton->get_enabled());
    EXPECT_FALSE(slots->At(2).levelText->get_gameObject()->get_activeSelf());
    // Slot 0's click removes unit 3.
    slots->At(0).slotButton->get_onClick()->Invoke();
    EXPECT_EQ(Selection(), std::vector<uint8_t>{2});
}

// Window 18's line adapters: the cell list scrolled through 50 lines has each pooled line show
// the unit of its line (its root named with the unit), and the tray line fills its five slots;
// both leave their lines alone while window 18 is not loaded.
TEST_F(RecycleSelectionTest, Window18LinesScrolledThrough50LinesShowTheirUnitsOnlyWhileTheWindowIsLoaded)
{
    texts.Set(RecycleWindow::kTrayLevelText, "Lv{0}");
    StoreUnits(std::vector<uint16_t>(60, 5));
    EntryListMgr* entries = EntryListMgr::get_Instance();
    entries->RebuildEntryList(0, 0, 1, 0);
    ASSERT_GE(entries->GetEntryCount(), 50);
    GameObject* area = NewObject("Cells", window->get_gameObject());
    auto* list = area->AddComponent<LoopScrollList>();
    GameObject* line = NewObject("Line", area);
    line->AddComponent<Window18LineA>();
    list->Configure(line, 4);
    list->EnsureInit();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
        list->GetRow(row)->GetComponent<Window18LineA>()->cell.cellRoot = NewObject("Cell", list->GetRow(row));
    auto root = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window18LineA>()->cell.cellRoot; };

    // Not loaded: nothing is filled.
    ASSERT_TRUE(list->SetLineCount(50));
    EXPECT_EQ(System::String::ToUtf8(root(0)->get_name()), "Cell");

    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    ASSERT_TRUE(ui->RegisterWindow(RecycleWindow::kWindowId, window));
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = list->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            ASSERT_EQ(System::String::ToUtf8(root(row)->get_name()), std::to_string(entries->GetEntryAt(shown))) << "line " << shown;
        }
    }

    // The tray line hands its five slots to the window: the marked units fill them in turn.
    window->MarkForUpgrade(3, true);
    window->MarkForUpgrade(2, true);
    auto* tray = NewObject("Tray", window->get_gameObject())->AddComponent<Window18LineB>();
    ASSERT_EQ(tray->slots->GetLength(), RecycleWindow::kTrayPerLine);
    for (int32_t i = 0; i < RecycleWindow::kTrayPerLine; ++i)
        tray->slots->At(i).levelText = NewObject("Level", tray->get_gameObject())->AddComponent<NuvraEngine::UI::Text>();
    window->trayCursor = 0;
    tray->Fill(0);
    EXPECT_EQ(Of(tray->slots->At(0).levelText), "Lv5");
    EXPECT_EQ(Of(tray->slots->At(1).levelText), "Lv5");
    EXPECT_FALSE(tray->slots->At(2).levelText->get_gameObject()->get_activeSelf());
    UIMgr::ResetStatics();
}
