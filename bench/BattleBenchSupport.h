// What the battle benches share: a side's formation row from unit records (the records of the
// side in order in its first cells, the rest empty) and the peer run, the rounds resolved by
// the battle rules in a plain loop (BattleRounds) on the records placed in their cells.
#pragma once

#include "game/data/player/PlayerDataMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/New.h"
#include "tools/battle/BattleRounds.h"

#include <benchmark/benchmark.h>

inline BattleMgr::UnitRow* BattleBenchFormation(const BattleUnitStateList& records, uint8_t side)
{
    BattleMgr::UnitRow* row = BattleMgr::UnitRow::New(BattleMgr::kSlotCount);
    for (int32_t i = 0; i < BattleMgr::kSlotCount; ++i)
    {
        row->Data()[i] = Runtime::New<BattleManData>();
        row->Data()[i]->ClearUnit();
    }
    int32_t next = 0;
    for (const BattleUnitState& record : records)
        if (record.indexA == side)
            row->Data()[next++]->FillFromRecord(record, 0);
    return row;
}

// One benchmark's iterations of the plain loop; answers the actions of the last one.
inline int64_t BattleBenchPlainRounds(benchmark::State& state, const BattleUnitStateList& records,
                                      int32_t rounds, BattleSeedState seed)
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    int64_t last = 0;
    for (auto _ : state)
    {
        PlayerDataMgr::get_Instance()->SetBattleSeed(seed);
        mgr->ResetBattle();
        for (const BattleUnitState& record : records)
            mgr->GetFormationSlot(record.indexA, record.indexB)->FillFromRecord(record, 0);
        for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        {
            mgr->CountLiving(side);
            mgr->SumLivingMaxHp(side);
        }
        mgr->LoadWaveRecords();
        int64_t actions = 0;
        BattleRounds::Play(rounds, nullptr, [&](const sFightInfo&) { ++actions; });
        last = actions;
        mgr->CleanUpBattle();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * rounds);
    return last;
}
