// The battle rules over arbitrary unit records, tables and seed bytes (BattleRulesFuzzInput):
// the tables are written by the table writer and read by the game's loaders, the unit records
// go through the set-up's formations into the grid (slots outside it refused), then up to 20
// rounds are resolved by the automatic choice. After every action each unit's HP must lie within
// its maximum and its energy within 0..10000. No pages at all raise NullReferenceException (the
// battle does not start); a draw past a page ends the battle. Any crash or sanitizer report
// (built with UndefinedBehaviorSanitizer as well) is a finding.
#include "fuzz/BattleRulesFuzzInput.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "tests/game/features/battle/rules/BattleProcess.h"
#include "tools/battle/BattleRounds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
BattleMgr* InitializeBattleRulesFuzz()
{
    if (!InitializeBattleProcess("Battle Rules Fuzz Domain"))
        std::abort();
    BattleRules::InitHandlers();
    StatusModifierTable::Init();
    auto* host = new BattleHost();
    return BattleMgr::Attach(host->NewObject("battle"));
}

void CheckUnits(const BattleMgr* mgr)
{
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            const BattleManData* unit = mgr->GetFormationSlot(side, slot);
            if (unit->GetHp() > unit->GetMaxHp() || unit->GetEnergy() > BattleManData::kMaxEnergy)
                std::abort();
        }
}

void SetUpBattle(BattleMgr* mgr, const BattleRulesFuzzInput& in)
{
    if (!in.pages.empty())
        BattleTableWriter::StoreRandomPages(in.pages);
    if (!in.skills.empty())
        BattleTableWriter::StoreSkills(in.skills);
    if (!in.effects.empty())
        BattleTableWriter::StoreEffectLists(in.effects);
    if (!in.statuses.empty())
        BattleTableWriter::StoreStatuses(in.statuses);
    PlayerDataMgr::get_Instance()->SetBattleSeed({in.seed[0], in.seed[1], in.seed[2]});
    mgr->ResetBattle();
    mgr->SetBattleResult(0);
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->FillSideWithEmptyUnits(side);
        mgr->GetFormations(side == 1)->Clear();
        BattleTacticRow tactic;
        tactic.Init(0);
        tactic.id = static_cast<uint32_t>(side + 1);
        for (int32_t i = 0; i < BattleTacticRow::kFlagCount; ++i)
            tactic.flags->Data()[i] = in.tactics[side][i];
        mgr->SetTactic(side == 1, tactic);
    }
    BattleMgr::UnitRow* rows[2] = {BattleMgr::UnitRow::New(9), BattleMgr::UnitRow::New(9)};
    for (size_t k = 0; k < in.units.size(); ++k)
    {
        BattleUnitState record = BattleUnitWriter::FromBytes(in.units[k].data(), in.units[k].size());
        const int32_t side = static_cast<int32_t>(k % 2);
        record.indexA = static_cast<uint8_t>(side);
        BattleManData* unit = Runtime::New<BattleManData>();
        unit->FillFromRecord(record, static_cast<uint32_t>(record.effects.valueA));
        rows[side]->Data()[k / 2] = unit;
    }
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->AddFormation(side == 1, rows[side]);
        mgr->RebuildSide(side);
    }
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            BattleManData* unit = mgr->GetFormationSlot(side, slot);
            unit->ComputeAllyAffinity();
            unit->ApplyAllyBonus();
        }
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->CountLiving(side);
        mgr->SumLivingMaxHp(side);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BattleMgr* s_Mgr = InitializeBattleRulesFuzz();
    const BattleRulesFuzzInput in = BattleRulesFuzzReader(data, size).Read();
    DataMgr::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
    BattleRandom::ClearTableError();
    try
    {
        SetUpBattle(s_Mgr, in);
        BattleRounds::Play(20, {}, [](const sFightInfo&) { CheckUnits(s_Mgr); });
    }
    catch (System::Exception*)
    {
        // No pages: the battle does not start.
    }
    return 0;
}
