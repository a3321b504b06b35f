// Window 18's unit page over unit rows, entry, type, skill and level records from the table
// writer: select all, the toggles and the tray removal over the entry list, the refund totals, and
// the submit read back at a loopback game server (4/2 at once, or only after the confirming
// button of the three-button dialog).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/features/entries/RecycleSkillFixtures.h"
#include "tests/game/features/entries/RecyclePageFixture.h"
#include "tests/game/features/prompts/PromptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

namespace
{
struct UnitSpec
{
    uint16_t level = 1;
    uint8_t star = 1;
    uint8_t grade = 0;
    // The pair holding the marked skill (7); -1 for none.
    int32_t markedPair = -1;
};

class UnitRecyclePageTest : public RecyclePageFixture
{
protected:
    UnitRecyclePageTest() { page = Runtime::New<UnitRecyclePage>(); }
    // The main unit and units 1.. of the specs (unit i of type i, types 1..9 at most once each
    // unless more units are asked for), then the page's entry list.
    static void StoreUnits(const std::vector<UnitSpec>& units)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        PlayerRow main{};
        main.dataId = 1;
        main.valueA = 40;
        player->StoreUnit(0, main);
        auto* types = System::ArrayOf<CharacterRow>::New(9);
        for (int32_t i = 0; i < 9; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(i + 1);
        }
        for (size_t i = 0; i < units.size(); ++i)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(1 + i % 9);
            row.valueA = units[i].level;
            row.status = units[i].star;
            row.pairs[0].key = 6;
            if (units[i].markedPair >= 0)
                row.pairs[units[i].markedPair].key = 7;
            if (i < 9)
                types->At(static_cast<int32_t>(i)).grade = units[i].grade;
            player->StoreUnit(static_cast<int32_t>(i + 1), row);
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        player->SetUnitCount(static_cast<uint16_t>(units.size() + 1));
        EntryListMgr::get_Instance()->RebuildEntryList(0, 1, 1, 1);
    }
    static std::vector<int32_t> Selection()
    {
        std::vector<int32_t> keys;
        for (int32_t i = 0; i < PickMgr::get_Instance()->GetSelectedCount(); ++i)
            keys.push_back(PickMgr::get_Instance()->GetSelectedAt(i));
        return keys;
    }
    // The 4/2 body of the selected list positions as the server reads it.
    static std::string RecycleBody()
    {
        std::string body = "4/2: ";
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", PickMgr::get_Instance()->GetSelectedCount());
        body += byte;
        for (int32_t key : Selection())
        {
            std::snprintf(byte, sizeof byte, " %02x", EntryListMgr::get_Instance()->GetEntryAt(key));
            body += byte;
        }
        return body;
    }
    std::string Sent() { return NetTest::NextSentFrame(server); }

    UnitRecyclePage* page = nullptr;
};
} // namespace

// Select all takes the entries in list order up to ten, keys chosen before kept and counted; an
// eleventh toggle is refused, a toggle of a selected key removes it; a tray position past the
// selection does nothing, a filled one removes its key.
TEST_F(UnitRecyclePageTest, SelectAllTogglesAndTheTrayKeepTenAtMost)
{
    StoreUnits(std::vector<UnitSpec>(4));
    ASSERT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), 4);
    page->SelectAll();
    EXPECT_EQ(Selection(), (std::vector<int32_t>{0, 1, 2, 3}));

    PickMgr::get_Instance()->ClearSelection();
    StoreUnits(std::vector<UnitSpec>(15));
    ASSERT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), 15);
    page->ToggleAt(12);
    page->SelectAll();
    EXPECT_EQ(Selection(), (std::vector<int32_t>{12, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    page->ToggleAt(13);
    EXPECT_EQ(PickMgr::get_Instance()->GetSelectedCount(), 10);
    EXPECT_EQ(PickMgr::get_Instance()->LastToggledKey, 12);
    page->ToggleAt(3);
    EXPECT_EQ(Selection(), (std::vector<int32_t>{12, 0, 1, 2, 4, 5, 6, 7, 8}));
    page->ToggleAt(13);
    EXPECT_EQ(Selection().back(), 13);

    page->RemoveAtTray(10);
    EXPECT_EQ(PickMgr::get_Instance()->GetSelectedCount(), 10);
    page->RemoveAtTray(0);
    EXPECT_EQ(Selection().front(), 0);
    EXPECT_EQ(PickMgr::get_Instance()->LastToggledKey, 12);
    page->Back();
    EXPECT_EQ(PickMgr::get_Instance()->GetSelectedCount(), 0);
}

// The totals: floor(0.7 x the level's amount A) and max(0, (star - grade) x {0, 5, 15, 60}[grade]
// x 10) a unit, summed over the selection.
TEST_F(UnitRecyclePageTest, TotalsSumTheLevelAndStarRefunds)
{
    struct Case
    {
        UnitSpec unit;
        int32_t first, second;
    };
    const Case cases[] = {
        {{5, 3, 1}, 5, 100},  // 8 x 0.7; (3 - 1) x 5 x 10
        {{6, 1, 2}, 6, 0},    // 9 x 0.7; star below the grade gives 0
        {{7, 5, 0}, 7, 0},    // grade 0 refunds no star
        {{7, 7, 3}, 7, 2400}, // (7 - 3) x 60 x 10
        {{1, 4, 2}, 2, 300},  // 4 x 0.7; (4 - 2) x 15 x 10
    };
    std::vector<UnitSpec> units;
    int32_t wantFirst = 0;
    int32_t wantSecond = 0;
    for (const Case& c : cases)
    {
        StoreUnits({c.unit});
        PickMgr::get_Instance()->ClearSelection();
        page->ToggleAt(0);
        int32_t first = -1;
        int32_t second = -1;
        page->ComputeTotals(first, second);
        EXPECT_EQ(first, c.first) << c.unit.level;
        EXPECT_EQ(second, c.second) << c.unit.level;
        units.push_back(c.unit);
        wantFirst += c.first;
        wantSecond += c.second;
    }
    StoreUnits(units);
    PickMgr::get_Instance()->ClearSelection();
    page->SelectAll();
    int32_t first = -1;
    int32_t second = -1;
    page->ComputeTotals(first, second);
    EXPECT_EQ(first, wantFirst);
    EXPECT_EQ(second, wantSecond);
}

// Submit: nothing without entries or a selection; units below grade 3 without a marked skill
// from their third pair on go at once; otherwise the three-button dialog asks, its second button
// sends nothing and its third sends the selection's unit indices.
TEST_F(UnitRecyclePageTest, SubmitAsksFirstForATopGradeOrMarkedUnit)
{
    StoreUnits({});
    page->Submit();
    EXPECT_EQ(Sent(), "none");
    StoreUnits(std::vector<UnitSpec>(3));
    page->Submit();
    EXPECT_EQ(Sent(), "none");
    EXPECT_FALSE(dialog->IsShown());

    struct Case
    {
        const char* what;
        UnitSpec odd;
        bool asks;
    };
    const Case cases[] = {
        {"plain", {}, false},
        {"grade 2", {3, 1, 2}, false},
        {"marked second pair", {3, 1, 0, 1}, false},
        {"grade 3", {3, 1, 3}, true},
        {"marked third pair", {3, 1, 0, 2}, true},
        {"marked last pair", {3, 1, 0, PlayerRow::kPairCount - 1}, true},
    };
    for (const Case& c : cases)
    {
        StoreUnits({UnitSpec{}, c.odd, UnitSpec{}});
        PickMgr::get_Instance()->ClearSelection();
        page->SelectAll();
        const std::string body = RecycleBody();
        ASSERT_EQ(body.size(), std::string("4/2: 03 01 02 03").size()) << c.what;
        page->Submit();
        if (!c.asks)
        {
            EXPECT_EQ(Sent(), body) << c.what;
            EXPECT_FALSE(dialog->IsShown()) << c.what;
            continue;
        }
        EXPECT_EQ(Sent(), "none") << c.what;
        ASSERT_TRUE(dialog->IsShown()) << c.what;
        EXPECT_EQ(Shown(dialog->GetTitle()), "t20182") << c.what;
        EXPECT_EQ(Shown(dialog->GetText()), "t28046");
        EXPECT_EQ(Shown(dialog->GetButtonLabel(1)), "t20002");
        EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "t20001");
        dialog->PressMessageButton(0);
        dialog->PressMessageButton(1);
        EXPECT_EQ(Sent(), "none") << c.what;
        page->Submit();
        dialog->PressMessageButton(2);
        EXPECT_EQ(Sent(), body) << c.what;
    }
}

// A line's detail opens window 17 in owned mode over the entry's unit: its stats and the item rows
// by equipment slot, a zero row where the slot is empty (-1); past the list nothing opens.
TEST_F(UnitRecyclePageTest, TheDetailCarriesTheUnitWithItsWornItems)
{
    StoreUnits({{12, 3, 1}, {8, 2, 0}});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint8_t unit = EntryListMgr::get_Instance()->GetEntryAt(1);
    for (int32_t item : {3, 5})
    {
        PlayerRowRecord row{};
        row.id = static_cast<uint16_t>(300 + item);
        player->SetItemRow(item, row);
    }
    UnitStats stats = player->GetUnitStats(unit);
    std::fill(std::begin(stats.equipSlots), std::end(stats.equipSlots), static_cast<int16_t>(-1));
    stats.equipSlots[1] = 3;
    stats.equipSlots[9] = 5;
    player->StoreUnitStats(unit, stats);

    UnitRecyclePage::OpenUnitInfo(EntryListMgr::get_Instance()->GetEntryCount());
    PlayerRow row{};
    UnitStats shown{};
    System::Object* equipment = nullptr;
    EntryListMgr::get_Instance()->GetForeignEntry(row, shown, equipment);
    EXPECT_EQ(equipment, nullptr);

    UnitRecyclePage::OpenUnitInfo(1);
    EntryListMgr::get_Instance()->GetForeignEntry(row, shown, equipment);
    EXPECT_EQ(row.valueA, player->GetUnitRow(unit).valueA);
    EXPECT_EQ(shown.equipSlots[9], 5);
    auto* items = dynamic_cast<System::ArrayOf<PlayerRowRecord>*>(equipment);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetLength(), UnitStats::kEquipSlotCount);
    for (int32_t slot = 0; slot < items->GetLength(); ++slot)
        EXPECT_EQ(items->At(slot).id, slot == 1 ? 303 : slot == 9 ? 305 : 0) << slot;
}

// A tray row shows selection positions row x 5 + i: a unit's level, star and the mark of a marked
// ability; past the selection the empty frame without icon or level. A slot's button removes the
// key its position shows, an empty position's does nothing.
TEST_F(UnitRecyclePageTest, TrayRowsShowTheSelectionAndTheirButtonsRemoveIt)
{
    texts.Set(UnitRecyclePage::kTrayLevelText, "Lv{0}");
    std::vector<UnitSpec> units(7);
    units[5] = {23, 4, 1, 3};
    StoreUnits(units);
    // Five other entries, then the marked unit's (unit 6) at selection position 5.
    const int32_t markedKey = EntryListMgr::get_Instance()->IndexOfRow(6);
    ASSERT_GE(markedKey, 0);
    std::vector<int32_t> others;
    for (int32_t key = 0; key < 7 && others.size() < 5; ++key)
        if (key != markedKey)
            others.push_back(key);
    for (int32_t key : others)
        page->ToggleAt(key);
    page->ToggleAt(markedKey);
    auto* slots = System::ArrayOf<RecycleTraySlot>::New(UnitRecyclePage::kTrayPerRow);
    for (int32_t i = 0; i < slots->GetLength(); ++i)
    {
        RecycleTraySlot& slot = slots->At(i);
        NuvraEngine::GameObject* base = NewObject("Slot");
        slot.slotBase = base;
        base->AddComponent<NuvraEngine::UI::Image>();
        slot.slotButton = base->AddComponent<NuvraEngine::UI::Button>();
        slot.levelText = NewObject("Level", base)->AddComponent<NuvraEngine::UI::Text>();
        slot.unitIcon = NewObject("Icon", base)->AddComponent<NuvraEngine::UI::Image>();
        slot.frameImage = NewObject("Frame", base)->AddComponent<NuvraEngine::UI::Image>();
        slot.starImage = NewObject("Star", base)->AddComponent<NuvraEngine::UI::Image>();
        slot.abilityMarker = NewObject("Mark", base);
    }
    page->FillTrayRow(1, slots);
    RecycleTraySlot& first = slots->At(0);
    EXPECT_EQ(Shown(first.levelText->get_text()), "Lv23");
    EXPECT_TRUE(first.levelText->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(first.unitIcon->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(first.abilityMarker->get_activeSelf());
    EXPECT_TRUE(first.starImage->get_enabled());
    for (int32_t i = 1; i < slots->GetLength(); ++i)
    {
        EXPECT_FALSE(slots->At(i).unitIcon->get_gameObject()->get_activeSelf()) << i;
        EXPECT_FALSE(slots->At(i).levelText->get_gameObject()->get_activeSelf()) << i;
        EXPECT_FALSE(slots->At(i).starImage->get_enabled()) << i;
        EXPECT_FALSE(slots->At(i).abilityMarker->get_activeSelf()) << i;
    }
    slots->At(3).slotButton->get_onClick()->Invoke();
    EXPECT_EQ(PickMgr::get_Instance()->GetSelectedCount(), 6);
    first.slotButton->get_onClick()->Invoke();
    EXPECT_EQ(Selection(), others);

    page->FillTrayRow(0, slots);
    EXPECT_FALSE(slots->At(0).abilityMarker->get_activeSelf());
    EXPECT_EQ(Shown(slots->At(4).levelText->get_text()), "Lv1");
}

// The mode tabs: their names give modes 0..2 (no object or another name 0); their labels are
// texts 20488, 20127 and 21068 on window 18.
TEST_F(UnitRecyclePageTest, ModeTabsByNameAndTheirTexts)
{
    const std::pair<const char*, int32_t> names[] = {
        {"PageAttributes", 0}, {"PageSkills", 1}, {"PageEquipment", 2}, {"PageOther", 0}, {"", 0}};
    for (const auto& [name, mode] : names)
        EXPECT_EQ(UnitRecyclePage::ModeOfTabName(NewObject(name)), mode) << name;
    EXPECT_EQ(UnitRecyclePage::ModeOfTabName(nullptr), 0);

    NuvraEngine::GameObject* root = NewObject("Window18");
    RecycleWindow* window = root->AddComponent<RecycleWindow>();
    window->tabSlots = System::ArrayOf<TabSlotWidgets>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        window->tabSlots->At(i).label = NewObject("Tab", root)->AddComponent<NuvraEngine::UI::Text>();
        window->tabSlots->At(i).root = window->tabSlots->At(i).label;
    }
    ASSERT_TRUE(ui->RegisterWindow(RecycleWindow::kWindowId, window));
    page->ShowModeTabTexts();
    EXPECT_EQ(Shown(window->tabSlots->At(0).label->get_text()), "t20488");
    EXPECT_EQ(Shown(window->tabSlots->At(1).label->get_text()), "t20127");
    EXPECT_EQ(Shown(window->tabSlots->At(2).label->get_text()), "t21068");
}
