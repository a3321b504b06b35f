// The battle record store: its lists cleared at a wave's end with the seed text kept, and one
// text per resolved action in the order of its values.
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/FightInfo.h"
#include "engine/core/Objects/SceneManager.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
using BattleRecordStoreTest = BattleStoreTest;

TEST_F(BattleRecordStoreTest, TheStoreSurvivesSceneLoads)
{
    // The scene manager lists the objects kept across scene loads by instance ID, so the store is
    // looked up by the ID of its game object and not by pointer.
    const DynamicArray<int32_t>& kept = GetSceneManager().GetDontDestroyOnLoadIDs();
    const int32_t id = store->get_CachedGameObject()->GetInstanceID();
    EXPECT_NE(std::find(kept.begin(), kept.end(), id), kept.end());
}

TEST_F(BattleRecordStoreTest, ClearAllKeepsTheSeedText)
{
    // The seed text and the lists are filled first; on a new store the zero counts after ClearAll
    // would prove nothing.
    store->SetSeedText(System::String::NewUtf8("seed 1 2 3"));
    store->AddTextLine(System::String::NewUtf8("line"));
    store->AddUnitRecord(UnitRecord(0, 1, 5, 10, 10));
    store->AddUnitRecordB(UnitRecord(1, 2, 6, 10, 10));
    sFightInfo info;
    info.Reset();
    store->FormatAction(info);
    EXPECT_EQ(store->GetUnitRecordsA()->GetCount(), 1);
    // word1 holds the third argument of UnitRecord, here 5.
    EXPECT_EQ((*store->GetUnitRecordsA())[0].record.word1, 5);
    store->ClearAll();
    EXPECT_EQ(store->GetTextLinesA()->GetCount(), 0);
    EXPECT_EQ(store->GetTextLinesB()->GetCount(), 0);
    EXPECT_EQ(store->GetUnitRecordsA()->GetCount(), 0);
    EXPECT_EQ(store->GetUnitRecordsB()->GetCount(), 0);
    EXPECT_EQ(System::String::ToUtf8(store->GetSeedText()), "seed 1 2 3");
}

TEST_F(BattleRecordStoreTest, OneTextPerActionInValueOrder)
{
    sFightInfo info;
    // Reset has to come first: it gives the main action the target list that is added to below,
    // and it sets the side and slot values that mark the other two actions as unused.
    info.Reset();
    FightAction& main = info.actions[0];
    main.actorSide = 0;
    main.actorSlot = 4;
    main.actorHp = 900;
    main.actorEnergy = 1100;
    main.tacticId = 3;
    main.skill.id = 10;
    main.randomState[0] = 1;
    main.randomState[1] = 7;
    main.randomState[2] = 2;
    FightTargetResult target{};
    target.side = 1;
    target.slot = 0;
    target.hp = 392;
    // Only the low 16 bits reach the text, so 65536 + 608 is printed as 608.
    target.damage = 65536 + 608;
    main.targets->Add(target);
    store->FormatAction(info);
    // Empty lists still give one text with all three actions.
    info.Reset();
    // Each call appends its own text, so this one becomes entry 1 and the first stays at entry 0.
    store->FormatAction(info);
    ASSERT_EQ(store->GetTextLinesB()->GetCount(), 2);
    // Sides and slots are printed one higher than stored: actor 0/4 reads 1/5, and the 255 of an
    // unused action reads 256. The seed is printed as position, table index, step, so the stored
    // 1, 7, 2 reads 7,1,2.
    EXPECT_EQ(System::String::ToUtf8((*store->GetTextLinesB())[0]),
              "[actor 1/5 hp 900 energy 1100 tactic 3 skill 10 (target 2/1 hp 392 damage 608) seed 7,1,2]"
              "[actor 256/256 hp 0 energy 0 tactic 0 skill 0 seed 0,0,0]"
              "[actor 256/256 hp 0 energy 0 tactic 0 skill 0 seed 0,0,0]");
    EXPECT_EQ(System::String::ToUtf8((*store->GetTextLinesB())[1]),
              "[actor 256/256 hp 0 energy 0 tactic 0 skill 0 seed 0,0,0]"
              "[actor 256/256 hp 0 energy 0 tactic 0 skill 0 seed 0,0,0]"
              "[actor 256/256 hp 0 energy 0 tactic 0 skill 0 seed 0,0,0]");
}
} // namespace
