// Test helpers of the battle's flow: a fresh battle manager, record store and turn controller for
// every test, the small skill, effect, tactic and random tables of an automatic fight (written by
// the battle table writer) and three-against-three line-ups from the unit writer.
#pragma once

#include "game/windows/battle/BattleTurnMgr.h"
#include "game/windows/battle/rules/BattleRules.h"
#include "game/windows/battle/rules/StatusModifierTable.h"
#include "tests/game/windows/battle/rules/BattleFixtures.h"
#include "tools/battle/BattleUnitWriter.h"

#include <cstdint>
#include <vector>

// One unit of a line-up: side, slot, id, HP, speed (attribute 11), level and attack (6).
struct LineUpUnit
{
    uint8_t side;
    uint8_t slot;
    uint16_t id;
    uint32_t hp;
    uint32_t speed;
    uint16_t level = 1;
    uint32_t attack = 300;
};

class BattleFlowTest : public BattleStoreTest
{
protected:
    void SetUp() override
    {
        BattleStoreTest::SetUp();
        BattleTurnMgr::ResetStatics();
        BattleTurnMgr::SetPresenter(nullptr);
        BattleTurnMgr::SetActionSink(nullptr);
        turns = BattleTurnMgr::Attach(NewObject("turns"));
        turns->Init();
    }
    void TearDown() override
    {
        BattleTurnMgr::SetActionSink(nullptr);
        BattleTurnMgr::ResetStatics();
        BattleStoreTest::TearDown();
    }

    // A strike on the first enemy row (effect: damage 100% + 500), the fallback skill 128 on a
    // random enemy, one tactic of condition 1 for both sides and three random pages.
    static void StoreFightTables()
    {
        BattleRules::InitHandlers();
        StatusModifierTable::Init();
        BattleTableWriter::StoreEffectLists({{5, {{1, 10000, 500, 0, 0, 0}}}});
        BattleTableWriter::StoreSkills({
            {.id = 10, .targetType = 11, .effectId = 5, .accuracy = 100},
            {.id = 128, .targetType = 2, .pickMode = 0, .conditionMask = 0, .effectId = 5},
        });
        BattleTableWriter::StoreTactics({{1, {1}}});
        // One switch candidate of a group no wave names: every side keeps tactic 1.
        DataMgr::get_Instance()->StoreTacticSwitchRows(LoadedRows<TacticSwitchRow>(
            "DataTable35", 1, [](int32_t, std::vector<TableFieldValue>& values) {
                values[0].number = 1;
                values[1].number = 999;
                values[6].number = 1;
            }));
        std::vector<std::vector<uint8_t>> pages(3, std::vector<uint8_t>(100));
        for (size_t p = 0; p < pages.size(); ++p)
            for (size_t i = 0; i < pages[p].size(); ++i)
                pages[p][i] = static_cast<uint8_t>((i * 37 + p * 53 + 11) % 100);
        BattleTableWriter::StoreRandomPages(pages);
        PlayerDataMgr::get_Instance()->SetBattleSeed({1, 5, 3});
    }

    static BattleUnitState Record(const LineUpUnit& u)
    {
        BattleUnitWriter writer(u.side, u.slot, u.id);
        writer.Hp(u.hp).Attribute(11, u.speed).Attribute(6, u.attack).Attribute(10, 100);
        writer.Skill(BattleUnitWriter::Slot::Basic, 10).Skill(BattleUnitWriter::Slot::Fallback, 128);
        BattleUnitState record = writer.Record();
        record.core.id = u.level;
        return record;
    }

    // Fills the cells directly (as a set-up would), with serials and the side totals.
    std::vector<BattleManData*> PlaceLineUp(const std::vector<LineUpUnit>& units)
    {
        std::vector<BattleManData*> placed;
        for (const LineUpUnit& u : units)
        {
            BattleManData* unit = mgr->GetFormationSlot(u.side, u.slot);
            unit->FillFromRecord(Record(u), 0);
            placed.push_back(unit);
        }
        for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        {
            mgr->CountLiving(side);
            mgr->SumLivingMaxHp(side);
        }
        return placed;
    }

    // The same line-up as the first formations of both sides (StartBattleRoutine places them).
    void AddFormations(const std::vector<LineUpUnit>& units)
    {
        BattleMgr::UnitRow* rows[2] = {BattleMgr::UnitRow::New(9), BattleMgr::UnitRow::New(9)};
        for (BattleMgr::UnitRow* row : rows)
            for (int32_t i = 0; i < 9; ++i)
            {
                row->Data()[i] = Runtime::New<BattleManData>();
                row->Data()[i]->ClearUnit();
            }
        int32_t next[2] = {0, 0};
        for (const LineUpUnit& u : units)
            rows[u.side]->Data()[next[u.side]++]->FillFromRecord(Record(u), 0);
        mgr->AddFormation(false, rows[0]);
        mgr->AddFormation(true, rows[1]);
    }

    // Frames of the controller until the battle is over and cleaned up, or the frame limit.
    int32_t RunToEnd(float frameTime = 0.1f, int32_t limit = 20000)
    {
        int32_t frames = 0;
        while (mgr->IsBattleStarted() && frames < limit)
        {
            turns->Tick(frameTime);
            ++frames;
        }
        return frames;
    }

    BattleTurnMgr* turns = nullptr;
};
