// Test helpers of the battle rules: random pages and tactic tables written by the project's table
// writer and stored in a fresh DataMgr, a fresh BattleMgr on a game object of its own, and unit
// records filled by code.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleUnitState.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/windows/battle/rules/BattleManData.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "game/windows/battle/rules/BattleRandom.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Random pages 1.. in order, each padded with zeros to its 100 values.
inline void StoreRandomPages(const std::vector<std::vector<uint8_t>>& pages)
{
    DataMgr::get_Instance()->StoreRandomSequenceRows(LoadedRows<RandomSequenceRow>(
        "DataTable08", static_cast<int32_t>(pages.size()), [&](int32_t row, std::vector<TableFieldValue>& values) {
            values[0].number = static_cast<uint32_t>(row + 1);
            for (int32_t i = 0; i < RandomSequenceRow::kValueCount; ++i)
                values[1 + i].number = i < static_cast<int32_t>(pages[row].size()) ? pages[row][i] : 0;
        }));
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

// A skill row as the battle rules read it; the other fields 0.
struct BattleSkillSpec
{
    uint16_t id;
    uint8_t category = 1;
    uint8_t targetType = 9;
    uint8_t pickMode = 1;
    uint8_t areaShape = 1;
    uint8_t conditionMask = 1;
    uint16_t effectId = 0;
    uint8_t comboKind = 0;
    uint16_t flags = 0;
    uint8_t accuracy = 100;
    uint16_t cost = 0;
    uint8_t cooldown = 0;
    uint8_t attackKind = 0;
};

// The skill table (DataTable09) from the specs, written by the table writer.
inline void WriteBattleSkills(const std::vector<BattleSkillSpec>& skills)
{
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>(
        "DataTable09", static_cast<int32_t>(skills.size()), [&](int32_t row, std::vector<TableFieldValue>& values) {
            const BattleSkillSpec& s = skills[row];
            for (TableFieldValue& value : values)
                value.number = 0;
            const uint32_t head[] = {s.id,         0,           0,        0,           0,           0,
                                     0,            s.attackKind, s.category, s.targetType, s.pickMode, s.areaShape,
                                     s.conditionMask, s.comboKind, s.accuracy, s.cost,      s.cooldown};
            for (size_t i = 0; i < std::size(head); ++i)
                values[i].number = head[i];
            values[values.size() - 3].number = s.effectId;
            values[values.size() - 1].number = s.flags;
        }));
}

// One effect entry: its kind and five parameters.
struct BattleEffectSpec
{
    uint8_t kind;
    uint16_t p1, p2, p3, p4, p5;
};

// The skill effect lists (DataTable10): id and up to four entries, written by the table writer.
inline void WriteBattleEffects(const std::vector<std::pair<uint16_t, std::vector<BattleEffectSpec>>>& lists)
{
    DataMgr::get_Instance()->StoreSkillEffectRows(LoadedRows<SkillEffectRow>(
        "DataTable10", static_cast<int32_t>(lists.size()), [&](int32_t row, std::vector<TableFieldValue>& values) {
            for (TableFieldValue& value : values)
                value.number = 0;
            values[0].number = lists[row].first;
            size_t field = 1;
            for (const BattleEffectSpec& e : lists[row].second)
                for (uint32_t number : {uint32_t{e.kind}, uint32_t{e.p1}, uint32_t{e.p2}, uint32_t{e.p3},
                                        uint32_t{e.p4}, uint32_t{e.p5}})
                    values[field++].number = number;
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
