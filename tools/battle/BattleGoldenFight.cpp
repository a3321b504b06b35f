/*
 * Plays one fixed battle and returns it as lines of text, so that a run can be compared with a
 * stored result. Hand-written tables, a formula for the random pages and a constant seed provide
 * the input; six units are then written into the battle manager's formation slots and the rounds
 * are played. The tables must be stored before the tactics are fetched and the units filled. The
 * work goes through the shared player data, data and battle managers, so a run replaces what they
 * held for an earlier battle.
 */
#include "tools/battle/BattleGoldenFight.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tools/battle/BattleRounds.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleUnitWriter.h"


namespace
{
using GoldenSlot = BattleUnitWriter::Slot;

// Everything here feeds the expected log, so changing a number, even in a row that looks minor,
// can change the fight's outcome.
void StoreTables()
{
    // The first number of each list is its id. Lists 5 to 12 are named by effectId in the skills
    // below, and 90 appears again as the last number of the status row.
    BattleTableWriter::StoreEffectLists({
        {5, {{1, 10000, 500, 0, 0, 0}}},
        {6, {{1, 9000, 300, 0, 0, 0}, {14, 5000, 10, 50, 10, 0}}},
        {7, {{1, 8000, 0, 6000, 0, 0}}},
        {8, {{4, 0, 3000, 200, 0, 0}}},
        {9, {{1, 6000, 0, 0, 0, 0}, {2, 100, 6000, 0, 0, 0}}},
        {10, {{1, 9000, 0, 0, 0, 0}, {8, 10000, 3000, 0, 0, 0}}},
        {11, {{1, 5000, 0, 0, 0, 0}}},
        {12, {{1, 4000, 0, 0, 0, 0}}},
        {90, {{2, 0, 40, 10, 0, 0}}},
    });
    BattleTableWriter::StoreStatuses({{100, 3, 1, 1, 3, 1, 90}});
    // The units refer to these rows by id, so a skill used in Units() needs a row here. For
    // example, unit 102 has basic skill 11, which leads to effect list 6. Fields left out keep
    // their defaults.
    BattleTableWriter::StoreSkills({
        // strike: the first enemy row, lowest HP; may be guarded and countered; combo kind 10.
        {.id = 10, .targetType = 11, .effectId = 5, .comboKind = 10, .flags = 0b11, .accuracy = 95},
        // bolt: magic on the highest HP, spreading along the row.
        {.id = 11, .pickMode = 4, .areaShape = 2, .effectId = 6, .flags = 0b10, .accuracy = 90, .attackKind = 1},
        // storm: the ultimate on every enemy.
        {.id = 20, .areaShape = 8, .conditionMask = 0, .effectId = 7, .accuracy = 255, .cost = 10000},
        // mend: healing of the weakest ally, under condition 2.
        {.id = 30, .targetType = 3, .conditionMask = 0b10, .effectId = 8, .accuracy = 255, .cost = 1500,
         .cooldown = 3},
        // venom: damage and poison on the fastest enemy.
        {.id = 40, .pickMode = 2, .effectId = 9, .flags = 0b10, .accuracy = 90, .cost = 1000, .cooldown = 2},
        {.id = 50, .category = 8, .effectId = 11},
        // drain: damage, a share of it healed.
        {.id = 60, .targetType = 11, .effectId = 10, .flags = 0b11, .cost = 800, .cooldown = 2},
        {.id = 70, .category = 7, .effectId = 5},
        {.id = 80, .category = 6, .effectId = 12},
        {.id = 128, .targetType = 2, .pickMode = 0, .conditionMask = 0, .effectId = 5},
    });
    // Play() fetches rows 11 and 12, one for each side.
    BattleTableWriter::StoreTactics({{1, {1}}, {11, {2, 1}}, {12, {1}}});
    std::vector<std::vector<uint8_t>> pages(3, std::vector<uint8_t>(100));
    for (size_t p = 0; p < pages.size(); ++p)
        for (size_t i = 0; i < pages[p].size(); ++i)
            pages[p][i] = static_cast<uint8_t>((i * 37 + p * 53 + 11) % 100);
    BattleTableWriter::StoreRandomPages(pages);
}

// Scanned: the writers' records hold their names and effect arrays, which nothing else holds.
using UnitWriters = std::vector<BattleUnitWriter, Runtime::ScannedAllocator<BattleUnitWriter>>;

// Builds three units for each side, in the order that Play() later indexes. The HP given here adds
// up to 18000 for side 0 and 19500 for side 1, before any bonus.
UnitWriters Units()
{
    auto unit = [](uint8_t side, uint8_t slot, uint16_t id, uint32_t hp, uint8_t angle,
                   std::initializer_list<std::pair<int32_t, uint32_t>> attributes) {
        BattleUnitWriter writer(side, slot, id);
        // Every unit gets skill 128 as its fallback, so the calls below name only the skills that
        // differ.
        writer.Hp(hp).Affinity(0, angle, 0).Skill(GoldenSlot::Fallback, 128);
        for (const auto& [attribute, value] : attributes)
            writer.Attribute(attribute, value);
        return writer;
    };
    UnitWriters units;
    units.push_back(unit(0, 0, 101, 6000, 10,
                         {{6, 420}, {10, 150}, {11, 120}, {12, 20}, {13, 10}, {14, 20}, {21, 150}, {22, 100},
                          {23, 80}, {26, 1800}}));
    // Completes the unit just added, so this line has to stay directly after its push_back; the
    // same holds for the pairs below.
    units.back().Skill(GoldenSlot::Basic, 10, 3).Skill(GoldenSlot::Ultimate, 20, 2).FurtherSkill(0, 40, 2, 2).FurtherSkill(1, 60, 1, 2);
    units.push_back(unit(0, 1, 102, 4500, 25,
                         {{7, 480}, {8, 300}, {10, 120}, {11, 140}, {12, 30}, {13, 25}, {19, 40}, {21, 120},
                          {23, 60}, {26, 2200}}));
    units.back().Skill(GoldenSlot::Basic, 11, 2).Skill(GoldenSlot::Ultimate, 20, 1).FurtherSkill(0, 30, 2, 3).FurtherSkill(1, 70);
    units.push_back(unit(0, 4, 103, 7500, 200,
                         {{6, 360}, {10, 220}, {11, 90}, {14, 60}, {15, 40}, {21, 80}, {23, 120}, {26, 1500}}));
    units.back().Skill(GoldenSlot::Basic, 10, 2).FurtherSkill(0, 50).Owns(false, false, true);
    units.push_back(unit(1, 0, 201, 6500, 50,
                         {{6, 400}, {10, 180}, {11, 130}, {12, 10}, {13, 20}, {20, 30}, {21, 140}, {23, 90},
                          {26, 1700}}));
    units.back().Skill(GoldenSlot::Basic, 10, 2).Skill(GoldenSlot::Ultimate, 20, 1).FurtherSkill(0, 40, 1, 2);
    units.push_back(unit(1, 2, 202, 5000, 55,
                         {{7, 450}, {8, 250}, {10, 130}, {11, 110}, {13, 30}, {21, 100}, {23, 70}, {26, 2000}}));
    units.back().Skill(GoldenSlot::Basic, 11, 3).FurtherSkill(0, 30, 1, 3);
    units.push_back(unit(1, 4, 203, 8000, 120,
                         {{6, 380}, {10, 240}, {11, 100}, {15, 60}, {21, 90}, {23, 130}, {26, 1600}}));
    units.back().Skill(GoldenSlot::Basic, 10, 1).FurtherSkill(0, 80).Owns(true, false, false);
    return units;
}

std::string SideTotals(const BattleMgr* mgr)
{
    std::string text = "end";
    // Sides are numbered from 0 in the manager but from 1 in the text.
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        text += " side " + std::to_string(side + 1) + " living " + std::to_string(mgr->GetLivingCount(side)) +
                " hp " + std::to_string(mgr->GetLivingHp(side)) + "/" + std::to_string(mgr->GetLivingMaxHp(side));
    return text;
}
} // namespace

// Prepares the managers, fills the formation, plays the rounds and returns the log. The store is
// used without a check, so it must not be null.
std::vector<std::string> BattleGoldenFight::Play(BattleRecordStore* store)
{
    BattleRules::InitHandlers();
    StatusModifierTable::Init();
    StoreTables();
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 5, 3});
    BattleMgr* mgr = BattleMgr::get_Instance();
    // The reset comes before the tactics and units are set, because they go into the same manager.
    mgr->ResetBattle();
    const DataMgr* data = DataMgr::get_Instance();
    mgr->SetTactic(false, data->GetBattleTactic(11));
    mgr->SetTactic(true, data->GetBattleTactic(12));

    std::vector<BattleManData*> units;
    // The writers last until this loop ends, while the collected pointers refer to the manager's
    // own slots. The record's indexA and indexB select the slot.
    for (const BattleUnitWriter& writer : Units())
    {
        BattleManData* unit = mgr->GetFormationSlot(writer.Record().indexA, writer.Record().indexB);
        unit->FillFromRecord(writer.Record(), 0);
        units.push_back(unit);
    }
    // Index 1 follows the order of Units(), so this is unit 102 on side 0; it comes after the fill
    // so that the record is not written over it.
    units[1]->SetFollowUpBase(40);
    // A separate loop, because the ally values should be worked out when the whole formation is in
    // place and not after each unit.
    for (BattleManData* unit : units)
    {
        unit->ComputeAllyAffinity();
        unit->ApplyAllyBonus();
    }
    // Taken after the bonuses, so the totals describe the units as they enter the fight.
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->CountLiving(side);
        mgr->SumLivingMaxHp(side);
    }
    std::vector<std::string> log;
    BattleRounds::Play(
        10, [&](int32_t round) { log.push_back("round " + std::to_string(round)); },
        [&](const sFightInfo& info) {
            store->FormatAction(info);
            auto* texts = store->GetTextLinesB();
            // Logs only the newest line after formatting the action, so the list must hold at
            // least one line here.
            log.push_back(System::String::ToUtf8((*texts)[texts->GetCount() - 1]));
        });
    // The closing line catches a difference in survivors or HP even when the action texts agree.
    log.push_back(SideTotals(mgr));
    return log;
}
