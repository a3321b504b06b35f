// Test helpers of the battle's flow: a fresh battle manager, record store and turn controller for
// every test, the small skill, effect, tactic and random tables of an automatic fight (written by
// the battle table writer), three-against-three line-ups from the unit writer and the monster
// groups of scripted battles and stage waves.
#pragma once

#include "game/data/records/MonsterUnitRows.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"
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

    // Monsters 601 (own) and 602, 603 (enemies): the same rows at scale 2762, so every value is
    // 0.01 x base x growth: HP 1000, attack 200, speed 60 (603 speed 50). Monster 604 has monster
    // rows but no model definition. Groups 70 (own: 601 in slots 1 and 4), 71 (602 in slots 0
    // and 2, 603 in 7), 72 (602 in slot 4) and 73 (604 in slot 3, 0 elsewhere).
    static void StoreMonsterGroups()
    {
        DataMgr* data = DataMgr::get_Instance();
        const uint16_t keys[] = {601, 602, 603, 604};
        MonsterRow rows[4];
        // GCC 12 warns about the members these designated initializers leave out, which are
        // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
        for (MonsterRow& row : rows)
            row = MonsterRow{.templateId = 40, .growthTemplateId = 61, .levelWord = 60u << 16 | 12,
                             .formValue = 10u << 16};
#pragma GCC diagnostic pop
        rows[2].growthTemplateId = 62;
        data->SetMonsterRows(keys, rows, 4);
        const uint16_t levels[] = {12};
        MonsterLevelRow level{};
        level.scale = 2762;
        data->SetMonsterLevelRows(levels, &level, 1);
        const uint16_t templateIds[] = {60, 61, 62};
        StatTemplateRow templates[3] = {};
        for (StatTemplateRow& t : templates)
        {
            t.values[0] = 100; // attribute 6: attack
            t.values[3] = 100; // maximum HP
            t.values[4] = 10;  // attribute 10
            t.values[5] = 100; // attribute 11: speed
        }
        templates[1].values[0] = 200;
        templates[1].values[3] = 1000;
        templates[1].values[5] = 60;
        templates[2] = templates[1];
        templates[2].values[5] = 50;
        data->SetStatTemplates(templateIds, templates, 3);
        const uint16_t modelKeys[] = {601, 602, 603};
        const ModelDefRow models[] = {{7001, 2, 0}, {7002, 0, 0}, {7003, 1, 0}};
        data->SetModelDefs(modelKeys, models, 3);

        const uint16_t groupIds[] = {70, 71, 72, 73};
        MonsterGroupRow groups[4] = {};
        groups[0].members[1].monsterId = 601;
        groups[0].members[4].monsterId = 601;
        // GCC 12 warns about the members these designated initializers leave out, which are
        // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
        groups[1] = MonsterGroupRow{.tacticGroupId = 1, .titleTextId = 21010, .subtitleTextId = 21011};
        groups[1].members[0].monsterId = 602;
        groups[1].members[2] = {.monsterId = 602, .overrides = {0, 0, 2500, 0, 75}, .deathValue = 9};
        groups[1].members[7].monsterId = 603;
        groups[2] = MonsterGroupRow{.tacticGroupId = 1, .titleTextId = 21020};
#pragma GCC diagnostic pop
        groups[2].members[4].monsterId = 602;
        groups[3].members[3].monsterId = 604;
        data->SetMonsterGroups(groupIds, groups, 4);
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
