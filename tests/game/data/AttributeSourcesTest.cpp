#include "game/data/AttributeCalc.h"

#include "game/data/SkillSlotRule.h"
#include "tests/game/data/AttributeFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Totals, bonus set and extra values after one step.
struct Sums
{
    AttributeTotals totals{};
    AttributeBonus bonus{};
    uint16_t extraLow = 0;
    uint16_t extraHigh = 0;
};

TEST(AttributeSourcesTest, BaseValuesGoToCodesSixToTwentyEight)
{
    AttributeTables tables;
    AttributeSetRow base{};
    base.id = 4;
    base.attr1 = 100000; // code 6
    base.attr3 = 7;      // code 8
    base.attr20 = 3;     // code 26
    base.attr21 = 9;     // code 28
    tables.baseSets = {base};
    tables.characters = {Definition(30, 0, 0, 0, {}, 4), Definition(31, 0, 0, 0, {}, 5), Definition(32, 0, 0, 0)};
    tables.StoreAll();
    Sums sums;
    AttributeCalc::AddBaseValues(Unit(30, 0, 1), sums.totals);
    EXPECT_EQ(sums.totals.attr6, 100000);
    EXPECT_EQ(sums.totals.attr8, 7);
    EXPECT_EQ(sums.totals.attr26, 3);
    EXPECT_EQ(sums.totals.attr28, 9);
    EXPECT_EQ(sums.totals.attr1, 0);
    // An absent base set, a definition without one and unit id 0 add nothing.
    Sums none;
    AttributeCalc::AddBaseValues(Unit(31, 0, 1), none.totals);
    AttributeCalc::AddBaseValues(Unit(32, 0, 1), none.totals);
    AttributeCalc::AddBaseValues(Unit(0, 0, 1), none.totals);
    EXPECT_EQ(none.totals.attr6, 0);
}

TEST(AttributeSourcesTest, SkillKindsLevelsAndSlotPositions)
{
    AttributeTables tables;
    tables.characters = {Definition(40, 0, 0, 0)};
    tables.skills = {Skill(1, 9, 1), Skill(2, 9, 2), Skill(3, 8, 1)};
    tables.effects = {SkillEffect(1, {{13, 1, 10, 5}, {13, 30, 4, 0}, {99, 1, 50, 0}}),
                      SkillEffect(2, {{14, 2, 10, 5}})};
    tables.StoreAll();

    Sums level1;
    AttributeCalc::AddSkillBonuses(Unit(40, 0, 1, {{1, 1}, {2, 1}, {3, 1}}), level1.totals, level1.bonus);
    EXPECT_EQ(level1.totals.attr1, 10);  // kind 13: base
    EXPECT_EQ(level1.totals.attr2, -10); // kind 14: minus base
    EXPECT_EQ(level1.bonus.rate30, 4);   // code 30 goes to the bonus set
    // Skill 3 is not of the attribute category; kind 99 adds nothing.

    Sums level3;
    AttributeCalc::AddSkillBonuses(Unit(40, 0, 1, {{1, 3}}), level3.totals, level3.bonus);
    EXPECT_EQ(level3.totals.attr1, 20); // (3 - 1) * 5 + 10

    // A level of 0 wraps s to -1: v = -5 + 10.
    Sums level0;
    AttributeCalc::AddSkillBonuses(Unit(40, 0, 1, {{1, 0}}), level0.totals, level0.bonus);
    EXPECT_EQ(level0.totals.attr1, 5);

    // Skill 1 only at the position under test.
    auto at = [](int32_t position, uint8_t grade) {
        std::vector<ShortPairEntry> skills(position + 1, ShortPairEntry{0, 1});
        skills[position] = {1, 1};
        Sums sums;
        AttributeCalc::AddSkillBonuses(Unit(40, grade, 1, skills), sums.totals, sums.bonus);
        return sums.totals.attr1 != 0;
    };
    EXPECT_TRUE(at(0, 0));
    EXPECT_TRUE(at(1, 0));
    EXPECT_TRUE(at(2, 4));
    EXPECT_FALSE(at(2, 3));
    EXPECT_TRUE(at(5, 6));
    EXPECT_FALSE(at(5, 5));
    EXPECT_FALSE(IsSkillSlotActive(4, 5));
    EXPECT_TRUE(IsSkillSlotActive(4, 6));
}

class EquipmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AttributeTables tables;
        // Rates by item level: level 0 none, level 1: slot 1 500, slot 2 250.
        tables.rates = {Rates(0, {}), Rates(1, {500, 250, 0, 0, 0})};
        tables.items = {
            Item(1, 1, {1, 2}, {{30, 100}}, 40),       // weapon kind: main codes 1 and 2
            Item(2, 2, {3, 0}, {{31, 10}}, 8),         // another slot kind
            Item(10, 2, {4, 0}, {}, 0, 0, 70),         // three of set 70
            Item(11, 2, {4, 0}, {}, 0, 0, 70),
            Item(12, 2, {4, 0}, {}, 0, 0, 70),
            Item(13, 2, {}, {}, 0, 0, 71),              // set 71 (no record)
        };
        tables.sets = {SetRecord(70, {{29, 1, 30, 2}, {31, 3, 32, 4}, {33, 5, 34, 6}, {35, 7, 36, 8}})};
        tables.StoreAll();
    }

    Sums Wear(const std::vector<std::pair<int32_t, ItemRecord>>& worn, int32_t positions = 10)
    {
        UnitSources sources = Sources();
        for (const auto& [position, record] : worn)
            sources.equipment->At(position) = record;
        Sums sums;
        sums.totals.equipment = System::ArrayOf<ItemRecord>::New(positions);
        AttributeCalc::AddEquipmentBonuses(sums.totals, sums.bonus, sources, sums.extraLow, sums.extraHigh);
        return sums;
    }
};

TEST_F(EquipmentTest, MainValuesExtraValuesSubBonusesAndGems)
{
    // Level 1, slot 1: main values floor(100 * 1.5) = 150 and floor(10 * 1.5) = 15, extra
    // floor(40 * 1.5) = 60 into the weapon's U_lo, sub-bonus floor(100 * 1.5) = 150, gem 9 unscaled.
    const Sums weapon = Wear({{0, Worn(1, {100, 10}, 1, {{5, 9}})}});
    EXPECT_EQ(weapon.totals.attr1, 150);
    EXPECT_EQ(weapon.totals.attr2, 15);
    EXPECT_EQ(weapon.extraLow, 60);
    EXPECT_EQ(weapon.extraHigh, 0);
    EXPECT_EQ(weapon.bonus.rate30, 150);
    EXPECT_EQ(weapon.bonus.attr5, 9);

    // At position 3 with level 0 the extra value is unscaled and lands in U_hi.
    const Sums other = Wear({{3, Worn(2, {20}, 0)}});
    EXPECT_EQ(other.totals.attr3, 20);
    EXPECT_EQ(other.extraHigh, 8);
    EXPECT_EQ(other.extraLow, 0);
    EXPECT_EQ(other.bonus.rate31, 10);

    // Positions 5 to 7: sub-bonuses and gems only.
    for (int32_t position : {5, 6, 7})
    {
        const Sums sums = Wear({{position, Worn(1, {100, 10}, 1, {{5, 9}})}});
        EXPECT_EQ(sums.totals.attr1, 0) << position;
        EXPECT_EQ(sums.extraLow, 0) << position;
        EXPECT_EQ(sums.extraHigh, 0) << position;
        EXPECT_EQ(sums.bonus.rate30, 150) << position;
        EXPECT_EQ(sums.bonus.attr5, 9) << position;
    }

    // Only the positions of the final record's list are walked; absent items add nothing.
    EXPECT_EQ(Wear({{3, Worn(2, {20})}}, 3).totals.attr3, 0);
    EXPECT_EQ(Wear({{0, Worn(999, {20})}}).totals.attr1, 0);
}

TEST_F(EquipmentTest, SetsCountAcrossPositions)
{
    // One item of set 70: nothing; three (one at position 6): the first two groups.
    EXPECT_EQ(Wear({{1, Worn(10)}}).bonus.rate29, 0);
    const Sums three = Wear({{1, Worn(10)}, {2, Worn(11)}, {6, Worn(12)}});
    EXPECT_EQ(three.bonus.rate29, 1);
    EXPECT_EQ(three.bonus.rate30, 2);
    EXPECT_EQ(three.bonus.rate31, 3);
    EXPECT_EQ(three.bonus.rate32, 4);
    EXPECT_EQ(three.bonus.rate33, 0);
    EXPECT_EQ(three.totals.attr4, 0); // level 0, no values: main values 0 each

    // Counted past its groups (seven items: six groups asked), a set adds all four.
    std::vector<std::pair<int32_t, ItemRecord>> seven;
    for (int32_t i = 0; i < 7; ++i)
        seven.push_back({i, Worn(static_cast<uint16_t>(10 + i % 3))});
    const Sums all = Wear(seven);
    EXPECT_EQ(all.bonus.rate35, 7);
    EXPECT_EQ(all.bonus.rate36, 8);

    // A set without a record adds nothing.
    EXPECT_EQ(Wear({{1, Worn(13)}, {2, Worn(13)}}).bonus.rate29, 0);
}

TEST(AttributeSourcesTest, StageRanges)
{
    AttributeTables tables;
    tables.characters = {Definition(3, 0, 0, 0, {}, 0, 1), Definition(50, 0, 0, 0, {}, 0, 0),
                         Definition(51, 0, 0, 0, {}, 0, 1)};
    // Stage record k adds k to code 1 and 1 to code 29.
    for (int32_t key = 1; key <= 200; ++key)
        tables.stages.push_back(StageCombination(static_cast<uint8_t>(key), {{1, static_cast<uint16_t>(key)}, {29, 1}}));
    tables.StoreAll();
    auto stages = [](uint16_t id, uint8_t stage) {
        Sums sums;
        AttributeCalc::AddStageBonuses(Unit(id, 0, 1, {}, stage), sums.totals, sums.bonus);
        return std::pair<int32_t, int32_t>(sums.totals.attr1, sums.bonus.rate29);
    };
    EXPECT_EQ(stages(3, 130), (std::pair<int32_t, int32_t>(128 + 129 + 130, 3)));
    EXPECT_EQ(stages(3, 127), (std::pair<int32_t, int32_t>(0, 0)));
    EXPECT_EQ(stages(3, 200), (std::pair<int32_t, int32_t>((128 + 155) * 28 / 2, 28)));
    EXPECT_EQ(stages(50, 100), (std::pair<int32_t, int32_t>((2 + 29) * 28 / 2, 28)));
    EXPECT_EQ(stages(51, 30), (std::pair<int32_t, int32_t>(29 + 30, 2)));
    EXPECT_EQ(stages(1, 101), (std::pair<int32_t, int32_t>(101, 1))); // lead, no definition: from 101
}

TEST(AttributeSourcesTest, ConditionalBonuses)
{
    AttributeTables tables;
    tables.characters = {Definition(60, 0, 0, 0, {}, 0, 0, 2)};
    tables.items = {Item(200, 1, {}, {}, 0, 0, 9, 151), Item(201, 1, {}, {}, 0, 0, 9, 150)};
    // Parts: (locked flag, condition, code, sign, base, step).
    tables.lines = {LineRecord(9, {{0, 1, 30, 0, 5, 2}, {0, 1, 31, 1, 7, 0}, {1, 1, 32, 0, 9, 0}, {0, 2, 33, 0, 3, 0}})};
    tables.StoreAll();
    auto run = [](uint16_t item, uint16_t n, uint8_t position) {
        UnitSources sources = Sources();
        sources.special = Worn(item, {n}, 3);
        sources.position = position;
        AttributeBonus bonus{};
        AttributeCalc::AddConditionalBonuses(Unit(60, 0, 1), bonus, sources);
        return bonus;
    };
    const AttributeBonus first = run(200, 0, 255);
    EXPECT_EQ(first.rate30, 11); // 3 * 2 + 5
    EXPECT_EQ(first.rate31, 0);
    const AttributeBonus four = run(200, 3, 255);
    EXPECT_EQ(four.rate30, 11);
    EXPECT_EQ(four.rate31, static_cast<uint16_t>(-7)); // a nonzero sign subtracts
    EXPECT_EQ(four.rate32, 0);                         // field 1 not 0: never counts
    EXPECT_EQ(four.rate33, 0);                         // position 255 fails condition 2
    EXPECT_EQ(run(200, 3, 1).rate33, 3);
    EXPECT_EQ(run(201, 3, 1).rate30, 0); // not the special item type
    UnitSources empty = Sources();
    empty.special.itemId = 200; // no value list
    AttributeBonus untouched{};
    AttributeCalc::AddConditionalBonuses(Unit(60, 0, 1), untouched, empty);
    EXPECT_EQ(untouched.rate30, 0);
}

TEST(AttributeSourcesTest, SlotBonusesFollowTheUnlockMask)
{
    AttributeTables tables;
    tables.characters = {Definition(70, 0, 0, 0, {9, 9, 9, 9, 9, 9})};
    tables.slotBonuses = {SlotBonus(9, 1, 1, 29, 2)};
    tables.StoreAll();
    AttributeBonus bonus{};
    AttributeCalc::AddSlotBonuses(Unit(70, 0, 1), 0xFF, bonus);
    EXPECT_EQ(bonus.attr1, 6);
    EXPECT_EQ(bonus.rate29, 12);
    AttributeBonus some{};
    AttributeCalc::AddSlotBonuses(Unit(70, 0, 1), 0x21, some); // slots 1 and 6
    EXPECT_EQ(some.attr1, 2);
}

TEST(AttributeSourcesTest, SlotsPastEightNeverCount)
{
    DataMgr* data = FreshDataMgr();
    CharacterRow definition = Definition(71, 0, 0, 0);
    definition.values29 = System::ArrayOf<uint16_t>::New(10);
    for (uint16_t& id : *definition.values29)
        id = 9;
    auto* rows = System::ArrayOf<CharacterRow>::New(1);
    rows->At(0) = definition;
    data->StoreCharacterRows(rows);
    data->StoreMemberSetRows(LoadedRows<MemberSetRow>("DataTable52", {SlotBonus(9, 1, 1, 0, 0)}));
    AttributeBonus bonus{};
    AttributeCalc::AddSlotBonuses(Unit(71, 0, 1), 0xFF, bonus);
    EXPECT_EQ(bonus.attr1, 8);
}

TEST(AttributeSourcesTest, ExtremeTableValuesSaturateAsTheRuntimeConverts)
{
    AttributeTables tables;
    tables.characters = {Definition(80, 65535, 65535, 1)};
    tables.classes = {ClassRecord(1, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255})};
    tables.grades = {GradeRecord(3, 65535)};
    tables.StoreAll();
    UnitSources sources = Sources();
    sources.block0.attr6 = 0xFFFFFFFFu;
    sources.block0.rate34 = 65535;
    sources.block0.rate57 = 65535;
    sources.block0.flat56 = 65535;
    sources.block1.attr9 = 0xFFFFFFFFu; // T9 starts at 4294967295 (-1 as int32)
    sources.block0.attr9 = 0xFFFFFFFFu;
    const FinalAttributes final = AttributeCalc::Calculate(Unit(80, 3, 65535), FinalFor(sources), sources);
    EXPECT_EQ(final.attr6, 0x7FFFFFFFu); // far above 2^31: the largest int32
    EXPECT_EQ(final.attr14, 50);
    EXPECT_EQ(final.attr16, 500);
}

TEST(AttributeSourcesTest, TablesNeverStoredReadAsEmpty)
{
    FreshDataMgr();
    UnitSources sources = Sources();
    sources.equipment->At(0) = Worn(5, {10}, 3);
    sources.special = Worn(5, {3});
    const UnitRecord unit = Unit(20, 3, 50, {{1, 1}}, 100, 1);
    const FinalAttributes final = AttributeCalc::Calculate(unit, FinalFor(sources, 0xFF), sources);
    EXPECT_EQ(final.attr1, 0);
    EXPECT_EQ(final.attr15, 10);
    EXPECT_EQ(final.attr21, 1);
}
} // namespace
