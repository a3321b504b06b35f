// A battle an event script starts from monster groups: the groups' formations and waves, and the
// whole battle played locally to its end.
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include "game/script/PendingBattle.h"

namespace
{
class BattleScriptedSetupTest : public BattleFlowTest
{
protected:
    // Group 74: group 70 with attack 5000 and HP 90000, so the own side wins both waves.
    static void StoreStrongOwnGroup()
    {
        DataMgr* data = DataMgr::get_Instance();
        const uint16_t ids[] = {70, 71, 72, 73, 74};
        MonsterGroupRow groups[5];
        for (int32_t i = 0; i < 4; ++i)
            groups[i] = data->GetMonsterGroup(ids[i]);
        groups[4] = groups[0];
        for (int32_t slot : {1, 4})
        {
            groups[4].members[slot].overrides[0] = 5000;
            groups[4].members[slot].overrides[2] = 90000;
        }
        data->SetMonsterGroups(ids, groups, 5);
    }

    static System::ArrayOf<int32_t>* Ids(std::initializer_list<int32_t> ids)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(ids.size()));
        int32_t i = 0;
        for (int32_t id : ids)
            array->Data()[i++] = id;
        return array;
    }
};

TEST_F(BattleScriptedSetupTest, EachGroupIsAFormationAndAnEnemyWave)
{
    StoreFightTables();
    StoreMonsterGroups();
    mgr->ResetBattle();
    mgr->SetupScripted(1, Ids({71, 99, 73}));

    // Three waves in group order; the missing group 99 is the zero row.
    ASSERT_EQ(mgr->GetRoundEntries()->GetCount(), 3);
    EXPECT_EQ(mgr->GetRoundEntry(1), (BattleRoundEntry{1, 21010, 21011}));
    EXPECT_EQ(mgr->GetRoundEntry(2), BattleRoundEntry{});

    // The first wave's cells: built monsters where the group has them, overrides applied.
    mgr->RebuildSide(1);
    struct Cell
    {
        int32_t slot;
        uint16_t unitId;
        uint32_t maxHp;
        uint16_t speed;
        int32_t deathValue;
    };
    const Cell cells[] = {
        {0, 7002, 1000, 60, 0}, {1, 0, 0, 0, 0}, {2, 7002, 2500, 75, 9}, {4, 0, 0, 0, 0}, {7, 7003, 1000, 50, 0}};
    for (const Cell& c : cells)
    {
        const BattleManData* unit = mgr->GetFormationSlot(1, c.slot);
        EXPECT_EQ(unit->GetUnitId(), c.unitId) << c.slot;
        if (c.unitId == 0)
            continue;
        EXPECT_EQ(unit->GetMaxHp(), c.maxHp) << c.slot;
        EXPECT_EQ(unit->GetRecord().core.attrs.attr6, c.speed) << c.slot;
        EXPECT_EQ(unit->GetRecord().core.attrs.attr1, 200) << c.slot;
        EXPECT_EQ(unit->GetRecord().valueB, c.deathValue) << c.slot;
        EXPECT_EQ(unit->GetRecord().word2, c.unitId == 7003 ? 1 : 0) << c.slot;
        EXPECT_FALSE(unit->IsOwn());
    }
    // Group 99: nine empty units; group 73: its only monster has no model definition.
    for (int32_t wave = 0; wave < 2; ++wave)
    {
        mgr->RebuildSide(1);
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
            EXPECT_EQ(mgr->GetFormationSlot(1, slot)->GetUnitId(), 0) << wave << ":" << slot;
    }

    // The own side adds no wave; its units are own.
    mgr->SetupScripted(0, Ids({70}));
    EXPECT_EQ(mgr->GetRoundEntries()->GetCount(), 3);
    mgr->RebuildSide(0);
    EXPECT_TRUE(mgr->GetFormationSlot(0, 4)->IsOwn());
    EXPECT_EQ(mgr->GetFormationSlot(0, 4)->GetUnitId(), 7001);
}

TEST_F(BattleScriptedSetupTest, AScriptedBattlePlaysItsWavesToTheEndTheSameWayTwice)
{
    StoreFightTables();
    StoreMonsterGroups();
    StoreStrongOwnGroup();

    std::string lines[2];
    for (int32_t run = 0; run < 2; ++run)
    {
        const uint8_t kind[8] = {0, 0, 0, 0, 0, 1, 2, 0};
        mgr->StartScriptedBattle(kind, 0x0100, 4, 1, 74, Ids({71, 72}));
        mgr->FinishStartInPlace();
        EXPECT_TRUE(mgr->IsInBattle());
        EXPECT_TRUE(mgr->IsScripted());
        EXPECT_EQ(mgr->GetBattleKindByte(9), 1);
        // The unit in slot 4 leads at formation position 0.
        const BattleManData* leader = mgr->GetFormationSlot(0, 4);
        EXPECT_TRUE(leader->GetRecord().flag1);
        EXPECT_FALSE(mgr->GetFormationSlot(0, 1)->GetRecord().flag1);
        // The first wave reads its own entry (its tactic group and titles), not an empty one.
        EXPECT_EQ(mgr->GetRoundEntryCount(), 2);
        EXPECT_EQ(mgr->GetCurrentRoundEntry().titleTextId, 21010);
        const int32_t frames = RunToEnd();
        EXPECT_LT(frames, 20000);
        EXPECT_FALSE(mgr->IsBattleStarted());
        EXPECT_FALSE(mgr->IsInBattle());
        EXPECT_EQ(mgr->GetBattleResult(), 1);
        // Both waves were fought: the second wave's index was reached.
        EXPECT_EQ(mgr->GetRoundEntryIndex(), 2);
        lines[run] = System::String::ToUtf8(mgr->GetLastResultLine());
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[0].rfind("Battle: stage 0 result 1 rounds ", 0), 0u) << lines[0];
}

TEST_F(BattleScriptedSetupTest, AScriptedBattleAfterAServerPacedOneIsPlayedLocally)
{
    StoreFightTables();
    StoreMonsterGroups();
    StoreStrongOwnGroup();
    // What a server-paced start reply of battle mode 10 left behind.
    mgr->SetServerPaced(true);
    mgr->SetBattleMode(10);
    const uint8_t kind[8] = {0, 0, 0, 0, 0, 1, 2, 0};
    mgr->StartScriptedBattle(kind, 0x0100, 4, 1, 74, Ids({71, 72}));
    mgr->FinishStartInPlace();
    EXPECT_FALSE(mgr->IsServerPaced());
    EXPECT_EQ(mgr->GetBattleMode(), 0);
    // Its rounds do not wait for the server: the battle ends within the frame limit.
    EXPECT_LT(RunToEnd(), 20000);
    EXPECT_FALSE(mgr->IsBattleStarted());
    EXPECT_EQ(mgr->GetBattleResult(), 1);
    EXPECT_EQ(mgr->GetRoundEntryIndex(), 2);
}

TEST_F(BattleScriptedSetupTest, AScriptsPendingBattleIsPlayedAsAScriptedBattle)
{
    StoreFightTables();
    StoreMonsterGroups();
    StoreStrongOwnGroup();
    // Kind bytes 0-7 from the 64-bit key (byte 6 = 2: auto), bytes 8-9 from the 16-bit key; the
    // leader in slot 4, the second unit in slot 1, own group 74, enemy groups 71 and 72.
    PendingBattle pending;
    pending.Set(0x0002000000000000ULL, 0x0100, 4, 1, 74, Ids({71, 72}));
    ASSERT_TRUE(pending.Launch());
    mgr->FinishStartInPlace();
    EXPECT_EQ(mgr->GetStartCount(), 1);
    EXPECT_TRUE(mgr->IsScripted());
    EXPECT_TRUE(mgr->IsInBattle());
    EXPECT_EQ(mgr->GetBattleKindByte(6), 2);
    EXPECT_EQ(mgr->GetBattleKindByte(9), 1);
    EXPECT_TRUE(mgr->GetFormationSlot(0, 4)->GetRecord().flag1);
    EXPECT_EQ(mgr->GetFormationSlot(1, 2)->GetMaxHp(), 2500u);
    EXPECT_LT(RunToEnd(), 20000);
    EXPECT_EQ(mgr->GetBattleResult(), 1);
    EXPECT_FALSE(mgr->IsInBattle());
}
} // namespace
