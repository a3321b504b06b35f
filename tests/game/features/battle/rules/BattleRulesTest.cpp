// The combat formulas and effect handlers, on values worked out by hand, with the draws they take
// from random pages written by the table writer.
#include "game/features/battle/rules/BattleRules.h"
#include "tests/game/features/battle/rules/BattleFixtures.h"

namespace
{
// Tests call the formulas and effect handlers directly on units placed in the manager's formation,
// without resolving a whole action. Each test sets up only the attributes, statuses and context
// values its formula reads. Where a roll matters, a page filled with one digit fixes its result
// whatever the seed position, so thresholds can be tested on both sides.
class BattleRulesTest : public BattleTest
{
protected:
    // A unit of (side, slot) with the given base attributes.
    BattleManData* Unit(uint8_t side, uint8_t slot, std::initializer_list<std::pair<int32_t, int32_t>> attributes,
                        uint32_t hp = 1000)
    {
        // Nine IDs per side keep the units apart: side 0 slot 0 gets 1, side 1 slot 0 gets 10. The
        // same hp is passed twice, as current and maximum, so a unit starts at full health.
        BattleManData* unit = Place(UnitRecord(side, slot, static_cast<uint16_t>(side * 9 + slot + 1), hp, hp));
        for (const auto& [id, value] : attributes)
            unit->AddBase(id, value);
        return unit;
    }

    // The meaning of p1 to p5 depends on the kind. In several handlers one parameter is a base and
    // the next is added once per levelStep.
    static SkillEffectEntry Effect(uint8_t kind, uint16_t p1, uint16_t p2 = 0, uint16_t p3 = 0, uint16_t p4 = 0,
                                   uint16_t p5 = 0)
    {
        return SkillEffectEntry{kind, p1, p2, p3, p4, p5};
    }

    // Pages of one repeated digit: every draw reads it.
    static void EveryDraw(uint8_t digit) { StoreRandomPages({std::vector<uint8_t>(100, digit)}); }
};

TEST_F(BattleRulesTest, AttackValuesFloorInTheirOrder)
{
    struct Case
    {
        const char* name;
        uint8_t kind;
        // An initializer_list does not own its pairs. They live as long as the cases array because
        // it is brace-initialized in place; a Case copied somewhere that outlives the array would
        // refer to dead storage.
        std::initializer_list<std::pair<int32_t, int32_t>> attacker, defender;
        bool ignoreDefence;
        uint32_t expected;
    };
    // Attributes 17 and 18 count in thousandths: 468 x (1 + 0.5) = 702, while 1 - 0.8 is raised to
    // 0.3 and gives 468 x 0.3 = 140. An amplifier of 1 + 9 is cut to 4, so 140 becomes 560. The
    // result is never below 1 in these cases, even with no attack at all.
    const Case cases[] = {
        {"kind 0", 0, {{6, 500}}, {{10, 200}}, false, 468},
        {"amplified", 0, {{6, 500}, {17, 500}}, {{10, 200}}, false, 702},
        {"reduced to the floor of 0.3", 0, {{6, 500}}, {{10, 200}, {18, 800}}, false, 140},
        {"kind 1", 1, {{7, 500}}, {{10, 200}}, false, 572},
        {"weaker attack", 0, {{6, 100}}, {{10, 200}}, false, 8},
        {"no attack left", 0, {{6, 100}}, {{10, 300}}, false, 1},
        {"ignoring defence", 1, {{7, 500}}, {{10, 400}}, true, 900},
        {"amplifier capped at 4", 0, {{6, 100}, {17, 9000}}, {{10, 0}}, false, 560},
        {"nothing at all", 0, {}, {}, false, 1},
    };
    for (const Case& c : cases)
    {
        BattleManData* a = Unit(0, 0, c.attacker);
        BattleManData* d = Unit(1, 0, c.defender);
        EXPECT_EQ(BattleRules::AttackValue(c.kind, a, d, c.ignoreDefence), c.expected) << c.name;
        // Both units are emptied because the next case places its own in the same two slots.
        a->ResetUnit();
        d->ResetUnit();
    }
}

TEST_F(BattleRulesTest, ChancesAndAmounts)
{
    BattleManData* a = Unit(0, 0, {{12, 0}, {8, 400}, {14, 95}, {15, 95}});
    BattleManData* d = Unit(1, 0, {{13, 50}, {8, 1000}});
    // 10 + 0 - 50 is below the minimum and gives 20; 255 - 50 is cut to 100. With the first
    // argument true the chance is 100 regardless of the attributes.
    EXPECT_EQ(BattleRules::HitPercent(false, 10, a, d), 20);
    EXPECT_EQ(BattleRules::HitPercent(false, 255, a, d), 100);
    EXPECT_EQ(BattleRules::HitPercent(true, 0, a, d), 100);
    EXPECT_EQ(BattleRules::HealAmount(5000, a, d), 250);
    // The value is taken as 16 bits.
    EXPECT_EQ(BattleRules::HealAmount(65536 + 5000, a, d), 250);
    EXPECT_EQ(BattleRules::CounterPercent(a), 100);
    // 10 + 95 is cut to 100, and -500 + 95 is raised to the minimum of 10.
    EXPECT_EQ(BattleRules::GuardChance(10, a), 100);
    EXPECT_EQ(BattleRules::GuardChance(-500, a), 10);
    EXPECT_DOUBLE_EQ(BattleRules::CritMultiplier(a), 1.2);
    EXPECT_DOUBLE_EQ(BattleRules::BlockMultiplier(a), 0.8);
    EXPECT_DOUBLE_EQ(BattleRules::CritMultiplier(a, false), 1.0);
    // The product is floored after each factor: 468 x 1.3 = 608.4 becomes 608, then 608 x 1.2 =
    // 729.6 becomes 729. A single floor at the end would give 730.
    EXPECT_EQ(BattleRules::Damage(13000, 0, 468, true, 1.2, 1.0), 729u);
    // With the flag false the second rate is used instead of the first; at 0 it still leaves the
    // minimum damage of 1.
    EXPECT_EQ(BattleRules::Damage(13000, 0, 468, false, 1.0, 1.0), 1u);
    // The three parts are summed before clamping to 5 through 100: 3 becomes 5, and 110 becomes
    // 100.
    EXPECT_EQ(BattleRules::ClampChance(1, 1, 1), 5);
    EXPECT_EQ(BattleRules::ClampChance(90, 20, 0), 100);

    // Chance(threshold, bound) is Next(bound) < threshold: a drawn 66 fails 66 and passes 67.
    EveryDraw(66);
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    EXPECT_FALSE(BattleRules::Chance(66, 100));
    EXPECT_TRUE(BattleRules::Chance(67, 100));
}

TEST_F(BattleRulesTest, LevelGapsLowerTheFactor)
{
    BattleUnitState attacker = UnitRecord(0, 0, 1, 10, 10);
    BattleUnitState defender = UnitRecord(1, 0, 2, 10, 10);
    // The factor compares the core.id values: a gap of 20 gives 0.6 and a gap of 80 gives 0. It
    // stays at 1 while the manager's flag is off or the defender's word4 is 0.
    attacker.core.id = 10;
    defender.core.id = 30;
    defender.word4 = 5;
    EXPECT_DOUBLE_EQ(BattleRules::LevelFactor(attacker, defender), 1.0);
    mgr->SetLevelGapFlag(true);
    EXPECT_DOUBLE_EQ(BattleRules::LevelFactor(attacker, defender), 0.6);
    defender.core.id = 90;
    EXPECT_DOUBLE_EQ(BattleRules::LevelFactor(attacker, defender), 0.0);
    defender.word4 = 0;
    EXPECT_DOUBLE_EQ(BattleRules::LevelFactor(attacker, defender), 1.0);
}

TEST_F(BattleRulesTest, DamageHandlerResults)
{
    struct Case
    {
        const char* name;
        int32_t status;
        int32_t count;
        bool isPrimary;
        double critFactor;
        uint8_t code;
        uint32_t damage;
        int32_t countAfter;
    };
    // The plain damage is 608. Status 8 stops it and keeps its count, and status 11 stops it for
    // one count. Status 10 is used up point by point: 700 - 608 leaves 92, while a count of 8 lets
    // 600 through and the hit is reported as a normal one.
    const Case cases[] = {
        {"plain", -1, 0, true, 1.0, 1, 608, 0},
        {"critical", -1, 0, true, 1.2, 1, 729, 0},
        {"secondary target without share", -1, 0, false, 1.0, 1, 1, 0},
        {"immune", 8, 1, true, 1.0, 16, 0, 1},
        {"barrier", 11, 2, true, 1.0, 18, 0, 1},
        {"shield absorbs", 10, 700, true, 1.0, 18, 0, 92},
        {"shield breaks", 10, 8, true, 1.0, 1, 600, 0},
    };
    for (const Case& c : cases)
    {
        mgr->GetFormationSlot(1, 0)->ResetUnit();
        BattleManData* caster = Unit(0, 0, {});
        BattleManData* target = Unit(1, 0, {}, 5000);
        // The side's living count and HP total are taken from the units in place, so both calls
        // must follow Unit; the GetLivingHp check below starts from this total of 5000.
        mgr->CountLiving(1);
        mgr->SumLivingMaxHp(1);
        if (c.status >= 0)
            target->SetStatusCount(c.status, c.count);
        EffectContext context;
        context.Reset();
        // Two steps raise the rate to 12000 + 2 x 500 = 13000, a factor of 1.3 on the attack
        // value. The 468 is set by hand, so no attack attributes are needed.
        context.levelStep = 2;
        context.attackValue = 468;
        context.critFactor = c.critFactor;
        context.situationFactor = 1.0;
        EffectLine casterLine, targetLine;
        EXPECT_TRUE(BattleRules::ApplyEffect(Effect(1, 12000, 500, 0, 7), caster, target, c.isPrimary, casterLine,
                                             targetLine, context))
            << c.name;
        EXPECT_EQ(targetLine.code, c.code) << c.name;
        EXPECT_EQ(context.hitCode, c.code) << c.name;
        EXPECT_EQ(context.damageTotal, c.damage) << c.name;
        // The 7 passed as p4 is added even when the hit is stopped, so it does not depend on
        // damage being dealt.
        EXPECT_EQ(context.paramSum, 7u) << c.name;
        EXPECT_EQ(target->GetHp(), 5000 - c.damage) << c.name;
        EXPECT_EQ(mgr->GetLivingHp(1), 5000 - c.damage) << c.name;
        if (c.status >= 0)
        {
            EXPECT_EQ(target->StatusCount(c.status), c.countAfter) << c.name;
        }
        EXPECT_EQ(casterLine.kind, 0) << c.name;
    }
}

TEST_F(BattleRulesTest, CriticalRollOverTheSeed)
{
    BattleManData* a = Unit(0, 0, {{21, 300}});
    BattleManData* d = Unit(1, 0, {{23, 100}});
    double factor = 0;
    uint8_t code = 0;
    // p = 66: a drawn 65 passes (factor 1.2), 66 fails.
    EveryDraw(65);
    // Factor and code are both written on each call, so the failed roll below puts the factor back
    // to 1.0 after the 1.2 set here.
    BattleRules::RollCritical(a, d, factor, code);
    EXPECT_EQ(code, EffectContext::kHitCritical);
    EXPECT_DOUBLE_EQ(factor, 1.2);
    EveryDraw(66);
    BattleRules::RollCritical(a, d, factor, code);
    EXPECT_EQ(code, EffectContext::kHitNormal);
    EXPECT_DOUBLE_EQ(factor, 1.0);
    // Against a higher attribute 23 the defender blocks: p = floor((1 - 100 / 300) x 100) = 66.
    BattleManData* weak = Unit(0, 1, {{21, 100}});
    // Whichever attribute is higher decides what the single roll means, so the same draw of 65
    // that gave a critical now gives a block.
    BattleManData* guard = Unit(1, 1, {{23, 300}});
    EveryDraw(65);
    BattleRules::RollCritical(weak, guard, factor, code);
    EXPECT_EQ(code, EffectContext::kHitBlocked);
    EXPECT_DOUBLE_EQ(factor, 0.8);
}

TEST_F(BattleRulesTest, HealEnergyRecoilStealAndExecute)
{
    EveryDraw(0); // every roll passes
    BattleManData* caster = Unit(0, 0, {{8, 400}}, 1000);
    BattleManData* target = Unit(1, 0, {{8, 1000}}, 1000);
    mgr->CountLiving(0);
    mgr->SumLivingMaxHp(0);
    mgr->CountLiving(1);
    mgr->SumLivingMaxHp(1);
    EffectContext context;
    context.Reset();
    context.levelStep = 1;
    EffectLine casterLine, targetLine;

    target->SetHp(100);
    // 4000 + 1 x 1000 makes the value 5000, which heals 250 for these attributes, as in HealAmount
    // above.
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(4, 0, 4000, 1000), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(context.healAmount, 250u);
    EXPECT_EQ(target->GetHp(), 350u);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(4, 1, 500, 500), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(context.healAmount, 100u);
    // healCount counts both heals, while healAmount holds only the latest: 100, not 350.
    EXPECT_EQ(context.healCount, 2u);

    // Energy: gain up to 10000, drain down to 0.
    target->SetEnergy(9500);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(6, 1, 0, 600, 100), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(targetLine.code, 8);
    // The line reports the full change of 600 + 100, although only 500 fits under the limit. The
    // drain below likewise reports -700 when just 300 was there to lose.
    EXPECT_EQ(targetLine.value, 700);
    EXPECT_EQ(target->GetEnergy(), 10000);
    caster->SetEnergy(300);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(18, 1, 1, 600, 100), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(casterLine.code, 9);
    EXPECT_EQ(casterLine.value, -700);
    EXPECT_EQ(caster->GetEnergy(), 0);

    // Recoil and life steal from the damage dealt.
    context.damageTotal = 400;
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(7, 1, 3000, 1000), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(casterLine.kind, 1);
    EXPECT_EQ(casterLine.value, 80);
    EXPECT_EQ(caster->GetHp(), 920u);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(8, 1, 2000, 500), caster, target, true, casterLine, targetLine, context));
    // The rate of 2000 + 1 x 500 is a quarter of 400. The line keeps the 100 although the caster,
    // at 920, can only regain 80.
    EXPECT_EQ(casterLine.value, 100);
    EXPECT_EQ(caster->GetHp(), 1000u);

    // Execute below a threshold of (1 x 1000 + 2500) x 0.01 = 35 percent, strictly.
    target->SetHp(350);
    EXPECT_FALSE(BattleRules::ApplyEffect(Effect(9, 1, 2500, 1000), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(target->GetHp(), 350u);
    target->SetHp(349);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(9, 1, 2500, 1000), caster, target, true, casterLine, targetLine, context));
    EXPECT_TRUE(target->IsDead());
    // The 349 HP taken by the execution are added to the 400 already in the total.
    EXPECT_EQ(context.damageTotal, 749u);
    EXPECT_EQ(mgr->GetLivingCount(1), 0);

    // Types without a handler do nothing.
    for (uint8_t kind : {0, 5, 10, 12, 20, 255})
        EXPECT_FALSE(BattleRules::ApplyEffect(Effect(kind, 1), caster, target, true, casterLine, targetLine, context))
            << int(kind);
}

// The checks run in a fixed order and killOutcome names the one that stopped the kill: 4 for no
// allowance, 3 for a unit without a kill chance, 2 for a failed roll, 1 for success. The roll is
// strict, so a draw of 40 fails a chance of 40 and passes 41.
TEST_F(BattleRulesTest, InstantKillNeedsAllowanceChanceAndRoll)
{
    EveryDraw(40);
    BattleManData* caster = Unit(0, 0, {});
    BattleManData* target = Unit(1, 0, {});
    mgr->CountLiving(1);
    mgr->SumLivingMaxHp(1);
    EffectContext context;
    context.Reset();
    EffectLine casterLine, targetLine;
    const SkillEffectEntry kill = Effect(15, 0);
    EXPECT_FALSE(BattleRules::ApplyEffect(kill, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(context.killOutcome, 4);
    mgr->SetKillAllowance(1);
    EXPECT_FALSE(BattleRules::ApplyEffect(kill, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(context.killOutcome, 3);
    target->SetKillChance(40);
    EXPECT_FALSE(BattleRules::ApplyEffect(kill, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(context.killOutcome, 2);
    target->SetKillChance(41);
    EXPECT_TRUE(BattleRules::ApplyEffect(kill, caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(context.killOutcome, 1);
    EXPECT_TRUE(target->IsDead());
    // Only the successful kill spends the allowance; the two failed tries after it was set left it
    // at 1.
    EXPECT_EQ(mgr->GetKillAllowance(), 0);
}

TEST_F(BattleRulesTest, StatChangesPiercingAndHpBands)
{
    EveryDraw(0);
    BattleManData* caster = Unit(0, 0, {{7, 500}});
    BattleManData* target = Unit(1, 0, {{10, 400}, {16, 100}}, 1000);
    mgr->CountLiving(1);
    mgr->SumLivingMaxHp(1);
    EffectContext context;
    context.Reset();
    context.levelStep = 2;
    context.attackKind = 1;
    EffectLine casterLine, targetLine;
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(13, 1, 16, 10, 5), caster, target, true, casterLine, targetLine, context));
    EXPECT_EQ(targetLine.code, 10);
    // 100 + (10 + 2 x 5) = 120.
    EXPECT_EQ(target->GetAttribute(16), 120u);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(14, 1, 16, 100, 50), caster, target, true, casterLine, targetLine, context));
    // The line keeps the full 100 + 2 x 50 = 200, while the attribute stops at 0 instead of going
    // below it.
    EXPECT_EQ(targetLine.value, -200);
    EXPECT_EQ(target->GetAttribute(16), 0u);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(11, 1), caster, target, true, casterLine, targetLine, context));
    // Attack kind 1 uses the caster's attribute 7, and the target's 400 in attribute 10 is
    // ignored: the same 900 as the ignoring-defence case of AttackValue.
    EXPECT_EQ(context.attackValue, 900u);

    // Bonus damage while the target is below 50 percent.
    context.damageTotal = 1000;
    target->SetHp(600);
    EXPECT_FALSE(BattleRules::ApplyEffect(Effect(19, 1, 1, 50, 1000, 500), caster, target, true, casterLine, targetLine, context));
    target->SetHp(400);
    EXPECT_TRUE(BattleRules::ApplyEffect(Effect(19, 1, 1, 50, 1000, 500), caster, target, true, casterLine, targetLine, context));
    // The bonus is (1000 + 2 x 500) / 10000 = 0.2 of the damage so far: 200 is added to the total
    // and also taken from the target's 400 HP. At 600 of 1000 HP the handler returned false and
    // added nothing.
    EXPECT_EQ(context.damageTotal, 1200u);
    EXPECT_EQ(target->GetHp(), 200u);
}
} // namespace
