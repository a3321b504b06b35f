// Action resolution into the fight record: one attack worked out by hand with the draws it takes,
// a unit that cannot act, sealed and unsealed orders, the follow-up of an ally, a guarded attack
// and a counter, over skill, effect and random tables written by the table writer and unit
// records written by the battle unit writer.
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"
#include "tools/battle/BattleUnitWriter.h"

#include <iostream>
#include <sstream>

namespace
{
using WriterSlot = BattleUnitWriter::Slot;

class BattleResolveTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // 10 basic attack; 20 a further skill costing 500; 30 a follow-up (category 7); 40 a
        // guard (6); 50 a counter (8); 60 a guarded, counterable attack with combo kind 20.
        BattleTableWriter::StoreSkills({{.id = 10, .effectId = 5},
                           {.id = 20, .effectId = 5, .cost = 500},
                           {.id = 30, .category = 7, .effectId = 5},
                           {.id = 40, .category = 6, .effectId = 6},
                           {.id = 50, .category = 8, .effectId = 5},
                           {.id = 60, .effectId = 5, .comboKind = 20, .flags = 0b11},
                           {.id = 70, .areaShape = 3, .effectId = 5},
                           {.id = 90, .effectId = 5, .flags = 0b10, .accuracy = 0},
                           {.id = 91, .category = 10, .effectId = 5}});
        // 70 an attack on the whole row of its target; 90 a counterable attack of accuracy 0 (hit
        // chance 20); 91 an answer to a missed attack (10).
        // 5: damage p1 12000, p2 500 a level; 6: heal nothing (a plain effect line).
        BattleTableWriter::StoreEffectLists({{5, {{1, 12000, 500, 0, 0, 0}}}, {6, {{5, 0, 0, 0, 0, 0}}}});
    }

    BattleManData* Put(const BattleUnitWriter& writer)
    {
        BattleManData* unit = Place(writer.Record());
        mgr->CountLiving(unit->GetSide());
        mgr->SumLivingMaxHp(unit->GetSide());
        return unit;
    }

    // Pages of one repeated digit, every draw reading it, from the start of page 1.
    static void EveryDraw(uint8_t digit)
    {
        StoreRandomPages({std::vector<uint8_t>(100, digit)});
        PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    }

    // The draws the generator gave between two states, replayed on a copy: "37 52".
    static std::string DrawsBetween(BattleSeedState from, const BattleSeedState& to)
    {
        std::ostringstream out;
        for (int32_t n = 0; n < 200 && !(from.tableIndex == to.tableIndex && from.position == to.position); ++n)
        {
            uint8_t index = from.tableIndex == 0 ? 1 : from.tableIndex;
            out << (n == 0 ? "" : " ") << int{BattleRandom::Draw(index, from.position, from.step == 0 ? 1 : from.step)};
            from.tableIndex = index;
        }
        return out.str();
    }

    // Every draw 10, side 1's tactic 9, and a unit of side 0 slot 0 with the guardable and
    // counterable attack 60 as its basic attack.
    BattleManData* GuardableAttacker(uint32_t hp)
    {
        EveryDraw(10);
        mgr->SetTactic(true, TacticWith(9, {1}));
        return Put(BattleUnitWriter(0, 0, 1).Hp(hp).Attribute(6, 300).Skill(WriterSlot::Basic, 60));
    }

    BattleTacticRow tactic = TacticWith(7, {1});
};

TEST_F(BattleResolveTest, OneAttackWorkedOutByHand)
{
    StoreRandomPages({{37, 53, 99, 12, 59, 80, 5, 41}, {7, 8, 9, 70}});
    PlayerDataMgr::get_Instance()->SetBattleSeed({0, 0, 0});
    BattleManData* attacker = Put(BattleUnitWriter(0, 1, 1)
                                      .Hp(1000)
                                      .Attribute(6, 500)
                                      .Attribute(21, 300)
                                      .Attribute(26, 1000)
                                      .Skill(WriterSlot::Basic, 10, 3));
    BattleManData* defender = Put(BattleUnitWriter(1, 4, 2).Hp(1000).Attribute(10, 200).Attribute(23, 100).Attribute(26, 1000));

    const sFightInfo info = BattleRules::ResolveAction(tactic, attacker, nullptr, BattleEffectEntry{});

    // Draws: the hit roll takes 37 (against 100), the critical roll 52 (53 scaled, against 66).
    const BattleSeedState& seed = PlayerDataMgr::get_Instance()->GetBattleSeed();
    const std::string draws = DrawsBetween({1, 0, 1}, seed);
    std::cout << "draws consumed: " << draws << "\n";
    EXPECT_EQ(draws, "37 53");
    const FightAction& main = info.actions[0];
    EXPECT_EQ(main.actorSide, 0);
    EXPECT_EQ(main.actorSlot, 1);
    EXPECT_EQ(main.tacticId, 7u);
    EXPECT_EQ(main.skill.id, 10);
    ASSERT_EQ(main.targets->GetCount(), 1);
    const FightTargetResult& hit = (*main.targets)[0];
    EXPECT_EQ(hit.side, 1);
    EXPECT_EQ(hit.slot, 4);
    EXPECT_EQ(hit.outcome, 2);
    // 468 x 1.3 = 608, x 1.2 for the critical = 729.
    EXPECT_EQ(hit.hitCode, EffectContext::kHitCritical);
    EXPECT_EQ(hit.damage, 729u);
    EXPECT_EQ(hit.hp, 271u);
    EXPECT_EQ(defender->GetHp(), 271u);
    ASSERT_EQ(hit.lines->GetCount(), 1);
    EXPECT_EQ((*hit.lines)[0].code, 1);
    // The defender gains 0.3 x 1000 when targeted, the attacker 1000 for its action.
    EXPECT_EQ(hit.energy, 300u);
    EXPECT_EQ(main.actorEnergy, 1000u);
    EXPECT_EQ(main.actorHp, 1000u);
    EXPECT_EQ(main.randomState[0], 1);
    EXPECT_EQ(main.randomState[1], 2);
    EXPECT_EQ(main.randomState[2], 1);
    EXPECT_EQ(mgr->GetLivingHp(1), 271u);
    EXPECT_FALSE(info.actions[1].IsPresent());
    EXPECT_FALSE(info.actions[2].IsPresent());
}

TEST_F(BattleResolveTest, AUnitThatCannotActKeepsOnlyItsOwnValues)
{
    EveryDraw(10);
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(500, 400).Energy(900).Skill(WriterSlot::Basic, 10));
    Put(BattleUnitWriter(1, 0, 2).Hp(500));
    actor->SetStatusCount(4, 1);
    const sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& main = info.actions[0];
    EXPECT_EQ(main.actorSide, 0);
    EXPECT_EQ(main.actorSlot, 0);
    EXPECT_EQ(main.actorHp, 400u);
    EXPECT_EQ(main.actorEnergy, 900u);
    EXPECT_EQ(main.tacticId, 7u);
    EXPECT_EQ(main.skill.id, 0);
    EXPECT_EQ(main.targets->GetCount(), 0);
    EXPECT_EQ(main.randomState[1], 0);
    // No draw was taken.
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetBattleSeed().position, 0);

    // Status 5 holds the unit back when the draw (10) is below its count.
    actor->SetStatusCount(4, 0);
    actor->SetStatusCount(5, 11);
    EXPECT_EQ(BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{}).actions[0].targets->GetCount(), 0);
    actor->SetStatusCount(5, 10);
    EXPECT_EQ(BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{}).actions[0].targets->GetCount(), 1);
}

TEST_F(BattleResolveTest, OrdersUnlessSealed)
{
    EveryDraw(10);
    BattleManData* actor =
        Put(BattleUnitWriter(0, 0, 1).Hp(500).Energy(200).Skill(WriterSlot::Basic, 10).FurtherSkill(0, 20));
    BattleManData* enemy = Put(BattleUnitWriter(1, 2, 2).Hp(500));
    const BattleEffectEntry order = actor->Slots().effects->Data()[0];

    // An order for skill 20: its cost (500) above the energy (200) leaves 0; the target comes
    // from the skill's own search when the order names none.
    sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, order);
    EXPECT_EQ(info.actions[0].skill.id, 20);
    EXPECT_EQ(actor->GetEnergy(), 0);
    ASSERT_EQ(info.actions[0].targets->GetCount(), 1);
    EXPECT_EQ((*info.actions[0].targets)[0].slot, enemy->GetSlot());

    // Sealed (status 7): the automatic choice takes the basic attack instead.
    actor->SetStatusCount(7, 1);
    info = BattleRules::ResolveAction(tactic, actor, nullptr, order);
    EXPECT_EQ(info.actions[0].skill.id, 10);
}

TEST_F(BattleResolveTest, TauntAndConfusionChooseTheTarget)
{
    EveryDraw(60);
    BattleManData* actor =
        Put(BattleUnitWriter(0, 0, 1).Hp(1000).Attribute(6, 300).Skill(WriterSlot::Basic, 70).FurtherSkill(0, 20));
    BattleManData* ally = Put(BattleUnitWriter(0, 1, 2).Hp(1000));
    Put(BattleUnitWriter(1, 0, 3).Hp(1000, 100));
    BattleManData* taunter = Put(BattleUnitWriter(1, 2, 4).Hp(1000));

    // Taunted by side 1 slot 2 (count 13): the basic attack on the taunter, whatever the order.
    actor->SetStatusCount(6, 13);
    sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, actor->Slots().effects->Data()[0]);
    EXPECT_EQ(info.actions[0].skill.id, 70);
    ASSERT_GE(info.actions[0].targets->GetCount(), 1);
    EXPECT_EQ((*info.actions[0].targets)[0].slot, taunter->GetSlot());
    actor->SetStatusCount(6, 0);

    // Confused (status 12): the draw of 60 picks the own side; the row attack on the ally leaves
    // the actor out of its own area.
    actor->SetStatusCount(12, 1);
    info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    ASSERT_EQ(info.actions[0].targets->GetCount(), 1);
    EXPECT_EQ((*info.actions[0].targets)[0].side, 0);
    EXPECT_EQ((*info.actions[0].targets)[0].slot, ally->GetSlot());
    EXPECT_EQ(actor->GetHp(), 1000u);
    EXPECT_LT(ally->GetHp(), 1000u);
}

TEST_F(BattleResolveTest, AllyFollowsUpWhenItsChanceHolds)
{
    EveryDraw(10);
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(500).Attribute(6, 300).Skill(WriterSlot::Basic, 60));
    BattleManData* ally =
        Put(BattleUnitWriter(0, 1, 2).Hp(500).Attribute(6, 300).Attribute(26, 100).FurtherSkill(0, 30, 1, 2));
    ally->SetFollowUpBase(-15);
    Put(BattleUnitWriter(1, 0, 3).Hp(5000));
    mgr->GetActedUnits()->Add(ally);

    // Chance clamp(-15 + 20 + 0, 5, 100) = 5: the draw of 10 fails it.
    sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    EXPECT_FALSE(info.actions[1].IsPresent());

    // Chance 15 passes: the ally's follow-up on the same target, its cooldown started.
    ally->SetFollowUpBase(-5);
    info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& follow = info.actions[1];
    ASSERT_TRUE(follow.IsPresent());
    EXPECT_EQ(follow.skill.id, 30);
    EXPECT_EQ(follow.actorSlot, 1);
    EXPECT_EQ(follow.tacticId, 7u);
    ASSERT_EQ(follow.targets->GetCount(), 1);
    EXPECT_EQ((*follow.targets)[0].side, 1);
    EXPECT_EQ(ally->Slots().effects->Data()[0].byteB, 2);
    // Strong energy gain for the partner: floor(1.1 x 100).
    EXPECT_EQ(ally->GetEnergy(), 110);
}

TEST_F(BattleResolveTest, GuardedAttackListsTheProtectedUnitFirst)
{
    BattleManData* actor = GuardableAttacker(500);
    BattleManData* target = Put(BattleUnitWriter(1, 0, 2).Hp(5000));
    BattleManData* guard =
        Put(BattleUnitWriter(1, 2, 3).Hp(5000).Attribute(15, 50).Owns(true, false, false).FurtherSkill(0, 40));
    mgr->GetUnitsToAct()->Add(guard);

    const sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& main = info.actions[0];
    ASSERT_EQ(main.targets->GetCount(), 2);
    EXPECT_EQ((*main.targets)[0].outcome, 3);
    EXPECT_EQ((*main.targets)[0].slot, 0);
    EXPECT_EQ((*main.targets)[0].hp, 5000u);
    EXPECT_EQ((*main.targets)[1].outcome, 4);
    EXPECT_EQ((*main.targets)[1].slot, 2);
    EXPECT_EQ(target->GetHp(), 5000u);
    EXPECT_LT(guard->GetHp(), 5000u);
    // The guard's own skill replies, with the target side's tactic.
    const FightAction& reply = info.actions[2];
    ASSERT_TRUE(reply.IsPresent());
    EXPECT_EQ(reply.skill.id, 40);
    EXPECT_EQ(reply.actorSlot, 2);
    EXPECT_EQ(reply.tacticId, 9u);
}

TEST_F(BattleResolveTest, CounterRepliesWhenTheChanceHolds)
{
    BattleManData* actor = GuardableAttacker(5000);
    BattleManData* target =
        Put(BattleUnitWriter(1, 0, 2).Hp(5000).Attribute(6, 300).Attribute(14, 95).Owns(false, false, true).FurtherSkill(0, 50, 1, 3));
    // Counter chance 10 + 95, at most 100.
    const sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& reply = info.actions[2];
    ASSERT_TRUE(reply.IsPresent());
    EXPECT_EQ(reply.skill.id, 50);
    EXPECT_EQ(reply.actorSide, 1);
    EXPECT_EQ(reply.tacticId, 9u);
    ASSERT_EQ(reply.targets->GetCount(), 1);
    EXPECT_EQ((*reply.targets)[0].side, 0);
    EXPECT_LT(actor->GetHp(), 5000u);
    EXPECT_EQ(target->Slots().effects->Data()[0].byteB, 3);
}

TEST_F(BattleResolveTest, ReflectionAndTheActorsTurnEndDamage)
{
    EveryDraw(60);
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(5000).Attribute(6, 500).Skill(WriterSlot::Basic, 10, 3));
    BattleManData* target = Put(BattleUnitWriter(1, 0, 2).Hp(5000).Attribute(10, 200));
    target->SetStatusCount(3, 5000);
    actor->SetStatusCount(2, 30);
    const sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& main = info.actions[0];
    ASSERT_EQ(main.targets->GetCount(), 1);
    EXPECT_EQ((*main.targets)[0].damage, 608u);
    // Half of 608 comes back to the actor as its line of the target, then 30 at its turn's end.
    ASSERT_EQ(main.actorLines->GetCount(), 1);
    System::Collections::Generic::List<EffectLine>* lines = (*main.actorLines)[0];
    ASSERT_EQ(lines->GetCount(), 2);
    EXPECT_EQ((*lines)[1], (EffectLine{1, 1, 304, nullptr}));
    ASSERT_EQ(main.endOfTurnLines->GetCount(), 1);
    EXPECT_EQ((*main.endOfTurnLines)[0].value, 30);
    EXPECT_EQ(actor->GetHp(), 5000u - 304 - 30);
    EXPECT_EQ(main.actorHp, actor->GetHp());
}

TEST_F(BattleResolveTest, AMissIsAnsweredByTheTarget)
{
    // Hit chance 20 against the draw of 60: a miss, which the target answers with skill 91.
    EveryDraw(60);
    mgr->SetTactic(true, TacticWith(9, {1}));
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(5000).Skill(WriterSlot::Basic, 90));
    BattleManData* target = Put(BattleUnitWriter(1, 0, 2).Hp(5000).Attribute(6, 300).Owns(false, true, false).FurtherSkill(0, 91));
    const sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    ASSERT_EQ(info.actions[0].targets->GetCount(), 1);
    EXPECT_EQ((*info.actions[0].targets)[0].outcome, 1);
    EXPECT_EQ(target->GetHp(), 5000u);
    const FightAction& reply = info.actions[2];
    ASSERT_TRUE(reply.IsPresent());
    EXPECT_EQ(reply.skill.id, 91);
    EXPECT_EQ(reply.tacticId, 9u);
    EXPECT_LT(actor->GetHp(), 5000u);
}

TEST_F(BattleResolveTest, DrawPastATableEndsTheBattle)
{
    // A position two pages on (from table bytes of 100 or more) lies past the last page.
    StoreRandomPages({std::vector<uint8_t>(100, 10)});
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 210, 1});
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(500).Skill(WriterSlot::Basic, 10));
    Put(BattleUnitWriter(1, 0, 2).Hp(500));
    BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    EXPECT_TRUE(BattleRandom::HasTableError());
    EXPECT_EQ(mgr->GetBattleResult(), 3);
}
} // namespace

// A resolved record kept past the next action (as the turn controller keeps its results for the
// presentation) keeps its own lists: the next resolution makes new ones, and a collection in
// between frees nothing the kept record reaches.
TEST_F(BattleResolveTest, AKeptRecordKeepsItsListsAfterTheNextAction)
{
    EveryDraw(60);
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(5000).Attribute(6, 500).Skill(WriterSlot::Basic, 10, 3));
    BattleManData* target = Put(BattleUnitWriter(1, 0, 2).Hp(5000).Attribute(10, 200));
    auto* kept = Runtime::New<FightInfoBox>();
    kept->info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& first = kept->info.actions[0];
    ASSERT_EQ(first.targets->GetCount(), 1);
    const FightTargetResult hit = (*first.targets)[0];
    ASSERT_NE(hit.lines, nullptr);
    const EffectLine hitLine = (*hit.lines)[0];

    target->SetHp(5000);
    const sFightInfo next = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    Runtime::GarbageCollector::Collect();
    const sFightInfo after = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});

    EXPECT_NE(next.actions[0].targets, first.targets);
    EXPECT_NE(after.actions[0].targets, first.targets);
    EXPECT_NE((*next.actions[0].targets)[0].lines, hit.lines);
    ASSERT_EQ(first.targets->GetCount(), 1);
    EXPECT_EQ((*first.targets)[0], hit);
    ASSERT_EQ(hit.lines->GetCount(), 1);
    EXPECT_EQ((*hit.lines)[0], hitLine);
    ASSERT_EQ(first.actorLines->GetCount(), 1);
    EXPECT_EQ((*first.actorLines)[0]->GetCount(), 1);
}

// What each reader finds in an action that adds nothing to a list: the main action's target and
// actor-line lists exist; the other lists are made only on their first entry, so the absent
// follow-up and reply, a missed target and an action without turn-end lines have none (every
// reader takes a missing list for an empty one; the golden fight's log pins what they read).
TEST_F(BattleResolveTest, ListsThatStayEmptyAreNotMade)
{
    EveryDraw(99);
    BattleManData* actor = Put(BattleUnitWriter(0, 0, 1).Hp(5000).Skill(WriterSlot::Basic, 90, 3));
    Put(BattleUnitWriter(1, 0, 2).Hp(5000));
    const sFightInfo info = BattleRules::ResolveAction(tactic, actor, nullptr, BattleEffectEntry{});
    const FightAction& main = info.actions[0];
    ASSERT_NE(main.targets, nullptr);
    ASSERT_EQ(main.targets->GetCount(), 1);
    EXPECT_EQ((*main.targets)[0].outcome, 1);
    EXPECT_EQ((*main.targets)[0].lines, nullptr);
    ASSERT_NE(main.actorLines, nullptr);
    EXPECT_EQ(main.actorLines->GetCount(), 1);
    EXPECT_EQ(main.endOfTurnLines, nullptr);
    for (int32_t i = 1; i < 3; ++i)
    {
        EXPECT_FALSE(info.actions[i].IsPresent());
        EXPECT_EQ(info.actions[i].targets, nullptr);
        EXPECT_EQ(info.actions[i].actorLines, nullptr);
        EXPECT_EQ(info.actions[i].endOfTurnLines, nullptr);
    }
}
