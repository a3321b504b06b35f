// Test helpers of the battle rules: random pages and tactic tables written by the project's table
// writer (the battle table writer) and stored in a fresh DataMgr, a fresh BattleMgr on a game object of its own, and unit
// records filled by code.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleUnitState.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRandom.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/TableFixtures.h"
#include "tools/battle/BattleTableWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Random pages 1.. in order, each padded with zeros to its 100 values.
inline void StoreRandomPages(const std::vector<std::vector<uint8_t>>& pages)
{
    BattleTableWriter::StoreRandomPages(pages);
}

struct TacticCandidate
{
    uint16_t id;
    uint16_t group;
    uint8_t kind1;
    uint16_t value1;
    uint8_t kind2;
    uint16_t value2;
    uint32_t tacticId;
};

inline void StoreTactics(const std::vector<uint32_t>& tacticIds, const std::vector<TacticCandidate>& candidates)
{
    DataMgr* data = DataMgr::get_Instance();
    data->StoreBattleTacticRows(LoadedRows<BattleTacticRow>(
        "DataTable34", static_cast<int32_t>(tacticIds.size()),
        [&](int32_t row, std::vector<TableFieldValue>& values) { values[0].number = tacticIds[row]; }));
    data->StoreTacticSwitchRows(LoadedRows<TacticSwitchRow>(
        "DataTable35", static_cast<int32_t>(candidates.size()), [&](int32_t row, std::vector<TableFieldValue>& values) {
            const TacticCandidate& c = candidates[row];
            const uint32_t fields[] = {c.id, c.group, c.kind1, c.value1, c.kind2, c.value2, c.tacticId};
            for (size_t i = 0; i < 7; ++i)
                values[i].number = fields[i];
        }));
}

// A tactic record with the given condition kinds.
inline BattleTacticRow TacticWith(uint32_t id, std::initializer_list<uint8_t> conditions)
{
    BattleTacticRow tactic;
    tactic.Init(0);
    tactic.id = id;
    int32_t i = 0;
    for (uint8_t c : conditions)
        tactic.flags->Data()[i++] = c;
    return tactic;
}

// A unit record of (side, slot) with a unit id, maximum and current HP; other fields 0.
inline BattleUnitState UnitRecord(uint8_t side, uint8_t slot, uint16_t unitId, uint32_t maxHp, uint32_t hp)
{
    BattleUnitState record;
    record.Init(0);
    record.indexA = side;
    record.indexB = slot;
    record.word1 = unitId;
    record.core.attrs.attr4 = static_cast<int32_t>(maxHp);
    record.effects.valueA = static_cast<int32_t>(hp);
    return record;
}

// A fresh data manager, player state and battle manager (on a scene object of the test host)
// for every test.
class BattleTest : public ApiTest
{
protected:
    void SetUp() override
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BattleMgr::ResetStatics();
        mgr = BattleMgr::Attach(NewObject("battle"));
        BattleRandom::ClearTableError();
    }
    void TearDown() override { BattleMgr::ResetStatics(); }

    // Puts a unit filled from the record into its cell.
    BattleManData* Place(const BattleUnitState& record)
    {
        BattleManData* unit = mgr->GetFormationSlot(record.indexA, record.indexB);
        unit->SetRecord(record);
        return unit;
    }

    BattleMgr* mgr = nullptr;
};

// The same with the battle record store on a scene object of its own.
class BattleStoreTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        BattleRecordStore::ResetStatics();
        store = BattleRecordStore::Attach(NewObject("records"));
    }
    void TearDown() override
    {
        BattleRecordStore::ResetStatics();
        BattleTest::TearDown();
    }

    BattleRecordStore* store = nullptr;
};
