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

    // The automatic fight's tables of the battle table writer (stage 70001 among them) and the
    // seed record {1, 5, 3}.
    static void StoreFightTables()
    {
        BattleRules::InitHandlers();
        StatusModifierTable::Init();
        BattleTableWriter::StoreAutomaticFight({70001});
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
