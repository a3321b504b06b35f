// The catalogue rules of the battle and encounter, pattern to parameter, and level, unlock and
// bonus tables, over table files written by the project's writer and read by the game's
// loaders into the real stores.
#include "game/data/DataMgr.h"

#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/tables/CatalogRules.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

namespace
{
TEST(CatalogTablesTest, BattleAndEncounterTables)
{
    DataMgr* data = FreshDataMgr();
    auto unit = [](uint16_t id, uint16_t value2) {
        BattleUnitRow row{};
        row.Init(0);
        row.id = id;
        row.value2 = value2;
        return row;
    };
    // Key 7 comes twice, with the values 1 and 2. The lookup below gives 1, so the first row of a
    // key is kept and a later one is dropped.
    data->StoreBattleUnitRows(LoadedRows<BattleUnitRow>("DataTable25", {unit(7, 1), unit(7, 2), unit(0, 3)}));
    EXPECT_EQ(data->GetBattleUnit(7).value2, 1);
    EXPECT_EQ(data->GetBattleUnit(0).value2, 3); // key 0 stored like any other

    auto tactic = [](uint32_t id, uint32_t value2) {
        BattleTacticRow row{};
        row.Init(0);
        row.id = id;
        row.value2 = value2;
        return row;
    };
    data->StoreBattleTacticRows(LoadedRows<BattleTacticRow>("DataTable34", {tactic(1, 10), tactic(4, 40)}));
    EXPECT_EQ(data->GetBattleTactic(4).value2, 40u);
    EXPECT_EQ(data->GetBattleTactic(9).value2, 10u); // absent: row 1
    // Storing this table again replaces it: row 1 of the first store is gone, which is why the
    // lookup of 9 can no longer fall back to it. The encounter zones further down behave
    // differently and keep their old rows.
    data->StoreBattleTacticRows(LoadedRows<BattleTacticRow>("DataTable34", {tactic(4, 40)}));
    const BattleTacticRow fallback = data->GetBattleTactic(9); // no row 1 either: the default
    EXPECT_EQ(fallback.id, 0u);
    // The default row is not just zeroes: it still comes with its array of eight flags, so a
    // caller can read the flags without first asking whether the row was found.
    ASSERT_NE(fallback.flags, nullptr);
    EXPECT_EQ(fallback.flags->GetLength(), 8);

    auto switchRow = [](uint16_t id, uint16_t group) {
        TacticSwitchRow row{};
        row.Init(0);
        row.id = id;
        row.groupId = group;
        return row;
    };
    data->StoreTacticSwitchRows(LoadedRows<TacticSwitchRow>(
        "DataTable35", {switchRow(1, 5), switchRow(2, 5), switchRow(3, 6), switchRow(4, 5)}));
    // A group is the first unbroken run of rows with that group id. Rows 1 and 2 form the run of
    // group 5; row 3 belongs to group 6 and ends it, so row 4 is left out although it names group
    // 5 as well. The order of rows in the table file therefore matters.
    System::Collections::Generic::List<TacticSwitchRow>* run = data->GetTacticSwitchGroup(5);
    ASSERT_EQ(run->GetCount(), 2);
    EXPECT_EQ(run->Get(0).id, 1);
    EXPECT_EQ(run->Get(1).id, 2);

    auto zone = [](uint16_t map, uint16_t cell, uint8_t percent) {
        EncounterZoneRow row{};
        row.mapId = map;
        row.cellIndex = cell;
        row.encounterPercent = percent;
        row.encounters = System::ArrayOf<EncounterEntry>::New(EncounterZoneRow::kEncounterCount);
        return row;
    };
    data->StoreEncounterZoneRows(LoadedRows<EncounterZoneRow>("DataTable29", {zone(3, 8, 20)}));
    // The second store adds to the first. Map 3, cell 8 is already known, so its 90 is ignored,
    // while cell 9 is new and goes in. Map and cell together form the key, so map 4 with cell 8
    // below finds nothing and gives a zeroed row.
    data->StoreEncounterZoneRows(LoadedRows<EncounterZoneRow>("DataTable29", {zone(3, 8, 90), zone(3, 9, 50)}));
    EXPECT_EQ(data->GetEncounterZone(3, 8).encounterPercent, 20); // the old percent stays
    EXPECT_EQ(data->GetEncounterZone(3, 9).encounterPercent, 50);
    EXPECT_EQ(data->GetEncounterZone(4, 8).cellIndex, 0);
}

TEST(CatalogTablesTest, PatternToParameterTables)
{
    DataMgr* data = FreshDataMgr();
    auto entry = [](uint16_t id) {
        CatalogRow row{};
        row.id = id;
        row.category = static_cast<uint8_t>(id + 1);
        return row;
    };
    // Of the ids 4, 0, 4, 2 the list keeps 4 and 2: id 0 is skipped, the repeated 4 is dropped,
    // and the rest stay in file order without being sorted.
    data->StoreCatalogRows(LoadedRows<CatalogRow>("DataTable63", {entry(4), entry(0), entry(4), entry(2)}));
    ASSERT_EQ(data->GetCatalogList()->GetCount(), 2);
    EXPECT_EQ(data->GetCatalogList()->Get(0).id, 4);
    EXPECT_EQ(data->GetCatalogList()->Get(1).id, 2);
    EXPECT_EQ(data->GetCatalogEntry(4).category, 5);
    EXPECT_EQ(data->GetCatalogEntry(0).id, 0);

    SlotLayoutRow layout{};
    layout.id = 1;
    layout.value2 = 33;
    layout.bytes = System::ArrayOf<uint8_t>::New(SlotLayoutRow::kByteCount);
    layout.slots = System::ArrayOf<SlotLayoutEntry>::New(SlotLayoutRow::kSlotCount);
    layout.slots->At(0) = {1, 2, 3, 4};
    data->StoreSlotLayoutRows(LoadedRows<SlotLayoutRow>("DataTable59", {layout}));
    // The search goes by value2 and not by id: 33 finds the layout whose id is 1, and 34 gives a
    // row with id 0.
    const SlotLayoutRow found = data->FindSlotLayout(33);
    // The four bytes of a slot are packed with the first one lowest: 1 + (2 << 8) + (3 << 16) + (4
    // << 24) = 0x04030201. The second slot was never filled and gives 0.
    EXPECT_EQ(CatalogRules::SlotValue(found.slots->At(0)), 0x04030201u);
    EXPECT_EQ(CatalogRules::SlotValue(found.slots->At(1)), 0u);
    EXPECT_EQ(data->FindSlotLayout(34).id, 0);

    auto page = [](uint16_t id, uint16_t key, uint16_t step, uint16_t next) {
        GuidePageRow row{};
        row.id = id;
        row.match = {key, step};
        row.nextId = next;
        // The ten texts are separate pointer fields, so their addresses are collected here to give
        // each one an empty string object in a single loop.
        System::String** texts[] = {&row.text1, &row.text2, &row.text3, &row.text4, &row.text5,
                                    &row.text6, &row.text7, &row.text8, &row.text9, &row.text10};
        for (System::String** text : texts)
            *text = System::String::NewUtf8("");
        return row;
    };
    // Pages 3 and 4 name each other as the next page. Storing them does not follow these links;
    // each page is simply found by its own id.
    data->StoreGuidePageRows(
        LoadedRows<GuidePageRow>("DataTable62", {page(1, 5, 1, 2), page(2, 5, 3, 0), page(3, 5, 1, 4), page(4, 5, 2, 3)}));
    EXPECT_EQ(data->GetGuidePage(4).match.second, 2);
    EXPECT_EQ(data->GetGuidePage(4).nextId, 3);
    EXPECT_EQ(data->GetGuidePage(5).id, 0);

    // The third number decides how the last two are read. With 10 they are whole amounts: 50 + 3 *
    // 5 = 65. With 30 they count in tenths, 1.5 + 3 * 0.4, and the sum is cut down to a whole
    // number, not rounded.
    EnumEntryPart flat{0, 1, 10, 0, 50, 5};
    EnumEntryPart rate{0, 1, 30, 0, 15, 4};
    EXPECT_EQ(CatalogRules::EnumEntryAmount(flat, 3), 65);
    EXPECT_EQ(CatalogRules::EnumEntryAmount(rate, 3), 2); // 1.5 + 1.2 = 2.7

    ParamSetRow set{};
    set.Init(0);
    data->StoreParamSetRows(LoadedRows<ParamSetRow>("DataTable65", {set}));
    ParamSetRow out{};
    // The row stored above was left as Init(0) made it, yet key 0 is still reported as not found.
    // This differs from the battle units, where key 0 is an ordinary key.
    EXPECT_FALSE(data->TryGetParamSet(0, out));
}

TEST(CatalogTablesTest, LevelUnlockAndBonusTables)
{
    DataMgr* data = FreshDataMgr();
    auto unlock = [](uint8_t id, uint8_t order) {
        UnlockEntryRow row{};
        row.id = id;
        row.category = 2;
        row.displayOrder = order;
        return row;
    };
    // The rows go in with display orders 3 and 1 and come out of the group as 1 and 3: a group is
    // sorted by display order, whatever the file order.
    data->StoreDataTable69(LoadedRows<UnlockEntryRow>("DataTable69", {unlock(1, 3), unlock(2, 1)}));
    System::Collections::Generic::List<UnlockEntryRow>* unlocks = data->GetDataTable69Group(2);
    ASSERT_EQ(unlocks->GetCount(), 2);
    EXPECT_EQ(unlocks->Get(0).displayOrder, 1);
    EXPECT_EQ(unlocks->Get(1).displayOrder, 3);

    NumberedListRow numbered{};
    numbered.Init(0);
    numbered.id = 6;
    numbered.listNo = 4;
    numbered.value5 = 1;
    data->StoreDataTable70(LoadedRows<NumberedListRow>("DataTable70", {numbered}));
    // The second argument is a position within list 4, which holds one row. A negative position,
    // one past the end and an unknown list number all give a row with id 0 instead of failing.
    EXPECT_EQ(data->GetDataTable70GroupEntry(4, 0).id, 6);
    EXPECT_EQ(data->GetDataTable70GroupEntry(4, -1).id, 0);
    EXPECT_EQ(data->GetDataTable70GroupEntry(4, 1).id, 0);
    EXPECT_EQ(data->GetDataTable70GroupEntry(9, 0).id, 0);

    auto step = [](uint16_t threshold) {
        TotalBonusRow row{};
        row.Init(0);
        row.threshold = threshold;
        return row;
    };
    // These records are found by their position in the file, not by threshold. 50 is stored ahead
    // of 10 to show that nothing sorts them, and position 2, past the end, gives a zeroed row.
    data->StoreDataTable73(LoadedRows<TotalBonusRow>("DataTable73", {step(50), step(10)}));
    EXPECT_EQ(data->GetDataTable73Record(0).threshold, 50);
    EXPECT_EQ(data->GetDataTable73Record(1).threshold, 10);
    EXPECT_EQ(data->GetDataTable73Record(2).threshold, 0);

    auto level = [](uint16_t value, uint8_t unlockId) {
        PlayerLevelRow row{};
        row.pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
        row.level = value;
        row.unlockId = unlockId;
        return row;
    };
    data->StorePlayerLevelRows(LoadedRows<PlayerLevelRow>("DataTable67", {level(0, 9), level(1, 1), level(2, 2)}));
    EXPECT_EQ(data->GetPlayerLevelRow(2).unlockId, 2);
    EXPECT_EQ(data->GetPlayerLevelRow(3).unlockId, 9); // above the last level: the level-0 row

    // Upgrade costs: key level + 1, + 100 for the player's own characters, modulo 256.
    ScannedRows<UpgradeCostRow> costs = {GradeRecord(200, 1), GradeRecord(0, 2), GradeRecord(100, 3)};
    data->StoreDataTable74(LoadedRows("DataTable74", costs));
    EXPECT_EQ(data->GetNextGradeRecord(1, 99).value2, 1);   // own character at level 99: key 200
    EXPECT_EQ(data->GetNextGradeRecord(11, 255).value2, 2); // another at 255: the key wraps to 0
    // 99 + 1 = 100, without the extra 100 that character 1 gets at the same level, so the two
    // characters read different rows.
    EXPECT_EQ(data->GetNextGradeRecord(11, 99).value2, 3);
}
} // namespace
