// The automatic skill choice over skill rows written by the table writer: the ultimate only at
// full energy, further slots by the tactic's conditions and never on cooldown, then the basic
// attack, then the fallback.
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
struct SkillSpec
{
    uint16_t id;
    uint8_t category;
    uint8_t targetType;
    uint8_t conditionMask;
    uint16_t cost;
    uint8_t cooldown;
};

void StoreSkills(const std::vector<SkillSpec>& skills)
{
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>(
        "DataTable09", static_cast<int32_t>(skills.size()), [&](int32_t row, std::vector<TableFieldValue>& values) {
            const SkillSpec& s = skills[row];
            values[0].number = s.id;
            values[6].number = 0; // skill type
            values[7].number = 0; // attack kind
            values[8].number = s.category;
            values[9].number = s.targetType;
            values[10].number = 1; // pick mode: lowest HP percent
            values[12].number = s.conditionMask;
            values[15].number = s.cost;
            values[16].number = s.cooldown;
        }));
}

BattleEffectEntry SkillSlot(uint16_t id, uint8_t cooldown, uint8_t cooldownLeft = 0)
{
    BattleEffectEntry slot{};
    slot.id = id;
    slot.wordB = 1; // learned
    slot.byteA = cooldown;
    slot.byteB = cooldownLeft;
    return slot;
}

BattleTacticRow Tactic(std::initializer_list<uint8_t> conditions)
{
    BattleTacticRow tactic;
    tactic.Init(0);
    int32_t i = 0;
    for (uint8_t c : conditions)
        tactic.flags->Data()[i++] = c;
    return tactic;
}

class BattleSkillChoiceTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        StoreSkills({{10, 1, 9, 0b01, 0, 0},
                     {20, 1, 9, 0b01, 10000, 3},
                     {30, 2, 9, 0b10, 500, 2},
                     {40, 1, 9, 0, 0, 0},
                     {50, 1, 9, 0b10, 0, 4}});
        unit = Place(UnitRecord(0, 0, 1, 100, 100));
        BattleEffectSet& slots = unit->Slots();
        slots.effectA = SkillSlot(10, 0);
        slots.effectB = SkillSlot(20, 3);
        slots.effectC = SkillSlot(40, 0);
        slots.effects->Data()[0] = SkillSlot(50, 4, 1); // cooling down
        slots.effects->Data()[1] = SkillSlot(30, 2);
        enemy = Place(UnitRecord(1, 4, 2, 100, 100));
    }

    BattleManData* unit = nullptr;
    BattleManData* enemy = nullptr;
};

TEST_F(BattleSkillChoiceTest, ChoicesInOrder)
{
    struct Case
    {
        const char* name;
        int32_t energy;
        std::initializer_list<uint8_t> conditions;
        bool bound;
        uint16_t skill;
        int32_t energyAfter;
    };
    const Case cases[] = {
        {"ultimate at full energy", 10000, {2, 1}, false, 20, 0},
        {"a further slot below full energy", 9999, {2, 1}, false, 30, 9499},
        {"basic attack without the energy", 100, {2, 1}, false, 10, 100},
        {"fallback when nothing serves", 100, {2}, false, 40, 100},
        {"status 7 skips the skills", 10000, {2, 1}, true, 10, 10000},
    };
    for (const Case& c : cases)
    {
        SetUp();
        unit->SetEnergy(c.energy);
        if (c.bound)
            unit->SetStatusCount(7, 1);
        BattleManData* target = nullptr;
        BattleEffectEntry slot{};
        BattleRules::ChooseAction(Tactic(c.conditions), unit, target, slot);
        EXPECT_EQ(slot.id, c.skill) << c.name;
        EXPECT_EQ(target, enemy) << c.name;
        EXPECT_EQ(unit->GetEnergy(), c.energyAfter) << c.name;
    }
    // The chosen slots start their cooldown; the cooling slot stays untouched.
    SetUp();
    unit->SetEnergy(9999);
    BattleManData* target = nullptr;
    BattleEffectEntry slot{};
    BattleRules::ChooseAction(Tactic({2}), unit, target, slot);
    EXPECT_EQ(unit->Slots().effects->Data()[1].byteB, 2);
    EXPECT_EQ(unit->Slots().effects->Data()[0].byteB, 1);
    EXPECT_EQ(BattleRules::SkillUsable(unit, unit->Slots().effects->Data()[1]), 2);
}

TEST_F(BattleSkillChoiceTest, NoLivingEnemyLeavesTheFallbackWithoutTarget)
{
    enemy->SetHp(0);
    unit->SetEnergy(10000);
    BattleManData* target = enemy;
    BattleEffectEntry slot{};
    BattleRules::ChooseAction(Tactic({2, 1}), unit, target, slot);
    EXPECT_EQ(slot.id, 40);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(unit->GetEnergy(), 10000);
    EXPECT_EQ(BattleRules::SkillUsable(unit, unit->Slots().effectB), 0);
    EXPECT_FALSE(BattleRules::IsSkillSealed(unit, 10));
    unit->SetStatusCount(7, 1);
    EXPECT_FALSE(BattleRules::IsSkillSealed(unit, 40));
    EXPECT_TRUE(BattleRules::IsSkillSealed(unit, 30));
    EXPECT_TRUE(BattleRules::HasCondition(0b100, 3));
    EXPECT_FALSE(BattleRules::HasCondition(0b100, 0));
}
} // namespace

namespace
{
TEST_F(BattleSkillChoiceTest, CommandedSkillsAndThePreview)
{
    // A commanded further slot starts its cooldown; a second order of it falls to nothing.
    unit->SetEnergy(500);
    EXPECT_EQ(BattleRules::ResolveOrderSlot(unit, 30).id, 30);
    EXPECT_EQ(unit->Slots().effects->Data()[1].byteB, 2);
    EXPECT_EQ(BattleRules::ResolveOrderSlot(unit, 30).id, 0);
    // The ultimate only at full energy; the basic attack always; an unknown id: empty.
    unit->SetEnergy(9999);
    EXPECT_EQ(BattleRules::ResolveOrderSlot(unit, 20).id, 0);
    unit->SetEnergy(10000);
    EXPECT_EQ(BattleRules::ResolveOrderSlot(unit, 20).id, 20);
    EXPECT_EQ(unit->Slots().effectB.byteB, 3);
    unit->SetStatusCount(4, 1); // cannot act
    EXPECT_EQ(BattleRules::ResolveOrderSlot(unit, 10).id, 10);
    EXPECT_EQ(BattleRules::ResolveOrderSlot(unit, 99).id, 0);

    // The preview changes nothing.
    SetUp();
    unit->SetEnergy(10000);
    EXPECT_EQ(BattleRules::PreviewSkill(Tactic({2, 1}), unit).id, 20);
    unit->SetEnergy(500);
    EXPECT_EQ(BattleRules::PreviewSkill(Tactic({2, 1}), unit).id, 30);
    EXPECT_EQ(BattleRules::PreviewSkill(Tactic({1}), unit).id, 10);
    EXPECT_EQ(BattleRules::PreviewSkill(Tactic({3}), unit).id, 40);
    EXPECT_EQ(unit->GetEnergy(), 500);
    EXPECT_EQ(unit->Slots().effects->Data()[1].byteB, 0);
}
} // namespace

namespace
{
TEST_F(BattleSkillChoiceTest, ConfusedUnitsDrawSkillAndTarget)
{
    // Ready skills: 30 (slot 1; 50 is cooling down), then the basic attack 10. Draws 50 of 2
    // picks 10 (category 1: own side without the unit itself).
    Place(UnitRecord(0, 3, 7, 100, 100));
    Place(UnitRecord(0, 6, 8, 100, 100));
    StoreRandomPages({{50, 60, 0, 0, 0}});
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    BattleManData* target = nullptr;
    BattleEffectEntry slot{};
    BattleRules::PickConfusedAction(13, unit, target, slot);
    EXPECT_EQ(slot.id, 10);
    ASSERT_NE(target, nullptr);
    // 60 of 2 is 1: the second of slots 3 and 6.
    EXPECT_EQ(target->GetSlot(), 6);

    // Status 12: the skill draw 0 picks 30; the side draw 0 maps to side 1 without the side
    // swap; the target draw of 1 takes the only enemy.
    unit->SetEnergy(600);
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 2, 1});
    BattleRules::PickConfusedAction(12, unit, target, slot);
    EXPECT_EQ(slot.id, 30);
    EXPECT_EQ(target, enemy);
    EXPECT_EQ(unit->GetEnergy(), 100);

    // Nobody to hit: nothing.
    enemy->SetHp(0);
    unit->SetStatusCount(7, 1);
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 2, 1});
    BattleRules::PickConfusedAction(12, unit, target, slot);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(slot.id, 0);
}
} // namespace

namespace
{
TEST_F(BattleSkillChoiceTest, OrdersOfTheCurrentRound)
{
    BattleManData* target = nullptr;
    BattleEffectEntry slot{};
    mgr->SetRoundNumber(2);
    EXPECT_FALSE(BattleRules::TakeOrder(unit, slot, target));
    RoundCommandList* round = Runtime::New<RoundCommandList>();
    round->round = 2;
    round->commands->Add(RoundCommand{0, 5, 1, 4, 10});   // another unit
    round->commands->Add(RoundCommand{0, 0, 1, 4, 10});   // this unit: basic attack on (1, 4)
    round->commands->Add(RoundCommand{0, 0, 1, 0, 40});   // a later one of the same unit
    mgr->GetRoundCommands()->Add(2, round);
    ASSERT_TRUE(BattleRules::TakeOrder(unit, slot, target));
    EXPECT_EQ(slot.id, 10);
    EXPECT_EQ(target, enemy);
    // An unknown skill is no order; a target cell outside the grid is no target.
    (*round->commands)[1] = RoundCommand{0, 0, 9, 9, 99};
    EXPECT_FALSE(BattleRules::TakeOrder(unit, slot, target));
    (*round->commands)[1] = RoundCommand{0, 0, 1, 12, 10};
    EXPECT_TRUE(BattleRules::TakeOrder(unit, slot, target));
    EXPECT_EQ(target, nullptr);
    mgr->SetRoundNumber(3);
    EXPECT_FALSE(BattleRules::TakeOrder(unit, slot, target));
}
} // namespace
