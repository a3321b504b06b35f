#include "game/data/AttributeCalc.h"

#include "tests/game/data/AttributeFixtures.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kUnitId = 20; // not a lead character
constexpr uint16_t kLeadId = 5;

// The worked character: base 10 and growth 50 for every primary, class 1 (all coefficients 0),
// grade 3 with the grade record 150 (M = 1.5; the lead's key 103 holds the same), level 20.
// The fixture's other tables: a class record with all 19 coefficients (class 2), two skills,
// one weapon, one set of three items, two slot bonuses.
AttributeTables WorkedTables()
{
    AttributeTables tables;
    tables.characters = {Definition(kUnitId, 10, 50, 1, {7, 0, 8, 0, 0, 0}),
                         Definition(kLeadId, 10, 50, 1, {7, 0, 8, 0, 0, 0}),
                         Definition(21, 10, 50, 2), Definition(22, 10, 50, 3)};
    tables.classes = {ClassRecord(1, {}),
                      ClassRecord(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}),
                      ClassRecord(3, {0, 0, 0, 0, 0, 0, 0, 0, 100})};
    tables.grades = {GradeRecord(3, 150), GradeRecord(103, 150)};
    tables.skills = {Skill(1, 9, 1), Skill(2, 9, 2)};
    tables.effects = {SkillEffect(1, {{13, 6, 10, 5}}), SkillEffect(2, {{14, 7, 10, 5}})};
    tables.items = {Item(100, 1, {0, 0}, {}, 0, 1500), Item(101, 2, {}, {}, 0, 0, 60),
                    Item(102, 3, {}, {}, 0, 0, 60), Item(103, 4, {}, {}, 0, 0, 60)};
    tables.sets = {SetRecord(60, {{1, 3, 2, 4}, {3, 5, 4, 6}, {5, 7, 6, 8}, {29, 1, 30, 1}})};
    tables.slotBonuses = {SlotBonus(7, 1, 20, 6, 5), SlotBonus(8, 29, 100, 0, 0)};
    return tables;
}

class AttributeCalcTest : public testing::Test
{
protected:
    void SetUp() override { WorkedTables().StoreAll(); }

    FinalAttributes Run(const UnitRecord& unit, const UnitSources& sources, uint8_t mask = 0)
    {
        return AttributeCalc::Calculate(unit, FinalFor(sources, mask), sources);
    }
};

// Worked by hand, single precision throughout (0.6f = 0.60000002, 0.1f = 0.10000000149):
//   F = floor(20 * 0.1f) * 0.1f * 0.5f + 0.5f = 2 * 0.1f * 0.5f + 0.5f = 0.60000002
//   each primary: g = floor(((50 * F) * 0.1f) * 20) = floor((30.000002 * 0.1f) * 20)
//                   = floor(3.0000002 * 20) = floor(60.000004) = 60
//                 t = g + base 10 + T 0 = 70; r = floor((1.5 * 70) * (0 * 0.001 + 1)) = 105
//                 T = (B 0 + 105) mod 65536 = 105
//   derived (k all 0, B all 0, no weapon so A' = 1): T6 = T7 = T8 = T9 = T10 = T11 = 0,
//   T12 = T13 = T14 = 0, T15 = min((0 + (0 + 10) * (0 + 1)) mod 256, 70) = 10, T16 = 0,
//   T17 .. T20 = 0, T21 = floor((0 + 0) * (0 / 1000 + 1)) = 0 -> 1,
//   T22 = 0 + floor(min(0 + 1 * (1 * 0.05), 3000)) = floor(0.05) = 0, T23 = T24 = T26 = T28 = 0
//   P = 5 * 105 * 3 + 100 = 1675; + floor((T14 + T15 + T19 + T20) * 1.2) = floor(12.000001) = 12;
//   + floor((T21 + T23) * 1.5) = 1; every other term 0: P = 1688
//   combat power = floor(1688 * 0.1f) = floor(168.8) = 168, + addend 2 * 1 = 170
TEST_F(AttributeCalcTest, WorkedCharacterAndItsLeadForm)
{
    EXPECT_FLOAT_EQ(AttributeCalc::LevelFactor(20), 0.6f);
    UnitSources sources = Sources();
    sources.combatPowerAddend = 2;
    const FinalAttributes final = Run(Unit(kUnitId, 3, 20), sources);
    EXPECT_EQ(final.attr1, 105);
    EXPECT_EQ(final.attr2, 105);
    EXPECT_EQ(final.attr3, 105);
    EXPECT_EQ(final.attr4, 105);
    EXPECT_EQ(final.attr5, 105);
    EXPECT_EQ(final.attr6, 0u);
    EXPECT_EQ(final.attr11, 0);
    EXPECT_EQ(final.attr15, 10);
    EXPECT_EQ(final.attr21, 1);
    EXPECT_EQ(final.attr22, 0);
    EXPECT_EQ(final.combatPower, 170);

    // The lead form (id 5, grade key 103 with the same multiplier): the same values, and the
    // addend counts 30 times: 168 + 2 * 30 = 228.
    const FinalAttributes lead = Run(Unit(kLeadId, 3, 20), sources);
    EXPECT_EQ(lead.attr1, 105);
    EXPECT_EQ(lead.combatPower, 228);
}

// Each source alone on the worked character (addend 0, so the base combat power is 168):
TEST_F(AttributeCalcTest, EachSourceAloneChangesWhatItShould)
{
    struct Case
    {
        const char* name;
        UnitRecord unit;
        UnitSources sources;
        uint8_t mask;
        int32_t code;
        int64_t value;
        int32_t power;
    };
    UnitSources none = Sources();
    auto with = [&](auto change) {
        UnitSources sources = Sources();
        change(sources);
        return sources;
    };
    const Case cases[] = {
        // Skill 1 (kind 13, code 6, base 10) at level 1: T6 = floor(0 + (0 + 10) * 1) = 10;
        // P += 2 * 10 = 1708, power floor(170.8) = 170.
        {"skill adds", Unit(kUnitId, 3, 20, {{1, 1}}), none, 0, 6, 10, 170},
        // Skill 2 (kind 14, code 7, base 10) at level 1: T7 = -10 (the 32-bit field); P = 1668.
        {"skill subtracts", Unit(kUnitId, 3, 20, {{2, 1}}), none, 0, 7, 4294967286ll, 166},
        // Slot 1 (bonus 7: code 1 +20, code 6 +5) with mask bit 1: T1 = 20 + 105 = 125,
        // T6 = floor(0 + (5 + 0)) = 5; P = 1688 + 3 * 20 + 2 * 5 = 1758, power 175.
        {"slot bit set", Unit(kUnitId, 3, 20), none, 0x01, 1, 125, 175},
        {"slot bit clear", Unit(kUnitId, 3, 20), none, 0x02, 1, 105, 168},
        // Slot 3 (bonus 8: rate 29 +100): r = floor(105 * (100 * 0.001f + 1)) = floor(115.5) = 115.
        {"slot rate", Unit(kUnitId, 3, 20), none, 0x04, 1, 115, 171},
        // Block 1 is flat, before the primaries: t = 60 + 10 + 10 = 80, r = 120; P += 45.
        {"block 1", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block1.attr1 = 10; }), 0, 1, 120, 173},
        // Blocks 2, 0, 3, 4 add to the bonus set: Tc = Bc + 105.
        {"block 2", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block2.attr2 = 7; }), 0, 2, 112, 170},
        {"block 0", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block0.attr3 = 3; }), 0, 3, 108, 169},
        {"block 3", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block3.attr4 = 4; }), 0, 4, 109, 170},
        {"block 4", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block4.attr5 = 5; }), 0, 5, 110, 170},
        // Block 5: T8 = (B8 9 + u 0 + B56 0) mod 65536 = 9; P = 1697.
        {"block 5", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block5.attr8 = 9; }), 0, 8, 9, 169},
        // Block 6: T17 = 11; P += floor(11 * 2.5) = 27: 1715, power 171.
        {"block 6", Unit(kUnitId, 3, 20), with([](UnitSources& s) { s.block6.attr17 = 11; }), 0, 17, 11, 171},
        // The set of three items (set 60) at positions 1 to 3: its first two groups, B1 += 3,
        // B2 += 4, B3 += 5, B4 += 6: T1 = 108; P = 1688 + 3 * 18 = 1742, power 174.
        {"set of three", Unit(kUnitId, 3, 20), with([](UnitSources& s) {
             s.equipment->At(1) = Worn(101);
             s.equipment->At(2) = Worn(102);
             s.equipment->At(3) = Worn(103);
         }),
         0, 1, 108, 174},
        // The weapon factor (1500) with all coefficients 0: H = 0, so T11 stays 0.
        {"weapon, k8 0", Unit(kUnitId, 3, 20),
         with([](UnitSources& s) { s.equipment->At(0) = Worn(100); }), 0, 11, 0, 168},
    };
    for (const Case& c : cases)
    {
        const FinalAttributes final = Run(c.unit, c.sources, c.mask);
        EXPECT_EQ(AttributeCalc::FinalValue(final, c.code), c.value) << c.name;
        EXPECT_EQ(final.combatPower, c.power) << c.name;
    }

    // Skill 1 at level 3 (step 5): v = 2 * 5 + 10 = 20.
    EXPECT_EQ(Run(Unit(kUnitId, 3, 20, {{1, 3}}), none).attr6, 20u);

    // The weapon factor under class 3 (k8 = 100), character 22: G = 1 / 30,
    // H = floor(100 * (G * 105 * 7) * 0.01) = floor(24.500002) = 24; without a weapon A' = 1:
    // T11 = 24; with the weapon A' = 1500 * 0.001 = 1.5: T11 = floor(1.5 * 24) = 36.
    EXPECT_EQ(Run(Unit(22, 3, 20), none).attr11, 24);
    UnitSources weapon = Sources();
    weapon.equipment->At(0) = Worn(100);
    EXPECT_EQ(Run(Unit(22, 3, 20), weapon).attr11, 36);
}

TEST_F(AttributeCalcTest, LevelFactorSteps)
{
    EXPECT_FLOAT_EQ(AttributeCalc::LevelFactor(5), 0.5f);
    EXPECT_FLOAT_EQ(AttributeCalc::LevelFactor(99), 0.95f);
    EXPECT_FLOAT_EQ(AttributeCalc::LevelFactor(100), 1.0f);
    EXPECT_FLOAT_EQ(AttributeCalc::LevelFactor(101), 1.0f);
}

TEST_F(AttributeCalcTest, AbsentGradeRecordLeavesTheFlatBonus)
{
    UnitSources sources = Sources();
    sources.block2.attr1 = 1;
    sources.block2.attr2 = 2;
    sources.block2.attr3 = 3;
    sources.block2.attr4 = 4;
    sources.block2.attr5 = 5;
    const FinalAttributes final = Run(Unit(kUnitId, 4, 20), sources); // no grade record 4
    EXPECT_EQ(final.attr1, 1);
    EXPECT_EQ(final.attr2, 2);
    EXPECT_EQ(final.attr3, 3);
    EXPECT_EQ(final.attr4, 4);
    EXPECT_EQ(final.attr5, 5);
}

TEST_F(AttributeCalcTest, CapsAndTheNeverZeroValue)
{
    UnitSources sources = Sources();
    sources.block0.attr14 = 255;    // min(255 mod 256, 50)
    sources.block0.attr15 = 9;      // (0 + 10) * (9 + 1) = 100 -> 70
    sources.block0.attr16 = 600;    // 600 -> 500
    sources.block0.attr28 = 20000;  // 20000 -> 10000
    sources.block0.attr22 = 60000;  // B22 capped at 7000 before it is added
    sources.block0.attr24 = 60000;  // B24 capped at 300
    const FinalAttributes final = Run(Unit(kUnitId, 3, 20), sources);
    EXPECT_EQ(final.attr14, 50);
    EXPECT_EQ(final.attr15, 70);
    EXPECT_EQ(final.attr16, 500);
    EXPECT_EQ(final.attr28, 10000);
    EXPECT_EQ(final.attr21, 1);
    EXPECT_EQ(final.attr22, 7000);
    EXPECT_EQ(final.attr24, 300);

    // T21 from the weapon's extra value and the capped rate: (min(2500, 2000) + 0) *
    // (min(5000, 4000) / 1000 + 1) = 10000; T23 takes its rate capped alike, B23 left out.
    AttributeTables tables = WorkedTables();
    tables.items.push_back(Item(110, 1, {}, {}, 2500));
    tables.items.push_back(Item(111, 2, {}, {}, 2500));
    tables.StoreAll();
    UnitSources extras = Sources();
    extras.equipment->At(0) = Worn(110);
    extras.equipment->At(1) = Worn(111);
    extras.block0.rate49 = 5000;
    extras.block0.rate51 = 5000;
    extras.block0.attr23 = 999;
    const FinalAttributes withExtras = Run(Unit(kUnitId, 3, 20), extras);
    EXPECT_EQ(withExtras.attr21, 10000);
    EXPECT_EQ(withExtras.attr23, 10000);
}

TEST_F(AttributeCalcTest, PartialPipelineIgnoresBlockSixAndTheConditionalBonuses)
{
    AttributeTables tables = WorkedTables();
    tables.items.push_back(Item(150, 1, {}, {}, 0, 0, 9, 151));
    tables.lines = {LineRecord(9, {{0, 1, 30, 0, 10, 0}})};
    tables.StoreAll();
    UnitSources sources = Sources();
    sources.block6.attr1 = 40;
    sources.special = Worn(150, {0});
    const UnitRecord unit = Unit(kUnitId, 3, 20, {}, 0, 1);

    // Full: B1 = 40 -> T1 = 145; %2 = 10 -> T2 = floor(105 * 1.01) = 106.
    const FinalAttributes full = Run(unit, sources);
    EXPECT_EQ(full.attr1, 145);
    EXPECT_EQ(full.attr2, 106);

    FinalAttributes partial = FinalFor(sources);
    AttributeCalc::CalculatePartial(unit, partial, sources);
    EXPECT_EQ(partial.attr1, 105);
    EXPECT_EQ(partial.attr2, 105);
}

TEST_F(AttributeCalcTest, TheNineteenCoefficientsEnterTheDerivedValues)
{
    // Character 21, class 2: k0..k18 = 1..19, primaries 105 each, L = 20, G = 1 / 30.
    const FinalAttributes final = Run(Unit(21, 3, 20), Sources());
    // T6 = floor(0 + (0 + (0 + 3 * 105 * 0.01 + 4 * 105 * 0.01) * 1)) = floor(3.15 + 4.2) = 7
    EXPECT_EQ(final.attr6, 7u);
    // T9 = floor(2 * (20 * 50 + 1 * 105 * 0.01) * 0.01) = floor(2 * 1001.05 * 0.01) = 20
    EXPECT_EQ(final.attr9, 20u);
    // T14 = min(floor(12 * 30 * 0.01 + 0) mod 256, 50) = 3; T15 = (13 + 10) * 1 = 23
    EXPECT_EQ(final.attr14, 3);
    EXPECT_EQ(final.attr15, 23);
    // T16 = floor(14 / 100 * 300) = floor(42.000004) = 42; T19 = 15, T20 = 16
    EXPECT_EQ(final.attr16, 42);
    EXPECT_EQ(final.attr19, 15);
    EXPECT_EQ(final.attr20, 16);
}

TEST_F(AttributeCalcTest, FinalFormsOfThePrimaryAndCombatPowerSteps)
{
    FinalAttributes final{};
    AttributeBonus bonus{};
    bonus.attr3 = 2;
    AttributeCalc::ComputePrimaryFinal(final, bonus, Unit(kUnitId, 3, 20));
    EXPECT_EQ(final.attr1, 105);
    EXPECT_EQ(final.attr3, 107);
    UnitSources sources = Sources();
    sources.combatPowerAddend = 1;
    final.attr15 = 10;
    final.attr21 = 1;
    // P = (4 * 105 + 107) * 3 + 100 + 12 + 1 = 1694 -> 169, + 30 for a lead.
    AttributeCalc::ComputeCombatPowerFinal(final, sources, true);
    EXPECT_EQ(final.combatPower, 199);
}
} // namespace
