/*
 * Checks the AttributeCalc helpers that reach an attribute by its number, along with a few small
 * lookups and predicates. Most cases start from zeroed sets, write through a code and read the
 * named field back, so a code wired to the wrong field or truncated at the wrong width shows up.
 * Only the ScaledValue test stores tables, which replaces the single data manager; the others pass
 * all their inputs as arguments.
 */
#include "game/data/AttributeCalc.h"

#include "game/data/records/GameConst.h"
#include "tests/game/data/AttributeFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Whether every code of the three sets reads 0.
bool AllZero(const AttributeTotals& totals, const AttributeBonus& bonus, const FinalAttributes& final)
{
    // The range also takes in codes without a field, such as 0 and 25, so those have to read 0 as
    // well.
    for (int32_t code = 0; code <= 60; ++code)
    {
        if (AttributeCalc::TotalsValue(totals, code) != 0 || AttributeCalc::BonusValue(bonus, code) != 0 ||
            AttributeCalc::FinalValue(final, code) != 0)
            return false;
    }
    return true;
}

TEST(AttributeCodesTest, AddingByCodeKeepsEachSetsWidths)
{
    AttributeTotals totals{};
    totals.attr1 = 10;
    AttributeCalc::AddToTotals(1, -5, totals);
    EXPECT_EQ(totals.attr1, 5);
    // Starting from 0, the sum wraps at 16 bits: 65536 - 5 = 65531. Code 9 further down keeps its
    // sign instead.
    AttributeCalc::AddToTotals(8, -5, totals);
    EXPECT_EQ(totals.attr8, 65531);
    // Code 14 holds one byte: 300 - 256 = 44.
    AttributeCalc::AddToTotals(14, 300, totals);
    EXPECT_EQ(totals.attr14, 44);
    AttributeCalc::AddToTotals(9, -7, totals);
    EXPECT_EQ(totals.attr9, -7);
    AttributeCalc::AddToTotals(4, 3, totals); // code 4 sits before code 3 in the totals
    EXPECT_EQ(totals.attr4, 3);
    EXPECT_EQ(totals.attr3, 0);

    AttributeBonus bonus{};
    bonus.attr14 = 200;
    // The old value counts before the byte wraps: 200 + 300 = 500, and 500 - 256 = 244.
    AttributeCalc::AddToBonus(14, 300, bonus);
    EXPECT_EQ(bonus.attr14, 244);
    AttributeCalc::AddToBonus(10, 0x12345, bonus); // code 10 adds the low 16 bits
    EXPECT_EQ(bonus.attr10, 0x2345u);
    AttributeCalc::AddToBonus(6, -1, bonus);
    EXPECT_EQ(bonus.attr6, 0xFFFFFFFFu);
    AttributeCalc::AddToBonus(3, 9, bonus);
    EXPECT_EQ(bonus.attr3, 9);
    AttributeCalc::AddToBonus(55, 0x10001, bonus);
    EXPECT_EQ(bonus.value55, 1u);

    FinalAttributes final{};
    AttributeCalc::AddToFinal(10, 0x10002, final);
    EXPECT_EQ(final.attr10, 2u);
    AttributeCalc::AddToFinal(15, 257, final);
    EXPECT_EQ(final.attr15, 1);
}

TEST(AttributeCodesTest, CodesWithoutAFieldChangeNothing)
{
    for (int32_t code : {0, 25, 27, 45, 60, 255})
    {
        // New sets for each code keep a stray write from carrying over, so the printed code is the
        // one that caused it.
        AttributeTotals totals{};
        AttributeBonus bonus{};
        FinalAttributes final{};
        AttributeCalc::AddToTotals(code, 7, totals);
        AttributeCalc::AddToBonus(code, 7, bonus);
        AttributeCalc::AddToFinal(code, 7, final);
        EXPECT_TRUE(AllZero(totals, bonus, final)) << code;
    }
    // Codes 29 and above reach only the bonus set.
    AttributeTotals totals{};
    AttributeCalc::AddToTotals(29, 7, totals);
    // The bonus and final sets passed here are fresh zeros, so only the totals can make this fail.
    EXPECT_TRUE(AllZero(totals, AttributeBonus{}, FinalAttributes{}));
}

TEST(AttributeCodesTest, BlocksCopyByCodeNotByPosition)
{
    AttributeBonus block{};
    block.attr3 = 30;
    block.attr4 = 40;
    block.attr14 = 250;
    FinalAttributes final{};
    // A nonzero start shows that the block is added, not assigned: 10 + 250 = 260, which wraps to
    // 4.
    final.attr14 = 10;
    AttributeCalc::AddBlockToFinal(block, final);
    EXPECT_EQ(final.attr3, 30);
    EXPECT_EQ(final.attr4, 40);
    EXPECT_EQ(final.attr14, 4);

    AttributeTotals totals{};
    AttributeCalc::AddFlatBlock(block, totals);
    EXPECT_EQ(totals.attr3, 30);
    EXPECT_EQ(totals.attr4, 40);
}

TEST(AttributeCodesTest, RateTargetsAndBaseCodes)
{
    FinalAttributes final{};
    final.attr5 = 77;
    final.attr21 = 9;
    // The expected pairs fit an offset of 28: 33 gives 5 and 49 gives 21. Code 55 would give 27,
    // which has no field, and 28 gives 0, so both read 0.
    EXPECT_EQ(AttributeCalc::ReadRateTarget(33, final), 77);
    EXPECT_EQ(AttributeCalc::ReadRateTarget(49, final), 9);
    EXPECT_EQ(AttributeCalc::ReadRateTarget(55, final), 0);
    EXPECT_EQ(AttributeCalc::ReadRateTarget(28, final), 0);
    EXPECT_EQ(AttributeCalc::RateBaseCode(33), 5);
    EXPECT_EQ(AttributeCalc::RateBaseCode(28), 0);
}

TEST(AttributeCodesTest, LeadCapAndConditionTests)
{
    EXPECT_FALSE(AttributeCalc::IsLeadCharacterId(0));
    EXPECT_TRUE(AttributeCalc::IsLeadCharacterId(1));
    EXPECT_TRUE(AttributeCalc::IsLeadCharacterId(10));
    EXPECT_FALSE(AttributeCalc::IsLeadCharacterId(11));
    EXPECT_TRUE(AttributeCalc::IsBelowCap(99));
    EXPECT_FALSE(AttributeCalc::IsBelowCap(100));

    CharacterRow definition{};
    // All the rows below share this one definition, so a result that depends on it is checked for
    // this value only.
    definition.colorIndex = 1;
    struct Case
    {
        int32_t condition;
        uint8_t value;
        bool expected;
    };
    const Case cases[] = {
        {1, 255, true},  {2, 2, true},    {2, 3, false},  {3, 5, true},   {4, 9, false}, {5, 5, true},
        {6, 8, true},    {7, 5, false},   {7, 8, true},   {7, 255, false}, {9, 0, true}, {29, 0, true},
        {38, 0, true},   {39, 0, false},  {8, 0, false},  {0, 0, false},  {58, 0, false},
    };
    // The value is cast to int for the message because a uint8_t would be streamed as a character.
    for (const Case& c : cases)
        EXPECT_EQ(AttributeCalc::MatchesCondition(c.condition, definition, c.value), c.expected)
            << c.condition << " " << int(c.value);
}

TEST(AttributeCodesTest, ScaledValueUsesTheSlotRateAndTheNeutralLevelFactors)
{
    AttributeTables tables;
    // Rates are per mille, so 500 adds 0.5. With two rows stored, key 2 is the first one past the
    // count.
    tables.rates = {Rates(0, {0, 0, 0, 0, 0}), Rates(1, {500, 250, 0, 0, 7})};
    tables.StoreAll();
    // The results below rely on these zeros: a nonzero factor 7 would move the 125 expected for
    // slot 2.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(GameConst::FactorTable()->At(i), 0.0f);
    EXPECT_EQ(AttributeCalc::ScaledValue(1, 1, 0, 100), 150); // floor(100 * (0.5 + 0 + 1))
    EXPECT_EQ(AttributeCalc::ScaledValue(1, 2, 7, 100), 125);
    // The larger input makes the small rate visible: 1000 * 1.007 = 1007, while 100 would give
    // 100.7 and floor back to 100.
    EXPECT_EQ(AttributeCalc::ScaledValue(1, 5, 0, 1000), 1007);
    EXPECT_EQ(AttributeCalc::ScaledValue(1, 0, 0, 100), 100);  // no slot 0: rate 0
    EXPECT_EQ(AttributeCalc::ScaledValue(1, 6, 9, 100), 100);  // no slot 6, no factor 9
    EXPECT_EQ(AttributeCalc::ScaledValue(2, 1, 0, 100), 100);  // key beyond the stored count
    // -4 * 1.5 is exactly -6, so this covers the sign but not the rounding of negative fractions.
    EXPECT_EQ(AttributeCalc::ScaledValue(1, 1, 0, -4), -6);
}
} // namespace
